// The mail list, opened mails, new-mail notices and mail results; auction
// lists and auction results. Lists take no more records than they state nor
// more than their length holds.
#include "tests/zone/ExtrasFixture.h"
#include "wnd/social/UIAuctionWnd.h"
#include "wnd/social/UIMailListWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// Colours as the recorded chat lines hold them. Red sits in the lowest byte, so 0xff is pure red
// and not blue.
constexpr std::uint32_t kWhite = 0xffffff, kRed = 0xff;

// Appends one list header of 73 bytes: id at 0, title at 4, one byte at 44, then 28 bytes of
// sender and date. The tests rely on this layout: the id is read back from bytes 0 to 3, and byte
// 44 is the mark that turns to 1 once the mail was opened.
Packet& MailHeader(Packet& p, std::uint32_t id, const std::string& title) {
    return p.U32(id).Text(title, 40).U8(0).Text("sender and date", 28);
}
// The stated count is written as given and is independent of the headers that follow, so a case
// can state 5 and carry 2, or state -1. Length() comes last, when all the headers are in.
std::vector<std::uint8_t> MailList(std::int32_t stated, std::initializer_list<std::uint32_t> ids) {
    Packet p = Variable(0x0240);
    p.U32(static_cast<std::uint32_t>(stated));
    for (std::uint32_t id : ids) MailHeader(p, id, "title " + std::to_string(id));
    return p.Length().bytes;
}
// The fixed part is 95 bytes: 4 for the id, 40 for the title, 24 for the sender and 27 filler
// bytes. The mail's text follows without a terminator, so its end is known only from the packet's
// length.
std::vector<std::uint8_t> MailRead(std::uint32_t id, const std::string& title, const std::string& text) {
    Packet p = Variable(0x0242);
    p.U32(id).Text(title, 40).Text("From", 24);
    for (int i = 0; i < 27; ++i) p.U8(i);
    return p.Raw(text).Length().bytes;
}
// A record is 83 bytes, a 4-byte id and 79 bytes of text. The count is stated apart from the
// records written, as in MailList. The default page 4 comes back as the second value of the redraw
// message.
std::vector<std::uint8_t> AuctionList(std::int32_t stated, int records, std::uint32_t page = 4) {
    Packet p = Variable(0x0252);
    p.U32(page).U32(static_cast<std::uint32_t>(stated));
    for (int r = 0; r < records; ++r) p.U32(100 + r).Text("auction", 79);
    return p.Length().bytes;
}
// Probes stand in for the chat (1) and the mail list (117) and record the messages sent to them.
void ListOpen(Fx& f) { f.KeepProbes({1, 117}); }
// As ListOpen, with the mail reading window (118) open as well.
void ReadOpen(Fx& f) { f.KeepProbes({1, 117, 118}); }
// Puts each id together from the first four bytes of a held header, lowest byte first. It copes
// only with entries of at least four bytes.
std::vector<std::uint32_t> MailIds() {
    std::vector<std::uint32_t> ids;
    for (const auto& h : g_session.m_mailList) ids.push_back(h[0] | (h[1] << 8) | (h[2] << 16) | (h[3] << 24));
    return ids;
}

class MailAuction : public ExtrasFixture {
protected:
    // The session is global, so lists filled by an earlier test would still be there. The base
    // set-up runs first and the lists are emptied on top of it.
    void SetUp() override {
        ExtrasFixture::SetUp();
        g_session.m_mailList.clear();
        g_session.m_auctionList.clear();
    }
};

// A real mail list window that records its messages.
class RecMailList : public UIMailListWnd {
public:
    // Writes down the bare message number and then lets the real window act on it, so a test can
    // check both the message and the page it leads to. The entry reads "W117.60", without the
    // ":0,0,0" that a probe adds. UM_SETWNDINFO is left out of the record.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message != UM_SETWNDINFO) Add("W117." + std::to_string(message));
        return UIMailListWnd::SendMsg(sender, message, a, b, c, d);
    }
};

}  // namespace

