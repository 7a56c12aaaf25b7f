// The hooks start-up connects, on the program's own objects. After the
// program's own ConnectLayerHooks (which runs ConnectGameHooks),
// RegisterWindowMakers and ConnectBoxMakers, every entry of every hook table
// and every hook slot (the single setters and box makers) that the lower
// tiers declare is set, every window id MakeWindow handles has its row, every
// hot-key action of a family's window its runner and every window role its
// window. Then the game link's world entries at work,
// with a game mode of the program's own current, its world and the program's
// connection to a scripted zone server: a monster's line shows with its name,
// "/hi" whispers every friend, and the chat-ban count counts the bans of an
// actor in view (asking the server for its account name).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/startup/GameHooks.h"
#include "app/startup/LayerHooks.h"
#include "app/startup/ProgramModes.h"
#include "app/startup/WindowMakers.h"
#include "app/text/LanguageSupport.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneLink.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "platform/log/HookEntry.h"
#include "platform/win/Win.h"
#include "platform/window/MessageDrain.h"
#include "session/GameLink.h"
#include "session/GroupMemberInfo.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "tests/support/DiskFile.h"
#include "tests/support/GameBodyMode.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "session/WindowLink.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"

namespace {

// A hook table is a struct of function pointers, one per entry: its size
// tells how many entries it declares, so a new entry fails the count below
// until it is listed with the others.
template <class Table>
constexpr std::size_t EntryCount() {
    return sizeof(Table) / sizeof(void (*)());
}

// Every hook back to its unset state, so that only start-up can set it again.
void DisconnectEveryHook() {
    ForEachHookSlot([](HookSlotBase& slot) { slot.Clear(); });
    SetSessionGameLink({});
    SetGameZoneLink({});
    SetSessionWindowLink({});
    SetWindowMgrLink({});
    windowMgr = UIWindowMgr();  // no window rows, roles or hot keys
    SetPartyBookingLink({});
}

// Not checked here, as start-up leaves them to their owners or to tests:
// the game mode connects the actor host while it runs. The trace, clock, modal box, scheduler
// time, mouse reading, sprite quad, day-of-month, pick box, combat event,
// overlay draw, game packet and message-text read sinks are test seams:
// unset, the program takes its own road.
TEST(GameHooks, StartUpConnectsEveryEntryOfEveryHook) {
    DisconnectEveryHook();
    ConnectLayerHooks();
    RegisterWindowMakers();
    ConnectBoxMakers();

    const SessionGameLink& game = GetSessionGameLink();
    const SessionWindowLink& windows = GetSessionWindowLink();
    const WindowMgrLink& manager = GetWindowMgrLink();
    const GameZoneLink& zone = GetGameZoneLink();
    const PartyBookingLink& booking = GetPartyBookingLink();
    EXPECT_EQ(EntryCount<SessionGameLink>(), 18u) << "a new entry of the session's game link: list it below";
    EXPECT_EQ(EntryCount<GameZoneLink>(), 1u) << "a new entry of the game mode's zone link: list it below";
    EXPECT_EQ(EntryCount<SessionWindowLink>(), 5u) << "a new entry of the session's window link: list it below";
    EXPECT_EQ(EntryCount<WindowMgrLink>(), 8u) << "a new entry of the window manager's link: list it below";
    EXPECT_EQ(EntryCount<PartyBookingLink>(), 4u) << "a new entry of the party-booking link: list it below";
    const struct {
        const char* name;
        bool set;
    } hooks[] = {
        {"game link: pendingStatRaise", game.pendingStatRaise != nullptr},
        {"game link: charName", game.charName != nullptr},
        {"game link: hasActor", game.hasActor != nullptr},
        {"game link: actorName", game.actorName != nullptr},
        {"game link: requestAccountName", game.requestAccountName != nullptr},
        {"game link: whisper", game.whisper != nullptr},
        {"game link: playWave", game.playWave != nullptr},
        {"game link: okBox", game.okBox != nullptr},
        {"game link: stopCompanion", game.stopCompanion != nullptr},
        {"zone link: dispatchPackets", zone.dispatchPackets != nullptr},
        {"game link: findWorldActor", game.findWorldActor != nullptr},
        {"game link: worldPlayerId", game.worldPlayerId != nullptr},
        {"game link: freeAttackFlag", game.freeAttackFlag != nullptr},
        {"game link: mapFlag2", game.mapFlag2 != nullptr},
        {"game link: redrawBasicInfo", game.redrawBasicInfo != nullptr},
        {"game link: relayoutBasicInfo", game.relayoutBasicInfo != nullptr},
        {"game link: refreshOwnHpGauge", game.refreshOwnHpGauge != nullptr},
        {"game link: requestShortcut", game.requestShortcut != nullptr},
        {"game link: screenSize", game.screenSize != nullptr},
        {"window link: addChatLine", windows.addChatLine != nullptr},
        {"window link: sendToWindow", windows.sendToWindow != nullptr},
        {"window link: refreshItemWindows", windows.refreshItemWindows != nullptr},
        {"window link: refreshDataWindows", windows.refreshDataWindows != nullptr},
        {"window link: curSkinName", windows.curSkinName != nullptr},
        {"window manager: worldMapDirectDraw", manager.worldMapDirectDraw != nullptr},
        {"window manager: basicInfoDirectDraw", manager.basicInfoDirectDraw != nullptr},
        {"window manager: hideAllEffect", manager.hideAllEffect != nullptr},
        {"window manager: makeSubChatWnd", manager.makeSubChatWnd != nullptr},
        {"window manager: makeBalloon", manager.makeBalloon != nullptr},
        {"window manager: fillBalloon", manager.fillBalloon != nullptr},
        {"window manager: makeWhisperWnd", manager.makeWhisperWnd != nullptr},
        {"window manager: setWhisperNames", manager.setWhisperNames != nullptr},
        {"party booking: isListWindowOpen", booking.isListWindowOpen != nullptr},
        {"party booking: windowFilter", booking.windowFilter != nullptr},
        {"party booking: notifyNewEntry", booking.notifyNewEntry != nullptr},
        {"party booking: cutToRowWidth", booking.cutToRowWidth != nullptr},
    };
    for (const auto& hook : hooks) EXPECT_TRUE(hook.set) << hook.name;
    // Every single setter and box maker is a slot that lists itself: each one
    // alive is set, whatever its folder. The walk reaches the lowest and the
    // highest owners.
    std::set<std::string> slots;
    ForEachHookSlot([&](HookSlotBase& slot) {
        const std::string name = std::string(slot.Table()) + ": " + slot.Name();
        slots.insert(name);
        EXPECT_TRUE(slot.IsSet()) << name;
    });
    EXPECT_EQ(slots.count("error box: owner"), 1u);
    EXPECT_EQ(slots.count("window manager: modal box"), 1u);
    EXPECT_EQ(g_modeMgr.GetModeFactory(), MakeProgramMode) << "the program's own modes";
    // Every window id MakeWindow handles has the row of its family.
    for (int id = 0; id <= kLastWindowId; ++id) {
        if (IsHandledWindowId(id)) {
            EXPECT_NE(windowMgr.FindWindowRule(id), nullptr) << "window maker of id " << id;
        }
    }
    // Every hot-key action up to 71 is a window's, set by its family, but for the
    // few of no window the manager runs itself.
    const std::set<int> ownActions = {48, 52, 56, 57, 62, 63, 66, 71};
    int familyActions = 0;
    for (int action = 0; action <= 71; ++action) {
        if (ownActions.count(action)) continue;
        ++familyActions;
        EXPECT_TRUE(windowMgr.HasHotKeyAction(action)) << "hot key: action " << action;
    }
    EXPECT_EQ(familyActions, 64);
    // Every window the toolkit's own services reach is named by its family,
    // and names the window the role is for.
    const struct {
        WindowRole role;
        int id;
    } roles[] = {
        {WindowRole::Chat, WID_CHAT},
        {WindowRole::SubChatTop, WID_SUBCHATST},
        {WindowRole::SubChatBottom, WID_SUBCHATBT},
        {WindowRole::ChatToggle, WID_CHATTOGGLE},
        {WindowRole::ChatRoom, WID_CHATROOM},
        {WindowRole::Loading, WID_LOADING},
        {WindowRole::ImeCandidates, WID_IMECANDIDATE},
        {WindowRole::WorldMap, WID_WORLDMAP},
        {WindowRole::BasicInfo, WID_BASICINFO},
        {WindowRole::MapZoom, WID_MAPZOOM},
        {WindowRole::HotKeys, WID_HOTKEY},
        {WindowRole::DropDownList, WID_DROPDOWNLIST},
        {WindowRole::SayDialog, WID_SAYDIALOG},
        {WindowRole::SystemMenu, WID_SYSTEMMENU},
        {WindowRole::AutoReply, WID_OK116},
        {WindowRole::MemorialDun, WID_MEMORIALDUN},
        {WindowRole::ShortcutBar, WID_SHORTCUT},
        {WindowRole::QuickSlots, WID_QUICKSLOT},
        {WindowRole::ItemDropCount, WID_ITEMDROPCNT},
        {WindowRole::SkillDescription, WID_SKILLDESCRIBE},
        {WindowRole::SkillList, WID_SKILLLIST},
        {WindowRole::Exchange, WID_EXCHANGE},
        {WindowRole::AuctionMenu, WID_AUCTIONMENU},
        {WindowRole::ImeState, WID_IMESTATE},
    };
    std::set<int> named;
    for (const auto& r : roles) {
        named.insert(static_cast<int>(r.role));
        EXPECT_EQ(windowMgr.RoleId(r.role), r.id) << "window role " << static_cast<int>(r.role);
    }
    for (int role = 0; role < static_cast<int>(WindowRole::Count); ++role) {
        EXPECT_GE(windowMgr.RoleId(static_cast<WindowRole>(role)), 0) << "window role " << role;
        EXPECT_EQ(named.count(role), 1u) << "window role " << role << ": list its window above";
    }
    // The test program answers boxes itself.
    ConnectNoBoxMakers();
}

// A key the input method took reaches the language object start-up connected
// it to: with the phonetic language current, three keys spell its reading.
TEST(GameHooks, AKeyTheInputMethodTookReachesTheCurrentLanguage) {
    DisconnectEveryHook();
    ConnectLayerHooks();
    ConnectNoBoxMakers();
    CLanguageSupportCJK cjk;
    CLanguageSupport* const shipped = g_languageSupport;
    g_languageSupport = &cjk;
    for (unsigned vk : {'5', 'J', '3'}) ForwardImeKey(vk);
    g_languageSupport = shipped;
    EXPECT_EQ(std::string(cjk.GetReadingText(), 8), std::string("\xa3\xa4\xa3\xb9\0\0\xa3\xbe", 8));
}

// What the factory start-up connects makes: the program's login mode, and its
// game mode for the game type, each known to the mode manager as such.
TEST(GameHooks, StartUpGivesTheModeManagerTheProgramsOwnModes) {
    g_modeMgr.SetModeFactory(nullptr);
    ConnectLayerHooks();
    const CModeMgr::ModeFactory make = g_modeMgr.GetModeFactory();
    ASSERT_NE(make, nullptr);
    const std::unique_ptr<CMode> login(make(MODE_LOGIN));
    const std::unique_ptr<CMode> game(make(MODE_GAME));
    ASSERT_NE(dynamic_cast<CLoginMode*>(login.get()), nullptr);
    ASSERT_NE(dynamic_cast<CGameMode*>(game.get()), nullptr);
    EXPECT_EQ(login->AsLoginMode(), login.get());
    EXPECT_EQ(login->AsGameMode(), nullptr);
    EXPECT_EQ(game->AsGameMode(), game.get());
    EXPECT_EQ(game->AsLoginMode(), nullptr);
}

constexpr std::uint32_t kUser = 77, kMonster = 5001, kStranger = 5002;
constexpr int kMonsterJob = 1002;
constexpr DWORD kHangGuardMs = 60000;  // only a hang runs into it

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

// The whole 0x0096 body after its length: the 24-byte target field and the text with its zero.
PacketCheck WhisperTo(const std::string& name, const std::string& text) {
    return [name, text](ByteReader& r) {
        const std::size_t length = 4 + r.Remaining();
        std::string field(24, '\0');
        for (char& c : field) c = static_cast<char>(r.U8());
        std::string got(r.Remaining(), '\0');
        for (char& c : got) c = static_cast<char>(r.U8());
        std::string wanted = name;
        wanted.resize(24, '\0');
        return !r.Failed() && length == 29 + text.size() && field == wanted && got == text + '\0';
    };
}

// The game mode of the program's own, current while the body runs, over a
// world of its own; the program's connection goes to a scripted zone server.
class ConnectedGameLink : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
    void SetUp() override {
        ConnectLayerHooks();  // what start-up connects, whatever a case before set
        SetGamePacketSink(nullptr);
        g_serviceType = 0;
        LoadMsgStringTable();
        g_session.m_userActorId = static_cast<std::int32_t>(kUser);
        g_session.SetPlayerName("Hero");
        WindowState().m_pendingChatLines.clear();
        WindowState().m_chatText.clear();
    }
    void TearDown() override {
        CConnection::GetInstance()->Disconnect();
        CConnection::GetInstance()->ResetQueues();
    }
    // Runs the body with the program's game mode current and a world with one monster in view.
    static bool WithMonsterInView(const std::function<void(CGameMode&, CGameActor&)>& body) {
        return GameBodyMode::RunBody([&](CGameMode& mode) {
            mode.AdoptWorld(std::make_unique<CWorld>());
            auto* monster = new CGameActor;
            monster->SetJob(kMonsterJob);
            monster->m_id = kMonster;
            mode.GetWorld()->m_objects.push_back(monster);
            mode.GetWorld()->m_actors.push_back(monster);
            body(mode, *monster);
            mode.GetWorld()->ClearObjects();
        });
    }
    // Polls the program's connection until the server has the packets it waits for (or has ended).
    static bool PollUntil(ScriptedPeer& zone, const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        while (!done() && !zone.Done()) {
            CConnection::GetInstance()->Poll();
            if (GetTickCount() - start > kHangGuardMs) return false;
            Sleep(1);
        }
        return done();
    }
};

