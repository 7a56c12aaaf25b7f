// The repair, refine and manufacture lists and the manufacture window made by
// the window manager: the answer each sends for OK and cancel, the rows kept,
// and the materials taken from and given back to the inventory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "ui/controls/UIListBox.h"
#include "wnd/community/UIDialog80Wnd.h"
#include "wnd/community/UIItemPickListWnds.h"

namespace {

using socialtest::RecordingMode;
using socialtest::SentMsg;
using socialtest::SocialWndFixture;

class CraftingDialogs : public SocialWndFixture {
protected:
    // The session is global, so stacks left in the inventory would be met by the next test.
    void TearDown() override {
        g_session.ClearInventory();
        SocialWndFixture::TearDown();
    }
    // Builds an identified stack; index is its place in the inventory, by which drags and
    // GetInventoryItem find it, while id says what the item is.
    static ItemInfo Stack(int index, int id, int count) {
        ItemInfo item;
        item.m_itemIndex = index;
        item.SetItemId(id);
        item.m_num = count;
        item.m_itemType = 3;
        item.m_isIdentified = 1;
        return item;
    }
    // The drag carries only an inventory index, so the window has to look the item up itself. Each
    // drop lands on the same point: the slot is chosen by the window and not by the position.
    static void Drop(UIDialog80Wnd* window, int index) {
        DragInfo drag;
        drag.m_dragType = 1;
        drag.m_dragIndex = index;
        window->DragAndDrop(10, 10, &drag);
    }
};

TEST_F(CraftingDialogs, RepairAnswersWithTheChosenEntryAsItCame) {
    std::vector<std::uint8_t> answered;
    // The message carries a pointer to the entry, so the bytes are copied while the message is
    // being handled. An answer of -1 means no entry and must not be read as an address.
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message == MM_REQ_PKT_01FD && m.a != -1) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(m.a);
            answered.assign(bytes, bytes + UIOkCancel107Wnd::kEntrySize);
        }
    };
    // Bytes 2 and 3 hold the item id, low byte first: 4d 04 is 1101 and a1 0f is 4001. The other
    // bytes differ between the entries, so a mix-up would show.
    const std::uint8_t entries[2][13] = {{5, 0, 0x4d, 0x04, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                         {8, 0, 0xa1, 0x0f, 9, 8, 7, 6, 5, 4, 3, 2, 1}};
    const std::vector<SentMsg> sent = WithMode([&] {
        auto* list = dynamic_cast<UIOkCancel107Wnd*>(windowMgr.MakeWindow(WID_OKCANCEL107));
        ASSERT_NE(list, nullptr);
        for (const auto& entry : entries) list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(entry), 0, 0);
        EXPECT_EQ(list->m_itemIds, (std::vector<std::int32_t>{1101, 4001}));
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        Frame();
        EXPECT_TRUE(Exists(WID_OKCANCEL107)) << "no row chosen: nothing happens";
        // Enter is used here in place of the OK button and has to give the same answer.
        list->m_itemList->m_curSel = 1;
        list->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        Frame();
        EXPECT_FALSE(Exists(WID_OKCANCEL107));
        auto* empty = windowMgr.MakeWindow(WID_OKCANCEL107);
        // With no rows at all OK closes the matter with -1, unlike OK on a filled list with no row
        // chosen, which sends nothing.
        empty->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        Frame();
        auto* cancelled = windowMgr.MakeWindow(WID_OKCANCEL107);
        cancelled->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    });
    EXPECT_EQ(answered, std::vector<std::uint8_t>(entries[1], entries[1] + 13));
    // One answer each for the chosen row, the empty list and the cancel. The first is compared by
    // its copied bytes above, since its argument is an address.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], (SentMsg{MM_REQ_PKT_01FD, -1, 0, 0})) << "an empty list answers none";
    EXPECT_EQ(sent[2], (SentMsg{MM_REQ_PKT_01FD, -1, 0, 0}));
}

