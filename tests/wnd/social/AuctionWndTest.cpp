// The auction window as the window manager makes it under the game mode: what
// each tab shows of the session's auction list, and the exact packets its
// requests become; other players' names bounded and cut on a character
// boundary, the kept search text, and the server's numbers at their limits.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/text/LanguageSupport.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIBitmapButtonEx.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIRadioButton.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UIAnimBitmapWnd.h"
#include "wnd/guild/UIAuctionMsgWnd.h"
#include "wnd/social/UIAuctionWnd.h"

namespace {

using namespace item_test;
using Bytes = std::vector<std::uint8_t>;

// A packet of its table length with little-endian fields put at offsets.
struct Out {
    // Every byte not put later stays zero, and the expected packets rely on it: a field the window
    // must leave empty is compared as zeros. The id takes bytes 0 and 1, so the size must be at
    // least 2.
    explicit Out(std::uint16_t id, std::size_t size) : bytes(size, 0) { Put(0, 2, id); }
    // Writes the low byte first, so Put(2, 4, 1500) gives DC 05 00 00 at offsets 2 to 5. There is
    // no bounds check: at + width must stay within the size given to the constructor. Returning
    // the packet lets the fields be chained.
    Out& Put(std::size_t at, int width, std::uint64_t v) {
        for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    // Copies the bytes without a terminator or a length limit; what follows the text is zero only
    // because the constructor filled it.
    Out& Text(std::size_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) bytes[at + i] = static_cast<std::uint8_t>(s[i]);
        return *this;
    }
    Bytes bytes;
};

// The search request: kind at 2, auction number at 4, 24 bytes of name at 8, page at 32. Only type
// 5 carries the number and only type 4 the name; for other types both fields stay zero. The name
// is written after the page, so a text over 24 bytes would overwrite the page.
Bytes Search(int type, std::uint32_t number, const std::string& text, int page) {
    Out p(0x0251, 34);
    p.Put(2, 2, static_cast<std::uint16_t>(type)).Put(32, 2, static_cast<std::uint16_t>(page));
    if (type == 5) p.Put(4, 4, number);
    if (type == 4) p.Text(8, text);
    return p.bytes;
}
// A packet with one field right after the id. The field is 2 bytes wide unless the caller says
// otherwise, as the 6-byte 0x024e does for its 4-byte auction id.
Bytes Small(std::uint16_t id, std::size_t size, std::uint64_t a, int width = 2) {
    return Out(id, size).Put(2, width, a).bytes;
}

// An aggregate with defaults, so a test names just the leading fields it cares about: Entry{77} is
// auction 77 with all else as below. The braces fill in declaration order, so a field moved or
// inserted here changes the meaning of the longer initialisers in the tests.
struct Entry {
    std::uint32_t id = 100;
    std::string seller = "Ann";  // raw bytes of the 24-byte field (no terminator added past 24)
    std::uint16_t itemId = 1201;
    std::uint32_t type = 4;
    std::uint16_t count = 1;
    std::uint32_t price = 5000, buyNow = 9000;
    std::string buyer;
    std::uint32_t end = 1700000000;
};

// Lays out one auction as the 83 bytes kept in the session: id at 0, seller at 4, item at 28, type
// at 30, count at 34, price at 47, buy-now at 51, buyer at 55 and end time at 79. Bytes 37 to 46
// are not set and stay zero.
Bytes Record(const Entry& e) {
    Bytes r(83, 0);
    const auto put = [&](std::size_t at, int width, std::uint64_t v) {
        for (int i = 0; i < width; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Stops at 24 bytes, so a longer name is cut even in the middle of a character, and a name of
    // exactly 24 bytes runs straight into the next field with no zero between them.
    const auto text = [&](std::size_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size() && i < 24; ++i) r[at + i] = static_cast<std::uint8_t>(s[i]);
    };
    put(0, 4, e.id);
    text(4, e.seller);
    put(28, 2, e.itemId);
    put(30, 4, e.type);
    put(34, 2, e.count);
    r[36] = 1;
    put(47, 4, e.price);
    put(51, 4, e.buyNow);
    text(55, e.buyer);
    put(79, 4, e.end);
    return r;
}

// Fills the session directly, past the packet handler, and sends the window no message. Tests that
// need the window to take in the new list follow with a redraw message, a tab change or a draw.
void SetList(const std::vector<Entry>& entries) {
    g_session.m_auctionList.clear();
    for (const Entry& e : entries) g_session.m_auctionList.push_back(Record(e));
}

class AuctionWnd : public ItemWndFixture {
protected:
    // The session is a global that outlives a test, so its auction state is put back to empty
    // here, after the base fixture has done its own set-up.
    void SetUp() override {
        ItemWndFixture::SetUp();
        g_session.m_auctionList.clear();
        g_session.m_auctionPending = 0;
        g_session.m_auctionPage = g_session.m_auctionPageArg = 0;
        g_session.m_auctionSearchText.clear();
        g_session.SetPlayerName("Hero");
    }
    void TearDown() override {
        g_session.m_auctionList.clear();
        ItemWndFixture::TearDown();
    }
    // Null when the manager makes no window or one of another type.
    static UIAuctionWnd* Open() { return dynamic_cast<UIAuctionWnd*>(windowMgr.MakeWindow(WID_AUCTION)); }
    // Texts read with the Korean code page's double-byte characters while the scope lasts.
    struct Korean {
        // Both globals are saved before they are replaced. Under code page 949 the bytes B0 A1 are
        // one character, which is what the tests of cut names depend on.
        Korean() : saved(g_languageSupport), savedCodePage(g_codePage) {
            g_codePage = 949;
            g_languageSupport = &language;
        }
        // The globals are put back in the destructor's body, before the member language is
        // destroyed, so the global pointer does not outlive the object it points to.
        ~Korean() {
            g_languageSupport = saved;
            g_codePage = savedCodePage;
        }
        CLanguageSupport language;
        CLanguageSupport* saved;
        int savedCodePage;
    };
    // Delivers a command straight to the window, with no mouse involved. The radio buttons share
    // kRadioId, so for them the sender is what tells which one was pressed; the other commands are
    // told apart by id and pass no sender.
    static void Command(UIAuctionWnd* w, int id, UIWindow* sender = nullptr) {
        w->SendMsg(sender, UM_COMMAND, id, 0, 0);
    }
    // An inventory drag of the item onto the window.
    static void Drop(CGameMode& mode, UIAuctionWnd* w, int index, int type, int count, bool identified) {
        // Works on the mode's own drag record, not a copy, so a test can see afterwards whether
        // the window ended the drag. The record is reset first so that nothing from an earlier
        // drop remains.
        DragInfo& drag = mode.m_dragInfo;
        drag = DragInfo();
        drag.m_dragType = 1;
        drag.m_dragIndex = index;
        drag.m_dragItemType = type;
        drag.m_dragCount = count;
        drag.m_dragIdentified = identified ? 1 : 0;
        drag.m_dragName = "1201";
        w->DragAndDrop(100, 100, &mode.m_dragInfo);
    }
};

// One action in a freshly made window and the complete, ordered list of packets it must cause; an
// extra packet fails the case just as a lacking one does.
struct RequestCase {
    const char* name;
    std::function<void(CGameMode&, UIAuctionWnd*)> act;
    std::vector<Bytes> packets;
};

TEST_F(AuctionWnd, EachRequestGoesOutAsItsPacket) {
    // 18 bytes, so it fits the 24-byte name field whole. The spaces show that the text is not cut
    // at a word, the percent signs that it is not used as a format.
    const std::string spaced = "Long Sword of %s%n";
    const RequestCase cases[] = {
        {"the view tab asks for the first armour page",
         [](CGameMode&, UIAuctionWnd* w) { Command(w, UIAuctionWnd::kViewTab); },
         {Search(0, 0, "", 1)}},
        {"a kind radio searches that kind",
         [](CGameMode&, UIAuctionWnd* w) { Command(w, UIAuctionWnd::kRadioId, w->m_kindRadios[2]); },
         {Search(2, 0, "", 1)}},
        {"an item name search",
         [](CGameMode&, UIAuctionWnd* w) {
             // No search-by radio is pressed first: a new window searches by name, which is type
             // 4.
             w->m_searchBox->SetText("Sword");
             Command(w, UIAuctionWnd::kSearchId);
         },
         {Search(4, 0, "Sword", 1)}},
        {"an auction number search",
         [](CGameMode&, UIAuctionWnd* w) {
             // The second search-by radio turns the box into an auction number: the request
             // becomes type 5 and 123456 goes out as 40 E2 01 00 at offset 4, with the name field
             // left zero.
             Command(w, UIAuctionWnd::kRadioId, w->m_searchByRadios[1]);
             w->m_searchBox->SetText("123456");
             Command(w, UIAuctionWnd::kSearchId);
         },
         {Search(5, 123456, "", 1)}},
        {"an empty name box sends nothing",
         [](CGameMode&, UIAuctionWnd* w) { Command(w, UIAuctionWnd::kSearchId); },
         {}},
        {"the next page repeats the whole name",
         [&](CGameMode&, UIAuctionWnd* w) {
             w->m_searchBox->SetText(spaced.c_str());
             Command(w, UIAuctionWnd::kSearchId);
             // The redraw message brings the page count, here 3, so there is a next page to go to.
             // Next then asks for page 2 and previous for page 1, each with the text of the search
             // made before.
             w->SendMsg(nullptr, UM_REDRAW, 1, 3, 0);
             w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNextId, 0, 0);
             w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kPrevId, 0, 0);
         },
         {Search(4, 0, spaced, 1), Search(4, 0, spaced, 2), Search(4, 0, spaced, 1)}},
        {"a successful bid repeats the last search at page 1",
         [&](CGameMode& mode, UIAuctionWnd* w) {
             w->m_searchBox->SetText(spaced.c_str());
             Command(w, UIAuctionWnd::kSearchId);
             // The first two bytes are the id 0x0250 with its low byte first, the third is the
             // result. On result 6 the handler makes the window's last search go out again.
             std::vector<char> result = {0x50, 0x02, 6};
             mode.OnAuctionResult(result.data());
         },
         {Search(4, 0, spaced, 1), Search(4, 0, spaced, 1)}},
        {"the add tab starts an offer", [](CGameMode&, UIAuctionWnd* w) { Command(w, UIAuctionWnd::kAddTab); },
         {Small(0x024b, 4, 0)}},
        {"cancel on the add tab takes the item back",
         [](CGameMode&, UIAuctionWnd* w) {
             // What cancel sends depends on the open tab. Opening the add tab sent 0x024b with 0;
             // cancelling there sends the same id with 1.
             Command(w, UIAuctionWnd::kAddTab);
             Command(w, ID_CANCEL);
         },
         {Small(0x024b, 4, 0), Small(0x024b, 4, 1)}},
        {"the sell and buy tabs list own auctions and bids",
         [](CGameMode&, UIAuctionWnd* w) {
             Command(w, UIAuctionWnd::kSellTab);
             Command(w, UIAuctionWnd::kBuyTab);
         },
         {Small(0x025c, 4, 0), Small(0x025c, 4, 1)}},
        {"an offered sword registered",
         [](CGameMode& mode, UIAuctionWnd* w) {
             Command(w, UIAuctionWnd::kAddTab);
             // The drag holds ten pieces, but the offer packet expected below names inventory
             // index 7 with a count of 1.
             Drop(mode, w, 7, 4, 10, true);
             // The grouping commas are dropped when the box is read, so "1,500" is sent as 1500.
             w->m_priceBox->SetText("1,500");
             w->m_buyNowBox->SetText("3,000");
             w->m_hoursBox->SetText("12");
             Command(w, UIAuctionWnd::kAddId);
             Command(w, UIAuctionWnd::kAddId);  // pending: refused with a chat line
         },
         {Small(0x024b, 4, 0), Out(0x024c, 8).Put(2, 2, 7).Put(4, 4, 1).bytes,
          Out(0x024d, 12).Put(2, 4, 1500).Put(6, 4, 3000).Put(10, 2, 12).bytes}},
        {"a second offer takes the first back",
         [](CGameMode& mode, UIAuctionWnd* w) {
             Command(w, UIAuctionWnd::kAddTab);
             Drop(mode, w, 7, 4, 1, true);
             // With one item already on offer, a further drop first sends 0x024b with 1 for the
             // old item and only then 0x024c for the new one, so the order of the expected packets
             // matters.
             Drop(mode, w, 8, 5, 1, true);
         },
         {Small(0x024b, 4, 0), Out(0x024c, 8).Put(2, 2, 7).Put(4, 4, 1).bytes, Small(0x024b, 4, 1),
          Out(0x024c, 8).Put(2, 2, 8).Put(4, 4, 1).bytes}},
        {"an own auction cancelled, then the last search again",
         [](CGameMode&, UIAuctionWnd* w) {
             SetList({Entry{}, Entry{77}});
             Command(w, UIAuctionWnd::kSellTab);
             // The click names the row by auction id, not by row number. Cancel on this tab then
             // acts on the selected auction and repeats the last search; none was made here, so
             // that is kind 0 at page 1.
             w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNameId, 77, 0);
             Command(w, ID_CANCEL);
         },
         {Small(0x025c, 4, 0), Small(0x024e, 6, 77, 4), Search(0, 0, "", 1)}},
        {"cancel on the sell tab without a selection sends nothing",
         [](CGameMode&, UIAuctionWnd* w) {
             SetList({Entry{}});
             Command(w, UIAuctionWnd::kSellTab);
             // The list holds only auction 100, so the click on 5 selects nothing and cancel has
             // nothing to act on.
             w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNameId, 5, 0);
             Command(w, ID_CANCEL);
         },
         {Small(0x025c, 4, 0)}},
    };
    for (const RequestCase& c : cases) {
        InGame([&](CGameMode& mode) {
            UIAuctionWnd* w = Open();
            // A failed ASSERT returns from the lambda alone, so the clean-up after it still runs
            // and the next case starts fresh.
            ASSERT_NE(w, nullptr);
            // Cleared once the window is made, so that only the packets of the action are
            // compared.
            Sent().clear();
            c.act(mode, w);
            EXPECT_EQ(Sent(), c.packets) << c.name;
        });
        // SetUp runs once for the whole test, not for each case. Without this reset the pending
        // registration of the sword case or the kept text of a search would reach the cases after
        // it.
        windowMgr.RemoveAllWindows();
        g_session.m_auctionList.clear();
        g_session.m_auctionPending = 0;
        g_session.m_auctionPage = g_session.m_auctionPageArg = 0;
        g_session.m_auctionSearchText.clear();
    }
}

