// The guild pages that list rows (members, positions, expelled, skills),
// the notice, the two reason dialogs and the auction box and menu: the rows
// the server's packets give, what each page sends as packet bytes, and
// packets cut short or too long while the pages are open.
#include <algorithm>
#include <iterator>
#include <memory>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"

#include "session/ModeMsgId.h"
#include "tests/wnd/guild/GuildWndFixture.h"
#include "ui/controls/UIAnimBitmapWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIGuildEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/UIAuctionMsgWnd.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/guild/UIGuildExpelListWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"
#include "wnd/guild/UIGuildPositionWnd.h"
#include "wnd/guild/UIGuildSkillWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"

using namespace guildtest;

namespace {

// SetUp sends the state the pages start from: three position names, the guild's info, the user as
// master and all eight low rights bits. Tests then dispatch their own lists, make a page under
// WithMode or Packets and compare what it shows or sends. Where a test needs another master or no
// mastership, it dispatches again or writes g_guildInfo directly.
class GuildLists : public GuildWndFixture {
protected:
    void SetUp() override {
        GuildWndFixture::SetUp();
        // Each packet is asserted: if one were refused, the checks that follow would fail for a
        // reason far from its cause.
        ASSERT_TRUE(Dispatch(PositionNamesPacket({"Chief", "Warden", "Scout"})));
        ASSERT_TRUE(Dispatch(GuildInfoPacket("Ardent")));
        ASSERT_TRUE(Dispatch(MyGuildPacket(true)));
        ASSERT_TRUE(Dispatch(RightsPacket(0xff)));
    }
};

// The open window of this id as a T, or null when it is not open or is of another class.
template <class T>
T* Page(int id) {
    return dynamic_cast<T*>(windowMgr.GetWindow(id));
}

// Picks the packets of one kind in the order sent. The id is in the first two bytes, low byte
// first; anything shorter than two bytes has no id and is skipped. Tests use it because a page
// also sends requests of its own when it is made.
std::vector<Bytes> WithId(const std::vector<Bytes>& sent, std::uint16_t id) {
    std::vector<Bytes> out;
    for (const Bytes& p : sent)
        if (p.size() >= 2 && (p[0] | (p[1] << 8)) == id) out.push_back(p);
    return out;
}

// A text field of n bytes in a packet: the text, then zeros.
Bytes Field(const std::string& text, std::size_t n) {
    // Text longer than n is cut at n and then has no closing zero, so a full field ends only by
    // its size.
    Bytes out(n, 0);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), n)), out.begin());
    return out;
}

// The first argument is taken by value, so calls can be nested without changing the caller's
// packet.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In the tests below the member at row i has account 100 + i and character 200 + i; row 0 is the
// user's own.
const std::vector<std::string> kEight = {"Ardent", "Bryn", "Cael", "Dara", "Eske", "Fenn", "Gale", "Hale"};

}  // namespace

TEST_F(GuildLists, TheMemberPageShowsFiveRowsAndScrollsByThree) {
    ASSERT_TRUE(Dispatch(MembersPacket(kEight)));
    WithMode([] { windowMgr.MakeWindow(WID_GUILDMEMBER); });
    auto* page = Page<UIGuildMemberWnd>(WID_GUILDMEMBER);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_curSel, 10) << "the eleventh member until the first click";
    EXPECT_EQ(page->m_members.size(), 8u);
    EXPECT_EQ(page->m_scrollable, 1);
    // The labels get their text while drawing, so each look at them comes after an OnDraw.
    page->OnDraw();
    EXPECT_EQ(page->m_nameLabel[0]->m_fullText, "Ardent");
    EXPECT_EQ(page->m_positionLabel[1]->m_fullText, "Warden");
    page->OnWheel(-120);
    // Eight members and five rows in view put the last start at 8 - 5 = 3, which a single wheel
    // step of three reaches.
    EXPECT_EQ(page->m_firstRow, 3);
    page->OnWheel(-120);
    EXPECT_EQ(page->m_firstRow, 3) << "held at the last start";
    page->OnDraw();
    EXPECT_EQ(page->m_nameLabel[0]->m_fullText, "Dara");
    EXPECT_EQ(page->m_nameLabel[4]->m_fullText, "Hale");
    // Rows are 35 high and begin at y 81, so y 156 falls in the third row in view. With the first
    // row at 3 that is member 3 + 2 = 5. The click at y 60 below lies above the rows and clears
    // the choice.
    page->OnLBtnDown(50, 81 + 35 * 2 + 5);
    EXPECT_EQ(page->m_curSel, 5);
    page->OnLBtnDown(50, 60);
    EXPECT_EQ(page->m_curSel, -1) << "the header band";
}

