// The main chat window with its tabs and detached windows, made by the window
// manager: lines filed by kind into the tabs whose filters take them, the size
// steps, new, deleted, detached and re-attached tabs, the option window on
// the records, and the layout file written with hostile names and read back
// by the script host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "tests/support/DiskFile.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIMenuList.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/ChatSubWndInfo.h"
#include "wnd/social/UIChatOptionWnd.h"
#include "wnd/social/UIChatToggleWnd.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UISubChatWnd.h"

namespace {

using socialtest::Arg;

// Each kind is used straight as an index into options, with no range check, so a caller may pass 0
// to 20 only.
ChatSubWndInfo Record(const std::string& name, std::initializer_list<int> kinds) {
    ChatSubWndInfo info;
    info.name = name;
    for (int kind : kinds) info.options[kind] = 1;
    return info;
}

// The tests start from three tabs and one detached window: All takes most kinds, Party only 3,
// Fight only 15, Guild only 4. List indexes and record keys in the tests rest on this order. The
// records are globals shared with the windows, so a test reads the effect of a message straight
// from them.
class ChatWnd : public socialtest::SocialWndFixture {
protected:
    // The records have to be in place before a test calls Chat(), because the window builds its
    // tabs and its detached windows from them. A test that needs other records changes them first.
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_session.SetPlayerName("Hero");
        g_session.m_canDragWnd = 1;
        windowMgr.M_CHATWNDSTATUS = 1;
        windowMgr.M_CHATWNDHEIGHT = 98;
        g_chatWndInfoMain.clear();
        g_chatWndInfoDetached.clear();
        g_chatWndInfoMain[0] = Record("All", {0, 1, 2, 3, 4, 5, 15, 20});
        g_chatWndInfoMain[1] = Record("Party", {3});
        g_chatWndInfoMain[2] = Record("Fight", {15});
        g_chatWndInfoDetached[0] = Record("Guild", {4});
        g_chatWndInfoDetached[0].x = 50;
        g_chatWndInfoDetached[0].y = 60;
    }
    void TearDown() override {
        // The base class goes first and the records are cleared after it, because the end of a
        // chat window writes them to the layout file.
        SocialWndFixture::TearDown();
        g_chatWndInfoMain.clear();
        g_chatWndInfoDetached.clear();
    }
    UIChatWnd* Chat() { return dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT)); }
    // Gives null past the last detached window, which is how Rows finds its end and how the tests
    // see that a window has gone.
    static UISubChatWnd* Sub(int index) { return dynamic_cast<UISubChatWnd*>(windowMgr.GetSubChatWindow(index)); }
    // The rows of every list: the main tabs in order, then the detached windows.
    std::vector<std::vector<std::string>> Rows(UIChatWnd* chat) {
        std::vector<std::vector<std::string>> rows;
        for (UIChatListBox* list : chat->m_tabLists) rows.push_back(list->m_items);
        // The loop stops at the first null, so it relies on detached windows being numbered 0, 1,
        // 2 without a gap.
        for (int i = 0; Sub(i); ++i) rows.push_back(Sub(i)->m_chatList->m_items);
        return rows;
    }
};

struct RoutedLine {
    const char* what;
    std::string text;
    // Red sits in the low byte: 0xFF is red, 0xFFFF is red with green, and 0xFFFFFF is white.
    std::uint32_t colour;
    int kind;
    // The speaker handed over beside the text. It shows in the result only where the text itself
    // yields none, as with " :odd" and "Zed".
    const char* name;
    std::vector<int> lists;  // 0-2 the tabs, 3 the detached window
    // What the All tab should store beside the line; it is compared only when lists starts with 0.
    std::string speaker;
};

