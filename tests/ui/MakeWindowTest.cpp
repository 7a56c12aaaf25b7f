// Window creation by id: the id table (class, size, place, record), reuse,
// refusals, companions, toggles and the recently used ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <typeinfo>

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIRecordFrameWnd.h"
#include "ui/WindowRules.h"
#include "ui/WndInfo.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/social/UIGuildPages.h"
#include "wnd/social/UIMessengerGroupWnd.h"
#include "wnd/social/UISkillListSubWnd.h"

namespace {

const int kUnhandled[] = {54,  67,  71,  83,  89,  92,  96,  97,  98,  102, 108, 115,
                          123, 124, 136, 141, 142, 144, 145, 154, 162, 171, 172};

class MakeWindowFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        windowMgr.m_isWindowSnap = false;
        g_serviceType = 0;
        g_session.m_petActorId = 7;
        g_session.m_homunId = 8;
        g_session.m_merId = 9;
        g_memorialDunInfo = MemorialDunInfo{};
        g_memorialDunInfo.name = "dungeon";
        for (int id : std::list<int>(windowMgr.GetRecentWindowIds())) windowMgr.RemoveRecentWindow(id);
    }
    void Screen(int w, int h) {
        windowMgr.SetScreenSize(w, h);
        SetWndInfoScreen(w, h);
    }
    static int LiveCount() { return static_cast<int>(windowMgr.GetLiveWindows().size()); }
};

TEST_F(MakeWindowFixture, TheTableHoldsEveryHandledIdOnceInOrder) {
    int count = 0;
    const WindowRule* rules = GetWindowRules(&count);
    EXPECT_EQ(count, 157);
    for (int i = 1; i < count; ++i) EXPECT_LT(rules[i - 1].id, rules[i].id);
    for (int id = -1; id <= 181; ++id) {
        const bool unhandled = id < 0 || id > 179 || std::find(std::begin(kUnhandled), std::end(kUnhandled), id) !=
                                                         std::end(kUnhandled);
        EXPECT_EQ(FindWindowRule(id) == nullptr, unhandled) << id;
        if (unhandled) {
            EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
        }
    }
}