TEST_F(GuildLists, TheMastersPositionChangesGoOutOnOk) {
    ASSERT_TRUE(Dispatch(MembersPacket(kEight)));
    // Member 1 first goes from 1 to 2. The attempt to give it position 0 must then leave that
    // pending change as it is, neither replaced nor dropped. Member 2 goes from 2 to 1.
    const struct {
        int member, position;
        bool kept;
    } cases[] = {{1, 2, true}, {1, 0, false}, {3, 1, false}, {2, 1, true}};
    // Member 3 holds position 0, which can neither be given nor taken; member 1
    // moves from 1 to 2.
    const std::vector<Bytes> sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_positionButton[0], nullptr);
        // An x of -200 keeps the button off the page: there is nothing to send yet. It moves to
        // 400 - 61 = 339 once a change is pending.
        EXPECT_EQ(page->m_okButton->m_x, -200);
        for (const auto& c : cases) {
            // Copies key, account and position of every pending change into plain numbers, so that
            // two states can be compared for any difference.
            const auto flat = [&] {
                std::vector<int> out;
                for (const auto& e : page->m_pendingPositions)
                    out.insert(out.end(), {e.first, e.second.m_accountId, e.second.m_positionId});
                return out;
            };
            const std::vector<int> before = flat();
            // The press selects the row and opens the list; the choice that follows names only a
            // position and is applied to the row selected here. Without this step it would go to
            // the wrong member.
            page->SendMsg(page->m_positionButton[c.member], UM_COMMAND, UIGuildMemberWnd::kPositionId, 0, 0);
            EXPECT_EQ(page->m_curSel, c.member);
            ASSERT_TRUE(Exists(WID_DROPDOWNLIST));
            page->SendMsg(nullptr, UM_COMBOBOX_SELECTED, c.position, 0, 0);
            EXPECT_EQ(flat() != before, c.kept) << c.member << " to " << c.position;
        }
        EXPECT_EQ(page->m_okButton->m_x, 400 - 61);
        // Return does the work of OK here: it sends the changes in one packet and empties the
        // pending set.
        page->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        EXPECT_TRUE(page->m_pendingPositions.empty());
    });
    // Account, character and new position of each change.
    Bytes expected = {0x55, 0x01, 28, 0};
    // The stated length 28 is a head of 4 and two records of 12. Each number goes out as four
    // bytes, low byte first.
    for (std::uint32_t word : {101u, 201u, 2u, 102u, 202u, 1u})
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    EXPECT_EQ(WithId(sent, 0x0155), std::vector<Bytes>{expected});
}

TEST_F(GuildLists, TwoCharactersOfOneAccountKeepTheirOwnPositionChanges) {
    // Rows 1 and 2 belong to account 101 (characters 201 and 202).
    Bytes members = MembersPacket(kEight);
    // A head of 4 bytes and two records of 104 give 212, where the third record starts with its
    // account. Writing the low byte is enough, because 102 and 101 differ only there.
    const std::size_t thirdAccount = 4 + 104 * 2;
    members[thirdAccount] = 101;
    ASSERT_TRUE(Dispatch(members));
    const std::vector<Bytes> sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
        ASSERT_NE(page, nullptr);
        // If changes were kept by account alone, the second would replace the first, since both
        // rows now have account 101. The packet must hold both, told apart by characters 201 and
        // 202.
        for (const auto& change : {std::pair<int, int>{1, 2}, {2, 1}}) {
            page->SendMsg(page->m_positionButton[change.first], UM_COMMAND, UIGuildMemberWnd::kPositionId, 0, 0);
            page->SendMsg(nullptr, UM_COMBOBOX_SELECTED, change.second, 0, 0);
        }
        page->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    });
    Bytes expected = {0x55, 0x01, 28, 0};
    for (std::uint32_t word : {101u, 201u, 2u, 101u, 202u, 1u})
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    EXPECT_EQ(WithId(sent, 0x0155), std::vector<Bytes>{expected});
}