// With the window open, the list ends up with the smaller of the stated and the carried count, and
// a negative count gives none: 5 stated and 2 carried hold 2, 1 stated and 2 carried hold 1. With
// the window closed the old list is still emptied but nothing is taken in.
TEST_F(MailAuction, TheMailListHoldsWhatThePacketCarries) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packet;
        bool windowOpen;
        std::vector<std::uint32_t> ids;
        bool redrawn;
    };
    // Two cases that end with an empty list differ in the redraw: a stated 0 redraws the window,
    // while a stated 3 with no header behind it does not.
    const Case cases[] = {
        {"two mails", MailList(2, {7, 8}), true, {7, 8}, true},
        {"none", MailList(0, {}), true, {}, true},
        {"more stated than carried", MailList(5, {7, 8}), true, {7, 8}, true},
        {"a huge count", MailList(0x7fffffff, {7}), true, {7}, true},
        {"a negative count", MailList(-1, {7}), true, {}, true},
        {"fewer stated than carried", MailList(1, {7, 8}), true, {7}, true},
        {"a count without headers", MailList(3, {}), true, {}, false},
        {"the list window is closed", MailList(2, {7, 8}), false, {}, false},
        {"none, window closed", MailList(0, {}), false, {}, false},
    };
    for (const Case& c : cases) {
        // Three stale headers of ones go in first. Had the handler left them, MailIds would give
        // 0x01010101 three times, so an empty result proves that the old list was dropped.
        g_session.m_mailList.assign(3, std::vector<std::uint8_t>(73, 1));
        // The window is removed before each case, or one opened by the case before would still be
        // there when a closed window is wanted.
        windowMgr.DeleteWindow(WID_MAILLIST);
        if (c.windowOpen) KeepProbes({117});
        // Throws away what opening the window recorded, so the next Take() holds the handler's
        // messages alone.
        Take();
        Feed(&CGameMode::OnMailList, c.packet);
        EXPECT_EQ(MailIds(), c.ids) << c.name;
        EXPECT_EQ(Take(), c.redrawn ? std::vector<std::string>{"W117.60:0,0,0"} : std::vector<std::string>{})
            << c.name;
    }
}

// While m_composeOnly is set, a list packet neither sends message 60 nor leaves the compose page.
// The same packet with the flag cleared does both, which shows that the flag alone decides.
TEST_F(MailAuction, AComposeOnlyMailListIsNotRedrawn) {
    auto* list = KeepWindow<RecMailList>(WID_MAILLIST);
    list->m_page = UIMailListWnd::kComposePage;
    list->m_composeOnly = 1;
    Take();
    Feed(&CGameMode::OnMailList, MailList(1, {7}));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(list->m_page, UIMailListWnd::kComposePage);
    list->m_composeOnly = 0;
    Feed(&CGameMode::OnMailList, MailList(1, {7}));
    EXPECT_EQ(Take(), std::vector<std::string>{"W117.60"});
    EXPECT_EQ(list->m_page, UIMailListWnd::kListPage);
    // Index 5 stands for an attached item. Result 1 is a failed send, after which the window must
    // hold no attachment.
    list->m_item.m_itemIndex = 5;
    Feed(&CGameMode::OnMailSendResult, Packet(0x0249).U8(1).bytes);
    EXPECT_FALSE(list->HasAttachment()) << "a failed send clears the attachment";
}

