// The question boxes: what each shows and answers, which closes first, the
// trade partner's line, the wear packet, and the restart and quit boxes.
#include "tests/wnd/social/SocialWndFixture.h"

#include "app/config/ClientInfo.h"
#include "session/ModeMsgId.h"
#include "net/Connection.h"
#include "res/core/ByteReader.h"
#include "session/Session.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "session/WindowId.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIEsc19Wnd.h"
#include "wnd/social/UIExchangeAcceptWnd.h"
#include "wnd/social/UIYesNoWnd.h"

using namespace socialtest;

namespace {

class RequestBoxes : public SocialWndFixture {
protected:
    // The failure is recorded but the null is still returned, so a caller that goes on to use the
    // box asserts on it.
    static UIYesNoWnd* Box(int id) {
        auto* box = dynamic_cast<UIYesNoWnd*>(windowMgr.MakeWindow(id));
        EXPECT_NE(box, nullptr) << id;
        return box;
    }
    // The rows are joined with nothing between them, so a name that wrapping split over two rows
    // can still be found.
    static std::string Shown(const UIYesNoWnd* box) {
        std::string all;
        for (const std::string& row : box->m_list->m_items) all += row;
        return all;
    }
};

// Each row opens a box, sends its question message with up to three arguments, presses one button,
// and compares what the mode was told and whether the box closed. The answer's place differs by
// kind: trade sends 3 or 4 as its first value, party sends 1 or 0 after the id, and friend sends
// it after both ids.
TEST_F(RequestBoxes, EachBoxAsksAndAnswersItsOwnWay) {
    struct Case {
        const char* name;
        int id;
        int question;
        // Wide enough for a pointer, because the same three slots carry plain numbers in some rows
        // and the address of the name in others.
        std::intptr_t a, b, c;
        int press;
        std::vector<SentMsg> sent;
        bool closes;
    };
    const char* who = "Ann";
    const Case kCases[] = {
        {"deal: Enter buys", WID_YESNO, UM_SETNAID, 77, 0, 0, UM_RETURN, {{MM_REQ_PKT_00C5_38, 77, 0, 0}}, true},
        {"deal: sell", WID_YESNO, UM_SETNAID, 77, 0, 0, 161, {{MM_REQ_PKT_00C5_37, 77, 0, 0}}, true},
        {"deal: cancel", WID_YESNO, UM_SETNAID, 77, 0, 0, ID_CANCEL, {{MM_CLOSE_TRADE_WNDS, 0, 0, 0}}, true},
        {"deal: other ids stay", WID_YESNO, UM_SETNAID, 77, 0, 0, ID_OK, {}, false},
        {"trade yes", WID_EXCHANGEACCEPT, 50, Arg(who), 0, 0, ID_OK, {{MM_ACK_EXCHANGE, 3, 0, 0}}, true},
        {"trade no", WID_EXCHANGEACCEPT, 50, Arg(who), 0, 0, ID_CANCEL, {{MM_ACK_EXCHANGE, 4, 0, 0}}, true},
        {"party yes", WID_YESNO35, 56, 5, Arg(who), 0, ID_OK, {{MM_REQ_PKT_02C7, 5, 1, 0}}, true},
        {"guild no", WID_YESNO70, 73, 6, Arg(who), 0, ID_CANCEL, {{MM_REQ_PKT_016B, 6, 0, 0}}, true},
        {"marriage yes", WID_YESNO104, 90, 7, Arg(who), 0, ID_OK, {{MM_REQ_PKT_01E3, 7, 1, 0}}, true},
        {"adoption no", WID_YESNO105, 91, 8, Arg(who), 0, ID_CANCEL, {{MM_REQ_PKT_01F7, 8, 0, 0}}, true},
        {"adoption confirmed", WID_YESNO110, 91, 122, 0, 0, ID_OK, {{MM_REQ_PKT_01F7, 122, 1, 0}}, true},
        {"map choice yes", WID_YESNO119, 91, 3, 0, 0, ID_OK, {{MM_REQ_PKT_0254, 3, 0, 0}}, true},
        {"map choice no", WID_YESNO119, 91, 3, 0, 0, ID_CANCEL, {}, true},
        {"composition yes", WID_YESNO163, 91, 0, 0, 0, ID_OK, {{MM_ID_263, 0, 0, 0}}, true},
        {"friend yes", WID_FRIENDREQUEST, 95, 11, 12, Arg(who), ID_OK, {{MM_REQ_PKT_0208, 11, 12, 1}}, true},
        {"friend no", WID_FRIENDREQUEST, 95, 11, 12, Arg(who), ID_CANCEL, {{MM_REQ_PKT_0208, 11, 12, 0}}, true},
        {"a box ignores other ids", WID_YESNO35, 56, 5, Arg(who), 0, 161, {}, false},
    };
    for (const Case& c : kCases) {
        UIYesNoWnd* box = Box(c.id);
        ASSERT_NE(box, nullptr) << c.name;
        // Until the question message arrives these boxes show the text "deal". The three ids left
        // out are not held to that.
        if (c.id != WID_YESNO && c.id != WID_YESNO119 && c.id != WID_YESNO163) {
            EXPECT_EQ(Shown(box), "deal") << c.name;
        }
        box->SendMsg(nullptr, c.question, c.a, c.b, c.c);
        // Compares addresses, not text: a row expects the name on screen when one of its slots is
        // the very pointer who. The row "adoption confirmed" passes just the number 122 and skips
        // this.
        if (c.b == Arg(who) || c.c == Arg(who) || c.a == Arg(who)) {
            EXPECT_NE(Shown(box).find("Ann"), std::string::npos) << c.name;
        }
        const int press = c.press;
        const auto sent = WithMode([&] {
            // Enter arrives as a message of its own, while a button arrives as a command carrying
            // its id.
            if (press == UM_RETURN) box->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
            else box->SendMsg(nullptr, UM_COMMAND, press, 0, 0);
        });
        EXPECT_EQ(sent, c.sent) << c.name;
        Frame();
        EXPECT_EQ(Exists(c.id), !c.closes) << c.name;
        // Rows that expect the box to stay would otherwise leave it open for the next one.
        windowMgr.RemoveAllWindows();
    }
}

// The first argument of message 91 picks the text, 10 for string 1263 and 4 for string 1028.
// Asking twice in one box also proves that the second question replaces the first. Twenty
// characters are compared, not the whole string.
TEST_F(RequestBoxes, QuestionTextsFollowTheirKind) {
    UIYesNoWnd* box = Box(WID_YESNO119);
    box->SendMsg(nullptr, 91, 10, 0, 0);
    EXPECT_NE(Shown(box).find(std::string(GetMsgString(1263)).substr(0, 20)), std::string::npos);
    box->SendMsg(nullptr, 91, 4, 0, 0);
    EXPECT_NE(Shown(box).find(std::string(GetMsgString(1028)).substr(0, 20)), std::string::npos);
    EXPECT_EQ(Shown(box).find(std::string(GetMsgString(1263)).substr(0, 20)), std::string::npos);
}

// Yes on the first box tells the mode nothing and opens a second box instead. The mode hears the
// answer from that one, with 122 as its first value, as in the "adoption confirmed" row above. A
// no on the first box is sent at once, as the "adoption no" row shows.
TEST_F(RequestBoxes, AdoptionAsksAgainBeforeItAnswers) {
    UIYesNoWnd* box = Box(WID_YESNO105);
    box->SendMsg(nullptr, 91, 8, Arg("Parent"), 0);
    std::vector<SentMsg> sent = WithMode([&] { box->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); });
    EXPECT_TRUE(sent.empty());
    Frame();
    EXPECT_FALSE(Exists(WID_YESNO105));
    auto* confirm = dynamic_cast<UIYesNoWnd*>(windowMgr.GetWindow(WID_YESNO110));
    ASSERT_NE(confirm, nullptr);
    sent = WithMode([&] { confirm->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0); });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_01F7, 122, 0, 0}}));
}

