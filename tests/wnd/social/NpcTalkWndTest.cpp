// The NPC say dialog and menu: pieces and their numbers, item links, the
// shared click guard, cancel, records, and texts from a hostile server.
#include "tests/wnd/social/SocialWndFixture.h"

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/WindowId.h"
#include "tests/support/GameBodyMode.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UISayDialogWnd.h"

using namespace socialtest;

namespace {

// Drives the NPC say dialog and the choice menu by window messages and compares what they show
// with what they send. In most tests the windows are made directly and a recording mode collects
// their messages; one test runs the real game mode instead, feeds it packets and reads the answers
// from the packet sink. The tests share the global g_npcDialogClickTime, which has to be zeroed
// before a menu is expected to answer, or an earlier click could swallow the new one.
constexpr int kNpc = 4711;

class NpcTalk : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        g_npcDialogClickTime = 0;
    }
    // Builds a menu in the order pieces first, NPC id last; the id is what the answers carry
    // later. A failing ASSERT can't return a value, so the missing window is reported by EXPECT
    // and returned as null for the caller to check.
    static UIChooseWnd* Menu(const std::vector<std::string>& pieces) {
        auto* menu = dynamic_cast<UIChooseWnd*>(windowMgr.MakeWindow(WID_CHOOSE));
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        for (const std::string& p : pieces) menu->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, Arg(p.c_str()), 0, 0);
        menu->SendMsg(nullptr, UM_SETNAID, kNpc, 0, 0);
        return menu;
    }
};

TEST_F(NpcTalk, MenuRowsAnswerWithTheirPieceNumber) {
    // Message text 666 inside a piece marks it as hidden. With Buy, hidden and Leave, the list has
    // two rows, yet row 1 answers 3, because a hidden piece still uses up number 2.
    const std::string hidden = std::string("Sword ") + GetMsgString(666);
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        int row;
        std::vector<std::string> rows;
        std::vector<SentMsg> sent;
    } const kCases[] = {
        {"three pieces, the third", {"Buy", "Sell", "Leave"}, 2, {"Buy", "Sell", "Leave"},
         {{MM_REQ_PKT_00B8, 3, kNpc, 0}}},
        {"a hidden piece keeps its number", {"Buy", hidden, "Leave"}, 1, {"Buy", "Leave"},
         {{MM_REQ_PKT_00B8, 3, kNpc, 0}}},
        {"no selection sends nothing", {"Buy"}, -1, {"Buy"}, {}},
        {"an empty menu cancels", {}, -1, {}, {{MM_REQ_PKT_00B8, -1, kNpc, 0}, {MM_CLOSE_TRADE_WNDS, 0, 0, 0}}},
        {"a link without digits is text", {"^nItemID^abc"}, 0, {"^nItemID^abc"}, {{MM_REQ_PKT_00B8, 1, kNpc, 0}}},
        {"a link to item 0 is an empty row", {"^nItemID^0"}, 0, {""}, {{MM_REQ_PKT_00B8, 1, kNpc, 0}}},
    };
    for (const Case& c : kCases) {
        // Each case confirms with Enter, and without this reset the guard could drop the answer as
        // too close to the case before.
        g_npcDialogClickTime = 0;
        UIChooseWnd* menu = Menu(c.pieces);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_menuList->m_items, c.rows) << c.name;
        menu->m_menuList->m_curSel = c.row;
        EXPECT_EQ(WithMode([&] { menu->SendMsg(nullptr, UM_RETURN, 0, 0, 0); }), c.sent) << c.name;
        windowMgr.RemoveAllWindows();
    }
}

