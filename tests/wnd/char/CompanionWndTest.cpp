// The pet, homunculus and mercenary windows made by the manager: the words
// and titles they pick, renaming once, the pet's command list, what their
// buttons send and close and Enter.
#include "tests/wnd/char/CharWndFixture.h"

#include <cstring>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/ModeMsgId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "wnd/char/CompanionWndSupport.h"
#include "wnd/char/UIHomunInfoWnd.h"
#include "wnd/char/UIMercenaryInfoWnd.h"
#include "wnd/char/UIPetInfoWnd.h"

namespace {

// Drives the pet, homunculus and mercenary windows by sending them the messages their controls
// would send, then checks the session fields, the open windows and the mode messages that result.
// The fixture gives the session one companion of each kind, all not yet renamed where a name can
// change. Cases that need a yes or no set BoxAnswer() first and run inside WithRecordingMode,
// whose mode answers the modal box and collects what was sent. Session fields outlive a window, so
// the loops put back what an earlier case may have changed.
class CompanionWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        PETINFOWNDINFO = HOMUNINFOWNDINFO = MERCENARYINFOWNDINFO = WndInfo{};
        g_session.m_petActorId = 70;
        g_session.m_petJob = 1002;
        g_session.m_petRenamed = 0;
        std::snprintf(g_session.m_petName, sizeof g_session.m_petName, "%s", "Pip");
        g_session.m_homunId = 71;
        g_session.m_homunJob = 6001;
        g_session.m_homunRenamed = 0;
        g_session.m_homunName = "Bud";
        g_session.m_merId = 72;
        g_session.m_mercJob = 6030;
        g_session.m_isHomunculusPresent = g_session.m_isMercenaryPresent = 1;
    }
    template <class T>
    T* Make(int id) {
        auto* window = dynamic_cast<T*>(windowMgr.MakeWindow(id));
        // A function that returns a value cannot use ASSERT, so a failed cast is recorded here and
        // null is returned. Callers have to test the pointer before they use it.
        EXPECT_NE(window, nullptr) << id;
        return window;
    }
};

TEST_F(CompanionWnd, WordsAndTitlesFollowTheirRanges) {
    // The values stand on both sides of each step: 10 and 11, 25 and 26, 75 and 76, 90 and 91.
    // Anything outside 0 to 100, such as 101 or -1, gives 676.
    const struct {
        int value, text;
    } kFullness[] = {{0, 667},  {10, 667},  {11, 668},  {25, 668}, {26, 669},
                     {75, 669}, {76, 670},  {90, 670},  {91, 671}, {100, 671},
                     {101, 676}, {-1, 676}};
    for (const auto& c : kFullness) EXPECT_EQ(UIPetInfoWnd::FullnessText(c.value), c.text) << c.value;
    // The job matters at the low end: 30 gives 1021 for job 4051 but 672 for job 0. The range
    // check still wins over the job, as -1 with job 4051 gives 676.
    const struct {
        int value, job, text;
    } kPetIntimacy[] = {{30, 4051, 1021}, {30, 0, 672},   {20, 4050, 1022}, {41, 4052, 672}, {100, 0, 672},
                        {101, 0, 673},    {250, 0, 673},  {251, 0, 669},    {750, 0, 669},   {751, 0, 674},
                        {900, 0, 674},    {901, 0, 675},  {1000, 0, 675},   {1001, 0, 676},  {-1, 4051, 676}};
    for (const auto& c : kPetIntimacy)
        EXPECT_EQ(UIPetInfoWnd::IntimacyText(c.value, c.job), c.text) << c.value << " job " << c.job;
    // This scale takes no job, and its low steps lie between 3 and 4 and between 10 and 11. Its
    // top step comes after 910, where the pet's comes after 900.
    const struct {
        int value, text;
    } kHomunIntimacy[] = {{0, 1022},  {3, 1022},   {4, 1021},   {10, 1021}, {11, 672},  {100, 672},
                          {101, 673}, {751, 674},  {910, 674},  {911, 675}, {1000, 675}, {1001, 676}};
    for (const auto& c : kHomunIntimacy) EXPECT_EQ(UIHomunInfoWnd::IntimacyText(c.value), c.text) << c.value;
    // Three runs of ten jobs have titles of their own: 6017 to 6026, 6027 to 6036 and 6037 to
    // 6046. The neighbours 6016 and 6047 fall to 1367.
    const struct {
        int job, text;
    } kTitles[] = {{6017, 1181}, {6026, 1181}, {6027, 1183}, {6030, 1183}, {6036, 1183},
                   {6037, 1182}, {6046, 1182}, {6016, 1367}, {6047, 1367}, {6050, 1367}};
    for (const auto& c : kTitles) EXPECT_EQ(UIMercenaryInfoWnd::TitleText(c.job), c.text) << c.job;
}

