// The screen overlays of the game mode drawn after the scene: the illustration
// window's place, ranking numbers, timers, the time-attack animation, the
// dragged icon and the level digits of an aimed skill. None takes input.
#include "game/GameModeOverlays.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "actor/player/UserPlayer.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/input/Mouse.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {
// Draws sprites and digits at screen positions and places the cut-in picture window.
// DrawOverlaysOverWindows runs the ranking, timer and drag icon steps in order, and sprites go
// through DrawGlyph, which a sink set with SetOverlayDrawSink can take over. The timers share
// DrawTimer, whose false result tells the caller that the timer is over. Level and ranking digits
// are peeled off from the lowest, so their loops place them from right to left.
constexpr int kSetWndInfo = 34, kSetPicture = 78;
constexpr int kSeparator = 10;
constexpr std::uint32_t kOpaque = 0xFFFFFFFF, kFaint = 0xFAFFFFFF;
constexpr std::uint32_t kFixedTimerShown = 5000, kTimeAttackShown = 3000;
const char kAimFont[] = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda";  // effect folder, digits
const char kRankFont[] = "\xc0\xcc\xc6\xd1\xc6\xae\\RankFont";
const char kTimeFont[] = "\xc0\xcc\xc6\xd1\xc6\xae\\TimeFont";
const char kTimeAttack[] = "\xc0\xcc\xc6\xd1\xc6\xae\\TimeAttack";

// While set, glyph calls go here and no sprite is loaded; null draws normally.
OverlayDrawSink g_drawSink = nullptr;
// Grows with the program only.
std::uint32_t g_timeAttackCounter = 0;

struct SpritePair {
    CResHandle act, spr;
};

SpritePair LoadSprite(const std::string& name) {
    CResMgr* res = CResMgr::GetInstance();
    return {res->Get((name + ".act").c_str()), res->Get((name + ".spr").c_str())};
}

void DrawGlyph(CGameMode& mode, const std::string& name, int x, int y, int action, int motion, float zoom,
               std::uint32_t colour) {
    if (g_drawSink) {
        g_drawSink(name.c_str(), x, y, action, motion);
        return;
    }
    const SpritePair sprite = LoadSprite(name);
    const CActRes* act = sprite.act.As<CActRes>();
    const CSprRes* spr = sprite.spr.As<CSprRes>();
    if (act && spr)
        mode.DrawSprite(static_cast<float>(x), static_cast<float>(y), act, spr, action, motion, zoom, 0.0f, colour);
}

// Counts 1 to 4 digits: 0 gives 1, 250 gives 3 and 12345 stops at 4.
int DigitCount(int value) {
    int n = 1;
    while (value >= 10 && n < 4) value /= 10, ++n;
    return n;
}
}  // namespace

void SetOverlayDrawSink(OverlayDrawSink sink) { g_drawSink = sink; }

void CGameMode::DrawAimLevel() {
    if (m_skillTargetMode == 0 || m_skillTargetLevel == 0) return;
    if (m_skillTargetLevel != m_aimLevelShown) {
        m_aimLevelShown = m_skillTargetLevel;
        // The clamp keeps the number within four digits. They are stored lowest first and worked
        // out again just when the level changes: 10 is kept as 0, 1.
        int level = std::min(std::max(m_skillTargetLevel, 0), 9999);
        m_aimDigitCount = DigitCount(level);
        for (int i = 0; i < m_aimDigitCount; ++i, level /= 10) m_aimDigits[i] = level % 10;
    }
    const float x = static_cast<float>(g_mouse.GetX()) + m_cursorOffsetX;
    const float y = static_cast<float>(g_mouse.GetY()) + m_cursorOffsetY;
    for (int i = 0; i < m_aimDigitCount; ++i) {
        // The shift by digit count holds the leftmost digit at x + 24: level 10 puts its 0 at x +
        // 40 and its 1 at x + 24.
        const float at = x + 24.0f - 16.0f * static_cast<float>(i) + 16.0f * static_cast<float>(m_aimDigitCount - 1);
        // This font picks the digit by motion, the ranking and timer fonts by action.
        DrawGlyph(*this, kAimFont, static_cast<int>(at), static_cast<int>(y), 0, m_aimDigits[i], 2.0f, kFaint);
    }
}

