// The smaller social windows on the program's own objects: the guild
// alliance box, the chat-ban log and its number box, the tip of the day, the
// command list, the emotion list and the chat macros.
#include "tests/wnd/social/SocialWndFixture.h"

#include <fstream>

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "app/config/DisplaySettings.h"
#include "session/TipOfTheDay.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "platform/file/Registry.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITabCtrl.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIChatBanLogWnd.h"
#include "wnd/social/UIChatMacroWnd.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UICommandListWnd.h"
#include "wnd/social/UIEmotionWnd.h"
#include "wnd/social/UIInputNumWnd.h"
#include "wnd/social/UITipWnd.h"
#include "wnd/social/UIYesNo72Wnd.h"

using namespace socialtest;

namespace {

// Sets up the program's globals, makes one window at a time through the window manager and checks
// its fields and the mode messages it sends. The derived fixtures prepare what their windows read,
// such as a tips file, the command list or Lua functions, and this has to be in place before the
// window is made. WithMode returns the messages sent while its lambda runs, and Frame lets a
// requested close take effect before a test looks for the window. Session, account lists and
// registry outlast a window, so tests that change them mostly put them back.
class SmallSocialWnds : public SocialWndFixture {
protected:
    // The result is null when the manager makes no window or one of another type, so callers check
    // it before use. The manager keeps the window.
    template <class T>
    static T* Make(int id) {
        return dynamic_cast<T*>(windowMgr.MakeWindow(id));
    }
    // The number boxes the manager holds now.
    static std::vector<UIInputNumWnd*> NumberBoxes() {
        // Boxes are found by their type among all live windows, so a second box left open would
        // show up in the count.
        std::vector<UIInputNumWnd*> boxes;
        for (const auto& w : windowMgr.GetLiveWindows())
            if (auto* box = dynamic_cast<UIInputNumWnd*>(w.get())) boxes.push_back(box);
        return boxes;
    }
};

TEST_F(SmallSocialWnds, TheAllianceBoxAnswersTheLastRequest) {
    auto* box = Make<UIYesNo72Wnd>(WID_YESNO72);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, UIYesNo72Wnd::UM_SETALLYGUILD, 11, Arg("Wolves"), 0);
    // A second request replaces the first; a 24-byte name field without its zero is read to its end only.
    char field[32];
    // All 32 bytes are filled and no zero is written. The percent sign sits just behind the
    // 24-byte name, so a read that goes too far would show it.
    std::memset(field, 'G', sizeof field);
    field[24] = '%';
    box->SendMsg(nullptr, UIYesNo72Wnd::UM_SETALLYGUILD, 22, Arg(field), 0);
    ASSERT_GE(box->m_list->RowCount(), 1);
    // 26 characters are the 24 letters and the two brackets; the text that follows them is not
    // compared.
    EXPECT_EQ(box->m_list->m_items[0].compare(0, 26, "(" + std::string(24, 'G') + ")"), 0);
    // Escape sends nothing and leaves the box open, since the same box then answers to Enter.
    EXPECT_TRUE(WithMode([box] { box->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0); }).empty());
    // Enter accepts: the guild number of the second request goes out with 1. Cancel further down
    // sends 0 in that place.
    const auto sent = WithMode([box] { box->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_0172, 22, 1, 0}}));
    Frame();
    EXPECT_FALSE(Exists(WID_YESNO72));
    box = Make<UIYesNo72Wnd>(WID_YESNO72);
    // Format signs in a guild name must pass through as plain text.
    box->SendMsg(nullptr, UIYesNo72Wnd::UM_SETALLYGUILD, 33, Arg("%s%n"), 0);
    EXPECT_EQ(WithMode([box] { box->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0); }),
              (std::vector<SentMsg>{{MM_REQ_PKT_0172, 33, 0, 0}}));
}