TEST_F(CompanionWnd, APetIsRenamedOnceAfterAYes) {
    // The longest name accepted here has 23 characters. The 24-character case answers yes on
    // purpose: its box is the notice 682, not the question 683, so the answer must not rename the
    // pet.
    const struct {
        std::string name;
        int answer;
        int boxText;  // the box shown
        bool renamed;
    } kCases[] = {
        {std::string(24, 'a'), ID_YES, 682, false},  // too long: refused at once
        {std::string(23, 'a'), ID_NO, 683, false},   // answered no: the old name comes back
        {std::string(23, 'a'), ID_CANCEL, 683, false},
        {"Nibbles", ID_YES, 683, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name + " answer " + std::to_string(c.answer));
        windowMgr.RemoveAllWindows();
        g_session.m_petRenamed = 0;
        std::snprintf(g_session.m_petName, sizeof g_session.m_petName, "%s", "Pip");
        BoxTexts().clear();
        // The answer has to be in place before the body runs, because the recording mode reads it
        // while the box opened by the rename is still up.
        BoxAnswer() = c.answer;
        UIPetInfoWnd* pet = nullptr;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            pet = Make<UIPetInfoWnd>(WID_PETINFO);
            // This leaves the body alone, not the test; the same holds for an ASSERT inside the
            // lambda. The checks after WithRecordingMode still run.
            if (!pet) return;
            EXPECT_STREQ(pet->m_nameBox->GetText(), "Pip");
            EXPECT_EQ(pet->m_nameBox->m_x, 135);
            pet->m_nameBox->SetText(c.name.c_str());
            pet->SendMsg(pet->m_renameButton, UM_COMMAND, UIPetInfoWnd::kRename, 0, 0);
            ASSERT_EQ(BoxTexts().size(), 1u);
            EXPECT_EQ(BoxTexts()[0], c.boxText == 682 ? std::string(GetMsgString(682))
                                                       : FormatMsgText(GetMsgString(683), {c.name}));
            EXPECT_EQ(g_session.m_petRenamed, c.renamed ? 1 : 0);
            EXPECT_STREQ(g_session.m_petName, c.renamed ? c.name.c_str() : "Pip");
            // The edit box and button are put out of sight by moving them to -100, not by deleting
            // them, so both pointers can still be read after the rename.
            EXPECT_EQ(pet->m_nameBox->m_x, c.renamed ? -100 : 135);
            EXPECT_EQ(pet->m_renameButton->m_x, c.renamed ? -100 : 230);
            if (!c.renamed && c.boxText == 683) {
                EXPECT_STREQ(pet->m_nameBox->GetText(), "Pip");
            }
        });
        // The message goes out just for the accepted name. A refusal or a no must leave the server
        // side untouched as well as the session.
        ASSERT_EQ(sent.size(), c.renamed ? 1u : 0u);
        if (c.renamed) {
            EXPECT_EQ(sent[0].message, MM_REQ_PET_01A5);
        }
    }
    // Named already: no edit box, no rename button.
    windowMgr.RemoveAllWindows();
    // This relies on the last case above having left m_petRenamed at 1; a case added after it that
    // does not rename would break these checks.
    UIPetInfoWnd* pet = Make<UIPetInfoWnd>(WID_PETINFO);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->m_nameBox->m_x, -100);
    EXPECT_EQ(pet->m_renameButton->m_y, -100);
}

