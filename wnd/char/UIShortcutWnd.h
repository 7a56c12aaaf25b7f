// The shortcut bar: 36 slots in four rows of nine, each a skill or an item,
// one to four rows shown. Slots are used by a double click and the hot keys,
// filled by drops; the slots live in the session (and on the server), the bar
// keeps a copy of what can be used now.
#pragma once
#include "session/SessionRecords.h"
#include "ui/UIRecordFrameWnd.h"

class UIResizer;

class UIShortcutWnd : public UIRecordFrameWnd {
public:
    UIShortcutWnd() = default;
    static constexpr int kSlots = 36, kColumns = 9, kMaxRows = 4, kRowHeight = 33, kColumnWidth = 29;
    // The hot keys' message: use the slot of (column, row).
    static constexpr int kUseShortcut = 41;
    static constexpr int kFromShortcut = 7;  // the drag record's source kind

    bool IsDataDependent() override { return true; }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void SetShow(int show) override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The slot under the window point (page x 9 + column), or -1; sets the
    // session's shortcut page to the row whenever the point is over the rows.
    int HitTest(int x, int y);
    // Rebuilds the copies from the session: only entries usable now.
    void Refresh();
    void UseSlot(int slot);
    // The balloon text of the slot (the key text alone for an empty one).
    std::string ToolTipText(int slot) const;

    ShortcutSlot m_slots[kSlots] = {};
    int m_slotCount = kSlots;
    int m_hoverColumn = -1;
    UIResizer* m_resizer = nullptr;
    int m_maxRows = kMaxRows;
    int m_shownRows = 1;
    int m_hoverRow = -1;

private:
    void CycleRows(int shown);
    void ResizeByGrip(int height);
    void FitRows();
    void BeginDrag(int slot);
    void ShowDescription(int slot, int x, int y);
};