TEST_F(ChatWnd, LinesLandInTheListsWhoseFiltersTakeTheirKind) {
    // The expected lists follow from the fixture's filters. Kind 3 is in All and Party, so {0, 1};
    // kind 18 is in none of them. The filters end at kind 20, so 21 is the first one past them.
    // Kind 0 is in All alone, yet in red it reaches all four lists, while in white it stays with
    // the filter.
    const RoutedLine cases[] = {
        {"party chat names its speaker", "Ann : come here", 0xFFFFFF, 3, "", {0, 1}, "Ann"},
        {"guild chat to the detached window", "Bob : hi guild", 0x00FF00, 4, "", {0, 3}, "Bob"},
        {"a battle line", "You hit for 12", 0xFFFFFF, 15, "", {0, 2}, ""},
        {"red kind 0 goes everywhere", "The server goes down", 0xFF, 0, "", {0, 1, 2, 3}, ""},
        {"kind 20 goes everywhere", "Notice", 0xFFFF, 20, "", {0, 1, 2, 3}, ""},
        {"white kind 0 only where taken", "hello", 0xFFFFFF, 0, "", {0}, ""},
        {"the player's own line has no speaker", "Hero : me", 0xFFFFFF, 1, "", {0}, ""},
        {"a text starting with \" :\" keeps the name given", " :odd", 0xFFFFFF, 1, "Zed", {0}, "Zed"},
        {"a long speaker is cut to 24 bytes", std::string(30, 'n') + " : x", 0xFFFFFF, 1, "", {0}, std::string(24, 'n')},
        {"a kind past the filters lands nowhere", "stray", 0xFFFFFF, 21, "", {}, ""},
        {"a negative kind lands nowhere", "stray", 0xFFFFFF, -1, "", {}, ""},
        {"an unknown kind with nobody's filter", "quest", 0xFFFFFF, 18, "", {}, ""},
    };
    UIChatWnd* chat = Chat();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(Sub(0), nullptr);
    for (const RoutedLine& c : cases) {
        // The lists are not emptied between cases, so each case is judged by growth against this
        // snapshot. The texts are short enough for a single row, so a list that takes a line grows
        // by exactly one.
        const auto before = Rows(chat);
        windowMgr.SendMsg(1, Arg(c.text.c_str()), c.colour, c.kind, Arg(c.name));
        const auto after = Rows(chat);
        for (std::size_t list = 0; list < after.size(); ++list) {
            const bool wanted = std::find(c.lists.begin(), c.lists.end(), static_cast<int>(list)) != c.lists.end();
            EXPECT_EQ(after[list].size(), before[list].size() + (wanted ? 1 : 0)) << c.what << ", list " << list;
            // A failed EXPECT does not stop the test, so the emptiness check keeps back() from
            // being called on an empty list.
            if (wanted && !after[list].empty()) {
                EXPECT_EQ(after[list].back(), c.text) << c.what;
            }
        }
        // The lists of a case are in rising order, so looking at the first entry is enough to know
        // whether All took the line.
        if (!c.lists.empty() && c.lists[0] == 0) {
            EXPECT_EQ(chat->m_tabLists[0]->m_extras.back(), c.speaker) << c.what;
        }
    }
    // By now the last line in the guild window is the kind 20 "Notice", which holds no " :" to
    // take a speaker from. Bob's line came earlier.
    EXPECT_EQ(Sub(0)->m_chatList->m_extras.back(), "");  // the red line: no speaker
}

TEST_F(ChatWnd, ALongLineIsCutForTheTabsButKeptWholeForRewrapping) {
    UIChatWnd* chat = Chat();
    const std::string text(200, 'x');
    windowMgr.SendMsg(1, Arg(text.c_str()), 0xFFFFFF, 0, 0);
    UIChatListBox* all = chat->m_tabLists[0];
    // Must be an ASSERT, since the next lines index rows 0 to 2.
    ASSERT_EQ(all->m_items.size(), 3u);
    // The first two rows hold 188 of the 200 characters and the third the other 12, so wrapping
    // loses nothing. The sum is tested, not the split between the two rows.
    EXPECT_EQ(all->m_items[0].size() + all->m_items[1].size(), 188u);
    EXPECT_EQ(all->m_items[2].size(), 12u);
    // One message stays one raw line however many rows it fills, which is what a later wrap at
    // another width needs.
    EXPECT_EQ(all->m_rawLines, std::vector<std::string>{text});
}

