// The window-id table as the program's start-up fills it: each family adds
// ids no other family adds, together every handled id, start-up adds every
// family's, windows made through
// the program's manager have their row's class, size and first place, and
// each family's hot keys, close rules, saved open flags and recent-list rules
// hold on the manager start-up filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <set>
#include <typeinfo>
#include <vector>

#include "app/script/ScriptMgr.h"
#include "app/startup/LayerHooks.h"
#include "app/startup/WindowMakers.h"
#include "app/text/LanguageSupport.h"
#include "login/LoginWindows.h"
#include "login/UIChangeNameWnd.h"
#include "login/UILoginWnd.h"
#include "login/UISelectCharIntegrationWnd.h"
#include "session/Session.h"
#include "ui/DockMgr.h"
#include "ui/WndInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "wnd/char/CharWindows.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIMapZoomWnd.h"
#include "wnd/community/CommunityWindows.h"
#include "wnd/community/UIImeWnds.h"
#include "wnd/guild/GuildWindows.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/item/ItemWindows.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/social/SocialWindows.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UISlotMachineWnd.h"

namespace {

// Ids of no class of their own: the guild's page, the group window's tab and the script-placed slots.
const std::set<int> kNoClass = {WID_GUILD,        WID_MESSENGERGROUPTAB, WID_LUAPLACED157, WID_LUAPLACED158,
                                WID_LUAPLACED165, WID_LUAPLACED166,      WID_LUAPLACED167};

struct Family {
    const char* name;
    void (*add)(UIWindowMgr& mgr);
};

const Family kFamilies[] = {
    {"login", RegisterLoginWindows}, {"char", RegisterCharWindows},           {"item", RegisterItemWindows},
    {"guild", RegisterGuildWindows}, {"community", RegisterCommunityWindows}, {"social", RegisterSocialWindows},
};

std::vector<int> IdsOf(const UIWindowMgr& mgr) {
    std::vector<int> ids;
    for (const WindowRule& rule : mgr.GetWindowRules()) ids.push_back(rule.id);
    return ids;
}

// Every id MakeWindow handles, in order.
std::vector<int> HandledIds() {
    std::vector<int> ids;
    for (int id = 0; id <= kLastWindowId; ++id)
        if (IsHandledWindowId(id)) ids.push_back(id);
    return ids;
}

// Each family adds ids of its own, none another family adds too, and
// together they are every handled id.
TEST(WindowMakers, TheFamiliesShareTheHandledIdsOut) {
    std::map<int, const char*> owner;
    for (const Family& family : kFamilies) {
        UIWindowMgr mgr;
        family.add(mgr);
        const std::vector<int> ids = IdsOf(mgr);
        EXPECT_FALSE(ids.empty()) << family.name;
        for (int id : ids) {
            EXPECT_TRUE(IsHandledWindowId(id)) << family.name << " adds " << id;
            const auto added = owner.emplace(id, family.name);
            EXPECT_TRUE(added.second) << id << " added by " << added.first->second << " and " << family.name;
        }
    }
    std::vector<int> all;
    for (const auto& entry : owner) all.push_back(entry.first);
    EXPECT_EQ(all, HandledIds());
}

TEST(WindowMakers, StartUpGivesEveryHandledIdItsMaker) {
    windowMgr = UIWindowMgr();
    EXPECT_TRUE(windowMgr.GetWindowRules().empty());
    EXPECT_EQ(windowMgr.FindWindowRule(WID_LOGIN), nullptr) << "no table before start-up";
    RegisterWindowMakers();
    const std::size_t once = windowMgr.GetWindowRules().size();
    RegisterWindowMakers();
    EXPECT_EQ(windowMgr.GetWindowRules().size(), once) << "a second run adds nothing";
    const std::vector<int> handled = HandledIds();
    for (int id : handled) {
        const WindowRule* rule = windowMgr.FindWindowRule(id);
        ASSERT_NE(rule, nullptr) << id;
        const bool noClass = kNoClass.count(id) != 0;
        EXPECT_EQ(rule->make == nullptr, noClass) << id;
        EXPECT_EQ(rule->className == nullptr, noClass) << id;
    }
    EXPECT_EQ(once, handled.size());
    ConnectLayerHooks();  // the manager's own hooks again, as start-up leaves them
}

// Windows of the program's manager at 800 x 600: the class, the size and the
// first place their row and their id's own steps give.
TEST(WindowMakers, MadeWindowsHaveTheirRowsClassSizeAndPlace) {
    CLanguageSupport* const savedLanguage = g_languageSupport;
    g_languageSupport = nullptr;
    const int savedCount = g_session.m_integrationCount;
    g_session.m_integrationCount = 0;
    windowMgr.SetScreenSize(800, 600);
    struct Case {
        int id;
        const std::type_info& type;
        int w, h, x, y;
    };
    const Case cases[] = {
        {WID_LOGIN, typeid(UILoginWnd), 280, 120, 185 + 80, 300 * 600 / 480},
        {WID_CHANGENAME, typeid(UIChangeNameWnd), 184, 105, 260 + 80, 180 + 60},
        {WID_MAPZOOM, typeid(UIMapZoomWnd), 12, 24, 800 - 29, 17},
        {WID_SLOTMACHINE, typeid(UISlotMachineWnd), 196, 256, 400 - 98, 300 - 128},
        {WID_GUILDDIALOG75, typeid(UIGuildDialog75Wnd), 280, 80, 200 + 80, 120 * 600 / 480},
        // Placed by their own steps: at the bottom right corner, and centred on a 400-high box.
        {WID_IMECANDIDATE, typeid(UIImeCandidateWnd), 292, 34, 800 - 292, 600 - 34},
        {WID_SELECTCHARINTEGRATION, typeid(UISelectCharIntegrationWnd), 540, 400, (800 - 540) / 2, (600 - 400) / 2},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        UIWindow* window = windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_TRUE(typeid(*window) == c.type) << c.id << " is " << typeid(*window).name();
        EXPECT_EQ(window->m_w, c.w) << c.id;
        EXPECT_EQ(window->m_h, c.h) << c.id;
        EXPECT_EQ(window->m_x, c.x) << c.id;
        EXPECT_EQ(window->m_y, c.y) << c.id;
    }
    windowMgr.RemoveAllWindows();
    g_dockMgr.Clear();
    g_session.m_integrationCount = savedCount;
    g_languageSupport = savedLanguage;
}

// What the manager asks of one window goes to the program's window of the id:
// the storage window hears of its closed category and find windows, Escape
// lays the chat window out for the ended chat mode, and the compact layout's
// hot key (68) reaches the basic-information window.
TEST(WindowMakers, TheManagersRequestsReachTheFamiliesWindows) {
    windowMgr.SetScreenSize(800, 600);
    windowMgr.RemoveAllWindows();
    auto* store = dynamic_cast<UIItemStoreWnd*>(windowMgr.MakeWindow(WID_ITEMSTORE));
    ASSERT_NE(store, nullptr);
    store->m_subWnds[2] = windowMgr.MakeWindow(WID_ITEMSTORESUB2);
    ASSERT_NE(store->m_subWnds[2], nullptr);
    store->m_findWnd = windowMgr.MakeWindow(WID_ITEMSTOREFIND);
    ASSERT_NE(store->m_findWnd, nullptr);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMSTORESUB2));
    EXPECT_EQ(store->m_subWnds[2], nullptr) << "the category window's closing";
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMSTOREFIND));
    EXPECT_EQ(store->m_findWnd, nullptr) << "the find window's closing";

    windowMgr.RemoveAllWindows();
    auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->m_msgBox, nullptr);
    WindowState().m_bCanSetChatMode = 1;
    WindowState().m_chatMode = 1;
    chat->ApplyChatModeLayout();
    const int typingX = chat->m_msgBox->m_x;
    windowMgr.PushRecentWindow(WID_CHAT);
    windowMgr.HandleSpecialKey(27, true);
    EXPECT_EQ(WindowState().m_chatMode, 0);
    EXPECT_NE(chat->m_msgBox->m_x, typingX) << "the input line parked with the chat mode";

    windowMgr.RemoveAllWindows();
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.MakeWindow(WID_BASICINFO));
    ASSERT_NE(basic, nullptr);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts->IsOpen()) scripts->Open();
    const char kKeys[] = "function GetBehaviorOfHotKey(k, m) return 68 end\n";
    ASSERT_TRUE(scripts->RunText("keys", kKeys, std::strlen(kKeys)));
    windowMgr.SetKeyDownReader([](int) { return false; });
    basic->m_secondDisplayFlag = 0;
    const int key = windowMgr.ReadKeyCombination('Q', 0);
    EXPECT_TRUE(windowMgr.ProcessHotKey(key));
    EXPECT_EQ(basic->m_secondDisplayFlag, 1);
    EXPECT_TRUE(windowMgr.ProcessHotKey(key));
    EXPECT_EQ(basic->m_secondDisplayFlag, 0);
    windowMgr.SetKeyDownReader(nullptr);
    scripts->Close();  // a fresh host for the next case
    scripts->Open();
    windowMgr.RemoveAllWindows();
    g_dockMgr.Clear();
}

