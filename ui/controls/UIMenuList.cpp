/*
 * Lays text tabs out in a row or a column, draws them and lets the user pick, drag or rename one.
 * Setup removes the entries, so it comes before AddItem; both, like RemoveItem and Rename, set the
 * strip's size again. Mouse presses change m_curItem and are reported to the parent. A double
 * click moves the one edit box over the current tab, and its UM_RETURN comes back through SendMsg
 * to Rename. m_items, m_itemFills and m_itemCount describe the same entries and must change
 * together.
 */
#include "ui/controls/UIMenuList.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "ui/TextMarkup.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIFormEditBox.h"

namespace {

constexpr int kFont = 0;
constexpr int kSize = 12;
// Both coordinates of the rename box at this value mean that it is closed; IsEditBoxOpen has no
// other flag to go by.
constexpr int kParked = -100;

// 0 stands for "not given", so a fill or line of colour 0 cannot be asked for through Setup.
std::uint32_t OrDefault(std::uint32_t colour, std::uint32_t fallback) { return colour ? colour : fallback; }

// The text after a leading charset switch.
const char* SkipCharset(const char* text) {
    // Testing both following bytes keeps the step of 3 from passing the end of a short text such
    // as "|a".
    return g_multiCharset && text[0] == '|' && text[1] && text[2] ? text + 3 : text;
}

// Text written one character under the other: its height.
int VerticalHeight(UIWindow& window, const char* text) {
    int sum = 0;
    for (const char* p = SkipCharset(text); *p;) {
        const char* next = TextCharNext(p);
        sum += window.GetTextHeight(p, static_cast<int>(next - p), kFont, kSize, false);
        p = next;
    }
    return sum;
}

// One character per line from y down, each centred on the widest character.
void TextOutVertically(UIWindow& window, int x, int y, const char* text, std::uint32_t colour) {
    // VerticalHeight skips the same bytes, so the measured height agrees with what is drawn here.
    text = SkipCharset(text);
    int widest = 0;
    for (const char* p = text; *p;) {
        const char* next = TextCharNext(p);
        widest = std::max(widest, window.GetTextWidth(p, static_cast<int>(next - p), kFont, kSize, false));
        p = next;
    }
    for (const char* p = text; *p;) {
        const char* next = TextCharNext(p);
        const int length = static_cast<int>(next - p);
        const int own = window.GetTextWidth(p, length, kFont, kSize, false);
        // With a widest character of 12 pixels, one of 6 starts 3 pixels further right.
        window.TextOut(x + (widest - own) / 2, y, p, length, kFont, kSize, colour);
        y += window.GetTextHeight(p, length, kFont, kSize, false);
        p = next;
    }
}

// Half of d rounded up (toward plus infinity).
int HalfUp(int d) { return d >= 0 ? (d + 1) / 2 : -(-d / 2); }

}  // namespace

void UIMenuList::Setup(int layout, int itemWidth, int itemHeight, std::uint8_t boxLess, int canRename,
                       std::uint32_t curBackColor, std::uint32_t itemBackColor, std::uint32_t lineColor,
                       std::uint32_t itemFrameColor, std::uint32_t curTextColor, std::uint32_t itemTextColor) {
    m_layout = layout;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_alpha = boxLess;
    m_canRename = canRename ? 1 : 0;
    m_curBackColor = OrDefault(curBackColor, 0xFFFFFF);
    m_itemBackColor = OrDefault(itemBackColor, 0xFFFFFF);
    m_lineColor = OrDefault(lineColor, 0xC3C3C3);
    m_itemFrameColor = OrDefault(itemFrameColor, 0xC3C3C3);
    // The text colours go in without a fallback, since their default, black, is 0 itself.
    m_curTextColor = curTextColor;
    m_itemTextColor = itemTextColor;
    m_items.clear();
    m_itemFills.clear();
    m_itemCount = 0;
    m_curItem = 0;
    // With no entries the strip shrinks to one pixel; AddItem gives it a real size again.
    Resize(1, 1);
    if (m_editBox) {  // a second Setup keeps the one box
        ParkEditBox(true);
        return;
    }
    m_editBox = new UIFormEditBox;
    m_editBox->Create(100, 19);
    m_editBox->Move(kParked, kParked);
    AddChild(m_editBox);
}