TEST_F(AuctionWnd, OnlyIdentifiedNonConsumablesAreOfferedOneAtATime) {
    struct Case {
        const char* name;
        int tab, type, count;
        bool identified;
        int refusal;  // message text of the red line, 0 none
        bool offered;
    };
    // Type 0 is refused as a consumable with text 1172 and an unidentified item with 1171. Ten
    // identified swords are accepted, but as an offer of one. On the view tab the drop is ignored
    // without a chat line.
    const Case cases[] = {
        {"ten potions", UIAuctionWnd::kAddTab, 0, 10, true, 1172, false},
        {"an unidentified sword", UIAuctionWnd::kAddTab, 4, 1, false, 1171, false},
        {"ten identified swords", UIAuctionWnd::kAddTab, 4, 10, true, 0, true},
        {"a sword on the view tab", UIAuctionWnd::kViewTab, 4, 1, true, 0, false},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode& mode) {
            ChatProbe* chat = KeepChatProbe();
            UIAuctionWnd* w = Open();
            Command(w, c.tab);
            Sent().clear();
            Drop(mode, w, 7, c.type, c.count, c.identified);
            EXPECT_EQ(w->HasOffer(), c.offered) << c.name;
            if (c.offered) {
                EXPECT_EQ(w->m_offeredItem.m_num, 1) << c.name;
                EXPECT_EQ(Count(0x024c), 1) << c.name;
            }
            // Asserted rather than expected, because the checks below read the first line and must
            // not do so when there is none.
            ASSERT_EQ(chat->m_lines.size(), c.refusal ? 1u : 0u) << c.name;
            if (c.refusal) {
                EXPECT_EQ(chat->m_lines[0].text, GetMsgString(c.refusal)) << c.name;
                EXPECT_EQ(chat->m_lines[0].colour, 0x0000FFu) << c.name;
            }
            // Off the add tab the drag goes on.
            EXPECT_EQ(mode.m_dragInfo.m_dragType, c.tab == UIAuctionWnd::kAddTab ? 0 : 1) << c.name;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(AuctionWnd, RegisteringChecksTheOfferAndTheNumbers) {
    struct Case {
        const char* name;
        bool offer, pending;
        const char *price, *buyNow, *hours;
        int text;     // the white chat line
        int focused;  // 0 price, 1 buy-now, 2 hours, -1 none
    };
    // The third case fixes the order of the checks: with neither an item nor a free registration,
    // the line is 1073 for the item and not 1074 for the pending one. Only a number at fault moves
    // the focus, to the box that holds it.
    const Case cases[] = {
        {"no item", false, false, "10", "20", "5", 1073, -1},
        {"pending with an item", true, true, "10", "20", "5", 1074, -1},
        {"pending without an item", false, true, "10", "20", "5", 1073, -1},
        {"a price of 0", true, false, "0", "20", "5", 1072, 0},
        {"no hours", true, false, "10", "20", "", 1072, 2},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode& mode) {
            ChatProbe* chat = KeepChatProbe();
            UIAuctionWnd* w = Open();
            Command(w, UIAuctionWnd::kAddTab);
            if (c.offer) Drop(mode, w, 7, 4, 1, true);
            // Set directly instead of by a first registration, so the one chat line counted below
            // comes from the press being tested.
            g_session.m_auctionPending = c.pending ? 1 : 0;
            w->m_priceBox->SetText(c.price);
            w->m_buyNowBox->SetText(c.buyNow);
            w->m_hoursBox->SetText(c.hours);
            // The focus is taken away first, so a box that has it afterwards got it from the
            // press.
            windowMgr.SetFocusWindow(nullptr);
            Command(w, UIAuctionWnd::kAddId);
            EXPECT_EQ(Count(0x024d), 0) << c.name;
            ASSERT_EQ(chat->m_lines.size(), 1u) << c.name;
            EXPECT_EQ(chat->m_lines[0].text, GetMsgString(c.text)) << c.name;
            EXPECT_EQ(chat->m_lines[0].colour, 0xFFFFFFu) << c.name;
            UIWindow* const boxes[] = {w->m_priceBox, w->m_buyNowBox, w->m_hoursBox};
            EXPECT_EQ(windowMgr.GetFocusWindow(), c.focused < 0 ? nullptr : boxes[c.focused]) << c.name;
        });
        windowMgr.RemoveAllWindows();
        g_session.m_auctionPending = 0;
    }
}

