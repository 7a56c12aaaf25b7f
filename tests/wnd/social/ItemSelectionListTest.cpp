// The server's selection lists as the window manager makes them: what each
// shows, how it scrolls and selects, and what OK and cancel send through the
// current mode.
#include <cstdint>
#include <string>
#include <vector>

#include "session/ModeMsgId.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "session/WindowId.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/UIItemCompositionWnd.h"
#include "wnd/social/UIItemIdentifyWnd.h"
#include "wnd/social/UIItemListWnds.h"

namespace {

using namespace socialtest;

// Exercises the server's selection lists by window id: their rows, scrolling, hit areas and
// answers. SetUp puts five eggs into the shared session inventory; Open() makes a list and feeds
// it rows in the form that kind of list takes. The test then clicks, scrolls or sends commands,
// inside WithMode where the answer matters, and compares the messages that come back. The numbers
// here are the message ids given to SendMsg, and the add message is the same for each list
// although its row sits in a different argument.
enum : int { kAddItem = 31, kSetWndInfo = 34, kMenuParam = 27, kClearList = 75, kSetCard = 77, kRedraw = 60 };

ItemInfo Egg(int index, int id) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_itemType = 7;
    item.m_num = 1;
    item.m_isIdentified = 1;
    return item;
}

class ItemSelectionList : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_session.ClearInventory();
        // Index and item id differ, for example index 9 has id 9010, so a list that answered with
        // the id instead of the index would fail.
        for (int index : {2, 5, 9, 11, 14}) g_session.AddInventoryItemQuiet(Egg(index, 9001 + index));
        // Choosing an egg writes this session field, so it is reset to keep one test's choice out
        // of the next.
        g_session.m_petEggIndex = 0;
    }
    void TearDown() override {
        g_session.ClearInventory();
        SocialWndFixture::TearDown();
    }
    // The list of the id, filled as its opener fills it.
    static UIItemIdentifyWnd* Open(int id, const std::vector<int>& values, std::intptr_t info = -1) {
        auto* list = dynamic_cast<UIItemIdentifyWnd*>(windowMgr.MakeWindow(id));
        if (!list) return nullptr;
        // The pet egg list keeps its rows through this message: opening it with {2, 5} and then
        // {9} leaves three rows, as the append test expects.
        list->SendMsg(nullptr, kClearList, 0, 0, 0);
        // Holds each id as two bytes, low byte first: 607 is 0x025F and becomes 5F 02. The vector
        // is filled completely before the first send, since growing it could move the storage
        // under a pointer already handed out, and being static it outlives the call.
        static std::vector<std::uint8_t> ids;
        ids.clear();
        for (int v : values) ids.insert(ids.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
        for (std::size_t i = 0; i < values.size(); ++i) {
            // List 94 takes a pointer to the two id bytes, list 99 the skill id itself in the
            // first argument, and the others an inventory index in the second.
            if (id == WID_ITEMLIST94)
                list->SendMsg(nullptr, kAddItem, reinterpret_cast<std::intptr_t>(&ids[2 * i]), 0, 0);
            else if (id == WID_ITEMLIST99)
                list->SendMsg(nullptr, kAddItem, values[i], 0, 0);
            else
                list->SendMsg(nullptr, kAddItem, 0, values[i], 0);
        }
        // -1 stands for no extra value and sends nothing, so the list keeps its own default.
        if (info != -1) list->SendMsg(nullptr, id == WID_ITEMLIST99 ? kMenuParam : kSetWndInfo, info, 0, 0);
        return list;
    }
    // A click on the row's middle (rows from 34, 32 pixels apart).
    static void ClickRow(UIWindow* list, int row) { list->OnLBtnDown(60, 34 + 32 * row + 10); }
};

