// The item-working lists and results: which entries the selection windows
// get, the texts and effects of each result and the inventory records they
// change.
#include "tests/zone/ExtrasFixture.h"
#include "wnd/community/UIItemPickListWnds.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Each value goes in as a u16 after the id, and Length() is called only once the last one is in.
// Indices(0x0177, {5, 6}) thus carries two entries, 5 and 6.
std::vector<std::uint8_t> Indices(std::uint16_t id, std::initializer_list<int> values) {
    Packet p = Variable(id);
    for (int v : values) p.U16(v);
    return p.Length().bytes;
}
// Records of a size with the given u16 pairs at their start.
std::vector<std::uint8_t> Records(std::uint16_t id, std::size_t size, std::initializer_list<std::pair<int, int>> heads) {
    // Each record is a pair of u16 (4 bytes) padded to the given size: size 8 adds 4 filler bytes
    // and size 13 adds 9. An empty list gives a packet without records, which the "empty" rows
    // feed.
    Packet p = Variable(id);
    for (const auto& h : heads) {
        p.U16(h.first).U16(h.second);
        // The filler is nonzero, so a handler that steps by a wrong record size reads 0xeeee as an
        // index or item id, and the expected entries no longer match.
        for (std::size_t i = 4; i < size; ++i) p.U8(0xee);
    }
    return p.Length().bytes;
}
// Puts item 1101 at index 5 and three of the card 4001 at index 8. Index 6 stays free, which the
// identify row relies on. The fixture parameter is unused; it makes the function fit as the set-up
// of a row.
void Inventory(Fx&) {
    g_session.AddInventoryItem(Held(5, 1101, 1, 4));
    g_session.AddInventoryItem(Held(8, 4001, 3, 6));
}

class Crafting : public ExtrasFixture {
protected:
    // No test reads this member. It matters through its lifetime, which is that of the fixture
    // object and so of one test.
    ItemNames m_names;
};

}  // namespace

// The makable and repairable lists close their window and make it anew: the real window.
TEST_F(Crafting, MakableAndRepairableListsOpenANewWindow) {
    KeepProbes({WID_DIALOG79, WID_OKCANCEL107});  // the windows of earlier lists
    Feed(&CGameMode::OnMakableList, Records(0x018d, 8, {{1101, 0}, {501, 0}}));
    // A probe kept under the same id would also make GetWindow return something. The cast to the
    // real class proves that the probe has been replaced.
    EXPECT_NE(dynamic_cast<UIDialog79Wnd*>(windowMgr.GetWindow(WID_DIALOG79)), nullptr);
    // These records begin with the inventory index and then the item id, while those of the
    // makable list begin with the item id.
    Feed(&CGameMode::OnRepairableList, Records(0x01fc, 13, {{5, 1101}, {8, 4001}}));
    EXPECT_NE(dynamic_cast<UIOkCancel107Wnd*>(windowMgr.GetWindow(WID_OKCANCEL107)), nullptr);
}

TEST_F(Crafting, SelectionListsGetTheirEntries) {
    // The composition list packet names only the items that can take the card. The card's own
    // index comes from m_itemListSourceIndex, so the 9 set here must come back in the W74.77
    // record.
    const auto card9 = [](Fx& f) { Inventory(f), f.m_mode.m_itemListSourceIndex = 9; };
    // Lists of bare indices take the item id from the inventory, so index 5 becomes "1101,5" and
    // the unheld 6 is dropped. The weapon refine list has both numbers in its record and needs no
    // inventory. The first item choice list sends kind 2 after its entries; the second takes its
    // first u16 as the kind and sends it ahead of them, so {7, 501} gives kind 7 and one entry.
    RunRows({
        {"identify list skips what the inventory lacks", &CGameMode::OnIdentifyList, Indices(0x0177, {5, 6}),
         Inventory, {"W73.75:0,0,0", "W73.31:1101,5", "W73.60:0,0,0"}},
        {"composition list with the card", &CGameMode::OnCompositionList, Indices(0x017b, {5}), card9,
         {"W74.75:0,0,0", "W74.77:9,0,0", "W74.31:1101,5", "W74.60:0,0,0"}},
        {"makable list, empty", &CGameMode::OnMakableList, Records(0x018d, 8, {}), nullptr, {"box:" + Msg(424)}},
        {"repairable list, empty", &CGameMode::OnRepairableList, Records(0x01fc, 13, {}), nullptr, {"box:" + Msg(424)}},
        {"weapon refine list", &CGameMode::OnWeaponRefineList, Records(0x0221, 13, {{5, 1101}}), nullptr,
         {"W111.31:1101,5,0"}},
        {"weapon refine list, empty", &CGameMode::OnWeaponRefineList, Records(0x0221, 13, {}), nullptr,
         {"box:" + Msg(424)}},
        {"item choice list", &CGameMode::OnItemChoiceList, Indices(0x01ad, {501, 502}), nullptr,
         {"W94.75:0,0,0", "W94.31:@501", "W94.31:@502", "W94.34:2"}},
        {"item choice list with its kind", &CGameMode::OnItemChoiceList2, Indices(0x025a, {7, 501}), nullptr,
         {"W94.75:0,0,0", "W94.34:7", "W94.31:@501"}},
        {"a partial last record is not an entry", &CGameMode::OnItemChoiceList,
         Variable(0x01ad).U16(501).U8(1).Length().bytes, nullptr, {"W94.75:0,0,0", "W94.31:@501", "W94.34:2"}},
    });
}