// Under the program's game mode, with the say dialog and the menu opened by
// the server's packets: a choice answers and closes the menu alone, OK
// without a selection leaves both open, cancel answers 255 and closes both.
TEST_F(NpcTalk, AChoiceClosesTheMenuAndLeavesTheSayDialog) {
    // Builds a packet of variable length: id, total length, NPC id, text, with the low byte first.
    // 4711 is 0x1267, so its bytes are 67 12 00 00.
    const auto variable = [](std::uint16_t id, const std::string& text) {
        std::vector<char> p = {static_cast<char>(id), static_cast<char>(id >> 8), 0, 0};
        for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>(kNpc >> (8 * i)));
        p.insert(p.end(), text.begin(), text.end());
        // The length is known only after the text is in. One byte is filled, which holds for
        // packets up to 255 bytes; "Welcome" gives 8 + 7 = 15.
        p[2] = static_cast<char>(p.size());
        return p;
    };
    const struct {
        const char* name;
        int row;                   // the row selected before the command
        int command;               // ID_OK or ID_CANCEL
        std::vector<int> answers;  // the choice bytes of the 0x00b8 packets
        bool menuOpen, sayOpen;
    } cases[] = {
        {"the second row", 1, ID_OK, {2}, false, true},
        {"no selection", -1, ID_OK, {}, true, true},
        {"cancel", 1, ID_CANCEL, {255}, false, false},
    };
    // Being static, the list can be filled by a lambda without captures. It keeps its contents
    // between cases, hence the clear in the loop.
    static std::vector<std::vector<std::uint8_t>> sent;
    SetGamePacketSink([](const std::uint8_t* data, int length) { sent.emplace_back(data, data + length); });
    for (const auto& c : cases) {
        g_npcDialogClickTime = 0;
        sent.clear();
        EXPECT_TRUE(GameBodyMode::RunBody([&](CGameMode& mode) {
            const auto say = variable(0x00b4, "Welcome");
            const auto menu = variable(0x00b7, "Buy:Sell:Leave");
            ASSERT_TRUE(mode.DispatchZonePacket(say.data(), static_cast<int>(say.size())));
            ASSERT_TRUE(mode.DispatchZonePacket(menu.data(), static_cast<int>(menu.size())));
            auto* choose = dynamic_cast<UIChooseWnd*>(windowMgr.GetWindow(WID_CHOOSE));
            ASSERT_NE(choose, nullptr) << c.name;
            ASSERT_NE(windowMgr.GetWindow(WID_SAYDIALOG), nullptr) << c.name;
            choose->m_menuList->m_curSel = c.row;
            choose->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
            EXPECT_EQ(windowMgr.GetWindow(WID_CHOOSE) != nullptr, c.menuOpen) << c.name;
            EXPECT_EQ(windowMgr.GetWindow(WID_SAYDIALOG) != nullptr, c.sayOpen) << c.name;
        }));
        std::vector<int> answers;
        // Other packets may reach the sink as well, so only id 0x00b8 counts. The choice is byte
        // 6, behind two id bytes and four of the NPC id; a cancel's -1 reads as 255 there.
        for (const auto& p : sent)
            if (p.size() >= 7 && (p[0] | (p[1] << 8)) == 0x00b8) answers.push_back(p[6]);
        EXPECT_EQ(answers, c.answers) << c.name;
        windowMgr.RemoveAllWindows();
    }
    // The sink is global and would otherwise go on collecting packets from later tests.
    SetGamePacketSink(nullptr);
}

// The digits end the link and the rest of the piece is dropped. The name itself isn't compared,
// only that neither the tail nor the marker is left in the row.
TEST_F(NpcTalk, AnItemLinkShowsTheItemNameAlone) {
    UIChooseWnd* menu = Menu({"^nItemID^501 and more"});
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->m_menuList->RowCount(), 1);
    EXPECT_EQ(menu->m_menuList->m_items[0].find("and more"), std::string::npos);
    EXPECT_EQ(menu->m_menuList->m_items[0].find("^nItemID^"), std::string::npos);
}

TEST_F(NpcTalk, OnlyPiecesAByteCanNameGetRows) {
    std::vector<std::string> pieces;
    for (int i = 1; i <= 300; ++i) pieces.push_back("choice " + std::to_string(i));
    UIChooseWnd* menu = Menu(pieces);
    ASSERT_NE(menu, nullptr);
    // The choice travels as one byte and 255 already means cancel, so piece 254 is the last that
    // can have a row. The counter still runs on over all 300 pieces and ends at 299.
    EXPECT_EQ(menu->m_menuList->RowCount(), 254);
    EXPECT_EQ(menu->m_lineNo, 299);
    menu->m_menuList->m_curSel = 253;
    EXPECT_EQ(WithMode([&] { menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); }),
              (std::vector<SentMsg>{{MM_REQ_PKT_00B8, 254, kNpc, 0}}));
}