TEST_F(GuildLists, TheMemberMenuOffersWhatTheUserMay) {
    ASSERT_TRUE(Dispatch(MembersPacket(kEight)));
    // The invitation, command 5, is offered only to a party leader, so this is set for all cases;
    // whether it appears then depends on the row.
    g_session.m_isPartyLeader = 1;
    // Command 18 is in every menu, 17 is leaving and 16 expelling. The order matters, because a
    // choice comes back as an index into the menu and not as a command.
    const struct {
        const char* master;
        int member;
        std::vector<int> commands;
    } cases[] = {
        {"Ardent", 0, {18}},         // the master's own row
        {"Bryn", 0, {18, 17}},       // the user, not the master: leave
        {"Ardent", 2, {18, 16, 5}},  // another, online member: expel, invite
        {"Ardent", 1, {18, 16}},     // offline: no invitation
        {"Bryn", 2, {18, 16, 5}},    // expelling by the right (0x10 of 0x016c)
        {"Bryn", 1, {18}},           // the master himself cannot be expelled
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        // Only the master's name changes between the cases; the user stays the member in row 0.
        // That makes the user master in some cases and an ordinary member with rights in others.
        g_guildInfo.m_masterName = c.master;
        WithMode([&] {
            auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
            ASSERT_NE(page, nullptr);
            page->m_curSel = c.member;
            // The right click builds the menu for the member in m_curSel, which is set directly
            // here, so the mouse position does not matter.
            page->OnRBtnUp(0, 0);
            std::vector<int> commands;
            for (const GuildMenuItem& item : page->m_menuItems) commands.push_back(item.m_cmd);
            EXPECT_EQ(commands, c.commands) << c.master << " / " << c.member;
        });
    }
}

TEST_F(GuildLists, LeavingAndExpellingSendTheReason) {
    ASSERT_TRUE(Dispatch(MembersPacket(kEight)));
    // With another master the menu of the user's own row is {18, 17}, so index 1 means leaving.
    g_guildInfo.m_masterName = "Bryn";
    std::vector<Bytes> sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
        page->m_curSel = 0;
        page->OnRBtnUp(0, 0);
        page->SendMsg(nullptr, UIGuildWnd::UM_MENUSELECTED, 1, 0, 0);
        auto* dialog = Page<UIGuildDialog75Wnd>(WID_GUILDDIALOG75);
        ASSERT_NE(dialog, nullptr);
        // Escape must have no effect because the same dialog takes Return as its confirmation.
        dialog->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
        EXPECT_TRUE(Exists(WID_GUILDDIALOG75)) << "Escape does not confirm";
        dialog->m_reasonEdit->SetText("moving on");
        dialog->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    });
    // The request names guild 77, account 100 and character 200, then the reason in a field of 40
    // bytes.
    EXPECT_EQ(WithId(sent, 0x0159), std::vector<Bytes>{Cat(Request(0x0159, {77, 100, 200}), Field("moving on", 40))});
    // The dialog goes away in the next frame, not inside its own message handler.
    Frame();
    EXPECT_FALSE(Exists(WID_GUILDDIALOG75));

    // Now the user is master, so index 1 in the menus of members 2 and 4 is 16, expelling.
    g_guildInfo.m_masterName = "Ardent";
    sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.MakeWindow(WID_GUILDMEMBER));
        // The second choice is made while the dialog for member 2 is still open. The dialog has to
        // take over member 4, or OK would expel the wrong one.
        for (int member : {2, 4}) {
            page->m_curSel = member;
            page->OnRBtnUp(0, 0);
            page->SendMsg(nullptr, UIGuildWnd::UM_MENUSELECTED, 1, 0, 0);
        }
        auto* dialog = Page<UIGuildDialog76Wnd>(WID_GUILDDIALOG76);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_target.m_accountId, 104) << "the second target replaces the first";
        dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    // An empty reason is allowed: the field goes out as 40 zeros.
    EXPECT_EQ(WithId(sent, 0x015b), std::vector<Bytes>{Cat(Request(0x015b, {77, 104, 204}), Field("", 40))});
}