TEST_F(AuctionWnd, TheNumberBoxesAreHeldInRangeOnceTheyLoseTheFocus) {
    struct Case {
        const char *price, *buyNow, *hours;
        const char *shownPrice, *shownBuyNow, *shownHours;
    };
    // Prices are capped at 999,999,999 and hours kept within 0 to 48. A buy-now not above the
    // price becomes the price plus one: 5 against 10 gives 11, and 0 against 0 gives 1. In the
    // first case the cap wins, so both end at 999,999,999. An empty hours box stays empty.
    const Case cases[] = {
        {"1234567890", "5", "99", "999,999,999", "999,999,999", "48"},
        {"10", "5", "-1", "10", "11", "0"},
        {"10,000", "20000", "48", "10,000", "20,000", "48"},
        {"0", "0", "", "0", "1", ""},
    };
    InGame([&](CGameMode&) {
        UIAuctionWnd* w = Open();
        Command(w, UIAuctionWnd::kAddTab);
        for (const Case& c : cases) {
            w->m_priceBox->SetText(c.price);
            w->m_buyNowBox->SetText(c.buyNow);
            w->m_hoursBox->SetText(c.hours);
            // The limits are applied while drawing, and only to boxes without the focus; with no
            // window focused, all three are corrected by the next OnDraw. The window is shared by
            // the cases, so each one writes all three boxes.
            windowMgr.SetFocusWindow(nullptr);
            w->OnDraw();
            EXPECT_STREQ(w->m_priceBox->GetText(), c.shownPrice) << c.price;
            EXPECT_STREQ(w->m_buyNowBox->GetText(), c.shownBuyNow) << c.price;
            EXPECT_STREQ(w->m_hoursBox->GetText(), c.shownHours) << c.price;
        }
        // The focused box is left as typed.
        w->m_priceBox->SetText("1234567890");
        windowMgr.SetFocusWindow(w->m_priceBox);
        w->OnDraw();
        EXPECT_STREQ(w->m_priceBox->GetText(), "1234567890");
    });
}

