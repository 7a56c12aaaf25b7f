// The quest detail window made by the manager: what it shows of a quest from
// the display table and the quest list, the target drop-down it opens, the
// choice it takes back, and the hunt counts of the server's packet through
// the game mode's own dispatch.
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/char/CharWndGame.h"

#include <cstring>

#include "session/tables/ItemTables.h"
#include "ui/controls/UIFramedListBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/char/UIQuestDetailWnd.h"
#include "wnd/social/UIDropDownListWnd.h"

namespace {

// The ids differ in where SetUp puts them: kHunt is in both the display table and the quest list,
// kOne and kNone only in the quest list, and kAbsent only in the display table.
enum : int { kHunt = 7001, kOne = 7002, kNone = 7003, kAbsent = 7004 };

// The fixture fills two global stores, the display table and the session's quest list, and takes
// its entries out again afterwards. Tests open the window through Show and reach the drop-down
// through TargetList, both of which give null when there is no such window.
class QuestDetailWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        windowMgr.SetScreenSize(1024, 768);  // clear of the screen edges the frames snap to
        windowMgr.m_isWindowSnap = false;
        g_session.m_questList.clear();
        Display(kHunt, "Pests of the Harbour", "A long description of the harbour pests that fills more than one row of "
                                               "the list, cut into pieces of fifty bytes at the most.");
        Display(kAbsent, "Not Taken", "Only the display table knows this one.");
        // The three targets have different counts, so a count shown for the wrong target is
        // noticed. Minute 5 and, in the third quest, hour 0 are there for the padding of the time
        // text.
        Quest(kHunt, {{1002, 4, "Jellop"}, {1113, 0, "Drops"}, {1031, 9, "Dock Slime"}}, 12, 24, 18, 5);
        Quest(kOne, {{1063, 2, "Gull"}}, 1, 2, 0, 0);
        Quest(kNone, {}, 3, 4, 0, 30);
    }
    void TearDown() override {
        // Only the two ids that Display added are erased; the other entries of the table stay for
        // later tests.
        for (int id : {kHunt, kAbsent}) g_questDisplayTable.erase(id);
        g_session.m_questList.clear();
        windowMgr.m_isWindowSnap = true;
        CharWndTest::TearDown();
    }
    // Indexing creates the entry if it is missing and otherwise reuses it, so all five texts are
    // set each time. Text 3 feeds the description list and text 4 the summary list.
    static void Display(int id, const char* title, const char* description) {
        QuestDisplayEntry& entry = g_questDisplayTable[id];
        entry.texts[0] = title;
        entry.texts[1] = "";
        entry.texts[2] = "";
        entry.texts[3] = description;
        entry.texts[4] = "Hunt them.";
    }
    struct Target {
        int monster, count;
        const char* name;
    };
    static void Quest(int id, std::vector<Target> targets, int month, int day, int hour, int minute) {
        QuestInfo quest;
        quest.questId = id;
        quest.year = 2026;
        quest.month = static_cast<std::uint16_t>(month);
        quest.day = static_cast<std::uint16_t>(day);
        quest.hour = static_cast<std::uint16_t>(hour);
        quest.minute = static_cast<std::uint16_t>(minute);
        quest.huntCount = static_cast<std::uint8_t>(targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            quest.huntMonsterIds[i] = targets[i].monster;
            quest.huntCounts[i] = static_cast<std::uint16_t>(targets[i].count);
            // The copy leaves out the last byte of the name field. The names used here are shorter
            // than the field, so strncpy fills the rest with zeros and they end properly.
            std::strncpy(quest.huntEntries[i].monsterName, targets[i].name, sizeof quest.huntEntries[i].monsterName - 1);
        }
        g_session.m_questList.push_back(quest);
    }
    // Making the window and giving it a quest are two steps: it learns the quest only from the
    // kShowInfo message. A test can send that message again to show another quest in the same
    // window.
    static UIQuestDetailWnd* Show(int questId) {
        auto* window = dynamic_cast<UIQuestDetailWnd*>(windowMgr.MakeWindow(WID_QUESTDETAIL));
        if (window) window->SendMsg(nullptr, UIQuestDetailWnd::kShowInfo, questId, 0, 0);
        return window;
    }
    static UIDropDownListWnd* TargetList() {
        return dynamic_cast<UIDropDownListWnd*>(windowMgr.GetWindow(WID_DROPDOWNLIST));
    }
};

