// The mail list and compose window as the window manager makes it, on the
// program's own objects with a recording mode: the list pages drawn from the
// session's headers, the requests the pages send, the send checks, and
// headers and names from other players that are long, unterminated, cut in
// a character or hold format specifiers.
#include "tests/wnd/social/SocialWndFixture.h"
#include "tests/wnd/social/KoreanCodePage.h"

#include <cstring>

#include "app/config/ClientInfo.h"
#include "session/ModeMsgId.h"
#include "session/tables/WordList.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIMultiLineEditBox.h"
#include "ui/controls/UITextButton.h"
#include "wnd/social/UIMailListWnd.h"

using namespace socialtest;

namespace {

using W = UIMailListWnd;

// A wire header: [0..3] id  [4..43] title  [44] read  [45..68] sender  [69..72] time.
std::vector<std::uint8_t> Header(std::uint32_t id, const std::string& title, const std::string& sender,
                                 std::uint8_t read = 0) {
    // The record starts zero-filled, so a title under 40 bytes or a sender under 24 is followed by
    // a zero byte. One that fills its field has no terminator at all. The time at the end stays 0.
    std::vector<std::uint8_t> h(73, 0);
    // The id goes in lowest byte first: 100 becomes 64 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id >> (8 * i));
    // The copy is clipped to the field, so an overlong title cannot run into the read flag at
    // offset 44.
    std::memcpy(h.data() + 4, title.data(), std::min<std::size_t>(title.size(), 40));
    h[44] = read;
    std::memcpy(h.data() + 45, sender.data(), std::min<std::size_t>(sender.size(), 24));
    return h;
}

// Replaces the session's headers with numbered ones: header i has id 100 + i, "title i" and
// "sender i", so a check can tell from a row which header it came from. It touches no window;
// callers follow it with UM_REDRAW before they check the page.
void FillList(int count) {
    g_session.m_mailList.clear();
    for (int i = 0; i < count; ++i)
        g_session.m_mailList.push_back(
            Header(100 + static_cast<std::uint32_t>(i), "title " + std::to_string(i), "sender" + std::to_string(i)));
}

// The chat lines under the chat window's id.
class ChatLines : public UIWindow {
public:
    // Stands in for the chat window and keeps just the lines that come with a text. The text is
    // copied into a string here, because the sender's pointer need not outlive the call. Other
    // messages are swallowed, and the answer is 0 in every case.
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t, std::intptr_t) override {
        if (message == UM_SETCHATLINE && a) lines.push_back({reinterpret_cast<const char*>(a), static_cast<std::uint32_t>(b)});
        return 0;
    }
    struct Line {
        std::string text;
        std::uint32_t colour;
        bool operator==(const Line& o) const { return text == o.text && colour == o.colour; }
    };
    std::vector<Line> lines;
};

// Fixture that puts the session fields, service type and bad word list the mail window depends on
// into a known state before each test, and hangs a recording window under the chat id. The word
// list and the mail fields are global, so they are emptied again afterwards and do not leak into
// other tests.
class MailListWnd : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_session.m_mailList.clear();
        g_session.m_mailAttachPending = 0;
        g_session.m_money = 0;
        g_serviceType = 0;
        g_mannerWordList.Clear();
        // The single entry is lower case, while one case below types BADWORD, so that case also
        // covers matching without regard to case.
        g_mannerWordList.AddWord("badword");
        m_chat = new ChatLines;
        m_chat->Create(20, 20);
        // Registered under WID_CHAT so that lines the mail window sends to the chat end up in
        // m_chat. Tests that call RemoveAllWindows register a new recorder afterwards and point
        // m_chat at it.
        windowMgr.KeepWindow(WID_CHAT, m_chat);
    }
    void TearDown() override {
        g_mannerWordList.Clear();
        g_session.m_mailList.clear();
        g_session.m_mailAttachPending = 0;
        SocialWndFixture::TearDown();
    }
    static W* Open() { return dynamic_cast<W*>(windowMgr.MakeWindow(WID_MAILLIST)); }
    // Opens the window and turns it to the compose page with no receiver given. Called outside
    // WithMode, so whatever this sends is not part of the messages a test compares.
    static W* Composing() {
        W* w = Open();
        w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
        return w;
    }
    // Controls that do not belong to the current page are parked at (-100, -100) rather than
    // destroyed. This does not fit the text box, which is parked at x = -300 instead.
    static bool Out(const UIWindow* c) { return c->m_x == -100 && c->m_y == -100; }
    ChatLines* m_chat = nullptr;
};

