// The messenger and the friend options made by the window manager: the
// grid of sizes, the lists and their titles, the pop-up menu entries by
// person, the confirmed actions as mode messages, the lock, and the three
// whisper options written by the boxes only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/startup/ProgramModes.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "tests/support/GameBodyMode.h"
#include "session/Session.h"
#include "tests/support/NoBoxes.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/community/UIFriendOptionWnd.h"
#include "wnd/community/UIMessengerGroupWnd.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"

namespace {

using socialtest::SentMsg;
using socialtest::SocialWndFixture;

// The answer the next question box gets. It is global because both the mode and the test bodies
// reach it; SetUp puts it back to yes.
int g_answer = ID_YES;
// The texts of the questions in the order they were asked, including those answered with no.
std::vector<std::string> g_questions;

GroupMemberInfo Person(int id, const char* name, int role = 1, int offline = 0) {
    GroupMemberInfo m;
    m.valid = 1;
    m.accountId = id;
    // The character number is kept apart from the account number, so a request that carries the
    // wrong one shows: friend 7 is character 1007.
    m.charId = id + 1000;
    m.name = name;
    m.role = role;
    m.offline = offline;
    m.colour = 0xFF102030;
    return m;
}

// The recording mode whose frames answer an open question box at once.
class AnsweringMode : public socialtest::RecordingMode {
public:
    // A question box waits for its result while frames go by, so the answer is given in each
    // frame; no click would ever come to end the wait.
    void OnUpdate() override { windowMgr.SetModalResult(g_answer); }
};

class Messenger : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_questions.clear();
        g_answer = ID_YES;
        // A plain window takes the place of the real box, and its text is kept for the checks. The
        // lambda captures nothing and reaches the list as a global.
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            g_questions.push_back(text ? text : "");
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        });
        g_session.SetPlayerName("Hero");
        g_session.m_partyMembers = {Person(1, "Hero", 0), Person(2, "Ann"), Person(3, "Bo", 1, 1)};
        g_session.m_friends = {Person(7, "Cy")};
        g_session.m_partyName = "Gulls";
        g_session.m_isPartyLeader = 1;
        g_session.m_isMessengerLocked = 0;
        // The stored size is smaller than the smallest the window allows, so opening it already
        // has to correct the size.
        MESSENGERGROUPWNDINFO.w = 140;
        MESSENGERGROUPWNDINFO.h = 155;
    }
    void TearDown() override {
        // The box makers are put back and the lists emptied before the base goes, since the
        // manager and the session outlast the test.
        ConnectNoBoxMakers();
        g_session.m_partyMembers.clear();
        g_session.m_friends.clear();
        SocialWndFixture::TearDown();
    }
    // Runs the body inside a running mode, which the question boxes need, and returns the messages
    // it sent. Old messages are cleared first so that only this body's are counted.
    static std::vector<SentMsg> WithAnsweringMode(std::function<void()> body) {
        socialtest::RecordingMode::Sent().clear();
        socialtest::RecordingMode::Body() = std::move(body);
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new AnsweringMode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        // The mode is ended before the usual factory is connected again, so no answering mode is
        // left for the next test.
        g_modeMgr.Reset();
        ConnectModeFactory();  // the program's own modes again
        return socialtest::RecordingMode::Sent();
    }
    static UIMessengerGroupWnd* Make() {
        return dynamic_cast<UIMessengerGroupWnd*>(windowMgr.MakeWindow(WID_MESSENGERGROUP));
    }
    // Menu texts in the order shown; a place in this list is also what UM_MENUSELECTED takes.
    static std::vector<std::string> MenuTexts(UIMessengerGroupWnd* w) {
        std::vector<std::string> texts;
        for (const auto& item : w->m_menuItems) texts.push_back(item.text);
        return texts;
    }
};

