// The screen overlays (aim level digits, timers, ranking numbers, the
// illustration's place, the dragged icon), the mark windows over actors and
// the chat-ban number boxes of the player menu, without a device: overlay
// sprites go to a recorder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "engine/input/Mouse.h"
#include "game/GameModeOverlays.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "tests/support/UserWorld.h"
#include "actor/UITitleBox.h"
#include "wnd/community/UIIllustWnd.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/social/UIInputNumWnd.h"

namespace {

// Runs the overlay drawing of a CGameMode without a device: the fixture routes glyphs to a
// recorder, and the tests read their places and digits from Drawn(). Values are set directly in
// the mode, the global session or the user's actor, then one draw or place call stands for one
// frame. Marks, the illustration and the number boxes are real or probe windows, looked up through
// the window manager. The recorder keeps adding glyphs until it is cleared, so a test clears it
// before each frame it wants to judge alone.
constexpr std::uint32_t kUser = 2000001;

struct Glyph {
    std::string sprite;
    int x, y, action, motion;
};
// A function-local static lets the sink's lambda reach the list without capturing anything. It
// lives through the whole run, so SetUp has to empty it.
std::vector<Glyph>& Drawn() {
    static std::vector<Glyph> drawn;
    return drawn;
}

// The drawn glyphs' actions as text: digits, ':' for a separator.
std::string Actions() {
    std::string s;
    // The timers and rankings carry the digit in the action, and action 10 is the separator. The
    // aim level carries its digit in the motion instead, so its test builds the text itself.
    for (const Glyph& g : Drawn()) s += g.action == 10 ? ':' : static_cast<char>('0' + g.action);
    return s;
}

// Takes the picture's size from its name ("w x h" of the test's names).
class PictureWindow : public ProbeWindow {
public:
    PictureWindow() : ProbeWindow(78) {}
    std::intptr_t SendMsg(UIWindow* s, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d) override {
        // The fixed size of 100 x 80 makes the expected places computable. It is set before the
        // message goes on to ProbeWindow.
        if (message == 78) m_w = 100, m_h = 80;
        return ProbeWindow::SendMsg(s, message, a, b, c, d);
    }
};

class GameOverlays : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // The expected places below are worked out for a 640 x 480 screen.
        windowMgr.SetScreenSize(640, 480);
        Drawn().clear();
        SetOverlayDrawSink([](const char* sprite, int x, int y, int action, int motion) {
            Drawn().push_back({sprite, x, y, action, motion});
        });
        g_session.m_userActorId = static_cast<std::int32_t>(kUser);
        g_session.m_isTimerShown = 0;
        m_user = AdoptUserWorld(m_mode, new CUserPlayer, kUser);
        // Has its counterpart in TearDown, which disconnects the host while the mode is still
        // whole.
        m_mode.ConnectActorHost();
    }
    void TearDown() override {
        m_mode.DisconnectActorHost();
        SetOverlayDrawSink(nullptr);
        // The account lists are globals. Left filled, they would change which marks and boxes
        // later tests get.
        g_adminAccounts.clear();
        g_yellowAccounts.clear();
        GameModeFixture::TearDown();
    }
    // Enters the actor in both the object list and the actor list of the world. The test gets a
    // plain pointer and does not delete it.
    CGameActor* AddActor(std::uint32_t id) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }
    template <class T>
    static std::vector<T*> LiveOf() {
        std::vector<T*> out;
        for (const auto& w : windowMgr.GetLiveWindows())
            if (auto* t = dynamic_cast<T*>(w.get())) out.push_back(t);
        return out;
    }
    CUserPlayer* m_user = nullptr;
};

