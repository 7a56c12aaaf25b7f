// The skill tree: the user's skills of one of up to three skill-tree lists,
// as a 7 x 6 grid of icons at the tree positions the skill-tree script gave
// them (560 x 400, with the character's figure) or as a list of 32-pixel rows
// (280 wide, resizable), switched by the minimise button. Raises are kept in
// the window's copies of the lists until Apply sends them one level at a time.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "session/SkillInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIMenuList;
class UIResizer;
class UIScrollBar;

class UISkillListWnd : public UIRecordFrameWnd {
public:
    static constexpr int kTreeWidth = 560, kTreeHeight = 400, kListWidth = 280, kListMaxHeight = 400;
    static constexpr int kTreeColumns = 7, kTreeRows = 6, kCells = kTreeColumns * kTreeRows;
    static constexpr int kTop = 20, kBottomMargin = 32, kRowHeight = 32;
    static constexpr int kRaiseButtons = 10;
    // Command ids: the use-level arrows (down 0-41, up 42-83), the list rows'
    // raise buttons, Apply, Reset and the description check box.
    static constexpr int kLevelDown = 0, kLevelUp = 42, kRaise = 177, kApply = 209, kReset = 301, kShowDescript = 151;
    // The message that uses a skill record (a SkillInfo*).
    static constexpr int kUseSkill = 58;
    static constexpr int kNoCell = -1;

    using LevelList = std::vector<std::pair<int, int>>;  // (skill id, level)

    UISkillListWnd() = default;
    ~UISkillListWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The view follows the session's option (m_isSimpleSkillWnd 0: the tree).
    static bool IsTreeView();
    // Columns, shown rows and the scroll range of the current view and tab.
    void UpdateMetrics();
    // Every child placed for the current view, scroll position and pending state.
    void LayoutControls();
    // The entry of a cell (tree view: tree position; list view: list place) of
    // the current tab, from the window's copy or the session's list; an empty
    // record when none.
    SkillInfo GetEntryAt(int cell, bool fromSession) const;
    // The entry of a skill id in the lists that have a tab.
    SkillInfo FindEntry(int skillId, bool fromSession) const;
    // Whether a window point lies in the skill area; the cell under it, or kNoCell.
    bool InArea(int x, int y) const;
    int CellAt(int x, int y) const;
    // Raises the skill (list view) or its chain (tree view) in the copies;
    // false when refused (no points, pinned, at its maximum, not found).
    bool RaiseSkill(int skillId);
    // The chain of the hovered tree cell: its prerequisites, each once with the
    // highest level asked, then the skill itself with level 0.
    void BuildNeedChain();
    // One skill-up request per raised level; then nothing is pending.
    void ApplyRaises();
    // The chain level of the skill as text; empty when not in the chain or below 1.
    std::string GetChainLevelText(int skillId) const;
    int GetPointsLeft() const { return m_pointsLeft; }
    int TabCount() const;

    UIMenuList* m_tabStrip = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_raiseButtons[kRaiseButtons] = {};
    UIBitmapButton* m_downButtons[kCells] = {};
    UIBitmapButton* m_upButtons[kCells] = {};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_descriptCheck = nullptr;
    UIResizer* m_resizer = nullptr;
    int m_hoveredCell = kNoCell;
    int m_curTab = 0;
    int m_firstRow = 0;
    int m_columns = kTreeColumns;
    int m_shownRows = kTreeRows;
    int m_pointsLeft = 0;
    bool m_needScroll = false;
    bool m_fullRedraw = true;
    bool m_pending = false;
    std::uint32_t m_previewStart = 0;
    std::vector<SkillInfo> m_lists[3];
    LevelList m_chain;
    LevelList m_pendingRaises;
    bool m_pinned = false;
    int m_pinnedCell = kNoCell;

private:
    void CopySessionLists();
    void Reload();
    void SwitchView();
    void ResizeView(int w, int h);
    void ChangeTab(int tab);
    void AddTabs(int from);
    void ClearTabMarks();
    int ScrollBy(int rows);
    void RaiseFromRow(int row);
    void Apply();
    void StepUseLevel(int index, int step);
    void ShowDescription(int x, int y);
    void HideDescription();
    void DrawListView();
    void DrawTreeView();
    void DrawPreview();
    void DrawIcon(int x, int y, const SkillInfo& entry, int tint);
    int SkillPoints() const;
};