TEST_F(ConnectedGameLink, AMonstersLineShowsWithItsName) {
    g_session.InitJobNameTable();
    const char* job = g_session.GetJobResName(kMonsterJob);
    ASSERT_NE(job, nullptr);
    const std::string name = LowerAscii(job);
    ASSERT_TRUE(WriteDiskFile("data\\MonsterTalkTable.xml",
                              "<enemy_monster_talk_table><" + name + "><attack>Stones fall on you</attack></" +
                                  name + "></enemy_monster_talk_table>"));
    g_session.LoadTalkTables();
    g_session.m_isHideTalkMsg = g_session.m_isHideTalkMsg2 = 0;
    ASSERT_TRUE(WithMonsterInView([&](CGameMode& mode, CGameActor& monster) {
        mode.m_actorNames[kMonster] = "Quarrel Stone";
        // 0x008a: [2] actor [6] target [10] start [14] attack motion [18] attacked motion
        // [22] i16 damage [24] i16 count [26] u8 type [27] i16 second damage
        char packet[29] = {};
        const auto put32 = [&](int at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) packet[at + i] = static_cast<char>(v >> (8 * i));
        };
        packet[0] = static_cast<char>(0x8a);
        put32(2, kMonster);
        put32(6, kUser);
        packet[22] = 5;
        packet[24] = 1;
        ASSERT_TRUE(mode.DispatchZonePacket(packet, sizeof packet));
        ASSERT_FALSE(WindowState().m_pendingChatLines.empty());
        EXPECT_EQ(WindowState().m_pendingChatLines.back().text, "Quarrel Stone : Stones fall on you");
        EXPECT_NE(monster.m_sayWnd, nullptr) << "the line over its head too";
    }));
}