TEST_F(GameOverlays, AimLevelDigitsStandRightOfTheCursor) {
    // The first digit stands 24 pixels right of the mouse and further digits 16 apart, with the
    // ones drawn first and rightmost: 100 + 24 + 3 * 16 = 172. Levels with more than four digits
    // show as 9999. The cursor offset is added before cutting to whole pixels: 50 - 1.5 = 48.5
    // gives 48.
    const struct {
        int level;
        float snapX, snapY;
        std::vector<int> wantX;  // ones digit first
        std::string wantDigits;  // ones digit first
        int wantY;
    } cases[] = {
        {7, 0, 0, {124}, "7", 50},
        {12345, 0, 0, {172, 156, 140, 124}, "9999", 50},
        {305, 2.5f, -1.5f, {158, 142, 126}, "503", 48},
    };
    for (const auto& c : cases) {
        Drawn().clear();
        g_mouse.SetPos(100, 50);
        m_mode.m_skillTargetMode = 2;
        m_mode.m_skillTargetLevel = c.level;
        m_mode.m_cursorOffsetX = c.snapX;
        m_mode.m_cursorOffsetY = c.snapY;
        m_mode.DrawAimLevel();
        ASSERT_EQ(Drawn().size(), c.wantX.size()) << c.level;
        std::string digits;
        for (std::size_t i = 0; i < Drawn().size(); ++i) {
            EXPECT_EQ(Drawn()[i].x, c.wantX[i]) << c.level << " digit " << i;
            EXPECT_EQ(Drawn()[i].y, c.wantY) << c.level;
            digits += static_cast<char>('0' + Drawn()[i].motion);
        }
        EXPECT_EQ(digits, c.wantDigits);
    }
    Drawn().clear();
    // Mode 0 means no aiming, so nothing is drawn although the level is still set.
    m_mode.m_skillTargetMode = 0;
    m_mode.DrawAimLevel();
    EXPECT_TRUE(Drawn().empty()) << "nothing aimed";
}

TEST_F(GameOverlays, ServerTimersShowTheirUnitsAndEnd) {
    const std::uint32_t now = NowMs();
    // Kind 0 is a length in milliseconds, kind 1 an end time and kind 2 a start time. 93600000 ms
    // are 26 hours, so one day and 02:00:00. Leading units that are zero are left out, down to the
    // seconds.
    const struct {
        int kind;
        std::int32_t value;
        std::string want;
        int firstX;
    } cases[] = {
        {0, 90000, "01:30", 220},
        {0, 93600000, "01:02:00:00", 100},  // one day and two hours
        {1, static_cast<std::int32_t>(now + 61000), "01:01", 220},  // a count-down to its end
        {2, static_cast<std::int32_t>(now - 3000), "03", 280},     // a count-up from its start
        {0, 500, "00", 280},
    };
    for (const auto& c : cases) {
        Drawn().clear();
        // 0 makes the next draw count as the timer's first frame; without it a case would go on
        // from the start time of the one before.
        m_mode.m_timerStartTime = 0;
        g_session.m_timerMode = c.kind;
        g_session.m_timerValue = c.value;
        g_session.m_isTimerShown = 1;
        m_mode.DrawServerTimer();
        EXPECT_EQ(Actions(), c.want) << c.value;
        ASSERT_FALSE(Drawn().empty());
        // The row is centred at 40 pixels a glyph: 5 glyphs take 200, so it starts at 320 - 100 =
        // 220. Eleven glyphs start at 100 and two at 280.
        EXPECT_EQ(Drawn()[0].x, c.firstX) << c.value;
        EXPECT_EQ(Drawn()[0].y, 40);
        EXPECT_EQ(Drawn().size() > 1 ? Drawn()[1].x - Drawn()[0].x : 40, 40);
    }

    // A fixed timer shows for 5000 ms from its first frame.
    m_mode.m_timerStartTime = 0;
    g_session.m_timerMode = 0;
    g_session.m_timerValue = 90000;
    m_mode.DrawServerTimer();
    // At exactly 5000 ms the timer still shows. One millisecond later nothing is drawn and the
    // session's shown flag is cleared.
    m_clock.Advance(5000);
    Drawn().clear();
    m_mode.DrawServerTimer();
    EXPECT_EQ(Actions(), "01:30");
    m_clock.Advance(1);
    Drawn().clear();
    m_mode.DrawServerTimer();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(g_session.m_isTimerShown, 0);

    // A frame-counted timer of 2 seconds: 30 frames each of 02 and 01, one of 00, then it ends.
    g_session.m_timerMode = 3;
    // 89 frames: 89 to 60 read 02, 59 to 30 read 01, and 29 reads 00, which ends the timer after
    // 61 draws. The clock stands still meanwhile, since this kind counts calls.
    g_session.m_timerValue = 2 * 30 + 29;
    g_session.m_isTimerShown = 1;
    std::vector<std::string> frames;
    // The limit of 70 lies above the 61 expected frames, so a timer that does not end fails the
    // comparison instead of looping on.
    for (int i = 0; i < 70 && g_session.m_isTimerShown; ++i) {
        Drawn().clear();
        m_mode.DrawServerTimer();
        frames.push_back(Actions());
    }
    std::vector<std::string> want(30, "02");
    want.insert(want.end(), 30, "01");
    want.push_back("00");
    EXPECT_EQ(frames, want);
}

