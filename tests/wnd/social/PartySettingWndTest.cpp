// The party settings window as the window manager makes it under the game
// mode: its two layouts, what the radios show of the session's options, who
// may change them, and the exact packets OK sends.
#include <cstdint>
#include <string>
#include <vector>

#include "session/GroupMemberInfo.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "ui/controls/UIRadioButton.h"
#include "wnd/social/UIPartySettingWnd.h"

namespace {

using namespace item_test;
using Bytes = std::vector<std::uint8_t>;

// Builds the bytes expected on the wire: id 0x07d7 with its low byte first, the experience option
// as 32 bits, lowest byte first, then one byte each for pickup and share. Options(1, 1, 0) gives
// d7 07 01 00 00 00 01 00.
Bytes Options(std::uint32_t exp, int pickup, int share) {
    Bytes p(8, 0);
    p[0] = 0xd7;
    p[1] = 0x07;
    for (int i = 0; i < 4; ++i) p[2 + i] = static_cast<std::uint8_t>(exp >> (8 * i));
    p[6] = static_cast<std::uint8_t>(pickup);
    p[7] = static_cast<std::uint8_t>(share);
    return p;
}

// The 28 bytes of the forming request: id 0x01e8, a name field of 24 bytes, then pickup at 26 and
// share at 27. "Crew %s%n" has nine characters, so it fills bytes 2 to 10 and zeros follow up to
// 25. A name of 24 characters or more fills the field with no terminating zero.
Bytes Form(const std::string& name, int pickup, int share) {
    Bytes p(28, 0);
    p[0] = 0xe8;
    p[1] = 0x01;
    for (std::size_t i = 0; i < name.size() && i < 24; ++i) p[2 + i] = static_cast<std::uint8_t>(name[i]);
    p[26] = static_cast<std::uint8_t>(pickup);
    p[27] = static_cast<std::uint8_t>(share);
    return p;
}

// A missing radio reads as -1, so a comparison fails with a visible value instead of following a
// null pointer.
std::vector<int> States(UIRadioButton* const radios[2]) {
    return {radios[0] ? radios[0]->m_state : -1, radios[1] ? radios[1]->m_state : -1};
}

class PartySettingWnd : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        // The session is global, so party, leader flag, name and options are put back to a known
        // state before each test.
        g_session.ClearParty();
        g_session.m_isPartyLeader = 0;
        g_session.m_partyName.clear();
        SetOptions(0, 0, 0);
        // The placement test overwrites this global record, and a window stores its own placement
        // in it, so each test starts from the default.
        SetDefaultWndInfo(WndInfoKind::PartySetting, &PARTYSETTINGWNDINFO);
    }
    void TearDown() override {
        g_session.ClearParty();
        g_session.m_isPartyLeader = 0;
        ItemWndFixture::TearDown();
    }
    static void SetOptions(int exp, int pickup, int share) {
        g_session.m_partyExpShare = exp;
        g_session.m_partyItemPickup = pickup;
        g_session.m_partyItemShare = share;
    }
    // Call this before Open: whether the session has a party when the window is made decides
    // between the 245 pixel layout and the 180 pixel one. The leader flag is set separately from
    // the member's role, where 0 stands for the leader.
    static void JoinParty(bool leader) {
        GroupMemberInfo me;
        me.valid = 1;
        me.accountId = 1;
        me.name = "Hero";
        me.mapName = "sample.rsw";
        me.role = leader ? 0 : 1;
        g_session.AddOrUpdatePartyMember(me);
        g_session.m_isPartyLeader = leader ? 1 : 0;
    }
    static UIPartySettingWnd* Open() {
        return dynamic_cast<UIPartySettingWnd*>(windowMgr.MakeWindow(WID_PARTYSETTING));
    }
    // All the radios share one command id, so a radio press has to pass the radio as sender for
    // the window to tell them apart. OK and Cancel are told by id alone.
    static void Press(UIPartySettingWnd* w, int id, UIWindow* sender = nullptr) {
        w->SendMsg(sender, UM_COMMAND, id, 0, 0);
    }
};

