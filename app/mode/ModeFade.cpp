// The modes' black fades into and out of a scene with the music fading
// alongside, and the shortcut-mode icon.
#include <thread>

#include "app/mode/Mode.h"
#include "engine/device/3dTexture.h"
#include "engine/device/BitmapRes.h"
#include "engine/font/FrameText.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/sound/SoundMgr.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

std::uint32_t g_fadeStartTime = 0;
// Serves as both a count and a stop signal: a fade that is stepping gives up as soon as the value
// is no longer 1.
std::atomic<int> g_bgmFadeCount{0};

namespace {

constexpr std::uint32_t kFadeMs = 255;
constexpr std::uint32_t kFadeStepMs = 10;
constexpr std::uint32_t kFadeWaitMs = 5;

void RealSleep(std::uint32_t ms) { SleepMs(ms); }
std::atomic<FadeSleep> g_fadeSleep{RealSleep};

void StartBgmFade(int target) { std::thread(BgmFadeThread, target).detach(); }

void DrawBlackBox(std::uint32_t alpha) {
    DrawFilledBox(0, 0, g_renderer->GetWidth(), g_renderer->GetHeight(), alpha << 24);
}

}  // namespace

void SetFadeSleep(FadeSleep sleep) { g_fadeSleep = sleep ? sleep : RealSleep; }

void BgmFadeThread(int target) {
    // Leaves before the count is raised, so a fade started with the music off does not cut short
    // one already running.
    if (g_session.m_bgmVolume == 0) return;
    const FadeSleep sleep = g_fadeSleep;
    ++g_bgmFadeCount;
    while (g_bgmFadeCount != 1) sleep(kFadeWaitMs);  // older fades end first
    if (target == 0) {
        bool whole = true;
        // Starts at the current volume, so the length depends on it: from 100 the fade takes 100
        // steps of 10 ms, about one second.
        for (int v = CSoundMgr::GetBgmVolume(); v >= 1; --v) {
            if (g_bgmFadeCount != 1) {
                whole = false;
                break;
            }
            CSoundMgr::SetBgmVolume(v);
            sleep(kFadeStepMs);
        }
        // An interrupted fade must not pause the music, since a newer fade may be about to raise
        // it again.
        if (whole) CSoundMgr::PauseBgm(1);
    } else {
        CSoundMgr::PauseBgm(0);
        for (int v = 0; v < target && g_bgmFadeCount == 1; ++v) {
            CSoundMgr::SetBgmVolume(v);
            sleep(kFadeStepMs);
        }
    }
    --g_bgmFadeCount;
}

void CMode::FadeIn() {
    if (m_fadeRequest) {
        g_fadeStartTime = NowMs();
        StartBgmFade(g_session.m_bgmVolume);
        m_fadeRequest = 0;
    }
    // The box is drawn on every call inside the window, not just the one that took the request.
    // Alpha falls as time passes: 55 ms after the start it is 200.
    const std::uint32_t e = NowMs() - g_fadeStartTime;
    if (e < kFadeMs && g_renderer) DrawBlackBox(kFadeMs - e);
}

void CMode::FadeOut(bool showLogo) {
    StartBgmFade(0);
    g_fadeStartTime = NowMs();
    if (!g_renderer) return;
    CResHandle logo;
    if (showLogo) logo = CResMgr::GetInstance()->Get("quo_logo.bmp");
    // Each pass darkens the saved picture afresh. Without the restore at the end of the pass the
    // boxes would add up and the screen would go black too early.
    g_renderer->SaveBackBuffer();
    // Elapsed time drives the loop, so a slow machine draws fewer passes instead of a longer fade;
    // at 100 ms the alpha is 100.
    for (std::uint32_t e = NowMs() - g_fadeStartTime; e < kFadeMs; e = NowMs() - g_fadeStartTime) {
        DrawBlackBox(e);
        if (showLogo)
            windowMgr.DrawBitmapAt(g_renderer->GetWidth() - 192, g_renderer->GetHeight() - 122,
                                   logo.As<CBitmapRes>());
        if (g_renderer->DrawScene()) g_renderer->ShowFrame(true);
        g_renderer->RestoreBackBuffer();
    }
}

void CMode::DrawShortcutModeIcon() {
    if (!g_shortcutMode || g_shortcutModePaused || !g_renderer) return;
    const int h = g_renderer->GetHeight();
    DrawTexture(113, h - 24, 136, h - 1, 0, 0.0999f, 0xEEFFFFFF,
                g_texMgr.GetTexture("유저인터페이스\\item\\발뭉.bmp", false), 0.0f, 0.0f, 1.0f, 1.0f);
}
