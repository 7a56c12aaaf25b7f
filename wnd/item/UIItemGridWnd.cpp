/*
 * Lays out, scrolls, resizes and hit-tests a grid of item records that subclasses fill. Window
 * size gives m_columns and m_rows, the list length and m_startRow give the scroll range, and
 * drawing and hit testing both skip m_startRow x m_columns records before counting visible cells.
 * These values depend on each other, so a change of list or size has to end in UpdateScrollBar,
 * which also brings m_startRow back into range. Scroll and resize requests arrive as messages
 * through the virtual SendMsg, where a subclass can replace them.
 */
#include "wnd/item/UIItemGridWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

constexpr char kResizeBitmap[] = "유저인터페이스\\btn_resize.bmp";
constexpr char kLeftBorder[] = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr char kRightBorder[] = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr int kBorderStep = 8;
constexpr int kGripDirectionCorner = 7;

// Rounds up, so a part step still gets a piece: 82 / 8 gives 11. Zero or negative lengths give 0
// and draw nothing.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

std::uint32_t Chip(int column, int row) { return item_wnd::ChipColour(column, row); }

int BitmapWidth(const char* name) {
    CResHandle handle = CResMgr::GetInstance()->Get(ResolveSkinPath(name).c_str());
    const auto* bitmap = handle.As<CBitmapRes>();
    return bitmap ? bitmap->m_width : 0;
}

}  // namespace

UIItemGridWnd::UIItemGridWnd() { m_showItemNum = 1; }

bool UIItemGridWnd::IsHiddenRecord(const ItemInfo& item) {
    return CSession::IsPetEggItem(item.GetItemId()) && item.m_isDamaged != 0;
}

// The skipped rows count list records, hidden ones included, while cells count visible records
// only. With 7 columns, start row 1 and a hidden record at position 8, cell 0 is position 7 and
// cell 1 is position 9. ForEachVisible follows the same rule; change both together or clicks will
// hit other items than those drawn.
int UIItemGridWnd::ListPosOfCell(int cell) const {
    if (m_columns < 1 || cell < 0) return -1;
    const long long skip = static_cast<long long>(m_startRow) * m_columns;
    int v = 0;
    long long position = 0;
    for (const ItemInfo& item : m_itemList) {
        const long long p = position++;
        if (p < skip || IsHiddenRecord(item)) continue;
        if (v++ == cell) return static_cast<int>(p);
    }
    return -1;
}

// Returns a copy, so changes to it do not reach the list.
ItemInfo UIItemGridWnd::GetItemByListPos(int position) const {
    if (position < 0 || position >= static_cast<int>(m_itemList.size())) return ItemInfo();
    return m_itemList[static_cast<std::size_t>(position)];
}

// With 7 columns, the point (110, 60) is column 70 / 32 = 2 and row 43 / 32 = 1, hence cell 2 + 7
// = 9. The bounds are tested before dividing, because a small negative offset would otherwise
// truncate to column or row 0.
ItemInfo UIItemGridWnd::GetItemAtPoint(int x, int y) const {
    if (x < kGridLeft || x >= m_w - 20 || y < kTitleHeight || y >= kTitleHeight + kCell * m_rows) return ItemInfo();
    const int column = (x - kGridLeft) / kCell;
    if (column > m_columns - 1) return ItemInfo();
    return GetItemByListPos(ListPosOfCell(column + (y - kTitleHeight) / kCell * m_columns));
}

int UIItemGridWnd::GetListPosAtPoint(int x, int y) const {
    if (x < kGridLeft || y < kTitleHeight || y >= kTitleHeight + kCell * m_rows) return -1;
    const int column = std::min((x - kGridLeft) / kCell, m_columns - 1);
    return ListPosOfCell(column + (y - kTitleHeight) / kCell * m_columns);
}

// Rows are rounded up: 30 records in 7 columns make 5 rows, and with 3 rows shown the start row
// may run from 0 to 2. If the list now fits, the start row returns to 0, so that a shortened list
// is not left scrolled out of view.
void UIItemGridWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int columns = std::max(m_columns, 1);
    const int total = static_cast<int>((m_itemList.size() + columns - 1) / columns);
    const int extra = total - m_rows;
    if (extra > 0) {
        m_isScrollable = 1;
        m_scrollBar->SetRange(extra, m_rows, total);
        m_startRow = std::clamp(m_startRow, 0, extra);
        m_scrollBar->SetPos(m_startRow);
    } else {
        m_isScrollable = 0;
        m_startRow = 0;
        m_scrollBar->SetRange(0, m_rows, total);
        m_scrollBar->SetPos(0);
    }
    m_scrollBar->Invalidate();
}

