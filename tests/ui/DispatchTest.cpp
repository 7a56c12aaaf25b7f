// The manager's own messages: chat lines, the windows reached by id, whisper
// windows per partner, deferred redraws and the guild pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/support/KeptWindows.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/community/UIImeWnds.h"

namespace {

// Sends the window manager numbered messages and whisper calls, then compares what reaches logging
// windows with expected lines of text. MsgWindow writes what it receives into the vector behind
// g_log, which SetUp points at the fixture's log. Take hands over the collected lines and empties
// the log, so tests call it once beforehand to discard what opening windows produced. g_log is
// used without a null check, so a MsgWindow may only get messages between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;
// Off by default, so that redraws caused by other steps don't mix into the expected lines. It is
// global and outlives a test, so whoever sets it must clear it again.
bool g_logInvalidate = false;

// Logs "W<id>.<message>:<a>,<b>" with a as text for the chat-line messages.
class MsgWindow : public UIWindow {
public:
    explicit MsgWindow(std::string tag) : m_tag(std::move(tag)) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // Returns before the logging below, so placement never shows up in expected lines. Both 0
        // and -1 mean there is no record and must not be dereferenced.
        if (message == UM_SETWNDINFO) {  // the placement record, when one is given
            if (a && a != -1) Move(reinterpret_cast<const WndInfo*>(a)->x, reinterpret_cast<const WndInfo*>(a)->y);
            return UIWindow::SendMsg(sender, message, a, b, c, d);
        }
        // For these two messages a is a pointer to a C string and must not be null; for the rest
        // it is printed as a number. Only text lines also carry c: message 37 with "hello", 255
        // and 3 becomes "W1.37:hello,255,3".
        const bool text = message == UM_SETCHATLINE || message == 115;
        g_log->push_back(m_tag + "." + std::to_string(message) + ":" +
                         (text ? std::string(reinterpret_cast<const char*>(a)) : std::to_string(a)) + "," +
                         std::to_string(b) + (text ? "," + std::to_string(c) : ""));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void Invalidate() override {
        if (g_logInvalidate) g_log->push_back(m_tag + ".invalidate");
        UIWindow::Invalidate();
    }
    // Partner and title come through the setWhisperNames hook, not through messages, so they never
    // appear in the log.
    std::string m_tag, m_partner, m_title;
};

std::intptr_t Text(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

class Dispatch : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log = &log;
        // Starts from the current link so that entries other than the two replaced here keep
        // working.
        WindowMgrLink link = GetWindowMgrLink();
        link.makeWhisperWnd = []() -> UIWindow* { return new MsgWindow("Whisper"); };
        // The casts hold only because makeWhisperWnd above makes a MsgWindow; the two hooks have
        // to be changed together.
        link.setWhisperNames = [](UIWindow* w, const char* partner, const char* title) {
            static_cast<MsgWindow*>(w)->m_partner = partner;
            static_cast<MsgWindow*>(w)->m_title = title;
        };
        SetWindowMgrLink(link);
        // Session, guild and placement record are globals shared by all tests, so each test starts
        // from the same values: both whisper options on, no friends, no guild members.
        g_session.m_isShowWhisperWnd = 1;
        g_session.m_isShowWhisperWnd_Friend = 1;
        g_session.m_isPlayWhisperOpenSound = 0;
        g_session.ClearFriends();
        g_guildInfo.m_members.clear();
        g_guildInfo.m_masterName.clear();
        g_session.SetPlayerName("Me");
        WHISPERWNDINFO = WndInfo{0, 347, 280, 120};
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        UiFixture::TearDown();
        // Cleared after the base TearDown, so that a window receiving a message during it still
        // has a log to write to.
        g_log = nullptr;
    }
    // The logging window kept under the id, then made (reused) by the id's rule.
    static UIWindow* Open(int id) {
        Keep(id);
        return windowMgr.MakeWindow(id);
    }
    // The tag is the id with a W in front, so lines from window 1 start with "W1.".
    static MsgWindow* Keep(int id) { return KeepWindow<MsgWindow>(id, "W" + std::to_string(id)); }
    static MsgWindow* Whisper(const char* name) { return static_cast<MsgWindow*>(windowMgr.GetWhisperWindow(name)); }
    static void AddFriend(const char* name) {
        GroupMemberInfo member;
        member.valid = 1;
        member.name = name;
        g_session.m_friends.push_back(member);
    }
};

