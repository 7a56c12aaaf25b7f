// The skill tree window made by the manager on session skill-tree lists: tabs,
// scrolling, the cells under the mouse, the chain of prerequisites with its
// marks and pin, raising in both views, Apply and Reset through the recording
// mode, the use-level arrows, the description pop-up's place, drags and use by
// double click.
#include "tests/wnd/char/SkillListFixture.h"

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "tests/support/GameBodyMode.h"
#include "tests/support/KeptWindows.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIMenuList.h"
#include "wnd/char/SkillCharPreview.h"
#include "wnd/char/UISkillListWnd.h"

using namespace skilllisttest;

namespace {

// A window that keeps the messages it is sent: the skill-description window's stand-in.
struct Probe : UIWindow {
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // The sender is not kept; the order is message, a, b, c, d, and the description test
        // compares five numbers in that order.
        got.push_back({message, a, b, c, d});
        return 0;
    }
    std::vector<std::vector<std::intptr_t>> got;
};

// The last filled list's tab is the one shown: with lists 0 and 1 filled there are two tabs and
// index 1 opens. The strip's own current item has to agree with the window's m_curTab.
TEST_F(SkillListWnd, OneTabPerFilledListAndTheLastOneOpens) {
    struct Case {
        bool filled[3];
        int tabs, shown;
    } const kCases[] = {{{true, false, false}, 1, 0}, {{true, true, false}, 2, 1}, {{true, true, true}, 3, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tabs);
        windowMgr.RemoveAllWindows();
        // Assigning zero copies empties a list, so nothing from the case before adds a tab. The
        // ids 1, 2 and 3 tell the lists apart.
        for (int i = 0; i < 3; ++i)
            g_session.m_skillTreeLists[i].assign(c.filled[i] ? 1 : 0, Entry(1 + i, 0, 1, 5));
        UISkillListWnd* w = Make(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_tabStrip->m_itemCount, c.tabs);
        EXPECT_EQ(w->m_curTab, c.shown);
        EXPECT_EQ(w->m_tabStrip->m_curItem, c.shown);
    }
    // The session's rebuild (UM_REDRAW) adds the lists filled since, and shows the last.
    windowMgr.RemoveAllWindows();
    Fill(0, {Entry(1, 0, 1, 5)});
    Fill(1, {});
    Fill(2, {});
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    // The second list is filled while the window is already open, so its tab can only come from
    // the messages that follow.
    Fill(1, {Entry(2, 0, 1, 5)});
    w->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    EXPECT_EQ(w->m_tabStrip->m_itemCount, 2);
    EXPECT_EQ(w->m_curTab, 1);
    // A tab whose list is empty is refused and the strip goes back.
    w->SendMsg(w->m_tabStrip, UM_TABCHANGED, 2, 0, 0);
    // Index 2 stands for the third list, which is still empty, so the window stays on tab 1. Index
    // 0 is accepted next because its list has an entry.
    EXPECT_EQ(w->m_curTab, 1);
    w->SendMsg(w->m_tabStrip, UM_TABCHANGED, 0, 0, 0);
    EXPECT_EQ(w->m_curTab, 0);
}

// Seven cells make a row and six rows fit. Position 41 is the last cell of the sixth row (41 / 7 =
// 5) and needs no scrolling; 42 opens the seventh. The last first row is therefore highest / 7 -
// 5, as in 56 / 7 - 5 = 3.
TEST_F(SkillListWnd, TheTreeScrollsOnlyPastItsSixthRow) {
    const struct {
        int highest;
        bool scrolls;
        int maxRow;
    } kCases[] = {{41, false, 0}, {42, true, 1}, {48, true, 1}, {49, true, 2}, {56, true, 3}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.highest);
        windowMgr.RemoveAllWindows();
        Fill(0, {Entry(1, 0, 1, 5), Entry(2, c.highest, 1, 5)});
        UISkillListWnd* w = Make(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_needScroll, c.scrolls);
        // One wheel step of -120 goes down by up to three rows and stops at the last allowed first
        // row, so with a limit of 1 it moves only one.
        w->OnWheel(-120);
        EXPECT_EQ(w->m_firstRow, c.maxRow > 0 ? std::min(c.maxRow, 3) : 0);
        // The message answers with the rows really moved, not the rows asked for. No case has a
        // limit above 3, so the wheel has already reached it and a request for 100 moves 0.
        EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLLROWS, 100, 0, 0), c.maxRow - w->m_firstRow);
        EXPECT_EQ(w->m_firstRow, c.maxRow);
        // From row 3 at most, one page up is enough to reach the top, and the row does not go
        // below 0.
        w->SendMsg(nullptr, UM_SCROLLPAGEUP, 0, 0, 0);
        EXPECT_EQ(w->m_firstRow, 0);
    }
}