// The addition is done in 64 bits and held within 2^30 to avoid int overflow; UpdateScrollBar then
// limits the result to the real range. The return value is what remains: from row 1 with a last
// start row of 2, a request for 3 answers 1.
int UIItemGridWnd::ScrollBy(int rows) {
    const int old = m_startRow;
    m_startRow = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + rows, -(1 << 30), 1 << 30));
    if (m_startRow != old) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_startRow - old;
}

void UIItemGridWnd::OnWheel(int delta) {
    if (!m_isScrollable) return;
    // At most three rows, and fewer in a low window so that one row stays in view: 2 rows shown
    // scroll by 1.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(m_scrollBar, UM_SCROLLROWS, delta < 0 ? step : -step, 0, 0);
}

void UIItemGridWnd::DragAndDrop(int x, int y, const DragInfo* info) { UIWindow::DragAndDrop(x, y, info); }

bool UIItemGridWnd::ResizeToCells(int w, int h) {
    w = std::clamp(w, 232, 320);
    h = std::clamp(h, 102, 240);
    // Division truncates toward zero, so widths snap toward 280 from both sides: 250 becomes 280,
    // 232 becomes 248 and 320 becomes 312. That gives 7, 6 and 8 columns.
    const int width = 280 + kCell * ((w - 280) / kCell);
    const int height = kChromeHeight + kCell * ((h - kChromeHeight) / kCell);
    if (width == m_w && height == m_h) return false;
    // The new size has to be in place first, since the grip and scroll bar are positioned from m_w
    // and m_h, and the scroll range needs the new rows and columns.
    Resize(width, height);
    m_columns = (width - kGridLeft) / kCell;
    m_rows = (height - kChromeHeight) / kCell;
    PlaceGripAndScrollBar(kTitleHeight, height - kChromeHeight);
    UpdateScrollBar();
    return true;
}

void UIItemGridWnd::PlaceGripAndScrollBar(int scrollTop, int scrollLength) {
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(m_w - 15, scrollTop);
        m_scrollBar->Resize(m_scrollBar->m_w, std::max(scrollLength, 0));
    }
}

std::intptr_t UIItemGridWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SCROLLROWS: return ScrollBy(static_cast<int>(std::clamp<std::intptr_t>(a, -(1 << 30), 1 << 30)));
    // A page is one row less than the window shows, so the row at the edge stays visible as a
    // guide.
    case UM_SCROLLPAGEUP: return ScrollBy(1 - m_rows);
    case UM_SCROLLPAGEDOWN: return ScrollBy(m_rows - 1);
    // Only a drag of the corner grip changes the size here; other directions still refresh the
    // snap rectangle.
    case UM_RESIZE:
        if (a == kGripDirectionCorner) ResizeToCells(static_cast<int>(b), static_cast<int>(c));
        windowMgr.UpdateSnapRect(this);
        return 0;
    case UM_COMMAND:
    case UM_REFRESHITEM: return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

WndInfo* UIItemGridWnd::CheckedRecord(std::intptr_t value) {
    auto* record = reinterpret_cast<WndInfo*>(value);
    // The value is a pointer passed as a number, so it is looked up among the known records before
    // it is used as one.
    const WndInfoInstance* instance = FindWndInfoInstance(record);
    if (!instance) return nullptr;
    ValidateWndInfo(instance->kind, record, windowMgr.GetScreenWidth(), windowMgr.GetScreenHeight(), instance->index);
    return record;
}

void UIItemGridWnd::TakeRecord(std::intptr_t value, int gripDirection) {
    WndInfo* record = CheckedRecord(value);
    if (!record) return;
    m_wndInfo = record;
    // Goes through the virtual SendMsg, so a subclass's own resize step applies. With the base
    // handler, a direction other than the corner leaves the size unchanged.
    SendMsg(this, UM_RESIZE, gripDirection, record->w, record->h);
    Move(record->x, record->y);
}

// The last piece may run up to 7 pixels past the length: 82 pixels take 11 pieces, 88 pixels in
// all. The callers here draw the button bar afterwards.
void UIItemGridWnd::DrawBorders(int leftTop, int leftLength, int rightLength) {
    for (int i = 0, n = CeilDiv(leftLength, kBorderStep); i < n; ++i)
        DrawBitmapByName(0, leftTop + i * kBorderStep, kLeftBorder, false);
    const int right = m_w - BitmapWidth(kRightBorder);
    for (int i = 0, n = CeilDiv(rightLength, kBorderStep); i < n; ++i)
        DrawBitmapByName(right, kTitleHeight + i * kBorderStep, kRightBorder, false);
}