TEST_F(MakeWindowFixture, LayoutHelpersFollowThe640By480Design) {
    struct Case { WindowPos pos; int w, h, expected; };
    const Case cases[] = {
        {{WindowPosKind::CenterX, 185, 0}, 1024, 768, 377}, {{WindowPosKind::ScaleY, 300, 0}, 1024, 768, 480},
        {{WindowPosKind::CenterX, 185, 0}, 800, 600, 265},  {{WindowPosKind::ScaleY, 300, 0}, 800, 600, 375},
        {{WindowPosKind::ScaleY, 300, -80}, 640, 480, 220}, {{WindowPosKind::CenterY, 65, 0}, 1024, 768, 209},
        {{WindowPosKind::FromW, 29, 0}, 1024, 768, 995},    {{WindowPosKind::HalfH, 0, 160}, 800, 600, 460},
        {{WindowPosKind::CenterX, 0, 0}, 630, 480, -5},     {{WindowPosKind::NotMoved, 5, 5}, 640, 480, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalWindowPos(c.pos, c.w, c.h), c.expected) << c.w << " " << c.pos.n;
}

class EveryId : public MakeWindowFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Every id of the table on a fresh manager: the class, the size, the place
// (the record's, once the window took it) and the id map entry.
TEST_P(EveryId, MakesItsClassWithItsSizePlaceAndRecord) {
    const int W = GetParam().first, H = GetParam().second;
    int count = 0;
    const WindowRule* rules = GetWindowRules(&count);
    for (int i = 0; i < count; ++i) {
        const WindowRule& rule = rules[i];
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        Screen(W, H);
        SCOPED_TRACE("id " + std::to_string(rule.id));
        UIWindow* window = windowMgr.MakeWindow(rule.id);
        if (rule.flags & (WRF_LUA_PLACED | WRF_NO_CLASS)) {
            // No script places these here, and 59 and 69 are checked on their own.
            if (rule.id != 59) {
                EXPECT_EQ(window, nullptr);
            }
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(std::string(typeid(*window).name()), rule.type->name()) << rule.className;
        EXPECT_EQ(window->m_id, rule.id);
        EXPECT_EQ(windowMgr.GetWindowById(rule.id), window);
        EXPECT_TRUE(windowMgr.IsLive(window));
        if (!(rule.flags & WRF_SPECIAL_SIZE)) {
            EXPECT_EQ(window->m_w, rule.w);
            EXPECT_EQ(window->m_h, rule.h);
        }
        // A frame snaps to the screen edges when it moves: the probe shows
        // where a move to the expected place ends.
        UIFrameWnd probe;
        probe.Create(window->m_w, window->m_h);
        auto* placed = dynamic_cast<UIRecordFrameWnd*>(window);
        if (rule.record) {
            // The record's place wins, whether the window holds it as a record frame or on its own.
            if (placed) {
                EXPECT_EQ(placed->GetWndInfo(), rule.record);
            }
            probe.Move(rule.record->x, rule.record->y);
            EXPECT_EQ(window->m_x, probe.m_x);
            EXPECT_EQ(window->m_y, probe.m_y);
        } else if (rule.x.kind != WindowPosKind::NotMoved && rule.x.kind != WindowPosKind::Special) {
            probe.Move(EvalWindowPos(rule.x, W, H), EvalWindowPos(rule.y, W, H));
            EXPECT_EQ(window->m_x, probe.m_x);
            EXPECT_EQ(window->m_y, probe.m_y);
        }
        EXPECT_EQ(window->m_show, rule.id == 130 || rule.id == 131 ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryId, ::testing::Values(std::make_pair(640, 480), std::make_pair(1024, 768)));

TEST_F(MakeWindowFixture, StateDependentSizesAndPlaces) {
    Screen(1024, 768);
    UIWindow* map = windowMgr.MakeWindow(WID_WORLDMAP);
    EXPECT_EQ(map->m_w, 1024);
    EXPECT_EQ(map->m_h, 768);
    UIWindow* ime = windowMgr.MakeWindow(WID_IMECANDIDATE);
    EXPECT_EQ(ime->m_x, 1024 - 292);
    EXPECT_EQ(ime->m_y, 768 - 34);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYSETTING)->m_h, 180);  // no party members
    EXPECT_EQ(windowMgr.MakeWindow(WID_CHAT)->m_h, windowMgr.M_CHATWNDHEIGHT);
    UIWindow* dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);
    EXPECT_EQ(dungeon->m_x, 0);
    EXPECT_EQ(dungeon->m_y, 310);
    EXPECT_EQ(g_memorialDunInfo.state, 1);
    windowMgr.RemoveAllWindows();
    g_memorialDunInfo.x = 40;
    g_memorialDunInfo.y = 50;
    dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);
    EXPECT_EQ(dungeon->m_x, 40);
    EXPECT_EQ(dungeon->m_y, 50);
    windowMgr.RemoveAllWindows();
    g_memorialDunInfo.name.clear();
    EXPECT_EQ(windowMgr.MakeWindow(WID_MEMORIALDUN), nullptr);
    EXPECT_EQ(dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(WID_OTHEREQUIP))->m_isOtherPlayer, 1);
    EXPECT_EQ(dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(WID_EQUIP))->m_isOtherPlayer, 0);
}

TEST_F(MakeWindowFixture, ReuseRulesPerId) {
    struct Case {
        int id;
        bool same;       // the second call returns the first window
        int liveAdded;   // windows the two calls leave live
        int shownAfter;  // the first window's show flag after it was hidden and made again
    };
    const Case cases[] = {
        {8, true, 1, 1},   {122, true, 1, 1},  {20, false, 2, 0}, {6, false, 2, 0},
        {15, true, 1, 0},  {36, true, 1, 0},   {130, true, 1, 0}, {3, false, 2, 0},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        SCOPED_TRACE(c.id);
        UIWindow* first = windowMgr.MakeWindow(c.id);
        ASSERT_NE(first, nullptr);
        first->SetShow(0);
        UIWindow* second = windowMgr.MakeWindow(c.id);
        EXPECT_EQ(first == second, c.same);
        EXPECT_EQ(windowMgr.GetWindowById(c.id), second);
        EXPECT_EQ(LiveCount(), c.liveAdded);
        EXPECT_EQ(first->m_show, c.shownAfter);
    }
    ITEMWNDINFO.show = 0;
    windowMgr.MakeWindow(WID_ITEM);
    EXPECT_EQ(ITEMWNDINFO.show, 1);
}

TEST_F(MakeWindowFixture, IdNinetyNineReplacesItsWindow) {
    UIWindow* first = windowMgr.MakeWindow(WID_ITEMLIST99);
    UIWindow* second = windowMgr.MakeWindow(WID_ITEMLIST99);
    EXPECT_NE(first, second);
    MouseStep(1, 1);  // the pending delete
    EXPECT_FALSE(windowMgr.IsLive(first));
    EXPECT_EQ(windowMgr.GetWindowById(WID_ITEMLIST99), second);
}

