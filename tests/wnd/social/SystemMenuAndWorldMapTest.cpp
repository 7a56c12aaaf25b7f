// The system menu, the escape box and the world map, made by the window
// manager: the buttons' mode messages and closes, the option windows toggled,
// Enter in the escape box; the world map's areas from the party list, their
// colours, hovering, the member box kept on the screen and the developer click.
#include <gtest/gtest.h>

#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "session/ModeMsgId.h"
#include "engine/render/Renderer.h"
#include "session/Session.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "ui/controls/UIButton.h"
#include "wnd/social/UIEsc129Wnd.h"
#include "wnd/social/UISystemMenuWnd.h"
#include "wnd/social/UIWorldMapWnd.h"

namespace {

using socialtest::SentMsg;

class MenusAndMap : public socialtest::SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_session.SetPlayerName("Hero");
        g_session.m_partyMembers.clear();
        g_session.m_mapPosByName.clear();
        g_session.m_mapPosGroups.clear();
        g_session.m_mapPosGroupBounds.clear();
        // World-picture rectangles (1280 x 1024 under the title): a 640 x 480 screen halves x.
        const char* names[] = {"alpha.rsw", "beta.rsw", "gamma.rsw"};
        g_session.m_mapPosGroups.resize(1);
        SessionGameLink link = GetSessionGameLink();
        link.screenSize = [](int* width, int* height) {
            *width = 640;
            *height = 480;
            return true;
        };
        SetSessionGameLink(link);
        for (int i = 0; i < 3; ++i) {
            const int left = i == 2 ? 1000 : 100 + 300 * i;
            const MapPosInfo rect{left, 100, left + 200, 300, 1};
            g_session.m_mapPosByName[names[i]] = rect;
            MapPosInfo scaled = rect;
            CSession::ScaleRectToScreen(&scaled, 640, 480);
            g_session.m_mapPosGroups[0][names[i]] = scaled;
        }
        g_session.m_mapPosGroupBounds[0] = MapPosInfo{0, 0, 640, 480, 1};
    }
    void TearDown() override {
        g_session.m_partyMembers.clear();
        ConnectGameHooks();  // start-up's entries again
        SocialWndFixture::TearDown();
    }
    static void Member(const char* name, const char* map, int offline) {
        GroupMemberInfo m;
        m.valid = 1;
        m.name = name;
        m.mapName = map;
        m.offline = offline;
        g_session.m_partyMembers.push_back(m);
    }
};

