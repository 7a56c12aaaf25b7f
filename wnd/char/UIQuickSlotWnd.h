// The quick slots: a small bar of two extra shortcut slots (the session's
// slots 36 and 37), filled by dragging a skill or an item onto them and used
// by a double click. It has no hot key; right of the slots is its drag handle.
#pragma once
#include <cstdint>

#include "session/ItemInfo.h"
#include "session/SessionRecords.h"
#include "ui/UIRecordFrameWnd.h"

class UIQuickSlotWnd : public UIRecordFrameWnd {
public:
    static constexpr int kSlots = 2;
    static constexpr int kFirstSessionSlot = 36;  // the two slots after the shortcut bar's 36
    static constexpr int kDragKind = 16;          // the drag record's source kind of these slots
    static constexpr int kHandleX = 60;           // from here on the window is its drag handle

    UIQuickSlotWnd() = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int, int) override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    // UM_REFRESHITEM, UM_SETWNDINFO (the record, then a refresh) and UM_SHORTCUTKEY (use slot a).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The slot under a window point, or -1.
    static int SlotAt(int x, int y);
    // The copies again from the session's quick slots: only what can be used now.
    void Refresh();
    void UseSlot(int slot);
    // The tool-tip of a slot copy; empty for an empty slot.
    std::string ToolTipText(int slot) const;

    int m_hoveredSlot = -1;
    ShortcutSlot m_slots[kSlots] = {};

private:
    void DrawSlot(int slot);
    ItemInfo m_describedItem;
};
