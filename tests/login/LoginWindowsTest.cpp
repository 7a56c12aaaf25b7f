// The login windows: the values they keep under the settings key, the login
// and list windows' requests, the character select's slots and buttons, the
// make window's stats and names, the rename and integration windows and the
// notice window's files.
#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "login/LoginNameCheck.h"
#include "login/LoginRegistry.h"
#include "login/LoginText.h"
#include "session/WindowId.h"
#include "login/UICharMakeWnd.h"
#include "login/UILoginBoxes.h"
#include "login/UILoginWnd.h"
#include "login/UINoticeWnd.h"
#include "login/UISelectCharIntegrationWnd.h"
#include "login/UISelectCharWnd.h"
#include "login/UIServiceSelectWnd.h"
#include "net/PacketIds.h"
#include "session/tables/WordList.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "session/UIMessages.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIBitmapEditBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The tests make real windows through windowMgr by their id and drive them with SendMsg, as keys
// and buttons would. Results show in three places: the state asked of the mode, the recorded box
// texts and the values under the settings key. A window that talks to the login mode is made
// inside RunAnswering, which makes the mode the current one and feeds the given answers to the
// modal boxes in order.
class LoginWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoginGlobals(0);  // the built-in message texts, each its own
        LoadMsgStringTable();
        // The settings outlast a test, so a slot remembered by an earlier one would otherwise
        // choose the page and slot the character select opens with.
        WriteLoginDword("CURSLOT", 0);
        g_soundMode = 0;  // no data folder: the button sound has no file
        windowMgr.SetScreenSize(640, 480);
        windowMgr.m_isWindowSnap = false;
        // ResetLoginGlobals does not touch the blocked list or the integration count, so both are
        // cleared here.
        g_session.m_blockedChars.clear();
        g_session.m_integrationCount = 0;
    }
    void TearDown() override {
        ConnectNoBoxMakers();
        EndLoginTest();
    }
    // The mode's characters in the given slots, and the list's slot counts.
    static void SetChars(CLoginMode& m, const std::vector<int>& slots, int total, int premium, int usable) {
        m.m_numChars = 0;
        for (int s : slots) {
            // Records are packed in list order, so an index is not a slot: slots {0, 5} put the
            // character of slot 5 at index 1.
            CHARACTER_INFO& c = m.m_chars[m.m_numChars++];
            c = CHARACTER_INFO{};
            // The id and the name follow from the slot: slot 5 gives id 505 and "Char5". The tests
            // below rely on 500 being the character in slot 0.
            c.charId = 500 + s;
            c.slot = static_cast<std::uint8_t>(s);
            std::snprintf(c.name, sizeof c.name, "Char%d", s);
        }
        g_session.m_charCount = m.m_numChars;
        g_session.m_maxCharSlots = total;
        g_session.m_premiumSlotStart = premium;
        g_session.m_premiumSlotEnd = usable;
    }
    static std::string StoredId() {
        // Zeroed so that the result is an empty string if nothing is read into it.
        char id[64] = {};
        ReadLoginText("ID", id, sizeof id);
        return id;
    }
};

TEST_F(LoginWindows, TheLoginWindowRemembersTheAccountNameOnlyWhenAsked) {
    WriteLoginDword("CHECKSAVE", 1);
    // The length 6 counts the terminator of "pilot".
    WriteLoginTextField("ID", "pilot", 6);
    auto* w = dynamic_cast<UILoginWnd*>(windowMgr.MakeWindow(WID_LOGIN));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->m_idBox->GetText(), "pilot");
    EXPECT_EQ(w->m_saveId, 1);
    // With the name already filled in, typing starts at the password; once the name is forgotten,
    // the focus goes to the name box instead, as checked at the end.
    EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_passwordBox);

    // Clearing the check box forgets the name at once.
    w->SendMsg(w->m_saveCheck, UM_COMMAND, UICheckBox::kDefaultId, 0, 0);
    // Starts at 9 so that the 0 expected below must have been read from the settings.
    std::uint32_t check = 9, bitwise = 0;
    EXPECT_TRUE(ReadLoginDword("CHECKSAVE", &check));
    EXPECT_TRUE(ReadLoginDword("BITWISE", &bitwise));
    EXPECT_EQ(check, 0u);
    EXPECT_EQ(bitwise, 1u);
    EXPECT_EQ(StoredId(), "");
    // The window has to be made anew, because the second half checks what a fresh one reads from
    // the settings.
    windowMgr.RemoveAllWindows();
    auto* again = dynamic_cast<UILoginWnd*>(windowMgr.MakeWindow(WID_LOGIN));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->m_idBox->GetText(), "");
    EXPECT_EQ(windowMgr.GetFocusWindow(), again->m_idBox);
}