TEST_F(GuildLists, ThePositionPageCollectsEditsAndSendsThemOnce) {
    ASSERT_TRUE(Dispatch(PositionsPacket(3)));
    const std::vector<Bytes> sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildPositionWnd*>(windowMgr.MakeWindow(WID_GUILDPOSITION));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_curSel, 0);
        page->OnDraw();
        EXPECT_EQ(std::string(page->m_nameEdit[1]->GetText()), "Warden");
        EXPECT_EQ(page->m_okButton->m_x, -200);
        // Setting the text alone changes only the edit box; the message after it tells the page to
        // take the value over. That holds for each of the fields edited here.
        page->m_nameEdit[2]->SetText("Pathfinder");
        page->SendMsg(page->m_nameEdit[2], UM_COMMAND, UIGuildPositionWnd::kNameId, 0, 0);
        page->m_payRateEdit[2]->SetText("7x");
        page->SendMsg(page->m_payRateEdit[2], UM_COMMAND, UIGuildPositionWnd::kPayRateId, 0, 0);
        page->SendMsg(page->m_inviteCheck[2], UM_COMMAND, UIGuildPositionWnd::kCheckId, 1, 0);
        // Changes are gathered by position, so three edits become one record and not three.
        EXPECT_EQ(page->m_pendingEdits.size(), 1u) << "one position edited three times";
        EXPECT_EQ(page->m_okButton->m_x, 400 - 61);
        // A refresh from the server keeps what is not sent.
        page->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        // The redraw fills the controls from the store again, yet the button stays in place
        // because the pending edit is still there.
        EXPECT_EQ(page->m_okButton->m_x, 400 - 61);
        page->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        EXPECT_EQ(page->m_okButton->m_x, -200);
        // The second OK finds nothing pending and sends nothing; the single packet expected below
        // proves it.
        page->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    // Id, rights word, rank, pay rate, name in 24 bytes.
    Bytes expected = {0x61, 0x01, 44, 0};
    // Position 2 with rights 1 from the invite box, rank 3 and rate 7, read from "7x". Four
    // numbers and the 24-byte name make 40, and the head brings it to 44.
    for (std::uint32_t word : {2u, 1u, 3u, 7u})
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    EXPECT_EQ(WithId(sent, 0x0161), std::vector<Bytes>{Cat(expected, Field("Pathfinder", 24))});
}

TEST_F(GuildLists, PayRatesReadAsTheirLeadingNumber) {
    // Leading blanks are skipped, a minus sign counts and reading stops at the first other
    // character. Text without a number gives 0. No range is applied at this step, as -3 and 99
    // come back unchanged.
    const struct {
        const char* text;
        int rate;
    } cases[] = {{"7x", 7}, {"x", 0}, {"", 0}, {" 12", 12}, {"-3", -3}, {"99", 99}};
    for (const auto& c : cases) EXPECT_EQ(UIGuildPositionWnd::ReadRate(c.text), c.rate) << c.text;
}

TEST_F(GuildLists, OthersSeeThePositionsButChangeNothing) {
    // These two packets replace the mastership and the master's name from SetUp. They come before
    // the page is made, because it decides then between edit boxes and plain labels.
    ASSERT_TRUE(Dispatch(MyGuildPacket(false)));
    ASSERT_TRUE(Dispatch(GuildInfoPacket("Bryn")));
    ASSERT_TRUE(Dispatch(PositionsPacket(3)));
    WithMode([] { windowMgr.MakeWindow(WID_GUILDPOSITION); });
    auto* page = Page<UIGuildPositionWnd>(WID_GUILDPOSITION);
    ASSERT_NE(page, nullptr);
    // For anyone but the master the edit boxes and check boxes are not made at all, so code that
    // reaches for them has to allow for null.
    EXPECT_EQ(page->m_nameEdit[0], nullptr);
    EXPECT_EQ(page->m_inviteCheck[0], nullptr);
    page->OnDraw();
    EXPECT_EQ(page->m_payRateLabel[2]->m_fullText, "10 %");
    EXPECT_EQ(page->m_nameLabel[1]->m_fullText, "Warden");
}

