// The trade window as the manager makes it under the program's game mode:
// the Zell entry and what OK offers, the confirm and commit states with the
// buttons they withdraw, the drops it takes from the inventory and refuses
// from elsewhere, the partner line and the rows hidden pet eggs leave out.
#include <gtest/gtest.h>

#include "session/ModeMsgId.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "wnd/item/UIExchangeWnd.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemWnd.h"
#include "wnd/social/UIChatWnd.h"

using namespace item_test;

namespace {

constexpr int kPotion = 501, kSword = 1201, kEgg = 9001;
// The buttons rest at y 377 - 23 = 354. A withdrawn one sits 120 lower at 474, past the window's
// bottom edge.
constexpr int kTradeH = 377;


// Both sides' offers live in the global session and not in the window, so they are cleared before
// and after a test; otherwise rows or Zell from one test would show up in the next.
class TradeWnd : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.ClearExchangeOffer();
        g_session.ClearPartnerExchangeOffer();
    }
    void TearDown() override {
        g_session.ClearExchangeOffer();
        g_session.ClearPartnerExchangeOffer();
        ItemWndFixture::TearDown();
    }
    // The window as the trade start opens it: made, then told the partner.
    static UIExchangeWnd* Open(const char* name = "Mira", int number = 0, int level = 0) {
        // A failed creation is reported with EXPECT and a null return, because gtest's ASSERT
        // macros cannot be used in a function that returns a value. The name travels as a pointer
        // inside an integer argument, so it must stay valid during the call.
        auto* trade = static_cast<UIExchangeWnd*>(windowMgr.MakeWindow(WID_EXCHANGE));
        EXPECT_NE(trade, nullptr);
        if (trade)
            trade->SendMsg(nullptr, UIExchangeWnd::UM_EXCHANGE_SETPARTNER, reinterpret_cast<std::intptr_t>(name),
                           number, level);
        return trade;
    }
    static int ButtonY(UIWindow* button) { return button->m_y; }
    // The three buttons' offsets from their place: 0 available, 120 withdrawn.
    static void ExpectButtons(UIExchangeWnd* trade, int ok, int exchange, const char* when) {
        // Withdrawing a button moves it down and leaves its x alone. Cancel takes no offset
        // argument because it stays available in the states checked here.
        EXPECT_EQ(trade->m_okButton->m_x, 3) << when;
        EXPECT_EQ(trade->m_exchangeButton->m_x, 260) << when;
        EXPECT_EQ(trade->m_cancelButton->m_x, 510) << when;
        EXPECT_EQ(ButtonY(trade->m_okButton), kTradeH - 23 + ok) << when;
        EXPECT_EQ(ButtonY(trade->m_exchangeButton), kTradeH - 23 + exchange) << when;
        EXPECT_EQ(ButtonY(trade->m_cancelButton), kTradeH - 23) << when;
    }
};

TEST_F(TradeWnd, ANewWindowOffersOkAndCancelAndAFocusedSelectedZero) {
    InGame([&](CGameMode&) {
        UIExchangeWnd* trade = Open();
        ASSERT_NE(trade, nullptr);
        EXPECT_EQ(trade->m_w, 560);
        EXPECT_EQ(trade->m_h, kTradeH);
        EXPECT_EQ(trade->m_x, 100);  // 100 + (640 - 640) / 2
        ExpectButtons(trade, 0, 120, "new");
        ASSERT_NE(trade->m_zellEdit, nullptr);
        EXPECT_STREQ(trade->m_zellEdit->GetText(), "0");
        EXPECT_EQ(windowMgr.GetFocusWindow(), trade->m_zellEdit);
        // Anchor 0 and caret 1 span the single character, so the zero is selected and the first
        // typed digit replaces it. Nine digits reach 999999999 at most, which fits a signed 32-bit
        // int.
        EXPECT_EQ(trade->m_zellEdit->m_anchor, 0);
        EXPECT_EQ(trade->m_zellEdit->m_caret, 1);
        EXPECT_EQ(trade->m_zellEdit->m_maxLength, 9);
        // Enter and Escape do nothing here.
        trade->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        trade->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
    });
    EXPECT_TRUE(Sent().empty());
}