TEST_F(AuctionWnd, TheViewTabShowsTheRowsAndThePageButtons) {
    struct Case {
        const char* name;
        int page, pages;
        bool prevShown, nextShown;
    };
    const Case cases[] = {
        {"first of three", 1, 3, false, true},
        {"second of three", 2, 3, true, true},
        {"last of three", 3, 3, true, false},
        {"no page count", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            UIAuctionWnd* w = Open();
            SetList({Entry{11, "Ann", 1201, 4, 1, 5000, 9000, "Bo"}, Entry{12, "Cid", 0, 0, 0, 10, 20, ""}});
            w->SendMsg(nullptr, UM_REDRAW, 1, c.pages, 0);
            // A new window is on page 1, so page 3 takes two clicks on next.
            for (int i = 1; i < c.page; ++i)
                w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNextId, 0, 0);
            EXPECT_EQ(w->m_curPage, c.page) << c.name;
            w->OnDraw();
            // A hidden control is moved off the window rather than flagged, so its position tells
            // whether it is shown. The same holds for the row controls below, whose y is negative
            // when they are unused.
            EXPECT_EQ(w->m_prevButton->m_y > 0, c.prevShown) << c.name;
            EXPECT_EQ(w->m_nextButton->m_y > 0, c.nextShown) << c.name;
            EXPECT_EQ(w->m_prevButton->m_isDisabled != 0, !c.prevShown) << c.name;
            // The first row: name, seller, buyer, icon by auction id.
            EXPECT_EQ(w->m_rowNames[0]->m_y, 70) << c.name;
            EXPECT_EQ(w->m_rowNames[0]->m_userData, 11u) << c.name;
            EXPECT_EQ(w->m_rowSellers[0]->m_caption, "Ann") << c.name;
            EXPECT_EQ(w->m_rowSellers[0]->m_y, 70) << c.name;
            EXPECT_EQ(w->m_rowBuyers[0]->m_caption, "Bo") << c.name;
            EXPECT_EQ(w->m_rowIcons[0]->m_id, 11) << c.name;
            EXPECT_EQ(w->m_rowIcons[0]->m_x, 21) << c.name;
            // The second auction has no item and no buyer: its name, icon and buyer stay away.
            EXPECT_EQ(w->m_rowSellers[1]->m_y, 104) << c.name;
            EXPECT_LT(w->m_rowNames[1]->m_y, 0) << c.name;
            EXPECT_LT(w->m_rowIcons[1]->m_y, 0) << c.name;
            EXPECT_LT(w->m_rowBuyers[1]->m_y, 0) << c.name;
            EXPECT_LT(w->m_rowNames[2]->m_y, 0) << c.name;
            EXPECT_EQ(w->m_captionShown, std::string(GetMsgString(1055)) + " - " + GetMsgString(1056)) << c.name;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(AuctionWnd, TheViewTabAfterPagingStartsAgainAtTheFirstKind) {
    InGame([&](CGameMode&) {
        UIAuctionWnd* w = Open();
        Command(w, UIAuctionWnd::kRadioId, w->m_kindRadios[3]);
        w->SendMsg(nullptr, UM_REDRAW, 1, 5, 0);
        for (int i = 0; i < 2; ++i)
            w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNextId, 0, 0);
        EXPECT_EQ(w->m_curPage, 3);
        // Drops the kind search and the two page requests, leaving only what the view tab sends.
        Sent().clear();
        Command(w, UIAuctionWnd::kViewTab);
        EXPECT_EQ(Sent(), std::vector<Bytes>{Search(0, 0, "", 1)});
        EXPECT_EQ(w->m_curPage, 1);
        // The old count of 5 belonged to the former search; it is 0 until a redraw message brings
        // a new one.
        EXPECT_EQ(w->m_pageCount, 0);
        EXPECT_EQ(w->m_selectedKind, 0);
        EXPECT_EQ(w->m_kindRadios[0]->m_state, 1);
        EXPECT_EQ(w->m_kindRadios[3]->m_state, 0);
    });
}

TEST_F(AuctionWnd, ARightClickedRowOpensTheMenuAndABackgroundClickClosesIt) {
    InGame([&](CGameMode&) {
        UIAuctionWnd* w = Open();
        SetList({Entry{11}, Entry{12}, Entry{13}});
        w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_RCLICK, UIAuctionWnd::kNameId, 13, 0);
        // Auction 13 is the third entry, so its row index is 2. The message carries the id and the
        // window looks the row up in the list.
        EXPECT_EQ(w->m_selectedRow, 2);
        EXPECT_TRUE(w->m_hasSelection);
        UIWindow* menu = windowMgr.GetWindow(WID_AUCTIONMENU);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_x, w->m_x + 140);
        EXPECT_EQ(menu->m_y, w->m_y + 72 + 80);
        // No such auction: no selection, no menu.
        windowMgr.DeleteWindow(WID_AUCTIONMENU);
        w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_RCLICK, UIAuctionWnd::kNameId, 99, 0);
        EXPECT_FALSE(w->m_hasSelection);
        EXPECT_EQ(windowMgr.GetWindow(WID_AUCTIONMENU), nullptr);
        w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_RCLICK, UIAuctionWnd::kNameId, 12, 0);
        ASSERT_NE(windowMgr.GetWindow(WID_AUCTIONMENU), nullptr);
        w->OnLBtnUp(300, 150);
        EXPECT_FALSE(w->m_hasSelection);
        EXPECT_EQ(windowMgr.GetWindow(WID_AUCTIONMENU), nullptr);
        // The menu's choice opens the message box.
        w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_RCLICK, UIAuctionWnd::kNameId, 12, 0);
        // Works on the selection made by the right click just before; the background click had
        // dropped the earlier one.
        w->SendMsg(nullptr, UIAuctionWnd::UM_POPUP_SELECTED, 1, 0, 0);
        EXPECT_NE(windowMgr.GetWindow(WID_AUCTIONMSG), nullptr);
    });
}