TEST_F(Dispatch, ChatLinesReachTheChatWindowOnly) {
    // Message 1 arrives as 37 and message 19 as 115. Colour 0 turns into white, 0xFFFFFF or
    // 16777215. Only the exact spellings "No Msg" and "NO MSG" are dropped; the comparison is
    // case-sensitive, so "no msg" gets through.
    const struct {
        int message;
        const char* text;
        std::intptr_t colour;
        const char* arrives;  // null: nothing arrives
    } cases[] = {
        {1, "hello", 0x0000FF, "W1.37:hello,255,3"},
        {1, "white", 0, "W1.37:white,16777215,3"},
        {1, "No Msg", 0x0000FF, nullptr},
        {1, "NO MSG", 0x0000FF, nullptr},
        {1, "no msg", 0x0000FF, "W1.37:no msg,255,3"},
        {1, "No msg", 0x0000FF, "W1.37:No msg,255,3"},
        {19, "other", 0, "W1.115:other,16777215,3"},
        {19, "NO MSG", 0, nullptr},
    };
    Open(WID_CHAT);
    for (const auto& c : cases) {
        Take();
        EXPECT_EQ(windowMgr.SendMsg(c.message, Text(c.text), c.colour, 3, 0), 0);
        const std::vector<std::string> expected = c.arrives ? std::vector<std::string>{c.arrives}
                                                             : std::vector<std::string>{};
        EXPECT_EQ(Take(), expected) << c.message << " " << c.text;
    }
}

TEST_F(Dispatch, WithoutAChatWindowLinesAreDroppedUntilMessageThreeMakesIt) {
    windowMgr.SendMsg(1, Text("lost"), 0, 0, 0);
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHAT), nullptr);
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());
    windowMgr.SendMsg(3, 0, 0, 0, 0);
    const auto* made = dynamic_cast<const UIChatWnd*>(windowMgr.GetWindowById(WID_CHAT));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->m_show);
    EXPECT_TRUE(Take().empty());

    // A hidden chat window is shown and told so; the lines reach it from then on.
    windowMgr.RemoveAllWindows();
    // Kept but not made, so message 3 itself has to find the window and show it.
    Keep(WID_CHAT)->m_show = 0;
    windowMgr.SendMsg(3, 0, 0, 0, 0);
    EXPECT_TRUE(windowMgr.GetWindowById(WID_CHAT)->m_show);
    EXPECT_EQ(Take(), std::vector<std::string>{"W1.16:0,0"});
    windowMgr.SendMsg(1, Text("seen"), 0x00FF00, 0, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"W1.37:seen,65280,0"});
}

TEST_F(Dispatch, MessagesGoToTheirWindowsWhenOpen) {
    const struct {
        int message;
        std::intptr_t a, b;
        // Ids opened before the message is sent. With the target absent, nothing arrives and no
        // other window gets it instead: message 7 with only window 1 open leaves no line.
        std::vector<int> open;
        std::vector<std::string> arrives;
    } cases[] = {
        {2, 9, 0, {1}, {"W1.15:9,0"}},
        {2, 9, 0, {}, {}},
        {4, 40, 0, {7}, {"W7.17:40,40"}},  // the percentage in both values
        {4, 40, 0, {}, {}},
        {5, Text("room"), 0xFF, {28}, {"W28.37:room,255,0"}},
        {8, 1, 2, {51}, {"W51.65:1,2"}},
        {9, 3, 4, {51}, {"W51.65:3,4"}},
        // The saved logs: the chat window's, the chat room's and its report.
        {6, 0, 0, {1, 28}, {"W1.402:0,0"}},
        {7, 0, 0, {1, 28}, {"W28.402:0,0"}},
        {18, 0, 0, {1, 28}, {"W28.403:0,0"}},
        {7, 0, 0, {1}, {}},
        {0, 0, 0, {1}, {}},
        {20, 0, 0, {1}, {}},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        for (int id : c.open) Open(id);
        Take();
        EXPECT_EQ(windowMgr.SendMsg(c.message, c.a, c.b, 0, 0), 0);
        EXPECT_EQ(Take(), c.arrives) << c.message;
    }
    // Message 8 makes the candidate window; 10 closes it.
    windowMgr.RemoveAllWindows();
    const ImeCandidateInfo page = {{"a", "b", "", "", "", "", "", "", ""}, {0, 1, 1, 2, 2}};
    windowMgr.SendMsg(8, reinterpret_cast<std::intptr_t>(&page), 0, 0, 0);
    EXPECT_NE(dynamic_cast<UIImeCandidateWnd*>(windowMgr.GetWindowById(WID_IMECANDIDATE)), nullptr);
    windowMgr.SendMsg(10, 0, 0, 0, 0);
    // The closed window is gone only after the manager has run a step, so the lookup waits for
    // one.
    MouseStep(1, 1);
    EXPECT_EQ(windowMgr.GetWindowById(WID_IMECANDIDATE), nullptr);
}