TEST_F(CraftingDialogs, RefineAndManufactureLists) {
    const std::vector<SentMsg> sent = WithMode([] {
        auto* refine = windowMgr.MakeWindow(WID_OKCANCEL111);
        refine->SendMsg(nullptr, UM_ADDITEM, 1101, 5, 0);
        // The item id comes first, then the number that goes back to the server; choosing this row
        // has to answer 9, not 1201.
        refine->SendMsg(nullptr, UM_ADDITEM, 1201, 9, 0);
        auto* list = dynamic_cast<UIOkCancel111Wnd*>(refine);
        list->m_itemList->m_curSel = 1;
        refine->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        Frame();
        auto* making = dynamic_cast<UIDialog79Wnd*>(windowMgr.MakeWindow(WID_DIALOG79));
        making->SendMsg(nullptr, UM_ADDITEM, 998, 0, 0);
        making->Move(30, 40);
        making->m_itemList->m_curSel = 0;
        // A double click on the chosen row stands for OK. It sends no request yet but swaps the
        // list for the manufacture window at the same place.
        making->m_itemList->OnLBtnDblClk(5, 5);
        Frame();
        auto* window = dynamic_cast<UIDialog80Wnd*>(windowMgr.GetWindow(WID_DIALOG80));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_itemId, 998);
        EXPECT_EQ(window->m_x, 30);
        EXPECT_FALSE(Exists(WID_DIALOG79));
        EXPECT_EQ(window->SlotAt(10, window->m_h - 40), -1) << "items 994-1000 take no materials";
        // The request for item 998 leaves only now, when the second window is confirmed.
        window->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        auto* again = windowMgr.MakeWindow(WID_DIALOG79);
        again->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    });
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (SentMsg{MM_REQ_PKT_0222, 9, 0, 0}));
    // The message and the item are compared one by one, because the request also carries the
    // address of a record of materials.
    EXPECT_EQ(sent[1].message, MM_REQ_PKT_018E);
    EXPECT_EQ(sent[1].a, 998);
    EXPECT_EQ(sent[2].message, MM_REQ_PKT_018E);
    // Item 0 is the answer for cancel.
    EXPECT_EQ(sent[2].a, 0);
}

TEST_F(CraftingDialogs, MaterialsLeaveAndComeBack) {
    // Two stones, a material with a count of five and an item that is no material. The arguments
    // are place, id and count.
    g_session.AddInventoryItem(Stack(3, 994, 2));
    g_session.AddInventoryItem(Stack(4, 995, 1));
    g_session.AddInventoryItem(Stack(6, 1000, 5));
    g_session.AddInventoryItem(Stack(7, 1101, 1));
    std::vector<std::vector<std::string>> requested;
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message != MM_REQ_PKT_018E) return;
        const auto* record = reinterpret_cast<const ItemMakeRecord*>(m.b);
        std::vector<std::string> names;
        // A slot without material comes as a null pointer and is written down as a dash. The names
        // are copied here, during the message, rather than keeping the record's address.
        for (const char* material : record->materials) names.emplace_back(material ? material : "-");
        requested.push_back(names);
    };
    const std::vector<SentMsg> sent = WithMode([] {
        auto* window = dynamic_cast<UIDialog80Wnd*>(windowMgr.MakeWindow(WID_DIALOG80));
        // Item 1201 lies outside the range that takes no materials, so the slots are open.
        window->SendMsg(nullptr, UIDialog80Wnd::UM_SETITEM, 1201, 0, 0);
        Drop(window, 3);
        Drop(window, 4);  // a second stone
        Drop(window, 7);  // no material
        Drop(window, 6);
        Drop(window, 6);
        EXPECT_EQ(window->m_materials[0].GetItemId(), 994);
        EXPECT_EQ(window->m_materials[1].GetItemId(), 1000);
        // The refused drops take up no slot: 994, 1000 and 1000 stand side by side, and each
        // accepted drop took one piece.
        EXPECT_EQ(window->m_materials[2].GetItemId(), 1000);
        // Two pieces of five are in the window, so three are left; the refused second stone keeps
        // its count of one.
        EXPECT_EQ(g_session.GetInventoryItem(6).m_num, 3);
        EXPECT_EQ(g_session.GetInventoryItem(4).m_num, 1);
        // The item to give back is named by its id as text, not by slot. Slots 1 and 2 both hold
        // 1000; slot 2 is emptied and the stack goes from 3 to 4.
        window->SendMsg(nullptr, UIDialog80Wnd::UM_RETURNMATERIAL, reinterpret_cast<std::intptr_t>("1000"), 0, 0);
        EXPECT_EQ(window->m_materials[2].m_itemIndex, 0) << "the last slot holding it gives it back";
        EXPECT_EQ(g_session.GetInventoryItem(6).m_num, 4);
        window->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        // Cancel puts back what the slots still hold: the stone goes from 1 to 2 and the other
        // stack from 4 to 5.
        EXPECT_EQ(g_session.GetInventoryItem(3).m_num, 2);
        EXPECT_EQ(g_session.GetInventoryItem(6).m_num, 5);
    });
    int cancelledDrags = 0;
    // Each match adds one. The two refused drops count as well, or the mouse would go on carrying
    // the item.
    for (const SentMsg& m : sent) cancelledDrags += m.message == MM_CANCEL_DRAG;
    EXPECT_EQ(cancelledDrags, 5) << "every drop ends the drag";
    // There is exactly one request, made by the cancel, and it still names the materials that were
    // in the slots at that time.
    EXPECT_EQ(requested, (std::vector<std::vector<std::string>>{{"994", "1000", "-"}}));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().a, 0) << "cancel asks for item 0";
}

}  // namespace