TEST_F(LoginWindows, ConnectNeedsFourBytesOfEachAndNeverStoresThePassword) {
    // The rows stand on both sides of the limit: four bytes in each field pass, while three in
    // either one are refused.
    struct Case {
        const char *id, *password;
        bool accepted;
    } const kCases[] = {
        {"abcd", "wxyz", true}, {"abc", "wxyz", false}, {"abcd", "wxy", false}, {"", "", false},
    };
    for (const Case& c : kCases) {
        LoginBoxes::Texts().clear();
        // Asks for the name to be remembered, which the check of the stored name after an accepted
        // login depends on.
        WriteLoginDword("CHECKSAVE", 1);
        RunAnswering({}, [&](CLoginMode& m) {
            auto* w = dynamic_cast<UILoginWnd*>(windowMgr.MakeWindow(WID_LOGIN));
            // An ASSERT inside the body leaves only the lambda; the loop and the checks after
            // RunAnswering still run.
            ASSERT_NE(w, nullptr);
            w->m_idBox->SetText(c.id);
            w->m_passwordBox->SetText(c.password);
            w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // Enter is the connect button
            EXPECT_EQ(m.m_nextSubMode, c.accepted ? LS_CONNECT_ACCOUNT : -1) << c.id << "/" << c.password;
            // A refused login must leave both texts in the mode empty, and not only skip the
            // change of state.
            EXPECT_STREQ(m.m_password, c.accepted ? c.password : "");
            EXPECT_STREQ(m.m_accountName, c.accepted ? c.id : "");
        });
        EXPECT_EQ(LoginBoxes::Texts(), c.accepted ? std::vector<std::string>{}
                                                  : std::vector<std::string>{GetMsgString(18)});
        if (c.accepted) EXPECT_EQ(StoredId(), c.id);
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, TheListWindowRemembersTheChoiceUnderTheValueTheModeNames) {
    g_serviceType = 1;
    RunAnswering({}, [](CLoginMode& m) {
        auto* w = dynamic_cast<UIServiceSelectWnd*>(windowMgr.MakeWindow(WID_SERVICESELECT));
        ASSERT_NE(w, nullptr);
        m.m_numServers = 3;
        // Message 80 sets up the list: the mode message to send on OK and the settings value that
        // holds the choice.
        w->SendMsg(nullptr, 80, MM_SELECT_SERVER, reinterpret_cast<std::intptr_t>("NUMSERVER"), 0);
        EXPECT_EQ(w->Selected(), g_serviceType);  // nothing stored yet
        for (const char* line : {"one", "two", "three"}) w->AddLine(line, "");
        // Message 19 moves the choice one line down, from 1 to 2.
        w->SendMsg(nullptr, 19, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        EXPECT_EQ(m.m_selectedServer, 2);
        std::uint32_t stored = 0;
        EXPECT_TRUE(ReadLoginDword("NUMSERVER", &stored));
        EXPECT_EQ(stored, 2u);

        auto* next = dynamic_cast<UIServiceSelectWnd*>(windowMgr.MakeWindow(WID_SERVICESELECT));
        ASSERT_NE(next, nullptr);
        // The new window is given another mode message but the same settings value, and it opens
        // on the stored 2. The memory thus belongs to the value's name and not to the kind of
        // list.
        next->SendMsg(nullptr, 80, MM_SELECT_CONNECTION, reinterpret_cast<std::intptr_t>("NUMSERVER"), 0);
        EXPECT_EQ(next->Selected(), 2);
        // Where cancel leads depends on the mode's state, so the state is set first; from the
        // server list it is the login window.
        m.m_subMode = LS_SERVER_LIST;
        next->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);  // back to the login window
        EXPECT_EQ(m.m_nextSubMode, LS_LOGIN_WND);
    });
}

TEST_F(LoginWindows, TheCharacterSelectShowsTheButtonsOfTheChosenSlot) {
    // A page holds three slots, so a stored slot 4 opens page 1 at place 1. A stored 7 would be
    // page 2, which a list of three slots does not have, so page 0 opens while place 7 % 3 = 1 is
    // kept. An empty slot offers the make button only up to usable: slot 2 with usable 2 has it,
    // slot 4 with usable 3 does not.
    struct Case {
        const char* name;
        std::vector<int> slots;
        int total, premium, usable;
        int curSlot;  // -1: nothing stored
        int page, slotInPage, pages;
        bool ok, make, del;
        const char* label0;
    } const kCases[] = {
        {"character", {0, 1}, 3, 3, 2, -1, 0, 0, 1, true, false, true, "Char0"},
        {"empty slot", {0, 1}, 3, 3, 2, 2, 0, 2, 1, false, true, false, ""},
        {"stored page gone", {0}, 3, 3, 2, 7, 0, 1, 1, false, true, false, ""},
        {"beyond the usable", {0}, 6, 6, 3, 4, 1, 1, 2, false, false, false, ""},
        {"second page", {0, 4}, 6, 6, 5, 4, 1, 1, 2, true, false, true, "Char4"},
    };
    for (const Case& c : kCases) {
        // The row with -1 relies on the 0 that SetUp stored. It has to stay first, since after
        // another row it would find that row's slot.
        if (c.curSlot >= 0) WriteLoginDword("CURSLOT", static_cast<std::uint32_t>(c.curSlot));
        RunAnswering({}, [&](CLoginMode& m) {
            // The characters and slot counts must be in place before the window is made, because
            // its page count and buttons are checked straight after.
            SetChars(m, c.slots, c.total, c.premium, c.usable);
            auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
            ASSERT_NE(w, nullptr) << c.name;
            EXPECT_EQ(w->m_page, c.page) << c.name;
            EXPECT_EQ(w->m_slotInPage, c.slotInPage) << c.name;
            EXPECT_EQ(w->m_pageCount, c.pages) << c.name;
            // The window passes the chosen slot on through this global as page * 3 + place, for
            // example 1 * 3 + 1 = 4.
            EXPECT_EQ(g_pendingCharInfo.slot, c.page * 3 + c.slotInPage) << c.name;
            EXPECT_EQ(w->IsButtonShown(ID_OK), c.ok) << c.name;
            EXPECT_EQ(w->IsButtonShown(UISelectCharWnd::kMakeId), c.make) << c.name;
            EXPECT_EQ(w->IsButtonShown(UISelectCharWnd::kDeleteId), c.del) << c.name;
            EXPECT_TRUE(w->IsButtonShown(ID_CANCEL)) << c.name;
            EXPECT_EQ(w->m_infoLabels[0]->m_fullText, c.label0) << c.name;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, SlotStepsWrapAcrossPagesAndAreRemembered) {
    RunAnswering({}, [](CLoginMode& m) {
        // Six slots make two pages, with characters in the first and the last slot, so each wrap
        // ends on a character.
        SetChars(m, {0, 5}, 6, 6, 5);
        auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
        ASSERT_NE(w, nullptr);
        // Message 20 steps left and message 21 right. From slot 0 the step left lands on slot 5,
        // which also turns to page 1.
        w->SendMsg(nullptr, 20, 0, 0, 0);  // Left on slot 0 of page 0
        EXPECT_EQ(w->ChosenSlot(), 5);
        EXPECT_EQ(w->m_infoLabels[0]->m_fullText, "Char5");
        std::uint32_t stored = 0;
        // The step itself stores the slot; no OK is needed.
        EXPECT_TRUE(ReadLoginDword("CURSLOT", &stored));
        EXPECT_EQ(stored, 5u);
        w->SendMsg(nullptr, 21, 0, 0, 0);  // Right on the last slot
        EXPECT_EQ(w->ChosenSlot(), 0);
        w->SendMsg(nullptr, 21, 0, 0, 0);
        EXPECT_EQ(w->ChosenSlot(), 1);
        EXPECT_TRUE(w->IsButtonShown(UISelectCharWnd::kMakeId));
    });
}

TEST_F(LoginWindows, TheCharacterSelectAsksTheModeForItsRequests) {
    // answers are used up one for each modal box, in the order the boxes open. A delete needs
    // three: yes to the question, OK in the input box and yes in the countdown. "too many" has
    // four characters in a list of three slots, and its box names the 3.
    struct Case {
        const char* name;
        std::vector<int> slots;
        int total;
        bool blocked;
        int command;
        std::vector<int> answers;
        int pending;
        std::vector<std::string> boxes;
    } const kCases[] = {
        {"play", {0}, 3, false, ID_OK, {}, LS_REQ_SELECT_CHAR, {}},
        {"blocked play", {0}, 3, true, ID_OK, {}, -1, {FormatOneText(GetMsgString(823), "2030-01-01")}},
        {"too many", {0, 1, 2, 3}, 3, false, ID_OK, {}, -1, {FormatOneNumber(GetMsgString(1429), 3)}},
        {"delete", {0}, 3, false, UISelectCharWnd::kDeleteId, {ID_YES, ID_OK, ID_YES}, LS_REQ_DELETE_CHAR,
         {GetMsgString(19)}},
        {"delete, countdown cancelled", {0}, 3, false, UISelectCharWnd::kDeleteId, {ID_YES, ID_OK, ID_CANCEL}, -1,
         {GetMsgString(19)}},
        {"delete, no", {0}, 3, false, UISelectCharWnd::kDeleteId, {ID_NO}, -1, {GetMsgString(19)}},
        {"cancel", {0}, 3, false, ID_CANCEL, {}, LS_LOGIN_WND, {}},
    };
    for (const Case& c : kCases) {
        LoginBoxes::Texts().clear();
        // The input and countdown boxes come from their own makers, which RunAnswering does not
        // replace. Their texts are not recorded, so a delete lists only message 19 although three
        // boxes open.
        windowMgr.SetInputBoxMaker(UILoginInputWnd::Make);
        windowMgr.SetCountdownBoxMaker(UIMessageBoxWnd::Make);
        RunAnswering(c.answers, [&](CLoginMode& m) {
            SetChars(m, c.slots, c.total, 3, 2);
            // 500 is the id SetChars gives the character in slot 0.
            if (c.blocked) g_session.m_blockedChars = {{500, "2030-01-01"}};
            auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
            ASSERT_NE(w, nullptr);
            w->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
            EXPECT_EQ(m.m_nextSubMode, c.pending) << c.name;
            // The busy mark must be gone after every outcome, including refusals and cancelled
            // boxes.
            EXPECT_FALSE(w->m_busy) << c.name;
        });
        EXPECT_EQ(LoginBoxes::Texts(), c.boxes) << c.name;
        // The list belongs to the session, so without this the rows after "blocked play" would be
        // blocked too.
        g_session.m_blockedChars.clear();
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, NewNamesAreCheckedInTheirOrder) {
    // The word list is global, so it is emptied here and again at the end; "curse" is the only
    // word these rows can meet.
    g_mannerWordList.Clear();
    g_mannerWordList.AddWord("curse");
    // msgs lists the message numbers in the order of the checks. A refusal does not stop them:
    // "curse " collects 20 for the word and then 199 for the space at its end. 23 characters pass
    // and 24 are too long. "[gm" is reserved in either case when it starts at index 0 or 2, but
    // not at index 3, and a reserved name adds no message.
    struct Case {
        const char* name;
        bool asciiOnly;
        NameCheck result;
        std::vector<int> msgs;
    } const kCases[] = {
        {"abc", false, NameCheck::kRefused, {21}},
        {"abcd", false, NameCheck::kOk, {}},
        {" abcd", false, NameCheck::kRefused, {199}},
        {"abcd ", false, NameCheck::kRefused, {199}},
        {"xcursex", false, NameCheck::kRefused, {20}},
        {"curse ", false, NameCheck::kRefused, {20, 199}},
        {"\xb0\xa1\xb0\xa1", true, NameCheck::kRefused, {190}},
        {"\xb0\xa1\xb0\xa1", false, NameCheck::kOk, {}},
        {"abcdefghijklmnopqrstuvw", false, NameCheck::kOk, {}},
        {"abcdefghijklmnopqrstuvwx", false, NameCheck::kTooLong, {531}},
        {"myVornetzName", false, NameCheck::kReserved, {}},
        {"VORNETZ1", false, NameCheck::kReserved, {}},
        {"[GMHelper", false, NameCheck::kReserved, {}},
        {"ab[gmcd", false, NameCheck::kReserved, {}},
        {"abc[gmd", false, NameCheck::kOk, {}},
    };
    for (const Case& c : kCases) {
        std::vector<int> msgs;
        EXPECT_EQ(CheckCharName(c.name, c.asciiOnly, &msgs), c.result) << c.name;
        EXPECT_EQ(msgs, c.msgs) << c.name;
    }
    g_mannerWordList.Clear();
}

TEST_F(LoginWindows, StatArrowsMoveOnePointWithinEachPair) {
    // The stats are tied in pairs that sum to 10: Str with Int, Agi with Luk, Vit with Dex. An
    // arrow raises its stat by one and lowers the partner, so Agi on 5/5 gives Agi 6 and Luk 4. A
    // partner at 1 blocks the move. A pair with another sum, such as 7/7, is set to 5/5 and gains
    // no point from that press.
    struct Case {
        std::array<std::uint8_t, 6> start;
        int arrow;  // 0..5: Str, Agi, Vit, Int, Dex, Luk
        std::array<std::uint8_t, 6> after;
    } const kCases[] = {
        {{9, 5, 5, 1, 5, 5}, 0, {9, 5, 5, 1, 5, 5}},  // Int cannot give its last point
        {{9, 5, 5, 1, 5, 5}, 3, {8, 5, 5, 2, 5, 5}},
        {{5, 5, 5, 5, 5, 5}, 1, {5, 6, 5, 5, 5, 4}},
        {{5, 5, 5, 5, 5, 5}, 4, {5, 5, 4, 5, 6, 5}},
        {{7, 5, 5, 7, 5, 5}, 0, {5, 5, 5, 5, 5, 5}},  // a pair that did not sum to 10
    };
    for (const Case& c : kCases) {
        RunAnswering({}, [&](CLoginMode& m) {
            // The window takes its starting stats from the mode, so they are written before it is
            // made. Entries 0 to 5 are the stats and entry 7 is the hair style.
            for (int i = 0; i < 6; ++i) m.m_makeStats[i] = c.start[static_cast<std::size_t>(i)];
            m.m_makeStats[7] = 1;
            auto* w = dynamic_cast<UICharMakeWnd*>(windowMgr.MakeWindow(WID_CHARMAKE));
            ASSERT_NE(w, nullptr);
            // The six arrow ids follow one another in the order of the stats, so Str's id plus the
            // index reaches each of them.
            w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kStrId + c.arrow, 0, 0);
            for (int i = 0; i < 6; ++i) EXPECT_EQ(w->m_record.stats[i], c.after[static_cast<std::size_t>(i)]) << i;
        });
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, HairStyleAndColourWrapAround) {
    RunAnswering({}, [](CLoginMode& m) {
        // 23 is the last hair style: next goes to 1, and previous from there returns to 23.
        m.m_makeStats[7] = 23;
        auto* w = dynamic_cast<UICharMakeWnd*>(windowMgr.MakeWindow(WID_CHARMAKE));
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kNextHairId, 0, 0);
        EXPECT_EQ(w->m_record.hairStyle, 1);
        w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kPrevHairId, 0, 0);
        EXPECT_EQ(w->m_record.hairStyle, 23);
        // The colours run from 0 to 8. Eight presses reach 8, and the ninth returns to 0.
        for (int i = 0; i < 8; ++i) w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kHairColourId, 0, 0);
        EXPECT_EQ(w->m_record.hairColor, 8);
        w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kHairColourId, 0, 0);
        EXPECT_EQ(w->m_record.hairColor, 0);
    });
}

TEST_F(LoginWindows, MakeOkHandsTheRecordToTheModeOnlyForAGoodName) {
    // A name that is merely refused, such as "abc", is kept with the stats so that the player can
    // correct it. A reserved or too long name leaves the mode's name empty and its stats as they
    // were.
    struct Case {
        const char* name;
        int pending;
        bool stored;  // the name and stats kept in the mode for the next showing
    } const kCases[] = {
        {"Newbie", LS_REQ_MAKE_CHAR, true},
        {"abc", -1, true},
        {"[gmNewbie", -1, false},
        {"abcdefghijklmnopqrstuvwx", -1, false},
    };
    for (const Case& c : kCases) {
        g_pendingCharInfo = CHARACTER_INFO{};
        // The slot was chosen before the make window opens. OK fills the rest of this record and
        // must leave the slot at 2.
        g_pendingCharInfo.slot = 2;
        RunAnswering({}, [&](CLoginMode& m) {
            for (int i = 0; i < 6; ++i) m.m_makeStats[i] = 5;
            m.m_makeStats[7] = 1;
            auto* w = dynamic_cast<UICharMakeWnd*>(windowMgr.MakeWindow(WID_CHARMAKE));
            ASSERT_NE(w, nullptr);
            // One press of the Str arrow turns 5/5 into Str 6 and Int 4, so stats taken over from
            // the window can be told from the starting ones.
            w->SendMsg(nullptr, UM_COMMAND, UICharMakeWnd::kStrId, 0, 0);
            w->m_nameEdit->SetText(c.name);
            w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
            EXPECT_EQ(m.m_nextSubMode, c.pending) << c.name;
            EXPECT_STREQ(m.m_makeName, c.stored ? c.name : "") << c.name;
            EXPECT_EQ(m.m_makeStats[0], c.stored ? 6 : 5) << c.name;
        });
        if (c.pending == LS_REQ_MAKE_CHAR) {
            EXPECT_STREQ(g_pendingCharInfo.name, c.name);
            EXPECT_EQ(g_pendingCharInfo.slot, 2);
            EXPECT_EQ(g_pendingCharInfo.stats[0], 6);
            EXPECT_EQ(g_pendingCharInfo.stats[3], 4);
        }
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, TheIntegrationChoiceKeepsAtMostNineOfAtMostEighteen) {
    LoginBoxes::Texts().clear();
    // Only the first box gets ID_YES; later ones are answered with ID_CANCEL because the list has
    // run out.
    RunAnswering({ID_YES}, [](CLoginMode& m) {
        std::vector<int> slots;
        for (int s = 0; s < 20; ++s) slots.push_back(s);
        SetChars(m, slots, 20, 0, 0);
        // The session asks for 20, but the window offers no more than kSlots, laid out as 18 check
        // boxes in 9 columns.
        g_session.m_integrationCount = 20;  // more than the window has room for
        auto* w = dynamic_cast<UISelectCharIntegrationWnd*>(windowMgr.MakeWindow(WID_SELECTCHARINTEGRATION));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_offered, UISelectCharIntegrationWnd::kSlots);
        EXPECT_EQ(w->m_columns, 9);
        ASSERT_EQ(w->m_checkBoxes.size(), 18u);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);  // yes, with nothing ticked
        // The first nine ticks hold. The tenth is taken back, so box 9 ends unticked and the count
        // stays at 9.
        for (int i = 0; i < 10; ++i) w->m_checkBoxes[static_cast<std::size_t>(i)]->SetCheck(1);
        EXPECT_EQ(w->m_checkedCount, 9);
        EXPECT_EQ(w->m_checkBoxes[9]->m_state, 0);
        EXPECT_EQ(w->HitTestChar(30, 100)->slot, 0);
        // Columns are 81 wide, and y 260 falls in the second row, which starts at slot 9. Column 1
        // there is slot 9 + 1 = 10, while x 10 lies left of the first column and hits nothing.
        EXPECT_EQ(w->HitTestChar(30 + 81, 260)->slot, 10);
        EXPECT_EQ(w->HitTestChar(10, 100), nullptr);
    });
    EXPECT_EQ(LoginBoxes::Texts(),
              (std::vector<std::string>{GetMsgString(1211), GetMsgString(1217), GetMsgString(1212)}));
}

