// The modes' black fades and the music fade beside them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "app/mode/Mode.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "tests/engine/RecordingDevice.h"
#include "tests/support/FakeClock.h"

namespace {

class TestMode : public CMode {};

// Notes the alpha byte of each primitive as it is drawn (the vertices are reused next frame).
struct AlphaDevice : RecordingDevice {
    void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count) override {
        alphas.push_back(static_cast<const TLVertex*>(v)->diffuse >> 24);
        RecordingDevice::DrawPrimitive(kind, format, v, count);
    }
    std::vector<std::uint32_t> alphas;
};

// A renderer over that device, the alpha bytes of the boxes each frame drew.
struct Frame {
    AlphaDevice* device = new AlphaDevice;
    CRenderer renderer{PF_8888, device};
    Frame() {
        renderer.SetScreenSize(640, 480);
        g_renderer = &renderer;
    }
    ~Frame() { g_renderer = nullptr; }
    std::vector<std::uint32_t> DrawnAlphas() {
        device->alphas.clear();
        EXPECT_TRUE(renderer.DrawScene());
        return device->alphas;
    }
};

// The sleeps of the fade steps, with the music volume each one saw.
std::vector<std::pair<std::uint32_t, int>> g_sleeps;
void RecordSleep(std::uint32_t ms) { g_sleeps.emplace_back(ms, CSoundMgr::GetBgmVolume()); }

class ModeFade : public testing::Test {
protected:
    void SetUp() override {
        g_sleeps.clear();
        SetFadeSleep(RecordSleep);
        g_session.m_bgmVolume = 100;
    }
    void TearDown() override {
        SetFadeSleep(nullptr);
        EXPECT_EQ(g_bgmFadeCount, 0);
    }
};

TEST_F(ModeFade, MusicStepsDownToOneAndUpToItsTarget) {
    CSoundMgr::SetBgmVolume(4);
    BgmFadeThread(0);
    EXPECT_EQ(g_sleeps, (std::vector<std::pair<std::uint32_t, int>>{{10, 4}, {10, 3}, {10, 2}, {10, 1}}));
    g_sleeps.clear();
    BgmFadeThread(3);
    EXPECT_EQ(g_sleeps, (std::vector<std::pair<std::uint32_t, int>>{{10, 0}, {10, 1}, {10, 2}}));
}

TEST_F(ModeFade, NothingFadesWhileTheMusicOptionIsZero) {
    g_session.m_bgmVolume = 0;
    CSoundMgr::SetBgmVolume(50);
    BgmFadeThread(0);
    BgmFadeThread(80);
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 50);
    // A later fade still runs.
    g_session.m_bgmVolume = 100;
    CSoundMgr::SetBgmVolume(2);
    BgmFadeThread(0);
    EXPECT_EQ(g_sleeps.size(), 2u);
}

// At the third step of a fade-out a fade-in starts on its own thread: the
// older one stops at its next step, the newer one waits for it, then runs to its end.
std::atomic<bool> g_newerStarted{false};
std::thread g_newer;
std::vector<int> g_olderSteps, g_newerSteps;
const std::thread::id g_mainThread = std::this_thread::get_id();
void HandOverSleep(std::uint32_t ms) {
    if (std::this_thread::get_id() != g_mainThread) {
        if (ms == 10) g_newerSteps.push_back(CSoundMgr::GetBgmVolume());
        std::this_thread::yield();
        return;
    }
    g_olderSteps.push_back(CSoundMgr::GetBgmVolume());
    if (g_olderSteps.size() == 3 && !g_newerStarted.exchange(true)) {
        g_newer = std::thread(BgmFadeThread, 4);
        while (g_bgmFadeCount != 2) std::this_thread::yield();
    }
}

TEST_F(ModeFade, ANewerFadeEndsTheOlderAtItsNextStep) {
    SetFadeSleep(HandOverSleep);
    CSoundMgr::SetBgmVolume(100);
    BgmFadeThread(0);
    g_newer.join();
    EXPECT_EQ(g_olderSteps, (std::vector<int>{100, 99, 98}));
    EXPECT_EQ(g_newerSteps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 3);
}

TEST_F(ModeFade, FadeInDrawsABlackBoxThatClearsOver255Ms) {
    g_session.m_bgmVolume = 0;  // the music fade it starts does nothing
    FakeClock clock(5000);
    Frame frame;
    TestMode mode;
    mode.FadeIn();
    EXPECT_TRUE(frame.DrawnAlphas().empty());  // nothing requested yet: long past the last fade
    mode.m_fadeRequest = 1;
    mode.FadeIn();
    EXPECT_EQ(mode.m_fadeRequest, 0);
    EXPECT_EQ(g_fadeStartTime, 5000u);
    EXPECT_EQ(frame.DrawnAlphas(), std::vector<std::uint32_t>(1, 255));
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> steps[] = {{100, {155}}, {154, {1}}, {1, {}}};
    for (const auto& step : steps) {
        clock.Advance(step.first);
        mode.FadeIn();
        EXPECT_EQ(frame.DrawnAlphas(), step.second) << "after " << step.first;
    }
}

// A clock that moves 40 ms each time it is read.
std::uint32_t g_steppingNow = 0;
std::uint32_t SteppingNow() { return g_steppingNow += 40; }

TEST_F(ModeFade, FadeOutDarkensEachPassUntil255Ms) {
    g_session.m_bgmVolume = 0;
    Frame frame;
    TestMode mode;
    SetClockSource(SteppingNow);
    mode.FadeOut(false);
    SetClockSource(nullptr);
    // Each pass draws one box darker than the one before, then the scene.
    EXPECT_EQ(frame.device->alphas, (std::vector<std::uint32_t>{40, 80, 120, 160, 200, 240}));
    EXPECT_EQ(frame.renderer.m_frameCount, 6u);
}

}  // namespace