TEST_F(MailListWnd, IsMadeAtItsPlaceOnTheListPage) {
    W* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 300);
    EXPECT_EQ(w->m_h, 400);
    EXPECT_EQ(w->m_x, 100);
    EXPECT_EQ(w->m_y, 100);
    EXPECT_EQ(w->m_page, W::kListPage);
    EXPECT_EQ(w->m_prevButton->m_x, 110);
    EXPECT_EQ(w->m_nextButton->m_x, 189);
    EXPECT_TRUE(Out(w->m_receiverBox) && Out(w->m_sendButton) && Out(w->m_moneyLabel));
    EXPECT_EQ(w->m_textBox->m_x, -300);
    // The text box has the focus even on the list page, where it lies outside the window.
    EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_textBox);
}

// Checks the paging sums: the page count is the headers divided by seven, rounded up, so 7 give 1
// page, 8 give 2 and 15 give 3. An empty list has 0 pages, yet the current page stays 1.
TEST_F(MailListWnd, TheListPageShowsSevenHeadersAPage) {
    struct Case {
        const char* name;
        int headers, page;
        int pageCount, curPage, rows;
        bool prev, next;
    };
    const Case cases[] = {
        {"empty", 0, 1, 0, 1, 0, false, false},
        {"seven", 7, 1, 1, 1, 7, false, false},
        {"eight, first page", 8, 1, 2, 1, 7, false, true},
        {"eight, second page", 8, 2, 2, 2, 1, true, false},
        {"fifteen, middle page", 15, 2, 3, 2, 7, true, true},
        {"shrunk below the page", 5, 3, 1, 1, 5, false, false},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        W* w = Open();
        FillList(c.headers);
        // The page is written straight into the field, past the buttons' own limits, so the redraw
        // has to bring it back into range. With 5 headers and page 3 there is one page, and the
        // current page becomes 1.
        w->m_curPage = c.page;
        w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        w->OnDraw();
        EXPECT_EQ(w->m_pageCount, c.pageCount) << c.name;
        EXPECT_EQ(w->m_curPage, c.curPage) << c.name;
        EXPECT_EQ(w->m_prevButton->m_isDisabled == 0, c.prev) << c.name;
        EXPECT_EQ(w->m_nextButton->m_isDisabled == 0, c.next) << c.name;
        const std::vector<W::Row> rows = w->ShownRows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows) << c.name;
        // Runs over every row's buttons, not just the filled ones: on the second page of eight
        // headers one row is in use and the other six must be parked, or they would show stale
        // mails.
        for (int k = 0; k < W::kRows; ++k) {
            UITextButton* sender = w->m_senderButtons[k];
            UITextButton* title = w->m_titleButtons[k];
            if (k >= c.rows) {
                EXPECT_TRUE(Out(sender) && Out(title)) << c.name << " row " << k;
                continue;
            }
            // First header of the page plus the row: row 0 of page 2 is header 7, row 6 of the
            // same page is header 13.
            const int header = (c.curPage - 1) * 7 + k;
            // Rows are 50 apart starting at 49, so the seventh lies at 349. The title sits on the
            // row's y and the sender 17 above it.
            EXPECT_EQ(rows[static_cast<std::size_t>(k)].y, 49 + 50 * k) << c.name;
            EXPECT_EQ(sender->m_x, 70);
            EXPECT_EQ(sender->m_y, 49 + 50 * k - 17) << c.name;
            EXPECT_EQ(title->m_y, 49 + 50 * k) << c.name;
            EXPECT_EQ(sender->m_caption, "sender" + std::to_string(header)) << c.name;
            EXPECT_EQ(sender->m_toolTip, sender->m_caption);
            EXPECT_EQ(title->m_caption, "title " + std::to_string(header)) << c.name;
            // The title button carries the mail's id from the header, not its place in the list.
            EXPECT_EQ(title->m_userData, 100u + static_cast<unsigned>(header)) << c.name;
        }
    }
}

