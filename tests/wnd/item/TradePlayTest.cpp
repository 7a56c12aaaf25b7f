// The whole program on the real device against a scripted zone server: a
// player asks to trade, the user accepts in the request box, the trade window
// opens with the partner's line; a stack goes in through the count box, the
// partner offers an item and Zell, the user types Zell and presses OK, both
// sides confirm and the user commits. The server checks each packet field by
// field; each step's frame is kept as a screenshot.
#include <gtest/gtest.h>

#include "app/config/MsgStringTable.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIExchangeWnd.h"
#include "wnd/item/UIItemWnd.h"

namespace {

using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kPotion = 501, kSword = 1201, kPotionIndex = 2;
// The 1500 stays under the 5000 Zell the user is given below, so the whole typed amount can be
// offered.
constexpr int kPartnerNumber = 1203, kPartnerLevel = 55, kPartnerZell = 700, kOwnZell = 1500;

// The same 18-byte body (2 + 1 + 4 + 3 + 8) carries either an item or Zell. With id 0 the count is
// an amount of money, so PartnerOffer(0, 0, 700) offers 700 Zell and no item.
PeerBytes PartnerOffer(int id, int type, int count) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(id));
    body.push_back(static_cast<std::uint8_t>(type));
    PutU32(body, static_cast<std::uint32_t>(count));
    body.insert(body.end(), {1, 0, 0});  // identified, damaged, refine
    for (int card = 0; card < 4; ++card) PutU16(body, 0);
    return body;
}

// The index repeats the one from the user's 0x00e8 request, and index 0 answers the Zell offer.
// The last byte, 0, is the result that lets the offer stand.
PeerBytes AddAck(int index) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(index));
    body.push_back(0);
    return body;
}