// The program's manager as start-up fills it, at 800 x 600, with every
// record's open flag clear and the hot-key script answering the key's code
// as its action.
class StartedWindowMakers : public ::testing::Test {
protected:
    void SetUp() override {
        windowMgr = UIWindowMgr();
        RegisterWindowMakers();
        ConnectLayerHooks();
        windowMgr.SetScreenSize(800, 600);
        windowMgr.SetKeyDownReader([](int) { return false; });
        for (std::int32_t* flag : {&ITEMWNDINFO.show, &EQUIPWNDINFO.show, &STATUSWNDINFO.show, &OPTIONWNDINFO.show,
                                   &SKILLLISTWNDINFO.show, &QUESTWNDINFO.show, &MESSENGERGROUPWNDINFO.show})
            *flag = 0;
        m_savedGuild = g_playerGuildId;
        m_savedPet = g_session.m_petActorId;
        g_playerGuildId = 5;
        g_session.m_petActorId = 7;
        WindowState().m_chatMode = 0;
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (!scripts->IsOpen()) scripts->Open();
        const char kKeys[] = "function GetBehaviorOfHotKey(k, m) return k end\n";
        ASSERT_TRUE(scripts->RunText("keys", kKeys, std::strlen(kKeys)));
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetKeyDownReader(nullptr);
        g_playerGuildId = m_savedGuild;
        g_session.m_petActorId = m_savedPet;
        CScriptMgr* scripts = g_session.GetScriptMgr();
        scripts->Close();  // a fresh host for the next case
        scripts->Open();
    }
    // The hot key whose action is the number; true when an action ran.
    static bool Press(int action) { return windowMgr.ProcessHotKey(windowMgr.ReadKeyCombination(action, 0)); }

