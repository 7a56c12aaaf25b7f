// The mail read window as the window manager makes it, on the program's own
// objects with a recording mode: the text forms it decodes (never past the
// text's length, never longer than its limit), the opened mail it shows, the
// attachment area, the requests of its buttons, and hostile texts.
#include "tests/wnd/social/SocialWndFixture.h"
#include "tests/wnd/social/KoreanCodePage.h"

#include <cstring>
#include <memory>
#include <random>

#include "session/ModeMsgId.h"
#include "session/WindowId.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailReadWnd.h"

using namespace socialtest;

namespace {

using R = UIMailReadWnd;
using Bytes = std::vector<std::uint8_t>;

// The opened mail's 95 bytes as the session keeps them.
Bytes OpenMail(std::uint32_t id, const std::string& title, const std::string& sender, std::uint32_t money,
               std::uint16_t itemId = 0, std::uint32_t count = 0) {
    Bytes m(95, 0);
    const auto put = [&m](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, id, 4);
    std::memcpy(m.data() + 4, title.data(), std::min<std::size_t>(title.size(), 40));
    std::memcpy(m.data() + 44, sender.data(), std::min<std::size_t>(sender.size(), 24));
    put(72, money, 4);
    put(76, count, 4);
    put(80, itemId, 2);
    put(82, 3, 2);    // type
    m[84] = 1;        // identified
    m[86] = 4;        // refine
    put(87, 4001, 2); // the first card
    return m;
}

std::string Decode(const Bytes& text) {
    // The text in a buffer of exactly its length, so a read past it is a fault the sanitizer sees.
    std::unique_ptr<std::uint8_t[]> held(new std::uint8_t[text.size() ? text.size() : 1]);
    if (!text.empty()) std::memcpy(held.get(), text.data(), text.size());
    return R::DecodeText(held.get(), static_cast<int>(text.size()));
}

Bytes B(std::initializer_list<int> v) {
    Bytes out;
    for (int b : v) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes Piece(const std::string& s) { return Cat(B({static_cast<int>(s.size())}), Bytes(s.begin(), s.end())); }

class ChatLines : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t) override {
        if (message == UM_SETCHATLINE && a) lines.emplace_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    std::vector<std::string> lines;
};

class MailReadWnd : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_session.m_openMail.clear();
        m_chat = new ChatLines;
        m_chat->Create(20, 20);
        windowMgr.KeepWindow(WID_CHAT, m_chat);
    }
    void TearDown() override {
        g_session.m_openMail.clear();
        SocialWndFixture::TearDown();
    }
    // The opened-mail handler's steps: the record, the window, its UM_REDRAW with the text.
    static R* Show(const Bytes& mail, const std::string& text) {
        g_session.m_openMail = mail;
        auto* w = dynamic_cast<R*>(windowMgr.MakeWindow(WID_MAILREAD));
        if (w) w->SendMsg(nullptr, UM_REDRAW, static_cast<std::intptr_t>(text.size()), Arg(text.c_str()), 0);
        return w;
    }
    ChatLines* m_chat = nullptr;
};