TEST_F(SmallSocialWnds, TheNumberBoxSendsTheLeadingDigits) {
    // Reading stops at the first character that is no digit, so "12a" gives 12, while "x5" and an
    // empty box give 0.
    struct Case {
        const char* typed;
        std::intptr_t sent;
    } const kCases[] = {{"12a", 12}, {"", 0}, {"999999", 999999}, {"x5", 0}};
    for (const Case& c : kCases) {
        // The first argument is the mode message the box will send, the last one the number it
        // starts with.
        UIInputNumWnd* box = UIInputNumWnd::Open(MM_UPDATE_CHATBAN_LOG, "minutes %s", 1);
        EXPECT_STREQ(box->m_numberBox->GetText(), "1");
        EXPECT_EQ(box->m_numberBox->m_maxLength, 6);
        EXPECT_EQ(box->m_prompt->m_fullText, "minutes %s");
        EXPECT_EQ(box->m_x, 200);
        EXPECT_EQ(box->m_y, 200);
        // This replaces the starting "1", so the empty case really tests an empty box.
        box->m_numberBox->SetText(c.typed);
        const auto sent = WithMode([box] { box->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
        EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_UPDATE_CHATBAN_LOG, c.sent, 0, 0}})) << c.typed;
        // The closed box goes away with the frame, so the next case starts with none.
        Frame();
        EXPECT_TRUE(NumberBoxes().empty());
    }
    UIInputNumWnd* box = UIInputNumWnd::Open(MM_SHOW_CHATBAN_RESULT, "x", 3);
    EXPECT_TRUE(WithMode([box] { box->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0); }).empty());
    Frame();
    EXPECT_TRUE(NumberBoxes().empty());
}

ChatBanRecord Record(int account, const char* server, int minutes, const char* name = "acc") {
    ChatBanRecord r;
    r.m_actorId = account;
    r.m_banMinutes = minutes;
    // The year sits above bit 16, the month in bits 8 to 15 and the day in the low byte. The time
    // is packed the same way as hour, minute and second, here 13:05:07.
    r.m_logDate = 2024u << 16 | 3u << 8 | 9u;
    r.m_logTime = 13u << 16 | 5u << 8 | 7u;
    SetChatBanText(r.m_accountName, name);
    SetChatBanText(r.m_characterName, "char");
    SetChatBanText(r.m_logServerName, server);
    return r;
}

TEST_F(SmallSocialWnds, TheBanLogShowsOneAccountOnThisServer) {
    // Only the first and last records match both the account and the server. The second has
    // another account, the third another server.
    std::vector<ChatBanRecord> records = {Record(7, "Here", 30), Record(8, "Here", 10), Record(7, "There", 20),
                                          Record(7, "Here", 60)};
    // The two heading lines come once, followed by one line for each matching record in the order
    // of the list.
    EXPECT_EQ(UIChatBanLogWnd::ShownLines(records, 7, "Here"),
              (std::vector<std::string>{"AccountName : acc        CharacterName : char", "ServerName : Here",
                                        "ProhibitTime : 30분   LogTime : 2024년 3월 9일   13시 5분 7초",
                                        "ProhibitTime : 60분   LogTime : 2024년 3월 9일   13시 5분 7초"}));
    // Without a match not even the headings are given.
    EXPECT_TRUE(UIChatBanLogWnd::ShownLines(records, 9, "Here").empty());
    // Full 32-byte fields without their zero, and formats in them, are only text.
    ChatBanRecord full = Record(5, "S", 1, "%s%n");
    // Every byte of the field is filled, so only its size can end the read.
    std::memset(full.m_characterName, 'C', sizeof full.m_characterName);
    const auto lines = UIChatBanLogWnd::ShownLines({full}, 5, "S");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "AccountName : %s%n        CharacterName : " + std::string(32, 'C'));
}