TEST_F(Messenger, SizesSnapToTheRowGrid) {
    UIMessengerGroupWnd* w = Make();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 166);
    EXPECT_EQ(w->m_h, 180);
    // Widths go in steps of 23 from 166: an asked 200 is cut back to 189, since the next step is
    // 212, and 400 stops at 235. Three lines would need only 3 x 23 + 65 = 134 in height, so the
    // least height of 180 holds throughout.
    const struct {
        int askW, askH, w, h;
    } cases[] = {
        {100, 100, 166, 180}, {200, 300, 189, 180}, {400, 400, 235, 180},  // three lines: at most 3 x 23 + 65
    };
    for (const auto& c : cases) {
        w->SendMsg(nullptr, UM_RESIZE, 7, c.askW, c.askH);
        EXPECT_EQ(w->m_w, c.w) << c.askW;
        EXPECT_EQ(w->m_h, c.h) << c.askH;
    }
    EXPECT_EQ(w->m_titleLabel->m_fullText, std::string(GetMsgString(103)) + "(Gulls)");
    w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRadio, 1, 0);
    // The radio argument counts from one and the mode from zero: 1 is the friend list, 2 the
    // party.
    EXPECT_EQ(w->m_mode, 0);
    EXPECT_EQ(w->m_titleLabel->m_fullText, std::string(GetMsgString(102)) + "(1/40)");
    g_session.m_friends.clear();
    // The window keeps its own lines, so a change in the session shows only after this message.
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    EXPECT_EQ(w->m_titleLabel->m_fullText, std::string(GetMsgString(102)) + "(0/40)");
    EXPECT_TRUE(w->m_members.empty());
}

TEST_F(Messenger, MenuEntriesByPerson) {
    UIMessengerGroupWnd* w = Make();
    // Mode 1 is the party and 0 the friends; the texts are message numbers in menu order. Only a
    // leader gets the two extra entries on another member's line.
    const struct {
        int mode, line;
        int leader;
        std::vector<int> texts;
    } cases[] = {
        {1, 0, 1, {129, 96}},             // the user's own line
        {1, 1, 1, {129, 360, 97, 1532}},  // another member, the user leads
        {1, 1, 0, {129, 360}},
        {0, 0, 0, {360, 351}},
    };
    for (const auto& c : cases) {
        g_session.m_isPartyLeader = c.leader;
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRadio, c.mode + 1, 0);
        // The line is set after the list has been switched, so that it counts in the list now
        // shown.
        w->m_curItem = c.line;
        w->SendMsg(nullptr, UIMessengerGroupWnd::UM_OPENMENU, 0, 0, 0);
        std::vector<std::string> expected;
        for (int t : c.texts) expected.emplace_back(GetMsgString(t));
        EXPECT_EQ(MenuTexts(w), expected) << c.mode << " " << c.line;
    }
    // A friend online whom the leader may invite; not one already in the party.
    g_session.m_isPartyLeader = 1;
    g_session.m_friends = {Person(7, "Cy"), Person(2, "Ann")};
    // The last case left the window in the friend list, so the new friends become its lines.
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    w->m_curItem = 0;
    w->SendMsg(nullptr, UIMessengerGroupWnd::UM_OPENMENU, 0, 0, 0);
    // An ASSERT, because the next line reads the third entry.
    ASSERT_EQ(w->m_menuItems.size(), 3u);
    EXPECT_EQ(w->m_menuItems[2].command, 5);
    w->m_curItem = 1;
    w->SendMsg(nullptr, UIMessengerGroupWnd::UM_OPENMENU, 0, 0, 0);
    EXPECT_EQ(w->m_menuItems.size(), 2u);
}