TEST_F(Dispatch, WhisperWindowsCascadeFromTheirRecord) {
    windowMgr.SetScreenSize(800, 600);
    const struct {
        // Each open whisper window shifts the next by 17 both ways: two open give 0 + 34 and 347 +
        // 34 = 381. With x 600 the right edge would be 617 + 280 = 897, beyond 800, so the offset
        // counts from the corner, giving 17, 17. At width 790 even that ends at 807, so the
        // record's own place is used.
        WndInfo record;
        int open;  // windows open before
        int x, y;
    } cases[] = {
        {{0, 347, 280, 120}, 0, 0, 347},
        {{0, 347, 280, 120}, 1, 17, 364},
        {{0, 347, 280, 120}, 2, 34, 381},
        {{600, 470, 280, 120}, 1, 17, 17},   // past the screen: from the corner
        {{0, 0, 790, 120}, 1, 0, 0},         // too wide for either: the record's place
        {{100, 100, 280, 120}, 3, 151, 151},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        WHISPERWNDINFO = c.record;
        for (int i = 0; i < c.open; ++i) {
            const std::string name = "P" + std::to_string(i);
            // Names must differ, since a second request for an open name returns 0 and adds no
            // window to the cascade.
            ASSERT_EQ(windowMgr.SendMsg(14, Text(name.c_str()), 0, 0, 0), 1);
        }
        ASSERT_EQ(windowMgr.SendMsg(14, Text("Bob"), 0, 0, 0), 1);
        const MsgWindow* w = Whisper("Bob");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_x, c.x) << c.open << " " << c.record.x;
        EXPECT_EQ(w->m_y, c.y) << c.open << " " << c.record.x;
        // Holds for the 790 wide record too: MsgWindow takes only the position from the record,
        // not the size.
        EXPECT_EQ(w->m_w, 280);
        EXPECT_EQ(w->m_h, 120);
        EXPECT_TRUE(w->m_show);
    }
}

TEST_F(Dispatch, AWhisperWindowPerNameWithItsTitle) {
    ASSERT_EQ(windowMgr.SendMsg(14, Text("Bob"), Text("GuildMember"), 0, 0), 1);
    MsgWindow* bob = Whisper("Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->m_partner, "Bob");
    EXPECT_EQ(bob->m_title, "Bob  (GuildMember)  *^_^*");
    bob->Move(5, 6);
    // The missing title doesn't reset the old one, and the window isn't moved back to its cascade
    // place.
    EXPECT_EQ(windowMgr.SendMsg(14, Text("Bob"), 0, 0, 0), 0);  // kept as it is
    EXPECT_EQ(bob->m_title, "Bob  (GuildMember)  *^_^*");
    EXPECT_EQ(bob->m_x, 5);
    ASSERT_EQ(windowMgr.SendMsg(14, Text("Amy"), 0, 0, 0), 1);
    EXPECT_EQ(Whisper("Amy")->m_title, "Amy");
    EXPECT_EQ(windowMgr.GetWhisperWindowCount(), 2u);

    // A closed window leaves the map with its deletion; the name may open again.
    windowMgr.RemoveWindow(bob);
    MouseStep(1, 1);
    EXPECT_EQ(Whisper("Bob"), nullptr);
    EXPECT_EQ(windowMgr.SendMsg(14, Text("Bob"), 0, 0, 0), 1);
}

TEST_F(Dispatch, IncomingWhispersFollowTheOptions) {
    AddFriend("Alice");
    GuildMemberInfo member;
    member.m_name = "Gil";
    g_guildInfo.m_members.push_back(member);
    // The warning is a chat line: a text the table lacks ("NO MSG") is dropped like any other.
    const std::string lookAlike = GetMsgString(917);
    const std::vector<std::string> warning =
        lookAlike == "NO MSG" ? std::vector<std::string>{} : std::vector<std::string>{"W1.37:" + lookAlike + ",65535,0"};
    const struct {
        const char* sender;
        // For a friend only showFriend counts, for others only showWnd: Alice with 0, 1 gets a
        // window, Stranger with the same options doesn't.
        int showWnd, showFriend;
        // 1 means the line was delivered, not that a window exists: "Me" opens one and still
        // returns 0.
        int result;
        // Null for Alice with 0, 1 as well, although a window opens; her title contains a message
        // table text and is checked separately below.
        const char* title;  // the window made, or null
        std::vector<std::string> chat;
    } cases[] = {
        {"Stranger", 1, 1, 1, "Stranger", {}},
        {"Gil", 1, 1, 1, "Gil  (GuildMember)  *^_^*", {}},
        {"AIice", 1, 1, 1, "AIice", warning},  // looks like the friend Alice
        {"Alice", 1, 0, 0, nullptr, {}},
        {"Alice", 0, 1, 1, nullptr, {}},
        {"Stranger", 0, 1, 0, nullptr, {}},
        {"Me", 1, 1, 0, "Me", {}},  // the own name opens the window but gets no line
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        Open(WID_CHAT);
        g_session.m_isShowWhisperWnd = c.showWnd;
        g_session.m_isShowWhisperWnd_Friend = c.showFriend;
        Take();
        EXPECT_EQ(windowMgr.OnWhisper(c.sender, "hi", 0x123), c.result) << c.sender;
        std::vector<std::string> chat, whisper;
        // Splits by tag, so the look-alike warning in the chat window is compared apart from the
        // whisper window's own messages.
        for (const std::string& line : Take())
            (line.rfind("W1.", 0) == 0 ? chat : whisper).push_back(line);
        EXPECT_EQ(chat, c.chat) << c.sender;
        MsgWindow* w = Whisper(c.sender);
        if (std::string(c.sender) == "Alice" && c.showFriend && !c.showWnd) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->m_title, std::string("Alice  (") + GetMsgString(102) + ")  *^_^*");
        } else if (c.title) {
            ASSERT_NE(w, nullptr) << c.sender;
            EXPECT_EQ(w->m_title, c.title);
        } else {
            EXPECT_EQ(w, nullptr) << c.sender;
        }
        // Searched for rather than compared as a whole, because opening the window may log further
        // messages. The colour 0x123 reads 291.
        const bool line = std::find(whisper.begin(), whisper.end(), "Whisper.37:hi,291,2") != whisper.end();
        EXPECT_EQ(line, c.result == 1) << c.sender;
        if (c.result == 1) {
            EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), w);
        }
    }
}