    int m_savedGuild = 0;
    int m_savedPet = -1;
};

// A key of a window of each family (login has none) opens it, with the
// basic-information window open as in the game, and the same key closes it.
TEST_F(StartedWindowMakers, AKeyOfEachFamilyOpensItsWindowAndClosesItAgain) {
    struct Case {
        const char* family;
        int action;
        int id;
    };
    const Case cases[] = {
        {"char", 37, WID_EQUIP},     {"char", 59, WID_PETINFO},           {"item", 45, WID_ITEM},
        {"guild", 46, WID_GUILD},    {"community", 64, WID_FRIENDOPTION}, {"community", 41, WID_MESSENGERGROUP},
        {"social", 47, WID_EMOTION}, {"social", 50, WID_CHATMACRO},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        ASSERT_NE(windowMgr.MakeWindow(WID_BASICINFO), nullptr);
        EXPECT_TRUE(Press(c.action)) << c.family << " key " << c.action;
        EXPECT_NE(windowMgr.GetWindowById(c.id), nullptr) << c.family << " key " << c.action << " opens " << c.id;
        EXPECT_TRUE(Press(c.action)) << c.family << " key " << c.action;
        EXPECT_EQ(windowMgr.GetWindowById(c.id), nullptr) << c.family << " key " << c.action << " closes " << c.id;
    }
}