TEST_F(MakeWindowFixture, CartAndMailRefuseEachOther) {
    struct Case { int open, refused; };
    for (const Case& c : {Case{117, 40}, Case{118, 40}, Case{40, 117}, Case{40, 118}}) {
        windowMgr.RemoveAllWindows();
        ASSERT_NE(windowMgr.MakeWindow(c.open), nullptr);
        EXPECT_EQ(windowMgr.MakeWindow(c.refused), nullptr) << c.refused;
        EXPECT_EQ(windowMgr.GetWindowById(c.refused), nullptr);
        EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr) << "the refusal shows the chat window";
    }
}

TEST_F(MakeWindowFixture, PreconditionsReturnNull) {
    g_serviceType = 15;
    EXPECT_EQ(windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY), nullptr);
    g_serviceType = 0;
    EXPECT_NE(windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY), nullptr);
    g_session.m_petActorId = -1;
    g_session.m_homunId = -1;
    g_session.m_merId = -1;
    for (int id : {88, 113, 125}) EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(windowMgr.MakeWindow(WID_LUAPLACED157), nullptr);  // no script placement, and no class
}

TEST_F(MakeWindowFixture, GuildWindowOpensThePageOfItsRecord) {
    SetDefaultWndInfo(WndInfoKind::Guild, &GUILDWNDINFO);
    GUILDWNDINFO.page = 3;
    UIWindow* page = windowMgr.MakeWindow(WID_GUILD);
    ASSERT_NE(dynamic_cast<UIGuildSkillWnd*>(page), nullptr);
    EXPECT_EQ(page->m_id, 59);
    EXPECT_EQ(windowMgr.GetWindowById(WID_GUILD), page);
    EXPECT_EQ(windowMgr.GetWindowById(WID_GUILDSKILL), page);
    windowMgr.RemoveAllWindows();
    GUILDWNDINFO.page = 9;  // invalid: the record goes back to its default page 0
    EXPECT_NE(dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILD)), nullptr);
}

TEST_F(MakeWindowFixture, MessengerOnATabAndCompanionsOfTheBasicWindow) {
    EXPECT_EQ(windowMgr.MakeWindow(WID_MESSENGERGROUPTAB), nullptr);
    EXPECT_NE(dynamic_cast<UIMessengerGroupWnd*>(windowMgr.GetWindowById(WID_MESSENGERGROUP)), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_MESSENGERGROUPTAB), nullptr);
    EXPECT_EQ(MESSENGERGROUPWNDINFO.show, 1);
    windowMgr.RemoveAllWindows();

    ITEMWNDINFO.show = 1;
    EQUIPWNDINFO.show = 0;
    SKILLLISTWNDINFO.show = 1;
    MESSENGERGROUPWNDINFO.show = 0;
    windowMgr.MakeWindow(WID_QUEST);
    QUESTWNDINFO.show = 1;
    windowMgr.MakeWindow(WID_BASICINFO);
    EXPECT_NE(windowMgr.GetWindowById(WID_ITEM), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_EQUIP), nullptr);
    EXPECT_NE(windowMgr.GetWindowById(WID_SKILLLIST), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_QUEST), nullptr) << "the quest list is closed, not opened";
    EXPECT_EQ(windowMgr.GetWindowById(WID_MAPZOOM), nullptr) << "no game mode: no minimap";
    EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr);
}

TEST_F(MakeWindowFixture, FollowUpsOpenAndCloseTheirCompanions) {
    struct Case { int first, then; bool open; };
    const Case cases[] = {{21, 11, false}, {49, 37, false}, {143, 134, false}, {50, 23, true}, {42, 41, true},
                          {175, 174, true}};
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        MouseStep(1, 1);
        if (!c.open) windowMgr.MakeWindow(c.first);
        windowMgr.MakeWindow(c.then);
        MouseStep(2, 2);
        EXPECT_EQ(windowMgr.GetWindowById(c.first) != nullptr, c.open) << c.then;
    }
    auto* homun = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(WID_HOMUNSKILLLIST));
    auto* mer = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(WID_MERSKILLLIST));
    EXPECT_EQ(homun->m_kind, 1);
    EXPECT_EQ(mer->m_kind, 2);
    EXPECT_EQ(HOMUNSKILLLISTWNDINFO.show, 1);
}