TEST_F(ChatWnd, SizeStepsCycleAndKeepTheBottomEdge) {
    UIChatWnd* chat = Chat();
    chat->SetSizeStep(0);
    // The window grows upwards: every step changes m_y and m_h together, so their sum has to stay
    // at this value.
    const int bottom = chat->m_y + chat->m_h;
    EXPECT_EQ(chat->m_h, 24);
    std::vector<int> grown;
    for (int i = 0; i < 6; ++i) {
        chat->SendMsg(nullptr, UIChatWnd::kMsgStep, 0, 0, 0);
        grown.push_back(chat->m_state);
        EXPECT_EQ(chat->m_y + chat->m_h, bottom);
    }
    // From 0 the first step opens one row, then each adds three up to 13, and the sixth wraps
    // round to 0.
    EXPECT_EQ(grown, (std::vector<int>{1, 4, 7, 10, 13, 0}));
    // A 1 as the first value steps down. Going down from 0 wraps to 15, the largest step, which
    // stepping up never lands on. Its height is 14 * 15 + 82 = 292.
    chat->SendMsg(nullptr, UIChatWnd::kMsgStep, 1, 0, 0);
    EXPECT_EQ(chat->m_state, 15);
    EXPECT_EQ(chat->m_h, 14 * 15 + 82);
    std::vector<int> shrunk;
    for (int i = 0; i < 6; ++i) {
        chat->SendMsg(nullptr, UIChatWnd::kMsgStep, 1, 0, 0);
        shrunk.push_back(chat->m_state);
    }
    EXPECT_EQ(shrunk, (std::vector<int>{13, 10, 7, 4, 1, 0}));
    // The top grip: under 72 pixels closes the log; each 14 more opens a row.
    const struct {
        int height, step;
    } grips[] = {{71, 0}, {72, 1}, {85, 1}, {86, 2}, {500, 15}};
    // The table fits (height - 58) / 14 rounded down: 72 and 85 give 1, 86 gives 2, and 71 gives
    // 0. A height of 500 would give 31 and is held at 15.
    for (const auto& g : grips) {
        chat->SendMsg(nullptr, UM_RESIZE, 2, 600, g.height);
        EXPECT_EQ(chat->m_state, g.step) << g.height;
    }
    // Only the current tab's list is in view, below the strip.
    chat->SetSizeStep(4);
    // A list out of view is not destroyed but parked at a negative x, so it goes on taking lines
    // while hidden.
    EXPECT_EQ(chat->m_tabLists[0]->m_x, 5);
    EXPECT_LT(chat->m_tabLists[1]->m_x, 0);
    chat->SetSizeStep(0);
    EXPECT_LT(chat->m_tabLists[0]->m_x, 0);
    EXPECT_LT(chat->m_tabBar->m_x, 0);
}