// Opening a window sets the open flag its placement record keeps, whether it
// is made or shown again, and closing it clears the flag: each flag the
// windows' records keep, and any other a family's steps name.
TEST_F(StartedWindowMakers, OpeningSetsEachSavedOpenFlagAndClosingClearsIt) {
    struct Flag {
        int id;
        std::int32_t* flag;
    };
    std::vector<Flag> flags = {
        {WID_ITEM, &ITEMWNDINFO.show},
        {WID_EQUIP, &EQUIPWNDINFO.show},
        {WID_STATUS, &STATUSWNDINFO.show},
        {WID_OPTION, &OPTIONWNDINFO.show},
        {WID_MESSENGERGROUP, &MESSENGERGROUPWNDINFO.show},
        {WID_SKILLLIST, &SKILLLISTWNDINFO.show},
        {WID_MERCHANTITEM, &MERCHANTITEMWNDINFO.show},
        {WID_QUEST, &QUESTWNDINFO.show},
        {WID_HOMUNSKILLLIST, &HOMUNSKILLLISTWNDINFO.show},
        {WID_MERSKILLLIST, &MERSKILLLISTWNDINFO.show},
    };
    for (const WindowRule& rule : windowMgr.GetWindowRules()) {
        const WindowSteps* steps = windowMgr.FindWindowSteps(rule.id);
        if (!steps || !steps->savedOpen) continue;
        const bool listed = std::any_of(flags.begin(), flags.end(), [&](const Flag& f) { return f.id == rule.id; });
        if (!listed) flags.push_back({rule.id, steps->savedOpen});
    }
    for (const Flag& f : flags) {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        *f.flag = 0;
        ASSERT_NE(windowMgr.MakeWindow(f.id), nullptr) << f.id;
        EXPECT_EQ(*f.flag, 1) << f.id << " made";
        *f.flag = 0;
        ASSERT_NE(windowMgr.MakeWindow(f.id), nullptr) << f.id;
        EXPECT_EQ(*f.flag, 1) << f.id << " asked for again";
        windowMgr.DeleteWindow(f.id);
        EXPECT_EQ(*f.flag, 0) << f.id << " closed";
    }
}

// DeleteWindow by each family's rules: the ids it leaves open, the
// companions that close with a window, the open flag its record keeps, and
// whether making it puts it at the front of the recently used list.
TEST_F(StartedWindowMakers, EachFamilysCloseRulesSavedOpenFlagsAndRecentListHold) {
    struct Case {
        const char* family;
        int id;
        std::vector<int> companions;  // made first; closed with it
        bool closes;
        std::int32_t* savedOpen;
        bool recent;
    };
    const Case cases[] = {
        {"login", WID_LOGIN, {}, false, nullptr, false},
        {"login", WID_CHANGENAME, {}, true, nullptr, false},
        {"char", WID_EQUIP, {WID_STATUS}, true, &EQUIPWNDINFO.show, true},
        {"char", WID_SKILLLIST, {WID_SKILLDESCRIBE}, true, &SKILLLISTWNDINFO.show, true},
        {"char", WID_SHORTCUT, {}, false, nullptr, false},
        {"item", WID_ITEM, {}, true, &ITEMWNDINFO.show, true},
        {"item", WID_MERCHANTSHOPMAKE, {WID_MERCHANTMIRRORITEM}, true, nullptr, true},
        {"guild", WID_GUILD, {WID_GUILDINFO}, true, nullptr, true},
        {"community", WID_MESSENGERGROUP, {WID_FRIENDOPTION}, true, &MESSENGERGROUPWNDINFO.show, false},
        {"social", WID_CHAT, {WID_DROPDOWNLIST}, true, nullptr, false},
        {"social", WID_HOMUNSKILLLIST, {}, true, &HOMUNSKILLLISTWNDINFO.show, true},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        if (c.savedOpen) *c.savedOpen = 0;
        for (int companion : c.companions)
            ASSERT_NE(windowMgr.MakeWindow(companion), nullptr) << c.family << " " << companion;
        ASSERT_NE(windowMgr.MakeWindow(c.id), nullptr) << c.family << " " << c.id;
        const std::list<int>& recent = windowMgr.GetRecentWindowIds();
        EXPECT_EQ(!recent.empty() && recent.front() == c.id, c.recent) << c.family << " " << c.id;
        if (c.savedOpen) {
            EXPECT_EQ(*c.savedOpen, 1) << c.family << " " << c.id << " made";
        }
        windowMgr.m_chatWndShow = 1;
        const std::size_t pending = windowMgr.GetPendingCount();
        EXPECT_EQ(windowMgr.DeleteWindow(c.id), c.closes) << c.family << " " << c.id;
        EXPECT_EQ(windowMgr.GetPendingCount() > pending, c.closes) << c.family << " " << c.id << " queued";
        for (int companion : c.companions)
            EXPECT_EQ(windowMgr.GetWindowById(companion), nullptr)
                << c.family << " " << c.id << " closes " << companion;
        if (c.savedOpen) {
            EXPECT_EQ(*c.savedOpen, 0) << c.family << " " << c.id << " closed";
        }
        if (c.id == WID_CHAT) {
            EXPECT_EQ(windowMgr.m_chatWndShow, 0) << "the chat window's shown option";
        }
    }
}

}  // namespace