// Both views share CellAt, which gives -1 between cells and outside them. The tree's samples fit
// columns 68 apart from x 76 and rows 56 apart from y 20, each row taking 39 pixels: 20 + 56 + 39
// = 115 is already a miss. The last column ends sooner, at 504, and y 380 would fall in a seventh
// row, which is not shown.
TEST_F(SkillListWnd, CellsUnderTheMouse) {
    Fill(0, {Entry(1, 0, 1, 5)});
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    const struct {
        int x, y, cell;
    } kTree[] = {
        {76, 20, 0},   {100, 58, 0},  {101, 50, -1}, {75, 50, -1},  {144, 44, 1},  {168, 58, 1},  {169, 50, -1},
        {76, 100, 7},  {76, 115, -1}, {484, 330, 41}, {484, 339, -1}, {504, 50, 6}, {505, 50, -1}, {80, 19, -1},
        {80, 380, -1},
    };
    for (const auto& p : kTree) EXPECT_EQ(w->CellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
    w->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);  // the list view, 400 high: 10 rows
    // The rows shown come from the height: (400 - 62) / 32 is 10, the rest being dropped.
    ASSERT_EQ(w->m_shownRows, 10);
    const struct {
        int x, y, cell;
    } kList[] = {{40, 20, 0}, {39, 40, -1}, {200, 65, 0}, {200, 66, 1}, {40, 353, 9}, {40, 354, -1}};
    // List rows are 32 high from y 34, but the first also takes the space above it, down from y
    // 20. The second starts at 34 + 32 = 66 and the tenth ends before 34 + 320 = 354.
    for (const auto& p : kList) EXPECT_EQ(w->CellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
}

// The chain raises the prerequisites first, as far as the points go.
TEST_F(SkillListWnd, AClickRaisesThePrerequisitesFirst) {
    // Skill 6 needs skill 5 at level 5, and 5 starts at 2. Two points bring it only to 4; three
    // complete it but leave nothing for 6; with ten, three go to 5 and one to 6, leaving 6.
    const struct {
        int points;
        int prerequisite, skill, left;
    } kCases[] = {{2, 4, 0, 0}, {3, 5, 0, 0}, {10, 5, 1, 6}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.points);
        windowMgr.RemoveAllWindows();
        Fill(0, {Entry(5, 0, 2, 10), Entry(6, 1, 0, 10, {{5, 5}})});
        UISkillListWnd* w = Make(c.points);
        ASSERT_NE(w, nullptr);
        ClickCell(w, 1);
        EXPECT_EQ(LevelOf(w, 5), c.prerequisite);
        EXPECT_EQ(LevelOf(w, 6), c.skill);
        EXPECT_EQ(w->GetPointsLeft(), c.left);
        // The raise is pending, and Apply is enabled, even when the points ran out before the
        // clicked skill itself was reached.
        EXPECT_TRUE(w->m_pending);
        EXPECT_EQ(w->m_applyButton->m_isDisabled, 0);
        EXPECT_EQ(g_session.m_skillTreeLists[0].front().m_level, 2) << "the session is untouched";
    }
}