TEST_F(NpcTalk, NextAndAChoiceShareTheClickGuardButCancelDoesNot) {
    // Far enough from the zeroed click time that the first click passes the guard.
    clock.Set(50000);
    auto* say = dynamic_cast<UISayDialogWnd*>(windowMgr.MakeWindow(WID_SAYDIALOG));
    ASSERT_NE(say, nullptr);
    say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, Arg("Hello"), kNpc, 0);
    say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_SHOWNEXT, 0, 0, 0);
    UIChooseWnd* menu = Menu({"Yes", "No"});
    menu->m_menuList->m_curSel = 1;
    // "Next" goes out at 50000 and starts the guard. The choice at 50200 is dropped, the cancel at
    // the same moment is sent, and the choice at 50300 passes. That last one also shows that a
    // cancel doesn't restart the guard, since it comes only 100 ms later.
    const auto sent = WithMode([&] {
        say->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        clock.Advance(200);
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);  // 200 ms after "next": dropped
        menu->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        clock.Advance(100);
        menu->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_00B9, kNpc, 156, 0},
                                          {MM_REQ_PKT_00B8, -1, kNpc, 0},
                                          {MM_CLOSE_TRADE_WNDS, 0, 0, 0},
                                          {MM_REQ_PKT_00B8, 2, kNpc, 0}}));
    // Once pressed, "next" is gone, so the same page can't be confirmed twice.
    EXPECT_EQ(say->m_buttons.size(), 0u);
}

TEST_F(NpcTalk, RecordsOutsideTheScreenOrOfAnotherSizeAreReset) {
    // A record is x, y, width, height. At x 360 a width of 280 ends exactly at 640 and is kept; at
    // 361 it ends at 641 and is reset. A wrong size, such as 281 or a height of 121, also throws
    // away a position that would have fitted.
    struct Case {
        int id;
        WndInfo* record;
        WndInfo given, want;
    } const kCases[] = {
        {WID_SAYDIALOG, &SAYDIALOGWNDINFO, {0, 0, 281, 180}, {200, 100, 280, 180}},
        {WID_SAYDIALOG, &SAYDIALOGWNDINFO, {361, 300, 280, 180}, {200, 100, 280, 180}},
        {WID_SAYDIALOG, &SAYDIALOGWNDINFO, {360, 300, 280, 180}, {360, 300, 280, 180}},
        {WID_CHOOSE, &CHOOSEWNDINFO, {40, 60, 280, 121}, {200, 300, 280, 120}},
        {WID_CHOOSE, &CHOOSEWNDINFO, {40, 60, 280, 120}, {40, 60, 280, 120}},
    };
    for (const Case& c : kCases) {
        *c.record = c.given;
        // The window takes its place from the record while it is being made, so the record has to
        // be set before this call.
        UIWindow* w = windowMgr.MakeWindow(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_x, c.want.x) << c.id << " " << c.given.x << "," << c.given.w;
        EXPECT_EQ(w->m_y, c.want.y) << c.id;
        EXPECT_EQ(c.record->w, c.want.w) << c.id;
        windowMgr.RemoveAllWindows();
    }
}

// Texts a server may send: very long, format specifiers, device names, bytes
// that end inside a double-byte character, control bytes.
TEST_F(NpcTalk, HostileTextsAreShownAsTheyStandAndLoseNothing) {
    const std::string kTexts[] = {
        std::string(5000, 'w'),
        "%s%s%s%n%n%x %p %d",
        "CON PRN AUX NUL COM1 LPT1 \\\\.\\PhysicalDrive0",
        std::string(300, '\xB0'),           // lead bytes to the end
        "tab\there\x01\x02\x7f^FF00",      // controls and a short colour code
        "^nItemID^99999999999999999999tail",  // an id past any integer
    };
    for (const std::string& text : kTexts) {
        auto* say = dynamic_cast<UISayDialogWnd*>(windowMgr.MakeWindow(WID_SAYDIALOG));
        ASSERT_NE(say, nullptr);
        say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, Arg(text.c_str()), kNpc, 0);
        say->OnDraw();
        say->m_textList->OnDraw();
        EXPECT_GT(say->m_textList->RowCount(), 0) << text.substr(0, 20);
        std::size_t shown = 0;
        for (const std::string& row : say->m_textList->m_items) {
            // A loose upper bound, 10040 bytes for the 5000-byte text, that catches a row growing
            // out of proportion to its input.
            EXPECT_LE(row.size(), 2 * text.size() + 40);
            shown += row.size();
        }
        EXPECT_GT(shown, 0u);
        UIChooseWnd* menu = Menu({text});
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_menuList->RowCount(), 1);
        menu->OnDraw();
        menu->m_menuList->OnDraw();
        // An item link is replaced by what it resolves to, so its row can't equal the sent text.
        // The other texts must arrive byte for byte, control bytes and lone lead bytes included.
        if (text.compare(0, 9, "^nItemID^") != 0) {
            EXPECT_EQ(menu->m_menuList->m_items[0], text);
        }
        windowMgr.RemoveAllWindows();
    }
}

}  // namespace