TEST_F(GuildLists, TheExpulsionListFollowsTheStore) {
    // The second entry overfills both fields. Its name then fills all 24 bytes without a closing
    // zero, so reading has to stop at the field's size or it would run on into the bytes behind
    // it.
    ASSERT_TRUE(Dispatch(ExpelPacket({{"Mord", "stole the banner"}, {std::string(30, 'N'), std::string(45, 'r')}})));
    WithMode([] { windowMgr.MakeWindow(WID_GUILDEXPELLIST); });
    auto* page = Page<UIGuildExpelListWnd>(WID_GUILDEXPELLIST);
    ASSERT_NE(page, nullptr);
    page->OnDraw();
    EXPECT_EQ(page->m_nameLabel[0]->m_fullText, "Mord");
    EXPECT_EQ(page->m_reasonLabel[0]->m_fullText, "stole the banner");
    EXPECT_EQ(page->m_nameLabel[1]->m_fullText, std::string(24, 'N')) << "the name's field bounds it";
    EXPECT_EQ(page->m_reasonLabel[1]->m_fullText.size(), 40u);
    // A new list arrives while the page is open. The third row shows that the page reads the store
    // when it draws and does not keep a copy from its making.
    ASSERT_TRUE(Dispatch(ExpelPacket({{"Mord", "x"}, {"Nim", "y"}, {"Olt", "z"}})));
    page->OnDraw();
    EXPECT_EQ(page->m_nameLabel[2]->m_fullText, "Olt");
    // Rows are 19 high and begin at y 65, so y 87 is in the second one.
    page->OnLBtnDown(40, 65 + 19 + 3);
    EXPECT_EQ(page->m_curSel, 1);
}

TEST_F(GuildLists, TheNoticeGoesOutOnlyFromTheMasterAfterBothCommits) {
    // The title field has 60 bytes and the body field 120, the same sizes the page uses when it
    // sends the notice back.
    ASSERT_TRUE(Dispatch(Packet(0x016f).Text("Muster", 60).Text("At the keep", 120).Done()));
    // Each line that is not empty is followed by a space and an empty one adds nothing, so "x", ""
    // and "y" become "x y " with a space at the end.
    const struct {
        bool master;
        std::vector<std::string> lines;
        std::string body;  // empty: nothing sent
    } cases[] = {
        {true, {"x", "", "y"}, "x y "},
        {false, {"x", "", "y"}, ""},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        g_guildInfo.m_isMaster = c.master ? 1 : 0;
        const std::vector<Bytes> sent = Packets([&] {
            auto* page = dynamic_cast<UIGuildNoticeWnd*>(windowMgr.MakeWindow(WID_GUILDNOTICE));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(std::string(page->m_titleEdit->GetText()), "Muster");
            EXPECT_EQ(std::string(page->m_bodyEdit[0]->GetText()), "At the keep");
            for (std::size_t i = 0; i < c.lines.size(); ++i) page->m_bodyEdit[i]->SetText(c.lines[i].c_str());
            // Title and body are committed separately, and the button appears only after both.
            // Sending after one of them alone could pair a new title with a body still being
            // edited.
            page->SendMsg(page->m_titleEdit, UM_COMMAND, UIGuildNoticeWnd::kTitleId, 0, 0);
            EXPECT_EQ(page->m_sendButton->m_x, -200) << "the body is not committed yet";
            page->SendMsg(page->m_bodyEdit[0], UM_COMMAND, UIGuildNoticeWnd::kBodyId, 0, 0);
            EXPECT_EQ(page->m_sendButton->m_x, c.master ? 400 - 46 : -200);
            // Sent for the ordinary member too, though that button is out of reach: the command
            // itself must send nothing then.
            page->SendMsg(nullptr, UM_COMMAND, UIGuildNoticeWnd::kSendId, 0, 0);
            EXPECT_EQ(page->m_sendButton->m_x, -200);
        });
        // The page sends other requests when it is made, so only packets with the notice's id are
        // looked at.
        const std::vector<Bytes> notices = WithId(sent, 0x016e);
        if (c.body.empty()) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        const Bytes expected = Cat(Cat(Request(0x016e, {77}), Field("Muster", 60)), Field(c.body, 120));
        EXPECT_EQ(notices, std::vector<Bytes>{expected});
    }
}