TEST_F(AuctionWnd, TheSelectionOutlivesAListRefillOnlyWhileItsAuctionIsListed) {
    InGame([&](CGameMode&) {
        UIAuctionWnd* w = Open();
        SetList({Entry{11}, Entry{12}});
        Command(w, UIAuctionWnd::kSellTab);
        w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNameId, 12, 0);
        EXPECT_EQ(w->m_finishButton->m_x, 438);
        // Auction 12 moves from the second row to the first and stays selected: the selection
        // follows the auction id, not the row. The finish button's x shows it, 438 with a
        // selection and negative without.
        SetList({Entry{12}});
        w->SendMsg(nullptr, UM_REDRAW, 1, 1, 0);
        EXPECT_EQ(w->m_finishButton->m_x, 438);
        SetList({Entry{40}});
        w->SendMsg(nullptr, UM_REDRAW, 1, 1, 0);
        EXPECT_LT(w->m_finishButton->m_x, 0);
        EXPECT_NE(w->m_finishButton->m_isDisabled, 0);
        // Drawing must also cope with a selection that has just gone.
        w->OnDraw();
    });
}

// Names as other players' clients fill the 24-byte fields: full fields with no
// terminator, format directives, device names and a double-byte character cut by the field.
TEST_F(AuctionWnd, OtherPlayersNamesAreBoundedAndShownAsTheyAre) {
    const std::string full(24, 'N');
    // One byte and twelve double-byte characters make 25 bytes. The 24-byte field keeps the first
    // byte of the last character, so the name shown must end before it: 1 + 11 * 2 = 23 bytes.
    const std::string halves = "A" + std::string("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1"
                                                 "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1");
    struct Case {
        std::string seller, buyer;
        std::string shownSeller, shownBuyer;
    };
    const Case cases[] = {
        {full, full, full, full},
        {"%s%n%s%n%x", "CON", "%s%n%s%n%x", "CON"},
        {halves, "LPT1\\..\\x", halves.substr(0, 23), "LPT1\\..\\x"},
    };
    const Korean korean;
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            UIAuctionWnd* w = Open();
            SetList({Entry{11, c.seller, 1201, 4, 1, 5000, 9000, c.buyer}});
            // The sell tab is where the buyer's name is checked and the buy tab where the seller's
            // is, so both tabs are drawn for each case.
            Command(w, UIAuctionWnd::kSellTab);
            w->OnDraw();
            EXPECT_EQ(w->m_rowBuyers[0]->m_toolTip, c.shownBuyer);
            Command(w, UIAuctionWnd::kBuyTab);
            w->OnDraw();
            EXPECT_EQ(w->m_rowSellers[0]->m_toolTip, c.shownSeller);
            AuctionEntry entry;
            ASSERT_TRUE(ReadAuctionEntry(g_session.m_auctionList[0], &entry));
            EXPECT_EQ(entry.seller, c.shownSeller);
            EXPECT_EQ(entry.buyer, c.shownBuyer);
            EXPECT_EQ(entry.price, 5000u);  // the field after the seller is read where it stands
        });
        windowMgr.RemoveAllWindows();
    }
}