TEST_F(MenusAndMap, TheSystemMenuSendsItsChoicesAndToggles) {
    const auto sent = WithMode([&] {
        auto* menu = dynamic_cast<UISystemMenuWnd*>(windowMgr.MakeWindow(WID_SYSTEMMENU));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_menuMode, UISystemMenuWnd::kAlive);
        EXPECT_EQ(menu->m_h, 162);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(menu->m_buttons[k]->m_x, 29);
            EXPECT_EQ(menu->m_buttons[k]->m_y, 22 + 23 * k);
        }
        EXPECT_LT(menu->m_buttons[6]->m_x, 0);
        EXPECT_LT(menu->m_buttons[7]->m_x, 0);
        // The option window's button opens and closes it; the menu stays.
        menu->SendMsg(nullptr, UM_COMMAND, 307, 0, 0);
        EXPECT_TRUE(Exists(13));
        menu->SendMsg(nullptr, UM_COMMAND, 307, 0, 0);
        Frame();
        EXPECT_FALSE(Exists(13));
        EXPECT_TRUE(Exists(WID_SYSTEMMENU));
        menu->SendMsg(nullptr, UM_COMMAND, 309, 0, 0);
        Frame();
        EXPECT_FALSE(Exists(WID_SYSTEMMENU));
        // Leaving the game from the escape box; Enter chooses character select.
        UIWindow* esc = windowMgr.MakeWindow(WID_ESC129);
        ASSERT_NE(esc, nullptr);
        esc->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        Frame();
        EXPECT_FALSE(Exists(WID_ESC129));
        windowMgr.MakeWindow(WID_ESC129)->SendMsg(nullptr, UM_COMMAND, 189, 0, 0);
        windowMgr.MakeWindow(WID_ESC129)->SendMsg(nullptr, UM_COMMAND, 123, 0, 0);
    });
    const std::vector<SentMsg> expected = {{MM_REQ_PKT_00B2, 1, 0, 0}, {MM_REQ_PKT_00B2, 1, 0, 0}, {MM_ID_88, 0, 0, 0}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MenusAndMap, PartyMembersMakeOneAreaPerMapInTheirColours) {
    Member("Ann", "alpha.rsw", 0);
    Member("Bob", "alpha.rsw", 0);
    Member("Cid", "beta.rsw", 0);
    Member("Dee", "gamma.rsw", 1);     // offline: not shown
    Member("Eve", "nowhere.rsw", 0);  // no rectangle: not shown
    auto* map = dynamic_cast<UIWorldMapWnd*>(windowMgr.MakeWindow(WID_WORLDMAP));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_w, 640);
    ASSERT_EQ(map->m_areas.size(), 2u);
    EXPECT_EQ(map->m_areas.front().m_memberNames, (std::list<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(map->m_areas.back().m_mapName, "beta.rsw");
    const MapPosInfo& alpha = map->m_areas.front().m_mapPos;
    EXPECT_EQ(alpha.m_left, 50);
    EXPECT_EQ(alpha.m_right, 150);

    // Pointing inside alpha: its area and its map; a draw places the preview and the names.
    map->OnMouseMove(100, 100);
    ASSERT_NE(map->m_hoveredArea, nullptr);
    ASSERT_NE(map->m_hoveredMap, nullptr);
    EXPECT_EQ(map->m_hoveredMap->m_mapName, "alpha.rsw");
    map->OnDraw();
    map->OnDraw();
    ASSERT_NE(map->m_previewRect, nullptr);
    EXPECT_EQ(map->m_previewRect->m_left, alpha.m_right + 10);
    ASSERT_NE(map->m_namesBox, nullptr);
    EXPECT_EQ(map->m_namesBox->x, map->m_previewRect->m_right + 10);
    // A map near the right edge (gamma, 500..600, its member offline) puts the preview left of it.
    map->OnMouseMove(550, 100);
    EXPECT_EQ(map->m_hoveredArea, nullptr);
    ASSERT_NE(map->m_hoveredMap, nullptr);
    map->OnDraw();
    EXPECT_EQ(map->m_previewRect->m_left, 500 - 140);
    EXPECT_EQ(map->m_namesBox, nullptr);

    // The buttons: "mob" and "view" exclude each other.
    map->SendMsg(nullptr, UM_COMMAND, UIWorldMapWnd::kCmdMob, 0, 0);
    EXPECT_TRUE(map->m_showMobMap);
    map->SendMsg(nullptr, UM_COMMAND, UIWorldMapWnd::kCmdView, 0, 0);
    EXPECT_FALSE(map->m_showMobMap);
    EXPECT_TRUE(map->m_viewAllMaps);
    map->SendMsg(nullptr, UIWorldMapWnd::kMsgRebuild, 0, 0, 0);
    EXPECT_FALSE(map->m_viewAllMaps);
    EXPECT_EQ(map->m_areas.size(), 2u);
}

TEST_F(MenusAndMap, MapNamesLoseTheirExtensionAndShortNamesStayWhole) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {{"alpha.rsw", "alpha"}, {".rsw", ""}, {"abc", "abc"}, {"", ""}, {"ab.cd", "a"}};
    for (const auto& c : cases) EXPECT_EQ(UIWorldMapWnd::WithoutExtension(c.name), c.label) << c.name;
}

TEST_F(MenusAndMap, TheDeveloperClickNeedsItsMarkerAndKeepsOnlyMacroLines) {
    auto* map = dynamic_cast<UIWorldMapWnd*>(windowMgr.MakeWindow(WID_WORLDMAP));
    ASSERT_NE(map, nullptr);
    map->OnMouseMove(100, 100);
    for (std::string& line : g_session.m_chatMacros) line.clear();
    static const char kScript[] = "SaveToMacroLine = 12\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("macro", kScript, sizeof kScript - 1));
    const auto sent = WithMode([&] { map->OnLBtnDown(100, 100); });
    EXPECT_TRUE(sent.empty()) << "no marker file, no command";
    for (const std::string& line : g_session.m_chatMacros) EXPECT_TRUE(line.empty());
}

}  // namespace
