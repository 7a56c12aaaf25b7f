// The hot-key settings window made by the manager on the sample's hot-key
// scripts: rows and their hit test, keys read by the manager's classifier and
// taken by the selected row, the refusals in the key prompt, the chat-line
// entry's own rule, a key another row uses, OK that changes and saves the
// user's bindings, Reset and Cancel.
#include "tests/support/NoBoxes.h"
#include "tests/wnd/char/CharWndFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/text/MsgFormat.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIMenuList.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/social/ChatSubWndInfo.h"
#include "wnd/social/UIChatWnd.h"

namespace {

// Feeds key presses to the hot-key window and follows each edit until it is saved or dropped. A
// press goes from the simulated held keys through windowMgr.ReadKeyCombination to CaptureKey,
// which changes the selected row of the current tab. Edits wait in the window's m_pending and show
// up in GetRow; OK moves them to the session and the user's file, and Cancel drops them. The
// script host, key reader, window state and modal answer are shared with other tests, so SetUp and
// TearDown set them on both sides of a test.
enum : int { kTab = 9, kShift = 16, kCtrl = 17, kAlt = 18, kEscape = 27, kSpace = 32, kF5 = 116 };
enum : int { kInterface = 1 };

// A function-local static, so that the key reader lambda, which captures nothing, can reach the
// keys a test holds down.
std::set<int>& Held() {
    static std::set<int> held;
    return held;
}

class HotKeyWnd : public CharWndTest {
protected:
    // The order matters: the scripts run in a newly opened host and the chat option is set before
    // the window is made, because its rows come from those scripts and its check box shows that
    // option. A fatal failure here skips the test body, so a null m_window is not used.
    void SetUp() override {
        CharWndTest::SetUp();
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (scripts->IsOpen()) scripts->Close();
        scripts->Open();
        const auto files = SampleSessionFiles("jellop");
        for (const char* name : {"Lua Files\\HotKey.lua", "Lua Files\\wndInfo.lua"}) {
            const std::string& text = files.at(name);
            ASSERT_TRUE(scripts->RunText(name, text.c_str(), text.size())) << name;
        }
        Held().clear();
        LoadMsgStringTable();
        windowMgr.SetKeyDownReader([](int key) { return Held().count(key) != 0; });
        WindowState().m_pendingChatLines.clear();
        WindowState().m_bCanSetChatMode = 1;
        m_window = dynamic_cast<UIHotKeyWnd*>(windowMgr.MakeWindow(WID_HOTKEY));
        ASSERT_NE(m_window, nullptr);
    }
    // These settings are global and outlive the test, so the key reader, the box makers and the
    // modal answer are put back here, even after a failed assertion.
    void TearDown() override {
        windowMgr.SetKeyDownReader(nullptr);
        ConnectNoBoxMakers();
        RecordingMode::Answer() = ID_CANCEL;
        CharWndTest::TearDown();
        // A fresh host, as the session's first use opens it: later cases run their scripts into it.
        CScriptMgr* scripts = g_session.GetScriptMgr();
        scripts->Close();
        scripts->Open();
    }
    // A key as the manager reads it, with the modifiers held, given to the window.
    bool Press(int key, std::initializer_list<int> held = {}) {
        // The keys are held just while the manager reads them; CaptureKey then works from the
        // combined number with nothing held.
        Held() = held;
        const int result = windowMgr.ReadKeyCombination(static_cast<unsigned>(key), 0);
        Held().clear();
        return m_window->CaptureKey(result);
    }
    // The tab message comes first because it resets the selected row to -1.
    void Select(int tab, int row) {
        m_window->SendMsg(nullptr, UM_TABCHANGED, tab, 0, 0);
        m_window->m_selectedRow = row;
    }
    HotKeyInfo Row(int tab, int row) { return m_window->GetRow(tab, row).second; }
    std::string Prompt() const { return m_window->m_keyPrompt->GetLine(0); }
    static std::string Text(int id) { return GetMsgString(id); }