// An empty cancel vector means the list closes without telling the mode anything, as the pet egg
// list does.
struct AnswerCase {
    const char* name;
    int id;
    std::vector<int> values;  // inventory indices, item ids or skill ids
    std::intptr_t info;       // list type (94), list parameter (99), else -1
    SentMsg ok;               // the answer for the second row
    std::vector<SentMsg> cancel;
};

TEST_F(ItemSelectionList, OkAndCancelSendEachListsAnswerAndClose) {
    // The list type or parameter changes the answer: list 94 sends 01AE for type 2 but 025B with
    // the type in b for type 5, and list 99 changes its message once it has a parameter. The id
    // 0xfffe must come back as 65534; reading its two bytes as a signed number would give -2.
    const AnswerCase cases[] = {
        {"appraisal", WID_ITEMIDENTIFY, {2, 9}, -1, {MM_REQ_PKT_0178, 9, 0, 0}, {{MM_REQ_PKT_0178, -1, 0, 0}}},
        {"composition", WID_ITEMCOMPOSITION, {5, 11}, -1, {MM_REQ_PKT_017C, 11, 0, 0},
         {{MM_REQ_PKT_017C, -1, -1, 0}}},
        {"pet eggs", WID_ITEMLIST90, {2, 14}, -1, {MM_REQ_ITEMLIST_01A7, 14, 0, 0}, {}},
        {"items, list 2", WID_ITEMLIST94, {501, 607}, 2, {MM_REQ_ITEMLIST_01AE, 607, 0, 0},
         {{MM_REQ_ITEMLIST_01AE, -1, 0, 0}}},
        {"items, list 5", WID_ITEMLIST94, {501, 0xfffe}, 5, {MM_REQ_ITEMLIST_025B, 0xfffe, 5, 0},
         {{MM_REQ_ITEMLIST_025B, -1, 5, 0}}},
        {"spells", WID_ITEMLIST99, {28, 54}, -1, {MM_REQ_ITEMLIST_01CE, 54, 0, 0}, {{MM_REQ_ITEMLIST_01CE, 0, 0, 0}}},
        {"spells with a parameter", WID_ITEMLIST99, {28, 54}, 9, {MM_REQ_ITEMLIST_0443, 54, 9, 0},
         {{MM_REQ_ITEMLIST_0443, 0, 9, 0}}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The inventory is rebuilt for each case because answering the egg list marks the chosen
        // item in it.
        g_session.ClearInventory();
        for (int index : {2, 5, 9, 11, 14}) g_session.AddInventoryItemQuiet(Egg(index, 9001 + index));
        const auto ok = WithMode([&] {
            UIItemIdentifyWnd* list = Open(c.id, c.values, c.info);
            // Inside the lambda a failed assert leaves only the lambda, so the comparisons after
            // WithMode still run.
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->m_items.size(), c.values.size());
            list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);  // nothing chosen yet: nothing happens
            EXPECT_TRUE(Exists(c.id));
            ClickRow(list, 1);
            EXPECT_EQ(list->m_selected, 1);
            list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            Frame();
            EXPECT_FALSE(Exists(c.id));
        });
        // Comparing the whole vector also proves that the first OK, given before a row was chosen,
        // sent nothing.
        EXPECT_EQ(ok, std::vector<SentMsg>{c.ok});
        const auto cancel = WithMode([&] {
            UIItemIdentifyWnd* list = Open(c.id, c.values, c.info);
            ASSERT_NE(list, nullptr);
            list->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
            Frame();
            EXPECT_FALSE(Exists(c.id));
        });
        EXPECT_EQ(cancel, c.cancel);
    }
}