TEST_F(QuestDetailWnd, AQuestShowsItsTextsTargetsAndTimeLimit) {
    // In the time text the hour and minute are padded with a space to two places and the month and
    // day are not: 12, 24, 18, 5 gives "12/24 18: 5", and hour 0 gives two spaces in "3/4  0:30".
    // With hour and minute both 0, as in kOne, no time is shown. The list height is 16 for each
    // target, so three give 48 and none give 0.
    struct Case {
        int quest;
        std::vector<std::string> names;
        std::string label, count, time;
        int listHeight;
    } const kCases[] = {
        {kHunt, {"Jellop", "Drops", "Dock Slime"}, "Jellop", "4", "12/24 18: 5", 48},
        {kOne, {"Gull"}, "Gull", "2", "", 16},
        {kNone, {}, "", "", "3/4  0:30", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.quest);
        // Each quest gets a new window, since a window shown again can keep its chosen target,
        // label and time from the quest before.
        windowMgr.RemoveAllWindows();
        UIQuestDetailWnd* window = Show(c.quest);
        ASSERT_NE(window, nullptr);
        // The place is laid out for 640 x 480: x is moved by half the extra width, 10 + 192 = 202,
        // and y is scaled, 50 * 768 / 480 = 80.
        EXPECT_EQ(window->m_x, 10 + (1024 - 640) / 2);
        EXPECT_EQ(window->m_y, 50 * 768 / 480);
        EXPECT_EQ(window->m_targetNames, c.names);
        EXPECT_EQ(window->m_targetLabel->m_fullText, c.label);
        EXPECT_EQ(window->CountText(), c.count);
        EXPECT_EQ(window->TimeText(), c.time);
        // The command opens the drop-down even for the quest without targets, which gives an empty
        // list of height 0 and not a missing window.
        window->SendMsg(nullptr, UM_COMMAND, UIQuestDetailWnd::kTargetCommand, 0, 0);
        UIDropDownListWnd* list = TargetList();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->m_list, nullptr);
        EXPECT_EQ(list->m_list->m_items, c.names);
        EXPECT_EQ(list->m_w, 140);
        EXPECT_EQ(list->m_h, c.listHeight);
        EXPECT_EQ(list->m_list->m_ownerId, WID_QUESTDETAIL);
        // The list opens relative to the window, so with the window at 202, 80 it stands at 223,
        // 420.
        EXPECT_EQ(list->m_x, window->m_x + 20 + 1);
        EXPECT_EQ(list->m_y, window->m_y + 340);
    }
}

TEST_F(QuestDetailWnd, TheDescriptionAndSummaryFillTheirListsInPiecesOfFiftyBytes) {
    UIQuestDetailWnd* window = Show(kHunt);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->m_descriptionList->RowCount(), 2);
    std::string joined;
    for (const std::string& row : window->m_descriptionList->m_items) {
        // Trailing blanks do not count towards the fifty bytes. For a row of blanks alone
        // find_last_not_of gives npos, and adding 1 wraps it to 0, which still passes.
        EXPECT_LE(row.find_last_not_of(' ') + 1, 50u) << row;
        // The rows are joined without a separator so that a word split at the end of a full row is
        // whole again for the search below.
        joined += row;
    }
    EXPECT_NE(joined.find("harbour"), std::string::npos);
    ASSERT_EQ(window->m_summaryList->RowCount(), 1);
    EXPECT_EQ(window->m_summaryList->m_items[0], "Hunt them.");
}