TEST_F(GuildLists, ALongNoticeBodyIsCutOnACharacterBoundary) {
    // 118 single bytes, then a two-byte character that would end at byte 120 of
    // 120 (Korean code page).
    const std::string line = std::string(118, 'a') + "\xb0\xa1" + "z";
    // The globals are saved before they are changed, and the code page is set before the language
    // object is built, so that both speak of the same one.
    CLanguageSupport* savedLanguage = g_languageSupport;
    const int savedCodePage = g_codePage;
    g_codePage = 949;
    auto korean = std::make_unique<CLanguageSupport>();
    g_languageSupport = korean.get();
    // Made while the Korean language is active, since the body's cut has to know which bytes
    // belong together.
    WithMode([&] { windowMgr.MakeWindow(WID_GUILDNOTICE); });
    auto* page = Page<UIGuildNoticeWnd>(WID_GUILDNOTICE);
    ASSERT_NE(page, nullptr);
    page->m_bodyEdit[0]->SetText(line.c_str());
    // The second line must not slip into the space the cut leaves: 118 bytes are used and one more
    // would fit, but the text ends at the cut.
    page->m_bodyEdit[1]->SetText("more");
    // Of the 120 bytes, 119 may hold text. Byte 119 would be the first half of the two-byte
    // character, so the cut goes back to 118 instead of leaving half a character.
    EXPECT_EQ(page->BodyText(), std::string(118, 'a')) << "the last byte stays for the terminator";
    // The windows go first, while the language they were made under still exists. The old pointer
    // is then put back before korean is destroyed at the end of the test, or the global would
    // point to a dead object.
    windowMgr.RemoveAllWindows();
    g_languageSupport = savedLanguage;
    g_codePage = savedCodePage;
}

TEST_F(GuildLists, TheSkillPageListsAndRaisesGuildSkills) {
    // Points, then records of 37 bytes: id, kind, level, SP, range, name (24),
    // upgradable.
    Packet skills(0x0162, true);
    skills.U16(2);
    // Skill 10001 has level 0 and cannot be raised, so the page leaves it out. The three rows are
    // then 10000, 10002 and 10003, and row numbers no longer match the packet's order.
    const struct {
        std::uint16_t id, level, sp;
        std::uint8_t up;
    } rows[] = {{10000, 1, 0, 1}, {10001, 0, 0, 0}, {10002, 0, 10, 1}, {10003, 2, 15, 0}};
    for (const auto& r : rows) skills.U16(r.id).U32(4).U16(r.level).U16(r.sp).U16(1).Text("", 24).U8(r.up);
    ASSERT_TRUE(Dispatch(skills.Done()));
    // A raise button is at x 78 only if the user is master, points are left and the skill can be
    // raised; otherwise it is at -200. The third row is learned but not upgradable, so its button
    // stays away even for a master with points.
    const struct {
        bool master;
        std::uint16_t points;
        std::vector<int> raiseX;
    } cases[] = {{true, 2, {78, 78, -200}}, {false, 2, {-200, -200, -200}}, {true, 0, {-200, -200, -200}}};
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        g_guildInfo.m_isMaster = c.master ? 1 : 0;
        // Set before the page is made, like the mastership, because the buttons are checked
        // without a further redraw.
        g_session.m_guildSkillPoints = c.points;
        const std::vector<Bytes> sent = Packets([&] {
            auto* page = dynamic_cast<UIGuildSkillWnd*>(windowMgr.MakeWindow(WID_GUILDSKILL));
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->m_skills.size(), 3u) << "neither learned nor raisable is left out";
            for (std::size_t i = 0; i < c.raiseX.size(); ++i)
                EXPECT_EQ(page->m_skillUpButtons[i]->m_x, c.raiseX[i]) << i;
            // The command's offset is the row among the shown skills, so 1 means 10002, or 0x2712,
            // which goes out as 12 27. The message is sent whether or not the button can be
            // reached: without points nothing goes out, while the mastership shows only in where
            // the button is.
            page->SendMsg(nullptr, UM_COMMAND, UIGuildSkillWnd::kSkillUpId + 1, 0, 0);
            // A click on the lower part of a row selects it; the tab row clears the
            // choice.
            page->OnLBtnDown(150, 41 + 34 * 2 + 33);
            // Rows are 34 high from y 41, so y 142 is the last pixel row of the third one. The
            // click at y 30 is above them.
            EXPECT_EQ(page->m_curItem, 2);
            page->OnLBtnDown(200, 30);
            EXPECT_EQ(page->m_curItem, -1);
        });
        const std::vector<Bytes> raises = WithId(sent, 0x0112);
        if (c.points == 0) EXPECT_TRUE(raises.empty());
        else EXPECT_EQ(raises, std::vector<Bytes>(1, Bytes{0x12, 0x01, 0x12, 0x27}));
        EXPECT_EQ(WithId(sent, 0x014f), std::vector<Bytes>{Request(0x014f, {3})});
    }
}