TEST_F(LoginWindows, RenameAnswersGoThroughTheCharacterSelect) {
    // Two different answers are covered: the check of a wished name, and the rename itself. Only a
    // rename with result 0 changes the label. An unknown result such as 9 opens no box and changes
    // nothing.
    struct Case {
        int id, result;
        std::vector<int> answers;
        std::vector<int> boxes;
        bool reopened;     // the rename window is made again
        const char* name;  // label 0 afterwards
    } const kCases[] = {
        {PACKET_HC_ACK_CHANGE_NAME_CHECK, 0, {ID_OK}, {10}, true, "Char0"},
        {PACKET_HC_ACK_CHANGE_NAME_CHECK, 1, {ID_NO}, {1213}, true, "Char0"},
        {PACKET_HC_ACK_CHANGE_NAME, 0, {}, {1214}, false, "Renamed"},
        {PACKET_HC_ACK_CHANGE_NAME, 1, {ID_OK}, {1218}, false, "Char0"},
        {PACKET_HC_ACK_CHANGE_NAME, 3, {ID_OK}, {1215}, true, "Char0"},
        {PACKET_HC_ACK_CHANGE_NAME, 4, {ID_CANCEL}, {1220}, false, "Char0"},
        {PACKET_HC_ACK_CHANGE_NAME, 9, {}, {}, false, "Char0"},
    };
    for (const Case& c : kCases) {
        LoginBoxes::Texts().clear();
        // The server's answer carries only a result, so the character and the new name come from
        // the session. 500 is the character in slot 0, whose label is checked.
        g_session.m_renameCharId = 500;
        std::snprintf(g_session.m_renameName, sizeof g_session.m_renameName, "Renamed");
        RunAnswering(c.answers, [&](CLoginMode& m) {
            SetChars(m, {0}, 3, 3, 2);
            // The select window must exist before the answer arrives, since its label shows
            // whether the rename took effect.
            auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
            ASSERT_NE(w, nullptr);
            PeerBytes body;
            PutU16(body, static_cast<std::uint16_t>(c.result));
            ASSERT_TRUE(Dispatch(m, PeerPacket(c.id, body)));
            EXPECT_EQ(windowMgr.GetWindow(WID_CHANGENAME) != nullptr, c.reopened) << c.id << " " << c.result;
            EXPECT_EQ(w->m_infoLabels[0]->m_fullText, c.name) << c.id << " " << c.result;
        });
        std::vector<std::string> boxes;
        for (int msg : c.boxes)
            boxes.push_back(msg == 1213 ? FormatOneText(GetMsgString(msg), "Renamed") : GetMsgString(msg));
        EXPECT_EQ(LoginBoxes::Texts(), boxes) << c.id << " " << c.result;
        windowMgr.RemoveAllWindows();
    }
}