TEST_F(GameOverlays, ScreenTimerPacketsCountDownAndUp) {
    // The packet carries seconds, for kind 1 those left and for kind 2 those already passed. After
    // 60500 ms of 61 s half a second remains, shown as 00. For kind 2, 75 + 5 = 80 s reads 01:20.
    const struct {
        int kind;
        std::int32_t seconds;
        std::uint32_t later;  // ms from the packet to the frame
        const char* want;
        int shownAfter;
    } cases[] = {
        {1, 61, 0, "01:01", 1},
        {1, 61, 60500, "00", 1},
        {1, 61, 61016, "00", 0},  // past its end: 00 once, then no more
        {2, 75, 0, "01:15", 1},
        {2, 75, 5000, "01:20", 1},
    };
    for (const auto& c : cases) {
        // The cast is needed because 0xb1 does not fit a signed char and braces do not allow
        // narrowing. The seconds are copied to byte 3, behind the id and the kind.
        char packet[7] = {static_cast<char>(0xb1), 0x01, static_cast<char>(c.kind)};
        std::memcpy(packet + 3, &c.seconds, 4);
        m_mode.OnScreenTimer(packet);
        m_clock.Advance(c.later);
        Drawn().clear();
        m_mode.DrawServerTimer();
        EXPECT_EQ(Actions(), c.want) << c.kind << " after " << c.later;
        EXPECT_EQ(g_session.m_isTimerShown, c.shownAfter) << c.kind << " after " << c.later;
    }
}

TEST_F(GameOverlays, RankingNumbersAndTheRankOneTimerOnFightMaps) {
    // The score 42 is drawn ones first, then the label with action 10, then the rank, which reads
    // as "24:3" in drawing order.
    m_user->m_pkRankValue = 42;
    m_user->m_pkRank = 3;
    m_mode.DrawOverlaysOverWindows();
    EXPECT_TRUE(Drawn().empty()) << "not a ranking map";
    g_session.m_mapInfoFlag17 = 1;  // the map's information row asks for the ranking
    m_mode.DrawOverlaysOverWindows();
    EXPECT_EQ(Actions(), "24:3");
    // Reset so that the next draw depends on the world's PvP flag alone. Either flag is enough to
    // show the ranking.
    g_session.m_mapInfoFlag17 = 0;
    Drawn().clear();
    m_mode.GetWorld()->m_isPvpMap = 1;
    m_mode.DrawOverlaysOverWindows();
    ASSERT_EQ(Actions(), "24:3");  // score's ones, tens, the label, the rank
    // The glyphs run to the left in steps of 25 pixels, so the rank ends up leftmost.
    const int wantX[] = {610, 585, 560, 535}, wantY[] = {450, 450, 440, 430};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Drawn()[i].x, wantX[i]) << i;
        EXPECT_EQ(Drawn()[i].y, wantY[i]) << i;
    }

    // Rank 1 reached a second ago: its elapsed time and the time-attack animation.
    m_user->m_pkRank = 1;
    g_session.m_rankOneSince = NowMs() - 1000;
    Drawn().clear();
    m_mode.DrawRankOneTimer();
    ASSERT_EQ(Drawn().size(), 3u);
    // The elapsed time is drawn tens first, unlike the score above.
    EXPECT_EQ(Drawn()[0].action * 10 + Drawn()[1].action, 1);
    EXPECT_NE(Drawn()[2].sprite.find("TimeAttack"), std::string::npos);
    EXPECT_EQ(Drawn()[2].y, 120);
    // At exactly 3000 ms the animation is gone while the two time digits stay.
    g_session.m_rankOneSince = NowMs() - 3000;
    Drawn().clear();
    m_mode.DrawRankOneTimer();
    EXPECT_EQ(Drawn().size(), 2u) << "the animation lasts under 3000 ms";
    g_session.m_rankOneSince = 0;
}

