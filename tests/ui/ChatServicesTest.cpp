// The manager's chat services: sub chat windows by index, the chat window's
// whisper names, Escape in a chat input line, the map-entry reset that keeps
// the chat windows, and the closing rules that clear saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/startup/GameHooks.h"
#include "session/MemorialDunInfo.h"
#include "tests/support/KeptWindows.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIWhisperNameEditBox.h"

namespace {

std::vector<std::string>* g_log = nullptr;

class Tagged : public EventWindow {
public:
    explicit Tagged(const std::string& tag) : EventWindow(g_log, tag.c_str()) {}
    void StoreInfo() override { g_log->push_back("store"); }
};

class ChatServices : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log = &log;
        WindowMgrLink link = GetWindowMgrLink();
        link.makeSubChatWnd = [](int index) -> UIWindow* { return new Tagged("S" + std::to_string(index)); };
        SetWindowMgrLink(link);
        windowMgr.m_subChatCount = 0;
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        windowMgr.m_subChatCount = 0;
        UiFixture::TearDown();
        g_log = nullptr;
    }
    // The logging window kept under the id, then made (reused) by the id's rule.
    static UIWindow* Open(int id) {
        KeepWindow<Tagged>(id, "W" + std::to_string(id));
        return windowMgr.MakeWindow(id);
    }
    // The chat window with its input line holding the whisper-name box and the message box.
    void MakeChat() {
        chat = Open(WID_CHAT);
        line = Child(chat, "Line", 0, 80, 200, 20);
        nameBox = new UIWhisperNameEditBox;
        nameBox->Create(60, 18);
        line->AddChild(nameBox);
        messageBox = Child(line, "Msg", 70, 0, 100, 18);
    }
    UIWindow* chat = nullptr;
    UIWindow* line = nullptr;
    UIWhisperNameEditBox* nameBox = nullptr;
    UIWindow* messageBox = nullptr;
};

TEST_F(ChatServices, SubChatWindowsArePlacedSizedAndReused) {
    const struct {
        int index, x, y, w, h;
        int ex, ey, ew, eh;
    } cases[] = {
        {2, -1, -1, 0, 0, 120, 140, 300, 95},
        {0, -1, -1, 200, 60, 100, 100, 200, 60},
        {1, 700, 500, 0, 0, 340, 100, 300, 95},  // beyond the screen: back onto it
        {3, 10, 20, 641, 481, 10, 20, 300, 95},  // too large: the usual size
        {4, -1, 30, 50, 40, -1, 30, 50, 40},     // only both -1 cascade
    };
    for (const auto& c : cases) {
        UIWindow* w = windowMgr.MakeSubChatWindow(c.index, c.x, c.y, c.w, c.h);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(std::vector<int>({w->m_x, w->m_y, w->m_w, w->m_h}), std::vector<int>({c.ex, c.ey, c.ew, c.eh}))
            << c.index;
        EXPECT_TRUE(w->m_show);
        EXPECT_EQ(windowMgr.GetSubChatWindow(c.index), w);
    }
    UIWindow* two = windowMgr.GetSubChatWindow(2);
    two->SetShow(0);
    EXPECT_EQ(windowMgr.MakeSubChatWindow(2, 0, 0, 10, 10), two);  // the same window, shown again, not moved
    EXPECT_TRUE(two->m_show);
    EXPECT_EQ(two->m_x, 120);

    windowMgr.DeleteSubChatWindow(2);
    windowMgr.DeleteSubChatWindow(9);
    EXPECT_EQ(windowMgr.GetSubChatWindow(2), nullptr);
    EXPECT_TRUE(windowMgr.IsLive(two));  // deleted with the next input step
    MouseStep(1, 1);
    EXPECT_FALSE(windowMgr.IsLive(two));
    // Removed by other means, it leaves the map as well.
    windowMgr.RemoveWindow(windowMgr.GetSubChatWindow(0));
    MouseStep(2, 2);
    EXPECT_EQ(windowMgr.GetSubChatWindow(0), nullptr);
}