TEST_F(Crafting, TheEmptyMakableListKeepsTheMakingWindow) {
    KeepProbes({79});
    // Kept only to compare addresses. It must not be dereferenced after the second list, which
    // closes this window.
    UIWindow* making = windowMgr.GetWindow(WID_DIALOG79);
    Feed(&CGameMode::OnMakableList, Records(0x018d, 8, {}));
    EXPECT_EQ(windowMgr.GetWindow(WID_DIALOG79), making);
    // Only the presence of a window is checked here, since a new window could be given the address
    // of the closed one.
    Feed(&CGameMode::OnMakableList, Records(0x018d, 8, {{501, 0}}));
    EXPECT_NE(windowMgr.GetWindow(WID_DIALOG79), nullptr);
}

TEST_F(Crafting, ResultsPostTheirTextsAndEffects) {
    // The colour does not simply follow success: a failed refining (499) and a lost level (1537)
    // are expected in the good colour, while failed identification and repair use the bad one.
    const std::uint32_t good = 0xffff00, bad = 0xff;
    // The formats differ in wording and in the place of %s, so a row shows which text was picked:
    // result 0 takes 911, 1 takes 912, 2 takes 913 and 3 takes 914. With item 1101, "refined %s"
    // becomes "refined Blade".
    const auto texts = [](Fx&) { UseTexts({{911, "refined %s"}, {912, "%s refined"}, {913, "low: %s"}, {914, "need %s"}}); };
    // Unknown results stay silent for identifying, refining and repairing, but not for making,
    // where a kind outside 0 to 2, such as 9, still shows effect 306.
    RunRows({
        {"identified", &CGameMode::OnIdentifyResult, Packet(0x0179).U16(5).U8(0).bytes, Inventory,
         {MsgLine(491, good)}},
        {"identification failed", &CGameMode::OnIdentifyResult, Packet(0x0179).U16(5).U8(1).bytes, Inventory,
         {MsgLine(492, bad)}},
        {"identification, unknown result", &CGameMode::OnIdentifyResult, Packet(0x0179).U16(5).U8(2).bytes,
         Inventory, {}},
        {"refined", &CGameMode::OnRefineResult, Packet(0x0188).U16(0).U16(5).U16(4).bytes, Inventory,
         {"effect 154", MsgLine(498, good)}},
        {"refining failed", &CGameMode::OnRefineResult, Packet(0x0188).U16(1).U16(5).U16(0).bytes, Inventory,
         {"effect 155", MsgLine(499, good)}},
        {"refine level down", &CGameMode::OnRefineResult, Packet(0x0188).U16(2).U16(5).U16(3).bytes, Inventory,
         {"effect 155", MsgLine(1537, good)}},
        {"refine, result 7: silent", &CGameMode::OnRefineResult, Packet(0x0188).U16(7).U16(5).U16(3).bytes,
         Inventory, {}},
        {"made", &CGameMode::OnMakeResult, Packet(0x018f).U16(0).U16(1101).bytes, nullptr, {"effect 154"}},
        {"making failed", &CGameMode::OnMakeResult, Packet(0x018f).U16(1).U16(1101).bytes, nullptr, {"effect 155"}},
        {"made, kind 2", &CGameMode::OnMakeResult, Packet(0x018f).U16(2).U16(1101).bytes, nullptr, {"effect 305"}},
        {"made, other kinds", &CGameMode::OnMakeResult, Packet(0x018f).U16(9).U16(1101).bytes, nullptr,
         {"effect 306"}},
        {"repaired", &CGameMode::OnRepairResult, Packet(0x01fe).U16(0).U8(0).bytes, nullptr, {MsgLine(813, good)}},
        {"repair failed", &CGameMode::OnRepairResult, Packet(0x01fe).U16(0).U8(1).bytes, nullptr, {MsgLine(814, bad)}},
        {"repair, unknown result", &CGameMode::OnRepairResult, Packet(0x01fe).U16(0).U8(2).bytes, nullptr, {}},
        {"weapon refined", &CGameMode::OnWeaponRefineResult, Packet(0x0223).U32(0).U16(1101).bytes, texts,
         {Line("refined Blade", 0xffff00)}},
        {"weapon refined, second text", &CGameMode::OnWeaponRefineResult, Packet(0x0223).U32(1).U16(1101).bytes,
         texts, {Line("Blade refined", 0xcdcd00)}},
        {"skill too low", &CGameMode::OnWeaponRefineResult, Packet(0x0223).U32(2).U16(1101).bytes, texts,
         {Line("low: Blade", 0xc8c8ff)}},
        {"material missing", &CGameMode::OnWeaponRefineResult, Packet(0x0223).U32(3).U16(1101).bytes, texts,
         {Line("need Blade", 0xc8c8ff)}},
        {"weapon refine, unknown result", &CGameMode::OnWeaponRefineResult, Packet(0x0223).U32(4).U16(1101).bytes,
         nullptr, {}},
    });
}