// The search box takes 246 bytes; the request's name field 24: the kept text is
// the whole text as far as the field holds it, cut before a character the field would halve.
TEST_F(AuctionWnd, ALongSearchTextIsKeptAsFarAsTheFieldHoldsIt) {
    // 1 + 120 * 2 + 4 = 245 bytes, just within the box. The name field ends at byte 24, halfway
    // through the twelfth double-byte character, so 23 bytes are kept: the A and eleven
    // characters.
    std::string typed = "A";
    for (int i = 0; i < 120; ++i) typed += "\xB0\xA1";
    typed += "%s%n";
    const Korean korean;
    InGame([&](CGameMode& mode) {
        UIAuctionWnd* w = Open();
        w->m_searchBox->SetText(typed.c_str());
        Command(w, UIAuctionWnd::kSearchId);
        EXPECT_EQ(g_session.m_auctionSearchText, typed.substr(0, 23));
        std::vector<char> bid = {0x50, 0x02, 6};
        mode.OnAuctionResult(bid.data());
        const Bytes expected = Search(4, 0, typed.substr(0, 23), 1);
        // The search and its repeat after the bid must be identical, so the text is shortened once
        // and the kept form is what goes out again.
        EXPECT_EQ(Sent(), (std::vector<Bytes>{expected, expected}));
    });
}