// The id gives one letter per decimal digit, so 100 takes three and 123456789 takes nine. There is
// no partner line for id 0, level 0 or level 100, while level 99 still has one.
TEST_F(RequestBoxes, TheTradePartnerLineSpellsTheIdInLetters) {
    struct Case {
        int service, charId, level;
        std::size_t letters;  // 0: no second line
        const char* levelText;
    } const kCases[] = {
        {0, 100, 99, 3, "     Lv.99"}, {0, 123456789, 1, 9, "     Lv.1"}, {0, 0, 50, 0, nullptr},
        {0, 5, 100, 0, nullptr},       {0, 5, 0, 0, nullptr},          {12, 7, 3, 1, "     Nv.3"},
    };
    for (const Case& c : kCases) {
        // The service type is global and changes the wording: type 12 writes "Nv." where type 0
        // writes "Lv.". It must be set before the question is sent.
        g_serviceType = c.service;
        UIYesNoWnd* box = Box(WID_EXCHANGEACCEPT);
        box->SendMsg(nullptr, 50, Arg("Ann"), c.charId, c.level);
        // The question takes as many rows as the font needs; the partner line is the row after it.
        const std::vector<std::string>& rows = box->m_list->m_items;
        if (c.letters == 0) {
            for (const std::string& row : rows) EXPECT_NE(row.compare(0, 5, "PN : "), 0) << c.charId << " " << c.level;
        } else {
            const std::string line = UIExchangeAcceptWnd::PartnerLine(c.charId, c.level);
            EXPECT_EQ(line.compare(0, 5, "PN : "), 0);
            // For id 100 at level 99 this is 5 for the prefix, 3 letters and 10 for the level
            // text, 18 in all.
            EXPECT_EQ(line.size(), 5 + c.letters + std::string(c.levelText).size()) << line;
            for (std::size_t i = 5; i < 5 + c.letters; ++i) EXPECT_TRUE(line[i] >= 'A' && line[i] <= 'Z') << line;
            EXPECT_EQ(line.substr(5 + c.letters), c.levelText);
            ASSERT_GT(rows.size(), 1u);
            EXPECT_EQ(rows.back(), line);
        }
        windowMgr.RemoveAllWindows();
    }
    // 100: the letters of 1, 0, 0; the zeros are one letter, the one another.
    const std::string hundred = UIExchangeAcceptWnd::PartnerLine(100, 99);
    EXPECT_NE(hundred[5], hundred[6]);
    EXPECT_EQ(hundred[6], hundred[7]);
    // Under service type 6 the prefix and the letters are left out and the level text stands
    // alone.
    g_serviceType = 6;
    EXPECT_EQ(UIExchangeAcceptWnd::PartnerLine(100, 99), "     Lv.99");
    // Put back because later tests read the same global.
    g_serviceType = 0;
}