TEST_F(ChatServices, WhisperNamesAreKeptOnceAndSelected) {
    windowMgr.AddWhisperNameHistory("Nobody");  // no chat window: nothing
    MakeChat();
    windowMgr.AddWhisperNameHistory("Amy");
    EXPECT_EQ(nameBox->m_nameIndex, 1);  // it was at the end: it stays past the end
    windowMgr.AddWhisperNameHistory("Bob");
    windowMgr.AddWhisperNameHistory("Amy");
    EXPECT_EQ(nameBox->m_names, (std::vector<std::string>{"Amy", "Bob"}));
    EXPECT_EQ(nameBox->m_nameIndex, 2);
    nameBox->m_nameIndex = 0;
    windowMgr.AddWhisperNameHistory("Cid");
    EXPECT_EQ(nameBox->m_nameIndex, 0);  // inside the list: unchanged

    Take();
    windowMgr.SetWhisperName("Bob");
    EXPECT_EQ(nameBox->m_nameIndex, 1);
    EXPECT_EQ(Take(), std::vector<std::string>{"W1.msg39:1"});
    windowMgr.SetWhisperName("Dan");
    EXPECT_EQ(nameBox->m_names.size(), 4u);
    EXPECT_EQ(nameBox->m_nameIndex, 3);
    EXPECT_EQ(Take(), std::vector<std::string>{"W1.msg39:3"});
}

TEST_F(ChatServices, EscapeReturnsFromAChatInputLineOnly) {
    EXPECT_FALSE(windowMgr.EscapeChatInput());  // no chat window
    MakeChat();
    UIWindow* sub = windowMgr.MakeSubChatWindow(0, -1, -1, 0, 0);
    UIWindow* subBox = Child(sub, "SubBox", 2, 2, 50, 18);
    UIWindow* other = Open(WID_ITEM);
    UIWindow* otherBox = Child(other, "OtherBox", 2, 2, 10, 10);
    const struct {
        UIWindow* focus;
        int x;
        bool taken;
        const char* parentGets;
    } cases[] = {
        {messageBox, 70, true, "Line.msg0:1"},  // the line passes it up as its own Return
        {messageBox, -100, false, nullptr},  // parked out of sight
        {subBox, 2, true, "S0.msg0:1"},
        {otherBox, 2, false, nullptr},
        {chat, 0, false, nullptr},  // no parent
        {nullptr, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        windowMgr.SetFocusWindow(c.focus);
        if (c.focus) c.focus->Move(c.x, c.focus->m_y);
        Take();
        EXPECT_EQ(windowMgr.EscapeChatInput(), c.taken) << (c.parentGets ? c.parentGets : "-");
        std::vector<std::string> messages;
        for (const std::string& entry : Take())
            if (entry.find(".msg") != std::string::npos) messages.push_back(entry);
        if (c.parentGets) {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front(), c.parentGets);
        } else {
            EXPECT_TRUE(messages.empty()) << messages.front();
        }
    }
    windowMgr.SetFocusWindow(nullptr);
}