TEST_F(AuctionWnd, TheServersNumbersAtTheirLimits) {
    EXPECT_EQ(GroupedPrice(0xFFFFFFFFu), "4,294,967,295");
    EXPECT_EQ(GroupedPrice(0), "0");
    InGame([&](CGameMode&) {
        UIAuctionWnd* w = Open();
        SetList({Entry{0xFFFFFFFFu, "Ann", 0xFFFF, 0xFFFFFFFFu, 0xFFFF, 0xFFFFFFFFu, 0x80000000u, "Bo", 0xFFFFFFFFu}});
        w->SendMsg(nullptr, UM_REDRAW, 1, INT_MAX, 0);
        w->OnDraw();
        AuctionEntry entry;
        ASSERT_TRUE(ReadAuctionEntry(g_session.m_auctionList[0], &entry));
        // The count is read as a signed 16-bit number, so 0xFFFF becomes -1, while the prices stay
        // unsigned: 0x80000000 is 2,147,483,648 and not negative.
        EXPECT_EQ(entry.count, -1);
        EXPECT_EQ(entry.buyNowPrice, 0x80000000u);
        EXPECT_EQ(w->m_rowNames[0]->m_userData, 0xFFFFFFFFu);
        // The icon's id carries the auction id; its right click finds the auction again.
        w->SendMsg(nullptr, UIAuctionWnd::UM_ITEMBUTTON_RCLICK, w->m_rowIcons[0]->m_id, 0, 0);
        EXPECT_NE(windowMgr.GetWindow(WID_ITEMCOLLECTION), nullptr);
        for (int i = 0; i < 3; ++i)
            w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNextId, 0, 0);
        // Three clicks from page 1 give 4; a page count of INT_MAX must not upset the comparison
        // that allows paging.
        EXPECT_EQ(w->m_curPage, 4);
        // A short record is no entry.
        EXPECT_FALSE(ReadAuctionEntry(Bytes(82, 1), &entry));
        // The entry still held auction 0xFFFFFFFF from the read above. A refused record must leave
        // 0, neither that old id nor the 0x01010101 its bytes would give.
        EXPECT_EQ(entry.auctionId, 0u);
    });
}

// The list, result and offer packets with the real window open: lengths that cut a
// record, counts above and below what the packet holds; the window draws what was kept.
TEST_F(AuctionWnd, TheZoneHandlersFeedTheWindowWhateverThePacketsHold) {
    Bytes records;
    for (std::uint32_t id : {21u, 22u, 23u}) {
        const Bytes r = Record(Entry{id, std::string(24, 'S'), 1201, 4, 1, 1, 2, std::string(24, 'B')});
        records.insert(records.end(), r.begin(), r.end());
    }
    InGame([&](CGameMode& mode) {
        UIAuctionWnd* w = Open();
        for (std::int32_t stated : {-1, 0, 1, 2, 3, 1000, INT_MAX}) {
            // Steps of 41 over 249 bytes hold 0, 41, 82, 123, 164, 205 and 246 bytes. 82 is one
            // byte short of a record and 246 three bytes short of the third, so at most two whole
            // records ever arrive.
            for (std::size_t held = 0; held <= records.size(); held += 41) {
                std::vector<char> packet(12 + held);
                Out head(0x0252, 12);
                // The length at offset 2 is the packet's true size; the count at offset 8 is the
                // part that may disagree with it. A stated -1 goes out as 0xFFFFFFFF.
                head.Put(2, 2, packet.size()).Put(4, 4, 7).Put(8, 4, static_cast<std::uint32_t>(stated));
                std::copy(head.bytes.begin(), head.bytes.end(), packet.begin());
                std::copy(records.begin(), records.begin() + static_cast<long>(held), packet.begin() + 12);
                mode.OnAuctionList(packet.data());
                // An upper bound, not an equality, since a stated count may also be lower than
                // what the packet holds.
                EXPECT_LE(g_session.m_auctionList.size(), held / 83) << stated << " " << held;
                for (const auto& r : g_session.m_auctionList) EXPECT_EQ(r.size(), 83u);
                w->OnDraw();
                Command(w, UIAuctionWnd::kSellTab);
                w->OnDraw();
                Command(w, UIAuctionWnd::kViewTab);
            }
        }
        // Values above 127 become negative where char is signed, so both halves of the byte's
        // range reach the handler. Nothing is compared here; the handler only has to get through
        // them with the window open.
        for (int result = 0; result < 256; result += 5) {
            std::vector<char> packet = {0x50, 0x02, static_cast<char>(result)};
            mode.OnAuctionResult(packet.data());
        }
        Command(w, UIAuctionWnd::kAddTab);
        Drop(mode, w, 7, 4, 1, true);
        ASSERT_TRUE(w->HasOffer());
        // Id 0x0256, then inventory index 7 in two bytes, the same index as in the drop above,
        // then a result of 1, on which the window must give up its offer.
        std::vector<char> refused = {0x56, 0x02, 7, 0, 1};
        mode.OnAuctionItemResult(refused.data());
        EXPECT_FALSE(w->HasOffer());
        w->OnDraw();
    });
}

