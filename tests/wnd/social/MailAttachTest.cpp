// The mail window's attachment under the game mode, with the packets it
// sends: items dragged from the inventory (one piece at once, a stack through
// the count box), a second item replacing the first, drops the window
// refuses, and the attachment dragged back out. Then the mail packet
// handlers fed truncated, oversized and random packets while both mail
// windows are open.
#include "tests/wnd/item/ItemWndFixture.h"

#include <memory>
#include <random>

#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailReadWnd.h"
#include "zone/ZoneDispatch.h"

using namespace item_test;

namespace {

constexpr int kPotion = 501, kSword = 1201;
using W = UIMailListWnd;

class MailAttach : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.AddInventoryItemQuiet(Item(2, kPotion, 0, 5));
        g_session.AddInventoryItemQuiet(Item(4, kSword, 4, 1));
        g_session.m_mailList.clear();
        g_session.m_openMail.clear();
    }
    void TearDown() override {
        g_session.m_mailList.clear();
        g_session.m_openMail.clear();
        ItemWndFixture::TearDown();
    }
    // The inventory at the top left and the mail window composing beside it.
    static void Windows(UIWindow** inventory, W** mail) {
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        *inventory = windowMgr.MakeWindow(WID_ITEM);
        (*inventory)->Move(0, 0);
        *mail = static_cast<W*>(windowMgr.MakeWindow(WID_MAILLIST));
        (*mail)->Move(300, 40);
        (*mail)->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
    }
    // The count typed into the count box the drop opened.
    static void EnterCount(const char* typed) {
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_TRUE(box && box->m_show);
        ASSERT_EQ(box->m_state, UIItemDropCntWnd::kMail);
        box->m_countEdit->SetText(typed);
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    }
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& p : Sent()) ids.push_back(PacketU16(p, 0));
        return ids;
    }
};

// A drag of the inventory record of that index, as the inventory starts it, dropped on the window's point.
void DropFromInventory(CGameMode& mode, int index, UIWindow* on, int x, int y) {
    const ItemInfo item = g_session.GetInventoryItem(index);
    mode.BeginItemDrag(1, item, item.m_num, -1);
    mode.DropDraggedAt(on->m_x + x, on->m_y + y);
}

TEST_F(MailAttach, ItemsDraggedFromTheInventoryAreAttached) {
    InGame([&](CGameMode& mode) {
        UIWindow* inventory = nullptr;
        W* mail = nullptr;
        Windows(&inventory, &mail);
        Sent().clear();
        // The sword, one piece: attached at once.
        DropFromInventory(mode, 4, mail, 262, 340);
        ASSERT_TRUE(mail->HasAttachment());
        EXPECT_EQ(mail->m_item.m_itemIndex, 4);
        EXPECT_EQ(mail->m_item.m_num, 1);
        EXPECT_EQ(mail->m_item.m_itemName, std::to_string(kSword));
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
        ASSERT_EQ(Ids(), std::vector<int>{0x0247});
        EXPECT_EQ(PacketU16(Sent()[0], 2), 4);
        EXPECT_EQ(PacketU32(Sent()[0], 4), 1);
        EXPECT_EQ(mode.m_mailAmount, 1);
        // The potions, a stack: the count box asks; three of five replace the sword.
        Sent().clear();
        DropFromInventory(mode, 2, mail, 262, 340);
        EXPECT_TRUE(Sent().empty());
        EnterCount("3");
        ASSERT_EQ(Ids(), (std::vector<int>{0x0246, 0x0247}));
        EXPECT_EQ(PacketU16(Sent()[0], 2), 1) << "the sword is taken off first";
        EXPECT_EQ(PacketU16(Sent()[1], 2), 2);
        EXPECT_EQ(PacketU32(Sent()[1], 4), 3);
        EXPECT_EQ(mail->m_item.m_num, 3);
        // The attachment's description on a right click in its cell.
        mail->OnRBtnDown(260, 340);
        EXPECT_NE(windowMgr.GetWindow(WID_ITEMCOLLECTION), nullptr);
        windowMgr.DeleteWindow(WID_ITEMCOLLECTION);
        mail->OnDraw();
        // Dragged back onto the inventory, the attachment goes.
        Sent().clear();
        DragTo(mode, mail, 260, 340, inventory, 50, 25);
        EXPECT_EQ(g_session.m_draggedMailItem.m_itemIndex, 2);
        EXPECT_FALSE(mail->HasAttachment());
        ASSERT_EQ(Ids(), std::vector<int>{0x0246});
        EXPECT_EQ(PacketU16(Sent()[0], 2), 1);
    });
}