    UIHotKeyWnd* m_window = nullptr;
};

TEST_F(HotKeyWnd, RowsComeFromTheScriptsInTwoColumns) {
    EXPECT_EQ(m_window->m_w, 480);
    EXPECT_EQ(m_window->m_h, 440);
    const struct {
        // Row and index are different counts: row 30 of tab 1 has index 31 and row 34, its last,
        // has 35, while row 35 is past the end and gives index -1. A key or modifier of -1 in this
        // table leaves that value unchecked.
        int tab, row, index, key, modifier;
        const char* name;
    } kRows[] = {
        {1, 0, 0, 86, kAlt, "BasicInfo"}, {1, 2, 2, 83, kAlt, "Skill"}, {1, 30, 31, 13, 0, "ChatMode"},
        {1, 34, 35, -1, -1, ""},          {1, 35, -1, -1, -1, ""},      {2, 0, 0, 49, kAlt, "ChatMacro1"},
        {0, 4, 4, 0, 0, "Shortcut5"},
    };
    for (const auto& r : kRows) {
        const auto row = m_window->GetRow(r.tab, r.row);
        EXPECT_EQ(row.first, r.index) << r.tab << ":" << r.row;
        EXPECT_EQ(row.second.secondText, r.name) << r.tab << ":" << r.row;
        if (r.key >= 0) EXPECT_EQ(row.second.first, r.key) << r.tab << ":" << r.row;
        if (r.modifier >= 0) EXPECT_EQ(row.second.second, r.modifier) << r.tab << ":" << r.row;
    }
    m_window->SendMsg(nullptr, UM_TABCHANGED, kInterface, 0, 0);
    const int top = m_window->RowsTop(), half = m_window->m_w / 2;
    EXPECT_EQ(top, 3 + 20 + 17);
    const struct {
        // With top 40 and half 240, the left column takes x 3 to 240 and holds 18 rows of height
        // 20; the right column starts at x 241 with row 18. So (477, 60) is row 18 + 1 = 19, and
        // sixteen rows down on the right is 34, the last one.
        int x, y, row;
    } kHits[] = {{3, top, 0},  {half, top + 19, 0}, {half + 1, top, 18},     {477, top + 20, 19},
                 {2, top, -1}, {3, top - 1, -1},    {10, top + 17 * 20, 17}, {half + 1, top + 16 * 20, 34},
                 {half + 1, top + 17 * 20, -1}};  // the interface tab has 35 rows
    for (const auto& h : kHits) EXPECT_EQ(m_window->RowAt(h.x, h.y), h.row) << h.x << "," << h.y;
    // A click on a row selects it and shows the prompt over the row above; a click elsewhere hides it.
    m_window->OnLBtnDown(10, top + 45);
    EXPECT_EQ(m_window->m_selectedRow, 2);
    EXPECT_EQ(m_window->m_keyPrompt->m_show, 1);
    // The click 45 below the top falls in row 45 / 20 = 2, and the prompt starts 20 below the top,
    // level with row 1. The window's own y is added because the prompt is placed in screen terms.
    EXPECT_EQ(m_window->m_keyPrompt->m_y, m_window->m_y + top + 20);
    m_window->SendMsg(nullptr, UM_TABCHANGED, 2, 0, 0);
    EXPECT_EQ(m_window->m_selectedRow, -1);
}

TEST_F(HotKeyWnd, KeysTheRowTakesAndKeysItRefuses) {
    struct Case {
        int key;
        std::vector<int> held;
        bool taken;
        int prompt;  // the prompt's message text
    } const kCases[] = {
        {'K', {kAlt}, true, 1486},  {kShift, {}, false, 1487}, {kTab, {kShift}, false, 1488},
        {kShift, {kTab}, false, 1488}, {'V', {kAlt}, false, 1486},  // the row's own key: nothing to change
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // Cancel drops the edit left by the case before, so row 0 is back at Alt+V.
        m_window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        Select(kInterface, 0);
        Held() = std::set<int>(c.held.begin(), c.held.end());
        const int result = windowMgr.ReadKeyCombination(static_cast<unsigned>(c.key), 0);
        Held().clear();
        EXPECT_EQ(m_window->CaptureKey(result), c.taken);
        EXPECT_EQ(Prompt(), Text(c.prompt));
        // Message 1486 is the normal prompt in white; the refusals 1487 and 1488 change the text
        // colour.
        EXPECT_EQ(m_window->m_keyPrompt->m_textColor, c.prompt == 1486 ? 0xFFFFFFu : 0x00FFFFu);
        EXPECT_EQ(Row(kInterface, 0).first, c.taken ? 'K' : 86);
        EXPECT_EQ(Row(kInterface, 0).firstText, c.taken ? "Alt+K" : "Alt+V") << "the script's key text";
    }
    Select(kInterface, 0);
    // Escape removes the key; the row then has no key.
    EXPECT_TRUE(Press(kEscape));
    // Escape clears the key and its text but leaves the name, so the row still says what it is
    // for.
    EXPECT_EQ(Row(kInterface, 0).first, 0);
    EXPECT_EQ(Row(kInterface, 0).firstText, "");
    EXPECT_EQ(Row(kInterface, 0).secondText, "BasicInfo");
    // Without a selected row a key changes nothing.
    m_window->m_selectedRow = -1;
    EXPECT_FALSE(Press('K', {kAlt}));
}

TEST_F(HotKeyWnd, TheChatLineEntryTakesOnlyKeysThatWorkWhileTyping) {
    // This entry takes F5 alone and Space with Tab. A plain letter, or a key with Alt, Ctrl or
    // Shift, gets 1488, and Space alone gets 1487.
    struct Case {
        int key;
        std::vector<int> held;
        bool taken;
        int prompt;
    } const kCases[] = {
        {kF5, {}, true, 1486},         {kSpace, {kTab}, true, 1486},  {'A', {}, false, 1488},
        {kSpace, {}, false, 1487},     {'A', {kAlt}, false, 1488},    {kF5, {kCtrl}, false, 1488},
        {kSpace, {kShift}, false, 1488},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.held.empty() ? "" : " held"));
        m_window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        Select(kInterface, 30);
        // Row 30 must be the ChatMode entry, index 31; if the rows shifted, the cases would test
        // another row's rule.
        ASSERT_EQ(m_window->GetRow(kInterface, 30).first, 31);
        Held() = std::set<int>(c.held.begin(), c.held.end());
        const int result = windowMgr.ReadKeyCombination(static_cast<unsigned>(c.key), 0);
        Held().clear();
        EXPECT_EQ(m_window->CaptureKey(result), c.taken);
        EXPECT_EQ(Prompt(), Text(c.prompt));
    }
}