// The session's view of the world is the running mode's: the mode whose actor
// host is connected.
TEST_F(ConnectedGameLink, TheSessionSeesTheWorldOfTheModeThatRuns) {
    ASSERT_TRUE(WithMonsterInView([&](CGameMode& mode, CGameActor& monster) {
        mode.GetWorld()->m_isFreeAttackMap = 1;
        mode.ConnectActorHost();
        EXPECT_EQ(g_session.FindActor(kMonster), &monster);
        EXPECT_TRUE(g_session.IsFreeAttackMap());
        mode.DisconnectActorHost();
        EXPECT_EQ(g_session.FindActor(kMonster), nullptr);
        EXPECT_FALSE(g_session.IsFreeAttackMap());
    }));
}

// Three friends, so the greetings after the second are not taken for a repeated line.
TEST_F(ConnectedGameLink, HiWhispersEveryFriendThroughTheServer) {
    const std::vector<std::string> friends = {"Bryn", "Cael", "Dara"};
    ScriptedPeer zone("zone", 65536);
    PeerScript script;
    script.Accept();
    for (const std::string& name : friends) script.Expect(0x0096, WhisperTo(name, "(Hi) *^_^*"), "to " + name);
    zone.Run(script.WaitForClose());
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    g_session.ClearFriends();
    for (const std::string& name : friends) {
        GroupMemberInfo record;
        record.valid = 1;
        record.name = name;
        g_session.AddOrUpdateFriend(record);
    }
    g_pendingGreetingWhispers = 0;
    ASSERT_TRUE(GameBodyMode::RunBody([&](CGameMode& mode) {
        int command = 0;
        std::string args[3];
        g_session.ParseChatCommand("/hi", &command, args);
        ASSERT_EQ(command, 150);
        mode.SendMsg(MM_CHATCOMMAND, command, reinterpret_cast<std::intptr_t>(args), 0);
        EXPECT_TRUE(PollUntil(zone, [&] { return zone.PacketsOf(0x0096).size() >= friends.size(); }))
            << zone.Error();
    }));
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(g_pendingGreetingWhispers, 3);
    g_session.ClearFriends();
    g_pendingGreetingWhispers = 0;
}