TEST_F(MailAttach, DropsTheWindowRefuses) {
    struct Case {
        const char* name;
        int service;
        bool listPage, tradeOpen;
        int index;
        bool countAsked;
    };
    const Case cases[] = {
        {"on the list page", 0, true, false, 4, false},
        {"while trading", 0, false, true, 4, false},
        {"while trading, a stack", 0, false, true, 2, false},
        {"a service without attachments", 14, false, false, 4, false},
        {"a stack in a service without attachments", 14, false, false, 2, false},
        {"a stack on the list page", 0, true, false, 2, true},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        InGame([&](CGameMode& mode) {
            UIWindow* inventory = nullptr;
            W* mail = nullptr;
            Windows(&inventory, &mail);
            if (c.listPage) mail->SendMsg(nullptr, UM_COMMAND, W::kCancelId, 0, 0);
            if (c.tradeOpen) windowMgr.MakeWindow(WID_EXCHANGE);
            Sent().clear();
            DropFromInventory(mode, c.index, mail, 262, 340);
            EXPECT_EQ(CountBoxAsks(UIItemDropCntWnd::kMail), c.countAsked) << c.name;
            if (c.countAsked) EnterCount("2");
            EXPECT_FALSE(mail->HasAttachment()) << c.name;
            EXPECT_EQ(Count(0x0247), 0) << c.name;
            windowMgr.RemoveAllWindows();
        });
    }
    g_serviceType = 0;
}

// The mail handlers with both windows open, fed packets cut at every length,
// longer than any mail, and of random bytes, each in a buffer of exactly its
// length: the windows keep bounded texts and the mode goes on.
TEST_F(MailAttach, TheMailHandlersSurviveTruncatedOversizedAndRandomPackets) {
    const int ids[] = {0x0240, 0x0242, 0x024a, 0x0245, 0x0249, 0x0255, 0x0257, 0x0260, 0x0274};
    std::mt19937 rng(117118u);
    InGame([&](CGameMode& mode) {
        for (int id : ids) {
            const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->kind, ZoneEntryKind::Handler);
            const std::size_t fixed = entry->fixedSize;
            for (int round = 0; round < 12; ++round) {
                windowMgr.MakeWindow(WID_MAILLIST);
                windowMgr.MakeWindow(WID_MAILREAD);
                // Random bodies; the stated length is the packet's own, as the framing guarantees.
                const std::size_t full = round < 4 ? fixed + 80 : fixed + 73 * 40 + rng() % 200;
                std::vector<std::uint8_t> bytes(full);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(round % 3 == 0 ? rng() % 40 : rng());
                for (std::size_t n = fixed; n <= full; n += round < 2 ? 1 : 1 + rng() % 97) {
                    std::unique_ptr<char[]> packet(new char[n]);
                    std::memcpy(packet.get(), bytes.data(), n);
                    packet[0] = static_cast<char>(id);
                    packet[1] = static_cast<char>(id >> 8);
                    if (id == 0x0240 || id == 0x0242) {
                        packet[2] = static_cast<char>(n);
                        packet[3] = static_cast<char>(n >> 8);
                    }
                    (mode.*entry->handler)(packet.get());
                    if (auto* read = dynamic_cast<UIMailReadWnd*>(windowMgr.GetWindow(WID_MAILREAD))) {
                        std::size_t shown = 0;
                        for (const std::string& line : read->m_textList->m_items) shown += line.size();
                        EXPECT_LE(shown, UIMailReadWnd::kTextLimit) << std::hex << id;
                        EXPECT_LE(UIMailReadWnd::Title().size(), 40u);
                        EXPECT_LE(UIMailReadWnd::Sender().size(), 24u);
                        read->OnDraw();
                    }
                    if (auto* list = dynamic_cast<UIMailListWnd*>(windowMgr.GetWindow(WID_MAILLIST))) {
                        list->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
                        list->OnDraw();
                        EXPECT_LE(list->ShownRows().size(), 7u);
                    }
                }
                windowMgr.ProcessInput();
            }
        }
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
}

}  // namespace