TEST_F(GameOverlays, IllustrationPlacesByKindAndOnlyOnChange) {
    // With a 100 x 80 picture on 640 x 480, x = 270 is centred, and 150 and 390 lie 120 to either
    // side. y = 400 puts the picture on the lower edge and 200 in the middle. Kind 7 goes to (160,
    // 0) and gets no picture message.
    const struct {
        int kind;
        int x, y;
        std::vector<std::intptr_t> wndInfo;  // values of message 34 in order
        bool picture;
    } cases[] = {
        {0, 150, 400, {-1}, true},       {1, 270, 400, {-1}, true},     {2, 390, 400, {-1}, true},
        {3, 270, 200, {-1, -2, 3}, true}, {4, 270, 200, {-1, 4}, true}, {7, 160, 0, {-1}, false},
    };
    // Without a window of its own the mode has the manager make one.
    m_mode.m_cutInPosition = 0;
    m_mode.m_cutInImage = "card.bmp";
    m_mode.PlaceIllustration();
    EXPECT_NE(dynamic_cast<UIIllustWnd*>(windowMgr.GetWindow(WID_ILLUST)), nullptr);
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        // The probe takes the place of the real illustration window under the same id, so the mode
        // talks to it and its messages are recorded.
        windowMgr.KeepWindow(WID_ILLUST, new PictureWindow);
        ProbeCalls().clear();
        m_mode.m_cutInPosition = c.kind;
        m_mode.m_cutInImage = "card.bmp";
        m_mode.m_illustrationKind = -1;  // a kept window is a new one to the mode
        m_mode.PlaceIllustration();
        UIWindow* window = windowMgr.GetWindow(WID_ILLUST);
        ASSERT_NE(window, nullptr) << c.kind;
        EXPECT_EQ(window->m_x, c.x) << c.kind;
        EXPECT_EQ(window->m_y, c.y) << c.kind;
        std::vector<std::intptr_t> wndInfo;
        bool picture = false;
        for (const ProbeCall& call : ProbeCalls()) {
            if (call.message == 34) wndInfo.push_back(call.a);
            picture = picture || call.message == 78;
        }
        EXPECT_EQ(wndInfo, c.wndInfo) << c.kind;
        EXPECT_EQ(picture, c.picture) << c.kind;
        ProbeCalls().clear();
        // Moved by hand, the window must stay at (1, 1): repeating the same kind and picture sends
        // no message and does not place it again.
        window->Move(1, 1);
        m_mode.PlaceIllustration();
        EXPECT_TRUE(ProbeCalls().empty()) << "the same kind and picture again";
        EXPECT_EQ(window->m_x, 1);
    }
    m_mode.m_cutInPosition = -1;
    m_mode.PlaceIllustration();
    // The window is looked up only after an input pass of the manager, so the test does not
    // require it to vanish inside PlaceIllustration itself.
    windowMgr.ProcessInput();
    EXPECT_EQ(windowMgr.GetWindow(WID_ILLUST), nullptr);
}

TEST_F(GameOverlays, DraggedIconFollowsTheMouse) {
    g_mouse.SetPos(33, 44);
    m_mode.m_dragInfo.m_dragType = 1;
    m_mode.m_dragInfo.m_dragIconPath = "item\\apple";
    m_mode.DrawDraggedIcon();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].sprite, "item\\apple");
    EXPECT_EQ(Drawn()[0].x, 33);
    EXPECT_EQ(Drawn()[0].y, 44);

    Drawn().clear();
    windowMgr.MakeWindow(WID_ITEMDROPCNT);
    m_mode.DrawDraggedIcon();
    EXPECT_TRUE(Drawn().empty()) << "the drop-count window is shown";
    // The drop-count window has to go first, or the empty recorder below would prove nothing about
    // the cleared path.
    windowMgr.RemoveAllWindows();

    m_mode.m_dragInfo.m_dragIconPath.clear();
    m_mode.DrawDraggedIcon();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(m_mode.m_dragInfo.m_dragType, 0) << "an empty icon path ends the drag";
}