// The steps build on one another: each starts from the records the earlier ones left, so the
// expected counts and slots depend on their order.
TEST_F(Crafting, ResultsChangeTheInventoryRecords) {
    Inventory(*this);
    Feed(&CGameMode::OnIdentifyResult, Packet(0x0179).U16(5).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_isIdentified, 1);
    // Result 7 posts no text or effect, yet the level 6 from the packet is still written to the
    // record.
    Feed(&CGameMode::OnRefineResult, Packet(0x0188).U16(7).U16(5).U16(6).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_refiningLevel, 6);
    Feed(&CGameMode::OnIdentifyResult, Packet(0x0179).U16(40).U8(0).bytes);
    EXPECT_FALSE(g_session.HasInventoryItem(40)) << "an absent index is not written";

    // Composition: the card goes into the first free slot and one card is used up.
    ItemInfo blade = g_session.GetInventoryItem(5);
    // Slot 0 is taken beforehand, so the card has to land in slot 1. The change is made on a copy
    // and reaches the session only through UpdateInventoryItem.
    blade.m_slot[0] = 4002;
    g_session.UpdateInventoryItem(blade);
    // The packet holds the item's index, the card's index and the result. The card id 4001 is not
    // in it and comes from the record at index 8, whose count falls from 3 to 2.
    Feed(&CGameMode::OnCompositionResult, Packet(0x017d).U16(5).U16(8).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_slot[0], 4002);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_slot[1], 4001);
    EXPECT_EQ(g_session.GetInventoryItem(8).m_num, 2);
    // Read again because the composition changed the record after the first copy was taken.
    blade = g_session.GetInventoryItem(5);
    for (int& slot : blade.m_slot) slot = 4003;
    g_session.UpdateInventoryItem(blade);
    // With no free slot the card is still used up, so the count goes from 2 to 1.
    Feed(&CGameMode::OnCompositionResult, Packet(0x017d).U16(5).U16(8).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_slot[3], 4003) << "all slots taken: none changes";
    EXPECT_EQ(g_session.GetInventoryItem(8).m_num, 1);
    // Drops what the earlier packets recorded, so that the next Take() holds only the line of the
    // failed composition.
    Take();
    Feed(&CGameMode::OnCompositionResult, Packet(0x017d).U16(5).U16(8).U8(1).bytes);
    EXPECT_EQ(Take(), std::vector<std::string>{MsgLine(494, 0xff)});
    EXPECT_EQ(g_session.GetInventoryItem(8).m_num, 1);
    Feed(&CGameMode::OnCompositionResult, Packet(0x017d).U16(5).U16(8).U8(4).bytes);
    EXPECT_TRUE(Take().empty());
}

// Kind 1 offers 994 and 997, kind 2 offers 990 and 993, and kind 0 offers these four and 501. Item
// 995, held at index 0, is expected in none of the lists.
TEST_F(Crafting, TheExchangeShopOffersTheItemsOfItsKind) {
    struct Case {
        std::uint32_t kind;
        std::vector<int> offered;
    } cases[] = {{1, {994, 997}}, {2, {990, 993}}, {0, {501, 990, 993, 994, 997}}};
    for (const Case& c : cases) {
        // Without this the items of the previous case would still be held and would be offered
        // twice.
        g_session.m_inventory.clear();
        // The index is derived from the id (990 is held at 590), so the loop below can check the
        // index of each offered item without a second table.
        for (int id : {501, 990, 993, 994, 997}) g_session.AddInventoryItem(Held(id - 400, id, 2));
        g_session.AddInventoryItem(Held(0, 995, 1));
        KeepProbes({WID_ITEMEXCHANGESHOP, WID_ITEMEXCHANGESELL});
        Feed(&CGameMode::OnExchangeShopOpen, Packet(0x07e3).U32(c.kind).bytes);
        std::vector<int> offered;
        // Nothing here empties m_npcShopItems between the cases, so the handler has to start the
        // list afresh at each opening for the comparison to hold.
        for (const ItemInfo& item : g_session.m_npcShopItems) {
            offered.push_back(item.GetItemId());
            EXPECT_EQ(item.m_price, 1);
            EXPECT_EQ(item.m_itemIndex, item.GetItemId() - 400);
        }
        EXPECT_EQ(offered, c.offered) << c.kind;
        EXPECT_EQ(Take(), (std::vector<std::string>{"W160.36:1,0,0", "W160.23:0,0,0",
                                                    "W161.23:" + std::to_string(c.kind) + ",0,0"}));
    }
}