void CGameMode::PlaceIllustration() {
    UIWindow* window = windowMgr.GetWindow(WID_ILLUST);
    if (m_cutInPosition == -1) {
        if (window) windowMgr.DeleteWindow(WID_ILLUST);
        return;
    }
    if (m_cutInImage.empty()) return;
    // An unchanged picture needs no work, but a window that has gone is made again.
    if (window && m_cutInPosition == m_illustrationKind && m_cutInImage == m_illustrationName) return;
    m_illustrationKind = m_cutInPosition;
    m_illustrationName = m_cutInImage;
    if (!window) window = windowMgr.MakeWindow(WID_ILLUST);
    if (!window) return;
    const std::intptr_t picture = reinterpret_cast<std::intptr_t>(m_cutInImage.c_str());
    const int sw = GameScreenWidth(), sh = GameScreenHeight();
    window->SendMsg(nullptr, kSetWndInfo, -1, 0, 0);
    const int kind = m_cutInPosition;
    if (kind == 3) window->SendMsg(nullptr, kSetWndInfo, -2, 0, 0);
    if (kind >= 0 && kind <= 4) window->SendMsg(nullptr, kSetPicture, picture, 0, 0);
    if (kind == 3 || kind == 4) window->SendMsg(nullptr, kSetWndInfo, kind, 0, 0);
    // Read after the picture messages, so a size change they cause is taken into account.
    const int w = window->m_w, h = window->m_h;
    // Kinds outside the switch sit at the top, centred on x 160. Kinds 0 and 2 centre 200 pixels
    // from the left and right edges: with screen width 800 and window width 300, kind 2 gives x
    // 450.
    int x = 160 - w / 2, y = 0;
    switch (kind) {
    case 0: x = 200 - w / 2, y = sh - h; break;
    case 1: x = sw / 2 - w / 2, y = sh - h; break;
    case 2: x = (sw - 200) - w / 2, y = sh - h; break;
    case 3:
    case 4: x = sw / 2 - w / 2, y = sh / 2 - h / 2; break;
    default: break;
    }
    window->Move(x, y);
}

void CGameMode::DrawRankNumbers() {
    const CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    if (!user || user->m_pkRankValue <= 0 || user->m_pkRank <= 0) return;
    const int sw = GameScreenWidth(), sh = GameScreenHeight();
    int score = std::min(user->m_pkRankValue, 9999);
    const int n = DigitCount(score);
    // The leftmost digit stays at sw - 55 whatever the length: score 250 puts its 0 at sw - 5, its
    // 5 at sw - 30 and its 2 at sw - 55.
    for (int i = 0; i < n; ++i, score /= 10)
        DrawGlyph(*this, kRankFont, sw - 80 + 25 * n - 25 * i, sh - 30, score % 10, 0, 1.0f, kOpaque);
    DrawGlyph(*this, kRankFont, sw - 80, sh - 40, kSeparator, 0, 1.0f, kOpaque);
    int rank = std::min(user->m_pkRank, 9999);
    const int m = DigitCount(rank);
    for (int i = 0; i < m; ++i, rank /= 10)
        DrawGlyph(*this, kRankFont, sw - 105 - 25 * i, sh - 50, rank % 10, 0, 1.0f, kOpaque);
}

void CGameMode::DrawRankOneTimer() {
    const CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    if (!user || user->m_pkRankValue <= 1 || user->m_pkRank != 1) return;
    DrawTimer(g_session.m_rankOneSince, 1);
    // With a start of 0 DrawTimer shows nothing, and the animation is held back too.
    if (g_session.m_rankOneSince && NowMs() - g_session.m_rankOneSince < kTimeAttackShown) DrawTimeAttack();
}

void CGameMode::DrawTimeAttack() {
    // Each motion lasts three calls: counts 0 to 2 give motion 0, 3 to 5 give motion 1. Past the
    // last motion nothing is drawn.
    const int motion = static_cast<int>(g_timeAttackCounter / 3);
    int motions = 0, width = 0;
    const SpritePair sprite = g_drawSink ? SpritePair{} : LoadSprite(kTimeAttack);
    if (g_drawSink) {
        motions = 1 << 30;  // the recorder has every motion
    } else if (const CActRes* act = sprite.act.As<CActRes>()) {
        motions = act->GetMotionCount(0);
        const CSprRes* spr = sprite.spr.As<CSprRes>();
        const SprImg* first = spr ? spr->GetImage(0, 0) : nullptr;
        width = first ? first->DrawnWidth() : 0;
    }
    if (motion < motions)
        DrawGlyph(*this, kTimeAttack, GameScreenWidth() / 2 - width / 2, 120, 0, motion, 1.0f, kOpaque);
    ++g_timeAttackCounter;
}

