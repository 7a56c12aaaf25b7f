/*
 * Edits which options are on for one chat tab, as a scrolling list of rows with an "all on" box.
 * Show picks the tab by index and by main or detached map, then copies its options into m_option,
 * which OnDraw reads. A press on a row or on "all on" changes both m_option and the tab's record,
 * so the two stay in step. Scrolling by wheel, bar or page ends in ScrollBy, and UpdateScroll
 * keeps the first row in range.
 */
#include "wnd/social/UIChatOptionWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/ChatWndParts.h"

namespace {

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
// The position in this table is the option's index in m_option and in the record, so reordering
// the labels would attach them to other options.
constexpr int kRowLabels[UIChatOptionWnd::kRows] = {1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285,
                                                      1286, 1287, 1288, 1331, 1549, 1618, 1619, 1620, 1622, 1623};
constexpr int kMsgDefaultCaption = 1289, kMsgCaptionTail = 1777;
constexpr int kTop = 17;

bool AllOne(const std::uint8_t* options) {
    return std::all_of(options, options + ChatSubWndInfo::kOptionCount, [](std::uint8_t v) { return v == 1; });
}

}  // namespace

UIChatOptionWnd::UIChatOptionWnd() {
    for (int id : kRowLabels) m_rowTexts.push_back(GetMsgString(id));
    m_caption = GetMsgString(kMsgDefaultCaption);
}

void UIChatOptionWnd::OnCreate(int w, int h) {
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    MakeBaseButton();
    MakeCloseButton("ESC");
    m_allOnCheck = new UICheckBox;
    m_allOnCheck->SetBitmapsAndCaption((kUi + "checkbox_1.bmp").c_str(), (kUi + "checkbox_0.bmp").c_str(), " all on");
    m_allOnCheck->Create(70, 12);
    m_allOnCheck->Move(20, h - 16);
    m_allOnCheck->m_state = m_allOn ? 1 : 0;
    AddChild(m_allOnCheck);
    // Whole rows only: a remainder smaller than kRowHeight is left blank. This must be set before
    // UpdateScroll, which works out the range from it.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScroll();
}

// Looks the tab up anew on each call instead of keeping a pointer, because the entry can leave the
// map while this window is open. Null means that no tab is chosen or that it is gone, so callers
// must check.
ChatSubWndInfo* UIChatOptionWnd::Record() {
    if (m_index < 0) return nullptr;
    ChatSubWndInfoMap& map = m_isMain ? g_chatWndInfoMain : g_chatWndInfoDetached;
    const auto it = map.find(m_index);
    return it == map.end() ? nullptr : &it->second;
}

void UIChatOptionWnd::UpdateScroll() {
    // One more than the labels, which leaves an empty line at the end of the list. With 20 labels
    // and 8 visible rows the total is 21 and the range 13; scrolled fully down, rows 13 to 19 show
    // with a blank line below.
    const int total = static_cast<int>(m_rowTexts.size()) + 1;
    int range = total - m_visibleRows;
    m_scrollActive = range > 0;
    if (range < 0) range = 0;
    if (m_scrollActive) {
        m_scrollBar->SetRange(range, m_visibleRows, total);
        m_firstRow = std::max(0, std::min(m_firstRow, total - m_visibleRows));
        m_scrollBar->SetPos(m_firstRow);
    } else {
        // Everything fits, so the list goes back to the top in case it was scrolled before.
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    m_scrollBar->Invalidate();
}

void UIChatOptionWnd::OnDraw() {
    const int bar = DrawTitleBar(true, m_caption.c_str());
    DrawBackground(bar, nullptr);
    for (int y = 19; y < m_h; y += 8) DrawBitmapByName(0, y, (kBasic + "itemwin_left.bmp").c_str(), false);
    for (int y = 17; y < m_h; y += 8) DrawBitmapByName(m_w - 8, y, (kBasic + "itemwin_right.bmp").c_str(), false);
    DrawBox(18, 17, 1, m_h - 21, ColorChip(14, 6));
    DrawButtonBar(0, 1);
    const int rows = static_cast<int>(m_rowTexts.size());
    for (int row = m_firstRow; row < rows && row < m_firstRow + m_visibleRows; ++row) {
        const int y = 22 + kRowHeight * (row - m_firstRow);
        if (row == m_hoverRow) {
            DrawBox(25, y - 3, m_w - 40, 20, ColorChip(6, 2));
            // The white box is one pixel smaller on each side, so the coloured one shows as a
            // frame.
            DrawBox(26, y - 2, m_w - 42, 18, 0xFFFFFF);
        }
        TextOut(50, y, m_rowTexts[static_cast<std::size_t>(row)], 0, 0, 12, 0);
        DrawBitmapByName(27, y, (kBasic + (m_option[row] == 1 ? "grp_online.bmp" : "grp_offline.bmp")).c_str(), true);
    }
}

// Gives the index of the label under the point, with scrolling counted in, or -1 above the rows,
// below them or on the empty last line.
int UIChatOptionWnd::HitTestRow(int x, int y) const {
    if (x < 0 || y < kTop || y >= m_visibleRows * kRowHeight + kTop) return -1;
    const int row = m_firstRow + (y - kTop) / kRowHeight;
    return row < static_cast<int>(m_rowTexts.size()) ? row : -1;
}

void UIChatOptionWnd::SetHover(int row) {
    if (row == m_hoverRow) return;
    m_hoverRow = row;
    Invalidate();
}

void UIChatOptionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int row = HitTestRow(x, y);
    SetHover(row);
    ChatSubWndInfo* record = Record();
    // A record that went (or none shown) takes no change.
    if (row < 0 || !record) return;
    // Any value other than 0 counts as on and turns to 0; the record gets the same value at once,
    // with no separate save step.
    m_option[row] = m_option[row] ? 0 : 1;
    record->options[row] = m_option[row];
    m_allOn = AllOne(m_option);
    // Set directly: the box's own setter would report it as a press of "all on".
    m_allOnCheck->m_state = m_allOn ? 1 : 0;
    m_allOnCheck->Invalidate();
    Invalidate();
}

void UIChatOptionWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UIChatOptionWnd::OnMouseHover(int x, int y) { SetHover(HitTestRow(x, y)); }

void UIChatOptionWnd::OnWheel(int delta) {
    if (!m_scrollActive) return;
    // Three rows at most, fewer in a low window so that one row stays in view: with three visible
    // rows a turn moves two.
    const int rows = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UM_SCROLLROWS, delta < 0 ? rows : -rows, 0, 0);
}

// Returns the rows really moved, which can be fewer than asked because UpdateScroll clamps
// m_firstRow. From row 12 with a last start of 13, asking for 3 sets 15, is cut to 13 and returns
// 1.
int UIChatOptionWnd::ScrollBy(int rows) {
    const int before = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow == before) return 0;
    UpdateScroll();
    Invalidate();
    return m_firstRow - before;
}

void UIChatOptionWnd::SetAll(int state) {
    m_allOn = state != 0;
    ChatSubWndInfo* record = Record();
    for (int k = 0; k < ChatSubWndInfo::kOptionCount; ++k) {
        m_option[k] = m_allOn ? 1 : 0;
        // Without a record just the shown options change.
        if (record) record->options[k] = m_option[k];
    }
    Invalidate();
}

// Asking for the tab already shown closes the window unless mode is 2. For another tab, mode 1
// does nothing, so it can close but not switch; the remaining modes switch to that tab.
void UIChatOptionWnd::Show(int index, int isMain, int mode) {
    if (index == m_index && (isMain != 0) == m_isMain && mode != 2) {
        windowMgr.DeleteWindow(WID_CHATOPTION);
        return;
    }
    if (mode == 1) return;
    m_index = index;
    m_isMain = isMain != 0;
    if (const ChatSubWndInfo* record = Record()) {
        // A missing or unnamed record leaves the options and caption as they are.
        if (!record->name.empty()) {
            std::copy(record->options, record->options + ChatSubWndInfo::kOptionCount, m_option);
            m_allOn = AllOne(m_option);
            m_allOnCheck->m_state = m_allOn ? 1 : 0;
            m_allOnCheck->Invalidate();
            m_caption = record->name + GetMsgString(kMsgCaptionTail);
            Invalidate();
        }
    }
    UpdateScroll();
}

std::intptr_t UIChatOptionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == kCmdShow) Show(static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
        else if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_CHATOPTION);
        else if (a == kCmdAllOn) SetAll(static_cast<int>(b));
        return 0;
    case UM_SCROLLROWS: return ScrollBy(static_cast<int>(a));
    // A page is one row less than what is visible, so the row at the edge stays in view as a
    // guide.
    case UM_SCROLLPAGEUP: return ScrollBy(-(m_visibleRows - 1));
    case UM_SCROLLPAGEDOWN: return ScrollBy(m_visibleRows - 1);
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