TEST_F(CompanionWnd, ThePetsCommandListSendsItsCommands) {
    ItemInfo egg;
    // The index must equal the m_petEggIndex set in the loop, since the check on the damaged mark
    // looks the egg up by 9.
    egg.m_itemIndex = 9;
    egg.SetItemId(9010);
    egg.m_itemType = 7;
    egg.m_num = 1;
    egg.m_isDamaged = 1;
    egg.m_isIdentified = 1;
    // The value sent is not simply the choice plus one: choices 0, 1, 2 and 3 send 1, 2, 4 and 3.
    // A no to choice 0 sends nothing.
    const struct {
        int choice, answer;
        std::vector<ModeCall> sent;
    } kCases[] = {
        {0, ID_YES, {{MM_REQ_PKT_01A1, 1, 0, 0}}}, {0, ID_NO, {}},
        {1, ID_YES, {{MM_REQ_PKT_01A1, 2, 0, 0}}}, {2, ID_YES, {{MM_REQ_PKT_01A1, 4, 0, 0}}},
        {3, ID_YES, {{MM_REQ_PKT_01A1, 3, 0, 0}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.choice);
        windowMgr.RemoveAllWindows();
        g_session.ClearInventory();
        g_session.AddInventoryItem(egg);
        g_session.m_petEggIndex = 9;
        g_session.m_petJob = 1002;
        BoxAnswer() = c.answer;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            UIPetInfoWnd* pet = Make<UIPetInfoWnd>(WID_PETINFO);
            if (!pet) return;
            pet->SendMsg(pet->m_commandButton, UM_COMMAND, UIPetInfoWnd::kCommands, 0, 0);
            UIWindow* list = windowMgr.GetWindow(WID_DROPDOWNLIST);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->m_x, pet->m_x + 160);
            EXPECT_EQ(list->m_y, pet->m_y + 44);
            EXPECT_EQ(list->m_w, 110);
            // A pick from the list is played by sending the pet window the message with the list
            // as its sender and the row as its first value.
            pet->SendMsg(list, UM_COMBOBOX_SELECTED, c.choice, 0, 0);
        });
        EXPECT_EQ(sent, c.sent);
        // Choice 3 is the one that ends the pet's stay: the window closes, the egg's mark is
        // cleared, and the egg index and job become -1. The other choices leave all four as they
        // were.
        const bool back = c.choice == 3;
        EXPECT_EQ(windowMgr.GetWindow(WID_PETINFO) == nullptr, back);
        EXPECT_EQ(g_session.GetInventoryItem(9).m_isDamaged, back ? 0 : 1) << "the egg's out-pet mark";
        EXPECT_EQ(g_session.m_petEggIndex, back ? -1 : 9);
        EXPECT_EQ(g_session.m_petJob, back ? -1 : 1002);
    }
}