// The amount sent is built from the leading digits, with a negative or unreadable entry counting
// as 0, held to the user's money, and joined by the Zell already in the offer. So "12ab" gives 12,
// 999999999 with 5000 in hand gives 5000, and 300 typed on top of 200 offered gives 500.
TEST_F(TradeWnd, OkOffersTheTypedZellHeldToTheMoneyThenConfirms) {
    struct Case {
        const char* typed;
        int money, inOffer;
        long long sent;
    };
    const Case cases[] = {
        {"12ab", 5000, 0, 12},      {"-40", 5000, 0, 0},        {"999999999", 5000, 0, 5000},
        {"", 5000, 0, 0},           {"0", 5000, 0, 0},          {"99999999999999", 7, 0, 7},
        {"300", 5000, 200, 500},    {"abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Sent().clear();
        g_session.m_money = c.money;
        // The clearing comes first, since it would wipe the starting Zell set on the next line.
        g_session.ClearExchangeOffer();
        g_session.SetOwnExchangeZell(c.inOffer);
        InGame([&](CGameMode&) {
            UIExchangeWnd* trade = Open();
            trade->m_zellEdit->SetText(c.typed);
            trade->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            trade->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);  // a second press does nothing
            EXPECT_EQ(trade->m_okSent, 1);
            // The OK button stays until the server accepts.
            ExpectButtons(trade, 0, 120, c.typed);
        });
        // The window remembers that OK was sent, so the next case needs a new one to be able to
        // send again.
        windowMgr.RemoveAllWindows();
        // Two packets and not four show that the second press was ignored. The size is asserted
        // because the lines below index into the list.
        ASSERT_EQ(Sent().size(), 2u) << c.typed;
        const auto& offer = Sent()[0];
        // The offer goes out even when the amount is 0, and it comes before the confirmation. Its
        // index is at byte 2, where 0 means Zell, and its count is at byte 4.
        ASSERT_EQ(PacketU16(offer, 0), 0x00e8) << c.typed;
        EXPECT_EQ(PacketU16(offer, 2), 0) << c.typed;
        EXPECT_EQ(PacketU32(offer, 4), c.sent) << c.typed;
        EXPECT_EQ(PacketU16(Sent()[1], 0), 0x00eb) << c.typed;
    }
}

// The exchange button becomes available once both sides have confirmed, whichever was first, and
// goes away when pressed. The OK button and the Zell entry depend on the user's own confirmation
// alone.
TEST_F(TradeWnd, ConfirmationsWithdrawAndOfferTheButtonsInEitherOrder) {
    struct Step {
        // 51 is the user's own confirmation and 52 the partner's.
        int message;  // 51, 52, or ID_EXCHANGE pressed
        int ok, exchange;
        bool zellShown;
    };
    const int kPress = -1;
    // In the second order the partner's 52 changes nothing visible; 51 then withdraws OK and, as
    // both have now confirmed, brings the exchange button up in the same step. The doubled press
    // in the first order checks that one commit is sent.
    const std::vector<std::vector<Step>> orders = {
        {{51, 120, 120, false}, {52, 120, 0, false}, {kPress, 120, 120, false}, {kPress, 120, 120, false}},
        {{52, 0, 120, true}, {51, 120, 0, false}, {kPress, 120, 120, false}},
    };
    for (const auto& order : orders) {
        Sent().clear();
        InGame([&](CGameMode&) {
            // The chat window is there to take the keyboard when the Zell box is retired.
            auto* chat = windowMgr.MakeWindow(WID_CHAT);
            UIExchangeWnd* trade = Open();
            for (const Step& s : order) {
                const std::string when = "after " + std::to_string(s.message);
                if (s.message == kPress)
                    trade->SendMsg(nullptr, UM_COMMAND, UIExchangeWnd::ID_EXCHANGE, 0, 0);
                else
                    trade->SendMsg(nullptr, s.message, 0, 0, 0);
                ExpectButtons(trade, s.ok, s.exchange, when.c_str());
                EXPECT_EQ(trade->m_zellEdit != nullptr, s.zellShown) << when;
            }
            // The retired box is out of the window and no longer has the focus.
            for (UIWindow* child : trade->m_children) {
                // The window's own pointer to the box is null by now, so the box is looked for
                // among the children, where it remains. Its y of 500 lies below the 377 high
                // window.
                if (auto* box = dynamic_cast<UIEditBox*>(child)) {
                    EXPECT_EQ(box->m_x, 129);
                    EXPECT_EQ(box->m_y, 500);
                    EXPECT_NE(windowMgr.GetFocusWindow(), box);
                }
            }
            (void)chat;
            trade->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
            // The second press uses the same pointer, so the window must outlive the first one,
            // and it must not send another cancel packet.
            trade->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        });
        windowMgr.RemoveAllWindows();
        EXPECT_EQ(Count(0x00ef), 1);
        EXPECT_EQ(Count(0x00ed), 1);
        // A confirmation that comes from the server is not answered with one; that packet belongs
        // to the OK button, which is not pressed here.
        EXPECT_EQ(Count(0x00eb), 0);
    }
}

