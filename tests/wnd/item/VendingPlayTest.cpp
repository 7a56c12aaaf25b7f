// The whole program on the real device against a scripted zone server: the
// cart's contents arrive, the server asks to set up a stall, a stack and a
// single item are dragged from the source list into the set-up window, prices
// and the name are typed, the high price is confirmed in its question box and
// the stall opens. The server checks the open request field by field; the set-up
// and the open stall are kept as screenshots.
#include <gtest/gtest.h>

#include "app/config/MsgStringTable.h"
#include "tests/support/NoBoxes.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIMerchantMirrorItemWnd.h"
#include "wnd/item/UIMerchantShopMakeWnd.h"
#include "wnd/item/UIPriceEditBox.h"

namespace {

using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kPotion = 501, kHerb = 507, kPotionIndex = 2, kHerbIndex = 3;

void CartStack(PeerBytes& out, int index, int id, int count) {
    PutU16(out, static_cast<std::uint16_t>(index));
    PutU16(out, static_cast<std::uint16_t>(id));
    out.insert(out.end(), {0, 1});  // type, identified
    PutU16(out, static_cast<std::uint16_t>(count));
    PutU16(out, 0);
}

void ShopRecord(PeerBytes& out, int price, int index, int count, int id) {
    PutU32(out, static_cast<std::uint32_t>(price));
    PutU16(out, static_cast<std::uint16_t>(index));
    PutU16(out, static_cast<std::uint16_t>(count));
    out.push_back(0);
    PutU16(out, static_cast<std::uint16_t>(id));
    out.insert(out.end(), {1, 0, 0});
    for (int card = 0; card < 4; ++card) PutU16(out, 0);
}

// The question box the user answers yes as soon as it is shown.
class YesBox : public UIWindow {
public:
    void OnProcess() override { windowMgr.SetModalResult(ID_YES); }
};

TEST(VendingPlay, SetUpAndOpenAStallFromTheCart) {
    PrepareZonePlay(kUser);
    WriteSkin();
    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes cart;
    CartStack(cart, kPotionIndex, kPotion, 20);
    CartStack(cart, kHerbIndex, kHerb, 1);
    PeerBytes figures;  // count, most, weight and most weight in tenths
    PutU16(figures, 2);
    PutU16(figures, 100);
    PutU32(figures, 210);
    PutU32(figures, 80000);
    PeerBytes slots;
    PutU16(slots, 3);
    PeerBytes opened;
    PutU32(opened, kUser);
    ShopRecord(opened, 1200, kPotionIndex, 12, kPotion);
    ShopRecord(opened, 150000000, kHerbIndex, 1, kHerb);
    const std::vector<int> passOver = {0x0089, 0x007e, 0x0090};
    zone.Run(EnterGameZone()
                 .SendTogether({PeerPacket(0x0123, cart), PeerPacket(0x0121, figures), PeerPacket(0x012d, slots)})
                 .ExpectPassingOver(0x01b2, passOver,
                                    [](ByteReader& r) {
                                        char title[81] = {};
                                        r.Bytes(title, 80);
                                        const int open = r.U8();
                                        const int i1 = r.U16(), n1 = r.U16();
                                        const std::uint32_t p1 = r.U32();
                                        const int i2 = r.U16(), n2 = r.U16();
                                        const std::uint32_t p2 = r.U32();
                                        return !r.Failed() && r.Remaining() == 0 && std::string(title) == "Potions" &&
                                               open == 1 && i1 == kPotionIndex && n1 == 12 && p1 == 1200 &&
                                               i2 == kHerbIndex && n2 == 1 && p2 == 150000000;
                                    },
                                    "the stall's name, twelve potions at 1,200 and a herb")
                 .Send(PeerPacket(0x0136, opened))
                 .WaitForClose());

    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_MERCHANTMIRRORITEM) != nullptr; })) << zone.Error();
        auto* setup = static_cast<UIMerchantShopMakeWnd*>(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE));
        auto* mirror = static_cast<UIMerchantMirrorItemWnd*>(windowMgr.GetWindow(WID_MERCHANTMIRRORITEM));
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->m_rowCount, 3);
        ASSERT_EQ(mirror->m_itemList.size(), 2u);
        mirror->Move(0, 40);
        setup->Move(300, 40);
        Drag(mode, mirror, 50, 25, setup, 10, 60);
        EnterCount("12");
        Drag(mode, mirror, 82, 25, setup, 10, 60);
        ASSERT_EQ(setup->m_items.size(), 2u);
        EXPECT_EQ(setup->m_items[0].m_num, 12);
        EXPECT_EQ(mirror->m_itemList[0].m_num, 8);
        setup->m_priceEdits[0]->SetText("1,200");
        setup->m_priceEdits[1]->SetText("150,000,000");
        setup->m_shopNameEdit->SetText("Potions");
        KeepFrame(mode, "vending_setup.bmp");

        windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* {
            auto* box = new YesBox;
            box->Create(280, 120);
            return box;
        });
        setup->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        ConnectNoBoxMakers();
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTMIRRORITEM), nullptr);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP) != nullptr; })) << zone.Error();
        EXPECT_EQ(g_session.GetOwnShopCount(), 2);
        KeepFrame(mode, "vending_open.bmp");
    });
}

}  // namespace