// Each row presses at most one radio and then OK. In the first row the session holds 1, 0, 1 and
// the second pickup radio is pressed, so the packet is Options(1, 1, 1): the unchanged values
// travel with the changed one. In the third row the pressed radio already matches the share
// option, so nothing is sent.
TEST_F(PartySettingWnd, OkSendsWhatTheLayoutAndTheLeaderMayChange) {
    struct Case {
        const char* name;
        int party;  // 0 none, 1 member, 2 leader
        int exp, pickup, share;
        int group, radio;  // the radio pressed: group 0 experience, 1 pickup, 2 share; -1 none
        std::vector<Bytes> sent;
    };
    const Case cases[] = {
        {"the leader changes the pickup", 2, 1, 0, 1, 1, 1, {Options(1, 1, 1)}},
        {"the leader changes the experience", 2, 0, 1, 0, 0, 1, {Options(1, 1, 0)}},
        {"the leader changes nothing", 2, 1, 0, 1, 1, 0, {}},
        {"a member cannot change anything", 1, 1, 0, 1, 1, 1, {}},
        {"forming a party sends the two item options", 0, 1, 1, 0, 2, 1, {Form("Crew %s%n", 1, 1)}},
        {"forming a party as it stands", 0, 0, 0, 1, -1, 0, {Form("Crew %s%n", 0, 1)}},
    };
    for (const Case& c : cases) {
        // A failed ASSERT inside the lambda returns from the lambda alone, so the cleanup below it
        // still runs and the next row starts fresh.
        InGame([&](CGameMode&) {
            if (c.party) JoinParty(c.party == 2);
            SetOptions(c.exp, c.pickup, c.share);
            // The percent signs show that the name goes into the packet as plain bytes and is not
            // expanded as a format.
            g_session.m_partyName = "Crew %s%n";
            ChatProbe* chat = KeepChatProbe();
            UIPartySettingWnd* w = Open();
            ASSERT_NE(w, nullptr);
            // The 65 extra pixels hold the experience block. They are also how far the item radios
            // move down, from a base of 5 to one of 70.
            EXPECT_EQ(w->m_h, c.party ? 245 : 180) << c.name;
            UIRadioButton* const* groups[] = {w->m_expRadios, w->m_pickupRadios, w->m_shareRadios};
            if (c.group >= 0) {
                UIRadioButton* radio = groups[c.group][c.radio];
                // The forming layout makes no experience radios, so a row with no party must not
                // choose group 0.
                ASSERT_NE(radio, nullptr) << c.name;
                Press(w, UIPartySettingWnd::kRadioId, radio);
            }
            // A member's press is answered with one chat line. This is checked before OK, so the
            // line belongs to the press.
            EXPECT_EQ(chat->m_lines.size(), c.party == 1 ? 1u : 0u) << c.name;
            if (c.party == 1) {
                EXPECT_EQ(chat->m_lines[0].text, GetMsgString(294)) << c.name;
                EXPECT_EQ(chat->m_lines[0].colour, 0xFFFF64u) << c.name;
            }
            // Drops whatever was sent so far, so the comparison below sees the packets of OK
            // alone.
            Sent().clear();
            Press(w, ID_OK);
            EXPECT_EQ(Sent(), c.sent) << c.name;
            EXPECT_EQ(windowMgr.GetWindow(WID_PARTYSETTING), nullptr) << c.name;
        });
        windowMgr.RemoveAllWindows();
        // The last rows expect no party and would otherwise open the layout of the row before.
        g_session.ClearParty();
    }
}

TEST_F(PartySettingWnd, TheRadiosShowTheSessionsOptions) {
    InGame([&](CGameMode&) {
        JoinParty(true);
        // An experience option of 2 belongs to neither radio, since the pair stands for 0 and 1.
        // Pickup 1 and share 0 select the second and first radio of their pairs.
        SetOptions(2, 1, 0);
        UIPartySettingWnd* w = Open();
        // A fixed experience option shows as the first radio when the window is made...
        EXPECT_EQ(States(w->m_expRadios), (std::vector<int>{1, 0}));
        EXPECT_EQ(States(w->m_pickupRadios), (std::vector<int>{0, 1}));
        EXPECT_EQ(States(w->m_shareRadios), (std::vector<int>{1, 0}));
        EXPECT_EQ(w->m_pickupRadios[0]->m_y, 70 + 37);
        EXPECT_EQ(w->m_shareRadios[1]->m_y, 70 + 122);
        // ...and as none once a party packet redraws it.
        w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        EXPECT_EQ(States(w->m_expRadios), (std::vector<int>{0, 0}));
        SetOptions(1, 0, 1);
        w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        EXPECT_EQ(States(w->m_expRadios), (std::vector<int>{0, 1}));
        EXPECT_EQ(States(w->m_shareRadios), (std::vector<int>{0, 1}));
        EXPECT_EQ(w->m_expRadios[0]->m_isEnabled, 1);
        w->OnDraw();
    });
}