TEST_F(HotKeyWnd, AKeyAnotherRowUsesMovesOnlyWhenAnsweredYes) {
    for (int answer : {int{ID_NO}, int{ID_YES}}) {
        SCOPED_TRACE(answer);
        m_window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        // Static because the box maker captures nothing. It keeps its contents between the two
        // passes and is therefore cleared in each.
        static std::vector<std::string> texts;
        texts.clear();
        RecordingMode::Answer() = answer;
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            texts.push_back(text ? text : "");
            // An empty window is enough for the box, as the answer comes from
            // RecordingMode::Answer and not from a button.
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        });
        bool taken = false;
        WithRecordingMode([&] {
            Select(kInterface, 0);
            taken = Press('Q', {kAlt});  // the equipment row's key
        });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], FormatMsgText(GetMsgString(1489), {"Equipment"}));
        EXPECT_NE(texts[0].find("'Equipment'"), std::string::npos) << texts[0];
        EXPECT_EQ(taken, answer == ID_YES);
        // Yes gives row 0 the Q and leaves row 1 with key 0, so the two rows do not share it. No
        // leaves both as they were, 86 and Q.
        EXPECT_EQ(Row(kInterface, 0).first, answer == ID_YES ? 'Q' : 86);
        EXPECT_EQ(Row(kInterface, 1).first, answer == ID_YES ? 0 : 'Q');
        EXPECT_EQ(Row(kInterface, 1).secondText, "Equipment");
    }
}