TEST_F(SmallSocialWnds, TheBanActionsFollowTheAccountLists) {
    constexpr std::uint32_t kMe = 4242;
    g_session.m_accountId = kMe;
    // A yellow account gets the number box for action 0. An admin account gets a direct message
    // for action 1 and the number box for action 2. The other rows try an action without the list
    // it needs and expect nothing.
    struct Case {
        bool yellow, admin;
        int action;
        int boxMessage;      // the number box's mode message, 0: none
        SentMsg direct;      // sent at once, message 0: nothing
    } const kCases[] = {
        {true, false, 0, MM_UPDATE_CHATBAN_LOG, {0, 0, 0, 0}},
        {false, true, 0, 0, {0, 0, 0, 0}},
        {false, true, 1, 0, {MM_SHOW_CHATBAN_RESULT, 30000, 0, 0}},
        {true, false, 1, 0, {0, 0, 0, 0}},
        {false, true, 2, MM_SHOW_CHATBAN_RESULT, {0, 0, 0, 0}},
        {false, false, 2, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        // Number boxes left from the case before would be counted in this one.
        windowMgr.RemoveAllWindows();
        g_yellowAccounts = c.yellow ? std::vector<std::uint32_t>{kMe} : std::vector<std::uint32_t>{};
        g_adminAccounts = c.admin ? std::vector<std::uint32_t>{kMe} : std::vector<std::uint32_t>{};
        auto* log = Make<UIChatBanLogWnd>(WID_CHATBANLOG);
        ASSERT_NE(log, nullptr);
        log->SendMsg(nullptr, UM_SETWNDINFO, 77, 0, 0);
        EXPECT_EQ(log->m_shownAccountId, 77);
        log->SendMsg(nullptr, UM_COMMAND, UIChatBanLogWnd::kActionButton, 0, 0);
        ASSERT_TRUE(Exists(WID_DROPDOWNLIST));
        // The choice is sent to the log directly, as the drop-down list would report it.
        const auto sent = WithMode([log, &c] { log->SendMsg(nullptr, UM_COMBOBOX_SELECTED, c.action, 0, 0); });
        EXPECT_EQ(sent.size(), c.direct.message ? 1u : 0u) << c.action;
        // A failed size check does not end the test, so an empty list must not be indexed here.
        if (c.direct.message && !sent.empty()) {
            EXPECT_EQ(sent[0], c.direct);
        }
        const auto boxes = NumberBoxes();
        ASSERT_EQ(boxes.size(), c.boxMessage ? 1u : 0u) << c.action;
        if (c.boxMessage) {
            EXPECT_EQ(boxes[0]->m_modeMessage, c.boxMessage);
            EXPECT_EQ(boxes[0]->m_prompt->m_fullText, GetMsgString(c.action == 0 ? 390 : 389));
        }
    }
    // The lists and the account id are globals, so they are cleared for the tests that follow.
    g_yellowAccounts.clear();
    g_adminAccounts.clear();
    g_session.m_accountId = 0;
}

// Writes the tips file into the working directory and makes a new tip object for it. TearDown
// deletes the file, replaces the object so that no loaded tips remain, and gives the startup flag
// its earlier value.
class TipWnd : public SmallSocialWnds {
protected:
    void SetUp() override {
        SmallSocialWnds::SetUp();
        m_savedFlag = g_showTipsAtStartup;
        g_serviceType = 0;
    }
    void TearDown() override {
        g_showTipsAtStartup = m_savedFlag;
        std::remove("tipOfTheday.txt");
        g_tipOfTheDay = CTipOfTheDay();
        SmallSocialWnds::TearDown();
    }
    static void Tips(const char* text) {
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the new tip object can read it. Binary mode keeps each line end as one byte.
        std::ofstream("tipOfTheday.txt", std::ios::binary) << text;
        g_tipOfTheDay = CTipOfTheDay();
    }
    // The tip lines shown after the header.
    static std::vector<std::string> Shown(UITipWnd* w) {
        const auto& rows = w->m_textList->m_items;
        // The first row is the header. A list with no rows, or with the header alone, gives no
        // tips.
        return rows.size() > 1 ? std::vector<std::string>(rows.begin() + 1, rows.end()) : std::vector<std::string>{};
    }
    int m_savedFlag = 1;
};

TEST_F(TipWnd, BackAndNextStepRoundTheTips) {
    // A line starting with # ends one tip, so this text holds three.
    Tips("one\n#two\n#three\n#");
    auto* w = Make<UITipWnd>(WID_TIP);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_defOkId, UITipWnd::kBackId);
    // The window may open on any tip, so every later check is relative to this one.
    const int first = w->m_tipIndex;
    const char* names[] = {"one", "two", "three"};
    EXPECT_EQ(Shown(w), std::vector<std::string>{names[first]});
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kNextId, 0, 0);
    EXPECT_EQ(w->m_tipIndex, (first + 1) % 3);
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kBackId, 0, 0);
    w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // Enter: back
    // Next, Back and Enter add up to one step back, which modulo 3 is two steps forward. Starting
    // at 0 the index goes 1, 0, 2 and "three" is shown.
    EXPECT_EQ(w->m_tipIndex, (first + 2) % 3);
    EXPECT_EQ(Shown(w), std::vector<std::string>{names[(first + 2) % 3]});
}