// Mail 8 is second in the list, so opening it must mark entry 1 and leave entry 0 alone.
TEST_F(MailAuction, AnOpenedMailIsKeptShownAndMarkedRead) {
    ListOpen(*this);
    Feed(&CGameMode::OnMailList, MailList(2, {7, 8}));
    KeepProbes({WID_MAILREAD});
    Feed(&CGameMode::OnMailRead, MailRead(8, "", "Dear user"));
    // Just the fixed 95 bytes are kept. The nine characters of "Dear user" go to the reading
    // window and are not part of m_openMail.
    ASSERT_EQ(g_session.m_openMail.size(), 95u);
    // The length 6 is given outright because the compared text includes the terminator after the
    // blanks, where a plain literal would stop.
    EXPECT_EQ(std::string(g_session.m_openMail.begin() + 4, g_session.m_openMail.begin() + 10), std::string("     \0", 6))
        << "an empty title shows five blanks";
    EXPECT_EQ(std::string(g_session.m_openMail.begin() + 44, g_session.m_openMail.begin() + 48), "From");
    // The 9 is the length of the text passed along with it. The reading window is filled before
    // the list is redrawn.
    EXPECT_EQ(Take(), (std::vector<std::string>{"W118.60:9,Dear user", "W117.60:0,0,0"}));
    EXPECT_EQ(g_session.m_mailList[1][44], 1);
    EXPECT_EQ(g_session.m_mailList[0][44], 0);
    Feed(&CGameMode::OnMailRead, MailRead(99, "Hi", ""));
    EXPECT_EQ(Take(), (std::vector<std::string>{"W118.60:0,"})) << "an unlisted mail redraws no list";
}

TEST_F(MailAuction, MailResults) {
    // Sets both waiting flags besides the windows, since a send result is the answer to something
    // pending.
    const auto pending = [](Fx& f) {
        ReadOpen(f);
        g_session.m_mailAttachPending = g_session.m_auctionPending = 1;
    };
    // A row holds its name, the handler, the packet, a preparation or null, and the records
    // expected in order. For the take result 0 is success, 1 and 2 are refusals with texts of
    // their own, and an unknown 3 does nothing at all. Without the reading window a taken item
    // still gives its chat line but no window message.
    RunRows({
        {"new mail", &CGameMode::OnMailArrived, Packet(0x024a).U32(9).Text("Hello", 40).Text("Bob", 24).bytes,
         nullptr, {MsgLine(1101, 0x4fc6fe)}},
        {"new mail without an id", &CGameMode::OnMailArrived, Packet(0x024a).U32(0).Text("x", 40).Text("y", 24).bytes,
         nullptr, {}},
        {"item taken", &CGameMode::OnMailTakeItemResult, Packet(0x0245).U8(0).bytes, ReadOpen,
         {MsgLine(1029, kWhite), "W118.23:0,0,0"}},
        {"item not taken", &CGameMode::OnMailTakeItemResult, Packet(0x0245).U8(1).bytes, ReadOpen,
         {MsgLine(1030, kRed)}},
        {"too much to carry", &CGameMode::OnMailTakeItemResult, Packet(0x0245).U8(2).bytes, ReadOpen,
         {MsgLine(1127, kRed), "W118.6:123,0,0"}},
        {"take, read window closed", &CGameMode::OnMailTakeItemResult, Packet(0x0245).U8(0).bytes, ListOpen,
         {MsgLine(1029, kWhite)}},
        {"take, unknown result", &CGameMode::OnMailTakeItemResult, Packet(0x0245).U8(3).bytes, ReadOpen, {}},
        {"sent", &CGameMode::OnMailSendResult, Packet(0x0249).U8(0).bytes, pending,
         {MsgLine(1031, kWhite), "W117.60:0,0,0"}},
        {"no such recipient", &CGameMode::OnMailSendResult, Packet(0x0249).U8(1).bytes, pending,
         {MsgLine(1032, kRed)}},
        {"not attachable", &CGameMode::OnMailAttachResult, Packet(0x0255).U16(5).U8(1).bytes, ListOpen,
         {kShowChat, MsgLine(1126, kRed), "W117.104:0,0,0"}},
        {"delete failed", &CGameMode::OnMailDeleteResult, Packet(0x0257).U32(7).U16(1).bytes, ReadOpen,
         {MsgLine(1039, kRed)}},
        {"returned", &CGameMode::OnMailReturnResult, Packet(0x0274).U32(7).U16(0).bytes, ReadOpen,
         {MsgLine(1176, kWhite)}},
        {"return failed", &CGameMode::OnMailReturnResult, Packet(0x0274).U32(7).U16(3).bytes, ReadOpen,
         {MsgLine(1177, kRed)}},
        {"mail window closed", &CGameMode::OnMailWindow, Packet(0x0260).U32(1).bytes, ListOpen, {}},
        {"mail window, unknown value", &CGameMode::OnMailWindow, Packet(0x0260).U32(2).bytes, ListOpen, {}},
    });
}