TEST_F(ItemSelectionList, FiveRowsScrollAndTheWheelStopsAtTheLast) {
    UIItemIdentifyWnd* list = Open(WID_ITEMIDENTIFY, {2, 5, 9, 11, 14});
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, kRedraw, 0, 0, 0);
    EXPECT_TRUE(list->m_scrollShown);
    // Five rows with four visible leave one step of scrolling: 5 - 4 = 1.
    EXPECT_EQ(list->m_scrollBar->m_maxPos, 1);
    EXPECT_EQ(list->m_scrollBar->m_page, 4);
    EXPECT_EQ(list->m_scrollBar->m_total, 5);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_topRow, 1);  // three asked, one there
    // The point lies in the fourth visible row, number 3 counted from zero; with the top row at 1
    // that is entry 3 + 1 = 4.
    EXPECT_EQ(list->HitTest(60, 34 + 3 * 32 + 5), 4);
    list->OnWheel(120);
    EXPECT_EQ(list->m_topRow, 0);

    UIItemIdentifyWnd* four = Open(WID_ITEMCOMPOSITION, {2, 5, 9, 11});
    ASSERT_NE(four, nullptr);
    // Four rows just fill the page, so there is no scroll bar and the wheel has nowhere to go.
    EXPECT_FALSE(four->m_scrollShown);
    four->OnWheel(-120);
    EXPECT_EQ(four->m_topRow, 0);
}

TEST_F(ItemSelectionList, ClicksSelectBelowTheTitleAndADoubleClickAnswers) {
    const auto sent = WithMode([&] {
        UIItemIdentifyWnd* list = Open(WID_ITEMIDENTIFY, {2, 5, 9});
        ASSERT_NE(list, nullptr);
        struct Hit {
            int x, y, entry;
        };
        // Rows begin at y 34 and are 32 high, so 65 is the last pixel of entry 0 and 66 the first
        // of entry 1. Across, 4 to 186 counts and 3 and 187 do not. With three entries, the fourth
        // row's place at y 130 gives -1.
        const Hit hits[] = {{60, 34, 0}, {60, 65, 0}, {60, 66, 1}, {60, 17, -1}, {3, 40, -1},
                            {4, 40, 0},  {186, 40, 0}, {187, 40, -1}, {60, 34 + 2 * 32, 2}, {60, 34 + 3 * 32, -1}};
        for (const Hit& h : hits) EXPECT_EQ(list->HitTest(h.x, h.y), h.entry) << h.x << ", " << h.y;
        ClickRow(list, 2);
        // At y 17 the click is below the title bar but above the rows: it clears the selection and
        // must not start a move, which would capture the mouse.
        list->OnLBtnDown(60, 17);
        EXPECT_EQ(list->m_selected, -1);
        EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
        list->OnLBtnDown(60, 16);  // the title bar moves the window
        EXPECT_EQ(windowMgr.GetCaptureWindow(), list);
        list->OnLBtnUp(60, 16);
        windowMgr.ReleaseCaptureWindow();
        // y 70 falls in row 1, since (70 - 34) / 32 is 1, so index 5 is sent. The selection was
        // cleared above, so the double click has to choose the row by itself.
        list->OnLBtnDblClk(60, 34 + 32 + 4);
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_0178, 5, 0, 0}}));
}

TEST_F(ItemSelectionList, EnterAnswersTheAppraisalListOnlyTheOthersTakeNoKeys) {
    const auto sent = WithMode([&] {
        // Each of these lists has a row chosen before the keys arrive, so their silence comes from
        // ignoring the key and not from having nothing to send.
        for (int id : {WID_ITEMLIST90, WID_ITEMLIST94, WID_ITEMLIST99}) {
            UIItemIdentifyWnd* list = Open(id, {2}, id == WID_ITEMLIST94 ? 2 : -1);
            ASSERT_NE(list, nullptr);
            ClickRow(list, 0);
            list->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
            list->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
            EXPECT_TRUE(Exists(id)) << id;
        }
        UIItemIdentifyWnd* appraisal = Open(WID_ITEMIDENTIFY, {2, 5});
        ClickRow(appraisal, 0);
        appraisal->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_0178, 2, 0, 0}}));
}