// Skill 5 is asked for twice, at 3 and at 5. The chain keeps it once, in its first place and with
// the higher level, and the skill under the mouse comes last with 0.
TEST_F(SkillListWnd, TheChainHoldsEachPrerequisiteOnceWithItsHighestLevel) {
    Fill(0, {Entry(5, 0, 0, 10), Entry(7, 2, 0, 10), Entry(6, 1, 0, 10, {{5, 3}, {7, 1}, {5, 5}})});
    Fill(1, {Entry(300, 0, 0, 10)});
    UISkillListWnd* w = Make(9);
    ASSERT_NE(w, nullptr);
    // With two filled lists the window opens on the second, so the first tab must be chosen before
    // its cells can be hovered.
    w->SendMsg(w->m_tabStrip, UM_TABCHANGED, 0, 0, 0);
    w->OnMouseHover(CellX(1), CellY(1));
    EXPECT_EQ(w->m_chain, (UISkillListWnd::LevelList{{5, 5}, {7, 1}, {6, 0}}));
    // Only prerequisites have a level text: the hovered skill's 0 and an id outside the chain both
    // give an empty string.
    EXPECT_EQ(w->GetChainLevelText(5), "5");
    EXPECT_EQ(w->GetChainLevelText(6), "");
    EXPECT_EQ(w->GetChainLevelText(99), "");
    // A prerequisite of the second tab's range marks that tab's entry until the mouse leaves.
    Fill(0, {Entry(5, 0, 0, 10), Entry(6, 1, 0, 10, {{300, 2}})});
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    // The mouse was last over cell 1, so it passes over cell 0 first to enter cell 1 anew with the
    // reloaded entries.
    w->OnMouseHover(CellX(0), CellY(0));
    w->OnMouseHover(CellX(1), CellY(1));
    // A fill of -1 means no mark. Skill 300 sits in the second list, so only the second tab is
    // coloured.
    EXPECT_EQ(w->m_tabStrip->m_itemFills, (std::vector<std::int32_t>{-1, 0xE1E7FC}));
    w->OnMouseHover(CellX(2), CellY(2));
    EXPECT_EQ(w->m_tabStrip->m_itemFills, (std::vector<std::int32_t>{-1, -1}));
    EXPECT_TRUE(w->m_chain.empty());
}

// The right button pins the chain of the cell under it. While pinned, hovering another cell leaves
// the chain as it is and a left click spends no point.
TEST_F(SkillListWnd, APinnedChainStaysAndRefusesRaises) {
    Fill(0, {Entry(5, 0, 1, 10), Entry(6, 1, 0, 10, {{5, 3}})});
    UISkillListWnd* w = Make(5);
    ASSERT_NE(w, nullptr);
    w->OnMouseHover(CellX(1), CellY(1));
    w->OnRBtnUp(CellX(1), CellY(1));
    EXPECT_TRUE(w->m_pinned);
    w->OnMouseHover(CellX(0), CellY(0));
    EXPECT_EQ(w->m_chain, (UISkillListWnd::LevelList{{5, 3}, {6, 0}}));
    ClickCell(w, 0);
    EXPECT_EQ(LevelOf(w, 5), 1);
    EXPECT_EQ(w->GetPointsLeft(), 5);
    EXPECT_FALSE(w->m_pending);
    w->OnRBtnUp(CellX(1), CellY(1));  // the pinned cell again: unpinned
    EXPECT_FALSE(w->m_pinned);
    w->OnMouseHover(CellX(0), CellY(0));
    // A skill without prerequisites has a chain of itself alone. Its 0 is not its level, which is
    // 1 here.
    EXPECT_EQ(w->m_chain, (UISkillListWnd::LevelList{{5, 0}}));
    w->OnRBtnUp(CellX(2), CellY(2));  // an empty cell pins too (it has no chain)
    w->OnRBtnUp(10, 300);             // no cell: unpinned, chain gone
    EXPECT_FALSE(w->m_pinned);
    EXPECT_TRUE(w->m_chain.empty());
}

// A click that comes before any still frame over the cell raises that cell's chain.
TEST_F(SkillListWnd, AClickRaisesTheCellPressedNotTheOneHoveredBefore) {
    Fill(0, {Entry(5, 0, 0, 10), Entry(6, 1, 0, 10)});
    UISkillListWnd* w = Make(5);
    ASSERT_NE(w, nullptr);
    w->OnMouseHover(CellX(0), CellY(0));
    // No hover comes between the earlier cell and this press, so the press itself has to work out
    // the chain of cell 1; using the hovered one would raise skill 5.
    w->OnLBtnDown(CellX(1), CellY(1));
    w->OnLBtnUp(CellX(1), CellY(1));
    EXPECT_EQ(LevelOf(w, 5), 0);
    EXPECT_EQ(LevelOf(w, 6), 1);
}