TEST_F(TipWnd, NoTipsOrOneTip) {
    Tips("");
    auto* w = Make<UITipWnd>(WID_TIP);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_textList->RowCount(), 0);
    // With no tips there is nothing to step round, and both buttons must leave the list empty.
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kNextId, 0, 0);
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kBackId, 0, 0);
    EXPECT_EQ(w->m_textList->RowCount(), 0);
    windowMgr.RemoveAllWindows();
    // The new text needs a new window, which is why the old one is removed first.
    Tips("only %s%n tip\n#");
    w = Make<UITipWnd>(WID_TIP);
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kNextId, 0, 0);
    EXPECT_EQ(Shown(w), std::vector<std::string>{"only %s%n tip"});
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kBackId, 0, 0);
    // A single tip is its own neighbour, so stepping either way stays on index 0.
    EXPECT_EQ(w->m_tipIndex, 0);
    w->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    Frame();
    EXPECT_FALSE(Exists(WID_TIP));
}

TEST_F(TipWnd, TheCheckBoxKeepsTheSettingAtOnce) {
    Tips("one\n#");
    g_showTipsAtStartup = 1;
    auto* w = Make<UITipWnd>(WID_TIP);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_COMMAND, UITipWnd::kShowAtStartId, 0, 0);
    EXPECT_EQ(g_showTipsAtStartup, 0);
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(), RegistryAccess::kRead, false);
    ASSERT_NE(key, nullptr);
    // The 7 is neither setting, so a 0 read back can only come from the registry. The size tells
    // the query how many bytes fit.
    std::uint32_t value = 7, type = 0, size = sizeof value;
    EXPECT_EQ(QueryRegistryValue(key, "SHOWTIPSATSTARTUP", &type, &value, &size), RegistryStatus::kOk);
    CloseRegistryKey(key);
    EXPECT_EQ(type, kRegistryDword);
    EXPECT_EQ(value, 0u);
    // TearDown restores only the variable, while the registry value would outlive the test, so 1
    // is stored again.
    UITipWnd::StoreShowAtStart(1);
}

class CommandList : public SmallSocialWnds {
protected:
    void SetUp() override {
        SmallSocialWnds::SetUp();
        BuildChatCommands();
        // The list is static and shared by the tests, so each starts and ends with it empty.
        CGameMode::m_cmdOnOffList.clear();
    }
    void TearDown() override {
        CGameMode::m_cmdOnOffList.clear();
        g_session.isBgmOn = 1;
        SmallSocialWnds::TearDown();
    }
    // n switches, the same option each time.
    static void Switches(int n) {
        // Every call adds an entry even when the option is the same one, with the value going 0,
        // 1, 0 and so on. 17 calls therefore fill 17 entries.
        for (int i = 0; i < n; ++i) CGameMode::SetOptionVariable("/bgm", i % 2);
    }
};