TEST_F(ItemSelectionList, TheChosenEggIsMarkedAndASecondEggListIsAppended) {
    const auto sent = WithMode([&] {
        UIItemIdentifyWnd* list = Open(WID_ITEMLIST90, {2, 5});
        ASSERT_NE(list, nullptr);
        // The manager gives back the egg list already open, so the new row shows up through the
        // first pointer as the third entry.
        Open(WID_ITEMLIST90, {9});
        ASSERT_EQ(list->m_items.size(), 3u);
        EXPECT_EQ(list->m_items[2].m_itemIndex, 9);
        ClickRow(list, 2);
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_ITEMLIST_01A7, 9, 0, 0}}));
    // The answer marks the chosen egg through m_isDamaged and stores its index in the session; the
    // other egg in the list stays unmarked.
    EXPECT_EQ(g_session.GetInventoryItem(9).m_isDamaged, 1);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_isDamaged, 0);
    EXPECT_EQ(g_session.m_petEggIndex, 9);
}

TEST_F(ItemSelectionList, TheCompositionListNamesItsCardAndSendsItsIndex) {
    // Index 30 is not among the indices SetUp uses, so the card can be told apart from the items
    // in the answer.
    ItemInfo card = Egg(30, 4001);
    card.m_itemType = 6;
    card.m_displayName.clear();
    g_session.AddInventoryItemQuiet(card);
    const auto sent = WithMode([&] {
        auto* list = dynamic_cast<UIItemCompositionWnd*>(windowMgr.MakeWindow(WID_ITEMCOMPOSITION));
        ASSERT_NE(list, nullptr);
        const std::string plain = GetMsgString(522);
        EXPECT_EQ(list->m_title, plain);
        list->SendMsg(nullptr, kSetCard, 77, 0, 0);  // no such card: the title stays
        EXPECT_EQ(list->m_title, plain);
        list->SendMsg(nullptr, kSetCard, 30, 0, 0);
        EXPECT_EQ(list->m_title, plain + " (" + card.GetDisplayName() + ")");
        list->SendMsg(nullptr, kAddItem, 0, 11, 0);
        ClickRow(list, 0);
        g_session.ClearInventory();  // the row stays; its record is a copy
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    // a is the item's inventory index and b the card's. Without a card, the composition case in
    // the table above sends 0 for b on OK.
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_017C, 11, 30, 0}}));
}

TEST_F(ItemSelectionList, TheSpellListIsMadeAnewAndTakesOnlyItsOwnMessages) {
    UIItemIdentifyWnd* first = Open(WID_ITEMLIST99, {28});
    ASSERT_NE(first, nullptr);
    UIItemIdentifyWnd* second = Open(WID_ITEMLIST99, {54, 55});
    ASSERT_NE(second, nullptr);
    // Unlike the egg list, opening this one again makes a new window, and the manager then finds
    // the newer one under the id. Its rows are 54 and 55 alone, with 28 not carried over.
    EXPECT_NE(first, second);
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMLIST99), second);
    auto* spells = dynamic_cast<UIItemList99Wnd*>(second);
    ASSERT_NE(spells, nullptr);
    EXPECT_EQ(spells->m_skillIds, (std::vector<int>{54, 55}));
    // Only the low 16 bits are kept: 0x12345 becomes 0x2345, just as 0x70002 below becomes list
    // type 2.
    spells->SendMsg(nullptr, kMenuParam, 0x12345, 0, 0);
    EXPECT_EQ(spells->m_listParam, 0x2345);
    // The id list's type is its low 16 bits; an unknown pointer is never read as a record.
    auto* items = dynamic_cast<UIItemList94Wnd*>(Open(WID_ITEMLIST94, {501}, 0x70002));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->m_listType, 2);
    items->SendMsg(nullptr, kAddItem, 0, 0, 0);  // a null id adds nothing
    EXPECT_EQ(items->m_items.size(), 1u);
    Frame();
}

}  // namespace