// The menu beside a row and the message box it opens: each choice's request.
TEST_F(AuctionWnd, TheMenuAndTheMessageBoxBidBuyAndEnd) {
    struct Case {
        const char* name;
        int cell;    // the menu cell clicked, -1: the tab's button instead
        int tab;     // the tab the button is on
        const char* typed;
        Bytes sent;
    };
    // Buy now sends the auction's own buy-now price, 0xFFFFFFF0, and ignores the typed 1. A bid
    // sends the typed amount without its commas, so "6,000" becomes 6000. Ending an auction needs
    // only the id.
    const Case cases[] = {
        {"a bid from the menu", 0, UIAuctionWnd::kViewTab, "6,000",
         Out(0x024f, 10).Put(2, 4, 12).Put(6, 4, 6000).bytes},
        {"buy now from the menu", 1, UIAuctionWnd::kViewTab, "1",
         Out(0x024f, 10).Put(2, 4, 12).Put(6, 4, 0xFFFFFFF0u).bytes},
        {"ending an own auction", -1, UIAuctionWnd::kSellTab, "", Out(0x025d, 6).Put(2, 4, 12).bytes},
        {"bidding again", -1, UIAuctionWnd::kBuyTab, "7000", Out(0x024f, 10).Put(2, 4, 12).Put(6, 4, 7000).bytes},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            UIAuctionWnd* w = Open();
            if (c.tab != UIAuctionWnd::kViewTab) Command(w, c.tab);
            SetList({Entry{11}, Entry{12, "Ann", 1201, 4, 1, 5000, 0xFFFFFFF0u}});
            if (c.cell >= 0) {
                w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_RCLICK, UIAuctionWnd::kNameId, 12, 0);
                auto* menu = dynamic_cast<UIAuctionMenuWnd*>(windowMgr.GetWindow(WID_AUCTIONMENU));
                ASSERT_NE(menu, nullptr) << c.name;
                ASSERT_EQ(menu->m_itemStrip->m_w, 58) << c.name;
                EXPECT_EQ(menu->m_itemStrip->m_cellCount, 2) << c.name;
                // The strip reports its choice to the auction window, not to the menu that holds
                // it, so the choice still arrives although the menu closes on the click.
                EXPECT_EQ(menu->m_itemStrip->m_ownerId, WID_AUCTION) << c.name;
                // The height of the click picks the cell: 10 falls in the first, the bid, and 30
                // in the second, buy now.
                menu->m_itemStrip->OnLBtnUp(20, c.cell == 0 ? 10 : 30);
                EXPECT_EQ(windowMgr.GetWindow(WID_AUCTIONMENU), nullptr) << c.name;
            } else {
                // The tab's button acts on the selected auction, so the row has to be clicked
                // first. The right click in the other branch makes the selection by itself.
                w->SendMsg(nullptr, UIAuctionWnd::UM_TEXTBUTTON_CLICK, UIAuctionWnd::kNameId, 12, 0);
                Command(w, c.tab == UIAuctionWnd::kSellTab ? UIAuctionWnd::kFinishId : UIAuctionWnd::kBuyId);
            }
            auto* box = dynamic_cast<UIAuctionMsgWnd*>(windowMgr.GetWindow(WID_AUCTIONMSG));
            ASSERT_NE(box, nullptr) << c.name;
            EXPECT_EQ(box->m_auctionId, 12) << c.name;
            box->m_amountEdit->SetText(c.typed);
            box->OnDraw();
            // Cleared right before OK, so the tab's own list request is not counted with the box's
            // packet.
            Sent().clear();
            box->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            EXPECT_EQ(Sent(), std::vector<Bytes>{c.sent}) << c.name;
            EXPECT_EQ(windowMgr.GetWindow(WID_AUCTIONMSG), nullptr) << c.name;
        });
        windowMgr.RemoveAllWindows();
    }
}

}  // namespace