TEST_F(CommandList, HitsAndScrolling) {
    Switches(17);
    auto* w = Make<UICommandListWnd>(WID_COMMANDLIST);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_visibleRows, 8);
    EXPECT_EQ(w->m_isScrolling, 1);
    EXPECT_EQ(w->m_scrollBar->m_maxPos, 1);  // 9 rows, 8 visible
    // Entries run in two columns with rows 20 high from y 17, so the index is twice the row plus
    // the column. At (130, 176) the row is 159 / 20 = 7 and the column 1, giving 15; y 177 lies
    // below the eighth row.
    struct Hit {
        int x, y, want;
    } const kHits[] = {{10, 17, 0}, {130, 17, 1}, {10, 36, 0}, {10, 37, 2}, {130, 176, 15}, {10, 177, -1},
                       {-1, 30, -1}, {10, 16, -1}};
    for (const Hit& h : kHits) EXPECT_EQ(w->HitTest(h.x, h.y), h.want) << h.x << "," << h.y;
    w->OnWheel(-120);
    EXPECT_EQ(w->m_firstRow, 1);  // three rows asked, one possible
    // One row scrolled away moves every index up by two.
    EXPECT_EQ(w->HitTest(10, 17), 2);
    // Row 7 on screen is now row 8, and 2 * 8 + 1 = 17 is past the last index, 16.
    EXPECT_EQ(w->HitTest(130, 176), -1);  // entry 17 does not exist
    w->OnWheel(120);
    EXPECT_EQ(w->m_firstRow, 0);
    // Only one row is left to scroll, so the answer is 1 although a page was asked for.
    EXPECT_EQ(w->SendMsg(nullptr, 10, 0, 0, 0), 1);  // page down: what moved
}

TEST_F(CommandList, ClicksRunTheCommandOfEitherTab) {
    Switches(1);
    auto* w = Make<UICommandListWnd>(WID_COMMANDLIST);
    ASSERT_NE(w, nullptr);
    auto sent = WithMode([w] { w->OnLBtnDown(10, 20); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_CHATCOMMAND);
    EXPECT_EQ(sent[0].a, CGameMode::m_cmdOnOffList[0].commandId);
    EXPECT_TRUE(WithMode([w] { w->OnLBtnDown(130, 20); }).empty());  // no second entry
    // The second tab: the 21 everyday commands; "/sit" is the seventh.
    w->m_tabCtrl->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0);
    EXPECT_EQ(w->EntryCount(), 21);
    EXPECT_EQ(w->EntryText(6), "/sit");
    // y is 77, which is row 3, and x lies in the left column: entry 6.
    sent = WithMode([w] { w->OnLBtnDown(10, 17 + 3 * 20); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].a, 22);
    EXPECT_EQ(w->EntryText(0), "/Kickfist");
    EXPECT_EQ(w->EntryCommand(20), 141);
}

TEST_F(CommandList, TheHelpOfCommand107IsAskedWithItsValue) {
    // The function keeps its arguments in a global, where the test reads them back. Its answer
    // holds a format sign that must stay text.
    static const char kScript[] =
        "asked = ''\n"
        "function l_GetCmdHelpMsg(word, value) asked = word .. '=' .. value return 'help %s' end\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("help", kScript, sizeof kScript - 1));
    // The order of the calls sets the places: "/showname" becomes entry 0 on the left, "/bgm"
    // entry 1 on the right.
    CGameMode::SetOptionVariable("/showname", 1);
    CGameMode::SetOptionVariable("/bgm", 1);
    auto* w = Make<UICommandListWnd>(WID_COMMANDLIST);
    ASSERT_NE(w, nullptr);
    WithMode([w] { w->OnMouseHover(10, 20); });
    EXPECT_STREQ(g_session.GetScriptMgr()->GetGlobalString("asked"), "/showname=1");
    WithMode([w] { w->OnMouseHover(130, 20); });
    // For this command -1 is passed, although the option was just set to 1.
    EXPECT_STREQ(g_session.GetScriptMgr()->GetGlobalString("asked"), "/bgm=-1");
    EXPECT_EQ(w->m_hoverIndex, 1);
}

TEST_F(CommandList, AnEmptyListHitsNothing) {
    auto* w = Make<UICommandListWnd>(WID_COMMANDLIST);
    ASSERT_NE(w, nullptr);
    // With entries present this point would be entry 0.
    EXPECT_EQ(w->HitTest(10, 20), -1);
    EXPECT_EQ(w->m_isScrolling, 0);
    EXPECT_TRUE(WithMode([w] { w->OnLBtnDown(10, 20); }).empty());
}