TEST_F(CompanionWnd, HomunculusAndMercenaryButtonsSendAndClose) {
    // Feeding sends 1 and leaves the window open, while deleting or dismissing sends 2 and closes
    // it, given a yes. Redraw sends nothing even with the answer set to yes.
    const struct {
        int id, command, answer;
        std::vector<ModeCall> sent;
        bool closes;
    } kCases[] = {
        {WID_HOMUNINFO, UIHomunInfoWnd::kFeed, ID_YES, {{MM_REQ_PKT_022D, 1, 0, 0}}, false},
        {WID_HOMUNINFO, UIHomunInfoWnd::kFeed, ID_NO, {}, false},
        {WID_HOMUNINFO, UIHomunInfoWnd::kDelete, ID_NO, {}, false},
        {WID_HOMUNINFO, UIHomunInfoWnd::kDelete, ID_YES, {{MM_REQ_PKT_022D, 2, 0, 0}}, true},
        {WID_MERCENARYINFO, UIMercenaryInfoWnd::kDismiss, ID_NO, {}, false},
        {WID_MERCENARYINFO, UIMercenaryInfoWnd::kDismiss, ID_YES, {{MM_REQ_PKT_029F, 2, 0, 0}}, true},
        {WID_MERCENARYINFO, UIMercenaryInfoWnd::kRedraw, ID_YES, {}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.id) + " command " + std::to_string(c.command));
        windowMgr.RemoveAllWindows();
        // A confirmed delete or dismissal clears the companion's presence flag, so both flags are
        // set again for the next case.
        g_session.m_isHomunculusPresent = g_session.m_isMercenaryPresent = 1;
        BoxAnswer() = c.answer;
        const int skills = c.id == WID_HOMUNINFO ? WID_HOMUNSKILLLIST : WID_MERSKILLLIST;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            UIWindow* window = windowMgr.MakeWindow(c.id);
            ASSERT_NE(window, nullptr);
            // The skill list is opened beforehand so that the case can show whether it goes
            // together with its companion's window.
            windowMgr.MakeWindow(skills);
            window->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
        });
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(windowMgr.GetWindow(c.id) == nullptr, c.closes);
        EXPECT_EQ(windowMgr.GetWindow(skills) == nullptr, c.closes);
        const std::uint8_t present =
            c.id == WID_HOMUNINFO ? g_session.m_isHomunculusPresent : g_session.m_isMercenaryPresent;
        EXPECT_EQ(present, c.closes ? 0 : 1);
    }
    // The skill buttons open and close the companion's skill list.
    windowMgr.RemoveAllWindows();
    UIWindow* homun = windowMgr.MakeWindow(WID_HOMUNINFO);
    UIWindow* merc = windowMgr.MakeWindow(WID_MERCENARYINFO);
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(merc, nullptr);
    homun->SendMsg(nullptr, UM_COMMAND, UIHomunInfoWnd::kSkills, 0, 0);
    merc->SendMsg(nullptr, UM_COMMAND, UIMercenaryInfoWnd::kSkills, 0, 0);
    EXPECT_NE(windowMgr.GetWindow(WID_HOMUNSKILLLIST), nullptr);
    EXPECT_NE(windowMgr.GetWindow(WID_MERSKILLLIST), nullptr);
    // The same command sent a second time closes the list. This is checked for the homunculus; the
    // mercenary's list stays open until teardown.
    homun->SendMsg(nullptr, UM_COMMAND, UIHomunInfoWnd::kSkills, 0, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_HOMUNSKILLLIST), nullptr);
}

TEST_F(CompanionWnd, TheHomunculusIsRenamedOnceAndEnterClosesEachWindow) {
    BoxAnswer() = ID_YES;
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIHomunInfoWnd* homun = Make<UIHomunInfoWnd>(WID_HOMUNINFO);
        if (!homun) return;
        EXPECT_EQ(homun->m_nameBox->m_y, 22);
        homun->m_nameBox->SetText("Sprout");
        homun->SendMsg(nullptr, UM_COMMAND, UIHomunInfoWnd::kRename, 0, 0);
        EXPECT_EQ(g_session.m_homunName, "Sprout");
        EXPECT_EQ(g_session.m_homunRenamed, 1);
        // With the button off the window there is nothing left to click for a second rename.
        EXPECT_EQ(homun->m_renameButton->m_x, -100);
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_REQ_HOMUN_0231);
    const struct {
        int id, w, h;
    } kWindows[] = {{WID_PETINFO, 280, 160}, {WID_HOMUNINFO, 280, 180}, {WID_MERCENARYINFO, 280, 180}};
    for (const auto& c : kWindows) {
        SCOPED_TRACE(c.id);
        UIWindow* window = windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_w, c.w);
        EXPECT_EQ(window->m_h, c.h);
        EXPECT_EQ(window->m_x, 150);  // the record's place
        EXPECT_EQ(window->m_y, 100);
        // Enter reaches the window as UM_RETURN without a sender, and the lookup by id must then
        // find nothing.
        window->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(c.id), nullptr);
    }
}

}  // namespace