TEST_F(SkillListWnd, ListRowsRaiseOneLevelWhilePointsLast) {
    // Set before the window is made, so that it opens in the list view at once.
    g_session.m_isSimpleSkillWnd = 1;
    Fill(0, {Entry(5, 0, 1, 3), Entry(6, -1, 0, 2), Entry(7, 3, 2, 2)});
    UISkillListWnd* w = Make(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_w, 280);
    // Button i belongs to row i, at y 34 + 32 * i, and answers to command 177 + i. A button that
    // is not offered is parked at x -200.
    EXPECT_EQ(w->m_raiseButtons[0]->m_x, 78);
    EXPECT_EQ(w->m_raiseButtons[0]->m_y, 34);
    EXPECT_EQ(w->m_raiseButtons[1]->m_y, 66) << "a skill outside the tree shows in the list";
    EXPECT_EQ(w->m_raiseButtons[2]->m_x, -200) << "at its maximum";
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        w->SendMsg(w->m_raiseButtons[0], UM_COMMAND, 177, 0, 0);
        w->SendMsg(w->m_raiseButtons[0], UM_COMMAND, 177, 0, 0);  // level 3 of 3: the button went
        EXPECT_EQ(w->m_raiseButtons[0]->m_x, -200);
        EXPECT_EQ(LevelOf(w, 5), 3);
        EXPECT_EQ(w->GetPointsLeft(), 0);
        EXPECT_EQ(w->m_raiseButtons[1]->m_x, -200) << "no points left";
        // The command is sent although the button is parked: the handler must refuse by itself
        // when no points are left, not rely on the button being out of reach.
        w->SendMsg(w->m_raiseButtons[1], UM_COMMAND, 178, 0, 0);
        EXPECT_EQ(LevelOf(w, 6), 0);
    });
    EXPECT_TRUE(sent.empty()) << "nothing leaves before Apply";
}

// Skill 6 needs 5 at level 4, so the click spends all three points: two on 5 and one on 6. No
// keeps the pending raise, while Yes sends it and puts the window's copies back to the session's
// levels.
TEST_F(SkillListWnd, ApplySendsOneRequestPerLevelOnlyWhenAnsweredYes) {
    Fill(0, {Entry(5, 0, 2, 10), Entry(6, 1, 0, 10, {{5, 4}})});
    for (int answer : {int{ID_NO}, int{ID_YES}}) {
        SCOPED_TRACE(answer);
        windowMgr.RemoveAllWindows();
        std::vector<std::string> texts;
        AnswerBoxes(answer, &texts);
        UISkillListWnd* w = Make(3);
        ASSERT_NE(w, nullptr);
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            ClickCell(w, 1);
            ASSERT_EQ(LevelOf(w, 6), 1);
            w->SendMsg(w->m_applyButton, UM_COMMAND, 209, 0, 0);
        });
        EXPECT_EQ(texts.size(), 1u);
        if (answer == ID_YES) {
            // The prerequisite's requests go first, one for each level gained.
            EXPECT_EQ(sent, (std::vector<ModeCall>{{kSkillUp, 5, 0, 0}, {kSkillUp, 5, 0, 0}, {kSkillUp, 6, 0, 0}}));
            EXPECT_FALSE(w->m_pending);
            EXPECT_EQ(LevelOf(w, 5), 2) << "the copies wait for the server's answer";
            EXPECT_EQ(w->GetPointsLeft(), 3);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(w->m_pending);
            EXPECT_EQ(LevelOf(w, 5), 4);
            // Reset takes everything back.
            w->SendMsg(w->m_resetButton, UM_COMMAND, 301, 0, 0);
            EXPECT_FALSE(w->m_pending);
            EXPECT_EQ(LevelOf(w, 5), 2);
            EXPECT_EQ(w->GetPointsLeft(), 3);
            EXPECT_EQ(w->m_applyButton->m_isDisabled, 1);
        }
    }
}

