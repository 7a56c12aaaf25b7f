/*
 * Adds picking and keyboard stepping to either of two list bases. Mouse moves and the selection
 * messages change m_curSel, and OnDraw turns it into the highlight. A release or UM_RETURN sends a
 * row to the owner and then closes the window that holds the DropDownList role. m_topRow is the
 * first row drawn, so code that moves the selection must also keep it in step.
 */
#include "ui/controls/UIDropList.h"

#include <algorithm>

#include "ui/SkinMgr.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIColorListBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

std::uint32_t Chip(int column, int row) {
    int rgb[3];
    GetColorChip(column, row, &rgb[0], &rgb[1], &rgb[2]);
    return RgbToGdi(rgb);
}

// The list calls this last, after the owner has been told, and touches no member afterwards. Keep
// that order, because the list may itself sit inside the deleted window.
void CloseDropDownHost() {
    if (windowMgr.GetRoleWindow(WindowRole::DropDownList))
        windowMgr.DeleteWindow(windowMgr.RoleId(WindowRole::DropDownList));
}

}  // namespace

template <class List>
UIWindow* UIDropListOf<List>::Owner(bool parentFallback) const {
    // The id is looked up at every call and no pointer is kept. When nothing is found the callers
    // get the parent or null, and skip the message on null.
    if (UIWindow* owner = windowMgr.GetWindow(m_ownerId)) return owner;
    return parentFallback ? this->m_parent : nullptr;
}

template <class List>
void UIDropListOf<List>::Resize(int w, int h) {
    List::Resize(w, h);
    this->m_topRow = 0;
    if (!this->m_scrollBar) return;
    this->m_scrollBar->SetPos(0);
    if (this->m_isScrollBarShown) this->m_scrollBar->Invalidate();
}

template <class List>
void UIDropListOf<List>::OnMouseMove(int x, int y) {
    const int row = this->RowAt(x, y);
    // Moves within one row cause no redraw. Outside the rows the value is -1, which matches no row
    // and removes the highlight.
    if (row == this->m_curSel) return;
    this->m_curSel = row;
    this->Invalidate();
}

template <class List>
void UIDropListOf<List>::OnLBtnUp(int x, int y) {
    // The row comes from the release point, not from the last highlight, so a release outside the
    // rows reports -1.
    this->m_curSel = this->RowAt(x, y);
    if (UIWindow* owner = Owner(true)) owner->SendMsg(nullptr, UM_COMBOBOX_SELECTED, this->m_curSel, 0, 0, 0);
    CloseDropDownHost();
}

template <class List>
void UIDropListOf<List>::UpdateScrollBar() {
    List::UpdateScrollBar();
    if (!this->m_isScrollBarShown) return;
    const int visible = this->VisibleRows();
    if (this->m_curSel < this->m_topRow) this->m_topRow = this->m_curSel;
    // With 5 visible rows and row 7 selected the top becomes 7 - 5 + 1 = 3, so rows 3 to 7 show.
    if (this->m_curSel >= this->m_topRow + visible) this->m_topRow = this->m_curSel - visible + 1;
    // Also repairs a selection of -1, which the step above would have turned into a top row of -1.
    this->m_topRow = std::clamp(this->m_topRow, 0, std::max(0, this->RowCount() - visible));
    if (this->m_scrollBar) this->m_scrollBar->SetPos(this->m_topRow);
}

template <class List>
std::intptr_t UIDropListOf<List>::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    const int count = this->RowCount();
    switch (message) {
    case UM_RETURN:
        // No parent fallback here: without an owner the choice is dropped, yet the host still
        // closes.
        if (UIWindow* owner = Owner(false)) owner->SendMsg(nullptr, UM_COMBOBOX_SELECTED, this->m_curSel, 0, 0, 0);
        CloseDropDownHost();
        return 0;
    case UM_SELPREV:
        if (count == 0) return 0;
        this->m_curSel = std::max(0, this->m_curSel - 1);
        if (this->m_curSel < this->m_topRow) this->m_topRow = this->m_curSel;
        UpdateScrollBar();
        this->Invalidate();
        return 0;
    case UM_SELNEXT: {
        if (count == 0) return 0;
        this->m_curSel = std::min(this->m_curSel + 1, count - 1);
        // m_extraRows is taken off the visible rows, as in OnDraw. With ten rows, 6 visible, 1
        // extra and row 5 selected, g is 0, the top moves from 0 to 1 and rows 1 to 5 are drawn.
        const int g = this->m_curSel + this->m_extraRows - this->VisibleRows();
        if (g >= this->m_topRow) this->m_topRow = g + 1;
        UpdateScrollBar();
        this->Invalidate();
        return 0;
    }
    case UM_ADDITEM:
        AddRow(a, b);
        this->Invalidate();
        return 0;
    case UM_SETCURSEL:
        // The clamp works on the wide value, so the narrowing to int cannot wrap. With 5 rows, 9
        // becomes 5 and then 4, and -3 becomes -1 and then 0. An empty list gives 0.
        this->m_curSel = std::max(0, std::min(static_cast<int>(std::clamp<std::intptr_t>(a, -1, count)), count - 1));
        UpdateScrollBar();
        this->Invalidate();
        return 0;
    case UM_SETPARENTID: m_ownerId = static_cast<std::int32_t>(a); return 0;
    default: return List::SendMsg(sender, message, a, b, c, d);
    }
}

template <class List>
void UIDropListOf<List>::OnDraw() {
    const int w = this->m_w, h = this->m_h;
    this->ClearSurface(Chip(6, 6));
    this->DrawBox(1, 1, w - 2, h - 2, Chip(2, 2));
    struct Corner {
        const char* name;
        bool right, bottom;
    };
    const Corner corners[] = {
        {"유저인터페이스\\basic_interface\\sysboxs_lu.bmp", false, false},
        {"유저인터페이스\\basic_interface\\sysboxs_ld.bmp", false, true},
        {"유저인터페이스\\basic_interface\\sysboxs_ru.bmp", true, false},
        {"유저인터페이스\\basic_interface\\sysboxs_rd.bmp", true, true},
    };
    for (const Corner& corner : corners) {
        int bw = 0, bh = 0;
        // Right and bottom corners are placed by the bitmap's size, so one that cannot be measured
        // is left out.
        if (!MeasureBitmap(corner.name, true, &bw, &bh)) continue;
        this->DrawBitmapByName(corner.right ? w - bw : 0, corner.bottom ? h - bh : 0, corner.name, false);
    }
    const int rowHeight = this->m_rowHeight;
    const int end = std::min(this->m_topRow + this->VisibleRows() - this->m_extraRows, this->RowCount());
    for (int i = std::max(0, this->m_topRow); i < end; ++i) {
        const int y = (i - this->m_topRow) * rowHeight;
        if (i == this->m_curSel) this->DrawBox(3, y + 1, w - 6, rowHeight - 2, Chip(6, 2));
        this->TextOut(3 - this->m_hScrollPos, y + 2, this->m_items[static_cast<std::size_t>(i)].c_str(), 0, 0, 12,
                      RowColor(i));
    }
    // Painted after the rows, to cover long text that runs under the scroll bar.
    if (this->m_isScrollBarShown) this->DrawBox(w - 16, 0, 16, h, Chip(2, 2));
    if (this->m_parent) this->m_parent->Invalidate();
}

// The member bodies exist in this source alone, so a further list base needs its own instantiation
// here or it will not link.
template class UIDropListOf<UIListBox>;
template class UIDropListOf<UIColorListBox>;