void CGameMode::DrawServerTimer() {
    if (!g_session.m_isTimerShown) return;
    // The zone keeps a count-down (1) as its end time and a count-up (2) as its start time.
    const int mode = g_session.m_timerMode;
    // DrawTimer numbers the two the other way round, so 1 and 2 are swapped.
    const int kind = mode == 1 ? 2 : mode == 2 ? 1 : mode;
    if (!DrawTimer(static_cast<std::uint32_t>(g_session.m_timerValue), kind)) {
        g_session.m_isTimerShown = 0;
        // Cleared so that the next kind 0 timer starts its 5 seconds afresh.
        m_timerStartTime = 0;
    }
}

// Turns value into a time by kind, draws it centred and returns false once the timer is over.
// False can come before anything is drawn or after a last 0, so it does not mean that nothing was
// shown.
bool CGameMode::DrawTimer(std::uint32_t value, int kind) {
    const std::uint32_t now = NowMs();
    std::uint32_t a = value;
    bool ends = false;
    switch (kind) {
    case 0:
        if (!m_timerStartTime) m_timerStartTime = now;
        if (now - m_timerStartTime > kFixedTimerShown) return false;
        break;
    case 1:
        if (value == 0) return false;
        a = now - value;
        break;
    case 2: {
        // A count-down whose end has passed shows 0 once and ends.
        const std::int32_t left = static_cast<std::int32_t>(value - now);
        // The signed difference tells a passed end from a coming one, also across a clock wrap: an
        // end 40 ms ago gives -40, shown as 0.
        a = left > 0 ? static_cast<std::uint32_t>(left) : 0;
        ends = left <= 0;
        break;
    }
    case 3:
        a = value / 30;
        // This kind counts calls, 30 to a second: 90 shows 3 and stores 89. It ends when fewer
        // than 30 remain.
        g_session.m_timerValue = static_cast<std::int32_t>(value - 1);
        ends = a == 0;
        break;
    default: break;
    }
    std::uint32_t seconds = kind == 3 ? a : a / 1000, minutes = 0, hours = 0, days = 0;
    if (kind != 3 && seconds >= 60) {
        // 3725000 ms is 3725 s, which becomes 62 min 5 s and then 1 h 2 min 5 s.
        minutes = seconds / 60, seconds %= 60;
        if (minutes > 59) hours = minutes / 60, minutes %= 60;
        if (hours > 23) days = hours / 24, hours %= 24;
    }
    seconds = std::min<std::uint32_t>(seconds, 9999);
    const std::uint32_t pairs[4] = {days, hours, minutes, seconds};
    // Leading units of zero are left out, but seconds stay. Hours, minutes and seconds make 8
    // glyphs of 40 pixels, so x starts 160 left of the middle.
    const int first = days > 0 ? 0 : hours > 0 ? 1 : minutes >= 1 ? 2 : 3;
    const int count = 3 * (4 - first) - 1;
    int x = GameScreenWidth() / 2 - 20 * count;
    for (int p = first; p < 4; ++p) {
        if (p != first) {
            DrawGlyph(*this, kTimeFont, x, 40, kSeparator, 0, 1.0f, kOpaque);
            x += 40;
        }
        DrawGlyph(*this, kTimeFont, x, 40, static_cast<int>(pairs[p] / 10 % 10), 0, 1.0f, kOpaque);
        DrawGlyph(*this, kTimeFont, x + 40, 40, static_cast<int>(pairs[p] % 10), 0, 1.0f, kOpaque);
        x += 80;
    }
    return !ends;
}

void CGameMode::DrawDraggedIcon() {
    if (m_dragInfo.m_dragType == 0) return;
    // While the drop count window shows, the icon is hidden but the drag goes on.
    if (UIWindow* count = windowMgr.GetWindow(WID_ITEMDROPCNT); count && count->m_show) return;
    // A drag without an icon is ended altogether, not just left undrawn.
    if (m_dragInfo.m_dragIconPath.empty()) {
        ClearDragInfo();
        return;
    }
    DrawGlyph(*this, m_dragInfo.m_dragIconPath, g_mouse.GetX(), g_mouse.GetY(), 0, 0, 1.0f, kFaint);
}

void CGameMode::DrawOverlaysOverWindows() {
    if ((m_world && m_world->m_isPvpMap) || g_session.m_mapInfoFlag17) {
        DrawRankNumbers();
        DrawRankOneTimer();
    }
    DrawServerTimer();
    DrawDraggedIcon();
}