TEST_F(GameOverlays, MarksGoOverActorsThatMayCarryThem) {
    constexpr std::uint32_t kAdmin = 7, kActor = 150001;
    // An administrator's own actor carries no marks, and option values 2 and 4 hide both. A user
    // who is an administrator still sees them on the actor with option 2. Guild 0 loses only the
    // emblem.
    const struct {
        const char* name;
        std::uint32_t id;
        std::uint32_t option;
        bool userIsAdmin;
        int guild;
        bool wantEmblem, wantBattle;
    } cases[] = {
        {"a plain actor", kActor, 0, false, 9, true, true},
        {"guild 0 has no emblem", kActor, 0, false, 0, false, true},
        {"an administrator", kAdmin, 0, false, 9, false, false},
        {"hidden", kActor, 2, false, 9, false, false},
        {"cloaked", kActor, 4, false, 9, false, false},
        {"hidden, seen by an administrator", kActor, 2, true, 9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        windowMgr.RemoveAllWindows();
        // kUser is the id of the adopted player, so listing it makes the viewer an administrator.
        // kAdmin stays listed in both cases.
        g_adminAccounts = c.userIsAdmin ? std::vector<std::uint32_t>{kAdmin, kUser} : std::vector<std::uint32_t>{kAdmin};
        CGameActor actor;
        actor.m_id = c.id;
        actor.m_option = c.option;
        m_mode.AttachEmblemMark(&actor, c.guild, 3);
        m_mode.AttachBattlefieldMark(&actor);
        // The second attachment must reuse the window the actor already has, so the counts below
        // stay at one.
        m_mode.AttachEmblemMark(&actor, c.guild, 3);
        m_mode.AttachBattlefieldMark(&actor);
        EXPECT_EQ(LiveOf<UIEmblemMarkWnd>().size(), c.wantEmblem ? 1u : 0u);
        EXPECT_EQ(LiveOf<UIBattlefieldMarkWnd>().size(), c.wantBattle ? 1u : 0u);
        EXPECT_EQ(actor.m_emblemWnd != nullptr, c.wantEmblem);
        EXPECT_EQ(actor.m_battleMarkWnd != nullptr, c.wantBattle);
        if (c.wantEmblem) {
            char name[CSession::kPathSize] = {};
            EXPECT_EQ(LiveOf<UIEmblemMarkWnd>()[0]->m_emblemName, g_session.GetEmblemFileName(name, 9, 3));
            EXPECT_EQ(LiveOf<UIEmblemMarkWnd>()[0]->m_actorId, static_cast<int>(kActor));
        }
        actor.m_emblemWnd = actor.m_battleMarkWnd = nullptr;  // the manager removes them with the rest
    }
}

TEST_F(GameOverlays, AMarkFloatsOverItsActor) {
    CGameActor* actor = AddActor(150001);
    actor->m_screenX = 300;
    actor->m_screenY = 250;
    actor->m_depthScale = 2.0f;
    m_mode.AttachBattlefieldMark(actor);
    ASSERT_NE(actor->m_battleMarkWnd, nullptr);
    UIWindow* mark = actor->m_battleMarkWnd;
    EXPECT_EQ(mark->m_w, 24);
    mark->OnProcess();
    EXPECT_EQ(mark->m_x, 290);
    EXPECT_EQ(mark->m_y, 50);
    // Moved away by hand while the actor stands still, the mark is not pulled back. When the actor
    // then moves 10 pixels, the mark takes its place 10 to its left again: 310 - 10 = 300.
    mark->Move(0, 0);
    mark->OnProcess();
    EXPECT_EQ(mark->m_x, 0) << "it moves only when the actor does";
    actor->m_screenX = 310;
    mark->OnProcess();
    EXPECT_EQ(mark->m_x, 300);
}

TEST_F(GameOverlays, ChatBanNumberBoxesForTheirAccounts) {
    constexpr std::uint32_t kAccount = 4242;
    g_session.m_accountId = kAccount;
    // Command 23 needs an account in the yellow list and command 24 one in the administrator list.
    // Being in the other list alone opens no box.
    const struct {
        int command;
        bool yellow, admin;
        int wantAnswer;  // 0: no box
        int wantCaption;
    } cases[] = {
        {23, true, false, MM_SHOW_CHATBAN_RESULT, 389}, {23, false, true, 0, 0},
        {24, false, true, MM_UPDATE_CHATBAN_LOG, 390}, {24, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        g_yellowAccounts = c.yellow ? std::vector<std::uint32_t>{kAccount} : std::vector<std::uint32_t>{};
        g_adminAccounts = c.admin ? std::vector<std::uint32_t>{kAccount} : std::vector<std::uint32_t>{};
        // The menu holds this one command, and the message picks it by its position 0, not by its
        // number.
        m_mode.m_menuCommands = {static_cast<std::uint32_t>(c.command)};
        m_mode.SendMsg(MM_POPUP_MENU_CMD, 0, 0, 0);
        const auto boxes = LiveOf<UIInputNumWnd>();
        ASSERT_EQ(boxes.size(), c.wantAnswer ? 1u : 0u) << c.command;
        if (!c.wantAnswer) continue;
        // The box remembers which message to send the mode with its number, and that is what tells
        // the two commands apart afterwards.
        EXPECT_EQ(boxes[0]->m_modeMessage, c.wantAnswer);
        EXPECT_EQ(boxes[0]->m_prompt->m_fullText, GetMsgString(c.wantCaption));
        EXPECT_STREQ(boxes[0]->m_numberBox->GetText(), "1");
        EXPECT_EQ(boxes[0]->m_w, 182);
        EXPECT_EQ(boxes[0]->m_h, 46);
    }
    // The session is shared with later tests, so the account id must not stay behind.
    g_session.m_accountId = 0;
}

}  // namespace