TEST_F(MakeWindowFixture, PartyBookingWindowsToggle) {
    EXPECT_NE(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_NE(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST), nullptr);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST), nullptr);
    UIWindow* job = windowMgr.MakeWindow(WID_PARTYBOOKINGJOB);
    EXPECT_NE(job, nullptr);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGJOB), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGJOB), job);
    windowMgr.MakeWindow(WID_PARTYBOOKING);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGREG), nullptr);
}

TEST_F(MakeWindowFixture, EveryTrackedIdGoesToTheFrontOfTheRecentList) {
    for (int id : {54, 200, -3, 11, 12}) windowMgr.MakeWindow(id);
    const std::list<int> expected = {12, -3, 200, 54};  // 11 never enters the list
    EXPECT_EQ(windowMgr.GetRecentWindowIds(), expected);
}

TEST_F(MakeWindowFixture, AClickedFrameGoesToTheFrontUnlessItsIdNeverEntersTheList) {
    windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    for (int id : {38, 11, 12}) {
        auto* frame = new UIFrameWnd;
        frame->Create(20, 20);
        windowMgr.AddWindow(frame);
        frame->SetId(id);
        frame->OnLBtnDown(1, 1);
        windowMgr.ReleaseCaptureWindow();
    }
    const std::list<int> expected = {12, 38};  // 11 never enters the list
    EXPECT_EQ(windowMgr.GetRecentWindowIds(), expected);
    windowMgr.m_draggedFrameId = -1;
}

TEST_F(MakeWindowFixture, RecordIsCheckedAndKeepsThePlacementForTheNextOpening) {
    Screen(800, 600);
    ITEMCOLLECTIONWNDINFO = WndInfo{};
    ITEMCOLLECTIONWNDINFO.x = 5000;  // off the screen: back to the default
    UIWindow* window = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    WndInfo defaults;
    SetDefaultWndInfo(WndInfoKind::ItemCollection, &defaults);
    EXPECT_EQ(window->m_x, defaults.x);
    EXPECT_EQ(window->m_y, defaults.y);
    window->Move(30, 40);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMCOLLECTION));
    MouseStep(1, 1);
    EXPECT_EQ(ITEMCOLLECTIONWNDINFO.x, 30);
    EXPECT_EQ(ITEMCOLLECTIONWNDINFO.y, 40);
    window = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    EXPECT_EQ(window->m_x, 30);
    EXPECT_EQ(window->m_y, 40);
}

TEST_F(MakeWindowFixture, ClosingTellsTheStorageAndTheBookingListAndDropsTheLoginPointers) {
    auto* store = dynamic_cast<UIItemStoreWnd*>(windowMgr.MakeWindow(WID_ITEMSTORE));
    ASSERT_NE(store, nullptr);
    for (int& state : store->m_subButtonStates) state = 1;
    windowMgr.MakeWindow(WID_ITEMSTORESUB2);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMSTORESUB2));
    EXPECT_EQ(store->m_subButtonStates[2], 0);
    EXPECT_EQ(store->m_subButtonStates[1] + store->m_subButtonStates[3], 2);
    EXPECT_FALSE(windowMgr.DeleteWindow(WID_ITEMSTORESUB3));  // not open: nothing to tell
    EXPECT_EQ(store->m_subButtonStates[3], 1);

    g_session.m_partyBookingList.m_number = 0;
    windowMgr.MakeWindow(WID_PARTYBOOKING);
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 1);
    g_session.m_partyBookingList.m_number = 0;
    windowMgr.MakeWindow(WID_PARTYBOOKING);  // reused: the flag again
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 1);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_PARTYBOOKING));
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 0);

    // A removed login window is no longer handed out, though it stays live
    // until the next input step.
    for (int id : {int{WID_SELECTCHAR}, int{WID_SELECTCHARINTEGRATION}, int{WID_CHANGENAME}}) {
        UIWindow* window = windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        windowMgr.RemoveWindow(window);
        EXPECT_EQ(windowMgr.GetWindowById(id), nullptr) << id;
        EXPECT_TRUE(windowMgr.IsLive(window)) << id;
        MouseStep(3, 3);
        EXPECT_FALSE(windowMgr.IsLive(window)) << id;
    }
}

TEST_F(MakeWindowFixture, TheInputStepRedrawsTheSkillListUnlessItIsInItsSimpleView) {
    Screen(1024, 768);
    auto* skills = dynamic_cast<UISkillListWnd*>(windowMgr.MakeWindow(WID_SKILLLIST));
    ASSERT_NE(skills, nullptr);
    for (bool simple : {false, true}) {
        skills->m_isSimpleSkillWnd = simple;
        skills->m_isDirty = 0;
        MouseStep(1000, 760);
        EXPECT_EQ(skills->m_isDirty, simple ? 0 : 1) << simple;
    }
}