// Fifteen headers make three pages. Previous on page 1 does nothing, and of the three clicks on
// next the last has no page left to turn to.
TEST_F(MailListWnd, ThePageButtonsTurnThePagesWithinTheList) {
    W* w = Open();
    FillList(15);
    // This redraw takes in the fifteen new headers; without it the window would still hold the
    // page count from before FillList.
    w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    const auto click = [w](int id) { w->SendMsg(nullptr, W::UM_TEXTBUTTON_CLICK, id, 0, 0); };
    click(W::kPrevId);
    EXPECT_EQ(w->m_curPage, 1);
    click(W::kNextId);
    click(W::kNextId);
    click(W::kNextId);
    EXPECT_EQ(w->m_curPage, 3);
    EXPECT_TRUE(w->m_nextButton->m_isDisabled);
    EXPECT_FALSE(w->m_prevButton->m_isDisabled);
}

// Each case prepares the window, performs one action and compares the exact messages that action
// sends, in order. An empty list means that nothing may go out. Either function besides the action
// may be null.
TEST_F(MailListWnd, WhatThePagesSend) {
    struct Case {
        const char* name;
        std::function<void(W*)> setUp;
        std::function<void(W*)> act;
        std::vector<SentMsg> sent;
        std::function<void(W*)> check;
    };
    const auto compose = [](W* w) { w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0); };
    const auto command = [](int id) { return [id](W* w) { w->SendMsg(nullptr, UM_COMMAND, id, 0, 0); }; };
    // Types an amount into the open money entry. The confirmed sum is capped at the money held:
    // 2000 with 500 in hand sends 500. Separators are skipped, so "1,000" sends 1000. Zero and
    // negative amounts send nothing, though the label still shows them.
    const auto money = [](int held, const char* box) {
        return [held, box](W* w) {
            w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
            g_session.m_money = held;
            w->m_moneyEntry = 1;
            w->m_moneyBox->SetText(box);
        };
    };
    const auto label = [](const char* text) { return [text](W* w) { EXPECT_EQ(w->m_moneyLabel->m_fullText, text); }; };
    // A confirmed amount in the label, the entry opened again and confirmed unchanged.
    const auto again = [](int held, const char* confirmed) {
        // The confirmed amount is placed in the label and not in the edit box, so the entry has to
        // pick it up from there when it opens. The money held is above the amount in both uses,
        // which keeps the cap out of the result.
        return [held, confirmed](W* w) {
            w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
            g_session.m_money = held;
            w->m_moneyLabel->SetText(confirmed, 0);
        };
    };
    // Both commands send a message, hence two expected entries. "10,000,000" is ten characters for
    // eight digits, so an entry that cut the grouped text short would confirm a smaller sum.
    const auto reopenAndConfirm = [](W* w) {
        w->SendMsg(nullptr, UM_COMMAND, W::kMoneyEntryId, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, W::kMoneyConfirmId, 0, 0);
    };
    // The first argument of MM_REQ_MAIL_0246 differs by cause: 0 when composing starts, is
    // cancelled or the window closes, 1 when the item is taken back, 2 when the money entry opens.
    const Case cases[] = {
        {"a title asks for its mail", nullptr,
         [](W* w) { w->SendMsg(w->m_titleButtons[0], W::UM_TEXTBUTTON_CLICK, W::kTitleId, 4242, 0); },
         {{MM_REQ_MAIL_0241, 4242, 0, 0}}, nullptr},
        {"a sender is written to",
         [](W* w) {
             // One header, then a draw, so that row 0 exists when its sender is clicked. The click
             // passes the row number, and the receiver's name is looked up from it; row 9 in a
             // later case finds nothing and sends nothing.
             g_session.m_mailList = {Header(7, "hi", "Ann")};
             w->OnDraw();
         },
         [](W* w) { w->SendMsg(w->m_senderButtons[0], W::UM_TEXTBUTTON_CLICK, W::kSenderId, 0, 0); },
         {{MM_REQ_MAIL_0246, 0, 0, 0}},
         [](W* w) {
             EXPECT_EQ(w->m_page, W::kComposePage);
             EXPECT_STREQ(w->m_receiverBox->GetText(), "Ann");
             EXPECT_EQ(w->m_receiverBox->m_x, 90);
         }},
        {"a sender row that is not shown", nullptr,
         [](W* w) { w->SendMsg(nullptr, W::UM_TEXTBUTTON_CLICK, W::kSenderId, 9, 0); }, {}, nullptr},
        {"the compose tab", nullptr, [](W* w) { w->OnLBtnDown(5, 100); }, {{MM_REQ_MAIL_0246, 0, 0, 0}},
         [](W* w) { EXPECT_EQ(w->m_page, W::kComposePage); }},
        {"the compose tab while composing", compose, [](W* w) { w->OnLBtnDown(5, 100); }, {}, nullptr},
        {"the list tab while composing", compose, [](W* w) { w->OnLBtnDown(5, 30); }, {{MM_REQ_PKT_023F, 0, 0, 0}},
         [](W* w) { EXPECT_EQ(w->m_page, W::kListPage); }},
        {"the list tab, compose only",
         [](W* w) {
             // With this flag set there is no list page to go back to: the list tab is ignored,
             // and cancel closes the window.
             w->m_composeOnly = 1;
             w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
         },
         [](W* w) { w->OnLBtnDown(5, 30); }, {}, [](W* w) { EXPECT_EQ(w->m_page, W::kComposePage); }},
        {"the list tab on the list page", nullptr, [](W* w) { w->OnLBtnDown(5, 30); }, {}, nullptr},
        {"close", nullptr, command(ID_CLOSE), {{MM_REQ_MAIL_0246, 0, 0, 0}},
         [](W*) {
             // The window is looked up only after a frame has run. The parameter is left unnamed
             // because the window it points to should be gone by then.
             Frame();
             EXPECT_FALSE(Exists(WID_MAILLIST));
         }},
        {"cancel keeps what was typed",
         [](W* w) {
             w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, Arg("Bob"), 0, 0);
             w->m_titleBox->SetText("Hello");
         },
         command(W::kCancelId), {{MM_REQ_MAIL_0246, 0, 0, 0}},
         [](W* w) {
             EXPECT_EQ(w->m_page, W::kListPage);
             EXPECT_STREQ(w->m_titleBox->GetText(), "Hello");
             EXPECT_TRUE(Out(w->m_titleBox));
         }},
        {"cancel, compose only",
         [](W* w) {
             w->m_composeOnly = 1;
             w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
         },
         command(W::kCancelId), {{MM_REQ_MAIL_0246, 0, 0, 0}},
         [](W*) {
             Frame();
             EXPECT_FALSE(Exists(WID_MAILLIST));
         }},
        {"the money entry opens", compose, command(W::kMoneyEntryId), {{MM_REQ_MAIL_0246, 2, 0, 0}},
         [](W* w) {
             EXPECT_EQ(w->m_moneyEntry, 1);
             EXPECT_EQ(w->m_moneyBox->m_x, 135);
             EXPECT_EQ(w->m_moneyConfirmButton->m_x, 88);
             EXPECT_TRUE(Out(w->m_moneyLabel));
         }},
        {"money confirmed", money(5000, "1,000"), command(W::kMoneyConfirmId), {{MM_REQ_PKT_0247, 0, 1000, 0}},
         label("1,000")},
        {"more money than held", money(500, "2000"), command(W::kMoneyConfirmId), {{MM_REQ_PKT_0247, 0, 500, 0}},
         label("500")},
        {"no money", money(500, "0"), command(W::kMoneyConfirmId), {}, label("0")},
        {"a negative amount", money(500, "-5"), command(W::kMoneyConfirmId), {}, label("-5")},
        {"the grouped amount confirmed again", again(5000, "1,000"), reopenAndConfirm,
         {{MM_REQ_MAIL_0246, 2, 0, 0}, {MM_REQ_PKT_0247, 0, 1000, 0}}, label("1,000")},
        {"ten million confirmed again keeps every digit", again(20000000, "10,000,000"), reopenAndConfirm,
         {{MM_REQ_MAIL_0246, 2, 0, 0}, {MM_REQ_PKT_0247, 0, 10000000, 0}}, label("10,000,000")},
        {"an attachment taken back",
         [](W* w) {
             w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, 0, 0, 0);
             w->m_item.m_itemIndex = 5;
         },
         [](W* w) { w->SendMsg(nullptr, W::UM_MAIL_DETACH_ITEM, 5, 1, 0); }, {{MM_REQ_MAIL_0246, 1, 0, 0}},
         [](W* w) { EXPECT_FALSE(w->HasAttachment()); }},
        {"nothing to take back", compose, [](W* w) { w->SendMsg(nullptr, W::UM_MAIL_DETACH_ITEM, 0, 0, 0); }, {},
         nullptr},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        // RemoveAllWindows takes the chat recorder along with the mail window, so each case gets
        // its own, with no lines left over from the case before.
        windowMgr.KeepWindow(WID_CHAT, m_chat = new ChatLines);
        g_session.m_mailList.clear();
        W* w = Open();
        ASSERT_NE(w, nullptr);
        if (c.setUp) c.setUp(w);
        // Only the action runs inside WithMode; what the preparation sent, such as the message for
        // opening the compose page, is not in the compared list.
        EXPECT_EQ(WithMode([&] { c.act(w); }), c.sent) << c.name;
        if (c.check) c.check(w);
    }
}