TEST_F(SkillListWnd, TheListViewAppliesWhatItsRowsRaised) {
    g_session.m_isSimpleSkillWnd = 1;
    Fill(0, {Entry(5, 0, 1, 5), Entry(6, 1, 0, 5)});
    AnswerBoxes(ID_YES, nullptr);
    UISkillListWnd* w = Make(4);
    ASSERT_NE(w, nullptr);
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        // Skill 6 is raised before skill 5 here, yet the requests leave as 5, 5, 6: they do not
        // follow the order of the clicks. The null sender shows that the command id alone picks
        // the row.
        w->SendMsg(nullptr, UM_COMMAND, 178, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, 177, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, 177, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, 209, 0, 0);
    });
    EXPECT_EQ(sent, (std::vector<ModeCall>{{kSkillUp, 5, 0, 0}, {kSkillUp, 5, 0, 0}, {kSkillUp, 6, 0, 0}}));
}

TEST_F(SkillListWnd, UseLevelArrowsStayBetweenOneAndTheLearnedLevel) {
    Fill(0, {Entry(28, 0, 3, 10), Entry(5, 1, 3, 10)});
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_downButtons[0]->m_x, 56);
    EXPECT_EQ(w->m_downButtons[0]->m_y, 70);
    EXPECT_EQ(w->m_upButtons[0]->m_x, 111);
    EXPECT_EQ(w->m_downButtons[1]->m_x, -200) << "not used at a chosen level";
    // In the first cell, command 42 is the up arrow and 0 the down arrow. From no chosen level, up
    // gives 1, 2, 3 and then stays at the learned 3; down gives 2, 1 and then stays at 1.
    const struct {
        int id, level;
    } kSteps[] = {{42, 1}, {42, 2}, {42, 3}, {42, 3}, {0, 2}, {0, 1}, {0, 1}};
    g_session.SetSkillUseLevel(28, 0);
    w->SendMsg(nullptr, UM_COMMAND, 0, 0, 0);
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 1) << "no level chosen: down gives 1";
    g_session.SetSkillUseLevel(28, 0);
    for (const auto& s : kSteps) {
        w->SendMsg(nullptr, UM_COMMAND, s.id, 0, 0);
        EXPECT_EQ(g_session.GetSkillUseLevel(28), s.level) << s.id;
    }
    // While a raise is pending the arrows are not offered.
    g_session.SetStatusValue(kSkillPoints, 1);
    // The window was made with no points, so it must refresh to take up the new one before the
    // click can raise anything.
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    ClickCell(w, 1);
    ASSERT_TRUE(w->m_pending);
    EXPECT_EQ(w->m_downButtons[0]->m_x, -200);
}

TEST_F(SkillListWnd, DoubleClickUsesADragCarriesTheUseLevel) {
    Fill(0, {Entry(28, 0, 4, 10), Entry(5, 1, 2, 10), Entry(6, 2, 0, 10)});
    // Changed before the window is made, because the window works on its own copies of the
    // entries.
    g_session.m_skillTreeLists[0].back().m_spCost = 0;
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    g_session.SetSkillUseLevel(28, 2);
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        for (int cell : {0, 1, 2}) {
            w->OnMouseHover(CellX(cell), CellY(cell));
            w->OnLBtnDblClk(CellX(cell), CellY(cell));
        }
    });
    ASSERT_EQ(sent.size(), 2u) << "the unlearned skill is not used";
    EXPECT_EQ(sent[0].message, MM_ID_113);
    // Skill 28 is used at its chosen level 2. Skill 5 has no chosen level and goes out with 0,
    // although its drag below carries the learned level 2.
    EXPECT_EQ(sent[0].b, 2);
    EXPECT_EQ(sent[1].b, 0);

    // Drags go through the game mode's drag record.
    struct DragCase {
        int cell, kind, id, level;
    } const kDrags[] = {{0, 8, 28, 2}, {1, 8, 5, 2}, {2, 0, 0, 0}};
    EXPECT_TRUE(GameBodyMode::RunBody([&](CGameMode& game) {
        for (const DragCase& d : kDrags) {
            // Cleared for each case, so a refused drag shows as zeros and not as the drag before
            // it. The unlearned skill in cell 2 must leave the record untouched.
            game.m_dragInfo = DragInfo{};
            w->OnLBtnDown(CellX(d.cell), CellY(d.cell));
            EXPECT_EQ(game.m_dragInfo.m_dragType, d.kind) << d.cell;
            EXPECT_EQ(game.m_dragInfo.m_dragIndex, d.id) << d.cell;
            EXPECT_EQ(game.m_dragInfo.m_dragSkillLevel, d.level) << d.cell;
        }
    }));
}