// The script and the play drive each other: a send by the server is what the next wait on frames
// looks for, and a step by the user makes the packet the script expects next. Moving a step on one
// side means moving its partner on the other.
TEST(TradePlay, AcceptOfferConfirmAndCommitATrade) {
    PrepareZonePlay(kUser);
    WriteSkin();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes stacks;  // five potions: index, id, type, identified, count, location
    PutU16(stacks, kPotionIndex);
    PutU16(stacks, kPotion);
    stacks.insert(stacks.end(), {0, 1});
    PutU16(stacks, 5);
    PutU16(stacks, 0);
    PeerBytes started = {3};  // accepted, with the partner's number and level
    PutU32(started, kPartnerNumber);
    PutU16(started, kPartnerLevel);
    const std::vector<int> passOver = {0x0089, 0x007e, 0x0090};
    // A body that is too short fails the reader and one that is too long leaves bytes over, so
    // both are refused. It has to run after the field reads; used alone it demands an empty body.
    const auto bodyEnds = [](ByteReader& r) { return !r.Failed() && r.Remaining() == 0; };
    zone.Run(EnterGameZone()
                 .SendTogether({PeerPacket(0x00a3, stacks), PeerPacket(0x00e5, FieldText("Mira", 24))})
                 .ExpectPassingOver(0x00e6, passOver,
                                    [&](ByteReader& r) { return r.U8() == 3 && bodyEnds(r); }, "the accepting answer")
                 .Send(PeerPacket(0x01f5, started))
                 .ExpectPassingOver(0x00e8, passOver,
                                    [&](ByteReader& r) {
                                        const int index = r.U16();
                                        const std::uint32_t count = r.U32();
                                        return index == kPotionIndex && count == 3 && bodyEnds(r);
                                    },
                                    "three potions offered")
                 .SendTogether({PeerPacket(0x00ea, AddAck(kPotionIndex)), PeerPacket(0x080f, PartnerOffer(kSword, 4, 1)),
                                PeerPacket(0x080f, PartnerOffer(0, 0, kPartnerZell))})
                 .ExpectPassingOver(0x00e8, passOver,
                                    [&](ByteReader& r) {
                                        // Index 0 stands for money instead of an inventory slot,
                                        // and the count then holds the amount, here 1500.
                                        const int index = r.U16();
                                        const std::uint32_t count = r.U32();
                                        return index == 0 && count == kOwnZell && bodyEnds(r);
                                    },
                                    "the typed Zell offered")
                 .ExpectPassingOver(0x00eb, passOver, bodyEnds, "the confirmation")
                 .SendTogether({PeerPacket(0x00ea, AddAck(0)), PeerPacket(0x00ec, {0}), PeerPacket(0x00ec, {1})})
                 .ExpectPassingOver(0x00ef, passOver, bodyEnds, "the commit")
                 .Send(PeerPacket(0x00f0, {0}))
                 .WaitForClose());

    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        // The money must be there before OK is pressed, because the window holds the typed Zell to
        // what the user has.
        g_session.m_money = 5000;
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        auto* inventory = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
        ASSERT_NE(inventory, nullptr);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_EXCHANGEACCEPT) != nullptr; })) << zone.Error();
        // No wait is needed: the stack was sent ahead of the trade request, so it has been handled
        // by the time the box is up.
        ASSERT_TRUE(g_session.HasInventoryItem(kPotionIndex));
        KeepFrame(mode, "trade_request.bmp");
        windowMgr.GetWindow(WID_EXCHANGEACCEPT)->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);

        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_EXCHANGE) != nullptr; })) << zone.Error();
        auto* trade = static_cast<UIExchangeWnd*>(windowMgr.GetWindow(WID_EXCHANGE));
        // The code in brackets has one letter for each digit of the partner's number: 1203 gives
        // Q, W, K, R.
        EXPECT_EQ(trade->PartnerLine(), "Mira  Lv55 (QWKR)");
        // The trade window starts at y 105, which leaves the inventory cell at (50, 25) uncovered
        // for the drag.
        inventory->Move(0, 0);
        trade->Move(40, 105);
        Drag(mode, inventory, 50, 25, trade, 100, 60);
        EnterCount("3");
        // The acknowledgement and the partner's two offers need not be handled in one frame, so
        // all three results are awaited. The partner's Zell goes to the session and takes no row,
        // which keeps the partner's list at one item.
        ASSERT_TRUE(frames([&] {
            return trade->m_ownItems.size() == 1 && trade->m_partnerItems.size() == 1 &&
                   g_session.m_partnerExchangeZell == kPartnerZell;
        })) << zone.Error();
        EXPECT_EQ(trade->m_ownItems[0].m_num, 3);
        EXPECT_EQ(trade->m_partnerItems[0].GetItemId(), kSword);
        KeepFrame(mode, "trade_offer.bmp");

        trade->m_zellEdit->SetText("1500");
        // One press sends two packets, the Zell offer and then the confirmation, and the script
        // waits for them in that order.
        trade->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        ASSERT_TRUE(frames([&] { return trade->m_ownConfirmed && trade->m_partnerConfirmed; })) << zone.Error();
        EXPECT_EQ(g_session.m_exchangeZell, kOwnZell);
        // The Zell leaves the user's money once the offer is acknowledged, before the commit: 5000
        // - 1500 = 3500.
        EXPECT_EQ(g_session.m_money, 5000 - kOwnZell);
        // The own confirmation retires the entry and clears this pointer, so it must not be used
        // from here on.
        EXPECT_EQ(trade->m_zellEdit, nullptr);
        EXPECT_EQ(trade->m_exchangeButton->m_y, trade->m_h - 23);
        KeepFrame(mode, "trade_confirmed.bmp");

        trade->SendMsg(nullptr, UM_COMMAND, UIExchangeWnd::ID_EXCHANGE, 0, 0);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_EXCHANGE) == nullptr; })) << zone.Error();
        EXPECT_TRUE(Exchanged(zone, "server 0x00f0"));
    });
}

}  // namespace