TEST_F(MailReadWnd, TheTextFormsDecodeWithinTheirLength) {
    const std::string hashes = "a#b#";  // bytes of value 35 inside a whole text
    const Bytes fifteen = [] {
        Bytes b;
        for (int i = 0; i < 15; ++i) b = Cat(b, Piece(std::string(1, static_cast<char>('a' + i))));
        return b;
    }();
    struct Case {
        const char* name;
        Bytes text;
        std::string shown;
    };
    const Case cases[] = {
        {"nothing", {}, ""},
        {"a whole text after its length byte", Cat(B({5}), Bytes{'h', 'e', 'l', 'l', 'o'}), "hello"},
        {"a whole text holding 35s", Cat(B({4}), Bytes(hashes.begin(), hashes.end())), hashes},
        {"the own form: length, text, zero", Cat(Cat(B({3}), Bytes{'a', 'b', 'c'}), B({0})), "abc"},
        {"pieces", Cat(Piece("Dear "), Piece("friend")), "Dear friend"},
        {"a piece of 35 breaks the line", Cat(Cat(Piece("one"), B({35})), Piece("two")), "one\r\ntwo"},
        {"pieces of 36 and more are skipped", Cat(Cat(Piece("a"), B({36, 200, 255})), Piece("b")), "ab"},
        {"a zero piece is stepped over", Cat(Cat(Piece("a"), B({0, 0})), Piece("b")), "ab"},
        {"a fifteenth piece is ignored", fifteen, "abcdefghijklmn"},
        {"a leading zero is an empty text", B({0, 'x', 'y', 'z'}), ""},
        {"a single zero", B({0}), ""},
        {"a piece that runs past the text", B({9, 'a', 'b', 'c'}), "abc"},
        {"a size byte at the very end", Cat(Piece("ab"), B({20})), "ab"},
        {"a zero byte inside ends it", Cat(Piece("ab"), Cat(B({3, 'c', 0, 'd'}), Piece("e"))), "abc"},
        {"fourteen full pieces", [] {
             Bytes b;
             for (int i = 0; i < 14; ++i) b = Cat(b, Piece(std::string(34, 'x')));
             return b;
         }(), std::string(14 * 34, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.shown) << c.name;
    EXPECT_EQ(R::DecodeText(nullptr, 5), "");
    const std::uint8_t one = 'q';
    EXPECT_EQ(R::DecodeText(&one, -3), "");
    // Random texts of every length up to 600: never longer than the limit.
    std::mt19937 rng(1217u);
    for (int length = 0; length <= 600; ++length) {
        Bytes text(static_cast<std::size_t>(length));
        for (auto& b : text) b = static_cast<std::uint8_t>(rng() % 40);
        EXPECT_LE(Decode(text).size(), R::kTextLimit) << length;
    }
}

TEST_F(MailReadWnd, ShowsTheOpenedMail) {
    const std::string text = std::string(1, '\x0b') + "Hello there";
    R* w = Show(OpenMail(77, "Greetings", "Ann", 12345, 501, 3), text);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_x, 400);
    EXPECT_EQ(w->m_y, 100);
    EXPECT_EQ(w->m_item.m_itemIndex, 501);
    EXPECT_EQ(w->m_item.m_itemName, "501");
    EXPECT_EQ(w->m_item.m_num, 3);
    EXPECT_EQ(w->m_item.m_itemType, 3);
    EXPECT_EQ(w->m_item.m_isIdentified, 1);
    EXPECT_EQ(w->m_item.m_refiningLevel, 4);
    EXPECT_EQ(w->m_item.m_slot[0], 4001);
    EXPECT_EQ(w->m_money, 12345);
    EXPECT_EQ(R::Title(), "Greetings");
    EXPECT_EQ(R::Sender(), "Ann");
    EXPECT_EQ(w->m_textList->m_items, std::vector<std::string>{"Hello there"});
    EXPECT_EQ(w->m_textList->m_colors, std::vector<std::uint32_t>{R::kTextColour});
    w->OnDraw();
    // A text length below 1 shows the next mail's item and money but keeps the lines.
    g_session.m_openMail = OpenMail(78, "Second", "Bob", 0);
    w->SendMsg(nullptr, UM_REDRAW, 0, Arg(""), 0);
    EXPECT_EQ(w->m_item.m_itemIndex, 0);
    EXPECT_EQ(w->m_money, 0);
    EXPECT_EQ(w->m_textList->m_items, std::vector<std::string>{"Hello there"});
    // A long text wraps to the list's width; the list shows its end.
    const std::string words = "the harbour master writes that the ferry leaves at dawn and comes back before the tide";
    w->SendMsg(nullptr, UM_REDRAW, static_cast<std::intptr_t>(words.size() + 1),
               Arg((std::string(1, static_cast<char>(words.size())) + words).c_str()), 0);
    EXPECT_GT(w->m_textList->RowCount(), 1);
}

TEST_F(MailReadWnd, TheAttachmentAreaAndTheButtons) {
    struct Case {
        const char* name;
        std::uint32_t money;
        std::uint16_t itemId;
        std::function<void(R*)> before;
        bool lit;             // the frame lights up under the mouse
        bool takes;           // a click in the area asks for the attachment
        bool deleteRefused;   // delete shows message text 1105
    };
    const Case cases[] = {
        {"money, no item", 5000, 0, nullptr, true, true, true},
        {"an item, no money", 0, 501, nullptr, true, true, true},
        {"nothing attached", 0, 0, nullptr, false, false, false},
        {"after the attachment was taken", 5000, 501, [](R* w) { w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0); },
         false, false, false},
        {"the inventory was full: the money stays", 5000, 501,
         [](R* w) { w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0); }, true, true, true},
        {"the inventory was full, no money", 0, 501, [](R* w) { w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0); },
         false, false, false},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        windowMgr.KeepWindow(WID_CHAT, m_chat = new ChatLines);
        R* w = Show(OpenMail(31, "Gift", "Zoe", c.money, c.itemId, 2), std::string(1, '\x02') + "hi");
        if (c.before) c.before(w);
        w->OnMouseHover(200, 340);
        EXPECT_EQ(w->m_frameColour[1] == 222 && w->m_frameColour[2] == 179, c.lit) << c.name;
        w->OnMouseHover(100, 340);
        EXPECT_EQ(w->m_frameColour[1], 253) << c.name;
        const std::vector<SentMsg> take = {{MM_REQ_PKT_0244, 31, 0, 0}};
        EXPECT_EQ(WithMode([w] { w->OnLBtnDown(200, 340); }), c.takes ? take : std::vector<SentMsg>{}) << c.name;
        EXPECT_TRUE(WithMode([w] { w->OnLBtnDown(100, 340); }).empty()) << c.name;
        const std::vector<SentMsg> deleted = {{MM_REQ_PKT_0243, 31, 0, 0}};
        const auto sent = WithMode([w] { w->SendMsg(nullptr, UM_COMMAND, R::kDeleteId, 0, 0); });
        EXPECT_EQ(sent, c.deleteRefused ? std::vector<SentMsg>{} : deleted) << c.name;
        const std::vector<std::string> refused = {GetMsgString(1105)};
        EXPECT_EQ(m_chat->lines, c.deleteRefused ? refused : std::vector<std::string>{}) << c.name;
        w->OnDraw();
    }
    // Taking the attachment clears the opened mail's money too.
    R* w = Show(OpenMail(31, "Gift", "Zoe", 5000, 501, 2), "");
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    EXPECT_EQ(R::OpenMoney(), 0);
    EXPECT_EQ(w->m_money, 0);
    EXPECT_EQ(w->m_item.m_itemIndex, 0);
    // The pointer over the area whether or not something is attached.
    WithMode([w] {
        CMode* mode = g_modeMgr.GetCurMode();
        w->OnSetCursor(150, 330);
        EXPECT_EQ(mode->m_cursorActNum, 2);
        w->OnSetCursor(100, 330);
        EXPECT_EQ(mode->m_cursorActNum, 0);
    });
}