TEST_F(ChatServices, MapEntryKeepsOnlyTheChatWindowAndTheRegisteredSubChats) {
    MakeChat();
    UIWindow* sub0 = windowMgr.MakeSubChatWindow(0, -1, -1, 0, 0);
    UIWindow* sub1 = windowMgr.MakeSubChatWindow(1, -1, -1, 0, 0);
    windowMgr.m_subChatCount = 1;  // index 1 is not registered
    UIWindow* toggle = Open(WID_CHATTOGGLE);
    g_memorialDunInfo.name = "Cave";  // the dungeon window is refused without a name
    UIWindow* dungeon = Open(WID_MEMORIALDUN);
    ASSERT_NE(dungeon, nullptr);
    dungeon->Move(33, 44);
    UIWindow* pendingOther = Open(WID_ITEM);
    windowMgr.RemoveWindow(pendingOther);
    windowMgr.RemoveWindow(sub0);  // waits; stays pending
    windowMgr.UpdateSnapRect(chat);
    windowMgr.UpdateSnapRect(dungeon);
    windowMgr.SetFocusWindow(messageBox);
    g_memorialDunInfo = MemorialDunInfo{1, -1, -1, "Cave"};
    Take();

    windowMgr.RemoveAllWindowsExceptChat();
    std::vector<UIWindow*> live;
    for (const auto& w : windowMgr.GetLiveWindows()) live.push_back(w.get());
    EXPECT_EQ(live, (std::vector<UIWindow*>{chat, sub0}));
    EXPECT_EQ(windowMgr.GetPendingCount(), 1u);
    EXPECT_TRUE(windowMgr.HasSnapRect(chat));
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHAT), chat);
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHATTOGGLE), nullptr);  // deleted with the rest: never handed out again
    EXPECT_EQ(windowMgr.GetWindowById(WID_MEMORIALDUN), nullptr);
    EXPECT_EQ(windowMgr.GetSubChatWindow(0), sub0);
    EXPECT_EQ(windowMgr.GetSubChatWindow(1), nullptr);
    EXPECT_EQ(windowMgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(g_memorialDunInfo.x, 33);
    EXPECT_EQ(g_memorialDunInfo.y, 44);
    EXPECT_EQ(std::count(log.begin(), log.end(), "store"), 4);  // sub 1, the toggle, the dungeon, window 8
    (void)sub1;
    (void)toggle;

    windowMgr.DeleteWindow(WID_CHAT);
    windowMgr.RemoveAllWindowsExceptChat();  // no chat window: everything goes
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());
    EXPECT_EQ(windowMgr.GetSubChatWindow(0), nullptr);
    g_memorialDunInfo = MemorialDunInfo{};
}

TEST_F(ChatServices, ClosingAWindowClearsItsSavedOpenFlag) {
    const struct {
        int id;
        std::int32_t* flag;
    } cases[] = {{8, &ITEMWNDINFO.show},        {10, &EQUIPWNDINFO.show},          {11, &STATUSWNDINFO.show},
                 {13, &OPTIONWNDINFO.show},     {34, &MESSENGERGROUPWNDINFO.show}, {37, &SKILLLISTWNDINFO.show},
                 {40, &MERCHANTITEMWNDINFO.show}, {114, &HOMUNSKILLLISTWNDINFO.show}, {126, &MERSKILLLISTWNDINFO.show},
                 {134, &QUESTWNDINFO.show}};
    for (const auto& c : cases) {
        *c.flag = 1;
        EXPECT_FALSE(windowMgr.DeleteWindow(c.id));  // not open: kept
        EXPECT_EQ(*c.flag, 1) << c.id;
        windowMgr.MakeWindow(c.id);
        EXPECT_TRUE(windowMgr.DeleteWindow(c.id));
        EXPECT_EQ(*c.flag, 0) << c.id;
    }
    g_memorialDunInfo = MemorialDunInfo{1, 5, 6, "Cave"};
    windowMgr.MakeWindow(WID_MEMORIALDUN);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_MEMORIALDUN));
    EXPECT_TRUE(g_memorialDunInfo.name.empty());
    EXPECT_EQ(g_memorialDunInfo.state, 0);
    g_memorialDunInfo = MemorialDunInfo{};
}

std::vector<int>* g_effects = nullptr;

TEST_F(ChatServices, HideAllEndsThePlayersEffectAndLaunchesItAgain) {
    std::vector<int> effects;
    g_effects = &effects;
    WindowMgrLink link = GetWindowMgrLink();
    link.hideAllEffect = [](bool launch) { g_effects->push_back(launch ? 1 : 0); };
    SetWindowMgrLink(link);
    for (int id : {0, 3}) KeepWindow<Tagged>(id, "W" + std::to_string(id));
    while (windowMgr.GetHideAllState() != 1) windowMgr.CycleWindowVisibility();
    effects.clear();
    windowMgr.CycleWindowVisibility();  // hides everything
    EXPECT_EQ(effects, std::vector<int>{0});
    windowMgr.CycleWindowVisibility();  // shows the remembered windows
    EXPECT_EQ(effects, (std::vector<int>{0, 1}));
    g_effects = nullptr;
}

}  // namespace