// Runs the send button through each reason to refuse a mail and through texts that must pass
// unchanged, then checks what a failed send resets. A refusal sends nothing; all but the pending
// one put a single line in the chat.
TEST_F(MailListWnd, SendChecksTheTitleTheMoneyEntryAndBadWords) {
    struct Case {
        const char* name;
        const char* title;
        std::string text;
        int moneyEntry, pending;
        bool sent;
        // Either the number of a message string, as digits, or the word "bad" for the bad word
        // notice.
        const char* line;  // the red chat line, null for none
        bool titleRed, textRed;
    };
    // With the length byte in front and the zero behind, 198 characters make a block of 200 bytes.
    const std::string longText(198, 'x');
    const Case cases[] = {
        {"no title", "", "text", 0, 0, false, "1106", false, false},
        {"the money entry is open", "Hi", "text", 1, 0, false, "1110", false, false},
        {"a bad word in the title", "a badword here", "text", 0, 0, false, "bad", true, false},
        {"a bad word in the text", "Hi", "say BADWORD", 0, 0, false, "bad", false, true},
        {"a plain mail", "Hello", "abc", 0, 0, true, nullptr, false, false},
        {"an empty text", "Hello", "", 0, 0, true, nullptr, false, false},
        {"format specifiers", "%s%n", "%s%n%x CON", 0, 0, true, nullptr, false, false},
        {"the longest text", "Hello", longText, 0, 0, true, nullptr, false, false},
        {"a send still pending", "Hello", "abc", 0, 1, false, nullptr, false, false},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        windowMgr.KeepWindow(WID_CHAT, m_chat = new ChatLines);
        m_chat->Create(20, 20);
        W* w = Composing();
        w->m_receiverBox->SetText("Bob");
        w->m_titleBox->SetText(c.title);
        w->m_textBox->SetText(c.text.c_str());
        w->m_moneyEntry = c.moneyEntry;
        g_session.m_mailAttachPending = c.pending;
        std::string receiver, title, body;
        // The message carries pointers, so the texts are copied while it is being sent; afterwards
        // the buffers behind them may be gone.
        RecordingMode::OnSent() = [&](const SentMsg& m) {
            if (m.message != MM_REQ_SEND_MAIL) return;
            receiver = reinterpret_cast<const char*>(m.a);
            title = reinterpret_cast<const char*>(m.b);
            const auto* block = reinterpret_cast<const unsigned char*>(m.c);
            // The block is a length byte, the text and a closing zero, hence the length plus 2:
            // "abc" arrives as 5 bytes, 3 'a' 'b' 'c' 0.
            body.assign(reinterpret_cast<const char*>(block), static_cast<std::size_t>(block[0]) + 2);
        };
        const std::vector<SentMsg> sent = WithMode([&] { w->SendMsg(nullptr, UM_COMMAND, W::kSendId, 0, 0); });
        // The hook refers to this round's local strings, so it is removed before they go out of
        // scope, and before the assertion below can leave the test.
        RecordingMode::OnSent() = nullptr;
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(receiver, "Bob") << c.name;
            EXPECT_EQ(title, c.title) << c.name;
            EXPECT_EQ(body, std::string(1, static_cast<char>(c.text.size())) + c.text + std::string(1, '\0')) << c.name;
            EXPECT_EQ(g_session.m_mailAttachPending, 1) << c.name;
        }
        // The send button waits for the result once a mail got this far.
        EXPECT_EQ(w->m_sendButton->m_isDisabled != 0, c.sent || c.pending) << c.name;
        const bool titleRed = w->m_titleBox->m_textColor[0] == 255 && w->m_titleBox->m_textColor[1] == 0;
        const bool textRed = w->m_textBox->m_textColor[0] == 255 && w->m_textBox->m_textColor[1] == 0;
        EXPECT_EQ(titleRed, c.titleRed) << c.name;
        EXPECT_EQ(textRed, c.textRed) << c.name;
        if (!c.line) {
            EXPECT_TRUE(m_chat->lines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(m_chat->lines.size(), 1u) << c.name;
        // Red is in the lowest byte of the colour value, so 0x0000FF is pure red.
        EXPECT_EQ(m_chat->lines[0].colour, 0x0000FFu) << c.name;
        const std::string line = c.line;
        // "bad" is sorted out first because std::stoi throws on text that is not a number.
        const std::string expected =
            line == "bad" ? std::string("불량단어가 검출되어 메일을 보낼수 없습니다.") : GetMsgString(std::stoi(line));
        EXPECT_EQ(m_chat->lines[0].text, expected) << c.name;
        if (line == "1106") {
            EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_titleBox);
        }
    }
    // A failed send's reset: the send button back, receiver and attachment gone, title and text kept.
    W* w = Composing();
    w->m_titleBox->SetText("Keep");
    w->m_receiverBox->SetText("Nobody");
    w->m_item.m_itemIndex = 3;
    w->m_sendButton->m_isDisabled = 1;
    // The item, receiver and disabled button set above stand for the state after a send, so each
    // expectation below sees a real change.
    w->ClearAttachment(false);
    EXPECT_EQ(w->m_sendButton->m_isDisabled, 0);
    EXPECT_STREQ(w->m_receiverBox->GetText(), "");
    EXPECT_STREQ(w->m_titleBox->GetText(), "Keep");
    EXPECT_FALSE(w->HasAttachment());
    EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_receiverBox);
}