// The server's lock notices through the zone dispatch: the partner's leaves
// the Zell entry its focus, the user's retires it and the keyboard goes back
// to the chat window's input line.
TEST_F(TradeWnd, TheOwnConfirmationHandsTheKeyboardBackToTheChatInput) {
    InGame([&](CGameMode& mode) {
        auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(chat->m_msgBox, nullptr);
        UIExchangeWnd* trade = Open();
        ASSERT_NE(trade, nullptr);
        // The pointer is kept because the window drops its own when the entry is retired.
        UIEditBox* zell = trade->m_zellEdit;
        ASSERT_EQ(windowMgr.GetFocusWindow(), zell);
        const auto locked = [&](int side) {
            // The packet is the id 0x00ec with its low byte first, then the side: 0 for the user,
            // 1 for the partner. The casts are needed because 0xec does not fit a signed char.
            const char packet[3] = {static_cast<char>(0xec), 0, static_cast<char>(side)};
            return mode.DispatchZonePacket(packet, sizeof packet);
        };
        // The partner's notice has to come first: after the user's own, the entry is gone and
        // there would be no focus left to keep.
        ASSERT_TRUE(locked(1));
        EXPECT_EQ(windowMgr.GetFocusWindow(), zell) << "the partner's confirmation";
        ASSERT_TRUE(locked(0));
        EXPECT_EQ(trade->m_zellEdit, nullptr);
        EXPECT_EQ(windowMgr.GetFocusWindow(), chat->m_msgBox) << "the user's confirmation";
    });
}

// Kind 1 is a drag from the inventory. A single item is requested at once, a stack asks for a
// count first, and after the own confirmation or from another source nothing is sent.
TEST_F(TradeWnd, OnlyInventoryDropsAreOfferedAndOnlyBeforeTheOwnConfirmation) {
    struct Case {
        int kind, count;
        bool confirmed;
        bool offered;  // the add request goes out at once
        bool asks;     // the count box opens for the trade
    };
    const Case cases[] = {
        {1, 1, false, true, false},   {1, 5, false, false, true},  {1, 1, true, false, false},
        {1, 5, true, false, false},   {2, 1, false, false, false}, {6, 1, false, false, false},
        {9, 1, false, false, false},  {3, 1, false, false, false}, {7, 1, false, false, false},
    };
    for (const Case& c : cases) {
        Sent().clear();
        const std::string what = "kind " + std::to_string(c.kind) + " count " + std::to_string(c.count) +
                                 (c.confirmed ? " confirmed" : "");
        InGame([&](CGameMode& mode) {
            UIExchangeWnd* trade = Open();
            if (c.confirmed) trade->SendMsg(nullptr, UIExchangeWnd::UM_EXCHANGE_OWNCONFIRMED, 0, 0, 0);
            mode.BeginItemDrag(c.kind, Item(4, kPotion, 0, c.count), c.count, -1);
            trade->DragAndDrop(50, 50, &mode.m_dragInfo);
            EXPECT_EQ(CountBoxAsks(UIItemDropCntWnd::kTrade), c.asks) << what;
            // While the count box is open the drag must stay alive, since the item is still to be
            // sent. In the other cases, refused drops included, the drop ends it.
            EXPECT_EQ(mode.m_dragInfo.m_dragType, c.asks ? c.kind : 0) << what;
        });
        windowMgr.RemoveAllWindows();
        // This assertion guards the dereference of Find below, which needs a packet to be there.
        ASSERT_EQ(Count(0x00e8), c.offered ? 1 : 0) << what;
        if (c.offered) {
            EXPECT_EQ(PacketU16(*Find(0x00e8), 2), 4) << what;
            EXPECT_EQ(PacketU32(*Find(0x00e8), 4), 1) << what;
        }
    }
}