// A learned skill of target kind 14 asks for its text: the use button opens
// the skill text input (window 55) for it and uses nothing yet.
TEST_F(GuildLists, UsingASkillOfTargetKindFourteenOpensTheSkillTextInput) {
    // Both the packet's record and the check on the opened window use this id, which shows that
    // the page hands over the selected skill.
    constexpr std::uint16_t kCall = 10010;
    Packet skills(0x0162, true);
    skills.U16(0);
    skills.U16(kCall).U32(14).U16(1).U16(10).U16(1).Text("", 24).U8(0);
    ASSERT_TRUE(Dispatch(skills.Done()));
    const std::vector<Bytes> sent = Packets([&] {
        auto* page = dynamic_cast<UIGuildSkillWnd*>(windowMgr.MakeWindow(WID_GUILDSKILL));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->m_skills.size(), 1u);
        // Using a skill needs a selected row, and nothing else is clicked before OK, so the first
        // and only row is chosen here.
        page->OnLBtnDown(150, 41 + 33);
        ASSERT_EQ(page->m_curItem, 0);
        page->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    // Filtering by 0x014f must leave the list unchanged, which means that no packet with another
    // id, such as a skill use, was sent.
    EXPECT_EQ(WithId(sent, 0x014f), sent) << "only the page's own request when it is made";
    auto* input = dynamic_cast<UISkillTextInputWnd*>(windowMgr.GetWindow(WID_SKILLTEXTINPUT));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_skillId, kCall);
}

TEST_F(GuildLists, TheAuctionBoxSendsItsModesRequest) {
    // Modes 0 and 3 send the typed amount, with commas left out and text without a number read as
    // 0. Mode 1 ignores the edit box and sends the 2500 given with the auction. Mode 2 uses
    // another request that carries only the auction's number, 9.
    const struct {
        int mode;
        const char* typed;
        Bytes packet;
    } cases[] = {
        {0, "1,500,000", Request(0x024f, {9, 1500000})},
        {3, "1500000", Request(0x024f, {9, 1500000})},
        {0, "many", Request(0x024f, {9, 0})},
        {1, "", Request(0x024f, {9, 2500})},
        {2, "", Request(0x025d, {9})},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        const std::string name(40, 'k');
        const std::vector<Bytes> sent = Packets([&] {
            auto* box = dynamic_cast<UIAuctionMsgWnd*>(windowMgr.MakeWindow(WID_AUCTIONMSG));
            ASSERT_NE(box, nullptr);
            box->SendMsg(nullptr, UM_SETSTATE, c.mode, 0, 0);
            // The name travels as a pointer in an integer argument, so the string has to live at
            // least through this call. Of its 40 letters the box keeps 27.
            box->SendMsg(nullptr, UIAuctionMsgWnd::UM_SETAUCTION, 9, reinterpret_cast<std::intptr_t>(name.c_str()),
                         2500);
            EXPECT_EQ(std::string(box->m_itemName), std::string(27, 'k'));
            box->OnDraw();
            // Drawing puts the edit box in place for the mode, so it has to come before this
            // check. In modes without a typed amount the box is moved out to -100.
            EXPECT_EQ(box->m_amountEdit->m_x, c.mode == 0 || c.mode == 3 ? 100 : -100);
            box->m_amountEdit->SetText(c.typed);
            box->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            if (c.mode == 0 && std::string(c.typed) == "1500000")
                EXPECT_EQ(std::string(box->m_amountEdit->GetText()), "1,500,000");
        });
        // The whole list is compared without a filter, so this also shows that making and drawing
        // the box sends nothing.
        EXPECT_EQ(sent, std::vector<Bytes>{c.packet}) << c.mode << " " << c.typed;
    }
}