// Replaces the Lua functions the two windows call, so texts, performed emotions and hot keys are
// known beforehand. Only the second line of hot-key tab 3 is bound. The stored window records are
// set as well, so places and sizes do not depend on what ran earlier.
class EmotionAndMacros : public SmallSocialWnds {
protected:
    void SetUp() override {
        SmallSocialWnds::SetUp();
        static const char kScript[] =
            "function GetEmotionMsg(i) return '/e' .. i end\n"
            "performed = -1\n"
            "function ReqEmotionByIndex(i) performed = i end\n"
            "function GetHotKey(tab, i) if tab == 3 and i == 1 then return 1, 2, 'Alt+W', 'w' end return 0, 0, '', '' end\n";
        EXPECT_TRUE(g_session.GetScriptMgr()->RunText("emotions", kScript, sizeof kScript - 1));
        EMOTIONWNDINFO = WndInfo{200, 200, 246, 330};
        CHATMACROWNDINFO = WndInfo{200, 150, 375, 280};
    }
};

TEST_F(EmotionAndMacros, CellsPagesAndTheirButtons) {
    auto* w = Make<UIEmotionWnd>(WID_EMOTION);
    ASSERT_NE(w, nullptr);
    // Cells are 47 apart from (11, 28), five to a row, and count from the start of the page. (210,
    // 270) is column 4 of row 5, so 29. Page 3 holds four cells, so its fifth place gives -1. On a
    // full page the place below the last row still counts on, to 30.
    struct Cell {
        int page, x, y, want;
    } const kCells[] = {{1, 11, 28, 0}, {1, 58, 28, 1}, {1, 11, 75, 5}, {1, 210, 270, 29}, {1, 11, 310, 30},
                        {3, 11, 28, 0}, {3, 152, 28, 3}, {3, 199, 28, -1}, {3, 11, 75, -1}};
    for (const Cell& c : kCells) {
        w->m_curPage = c.page;
        EXPECT_EQ(w->CellAt(c.x, c.y), c.want) << c.page << ":" << c.x << "," << c.y;
    }
    w->m_curPage = 1;
    // Setting the page by hand does not place the buttons; LayOut does. Button 4 lands at 11 + 4 *
    // 47 = 199, button 29 at y 28 + 5 * 47 = 263.
    w->LayOut();
    EXPECT_EQ(w->m_buttons[4]->m_x, 199);
    EXPECT_EQ(w->m_buttons[29]->m_y, 263);
    // Buttons of other pages are parked outside the window at x -100, and a page button that leads
    // nowhere gets a negative y.
    EXPECT_EQ(w->m_buttons[30]->m_x, -100);
    EXPECT_LT(w->m_prevButton->m_y, 0);
    EXPECT_GT(w->m_nextButton->m_y, 0);
    w->SendMsg(nullptr, UIEmotionWnd::UM_TEXTBUTTON_CLICK, UIEmotionWnd::kNextId, 0, 0);
    w->SendMsg(nullptr, UIEmotionWnd::UM_TEXTBUTTON_CLICK, UIEmotionWnd::kNextId, 0, 0);
    // The third press goes past the last page and must stay on page 3.
    w->SendMsg(nullptr, UIEmotionWnd::UM_TEXTBUTTON_CLICK, UIEmotionWnd::kNextId, 0, 0);
    EXPECT_EQ(w->m_curPage, 3);
    EXPECT_LT(w->m_nextButton->m_y, 0);
    EXPECT_GT(w->m_prevButton->m_y, 0);
    // Thirty buttons a page put number 60 first on page 3.
    EXPECT_EQ(w->m_buttons[60]->m_x, 11);
    EXPECT_EQ(w->m_buttons[0]->m_x, -100);
}

