// The main chat window in the whole program against the scripted zone server:
// a line typed into the window goes out as chat, and the server's public,
// party and guild lines, a siege notice and an announcement land in the tabs
// and the detached window whose filters take their kinds. The frame is kept
// as a screenshot; the world map and the system menu are opened over it.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIMenuList.h"
#include "wnd/social/ChatSubWndInfo.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UISubChatWnd.h"
#include "wnd/social/UISystemMenuWnd.h"
#include "wnd/social/UIWorldMapWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304, kAnn = 77;
const std::vector<int> kTicks = {0x0089, 0x007e, 0x0090};

PeerBytes Bytes(const std::string& s) { return PeerBytes(s.begin(), s.end()); }
PeerBytes Id(std::uint32_t v) {
    PeerBytes out;
    PutU32(out, v);
    return out;
}

ChatSubWndInfo Tab(const char* name, std::initializer_list<int> kinds) {
    ChatSubWndInfo info;
    info.name = name;
    for (int kind : kinds) info.options[kind] = 1;
    return info;
}

bool Holds(const UIChatListBox* list, const std::string& line) {
    return std::find(list->m_rawLines.begin(), list->m_rawLines.end(), line) != list->m_rawLines.end();
}

TEST(ChatPlay, LinesOfEachKindLandInTheirTabs) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_session.SetPlayerName("Hero");
    g_session.InitChatCommandTable();
    // No emotion script in this folder: no line is an emotion.
    static const char kScript[] = "function ReqEmotionByMsgStr(word) return -1 end\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("chat", kScript, sizeof kScript - 1));
    g_session.m_canDragWnd = 1;
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
    g_chatWndInfoMain[0] = Tab("General", {0, 1, 3, 4, 20});
    g_chatWndInfoMain[1] = Tab("Party", {3});
    g_chatWndInfoMain[2] = Tab("Guild", {4, 13});
    g_chatWndInfoDetached[0] = Tab("Public", {1});
    g_chatWndInfoDetached[0].x = 330;
    g_chatWndInfoDetached[0].y = 120;
    // The sample's world-map table, for the map window.
    const std::string mapPos = SampleSessionFiles("jellop").at("mapPosTable.txt");
    WriteDataFile("mapPosTable.txt", std::vector<std::uint8_t>(mapPos.begin(), mapPos.end()));
    ScriptedPeer zone("zone", kPeerBuffers);
    std::string typed;
    zone.Run(EnterGameZone()
                 .ExpectPassingOver(0x00f3, kTicks,
                                    [&](ByteReader& r) {
                                        while (r.Remaining() > 0) typed.push_back(static_cast<char>(r.U8()));
                                        return !r.Failed();
                                    },
                                    "typed line")
                 .SendTogether({PeerPacket(0x008e, Bytes("Hero : hello harbour")),
                                PeerPacket(0x008d, Joined({Id(kAnn), Bytes("Ann : fair winds")})),
                                PeerPacket(0x0109, Joined({Id(kAnn), Bytes("Ann : party at the docks")})),
                                PeerPacket(0x017f, Bytes("Bob : guild hall tonight")),
                                PeerPacket(0x009a, Bytes("ssssSiege at dusk")),
                                PeerPacket(0x009a, Bytes("Server notice"))})
                 .WaitForClose());

    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.LoadMapPosTable();
        g_session.ScaleMapPosTable();
        WindowState().m_chatMode = 1;
        auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
        ASSERT_NE(chat, nullptr);
        windowMgr.ShowWindow(WID_CHAT, 1);
        chat->SetSizeStep(7);
        auto* pub = dynamic_cast<UISubChatWnd*>(windowMgr.GetSubChatWindow(0));
        ASSERT_NE(pub, nullptr);
        ASSERT_EQ(chat->m_tabLists.size(), 3u);

        chat->m_msgBox->SetText("hello harbour");
        chat->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        UIChatListBox* general = chat->m_tabLists[0];
        ASSERT_TRUE(frames([&] { return Holds(general, "Server notice"); })) << zone.Error();

        // Public lines in the general tab and the detached window; party and guild in their tabs.
        const struct {
            const char* line;
            bool general, party, guild, detached;
        } landed[] = {
            {"Hero : hello harbour", true, false, false, true},
            {"Ann : fair winds", true, false, false, true},
            {"Ann : party at the docks", true, true, false, false},
            {"Bob : guild hall tonight", true, false, true, false},
            {"Siege at dusk", false, false, true, false},
            {"Server notice", true, true, true, true},
        };
        for (const auto& l : landed) {
            EXPECT_EQ(Holds(general, l.line), l.general) << l.line;
            EXPECT_EQ(Holds(chat->m_tabLists[1], l.line), l.party) << l.line;
            EXPECT_EQ(Holds(chat->m_tabLists[2], l.line), l.guild) << l.line;
            EXPECT_EQ(Holds(pub->m_chatList, l.line), l.detached) << l.line;
        }
        // The speaker's name goes with the line; the player's own has none.
        const auto& extras = general->m_rawExtras;
        EXPECT_EQ(extras[static_cast<std::size_t>(std::find(general->m_rawLines.begin(), general->m_rawLines.end(),
                                                            std::string("Ann : fair winds")) -
                                                  general->m_rawLines.begin())],
                  "Ann");
        EXPECT_EQ(extras.front(), "");
        KeepFrame(mode, "chat-play-tabs.bmp");

        // The party tab shown, then the world map and the system menu over the chat.
        chat->SendMsg(chat->m_tabBar, UM_TABCHANGED, 1, 0, 0);
        KeepFrame(mode, "chat-play-party.bmp");
        auto* map = dynamic_cast<UIWorldMapWnd*>(windowMgr.MakeWindow(WID_WORLDMAP));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->m_areas.size(), 1u);
        EXPECT_EQ(map->m_areas.front().m_memberNames.front(), "Hero");
        const MapPosInfo& area = map->m_areas.front().m_mapPos;
        map->OnMouseMove((area.m_left + area.m_right) / 2, (area.m_top + area.m_bottom) / 2);
        ASSERT_NE(map->m_hoveredMap, nullptr);
        EXPECT_EQ(map->m_hoveredMap->m_mapName, "sample.rsw");
        KeepFrame(mode, "chat-play-worldmap.bmp");
        map->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        frames([] { return windowMgr.GetWindow(WID_WORLDMAP) == nullptr; });
        auto* menu = dynamic_cast<UISystemMenuWnd*>(windowMgr.MakeWindow(WID_SYSTEMMENU));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_h, 162);
        KeepFrame(mode, "chat-play-menu.bmp");
        CConnection::GetInstance()->Disconnect();
    });
    EXPECT_NE(typed.find("Hero : hello harbour"), std::string::npos) << typed;
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
}

}  // namespace