// The steps share one session and build on each other, so their order matters: the later ones
// count the packets and windows the earlier ones left.
TEST_F(MailAuction, MailResultsChangeTheListsWindowsAndTheInventory) {
    ReadOpen(*this);
    g_session.m_mailAttachPending = g_session.m_auctionPending = 1;
    // A successful send ends both waiting flags, not just the mail's, and closes the reading
    // window.
    Feed(&CGameMode::OnMailSendResult, Packet(0x0249).U8(0).bytes);
    EXPECT_EQ(g_session.m_mailAttachPending, 0);
    EXPECT_EQ(g_session.m_auctionPending, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_MAILREAD), nullptr);

    Feed(&CGameMode::OnMailArrived, Packet(0x024a).U32(9).Text("Hello", 40).Text("Bob", 24).bytes);
    EXPECT_EQ(g_session.m_newMailId, 9u);
    EXPECT_EQ(g_session.m_newMailTitle, "Hello");
    EXPECT_EQ(g_session.m_newMailSender, "Bob");
    // Counted from the start of the test, so it also shows that the send result before it sent no
    // packet. The one packet is id 0x023f, low byte first.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (std::vector<std::uint8_t>{0x3f, 0x02}));

    Feed(&CGameMode::OnMailList, MailList(3, {7, 8, 9}));
    // The send result closed the reading window, so a new probe is needed to see the deletion
    // close it.
    KeepProbes({118});
    Feed(&CGameMode::OnMailDeleteResult, Packet(0x0257).U32(8).U16(0).bytes);
    EXPECT_EQ(MailIds(), (std::vector<std::uint32_t>{7, 9}));
    EXPECT_EQ(windowMgr.GetWindow(WID_MAILREAD), nullptr);
    KeepProbes({118});
    // Id 55 is not in the list: the list stays as it is, yet the reading window closes all the
    // same.
    Feed(&CGameMode::OnMailDeleteResult, Packet(0x0257).U32(55).U16(0).bytes);
    EXPECT_EQ(MailIds(), (std::vector<std::uint32_t>{7, 9})) << "an unknown id leaves the list";
    EXPECT_EQ(windowMgr.GetWindow(WID_MAILREAD), nullptr);

    g_session.m_money = 1000;
    m_mode.m_mailAmount = 300;
    // Index 0 with result 0 means that money was attached: 1000 less the amount of 300 leaves 700.
    Feed(&CGameMode::OnMailAttachResult, Packet(0x0255).U16(0).U8(0).bytes);
    EXPECT_EQ(g_session.m_money, 700);
    g_session.AddInventoryItem(Held(5, 501, 500));
    // With a real index the same amount counts as pieces of the item: 500 less 300 leaves 200.
    Feed(&CGameMode::OnMailAttachResult, Packet(0x0255).U16(5).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 200);

    Sent().clear();
    Feed(&CGameMode::OnMailWindow, Packet(0x0260).U32(0).bytes);
    EXPECT_NE(windowMgr.GetWindow(WID_MAILLIST), nullptr);
    EXPECT_EQ(Sent().size(), 1u);
    // Value 0 opened the window and asked for something once; value 1 closes it again.
    Feed(&CGameMode::OnMailWindow, Packet(0x0260).U32(1).bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_MAILLIST), nullptr);
}