// The notice window's files: the notice, its copy as last shown and the
// resume byte.
void WriteFile(const char* name, const std::string& data) {
    // Binary mode, so that the line ends reach the file exactly as the test wrote them.
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// Returns 0 to 255 for the first byte, or -1 if the file does not open, so a missing file cannot
// be taken for a stored 0.
int ReadByte(const char* name) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return -1;
    const int c = std::fgetc(f);
    std::fclose(f);
    return c;
}

// Lines(3, 2) gives "line3" and "line4", each ended by a carriage return and a line feed.
std::string Lines(int first, int count, const char* tag = "line") {
    std::string text;
    for (int i = first; i < first + count; ++i) text += std::string(tag) + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(LoginWindows, TheNoticeShowsAgainUntilItIsReadToItsEnd) {
    struct Case {
        const char* name;
        std::string notice;
        const char* check;  // null: no check file; "same": a copy of the notice
        int readByte;       // -1: no read file
        bool closesAtOnce;
        int scroll;  // message 7 delta before OK
        int stored;  // what OK leaves in the read file
    } const kCases[] = {
        {"new, short", Lines(0, 5), nullptr, -1, false, 0, 0},
        {"unchanged, read", Lines(0, 5), "same", 255, true, 0, 255},
        {"only line ends and marks differ", "a^b\r\nc\r\n", "axb\nc\n", 255, true, 0, 255},
        {"differs after 1000 characters", std::string(1000, 'a') + "b", "same", 255, true, 0, 255},
        {"empty check file", Lines(0, 5), "", 255, false, 0, 0},
        {"long page, last screen", Lines(0, 40), nullptr, -1, false, 100, 255},
        {"long page, one screen on", Lines(0, 60), nullptr, -1, false, 0, 19},
        {"resumes where it stopped", Lines(0, 60), "same", 19, false, 0, 38},
        {"far down a very long page", Lines(0, 300), nullptr, -1, false, 250, 254},
    };
    for (const Case& c : kCases) {
        WriteFile("notice_patch.txt", c.notice);
        // An earlier row's OK may have left these files behind, and a row without a check or read
        // file has to start without one.
        std::remove("notice_check.txt");
        std::remove("notice_read.txt");
        if (c.check) WriteFile("notice_check.txt", std::string(c.check) == "same" ? c.notice : c.check);
        if (c.readByte >= 0) WriteFile("notice_read.txt", std::string(1, static_cast<char>(c.readByte)));
        auto* w = dynamic_cast<UINoticeWnd*>(windowMgr.MakeWindow(WID_NOTICE));
        ASSERT_NE(w, nullptr) << c.name;
        // A window that closes at once does so through the manager's queue, so the request is
        // still pending here and the window pointer is not yet null.
        EXPECT_EQ(windowMgr.GetPendingCount() > 0, c.closesAtOnce) << c.name;
        if (!c.closesAtOnce) {
            // Message 7 scrolls by the given number of lines. A delta beyond the end, such as 100
            // on a page of 40 lines, stops at the last screen.
            if (c.scroll) w->SendMsg(nullptr, 7, c.scroll, 0, 0);
            w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
            EXPECT_EQ(ReadByte("notice_read.txt"), c.stored) << c.name;
        }
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindows, NoticePagesStopAtTheTenth) {
    std::string notice = Lines(0, 3);
    // Each "^" line begins a new page, and the numbers tell the pages apart: page 1 holds line10
    // to line12. Twelve marks ask for 13 pages, more than the window keeps.
    for (int p = 1; p <= 12; ++p) notice += "^\n" + Lines(p * 10, 3);
    WriteFile("notice_patch.txt", notice);
    // Without a check copy the notice counts as new, so the window stays open.
    std::remove("notice_check.txt");
    auto* w = dynamic_cast<UINoticeWnd*>(windowMgr.MakeWindow(WID_NOTICE));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_lastPage, UINoticeWnd::kMaxPages - 1);
    EXPECT_EQ(w->RowText(0), "line0");
    EXPECT_EQ(w->RowText(3), "line10");  // the first showing leaves the marks out
    w->SendMsg(nullptr, UM_COMMAND, UINoticeWnd::kNextId, 0, 0);
    EXPECT_EQ(w->m_topLine, 4);
    EXPECT_EQ(w->RowText(0), "line10");
    EXPECT_EQ(w->RowText(2), "");  // the line before the next mark is not shown
    // Twenty presses are more than there are pages. Next must stop at the last page, and Back
    // below at page 0, without wrapping.
    for (int i = 0; i < 20; ++i) w->SendMsg(nullptr, UM_COMMAND, UINoticeWnd::kNextId, 0, 0);
    EXPECT_EQ(w->m_curPage, w->m_lastPage);
    for (int i = 0; i < 20; ++i) w->SendMsg(nullptr, UM_COMMAND, UINoticeWnd::kBackId, 0, 0);
    EXPECT_EQ(w->m_curPage, 0);
    EXPECT_EQ(w->SendMsg(nullptr, 10, 0, 0, 0), 0);  // a page of a few lines does not scroll
}

}  // namespace