// The extent along the strip: the width of the text in a row of tabs, the stacked height of its
// characters in a column.
int UIMenuList::Measure(const std::string& text) {
    return IsHorizontal() ? GetTextWidth(text.c_str(), 0, kFont, kSize, false) : VerticalHeight(*this, text.c_str());
}

// Neighbours overlap by one border pixel, so each tab adds its size less one, and the last border
// adds one: 3 tabs of 50 take 49 * 3 + 1 = 148.
void UIMenuList::ResizeStrip() {
    const int count = static_cast<int>(m_items.size());
    if (IsHorizontal())
        Resize((m_itemWidth - 1) * count + 1, m_itemHeight + 1);
    else
        Resize(m_itemWidth + 1, (m_itemHeight - 1) * count + 1);
}

void UIMenuList::ParkEditBox(bool focusStep) {
    if (!m_editBox) return;
    m_editBox->SetText("");
    m_editBox->Move(kParked, kParked);
    // The focus is given up only if the box holds it; a focus elsewhere stays as it is.
    if (focusStep && windowMgr.GetFocusWindow() == m_editBox) windowMgr.KillFocusNotify();
}

bool UIMenuList::IsEditBoxOpen() const { return m_editBox && (m_editBox->m_x != kParked || m_editBox->m_y != kParked); }

void UIMenuList::AddItem(const char* text) {
    m_items.emplace_back(text ? text : "");
    // One fill is added per entry, because OnDraw reads m_itemFills with the same index as
    // m_items.
    m_itemFills.push_back(-1);
    m_itemCount = static_cast<int>(m_items.size());
    m_curItem = 0;
    int& size = IsHorizontal() ? m_itemWidth : m_itemHeight;
    const int measure = Measure(m_items.back());
    // All tabs share one size, so a long text widens every tab. A size of 40 and a text of 50 give
    // 58; a text of 40 still fits and changes nothing. The next line keeps at least 25.
    if (size < measure) size = measure + 8;
    size = std::max(size, 25);
    ParkEditBox(true);
    ResizeStrip();
}

int UIMenuList::RemoveItem(int index) {
    // Comes before the index test, so an open rename box is closed even when the index names no
    // entry.
    ParkEditBox(true);
    if (index < 0 || index >= m_itemCount) return m_itemCount;
    m_items.erase(m_items.begin() + index);
    m_itemFills.erase(m_itemFills.begin() + index);
    m_itemCount = static_cast<int>(m_items.size());
    // Indexes after the removed entry have shifted, so the first tab becomes current rather than
    // keeping an index that may name another tab or none.
    m_curItem = 0;
    ResizeStrip();
    Invalidate();
    return m_itemCount;
}

void UIMenuList::OnLBtnDown(int x, int y) {
    const int size = IsHorizontal() ? m_itemWidth : m_itemHeight;
    if (size > 0) {
        const int index = (IsHorizontal() ? x : y) / size;
        if (index >= 0 && index < m_itemCount && index != m_curItem) m_curItem = index;
    }
    ParkEditBox(false);
    // Sent for every press, also when the current tab stays the same.
    if (m_parent) m_parent->SendMsg(this, UM_TABCHANGED, m_curItem, 0, 0, 0);
    Invalidate();
    // The capture is what lets OnMouseMove report a drag; OnLBtnUp gives it back.
    windowMgr.SetCaptureWindow(this);
}

void UIMenuList::OnMouseMove(int x, int y) {
    if (windowMgr.GetCaptureWindow() != this) return;
    if ((m_dragX != 0 || m_dragY != 0) && m_dragX - x <= 5 && m_dragY - y <= 5) return;
    if (m_parent) m_parent->SendMsg(this, kDragged, m_curItem, 0, 0, 0);
    m_dragX = x;
    m_dragY = y;
}

void UIMenuList::OnLBtnUp(int, int) {
    if (windowMgr.GetCaptureWindow() == this) windowMgr.ReleaseCaptureWindow();
}

void UIMenuList::OnLBtnDblClk(int, int) {
    if (!IsHorizontal() || !m_canRename || !m_editBox || m_curItem < 0 || m_curItem >= m_itemCount) return;
    m_editBox->SetText(m_items[static_cast<std::size_t>(m_curItem)].c_str());
    m_editBox->Resize(m_itemWidth - 4, m_itemHeight - 2);
    // Same pitch as in OnDraw, plus 2 pixels to stay inside the border: with tabs of 50, tab 2
    // starts at 98 and the box at 100, 46 wide.
    m_editBox->Move((m_itemWidth - 1) * m_curItem + 2, 2);
    windowMgr.SetFocusWindow(m_editBox);
}