TEST_F(MakeWindowFixture, CharacterSelectAndIntegrationWindowsFollowTheSession) {
    Screen(1024, 768);
    windowMgr.m_userStateIcons = {{3}, {29}};
    g_session.m_timedDelays = {{577, 9000}};
    windowMgr.MakeWindow(WID_SELECTCHAR);
    EXPECT_TRUE(windowMgr.m_userStateIcons.empty());
    EXPECT_TRUE(g_session.m_timedDelays.empty());
    struct Case { int count, w; };
    for (const Case& c : {Case{12, 540}, Case{13, 783}}) {
        g_session.m_integrationCount = c.count;
        UIWindow* window = windowMgr.MakeWindow(WID_SELECTCHARINTEGRATION);
        EXPECT_EQ(window->m_w, c.w) << c.count;
        EXPECT_EQ(window->m_x, (1024 - c.w) / 2) << c.count;
        EXPECT_EQ(window->m_y, (768 - 400) / 2) << c.count;
    }
    g_session.m_integrationCount = 0;
}

// The script's placements: a size and a place on a 1024 x 768 screen, scaled
// to the real one; an answer that is no number, or no size or place a screen
// can hold, counts as a failed call.
TEST_F(MakeWindowFixture, ScriptPlacedWindowsTakeOnlyPlacementsAScreenHolds) {
    Screen(800, 600);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts->IsOpen()) scripts->Open();
    const std::string script =
        "places = {}\n"
        "function GetWindowInfo(id) local p = places[id] if p then return p[1], p[2], p[3], p[4] end end\n";
    ASSERT_TRUE(scripts->RunText("places", script.c_str(), script.size()));
    const auto place = [scripts](int id, const std::string& values) {
        const std::string line = "places[" + std::to_string(id) + "] = {" + values + "}";
        ASSERT_TRUE(scripts->RunText("place", line.c_str(), line.size())) << line;
    };
    const char* refused[] = {"", "200, 100, 512", "'wide', 100, 0, 0", "200, {}, 0, 0", "0/0, 100, 0, 0",
                             "1e12, 100, 0, 0", "-5, 100, 0, 0", "200, 100, 1e9, 0", "200, 100, 0, -1e300"};
    for (const char* values : refused) {
        place(156, values);
        EXPECT_EQ(windowMgr.MakeWindow(WID_HOTKEY), nullptr) << values;
        EXPECT_EQ(LiveCount(), 0) << values;
    }
    place(156, "200, 100, 512, 384");
    UIWindow* hotKeys = windowMgr.MakeWindow(WID_HOTKEY);
    ASSERT_NE(dynamic_cast<UIHotKeyWnd*>(hotKeys), nullptr);
    EXPECT_EQ(hotKeys->m_w, 200);
    EXPECT_EQ(hotKeys->m_h, 100);
    EXPECT_EQ(hotKeys->m_x, 400);
    EXPECT_EQ(hotKeys->m_y, 300);
    EXPECT_EQ(hotKeys->m_id, 156);
    EXPECT_EQ(windowMgr.MakeWindow(WID_HOTKEY), hotKeys);
    place(157, "10, 10, 0, 0");
    EXPECT_EQ(windowMgr.MakeWindow(WID_LUAPLACED157), nullptr);  // no class
    place(159, "'60', 30, 0, 0");                  // a numeric text is a number
    EXPECT_NE(dynamic_cast<UIQuickSlotWnd*>(windowMgr.MakeWindow(WID_QUICKSLOT)), nullptr);

    for (int id : {156, 159}) {
        UIWindow* window = windowMgr.GetWindowById(id);
        EXPECT_TRUE(windowMgr.DeleteWindow(id)) << id;
        EXPECT_EQ(windowMgr.GetWindowById(id), nullptr) << id;
        MouseStep(4, 4);
        EXPECT_FALSE(windowMgr.IsLive(window)) << id;
    }
}

TEST_F(MakeWindowFixture, ScriptPlacedWindowsFailWithoutTheScript) {
    for (int id : {156, 157, 158, 159, 165, 166, 167}) {
        EXPECT_EQ(windowMgr.MakeLuaPlacedWindow(id), nullptr) << id;
        EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
    }
}

}  // namespace
