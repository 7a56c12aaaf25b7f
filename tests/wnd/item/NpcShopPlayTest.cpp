// The whole program on the real device against a scripted zone server: an
// NPC's goods open the shop list and the basket, two items are dragged into
// the basket (a stack through the count box), the purchase goes out as the
// server expects it and the bought stack shows in the inventory; then the
// stack is sold back through the sell window. Each step's frame is kept as a
// screenshot.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/WndInfo.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/UIItemPurchaseWnd.h"
#include "wnd/item/UIItemSellWnd.h"
#include "wnd/item/UIItemShopWnd.h"
#include "wnd/item/UIItemWnd.h"

namespace {

using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kPotion = 501, kSword = 1201, kPotionIndex = 2;

// Appends one 11-byte record of the goods list: two prices of 4 bytes, the type in 1 and the id in
// 2. Both prices are the same, so the goods are offered without a discount.
void BuyRecord(PeerBytes& out, int price, int type, int id) {
    PutU32(out, static_cast<std::uint32_t>(price));
    PutU32(out, static_cast<std::uint32_t>(price));
    out.push_back(static_cast<std::uint8_t>(type));
    PutU16(out, static_cast<std::uint16_t>(id));
}

TEST(NpcShopPlay, BuyAStackAndASwordThenSellTheStack) {
    PrepareZonePlay(kUser);
    WriteSkin();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes goods;
    // The order of the records is the order of the rows: the drags below find the potion at y 25
    // and the sword at y 57.
    BuyRecord(goods, 10, 0, kPotion);
    BuyRecord(goods, 500, 4, kSword);
    PeerBytes stacks;  // the bought potions: index, id, type, identified, count, location
    PutU16(stacks, kPotionIndex);
    PutU16(stacks, kPotion);
    stacks.insert(stacks.end(), {0, 1});
    PutU16(stacks, 3);
    PutU16(stacks, 0);
    PeerBytes sellList;  // index, price, price to pay
    PutU16(sellList, kPotionIndex);
    PutU32(sellList, 5);
    PutU32(sellList, 5);
    // Packets the client may send between the steps of the script; the expectations skip these and
    // wait for their own.
    const std::vector<int> passOver = {0x0089, 0x007e, 0x0090};
    // The script and the body below must keep step. WaitForGo holds the sell list back until the
    // body has checked the purchase and calls zone.Go(), as the sell windows would otherwise open
    // in the middle of those checks.
    zone.Run(EnterGameZone()
                 .Send(PeerPacket(0x00c6, goods))
                 .ExpectPassingOver(0x00c8, passOver,
                                    [](ByteReader& r) {
                                        // Each entry is a count followed by an id. The declarators
                                        // are evaluated from left to right, so the reads follow
                                        // the packet; as arguments of one call their order would
                                        // not be fixed.
                                        const int n1 = r.U16(), id1 = r.U16(), n2 = r.U16(), id2 = r.U16();
                                        return !r.Failed() && r.Remaining() == 0 && n1 == 3 && id1 == kPotion &&
                                               n2 == 1 && id2 == kSword;
                                    },
                                    "three potions and a sword")
                 .SendTogether({PeerPacket(0x00a3, stacks), PeerPacket(0x00ca, {0})})
                 .WaitForGo()
                 .Send(PeerPacket(0x00c7, sellList))
                 .ExpectPassingOver(0x00c9, passOver,
                                    [](ByteReader& r) {
                                        const int index = r.U16(), n = r.U16();
                                        return !r.Failed() && r.Remaining() == 0 && index == kPotionIndex && n == 3;
                                    },
                                    "the three potions")
                 .Send(PeerPacket(0x00cb, {0}))
                 .WaitForClose());

    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.m_money = 100000;
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        // Opened before the purchase, so that the bought stack has to show up in a window that is
        // already there.
        auto* inventory = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
        ASSERT_NE(inventory, nullptr);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_ITEMPURCHASE) != nullptr; })) << zone.Error();
        auto* shop = static_cast<UIItemShopWnd*>(windowMgr.GetWindow(WID_ITEMSHOP));
        auto* basket = static_cast<UIItemPurchaseWnd*>(windowMgr.GetWindow(WID_ITEMPURCHASE));
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->m_itemList.size(), 2u);
        shop->Move(0, 20);
        basket->Move(300, 300);
        inventory->Move(340, 20);

        Drag(mode, shop, 50, 25, basket);
        // Taken while the count box is still open, before a number is typed.
        KeepFrame(mode, "item_shop_count.bmp");
        EnterCount("3");
        Drag(mode, shop, 50, 57, basket);
        ASSERT_EQ(basket->m_itemList.size(), 2u);
        KeepFrame(mode, "item_shop_basket.bmp");

        basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        // Waits for both results, the stack in the session and the closed shop, because the two
        // answers are separate packets even though the server sends them together.
        ASSERT_TRUE(frames([&] { return g_session.HasInventoryItem(kPotionIndex) && !windowMgr.GetWindow(WID_ITEMSHOP); }))
            << zone.Error();
        ASSERT_EQ(inventory->m_itemList.size(), 1u);
        EXPECT_EQ(inventory->m_itemList[0].m_num, 3);
        KeepFrame(mode, "item_inventory.bmp");

        zone.Go();
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_ITEMSELL) != nullptr; })) << zone.Error();
        // Fetched again because the buying list has been closed and the old pointer is stale. The
        // same window id now stands for a new list in sell mode.
        shop = static_cast<UIItemShopWnd*>(windowMgr.GetWindow(WID_ITEMSHOP));
        auto* sell = static_cast<UIItemSellWnd*>(windowMgr.GetWindow(WID_ITEMSELL));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_isSellMode, 1);
        shop->Move(0, 20);
        sell->Move(300, 300);
        Drag(mode, shop, 50, 25, sell);
        EnterCount("3");
        // All three potions were moved, so the row leaves the shop list altogether, and the total
        // is 3 x 5 = 15.
        ASSERT_EQ(sell->m_itemList.size(), 1u);
        EXPECT_TRUE(shop->m_itemList.empty());
        EXPECT_EQ(sell->m_totalLabel->m_fullText, "Total : 15 Zell");
        KeepFrame(mode, "item_sell.bmp");
        sell->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        // The peer's log is searched for a line that begins with its sending of 0x00cb. This shows
        // only that the answer was sent, so one more update follows to let the client handle it
        // and close the window.
        ASSERT_TRUE(frames([&] {
            for (const std::string& line : zone.Exchange())
                if (line.rfind("server 0x00cb", 0) == 0) return true;
            return false;
        })) << zone.Error();
        mode.OnUpdate();
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSELL), nullptr);
    });
}

}  // namespace