// A quest the list lacks shows its display texts; the names go, the rest stays.
TEST_F(QuestDetailWnd, AQuestNotInTheListKeepsThePreviousTimeCountsAndLabel) {
    // A quest from the list is shown first, since the window must hold a time, a count and a label
    // before it can be seen to keep them.
    UIQuestDetailWnd* window = Show(kHunt);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIQuestDetailWnd::kShowInfo, kAbsent, 0, 0);
    EXPECT_EQ(window->m_questId, kAbsent);
    EXPECT_TRUE(window->m_targetNames.empty());
    EXPECT_EQ(window->m_targetLabel->m_fullText, "Jellop");
    EXPECT_EQ(window->CountText(), "4");
    EXPECT_EQ(window->TimeText(), "12/24 18: 5");
    // The new description is under fifty bytes, so one row means that the rows of the earlier,
    // longer description are gone.
    ASSERT_EQ(window->m_descriptionList->RowCount(), 1);
}

TEST_F(QuestDetailWnd, AChosenTargetShowsItsNameAndCount) {
    UIQuestDetailWnd* window = Show(kHunt);
    ASSERT_NE(window, nullptr);
    // The message carries an index from 0 into the target names, so 2 is the third target, with
    // count 9.
    window->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0);
    EXPECT_EQ(window->m_selectedTarget, 2);
    EXPECT_EQ(window->m_targetLabel->m_fullText, "Dock Slime");
    EXPECT_EQ(window->CountText(), "9");
    // 3 is the first index past the three targets; it, a negative one and a far larger one are
    // ignored and the choice stays.
    for (int bad : {3, -1, 200}) {
        window->SendMsg(nullptr, UM_COMBOBOX_SELECTED, bad, 0, 0);
        EXPECT_EQ(window->m_selectedTarget, 2) << bad;
    }
    // Shown again, the quest keeps the chosen target; one without it starts at the first.
    const struct {
        int quest, selected;
        const char *label, *count;
    } kShownAgain[] = {{kHunt, 2, "Dock Slime", "9"}, {kOne, 0, "Gull", "2"}};
    // The rows run in order on the same window. Index 2 still exists when kHunt is shown again;
    // kOne has a single target, so the choice falls back to 0.
    for (const auto& c : kShownAgain) {
        window->SendMsg(nullptr, UIQuestDetailWnd::kShowInfo, c.quest, 0, 0);
        EXPECT_EQ(window->m_selectedTarget, c.selected) << c.quest;
        EXPECT_EQ(window->m_targetLabel->m_fullText, c.label) << c.quest;
        EXPECT_EQ(window->CountText(), c.count) << c.quest;
    }
    // Closing takes the window out at once, without ProcessInput, so the pointer must not be used
    // after this line.
    window->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_QUESTDETAIL), nullptr);
}

// The hunt-count packet: [2..3] length [4..5] not read, then per record
// [0..3] quest id [4..7] monster id [8..9] goal [10..11] count done.
TEST_F(QuestDetailWnd, TheHuntCountPacketRefreshesTheShownCount) {
    CGameMode game;
    // A failed ASSERT inside the lambda leaves only the lambda, so the steps that depend on the
    // window have to stay inside it.
    WithGameMode(game, [&] {
        UIQuestDetailWnd* window = Show(kHunt);
        ASSERT_NE(window, nullptr);
        // The third target is chosen first because the record below is for monster 1031; with
        // another target shown, its new count would not appear in the text.
        window->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0);
        // The length 18 covers the six header bytes and one record of twelve.
        std::vector<std::uint8_t> packet = {0xb5, 0x02, 18, 0, 1, 0};
        // The numbers are low byte first: 59 1b is 0x1b59 or 7001, and 07 04 is 0x0407 or 1031.
        // Goal 20 and count 13 differ from each other and from the stored 9, so the check tells
        // which field was taken.
        const std::uint8_t record[12] = {0x59, 0x1b, 0, 0, 0x07, 0x04, 0, 0, 20, 0, 13, 0};  // 7001, 1031
        packet.insert(packet.end(), record, record + 12);
        ASSERT_TRUE(FeedZone(game, packet));
        EXPECT_EQ(window->m_huntCounts[2], 13);
        EXPECT_EQ(window->CountText(), "13");
        EXPECT_EQ(window->m_targetNames.size(), 3u) << "names unchanged";
    });
}

}  // namespace