TEST_F(PartySettingWnd, AMembersRadiosAreDisabledAndTheFormingLayoutHasNoExperience) {
    InGame([&](CGameMode&) {
        JoinParty(false);
        UIPartySettingWnd* member = Open();
        // One radio from each of the three groups stands for its pair.
        for (UIRadioButton* r : {member->m_expRadios[0], member->m_pickupRadios[1], member->m_shareRadios[0]})
            EXPECT_EQ(r->m_isEnabled, 0);
        windowMgr.DeleteWindow(WID_PARTYSETTING);
        windowMgr.ProcessInput();
        g_session.ClearParty();
        UIPartySettingWnd* forming = Open();
        ASSERT_NE(forming, nullptr);
        EXPECT_EQ(forming->m_h, 180);
        // The pointer itself is null in this layout, not a hidden control, so code that touches
        // the experience radios must check it first.
        EXPECT_EQ(forming->m_expRadios[0], nullptr);
        EXPECT_EQ(forming->m_pickupRadios[0]->m_y, 5 + 37);
        EXPECT_EQ(forming->m_pickupRadios[0]->m_isEnabled, 1);
        forming->OnDraw();
        // Any party packet closes the forming layout.
        forming->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_PARTYSETTING), nullptr);
    });
}

TEST_F(PartySettingWnd, ThePlacementRecordMovesTheWindowOnlyWhenValid) {
    struct Case {
        int x, y, w, h;
        int shownX, shownY;
    };
    const Case cases[] = {
        {30, 40, 280, 180, 30, 40},   // valid: moved there, its own size kept
        {30, 40, 130, 180, 280, 246},  // the window's own width: reset to the default
        {400, 40, 280, 180, 280, 246},  // beyond the screen
        {-1, 40, 280, 180, 280, 246},
    };
    for (const Case& c : cases) {
        InGame([&](CGameMode&) {
            // All four fields are written again for every row, because by the end of the row
            // before the record holds the window's own width of 130.
            PARTYSETTINGWNDINFO.x = c.x;
            PARTYSETTINGWNDINFO.y = c.y;
            PARTYSETTINGWNDINFO.w = c.w;
            PARTYSETTINGWNDINFO.h = c.h;
            UIPartySettingWnd* w = Open();
            EXPECT_EQ(w->m_x, c.shownX) << c.x;
            EXPECT_EQ(w->m_y, c.shownY) << c.x;
            EXPECT_EQ(w->m_w, 130);
            Press(w, ID_CANCEL);
            windowMgr.ProcessInput();
            // The stored record is the window's own placement.
            EXPECT_EQ(PARTYSETTINGWNDINFO.w, 130);
        });
        windowMgr.RemoveAllWindows();
    }
}

// The options packets with the real window open, truncated to their minimum and beyond it.
TEST_F(PartySettingWnd, TheOptionPacketsRefreshTheOpenWindow) {
    InGame([&](CGameMode& mode) {
        JoinParty(true);
        UIPartySettingWnd* w = Open();
        // Id 0x07d8, then experience 1 in four bytes, pickup 1 and share 1. The casts are needed
        // because 0xd8 does not fit a signed char inside braces.
        std::vector<char> all = {static_cast<char>(0xd8), 0x07, 1, 0, 0, 0, 1, 1};
        mode.OnPartyOptionsChange(all.data());
        EXPECT_EQ(States(w->m_expRadios), (std::vector<int>{0, 1}));
        EXPECT_EQ(States(w->m_pickupRadios), (std::vector<int>{0, 1}));
        // This packet carries the experience option alone, here 0x7fffffff. It matches neither
        // radio, so both go off.
        std::vector<char> fixed = {0x01, 0x01, static_cast<char>(0xff), static_cast<char>(0xff),
                                   static_cast<char>(0xff), static_cast<char>(0x7f)};
        mode.OnGroupInfoChange(fixed.data());
        EXPECT_EQ(States(w->m_expRadios), (std::vector<int>{0, 0}));
        // Pickup 9 and share 0xff are outside the two choices. The pair must show nothing chosen
        // instead of indexing past its two radios.
        std::vector<char> odd = {static_cast<char>(0xd8), 0x07, 0, 0, 0, 0, 9, static_cast<char>(0xff)};
        mode.OnPartyOptionsChange(odd.data());
        EXPECT_EQ(States(w->m_pickupRadios), (std::vector<int>{0, 0}));
        w->OnDraw();
        Sent().clear();
        Press(w, ID_OK);
        EXPECT_EQ(Sent(), std::vector<Bytes>{});  // nothing chosen differs from the session
    });
}

}  // namespace