// Unlike the other boxes, this one writes to the connection and tells the mode nothing, so a
// scripted peer on a real socket has to check the bytes.
TEST_F(RequestBoxes, TheBoundItemBoxSendsTheWearPacketItself) {
    ASSERT_TRUE(InitWinsock());
    ScriptedPeer zone("zone", 4096);
    // [2..3] item index, kept as 16 bits  [4..5] equip location
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x00a9,
                         [](ByteReader& r) {
                             // The box is given 0x10203 and the peer must read 0x0203, the low 16
                             // bits. With the location after it, the payload is exactly four
                             // bytes.
                             const std::uint16_t index = r.U16();
                             const std::uint16_t location = r.U16();
                             return index == 0x0203 && location == 0x0080 && r.Remaining() == 0;
                         },
                         "wear")
                 .WaitForClose());
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    UIYesNoWnd* box = Box(WID_YESNO138);
    box->SendMsg(nullptr, 91, 0x10203, 0x0080, 0);
    EXPECT_TRUE(WithMode([&] { box->SendMsg(nullptr, UM_RETURN, 0, 0, 0); }).empty());
    Frame();
    EXPECT_FALSE(Exists(WID_YESNO138));
    box = Box(WID_YESNO138);  // no sends nothing
    box->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    // Flushed before the connection is dropped, so the wear packet has gone out by the time the
    // peer's script waits for the close.
    CConnection::GetInstance()->FlushSend();
    CConnection::GetInstance()->Disconnect();
    // Asked after the disconnect, because the last step of the script is that close.
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    ExitWinsock();
}