std::intptr_t UIMenuList::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                                  std::intptr_t) {
    if (message != UM_RETURN) return 0;
    // A Return from another sender, or while the box is parked, is not a rename and goes to the
    // parent without its values.
    if (sender != m_editBox || !IsEditBoxOpen()) {
        if (m_parent) m_parent->SendMsg(this, UM_RETURN, 0, 0, 0, 0);
        return 0;
    }
    // Rename has to run before the box is parked, because parking empties the text it reads.
    if (a != 1) Rename();
    ParkEditBox(true);
    Invalidate();
    return 0;
}

void UIMenuList::Rename() {
    const std::string text = m_editBox->GetText();
    const int windowWidth = m_parent ? m_parent->m_w : 0;
    const int textWidth = GetTextWidth(text.c_str(), 0, kFont, kSize, false);
    // Every tab would get the width of the new name, so it is multiplied by the count. A text of
    // 52 in 3 tabs needs 180, which fits a parent 300 wide (210 left). Without a parent the width
    // is 0 and no name fits.
    const bool fits = (textWidth + 8) * m_itemCount < windowWidth - 90;
    if (!fits) {
        windowMgr.ErrorMsg(GetMsgString(kTooWideMsg), 0, 1, 0, 0, "message");
        return;
    }
    if (text.empty() || m_curItem < 0 || m_curItem >= m_itemCount) return;
    m_items[static_cast<std::size_t>(m_curItem)] = text;
    // Unlike AddItem, this measures all entries again, so a shorter name can also make the tabs
    // narrower.
    int widest = 0;
    for (const std::string& item : m_items) widest = std::max(widest, Measure(item));
    (IsHorizontal() ? m_itemWidth : m_itemHeight) = widest + 8;
    // Taken before ResizeStrip changes m_w; the parent receives it if the strip became narrower,
    // otherwise 0. The text pointer sent along belongs to a local string and is good only during
    // the call.
    const int formerWidth = m_w;
    ResizeStrip();
    if (m_parent)
        m_parent->SendMsg(this, kDrawn, reinterpret_cast<std::intptr_t>(text.c_str()), m_curItem,
                          m_w < formerWidth ? formerWidth : 0, 0);
}

// Leaves one pixel free for the outline on three sides and runs to the edge on the open one. In
// layout 0 a tab 50 wide is filled from x + 1 to x + 49.
void UIMenuList::FillBox(int x, int y, int w, int h, std::uint32_t colour) {
    switch (m_layout) {
    case 0: DrawBox(x + 1, y + 1, w - 1, h - 2, colour); break;
    case 1: DrawBox(x + 1, y + 1, w - 2, h - 1, colour); break;
    case 2: DrawBox(x, y + 1, w - 1, h - 2, colour); break;
    default: DrawBox(x + 1, y, w - 2, h - 1, colour); break;
    }
}

// Draws three sides. At each closed corner the lines stop two pixels short and one single pixel
// set inward joins them, which rounds the corner; toward the open side the lines run up to the
// edge.
void UIMenuList::DrawOutline(int x, int y, int w, int h, std::uint32_t c) {
    switch (m_layout) {
    case 0:  // open on the right
        DrawBox(x + 2, y, w - 2, 1, c);
        DrawBox(x + 1, y + 1, 1, 1, c);
        DrawBox(x, y + 2, 1, h - 4, c);
        DrawBox(x + 1, y + h - 2, 1, 1, c);
        DrawBox(x + 2, y + h - 1, w - 2, 1, c);
        break;
    case 1:  // open at the bottom
        DrawBox(x + 2, y, w - 4, 1, c);
        DrawBox(x + 1, y + 1, 1, 1, c);
        DrawBox(x, y + 2, 1, h - 2, c);
        DrawBox(x + w - 2, y + 1, 1, 1, c);
        DrawBox(x + w - 1, y + 2, 1, h - 2, c);
        break;
    case 2:  // open on the left
        DrawBox(x, y, w - 2, 1, c);
        DrawBox(x + w - 2, y + 1, 1, 1, c);
        DrawBox(x + w - 1, y + 2, 1, h - 4, c);
        DrawBox(x, y + h - 1, w - 2, 1, c);
        DrawBox(x + w - 2, y + h - 2, 1, 1, c);
        break;
    default:  // open at the top
        DrawBox(x, y, 1, h - 2, c);
        DrawBox(x + 1, y + h - 2, 1, 1, c);
        DrawBox(x + w - 1, y, 1, h - 2, c);
        DrawBox(x + 2, y + h - 1, w - 4, 1, c);
        DrawBox(x + w - 2, y + h - 2, 1, 1, c);
        break;
    }
}