TEST_F(MailReadWnd, ReplyReturnAndClose) {
    R* w = Show(OpenMail(55, "Question", "Ann", 0), "");
    std::string returnedTo;
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message == MM_REQ_PKT_0273) returnedTo = reinterpret_cast<const char*>(m.b);
    };
    const auto returned = WithMode([w] { w->SendMsg(nullptr, UM_COMMAND, R::kReturnId, 0, 0); });
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].message, MM_REQ_PKT_0273);
    EXPECT_EQ(returned[0].a, 55);
    RecordingMode::OnSent() = nullptr;
    EXPECT_EQ(returnedTo, "Ann");
    // Reply opens the mail list on its compose page, written to the sender.
    const auto sent = WithMode([w] { w->SendMsg(nullptr, UM_COMMAND, R::kReplyId, 0, 0); });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_MAIL_0246, 0, 0, 0}}));
    auto* list = dynamic_cast<UIMailListWnd*>(windowMgr.GetWindow(WID_MAILLIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_page, UIMailListWnd::kComposePage);
    EXPECT_STREQ(list->m_receiverBox->GetText(), "Ann");
    w->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    Frame();
    EXPECT_FALSE(Exists(WID_MAILREAD));
    EXPECT_TRUE(Exists(WID_MAILLIST));
}

TEST_F(MailReadWnd, HostileMailsAreBoundedCutAndTerminated) {
    const KoreanCodePage korean;
    // A title of 40 bytes of format specifiers and a sender of 24 bytes ending in a
    // lead byte, neither terminated; a text of format specifiers and a device name.
    Bytes mail = OpenMail(9, std::string(40, '%'), std::string(23, 'C') + "\xb0", 0);
    for (std::size_t i = 5; i < 44; i += 2) mail[i] = 'n';
    const std::string body = "%s%n%s%n%x CON NUL ..\\boot.ini";
    const std::string text = std::string(1, static_cast<char>(body.size())) + body;
    R* w = Show(mail, text);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(R::Title().size(), 40u);
    EXPECT_EQ(R::Title().substr(0, 4), "%n%n");
    EXPECT_EQ(R::Sender(), std::string(23, 'C'));
    EXPECT_EQ(w->m_textList->m_items, std::vector<std::string>{body});
    w->OnDraw();
    std::string returnedTo;
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message == MM_REQ_PKT_0273) returnedTo = reinterpret_cast<const char*>(m.b);
    };
    WithMode([w] { w->SendMsg(nullptr, UM_COMMAND, R::kReturnId, 0, 0); });
    RecordingMode::OnSent() = nullptr;
    EXPECT_EQ(returnedTo, std::string(23, 'C'));
    // A record shorter than its fields, or none at all: empty texts and zeros.
    for (const Bytes& broken : {Bytes{}, Bytes{1, 2, 3}, Bytes(60, 'x')}) {
        g_session.m_openMail = broken;
        w->SendMsg(nullptr, UM_REDRAW, 1, Arg("\x00"), 0);
        w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(R::OpenMoney(), 0);
        EXPECT_LE(R::Sender().size(), 24u);
        w->OnDraw();
    }
}

}  // namespace
