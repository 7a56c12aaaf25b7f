// The game mode on the real device against a scripted zone server: the user
// talks to an NPC (say, next, menu, the merchant's choice and a purchase),
// trades an item with another player, gets a whisper that the automatic reply
// answers, whispers back, joins a party and gets a storage list twice. The
// last frame is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "ui/UIWindowMgr.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kPartner = 5001, kNpc = 110, kParty = 77;
constexpr std::uint16_t kBoughtIndex = 7;

PeerBytes U32(std::uint32_t v) {
    PeerBytes out;
    PutU32(out, v);
    return out;
}
PeerBytes U16(std::uint16_t v) {
    PeerBytes out;
    PutU16(out, v);
    return out;
}
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}
// The whisper text of a client packet 0x0096 (after the head and the name).
std::string WhisperText(ByteReader& r, std::string* target) {
    *target = std::string(r.Str(24));
    return std::string(r.Str(r.Remaining()));
}

TEST(PeoplePlay, NpcShopTradeWhispersAndParty) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    LoadMsgStringTable();
    const int startX = layout.width, startY = layout.height;
    g_session.SetPlayerName("Me");
    g_session.m_isAutoReply = 1;
    g_session.m_autoReplyText = "away";
    g_session.m_isShowWhisperWnd = 0;  // the whisper lines stay in the chat window
    const std::string autoPrefix = GetMsgString(941);

    ScriptedPeer zone("zone", kPeerBuffers);
    // The trade partner standing two cells east of the user.
    const PeerBytes entry = StandEntry(kPartner, 0, 1, startX + 2, startY);
    // The bought item arrives as an item gain: index, count, item id, flags, cards, location, type, result.
    PeerBytes gained = Joined({U16(kBoughtIndex), U16(3), U16(501)});
    gained.insert(gained.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const PeerBytes partnerItem = Joined({U16(502), {3}, U32(2), {1, 0, 0}, U16(0), U16(0), U16(0), U16(0)});
    // One storage record: index 3, item 501, type 0, identified, count 5, not worn.
    const PeerBytes storage = Joined({U16(3), U16(501), {0, 1}, U16(5), U16(0)});
    std::string whisperTarget, whisperText, replyTarget, replyText;
    zone.Run(EnterZone()
                 .SendTogether({ServerTick(5000), PeerPacket(0x01d8, entry)})
                 // The NPC: say and next, the menu, the merchant's choice, the buy list.
                 .Expect(0x0090)
                 .SendTogether({PeerPacket(0x00b4, Joined({U32(kNpc), FieldText("Welcome, traveller.", 20)})),
                                PeerPacket(0x00b5, U32(kNpc))})
                 .Expect(0x00b9)
                 .Send(PeerPacket(0x00b7, Joined({U32(kNpc), FieldText("Shop:Leave", 11)})))
                 .Expect(0x00b8,
                         [](ByteReader& r) {
                             const std::uint32_t npc = r.U32();
                             return npc == kNpc && r.U8() == 1;
                         },
                         "menu choice")
                 .SendTogether({PeerPacket(0x00b6, U32(kNpc)), PeerPacket(0x00c4, U32(kNpc))})
                 .Expect(0x00c5)
                 .Send(PeerPacket(0x00c6, Joined({U32(50), U32(45), {0}, U16(501)})))
                 .Expect(0x00c8,
                         [](ByteReader& r) {
                             const std::uint16_t count = r.U16();
                             return count == 3 && r.U16() == 501;
                         },
                         "purchase")
                 .SendTogether({PeerPacket(0x00ca, {0}), PeerPacket(0x00a0, gained),
                                // The partner asks to trade.
                                PeerPacket(0x00e5, FieldText("Ann", 24))})
                 .Expect(0x00e6, [](ByteReader& r) { return r.U8() == 3; }, "trade accepted")
                 .SendTogether({PeerPacket(0x00e7, {3}), PeerPacket(0x080f, partnerItem)})
                 .Expect(0x00e8,
                         [](ByteReader& r) {
                             const std::uint16_t index = r.U16();
                             return index == kBoughtIndex && r.U32() == 1;
                         },
                         "item offered")
                 .Send(PeerPacket(0x00ea, Joined({U16(kBoughtIndex), {0}})))
                 .Expect(0x00eb)
                 .SendTogether({PeerPacket(0x00ec, {0}), PeerPacket(0x00ec, {1})})
                 .Expect(0x00ef)
                 .Send(PeerPacket(0x00f0, {0}))
                 // A whisper from the partner: the automatic reply answers it.
                 .Send(PeerPacket(0x0097, Joined({FieldText("Ann", 24), U32(0), FieldText("hello there", 12)})))
                 .Expect(0x0096,
                         [&](ByteReader& r) {
                             replyText = WhisperText(r, &replyTarget);
                             return true;
                         },
                         "automatic reply")
                 // The user's own whisper and its result.
                 .Expect(0x0096,
                         [&](ByteReader& r) {
                             whisperText = WhisperText(r, &whisperTarget);
                             return true;
                         },
                         "whisper")
                 .Send(PeerPacket(0x0098, {0}))
                 // The party invitation, its answer and the member list.
                 .Send(PeerPacket(0x00fe, Joined({U32(kParty), FieldText("Crew", 24)})))
                 .Expect(0x02c7,
                         [](ByteReader& r) {
                             const std::uint32_t party = r.U32();
                             return party == kParty && r.U8() == 1;
                         },
                         "party joined")
                 .Send(PeerPacket(0x00fb, Joined({FieldText("Crew", 24), U32(kPartner), FieldText("Ann", 24),
                                                FieldText("sample.gat", 16), {0, 0}, U32(kUser), FieldText("Me", 24),
                                                FieldText("sample.gat", 16), {1, 0}})))
                 // The storage list sent twice, as when the storage is opened again without a close.
                 .SendTogether({PeerPacket(0x00a5, storage), PeerPacket(0x00a5, storage)})
                 .WaitForGo()
                 .SendTogether({PeerPacket(0x00f8), PeerPacket(0x00a5, storage)})
                 .WaitForClose());

    ZonePlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    const std::vector<std::string>& chatLines = run.chatLines;
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        const auto until = [&](const std::function<bool()>& done) { return FramesUntil(mode, done); };
        ASSERT_TRUE(until([&] { return mode.GetWorld()->FindActor(kPartner) != nullptr; })) << zone.Error();

        NpcContactRecord npc;
        npc.actorId = kNpc;
        npc.contactKind = 1;
        mode.ContactNpc(npc);
        ASSERT_TRUE(until([&] { return windowMgr.GetWindow(WID_SAYDIALOG) != nullptr && zone.PacketCount() >= 3; }))
            << zone.Error();
        EXPECT_EQ(mode.m_dialogNpcId, kNpc);
        EXPECT_EQ(mode.m_npcTalkLock, 1);
        mode.SendMsg(MM_REQ_PKT_00B9, kNpc, 0, 0);
        ASSERT_TRUE(until([&] { return windowMgr.GetWindow(WID_CHOOSE) != nullptr; })) << zone.Error();
        mode.SendMsg(MM_REQ_PKT_00B8, 1, kNpc, 0);
        ASSERT_TRUE(until([&] { return windowMgr.GetWindow(WID_YESNO) != nullptr; })) << zone.Error();
        mode.SendMsg(MM_REQ_PKT_00C5_38, kNpc, 0, 0);
        ASSERT_TRUE(until([&] { return g_session.GetNpcShopItemCount() == 1; })) << zone.Error();
        ItemInfo basket = g_session.m_npcShopItems.front();
        basket.m_num = 3;
        g_session.AddToPurchaseBasket(basket);
        mode.SendMsg(MM_REQ_NPC_BUY, 0, 0, 0);
        ASSERT_TRUE(until([&] { return g_session.HasInventoryItem(kBoughtIndex); })) << zone.Error();
        EXPECT_TRUE(Has(chatLines, GetMsgString(54)));

        ASSERT_TRUE(until([&] { return windowMgr.GetWindow(WID_EXCHANGEACCEPT) != nullptr; })) << zone.Error();
        EXPECT_EQ(mode.m_exchangePartnerName, "Ann");
        mode.SendMsg(MM_ACK_EXCHANGE, 3, 0, 0);
        ASSERT_TRUE(until([&] { return g_session.GetOtherExchangeItem(0).GetItemId() == 502; })) << zone.Error();
        EXPECT_NE(windowMgr.GetWindow(WID_EXCHANGE), nullptr);
        mode.SendMsg(MM_EXCHANGE_ADD_ITEM, kBoughtIndex, 1, 0);
        ASSERT_TRUE(until([&] { return g_session.GetOwnExchangeItem(0).m_num == 1; })) << zone.Error();
        EXPECT_EQ(g_session.GetInventoryItem(kBoughtIndex).m_num, 2);
        mode.SendMsg(MM_REQ_PKT_00EB, 0, 0, 0);
        mode.SendMsg(MM_REQ_PKT_00EF, 0, 0, 0);
        ASSERT_TRUE(until([&] { return Has(chatLines, GetMsgString(75)); })) << zone.Error();
        EXPECT_EQ(g_session.GetInventoryItem(kBoughtIndex).m_num, 2);  // the traded item stays out

        ASSERT_TRUE(until([&] { return Has(chatLines, "( From Ann ) : hello there"); })) << zone.Error();
        WindowState().m_chatText = "thanks";
        mode.SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>("Ann"), 0, 0);
        ASSERT_TRUE(until([&] { return Has(chatLines, "( To Ann ) : thanks"); })) << zone.Error();

        ASSERT_TRUE(until([&] { return windowMgr.GetWindow(WID_YESNO35) != nullptr; })) << zone.Error();
        EXPECT_EQ(g_session.m_partyName, "Crew");
        mode.SendMsg(MM_REQ_PKT_02C7, kParty, 1, 0);
        ASSERT_TRUE(until([&] { return g_session.GetPartyMemberCount() == 2; })) << zone.Error();
        EXPECT_EQ(g_session.GetPartyMemberById(static_cast<int>(kPartner)).role, 0);
        EXPECT_EQ(g_session.m_isPartyLeader, 0);

        // A repeated storage list is merged into the records it names: the counts add up.
        ASSERT_TRUE(until([&] { return g_session.GetStorageItem(3).m_num == 10; })) << zone.Error();
        EXPECT_EQ(g_session.GetStorageCount(), 1);
        EXPECT_NE(windowMgr.GetWindow(WID_ITEMSTORE), nullptr);
        zone.Go();
        // After a close the next list starts from an empty storage.
        ASSERT_TRUE(until([&] { return g_session.GetStorageItem(3).m_num == 5; })) << zone.Error();
        EXPECT_EQ(g_session.GetStorageCount(), 1);

        run.Ticks(mode, 30);
        Readback frame;
        ASSERT_TRUE(run.KeepFrame(frame, "people_play.bmp"));
        mode.OnExit();
    }
    run.Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(replyTarget, "Ann");
    EXPECT_EQ(replyText, autoPrefix + "away");
    EXPECT_EQ(whisperTarget, "Ann");
    EXPECT_EQ(whisperText, "thanks");
    EXPECT_EQ(run.Stop(), 0);
}

}  // namespace