TEST_F(ConnectedGameLink, TheChatBanCountCountsTheBansOfAnActorInView) {
    std::remove("ProhibitionLog.gd");
    g_session.m_prohibitionLog.clear();
    g_session.m_accountNameRequests.clear();
    g_session.m_serverName = "Vale";
    ScriptedPeer zone("zone", 65536);
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x01df, [](ByteReader& r) { return r.U32() == kMonster && r.Remaining() == 0; },
                         "the monster's account name")
                 .WaitForClose());
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    ASSERT_TRUE(WithMonsterInView([&](CGameMode& mode, CGameActor&) {
        mode.m_actorNames[kMonster] = "Quarrel Stone";
        EXPECT_EQ(g_session.FindChatBanRecords(kMonster), 0);
        g_session.AddChatBanRecord(kMonster, 30);
        g_session.AddChatBanRecord(kMonster, 60);
        g_session.AddChatBanRecord(kStranger, 10);  // not in view: not logged
        EXPECT_EQ(g_session.FindChatBanRecords(kMonster), 2);
        EXPECT_EQ(g_session.FindChatBanRecords(kStranger), -1);
        ASSERT_EQ(g_session.m_prohibitionLog.size(), 2u);
        EXPECT_STREQ(g_session.m_prohibitionLog[0].m_characterName, "Quarrel Stone");
        EXPECT_TRUE(PollUntil(zone, [&] { return !zone.PacketsOf(0x01df).empty(); })) << zone.Error();
    }));
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(zone.PacketsOf(0x01df).size(), 1u) << "asked once while the answer is awaited";
    g_session.m_prohibitionLog.clear();
    g_session.m_accountNameRequests.clear();
    g_session.m_serverName.clear();
}

}  // namespace