// The steps build on each other: each one starts from the tabs and windows the last one left, so
// moving a step changes the numbers expected after it.
TEST_F(ChatWnd, TabsAreAddedDeletedDetachedAndStuckOnAgain) {
    UIChatWnd* chat = Chat();
    chat->SetSizeStep(4);
    windowMgr.SendMsg(1, Arg("Ann : party line"), 0xFFFFFF, 3, 0);

    // Detaching the party tab keeps its lines, name and filter in a new window.
    chat->SendMsg(chat->m_tabBar, UM_TABCHANGED, 1, 0, 0);
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdDetach, 0, 0);
    // The sizes are asserted before any record is read, because operator[] on a map would quietly
    // add a missing one.
    ASSERT_EQ(g_chatWndInfoMain.size(), 2u);
    ASSERT_EQ(g_chatWndInfoDetached.size(), 2u);
    // The keys close up after a tab leaves: Fight moves from 2 to 1, and Party takes the next free
    // detached key, 1.
    EXPECT_EQ(g_chatWndInfoMain[1].name, "Fight");
    EXPECT_EQ(g_chatWndInfoDetached[1].name, "Party");
    EXPECT_EQ(g_chatWndInfoDetached[1].options[3], 1);
    EXPECT_EQ(chat->m_curTab, 0);
    ASSERT_NE(Sub(1), nullptr);
    EXPECT_EQ(Sub(1)->m_title, "Party");
    EXPECT_EQ(Sub(1)->m_chatList->m_rawLines, std::vector<std::string>{"Ann : party line"});
    // Shows that the filter works in the new window and was not just copied into the record: a
    // fresh kind 3 line reaches it.
    windowMgr.SendMsg(1, Arg("Ann : more"), 0xFFFFFF, 3, 0);
    EXPECT_EQ(Sub(1)->m_chatList->m_rawLines.size(), 2u);

    // Sticking the guild window (index 0) back on renumbers the party window to 0.
    UISubChatWnd* party = Sub(1);
    chat->SendMsg(Sub(0), UIChatWnd::kMsgAttach, 0, 0, 0);
    // The window indexes are looked at only after ProcessInput, as in the other tests that close a
    // window.
    windowMgr.ProcessInput();
    ASSERT_EQ(g_chatWndInfoMain.size(), 3u);
    EXPECT_EQ(g_chatWndInfoMain[2].name, "Guild");
    // A tab stuck on again goes to the end of the strip and becomes the current one, here index 2.
    EXPECT_EQ(chat->m_curTab, 2);
    EXPECT_EQ(chat->m_tabBar->m_items.back(), "Guild");
    ASSERT_EQ(g_chatWndInfoDetached.size(), 1u);
    EXPECT_EQ(Sub(0), party);
    EXPECT_EQ(party->m_index, 0);
    EXPECT_EQ(Sub(1), nullptr);

    // With the drag lock closed nothing is detached.
    g_session.m_canDragWnd = 0;
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdDetach, 0, 0);
    EXPECT_EQ(g_chatWndInfoMain.size(), 3u);
    g_session.m_canDragWnd = 1;

    // Deleting the last tab moves to the new last; tab 0 of two stays 0.
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdDeleteTab, 0, 0);
    EXPECT_EQ(chat->m_curTab, 1);
    EXPECT_EQ(chat->m_tabLists.size(), 2u);
    chat->SendMsg(chat->m_tabBar, UM_TABCHANGED, 0, 0, 0);
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdDeleteTab, 0, 0);
    EXPECT_EQ(chat->m_curTab, 0);
    ASSERT_EQ(g_chatWndInfoMain.size(), 1u);
    EXPECT_EQ(g_chatWndInfoMain[0].name, "Fight");
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdDeleteTab, 0, 0);
    EXPECT_EQ(g_chatWndInfoMain.size(), 1u) << "the last tab stays";

    // New tabs fill the strip, then come as detached windows, up to ten records.
    for (int i = 0; i < 12; ++i) chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdNewTab, 0, 0);
    EXPECT_EQ(g_chatWndInfoMain.size() + g_chatWndInfoDetached.size(), 10u);
    EXPECT_EQ(g_chatWndInfoMain[1].name, "NewTab_3");
    EXPECT_EQ(g_chatWndInfoDetached.rbegin()->second.name, "NewTab_10");
    // The strip always leaves 90 pixels of the window's width free; a tab that would not fit
    // becomes a detached window.
    EXPECT_LE(chat->m_tabBar->m_w, chat->m_w - 90);
    EXPECT_NE(Sub(static_cast<int>(g_chatWndInfoDetached.size()) - 1), nullptr);
}