TEST_F(SkillListWnd, TheDescriptionFollowsTheHoveredSkillInsideTheScreen) {
    Fill(0, {Entry(5, 0, 2, 10), Entry(6, 6, 0, 10)});
    g_session.m_bShowSkillDescript = 1;
    auto* describe = KeepWindow<Probe>(WID_SKILLDESCRIBE);
    // The size matters: the placement checked below is worked out from this width and height.
    describe->Resize(200, 150);
    UISkillListWnd* w = Make(0);
    ASSERT_NE(w, nullptr);
    w->Move(40, 10);
    w->OnMouseHover(CellX(0), CellY(0));
    ASSERT_FALSE(describe->got.empty());
    EXPECT_EQ(describe->got.back(), (std::vector<std::intptr_t>{61, 5, 1, 2, 1}));
    EXPECT_EQ(describe->m_x, w->m_x + CellX(0) + 24);
    EXPECT_EQ(describe->m_y, w->m_y + CellY(0));
    EXPECT_EQ(describe->m_show, 1);
    w->OnMouseHover(CellX(6), CellY(6));  // past the right edge: to the left of the mouse
    // The 248 is the width of 200 plus the 24 pixel gap on both sides, so the window's right edge
    // ends 24 pixels left of the mouse.
    EXPECT_EQ(describe->m_x, w->m_x + CellX(6) + 24 - 248);
    // Past the bottom edge: above the mouse, never above the screen.
    w->m_y = 300;
    // Another cell is hovered first, so that cell 0 is entered again and the description placed
    // anew for the window's changed y.
    w->OnMouseHover(CellX(5) + 1, CellY(5));
    w->OnMouseHover(CellX(0), CellY(0));
    // Subtracting the height of 150 puts the description's bottom edge level with the mouse.
    EXPECT_EQ(describe->m_y, 300 + CellY(0) - 150);
    w->OnMouseHover(CellX(3), CellY(3));  // no skill there
    EXPECT_EQ(describe->m_show, 0);
    g_session.m_bShowSkillDescript = 0;
    w->OnMouseHover(CellX(0), CellY(0));
    EXPECT_EQ(describe->m_show, 0);
}

// A motion lasts 300 ms times the count, and three make a round. With count 2, 599 ms is still
// motion 0 and 600 ms is motion 1; after 1800 ms the round ends, the start moves to now and motion
// 0 begins again. A count of 0 gives motion 0 and leaves the start alone.
TEST(SkillPreview, EachOfThreeMotionsLastsThreeHundredMillisecondsAMotion) {
    const struct {
        std::uint32_t now;
        int count, motion;
        std::uint32_t start;
    } kCases[] = {{1000, 1, 0, 1000}, {1299, 1, 0, 1000}, {1300, 1, 1, 1000}, {1600, 1, 2, 1000},
                  {1900, 1, 0, 1900}, {1000 + 599, 2, 0, 1000}, {1000 + 600, 2, 1, 1000}, {1000 + 1800, 2, 0, 2800},
                  {1100, 0, 0, 1000}};
    for (const auto& c : kCases) {
        // MotionAt writes through this pointer, so each case needs its own fresh start.
        std::uint32_t start = 1000;
        EXPECT_EQ(skillpreview::MotionAt(c.now, c.count, &start), c.motion) << c.now << " " << c.count;
        EXPECT_EQ(start, c.start) << c.now << " " << c.count;
    }
}

}  // namespace