TEST_F(GuildLists, TheAuctionMenuStaysOnTheScreen) {
    auto* menu = dynamic_cast<UIAuctionMenuWnd*>(windowMgr.MakeWindow(WID_AUCTIONMENU));
    ASSERT_NE(menu, nullptr);
    menu->Resize(55, 40);
    // Three pixels are added to each asked measure: 55 becomes 58, and the strip's 40 becomes 43.
    EXPECT_EQ(menu->m_w, 58);
    EXPECT_EQ(menu->m_itemStrip->m_h, 43);
    // Held 10 pixels inside; the frame's move then snaps it to the screen's edge.
    menu->Move(640 - 20, 100);
    // A menu at 620 would end at 678. Holding it 10 pixels inside gives 640 - 58 - 10 = 572, and
    // the snap moves it on to 582.
    EXPECT_EQ(menu->m_x, 640 - 58);
    EXPECT_EQ(menu->m_itemStrip->m_cellCount, 2);
}

TEST_F(GuildLists, PacketsCutShortOrTooLongLeaveTheOpenPagesWhole) {
    // The stores are filled first so that the pages have rows to lose: a shorter list arriving
    // later can leave a page's indexes past the end.
    ASSERT_TRUE(Dispatch(MembersPacket(kEight)));
    ASSERT_TRUE(Dispatch(PositionsPacket(3)));
    const std::vector<Bytes> packets = {MembersPacket({"Ivo", "Jun"}),
                                        PositionsPacket(2),
                                        PositionNamesPacket({"A"}),
                                        ExpelPacket({{"Kel", "z"}}),
                                        RelationsPacket({{0, 9, "Q"}}),
                                        GuildInfoPacket("Ardent"),
                                        RightsPacket(1)};
    // The loop relies on the page ids following one another without gaps and on each of them
    // making a window.
    for (int id = WID_GUILDINFO; id <= WID_GUILDNOTICE; ++id) {
        windowMgr.RemoveAllWindows();
        WithMode([&] { windowMgr.MakeWindow(id); });
        UIWindow* page = windowMgr.GetWindow(id);
        ASSERT_NE(page, nullptr) << id;
        for (const Bytes& whole : packets) {
            // Cut at every byte, the stated length kept (a lying packet).
            for (std::size_t n = 0; n < whole.size(); ++n) {
                // The result is not checked, because some shortened packets may be accepted and
                // others refused. What counts is that the page can still be drawn after each one,
                // starting with an empty packet.
                Dispatch(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
                page->OnDraw();
            }
            // Three bytes more than stated; for lists the stated length grown too,
            // cutting a record.
            Bytes longer = whole;
            longer.resize(whole.size() + 3, 0x41);
            // Tells packets that state their own length from fixed ones, where bytes 2 and 3 are
            // data. The high byte stays as it is, which is right as long as three more bytes cause
            // no carry. For the two members, 212 becomes 215: two records of 104 behind the head
            // and 3 bytes that make no third.
            const bool listed = (whole[2] | (whole[3] << 8)) == whole.size();
            if (listed) longer[2] = static_cast<std::uint8_t>(longer.size());
            Dispatch(longer);
            page->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
            page->OnDraw();
        }
        // The same pointer as before the packets means that none of them closed the page or had it
        // made anew.
        EXPECT_EQ(windowMgr.GetWindow(id), page);
    }
    // The last member list read whole records only.
    EXPECT_EQ(g_guildInfo.m_members.size(), 2u);
}