TEST_F(ChatWnd, SubWindowsSnapTheirSizeAndRenameAndClose) {
    const struct {
        int w, h, snappedW, snappedH;
    } sizes[] = {{600, 50, 504, 74}, {300, 100, 280, 74}, {320, 110, 312, 106}};
    // The results lie on steps of 32 from a least size of 280 by 74, rounded down: 320 becomes 280
    // + 32 = 312, and 110 becomes 74 + 32 = 106. A height of 50 is raised to 74, and a width of
    // 600 is held at 504.
    for (const auto& s : sizes) {
        int w = s.w, h = s.h;
        UISubChatWnd::SnapSize(&w, &h);
        EXPECT_EQ(w, s.snappedW);
        EXPECT_EQ(h, s.snappedH);
    }
    // Added before Chat(), which makes one window for each detached record, so that Sub(2) exists.
    g_chatWndInfoDetached[1] = Record("Two", {});
    g_chatWndInfoDetached[2] = Record("Three", {});
    Chat();
    UISubChatWnd* third = Sub(2);
    ASSERT_NE(third, nullptr);
    // The size goes through the same snapping before it is stored, so the record holds 312 by 106
    // and not the 320 by 110 asked for.
    third->SendMsg(nullptr, UM_RESIZE, 7, 320, 110);
    EXPECT_EQ(g_chatWndInfoDetached[2].width, 312);
    EXPECT_EQ(g_chatWndInfoDetached[2].height, 106);
    third->Move(120, 130);
    EXPECT_EQ(g_chatWndInfoDetached[2].x, 120);

    // A new name through the double-clicked title box goes into the record.
    third->OnLBtnDblClk(5, 5);
    third->m_renameBox->SetText("Trade");
    third->SendMsg(third->m_renameBox, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(g_chatWndInfoDetached[2].name, "Trade");
    EXPECT_EQ(third->m_title, "Trade");

    // Closing window 1 of three renumbers the third to 1, its record with it.
    Sub(1)->SendMsg(nullptr, UM_COMMAND, UISubChatWnd::kCmdClose, 0, 0);
    windowMgr.ProcessInput();
    ASSERT_EQ(g_chatWndInfoDetached.size(), 2u);
    EXPECT_EQ(g_chatWndInfoDetached[1].name, "Trade");
    EXPECT_EQ(Sub(1), third);
    EXPECT_EQ(third->m_index, 1);
}

TEST_F(ChatWnd, TheOptionWindowEditsTheShownRecord) {
    UIChatWnd* chat = Chat();
    chat->SendMsg(nullptr, UM_COMMAND, UIChatWnd::kCmdOption, 0, 0);
    // GetWindow is used rather than MakeWindow, so the test fails if the command did not open the
    // window itself.
    auto* option = dynamic_cast<UIChatOptionWnd*>(windowMgr.GetWindow(WID_CHATOPTION));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->m_visibleRows, 8);
    EXPECT_TRUE(option->m_scrollActive);
    // With 21 kinds and 8 rows in view, the last possible first row is 21 - 8 = 13.
    EXPECT_EQ(option->m_scrollBar->m_maxPos, 13);
    EXPECT_EQ(option->m_caption, std::string("All") + GetMsgString(1777));

    // A click on row 2 (kind 2) turns it off in the record; a row hit needs the list area.
    option->OnLBtnDown(60, 17 + 2 * 20 + 5);
    EXPECT_EQ(g_chatWndInfoMain[0].options[2], 0);
    // The two misses are the pixel just above the first row and y = 177, the first one below the
    // eighth.
    EXPECT_EQ(option->HitTestRow(60, 16), -1);
    EXPECT_EQ(option->HitTestRow(60, 17 + 8 * 20), -1);
    // The wheel moves three rows; "all on" sets all 21.
    option->OnWheel(-120);
    EXPECT_EQ(option->m_firstRow, 3);
    option->SendMsg(nullptr, UM_COMMAND, UIChatOptionWnd::kCmdAllOn, 1, 0);
    for (std::uint8_t v : g_chatWndInfoMain[0].options) EXPECT_EQ(v, 1);
    // Twenty rows on without kind 20 do not check "all on".
    g_chatWndInfoMain[1] = Record("Party", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    chat->SendMsg(chat->m_tabBar, UM_TABCHANGED, 1, 0, 0);
    EXPECT_EQ(option->m_index, 1);
    // The wheel left the list at row 3, and 10 more makes 13, the furthest it goes. Row 19 is then
    // sixth below the top, at y = 17 + 120 + 5 = 142.
    option->SendMsg(nullptr, UM_SCROLLROWS, 10, 0, 0);
    EXPECT_EQ(option->m_firstRow, 13);
    option->OnLBtnDown(60, 17 + (19 - option->m_firstRow) * 20 + 5);
    EXPECT_EQ(g_chatWndInfoMain[1].options[19], 1);
    EXPECT_FALSE(option->m_allOn);

    // A record that went takes no change and no record is made for it.
    option->SendMsg(nullptr, UM_COMMAND, UIChatOptionWnd::kCmdShow, 7, 1, 2);
    option->OnLBtnDown(60, 30);
    EXPECT_EQ(g_chatWndInfoMain.count(7), 0u);
    // The option button of the shown tab closes it.
    option->SendMsg(nullptr, UM_COMMAND, UIChatOptionWnd::kCmdShow, 7, 1, 0);
    windowMgr.ProcessInput();
    EXPECT_FALSE(Exists(WID_CHATOPTION));
}

TEST_F(ChatWnd, TheToggleSwitchesFollowTheirHalfAndTheChatWindowsCorner) {
    windowMgr.ONSTSUBCHAT = 0;
    windowMgr.ONBTSUBCHAT = 0;
    auto* toggle = dynamic_cast<UIChatToggleWnd*>(windowMgr.MakeWindow(WID_CHATTOGGLE));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->m_w, 64);
    EXPECT_EQ(toggle->m_h, 32);
    // The switch is 64 wide with two halves of 32, so x 0 is in the left one and x 32 is the first
    // pixel of the right one. Each half flips its own flag from the 0 set above.
    toggle->OnLBtnDown(0, 5);
    EXPECT_EQ(windowMgr.ONBTSUBCHAT, 1);
    toggle->OnLBtnDown(32, 5);
    EXPECT_EQ(windowMgr.ONSTSUBCHAT, 1);
    UIChatWnd* chat = Chat();
    chat->Move(10, 300);
    // Moving the chat window carries the switch along: its left edge meets the chat window's right
    // edge, and the 32 is its own height, so the bottom edges line up.
    EXPECT_EQ(toggle->m_x, chat->m_x + chat->m_w);
    EXPECT_EQ(toggle->m_y, chat->m_y + chat->m_h - 32);
}

