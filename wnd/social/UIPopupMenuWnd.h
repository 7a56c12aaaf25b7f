// The context menu of text entries and separators that floats over every
// window at the mouse: a choice goes to the owner window, or to the current
// mode for the actor menu, and closes the menu.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIPopupMenuWnd : public UIFrameWnd {
public:
    enum {
        UM_FITSIZE = 30,
        UM_ADDSEPARATOR = 72,
        kActorMenuOwner = 182,  // names no window: the choice goes to the current mode
        kHalfRow = 7,
    };

    UIPopupMenuWnd() = default;
    // Flips to the other side of the point where the menu would leave the screen.
    void Move(int x, int y) override;
    void OnCreate(int, int) override {}
    void OnDraw() override;
    void OnMouseMove(int x, int y) override { OnMouseHover(x, y); }
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // UM_FITSIZE, UM_ADDITEM (text), UM_ADDSEPARATOR, UM_SETPARENTID (owner id).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The half-row under a local point, -1 outside the window.
    int HalfRowAt(int x, int y) const;
    // The text entry a half-row belongs to, counted from 0; -1 for a separator or none.
    int EntryAt(int halfRow) const;

    int m_ownerId = kActorMenuOwner;
    int m_hover = -1;
    int m_rowHeight = 14;
    std::vector<std::string> m_entries;  // a text entry takes two half-rows, a separator one

private:
    // Kept beside the texts so that an entry reading "-", or two equal entries
    // in a row, stay entries of their own.
    std::vector<bool> m_isSeparator;
    // The first half-row of the entry holding halfRow.
    int EntryStart(int halfRow) const;
};