// The same count rules as for mails, on records of 83 bytes. A stated 3 with no record empties the
// list without a redraw.
TEST_F(MailAuction, TheAuctionListHoldsWhatThePacketCarries) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packet;
        std::size_t held;
        bool redrawn;
    };
    const Case cases[] = {
        {"two records", AuctionList(2, 2), 2, true},
        {"none", AuctionList(0, 0), 0, true},
        {"more stated than carried", AuctionList(9, 1), 1, true},
        {"a negative count", AuctionList(-5, 1), 0, true},
        {"a count without records", AuctionList(3, 0), 0, false},
    };
    for (const Case& c : cases) {
        KeepProbes({120});
        // Four stale records, so that a held count below four can only come from the packet.
        g_session.m_auctionList.assign(4, std::vector<std::uint8_t>(83, 1));
        Feed(&CGameMode::OnAuctionList, c.packet);
        EXPECT_EQ(g_session.m_auctionList.size(), c.held) << c.name;
        EXPECT_EQ(Take(), c.redrawn ? std::vector<std::string>{"W120.60:1,4,0"} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(MailAuction, AuctionResults) {
    const auto open = [](Fx& f) {
        f.KeepProbes({1, 120});
        g_session.m_auctionPending = 1;
    };
    const std::string redraw = "W120.60:0,0,0";
    std::vector<Row> rows;
    // The text for each result from 0 to 9, by position: result 6 takes 1088. Results 1 and 6 are
    // written in white, the others in red.
    const int texts[] = {1034, 1035, 1036, 1037, 1103, 1111, 1088, 1089, 1090, 1104};
    for (int result = 0; result < 10; ++result)
        rows.push_back({"auction result", &CGameMode::OnAuctionResult, Packet(0x0250).U8(result).bytes, open,
                        {MsgLine(texts[result], result == 1 || result == 6 ? kWhite : kRed), redraw}});
    // A result outside the table writes no chat line but still redraws the auction window.
    rows.push_back({"auction result 12", &CGameMode::OnAuctionResult, Packet(0x0250).U8(12).bytes, open, {redraw}});
    rows.push_back({"ended", &CGameMode::OnAuctionCloseResult, Packet(0x025d).U16(0).bytes, open, {MsgLine(1096, kWhite)}});
    rows.push_back({"cannot end", &CGameMode::OnAuctionCloseResult, Packet(0x025d).U16(1).bytes, open, {MsgLine(1097, kRed)}});
    rows.push_back({"wrong number", &CGameMode::OnAuctionCloseResult, Packet(0x025d).U16(2).bytes, open, {MsgLine(1098, kRed)}});
    rows.push_back({"close, unknown", &CGameMode::OnAuctionCloseResult, Packet(0x025d).U16(3).bytes, open, {}});
    rows.push_back({"item refused", &CGameMode::OnAuctionItemResult, Packet(0x0256).U16(5).U8(1).bytes, open, {redraw}});
    rows.push_back({"auction window closed", &CGameMode::OnAuctionWindow, Packet(0x025f).U32(1).bytes, open, {}});
    RunRows(rows);
}

TEST_F(MailAuction, AuctionResultsAskAgainAndChangeTheInventory) {
    g_session.m_auctionPending = 1;
    g_session.m_auctionPage = 3;
    g_session.m_auctionPageArg = 77;
    // Result 6 ends the waiting and sends 0x0251 again, while result 7 further down sends nothing.
    Feed(&CGameMode::OnAuctionResult, Packet(0x0250).U8(6).bytes);
    EXPECT_EQ(g_session.m_auctionPending, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][0] | (Sent()[0][1] << 8), 0x0251) << "the page is asked for again";
    Sent().clear();
    Feed(&CGameMode::OnAuctionResult, Packet(0x0250).U8(7).bytes);
    EXPECT_TRUE(Sent().empty());

    g_session.AddInventoryItem(Held(5, 501, 2));
    Feed(&CGameMode::OnAuctionItemResult, Packet(0x0256).U16(5).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 1);
    // Index 0 names no item, so the count of the one held stays at 1 after the first answer took
    // it down from 2.
    Feed(&CGameMode::OnAuctionItemResult, Packet(0x0256).U16(0).U8(0).bytes);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 1);

    Feed(&CGameMode::OnAuctionWindow, Packet(0x025f).U32(0).bytes);
    EXPECT_NE(windowMgr.GetWindow(WID_AUCTION), nullptr);
    // The list of sent packets was last cleared before result 7, so the item answers in between
    // sent nothing either.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][0] | (Sent()[0][1] << 8), 0x0251);
    Feed(&CGameMode::OnAuctionWindow, Packet(0x025f).U32(1).bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_AUCTION), nullptr);
}