TEST_F(EmotionAndMacros, AClickCopiesTheCommandAndADoubleClickPerformsIt) {
    auto* chat = Make<UIChatWnd>(WID_CHAT);
    ASSERT_NE(chat, nullptr);
    auto* w = Make<UIEmotionWnd>(WID_EMOTION);
    ASSERT_NE(w, nullptr);
    // Column 1 of row 1 is 5 + 1 = 6.
    w->OnMouseMove(58, 75);  // cell 6 of page 1
    EXPECT_EQ(w->m_hoverIndex, 6);
    w->OnLBtnDown(58, 75);
    EXPECT_STREQ(chat->m_msgBox->GetText(), "/e6");
    w->OnLBtnDblClk(58, 75);
    EXPECT_EQ(g_session.GetScriptMgr()->GetGlobalInt("performed"), 6);
    // The strip under the last row is no cell.
    w->OnMouseMove(100, 315);
    // The box is emptied first, so any text found afterwards would come from the click below.
    chat->m_msgBox->SetText("");
    w->OnLBtnDown(100, 315);
    EXPECT_STREQ(chat->m_msgBox->GetText(), "");
    // With the macro window open the text goes to its focused line, or nowhere.
    auto* macros = Make<UIChatMacroWnd>(WID_CHATMACRO);
    ASSERT_NE(macros, nullptr);
    windowMgr.SetFocusWindow(macros->m_lineBoxes[3]);
    w->OnMouseMove(11, 28);
    w->OnLBtnDown(11, 28);
    EXPECT_STREQ(macros->m_lineBoxes[3]->GetText(), "/e0");
    windowMgr.SetFocusWindow(nullptr);
    w->OnMouseMove(58, 28);
    w->OnLBtnDown(58, 28);
    EXPECT_STREQ(macros->m_lineBoxes[3]->GetText(), "/e0");
    // With the macro window open and no line focused, the click does not fall back to the chat box
    // either.
    EXPECT_STREQ(chat->m_msgBox->GetText(), "");
}

TEST_F(EmotionAndMacros, MacroLinesAreKeptInTheSessionAndTheRegistry) {
    // The lines are filled when the window is made, so the session's texts are set first.
    for (int i = 0; i < 10; ++i) g_session.m_chatMacros[i] = "/m" + std::to_string(i);
    auto* w = Make<UIChatMacroWnd>(WID_CHATMACRO);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 375);
    // The stored record says 280, but the window comes out 260 high.
    EXPECT_EQ(w->m_h, 260);
    EXPECT_STREQ(w->m_lineBoxes[2]->GetText(), "/m2");
    EXPECT_EQ(w->m_lineBoxes[2]->m_maxLength, 50);
    // The keys follow the keyboard row, 1 to 9 and then 0, so the tenth line has 0.
    EXPECT_EQ(w->m_labels[9]->m_fullText, "Alt + 0");
    EXPECT_EQ(w->m_labels[0]->m_fullText, "Alt + 1");
    EXPECT_EQ(w->m_labels[1]->m_fullText, "Alt+W") << "a bound hot key names its line";
    EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_lineBoxes[0]);
    // A text of 80 letters is cut to the 50 a line may hold.
    w->SetLineText(std::string(80, 'x').c_str(), 1);
    EXPECT_STREQ(w->m_lineBoxes[1]->GetText(), std::string(50, 'x').c_str());
    w->m_lineBoxes[4]->SetText("");
    w->m_lineBoxes[5]->SetText("hello %s");
    w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatMacros[5], "hello %s");
    EXPECT_EQ(g_session.m_chatMacros[4], "/m4") << "an emptied line keeps the session's text";
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\ShortCutList\\").c_str(),
                                RegistryAccess::kRead, false);
    ASSERT_NE(key, nullptr);
    char text[64] = {};
    std::uint32_t type = 0, size = sizeof text;
    EXPECT_EQ(QueryRegistryValue(key, "4", &type, text, &size), RegistryStatus::kOk);
    EXPECT_STREQ(text, "");
    // The query has overwritten the size with the length it read, so it is set back to the whole
    // buffer. Otherwise the longer second text would not fit.
    size = sizeof text;
    EXPECT_EQ(QueryRegistryValue(key, "5", &type, text, &size), RegistryStatus::kOk);
    EXPECT_STREQ(text, "hello %s");
    CloseRegistryKey(key);
    // The emotion button toggles the emotion list.
    w->SendMsg(nullptr, UM_COMMAND, UIChatMacroWnd::kEmotionButton, 0, 0);
    EXPECT_TRUE(Exists(WID_EMOTION));
    // The second press asks the list to close, which takes effect with the next frame.
    w->SendMsg(nullptr, UM_COMMAND, UIChatMacroWnd::kEmotionButton, 0, 0);
    Frame();
    EXPECT_FALSE(Exists(WID_EMOTION));
    // The stored macros would otherwise remain in the registry after the test.
    DeleteRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\ShortCutList").c_str());
}

}  // namespace