TEST_F(MailListWnd, OtherPlayersTextsAreBoundedCutAndTerminated) {
    // Declared first so that it covers the whole test: 0xB0 counts as the first half of a
    // character only under code page 949.
    const KoreanCodePage korean;
    // A title of 40 bytes and a sender of 24 with no terminator; the sender ends in a lead byte.
    std::vector<std::uint8_t> h = Header(9, std::string(40, '%'), std::string(23, 'S') + "\xb0");
    // Overwrites every second title byte, offsets 5 to 43, which turns the forty percent signs
    // into "%n" twenty times. The read flag at 44 is not touched.
    for (std::size_t i = 4; i < 44; i += 2) h[i + 1] = 'n';
    // Six bytes in all: id 1 and two letters of title. Reading has to stop at the record's end,
    // well short of the 73 bytes of a full header.
    std::vector<std::uint8_t> shortRecord = {1, 0, 0, 0, 'T', 'i'};
    g_session.m_mailList = {h, shortRecord, {}, Header(11, "CON", "NUL")};
    W* w = Open();
    w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    w->OnDraw();
    // Even the empty record keeps its row, with id 0 and no sender, so rows and headers stay in
    // step.
    ASSERT_EQ(w->ShownRows().size(), 4u);
    const std::string title = w->m_titleButtons[0]->m_toolTip;
    EXPECT_EQ(title.size(), 40u);
    EXPECT_EQ(title.substr(0, 4), "%n%n");
    EXPECT_EQ(w->m_senderButtons[0]->m_toolTip, std::string(23, 'S')) << "the half character is left out";
    EXPECT_EQ(w->m_titleButtons[1]->m_toolTip, "Ti");
    EXPECT_EQ(w->m_titleButtons[1]->m_userData, 1u);
    EXPECT_EQ(w->m_senderButtons[2]->m_toolTip, "");
    EXPECT_EQ(w->m_titleButtons[2]->m_userData, 0u);
    EXPECT_EQ(w->m_senderButtons[3]->m_caption, "NUL");
    EXPECT_TRUE(WithMode([w] { w->SendMsg(nullptr, W::UM_TEXTBUTTON_CLICK, W::kSenderId, 0, 0); }) ==
                (std::vector<SentMsg>{{MM_REQ_MAIL_0246, 0, 0, 0}}));
    // The reply goes to the name as cut for display, 23 letters without the stray lead byte.
    EXPECT_EQ(std::string(w->m_receiverBox->GetText()), std::string(23, 'S'));
    // A name handed in without a terminator is read to 24 bytes only.
    char name[64];
    // All 64 bytes are filled, so a read past the 24th would show up as extra letters in the
    // receiver box.
    std::memset(name, 'N', sizeof name);
    w->SendMsg(nullptr, W::UM_MAIL_COMPOSE, Arg(name), 0, 0);
    EXPECT_EQ(std::string(w->m_receiverBox->GetText()), std::string(24, 'N'));
}

}  // namespace
