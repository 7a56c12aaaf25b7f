// The whole program on the real device against a scripted zone server: a
// potion stack is stored through the storage window and taken back, with
// every request checked field by field; then a vending stall's list opens the
// stall and its basket, a stack and a sword are bought and arrive in the
// inventory. Each step's frame is kept as a screenshot.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/WndInfo.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/item/UIItemWnd.h"
#include "wnd/item/UIMerchantItemPurchaseWnd.h"
#include "wnd/item/UIMerchantItemShopWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

// The whole program against the zone peer with the message texts loaded and 100,000 Zell.
void Play(ScriptedPeer& zone, const std::function<void(CGameMode&, const Frames&)>& body) {
    // The texts and the money are put in place inside the callback, before the body, so every step
    // of a play already sees them.
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.m_money = 100000;
        body(mode, frames);
    });
}

// The potion's inventory index and its storage index differ on purpose of the checks: a request
// carrying the wrong one of the two, 2 for 1 or 1 for 2, fails its step in the script.
constexpr std::uint32_t kUser = 0x01020304, kVendor = 0x0a0b0c0d, kStall = 0x00000042;
constexpr int kPotion = 501, kSword = 1201, kPotionIndex = 2, kStoredIndex = 1;
// Handed to each ExpectPassingOver, so that packets with these ids may come between the checked
// requests without failing the script.
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x0090};

// The press is in the source window's own coordinates, while the drop is a screen point 50 right
// and 30 down from the target's corner. The target must not be covered there, which is why the
// tests move their windows apart before dragging.
void Drag(CGameMode& mode, UIWindow* from, int x, int y, UIWindow* to) {
    from->OnLBtnDown(x, y);
    mode.DropDraggedAt(to->m_x + 50, to->m_y + 30);
}

// index, id, type, identified, count, location
PeerBytes Stack(int index, int id, int count) {
    // Ten bytes: four 16-bit fields around the two single bytes for type 0 and identified 1. The
    // type is fixed, so this suits the potion but not the sword.
    PeerBytes out;
    PutU16(out, static_cast<std::uint16_t>(index));
    PutU16(out, static_cast<std::uint16_t>(id));
    out.insert(out.end(), {0, 1});
    PutU16(out, static_cast<std::uint16_t>(count));
    PutU16(out, 0);
    return out;
}

// index, count, item id, identified, damaged, refine, cards, location, type, result
PeerBytes Picked(int index, int id, int count, int type) {
    // Twenty-one bytes. The count comes before the item id here, unlike in Stack, and the last
    // byte is the result, 0 for an item that does arrive.
    PeerBytes out;
    PutU16(out, static_cast<std::uint16_t>(index));
    PutU16(out, static_cast<std::uint16_t>(count));
    PutU16(out, static_cast<std::uint16_t>(id));
    out.insert(out.end(), {1, 0, 0});
    out.insert(out.end(), 8, 0);
    // The location follows from the type: the sword, type 4, is sent with 2 and the potion, type
    // 0, with 0.
    PutU16(out, type == 4 ? 2 : 0);
    out.push_back(static_cast<std::uint8_t>(type));
    out.push_back(0);
    return out;
}

// The records the storage run starts from.
void StoreRecords() {
    // The window records are globals that outlive a window, so they are set back to their defaults
    // before the first frame can open the storage. A leftover sub-window bit or position would
    // otherwise change what the run starts with.
    SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
    SetDefaultWndInfo(WndInfoKind::ItemStore, &ITEMSTOREWNDINFO);
    for (int i = 0; i < 7; ++i) SetDefaultWndInfo(WndInfoKind::ItemStoreSub, &ITEMSTOREWNDINFO.sub[i], i);
    SetDefaultWndInfo(WndInfoKind::ItemStoreFind, &ITEMSTOREFINDWNDINFO);
}