TEST_F(HotKeyWnd, OkChangesAndSavesTheBindingsResetAndCancelUndo) {
    Select(kInterface, 2);
    ASSERT_TRUE(Press('K', {kCtrl}));
    Select(2, 0);
    ASSERT_TRUE(Press(kEscape));
    // The bindings are saved under a relative data directory, so it has to exist before OK;
    // create_directory just returns false when it is already there.
    std::filesystem::create_directory("data");
    m_window->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    std::ifstream saved("data\\UserKeys_s.lua");
    // The extra parentheses make this an object; without them the line would declare a function.
    const std::string file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The saved tab number is one higher than the window's, so tab 1 is written as 2. 75 is K and
    // 17 is Ctrl.
    EXPECT_NE(file.find("ChangeUserHotKey(2, 2, \"Skill\", 75, 17)"), std::string::npos) << file;
    EXPECT_NE(file.find("ChangeUserHotKey(3, 0, \"ChatMacro1\", 0, 0)"), std::string::npos) << file;
    // OK deletes the window, so m_window must not be used until it is made again.
    EXPECT_EQ(windowMgr.GetWindow(WID_HOTKEY), nullptr);
    const HotKeyInfo skill = g_session.GetHotKey(kInterface, 2);
    EXPECT_EQ(skill.first, 'K');
    EXPECT_EQ(skill.second, kCtrl);
    EXPECT_EQ(skill.secondText, "Skill");
    EXPECT_EQ(g_session.GetHotKey(2, 0).first, 0);
    ASSERT_FALSE(WindowState().m_pendingChatLines.empty());
    const PendingChatLine& line = WindowState().m_pendingChatLines.back();
    EXPECT_EQ(line.colour, 0x00FFFFu);
    EXPECT_NE(line.text.find("data\\UserKeys_s.lua"), std::string::npos) << line.text;

    // Made again: Reset offers the defaults of the rows the user changed, Cancel drops them.
    m_window = dynamic_cast<UIHotKeyWnd*>(windowMgr.MakeWindow(WID_HOTKEY));
    ASSERT_NE(m_window, nullptr);
    m_window->SendMsg(nullptr, UM_COMMAND, 301, 0, 0);
    // Reset puts the script keys 83 and 49 into the pending edits for the two changed rows. The
    // session keeps the user's bindings until OK, which is why Cancel brings K back below.
    EXPECT_EQ(m_window->m_pending[kInterface].size(), 1u);
    EXPECT_EQ(m_window->m_pending[2].size(), 1u);
    EXPECT_EQ(Row(kInterface, 2).first, 83);
    EXPECT_EQ(Row(2, 0).first, 49);
    m_window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    EXPECT_EQ(Row(kInterface, 2).first, 'K');
    EXPECT_NE(windowMgr.GetWindow(WID_HOTKEY), nullptr) << "Cancel keeps the window";
    // OK without an edit still saves and says so.
    WindowState().m_pendingChatLines.clear();
    m_window->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    EXPECT_EQ(WindowState().m_pendingChatLines.size(), 1u);
}

TEST_F(HotKeyWnd, TheChatModeBoxSetsTheManagersOption) {
    EXPECT_EQ(m_window->m_chatModeCheck->m_state, 1);
    // The check box writes the option at once, without waiting for OK.
    m_window->m_chatModeCheck->SetCheck(0);
    EXPECT_EQ(WindowState().m_bCanSetChatMode, 0);
    m_window->m_chatModeCheck->SetCheck(1);
    EXPECT_EQ(WindowState().m_bCanSetChatMode, 1);
}

// Switching the option off puts the chat window into chat mode with its
// current tab's list in view and the other tabs' lists out of it.
TEST_F(HotKeyWnd, TurningTheChatModeOptionOffShowsTheChatsCurrentTab) {
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
    // The chat window makes a list for each of these two tab records, so they are filled in before
    // it is made.
    g_chatWndInfoMain[0].name = "All";
    g_chatWndInfoMain[1].name = "Party";
    windowMgr.M_CHATWNDHEIGHT = 98;
    auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
    ASSERT_NE(chat, nullptr);
    ASSERT_GT(chat->m_state, 0);
    ASSERT_EQ(chat->m_tabLists.size(), 2u);
    // Setting m_curTab directly leaves the lists placed for tab 0: list 0 in view at (5, 18), list
    // 1 far outside. Clearing the check box must then swap them and bring the tab bar to item 1.
    chat->m_curTab = 1;  // chosen, its list not yet brought into view
    chat->m_tabLists[0]->Move(5, 18);
    chat->m_tabLists[1]->Move(-400, -100);
    m_window->m_chatModeCheck->SetCheck(0);
    EXPECT_EQ(WindowState().m_chatMode, 1);
    EXPECT_EQ(chat->m_tabLists[1]->m_x, 5);
    EXPECT_EQ(chat->m_tabLists[1]->m_y, 18);
    EXPECT_LT(chat->m_tabLists[0]->m_x, 0);
    EXPECT_EQ(chat->m_tabBar->m_curItem, 1);
    windowMgr.RemoveAllWindows();
    g_chatWndInfoMain.clear();
}

// The key prompt is a window of its own and goes with the hot-key window.
TEST_F(HotKeyWnd, ThePromptGoesWithTheWindow) {
    // Fetched first, because m_window must not be touched after the deletion. IsLive is asked
    // below about the pointer's value, and the prompt itself is not read through it.
    UIWindow* prompt = m_window->m_keyPrompt;
    ASSERT_TRUE(windowMgr.IsLive(prompt));
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_HOTKEY));
    windowMgr.ProcessInput();
    windowMgr.ProcessInput();
    EXPECT_FALSE(windowMgr.IsLive(prompt));
}

}  // namespace