TEST_F(TradeWnd, AStackFromTheInventoryIsOfferedWithTheCountTyped) {
    g_session.AddInventoryItemQuiet(Item(4, kPotion, 0, 7));
    InGame([&](CGameMode& mode) {
        SetDefaultWndInfo(WndInfoKind::Item, &ITEMWNDINFO);
        UIWindow* inventory = windowMgr.MakeWindow(WID_ITEM);
        inventory->Move(0, 0);
        UIExchangeWnd* trade = Open();
        trade->Move(60, 140);
        DragTo(mode, inventory, 50, 25, trade, 100, 100);
        auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
        ASSERT_TRUE(box && box->m_show);
        ASSERT_EQ(box->m_state, UIItemDropCntWnd::kTrade);
        box->m_countEdit->SetText("9");  // more than held: the count box holds it to the 7
        box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        // Answering the count box ends the drag that was kept open for it.
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0);
    });
    ASSERT_EQ(Count(0x00e8), 1);
    EXPECT_EQ(PacketU16(*Find(0x00e8), 2), 4);
    EXPECT_EQ(PacketU32(*Find(0x00e8), 4), 7);
}

TEST_F(TradeWnd, ThePartnerLineShowsTheLevelAndCodeWhenTheStartCarriedANumber) {
    struct Case {
        int service, number, level;
        const char* line;
    };
    // A number of 0 or less leaves just the name, and service 6 leaves out the code. The code
    // covers up to nine digits, so ten give empty brackets. Level 70000 shows as 70000 - 65536 =
    // 4464.
    const Case cases[] = {
        {0, 0, 55, "Mira"},
        {0, -3, 55, "Mira"},
        {0, 1203, 55, "Mira  Lv55 (QWKR)"},
        {6, 1203, 55, "Mira  Lv55"},
        {0, 100000000, 1, "Mira  Lv1 (QKKKKKKKK)"},
        {0, 999999999, 99, "Mira  Lv99 (BBBBBBBBB)"},
        {0, 1000000000, 99, "Mira  Lv99 ()"},
        {0, 7, 70000, "Mira  Lv4464 (V)"},  // the level's low 16 bits
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        InGame([&](CGameMode&) {
            UIExchangeWnd* trade = Open("Mira", c.number, c.level);
            EXPECT_EQ(trade->PartnerLine(), c.line) << c.number;
        });
        windowMgr.RemoveAllWindows();
    }
    // The service type is global and would change the partner line in later tests. The checks
    // above use EXPECT, so a mismatch does not skip this reset.
    g_serviceType = 0;
}

TEST_F(TradeWnd, RowsFollowTheSessionOffersAndSkipTheHiddenEgg) {
    InGame([&](CGameMode&) {
        UIExchangeWnd* trade = Open();
        ItemInfo egg = Item(3, kEgg, 0, 1);
        egg.m_isDamaged = 1;  // the egg of the pet that is out
        g_session.AddToOwnExchange(egg);
        g_session.AddToOwnExchange(Item(4, kPotion, 0, 2));
        // The partner's item has index -1. It must not be 0, because the check below reads index 0
        // as no item under the point.
        ItemInfo sword = Item(-1, kSword, 4, 1);
        g_session.AddOtherExchangeItem(sword);
        // The hidden egg stays in the list and is passed over when rows are laid out, so a list
        // position is not a row number.
        ASSERT_EQ(trade->m_ownItems.size(), 2u);
        ASSERT_EQ(trade->m_partnerItems.size(), 1u);
        struct Hit {
            int x, y, id;
        };
        // The egg was added first, yet the potion answers in the first row, which runs from y 20
        // to 46. The own side still answers at x 279 and the partner's at 290 and up to 556.
        const Hit hits[] = {
            {20, 20, kPotion}, {20, 46, kPotion}, {20, 47, 0},     {3, 25, 0},       {290, 25, kSword},
            {279, 25, kPotion}, {290, 50, 0},     {20, 19, 0},     {556, 25, kSword}, {557, 25, 0},
        };
        for (const Hit& h : hits) {
            const ItemInfo got = trade->ItemAt(h.x, h.y);
            EXPECT_EQ(got.m_itemIndex == 0 ? 0 : got.GetItemId(), h.id) << h.x << "," << h.y;
        }
    });
}

}  // namespace