// The peer's script is laid out first and the client is driven afterwards, so the steps of the two
// must stay in the same order. The client's windows change on the peer's answers, which is why
// each action is followed by a wait on frames.
TEST(StorePlay, StoreAStackAndTakeItBack) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_session.ClearInventory();
    g_session.ClearStorage();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes count;  // kinds stored, capacity
    // No kinds stored out of 600 is what the window must show as "0/600" below.
    PutU16(count, 0);
    PutU16(count, 600);
    PeerBytes removed;  // index, count
    PutU16(removed, kPotionIndex);
    PutU16(removed, 3);
    PeerBytes stored;  // index, count, item id, type, identified, damaged, refine, cards
    PutU16(stored, kStoredIndex);
    // The storage packets carry the count in 32 bits, while the inventory removal above uses 16.
    // Mixing up the widths would shift every field after it.
    PutU32(stored, 3);
    PutU16(stored, kPotion);
    stored.insert(stored.end(), {0, 1, 0, 0});
    stored.insert(stored.end(), 8, 0);
    PeerBytes taken;  // index, count
    PutU16(taken, kStoredIndex);
    PutU32(taken, 3);
    zone.Run(EnterGameZone()
                 .SendTogether({PeerPacket(0x00a3, Stack(kPotionIndex, kPotion, 5)), PeerPacket(0x00a5, {}),
                                PeerPacket(0x00f2, count)})
                 .ExpectPassingOver(0x0094, kPassOver,
                                    [](ByteReader& r) {
                                        // The reader starts behind the two-byte packet id. One
                                        // filler byte, the index, ten filler bytes and a 32-bit
                                        // count make 17 bytes, which puts the count at offset 15
                                        // of the whole packet.
                                        r.U8();
                                        const int index = r.U16();
                                        for (int i = 0; i < 10; ++i) r.U8();
                                        const std::uint32_t n = r.U32();
                                        // Failed catches a packet that is too short and Remaining
                                        // one that is too long, so the length is checked along
                                        // with the values.
                                        return !r.Failed() && r.Remaining() == 0 && index == kPotionIndex && n == 3;
                                    },
                                    "three potions into storage")
                 .SendTogether({PeerPacket(0x00af, removed), PeerPacket(0x01c4, stored)})
                 .ExpectPassingOver(0x00f7, kPassOver,
                                    [](ByteReader& r) {
                                        // The same shape as the deposit but with eight filler
                                        // bytes instead of ten, 15 bytes behind the id.
                                        r.U8();
                                        const int index = r.U16();
                                        for (int i = 0; i < 8; ++i) r.U8();
                                        const std::uint32_t n = r.U32();
                                        return !r.Failed() && r.Remaining() == 0 && index == kStoredIndex && n == 3;
                                    },
                                    "the three potions out of storage")
                 .SendTogether({PeerPacket(0x00f6, taken), PeerPacket(0x00a0, Picked(kPotionIndex, kPotion, 3, 0))})
                 .ExpectPassingOver(0x0193, kPassOver, [](ByteReader& r) { return r.Remaining() == 0; },
                                    "close the storage")
                 .Send(PeerPacket(0x00f8))
                 .WaitForClose());
    Play(zone, [&](CGameMode& mode, const Frames& frames) {
        StoreRecords();
        auto* inventory = static_cast<UIItemWnd*>(windowMgr.MakeWindow(WID_ITEM));
        ASSERT_NE(inventory, nullptr);
        // Nothing here makes the storage window: it opens when the peer's packets are handled. On
        // a timeout the peer's own error is printed, which tells a script failure from a client
        // one.
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_ITEMSTORE) != nullptr; })) << zone.Error();
        auto* store = static_cast<UIItemStoreWnd*>(windowMgr.GetWindow(WID_ITEMSTORE));
        // Both conditions are awaited together, because the drag needs the potion in the inventory
        // as well as the open storage.
        ASSERT_TRUE(frames([&] { return inventory->m_itemList.size() == 1 && store->m_countText == "0/600"; }))
            << zone.Error();
        inventory->Move(0, 20);
        store->Move(320, 20);

        // With the storage at (320, 20) the drop lands at (370, 50). Five potions are a stack, so
        // the count box opens and has to be answered before any request leaves.
        Drag(mode, inventory, 50, 25, store);
        EnterCount("3");
        ASSERT_TRUE(frames([&] { return store->m_itemList.size() == 1; })) << zone.Error();
        EXPECT_EQ(store->m_itemList[0].m_num, 3);
        // The removal was sent ahead of the stored item, so once the storage shows the potions the
        // inventory has already gone from 5 to 2.
        EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_num, 2);
        // Opens the sub-window of category 0, the potion's, which also gives the close button
        // below a companion to take down.
        store->m_subWndChecks[0]->SetCheck(1);
        if (UIWindow* sub = windowMgr.GetWindow(WID_ITEMSTORESUB0)) sub->Move(100, 300);
        KeepFrame(mode, "store_deposit.bmp");

        Drag(mode, store, 50, 30, inventory);
        EnterCount("3");
        // The potions come back under their old index 2 and join the stack left there: 2 and 3
        // make 5.
        ASSERT_TRUE(frames([&] { return store->m_itemList.empty() && g_session.GetInventoryItem(kPotionIndex).m_num == 5; }))
            << zone.Error();
        KeepFrame(mode, "store_taken.bmp");
        store->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        // The sub-window goes at once with the close command, but the storage window itself stays
        // until the peer answers, so only that one is waited for.
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSTORESUB0), nullptr);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_ITEMSTORE) == nullptr; })) << zone.Error();
    });
}

