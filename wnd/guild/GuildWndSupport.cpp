/*
 * Helpers for message passing, menus, grid drawing and the arithmetic of scrolled lists. A RowList
 * holds pointers to state owned by the caller, so UpdateScrollBar and ScrollRows change the
 * caller's own first row and scroll flag. WheelRows sends UM_SCROLLROWS to the page, a message
 * ScrollRows can work out; the moved callback then has to bring the row back into range, for which
 * UpdateScrollBar has the needed clamp.
 */
#include "wnd/guild/GuildWndSupport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"

namespace guildwnd {

namespace {
constexpr int kTextTargetKind = 14;
}  // namespace

const std::string kUi = "유저인터페이스\\";
// Built from kUi, which must stay above it, as these objects are initialized in their order of
// definition.
const std::string kBasic = kUi + "basic_interface\\";

std::string Printf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output longer than 511 characters is cut off. A std::string argument must be passed as
    // c_str(), because it goes through a variable argument list.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::intptr_t ToMode(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, c) : 0;
}

UIBitmapButton* AddUiButton(UIWindow* parent, const char* base, int x, int y, int id) {
    const std::string name = kUi + base;
    return MakeBitmapButton(parent, name + ".bmp", name + "_a.bmp", name + "_b.bmp", x, y, id);
}

void OpenMenu(const std::vector<GuildMenuItem>& items, int ownerId) {
    if (items.empty()) return;
    UIWindow* menu = windowMgr.MakeWindow(WID_POPUPMENU);
    if (!menu) return;
    for (const GuildMenuItem& item : items)
        menu->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(item.m_text.c_str()), 0, 0);
    menu->SendMsg(nullptr, UM_SETPARENTID, ownerId, 0, 0);
    // Sent after the entries are in, so the size can follow them; the menu is placed last, once
    // that size is settled.
    menu->SendMsg(nullptr, UIPopupMenuWnd::UM_FITSIZE, 0, 0, 0);
    PlaceMenuAtMouse(menu);
}

bool OpenSkillTextInput(int skillId, int targetKind) {
    if (targetKind != kTextTargetKind) return false;
    if (UIWindow* input = windowMgr.MakeWindow(WID_SKILLTEXTINPUT))
        input->SendMsg(nullptr, UISkillTextInputWnd::UM_SETSKILLINFO, skillId, 0, 0);
    // The answer depends on the target kind alone, so it is also true when the window could not be
    // made.
    return true;
}

void ChipBox(UIWindow* window, int x, int y, int w, int h, int column, int row) {
    window->DrawBox(x, y, w, h, GetColorChipValue(column, row));
}

void DrawGrid(UIWindow* page, const GridColumn* columns, std::size_t count, int rows, int step, int cellHeight,
              int height) {
    ChipBox(page, 4, 45, page->m_w - 22, height, 14, 6);
    // Band k = 0 is the header, so rows + 1 bands are drawn: 3 rows at step 20 have their tops at
    // 46, 66, 86 and 106.
    for (int k = 0; k <= rows; ++k)
        for (std::size_t i = 0; i < count; ++i)
            ChipBox(page, columns[i].x, 46 + step * k, columns[i].width, cellHeight, 2, 2);
    for (std::size_t i = 0; i < count; ++i)
        page->TextOut(columns[i].x + 3, 49, GetMsgString(columns[i].header), 0, 0, 12, 0);
}

void Park(std::initializer_list<UIWindow*> controls) {
    for (UIWindow* control : controls)
        if (control) control->Move(-200, -200);
}

void UpdateScrollBar(UIScrollBar* bar, const RowList& list, int count) {
    // Rounded up so that a part-filled last row counts: 23 entries at 2 per row make 12 rows, and
    // with 5 visible the first row may go from 0 to 7. perRow must not be 0.
    const int rows = (count + list.perRow - 1) / list.perRow;
    const int over = rows - list.visibleRows;
    if (over > 0) {
        *list.scrollable = 1;
        if (bar) bar->SetRange(over, list.visibleRows, rows);
        *list.firstRow = std::clamp(*list.firstRow, 0, over);
        if (bar) bar->SetPos(*list.firstRow);
    } else {
        *list.scrollable = 0;
        *list.firstRow = 0;
        if (bar) bar->SetRange(0, list.visibleRows, rows);
    }
    if (bar) bar->Invalidate();
}

std::intptr_t ScrollRows(const RowList& list, int message, std::intptr_t a, const std::function<void()>& moved) {
    const int old = *list.firstRow;
    // A message other than the two tested below pages down. A page is one row less than the
    // visible count, so one row of the old view stays in sight.
    int wanted = old + (list.visibleRows - 1);
    if (message == UM_SCROLLROWS) wanted = old + static_cast<int>(a);
    else if (message == UM_SCROLLPAGEUP) wanted = old - (list.visibleRows - 1);
    if (wanted != old) {
        *list.firstRow = wanted;
        moved();
    }
    // Read again after moved(), so the caller learns the real change: from row 3 with 8 visible, a
    // page down wants row 10, and if moved() holds it at 7 the answer is 4.
    return *list.firstRow - old;
}

void SelectRow(UIWindow* page, std::int32_t* selection, int index) {
    if (index == *selection) return;
    *selection = index;
    page->Invalidate();
}

void WheelRows(UIWindow* page, UIScrollBar* bar, const RowList& list, int delta) {
    if (!*list.scrollable) return;
    // With a single visible row the step is 0 and the wheel moves nothing.
    const int step = std::min(list.visibleRows - 1, 3);
    const bool down = delta < 0;
    page->SendMsg(bar, UM_SCROLLROWS, down ? step : -step, 0, 0);
}

int RowEntry(int firstRow, int perRow, int row, int count) {
    // This is the first entry of the row: firstRow 2, row 1 and 2 per row give (2 + 1) * 2 = 6,
    // which becomes -1 if only 6 entries exist.
    const int index = (firstRow + row) * perRow;
    return index >= 0 && index < count ? index : -1;
}

}  // namespace guildwnd