void UIMenuList::OnDraw() {
    ClearSurface(0xFFFF00FF);
    // The first value 0 tells this call from the one after a rename, which carries the text.
    if (m_parent) m_parent->SendMsg(this, kDrawn, 0, 0, 0, 0);
    const bool horizontal = IsHorizontal();
    const int size = horizontal ? m_itemWidth : m_itemHeight;
    for (int i = 0; i < m_itemCount; ++i) {
        const int s = (size - 1) * i;
        const bool current = i == m_curItem;
        const std::int32_t own = m_itemFills[static_cast<std::size_t>(i)];
        // An entry's own fill wins over both colours, also for the current tab. The marker is -1,
        // so 0 stays usable as a colour.
        const std::uint32_t fill = own != -1 ? static_cast<std::uint32_t>(own) : current ? m_curBackColor
                                                                                          : m_itemBackColor;
        const bool fills = m_alpha == 0;
        if (current) {
            if (fills) {
                if (horizontal)
                    FillBox(s, 0, m_itemWidth, m_h, fill);
                else
                    FillBox(0, s, m_w, m_itemHeight, fill);
            }
        } else {
            // The other tabs sit one pixel in from the strip's outer edge and are closed toward
            // the content by a line in m_lineColor, so the current tab stands out.
            switch (m_layout) {
            case 0:
                if (fills) DrawBox(2, s + 1, m_w - 1, m_itemHeight - 2, fill);
                DrawOutline(1, s, m_w, m_itemHeight, m_itemFrameColor);
                DrawBox(m_w - 1, s, 1, m_itemHeight, m_lineColor);
                break;
            case 1:
                if (fills) DrawBox(s + 1, 2, m_itemWidth - 2, m_h - 1, fill);
                DrawOutline(s, 1, m_itemWidth, m_h, m_itemFrameColor);
                DrawBox(s, m_h - 1, m_itemWidth, 1, m_lineColor);
                break;
            case 2:
                if (fills) DrawBox(0, s + 1, m_w - 2, m_itemHeight - 2, fill);
                DrawOutline(0, s, m_w - 1, m_itemHeight, m_itemFrameColor);
                DrawBox(0, s, 1, m_itemHeight, m_lineColor);
                break;
            default:
                if (fills) DrawBox(s + 1, 0, m_itemWidth - 2, m_h - 2, fill);
                DrawOutline(s, 0, m_itemWidth, m_h - 1, m_itemFrameColor);
                DrawBox(s, 0, m_itemWidth, 1, m_lineColor);
                break;
            }
        }
        const std::string& text = m_items[static_cast<std::size_t>(i)];
        const std::uint32_t colour = current ? m_curTextColor : m_itemTextColor;
        // A tab of 58 with a text of 51 leaves 7, so the text starts 4 in. A text 3 too long gives
        // -1 and hangs over a little on both sides.
        const int start = s + HalfUp(size - Measure(text));
        if (horizontal)
            TextOut(start, (m_h - 12) / 2 + 1, text.c_str(), 0, kFont, kSize, colour);
        else
            TextOutVertically(*this, (m_w - 12) / 2 + (current ? 0 : 1), start, text.c_str(), colour);
    }
    // The current outline comes last because the neighbours have drawn over the border pixels they
    // share with it.
    if (m_itemCount == 0 || m_curItem < 0 || m_curItem >= m_itemCount) return;
    if (horizontal)
        DrawOutline((m_itemWidth - 1) * m_curItem, 0, m_itemWidth, m_h, m_lineColor);
    else
        DrawOutline(0, (m_itemHeight - 1) * m_curItem, m_w, m_itemHeight, m_lineColor);
}