// The answering mode runs as the current mode of the game type without being a
// game mode: the messenger's member lines must not take it for one.
TEST_F(Messenger, ConfirmedActionsBecomeModeMessages) {
    const std::vector<SentMsg> sent = WithAnsweringMode([] {
        UIMessengerGroupWnd* w = Make();
        w->m_curItem = 1;  // Ann
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRemove, 0, 0);
        g_answer = ID_NO;
        // The question is asked again, but the no must keep the request back.
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRemove, 0, 0);
        g_answer = ID_YES;
        w->m_curItem = 0;  // the user: no expulsion, but leaving
        // On the user's own line neither a question nor a message may follow.
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRemove, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kLeave, 0, 0);
        w->m_curItem = 1;
        w->SendMsg(nullptr, UIMessengerGroupWnd::UM_OPENMENU, 0, 0, 0);
        // The 3 is a place in the menu just opened, not a command: the fourth entry of the
        // leader's menu on Ann's line. The menu therefore has to be opened first.
        w->SendMsg(nullptr, UIMessengerGroupWnd::UM_MENUSELECTED, 3, 0, 0);  // leader hand-over
        w->m_curItem = -1;
        // With no line chosen the command does nothing.
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRemove, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRadio, 1, 0);
        w->m_curItem = 0;  // Cy
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRemove, 0, 0);
    });
    // Five questions lead to four messages: removal, leaving, hand-over and the friend's removal.
    // The fifth is the one answered with no.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].message, MM_REQ_PKT_0103);
    EXPECT_EQ(sent[1], (SentMsg{MM_REQ_LEAVE_PARTY, 0, 0, 0}));
    EXPECT_EQ(sent[2], (SentMsg{MM_REQ_PKT_07DA, 2, 0, 0}));
    // A friend is removed by both numbers, account 7 and character 1007.
    EXPECT_EQ(sent[3], (SentMsg{MM_REQ_PKT_0203, 7, 1007, 0}));
    EXPECT_EQ(g_questions, (std::vector<std::string>{GetMsgString(363), GetMsgString(363), GetMsgString(357),
                                                     GetMsgString(1533), GetMsgString(356)}));
}

// The user's actor: the targets of the skills it is asked to proceed with.
class SkillTargetRecorder : public CUserPlayer {
public:
    // Notes only the target of a skill request and drops all other messages, so the user's real
    // behaviour does not run here.
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t, std::intptr_t) override {
        if (message == AM_PROCEEDSKILL) targets.push_back(v1);
        return 0;
    }
    std::vector<std::intptr_t> targets;
};

TEST_F(Messenger, AWaitingSkillTakesOnlyTheLineUnderTheClick) {
    SkillTargetRecorder user;
    // The user's number matches none of the members, so a recorded target can only come from a
    // line.
    g_session.m_userActorId = 99;
    ASSERT_TRUE(GameBodyMode::RunBody([&](CGameMode& mode) {
        auto world = std::make_unique<CWorld>();
        world->m_player = &user;
        mode.AdoptWorld(std::move(world));
        // Puts the mode in the state of waiting for a target, in which a click on a line means its
        // person and not just a selection.
        mode.m_skillTargetMode = 2;
        UIMessengerGroupWnd* w = Make();
        ASSERT_NE(w, nullptr);
        // The title bar takes 17 pixels, then comes the user's row; 5 more reach into Ann's.
        const int annY = 17 + UIMessengerGroupWnd::kRowHeight + 5;
        w->OnLBtnDown(25, annY);
        // The target is Ann's account number, not her line.
        EXPECT_EQ(user.targets, (std::vector<std::intptr_t>{2}));
        // Beside the list (the scroll bar column) and below its rows: Ann stays selected, nothing is cast.
        for (const auto& at : {std::pair<int, int>{w->m_w - 5, annY}, {25, w->m_h - 5}}) {
            w->OnLBtnDown(at.first, at.second);
            EXPECT_EQ(w->m_curItem, 1) << at.first << ", " << at.second;
        }
        // A miss inside the list clears the selection.
        w->OnLBtnDown(10, annY);
        EXPECT_EQ(w->m_curItem, -1);
        // The miss casts nothing: the one target is still that of the first click.
        EXPECT_EQ(user.targets.size(), 1u);
        mode.m_skillTargetMode = 0;
        // The user is a local of the test, so the world has to let go of it before the mode ends.
        mode.GetWorld()->m_player = nullptr;
    }));
}