// Fills what whole cells leave over. For a width of 280 the left box is 220 % 32 = 28 wide; for a
// length of 82 the lower box starts below two rows, at y 81, and is 18 high.
void UIItemGridWnd::DrawFill(int length) {
    const std::uint32_t fill = Chip(2, 2);
    DrawBox(20, kTitleHeight, (m_w - 60) % kCell, length, fill);
    DrawBox(20, kTitleHeight + kCell * (length / kCell), m_w - 24, length % kCell, fill);
}

void UIItemGridWnd::OnDraw() {
    // Cells and name rows do not cover the whole surface: start from the key colour.
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(false, "");
    // At title height the window is folded, and nothing below the bar is drawn.
    if (m_h == kTitleHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBorders(kTitleHeight, length, length);
    DrawFill(length);
    DrawButtonBar(m_btnBarType ? 2 : 0, 1);
    const int columns = (m_w - kGridLeft) / kCell, rows = length / kCell;
    // Slots are drawn for the whole grid before the icons, so empty cells show a slot and icons
    // lie on top of theirs.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) DrawItemSlot(kGridLeft + kCell * c, kTitleHeight + kCell * r);
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int c, int r, int) {
        const int x = kGridLeft + 4 + kCell * c, y = kTitleHeight + 4 + kCell * r;
        if (m_showItemNum)
            DrawItem(x, y, item, false, false);
        else
            DrawItemIcon(x, y, item, false);
    });
}

void UIItemGridWnd::MakeGrip(int direction) {
    m_resizer = new UIResizer;
    m_resizer->SetBitmap(kResizeBitmap);
    m_resizer->SetDirection(direction);
    m_resizer->SetColors(static_cast<int>(0xFFFF00FF), static_cast<int>(0xFFFF00FF));
    m_resizer->Create(16, 16);
    m_resizer->Move(m_w - 15, m_h - 15);
    AddChild(m_resizer);
}

UILabel* UIItemGridWnd::MakeLabel(int x, int y, int w, bool shadow, const char* text) {
    auto* label = new UILabel;
    label->Create(w, 15);
    label->Move(x, y);
    label->m_hasShadow = shadow ? 1 : 0;
    AddChild(label);
    label->SetText(text, 0);
    return label;
}

UIWindow* UIItemGridWnd::MakeButton(const char* base, int id, int x, int y) {
    return item_wnd::AddSkinButton(this, std::string("유저인터페이스\\") + base, x, y, id);
}

// Until this has run, UpdateScrollBar returns early and the start row is not limited to the list.
void UIItemGridWnd::MakeScrollAndGrip(int gripDirection, int scrollLength) {
    MakeGrip(gripDirection);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(m_w - 15, 14, 1, scrollLength);
    AddChild(m_scrollBar);
}

bool UIItemGridWnd::ResizeFrom120(int w, int h) {
    w = std::clamp(w, 232, 320);
    h = std::clamp(h, 120, 240);
    const int width = 280 + kCell * ((w - 280) / kCell);
    // Heights count from 120 here, not from the chrome height: 200 becomes 184 with 146 / 32 = 4
    // rows. The 18 pixels left below the rows are covered by DrawFill.
    const int height = 120 + kCell * ((h - 120) / kCell);
    if (width == m_w && height == m_h) return false;
    Resize(width, height);
    m_columns = (width - kGridLeft) / kCell;
    m_rows = (height - kChromeHeight) / kCell;
    PlaceGripAndScrollBar(14, height - kChromeHeight);
    UpdateScrollBar();
    return true;
}

void UIItemGridWnd::HoverCount(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    // Index 0 marks an empty record, so there is no balloon off the grid or over an empty cell.
    if (item.m_itemIndex == 0) return;
    const std::string text = item.GetDisplayName() + " " + std::to_string(item.m_num) + " " + GetMsgString(588);
    // The balloon's top at 1 + 32 x the cell row; ShowCellBalloon sets it 16 above the y given.
    item_wnd::ShowCellBalloon(this, text, kGridLeft + kCell * ((x - kGridLeft) / kCell),
                              1 + kCell * ((y - kTitleHeight) / kCell) + 16, item);
}

// The caller adds its own rows after this and should stop on false, as a folded window has no list
// area.
bool UIItemGridWnd::DrawListFrame(bool baseIcon, const char* title, int barSkin) {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(baseIcon, title);
    if (m_h == kTitleHeight) return false;
    const int length = m_h - kChromeHeight;
    DrawBorders(kTitleHeight, length, length);
    DrawFill(length);
    DrawButtonBar(barSkin, 1);
    return true;
}