TEST_F(Dispatch, AWhisperToAnOpenWindowComesOnTopUnlessTheWorldMapIsOpen) {
    windowMgr.SendMsg(14, Text("Bob"), 0, 0, 0);
    windowMgr.MakeWindow(WID_WORLDMAP);
    EXPECT_EQ(windowMgr.OnWhisper("Bob", "one", 0), 1);
    EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), windowMgr.GetWindowById(WID_WORLDMAP));
    windowMgr.DeleteWindow(WID_WORLDMAP);
    MouseStep(1, 1);
    // Puts another window on top, so the second whisper has to raise Bob's window to pass.
    windowMgr.MakeWindow(WID_ITEM);
    EXPECT_EQ(windowMgr.OnWhisper("Bob", "two", 0), 1);
    EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), Whisper("Bob"));
    Take();
    windowMgr.NotifyWhisperWindow("Bob");
    // A name without a window is ignored, hence the single line expected.
    windowMgr.NotifyWhisperWindow("Nobody");
    EXPECT_EQ(Take(), std::vector<std::string>{"Whisper.48:0,0"});
}

TEST_F(Dispatch, DeferredRedrawsRunOnceInOrderAndForgetDeletedWindows) {
    UIWindow* a = Keep(WID_LOGIN);
    UIWindow* b = Keep(WID_CHARMAKE);
    UIWindow* gone = Keep(WID_ITEM);
    // Four requests leave three entries: the repeated b keeps its first place, so window 4 is
    // redrawn before window 3.
    for (UIWindow* w : {b, a, b, gone}) windowMgr.AddDeferredRedraw(w);
    EXPECT_EQ(windowMgr.GetDeferredRedrawCount(), 3u);
    windowMgr.DeleteWindow(WID_ITEM);
    MouseStep(1, 1);
    EXPECT_EQ(windowMgr.GetDeferredRedrawCount(), 2u);
    Take();
    // Raised only after the deletion step, so that just the deferred redraws are logged.
    g_logInvalidate = true;
    windowMgr.RunDeferredRedraws();
    EXPECT_EQ(Take(), (std::vector<std::string>{"W4.invalidate", "W3.invalidate"}));
    windowMgr.RunDeferredRedraws();
    EXPECT_TRUE(Take().empty());
    g_logInvalidate = false;
}

TEST_F(Dispatch, GuildRefreshRedrawsTheOpenPagesInIdOrder) {
    // Opened in descending order to show that the refresh sorts by id. Window 8 isn't a guild page
    // and gets nothing. In "W60.60" the first number is the window, the second the message.
    for (int id : {66, 62, 60, 8}) Open(id);
    Take();
    windowMgr.RefreshGuildWindows();
    EXPECT_EQ(Take(), (std::vector<std::string>{"W60.60:0,0", "W62.60:0,0", "W66.60:0,0"}));
}

}  // namespace