TEST_F(Messenger, TheMailCommandOpensTheMailWindowForComposingOnly) {
    WithAnsweringMode([] {
        UIMessengerGroupWnd* w = Make();
        ASSERT_NE(w, nullptr);
        // The command takes its person from the chosen line, so one is set first.
        w->m_curItem = 1;  // Ann
        w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kMail, 0, 0);
        auto* mail = dynamic_cast<UIMailListWnd*>(windowMgr.GetWindow(WID_MAILLIST));
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(mail->m_composeOnly, 1);
        EXPECT_EQ(mail->m_page, UIMailListWnd::kComposePage);
    });
}

TEST_F(Messenger, LockBlocksRightAndDoubleClicksOnly) {
    UIMessengerGroupWnd* w = Make();
    // Buttons 5 and 6 share one place. The one that fits the state stands at x 135 and the other
    // at -100, outside the window.
    UIBitmapButton* unlocked = w->m_buttons[6];
    EXPECT_EQ(unlocked->m_x, 135);
    w->SendMsg(unlocked, UM_COMMAND, UIMessengerGroupWnd::kLock, 0, 0);
    EXPECT_EQ(g_session.m_isMessengerLocked, 1);
    EXPECT_EQ(w->m_buttons[5]->m_x, 135);
    EXPECT_EQ(unlocked->m_x, -100);
    const int nameX = 22;
    // Ann's row again, right of where the names begin; without the lock a right click here would
    // open the menu.
    w->OnRBtnUp(nameX, 17 + 23 + 5);
    EXPECT_FALSE(Exists(WID_POPUPMENU));
    w->OnLBtnDown(nameX, 17 + 23 + 5);
    EXPECT_EQ(w->m_curItem, 1) << "left clicks still select";
    w->OnLBtnDown(10, 17 + 5);
    EXPECT_EQ(w->m_curItem, -1) << "left of the name clears the selection";
    // The same command unlocks, now sent from the other button, so the lock itself has to leave
    // its own button working.
    w->SendMsg(w->m_buttons[5], UM_COMMAND, UIMessengerGroupWnd::kLock, 0, 0);
    EXPECT_EQ(g_session.m_isMessengerLocked, 0);
}

TEST_F(Messenger, FriendOptionsChangeOnlyOnClicks) {
    // The three options start with mixed values, so a box that writes its state while the window
    // opens, or writes to the wrong option, is noticed.
    g_session.m_isShowWhisperWnd = 0;
    g_session.m_isShowWhisperWnd_Friend = 1;
    g_session.m_isPlayWhisperOpenSound = 0;
    auto* options = dynamic_cast<UIFriendOptionWnd*>(windowMgr.MakeWindow(WID_FRIENDOPTION));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_strangerCheck->m_state, 0);
    EXPECT_EQ(options->m_friendCheck->m_state, 1);
    EXPECT_EQ(g_session.m_isShowWhisperWnd_Friend, 1) << "opening changes nothing";
    // The box with its caption has to end within the window, with 15 pixels to spare.
    EXPECT_LE(options->m_strangerCheck->m_w, options->m_w - 15);
    options->m_soundCheck->OnLBtnDown(1, 1);
    // One box goes on and the other off, which tries the click in both directions.
    options->m_friendCheck->OnLBtnDown(1, 1);
    EXPECT_EQ(g_session.m_isPlayWhisperOpenSound, 1);
    EXPECT_EQ(g_session.m_isShowWhisperWnd_Friend, 0);
    options->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    // The window goes with the next frame, not during the message.
    Frame();
    EXPECT_FALSE(Exists(WID_FRIENDOPTION));
    EXPECT_EQ(g_session.m_isPlayWhisperOpenSound, 1);
    // The messenger's settings button toggles it in the friend list.
    UIMessengerGroupWnd* w = Make();
    // The settings command is tried from the friend list, so the messenger is switched to it
    // first.
    w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kRadio, 1, 0);
    w->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kSettings, 0, 0);
    ASSERT_TRUE(Exists(WID_FRIENDOPTION));
    // The options open beside the messenger, 2 pixels to the right of its edge.
    EXPECT_EQ(windowMgr.GetWindow(WID_FRIENDOPTION)->m_x, w->m_x + w->m_w + 2);
}

}  // namespace