// The same button means different things in the two boxes: 158 sends the value 1 from WID_ESC48
// and 0 from WID_ESC19. Enter sends MM_ID_88 from the first, which the second sends for 189. Each
// press here closes its box, Cancel too, though Cancel tells the mode nothing.
TEST_F(RequestBoxes, TheRestartAndQuitBoxesSendTheirButtonsValues) {
    struct Case {
        int id;
        int press;
        std::vector<SentMsg> sent;
    } const kCases[] = {
        {WID_ESC48, UM_RETURN, {{MM_ID_88, 0, 0, 0}}},          {WID_ESC48, 158, {{MM_REQ_PKT_00B2, 1, 0, 0}}},
        {WID_ESC48, ID_CANCEL, {}},                             {WID_ESC19, 158, {{MM_REQ_PKT_00B2, 0, 0, 0}}},
        {WID_ESC19, UM_RETURN, {{MM_REQ_PKT_00B2, 1, 0, 0}}},   {WID_ESC19, 189, {{MM_ID_88, 0, 0, 0}}},
        {WID_ESC19, ID_CANCEL, {}},
    };
    for (const Case& c : kCases) {
        UIWindow* box = windowMgr.MakeWindow(c.id);
        ASSERT_NE(box, nullptr);
        const int press = c.press;
        const auto sent = WithMode([&] {
            if (press == UM_RETURN) box->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
            else box->SendMsg(nullptr, UM_COMMAND, press, 0, 0);
        });
        EXPECT_EQ(sent, c.sent) << c.id << " " << c.press;
        Frame();
        EXPECT_FALSE(Exists(c.id)) << c.id << " " << c.press;
        windowMgr.RemoveAllWindows();
    }
}

// The names cover format signs, a length far beyond one row, reserved device names and bytes above
// the ASCII range. Each goes through six boxes, given as pairs of window id and question message.
TEST_F(RequestBoxes, NamesFromOtherPlayersAreShownAsTheyStand) {
    const std::string kNames[] = {"%s%n%n%s", std::string(500, 'N'), "CON", "LPT1:", std::string(23, '\xB0')};
    for (const std::string& name : kNames) {
        for (const auto& [id, message] : std::vector<std::pair<int, int>>{{32, 50}, {35, 56}, {70, 73}, {104, 90},
                                                                          {105, 91}, {109, 95}}) {
            UIYesNoWnd* box = Box(id);
            ASSERT_NE(box, nullptr);
            // The name sits in a different slot for each kind: third for friend, first for trade,
            // second for the rest.
            if (id == 109) box->SendMsg(nullptr, message, 1, 2, Arg(name.c_str()));
            else if (id == 32) box->SendMsg(nullptr, message, Arg(name.c_str()), 0, 0);
            else box->SendMsg(nullptr, message, 1, Arg(name.c_str()), 0);
            // Drawing has no result to compare. The calls are there to run the drawing code over
            // each name.
            box->OnDraw();
            box->m_list->OnDraw();
            EXPECT_GT(box->m_list->RowCount(), 0) << id;
            std::size_t total = 0;
            for (const std::string& row : box->m_list->m_items) total += row.size();
            if (id == 109) {
                EXPECT_LE(total, 127u) << "the friend question is held to 128 bytes";
            }
            // Finding the middle of the name unchanged shows that it was inserted as text and its
            // signs were not taken as a format.
            if (name == "%s%n%n%s") {
                EXPECT_NE(Shown(box).find("%n%n"), std::string::npos) << id;
            }
            windowMgr.RemoveAllWindows();
        }
    }
}

}  // namespace