TEST(StorePlay, BuyFromAVendingStall) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_session.ClearInventory();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes stall;  // vendor, stall number, then price, count, index, type, item id, identified, damaged, refine, cards
    PutU32(stall, kVendor);
    PutU32(stall, kStall);
    // Each call appends one 22-byte record to the same buffer, so the vendor and stall number must
    // already be in it and the calls set the order of the rows.
    const auto offer = [&](int price, int n, int index, int type, int id) {
        PutU32(stall, static_cast<std::uint32_t>(price));
        PutU16(stall, static_cast<std::uint16_t>(n));
        PutU16(stall, static_cast<std::uint16_t>(index));
        stall.push_back(static_cast<std::uint8_t>(type));
        PutU16(stall, static_cast<std::uint16_t>(id));
        stall.insert(stall.end(), {1, 0, 0});
        stall.insert(stall.end(), 8, 0);
    };
    // The stall's indexes 3 and 4 are not the inventory indexes 2 and 7 the goods arrive under, so
    // the two cannot be confused unnoticed.
    offer(10, 5, 3, 0, kPotion);
    offer(500, 1, 4, 4, kSword);
    zone.Run(EnterGameZone()
                 .Send(PeerPacket(0x0133, stall))
                 .ExpectPassingOver(0x0801, kPassOver,
                                    [](ByteReader& r) {
                                        // Declarators in one declaration are initialised from left
                                        // to right, so these reads follow the packet's order. As
                                        // arguments of a single call they would have no fixed
                                        // order.
                                        const std::uint32_t vendor = r.U32(), number = r.U32();
                                        const int n1 = r.U16(), i1 = r.U16(), n2 = r.U16(), i2 = r.U16();
                                        // The pairs, count before index, stand in the order the
                                        // goods were dragged into the basket.
                                        return !r.Failed() && r.Remaining() == 0 && vendor == kVendor &&
                                               number == kStall && n1 == 2 && i1 == 3 && n2 == 1 && i2 == 4;
                                    },
                                    "two potions and the sword from the stall")
                 .SendTogether({PeerPacket(0x00a0, Picked(kPotionIndex, kPotion, 2, 0)),
                                PeerPacket(0x00a0, Picked(7, kSword, 1, 4))})
                 .WaitForClose());
    Play(zone, [&](CGameMode& mode, const Frames& frames) {
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE) != nullptr; })) << zone.Error();
        auto* shop = static_cast<UIMerchantItemShopWnd*>(windowMgr.GetWindow(WID_MERCHANTITEMSHOP));
        auto* basket = static_cast<UIMerchantItemPurchaseWnd*>(windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE));
        ASSERT_NE(shop, nullptr);
        // Fatal, because the drags below press on both rows.
        ASSERT_EQ(shop->m_itemList.size(), 2u);
        EXPECT_EQ(shop->m_ownerId, kVendor);
        shop->Move(0, 20);
        basket->Move(300, 300);
        Drag(mode, shop, 50, 25, basket);
        EnterCount("2");
        // The rows are 32 high, so 57 is the sword's row, one below the potions at 25. Only one
        // sword is offered, so no count is asked.
        Drag(mode, shop, 50, 57, basket);
        ASSERT_EQ(basket->m_itemList.size(), 2u);
        // Two potions at 10 and one sword at 500 make 520, well within the 100,000 the play starts
        // with.
        EXPECT_EQ(basket->m_totalLabel->m_fullText, "Total : 520 Zell");
        KeepFrame(mode, "vending_basket.bmp");
        basket->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        ASSERT_TRUE(frames([] { return g_session.HasInventoryItem(7) && g_session.HasInventoryItem(kPotionIndex); }))
            << zone.Error();
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMSHOP), nullptr);
        EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_num, 2);
    });
}

}  // namespace