TEST_F(ChatWnd, TheLayoutFileKeepsHostileNamesAsNames) {
    // Each name would end a Lua string early if written as it stands: by closing brackets, by a
    // quote, or by a raw line break. The two with os.exit() would then run as code when the file
    // is read.
    g_chatWndInfoMain[1].name = "end]] os.exit() --[[";
    g_chatWndInfoDetached[0].name = "quote\" .. os.exit() .. \"";
    g_chatWndInfoDetached[0].width = 312;
    g_chatWndInfoMain[2].name = "back\\slash\nnew line";
    // Copies, because the records themselves are cleared before the file is read back.
    const ChatSubWndInfoMap main = g_chatWndInfoMain, detached = g_chatWndInfoDetached;
    Chat();
    windowMgr.RemoveAllWindows();  // the window's end writes the file
    const std::string text = ReadDiskFile("data\\ChatWndInfo_U.lua");
    EXPECT_EQ(text, ChatWndInfoText(1));
    EXPECT_EQ(text.compare(0, 18, "CanDragWnd = 1\r\n\r\n"), 0);
    // The file numbers its tables from 1 with the tabs first, so after three tabs the detached
    // record 0 is ChatSubWnd_4.
    EXPECT_NE(text.find("ChatSubWnd_4 = {\r\n\tXPos = 50,\r\n\tYPos = 60,\r\n\tWidth = 312,"), std::string::npos);
    EXPECT_NE(text.find("\tTabState = \"Off\",\r\n"), std::string::npos);
    // Options are also numbered from 1, so option21 is kind 20, which among these records only All
    // takes.
    EXPECT_NE(text.find("\toption21 = 1,\r\n}\r\n\r\n"), std::string::npos);

    // Read back as start-up does: the file, then the shipped reader.
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
    CScriptMgr* scripts = g_session.GetScriptMgr();
    ASSERT_TRUE(scripts->RunText("layout", text.data(), text.size()));
    const std::string reader = SampleSessionFiles("jellop").at("Lua Files\\ChatWndInfo\\ChatWndInfo_F.lua");
    ASSERT_TRUE(scripts->RunText("reader", reader.data(), reader.size()));
    EXPECT_EQ(scripts->GetGlobalInt("CanDragWnd"), 1);
    // An ASSERT returns from the function it stands in, so a size mismatch leaves only this
    // lambda. It also comes before b.at(), which throws on a missing key.
    const auto same = [](const ChatSubWndInfoMap& a, const ChatSubWndInfoMap& b, bool isMain) {
        ASSERT_EQ(a.size(), b.size());
        for (const auto& entry : a) {
            const ChatSubWndInfo& x = entry.second;
            const ChatSubWndInfo& y = b.at(entry.first);
            EXPECT_EQ(x.name, y.name);
            EXPECT_TRUE(std::equal(x.options, x.options + ChatSubWndInfo::kOptionCount, y.options)) << x.name;
            // Place and size are compared for detached windows only; for a tab the name and the
            // filter are what counts.
            if (!isMain) {
                EXPECT_EQ(std::vector<int>({x.x, x.y, x.width, x.height}), std::vector<int>({y.x, y.y, y.width, y.height}));
            }
        }
    };
    same(main, g_chatWndInfoMain, true);
    same(detached, g_chatWndInfoDetached, false);
}

}  // namespace
