/*
 * Lays out, draws and answers a popup menu on a grid of half-rows 7 pixels high. Two parallel
 * vectors hold one element per half-row, so the same index serves hit testing, drawing and sizing,
 * and both must grow together. The caller adds entries, sends UM_FITSIZE to size the window, and
 * then moves it, since Move relies on the size. Releasing the button over a text entry sends its
 * number to the owner.
 */
#include "wnd/social/UIPopupMenuWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

namespace {

constexpr int kFontSize = 12;
constexpr int UM_POPUP_SELECTED = 48;

// Packs red into the lowest byte: 1, 2, 3 becomes 0x030201.
std::uint32_t Chip(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

}  // namespace

void UIPopupMenuWnd::Move(int x, int y) {
    // On a screen 800 wide, a menu 100 wide asked for at x 750 passes the limit of 700 and goes to
    // 648, left of the point. The size must be set before this runs.
    if (x > windowMgr.GetScreenWidth() - m_w) x = x - m_w - 2;
    if (y > windowMgr.GetScreenHeight() - m_h) y = y - m_h - 2;
    UIFrameWnd::Move(x, y);
}

int UIPopupMenuWnd::HalfRowAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_entries.empty()) return -1;
    // The clamp keeps the result a valid index into both vectors even if the window is taller than
    // its rows.
    return std::clamp(y / kHalfRow, 0, static_cast<int>(m_entries.size()) - 1);
}

// Walks from the top, because a half-row alone does not tell whether it is the upper or lower half
// of a text. With text, separator, text, half-row 4 passes starts 0 and 2 and yields 3.
int UIPopupMenuWnd::EntryStart(int halfRow) const {
    int at = 0;
    while (at < static_cast<int>(m_entries.size())) {
        const int span = m_isSeparator[at] ? 1 : 2;
        if (halfRow < at + span) return at;
        at += span;
    }
    return at;
}

int UIPopupMenuWnd::EntryAt(int halfRow) const {
    if (halfRow < 0 || halfRow >= static_cast<int>(m_entries.size()) || m_isSeparator[halfRow]) return -1;
    int separators = 0;
    for (int i = 0; i < halfRow; ++i) separators += m_isSeparator[i] ? 1 : 0;
    // Without the separators above it, each text is two half-rows. In the same menu half-row 4 has
    // one separator before it, so (4 - 1) / 2 gives entry 1, the second text.
    return (halfRow - separators) / 2;
}

void UIPopupMenuWnd::OnMouseHover(int x, int y) {
    const int hover = HalfRowAt(x, y);
    if (hover == m_hover) return;
    m_hover = hover;
    Invalidate();
}

void UIPopupMenuWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    const int entry = EntryAt(HalfRowAt(x, y));
    // A release on a separator or outside the menu leaves it open.
    if (entry < 0) return;
    // An existing owner window comes first; the mode gets the choice only when no window has that
    // id and the id is kActorMenuOwner. The menu closes in either case.
    if (UIWindow* owner = windowMgr.GetWindow(m_ownerId)) {
        owner->SendMsg(this, UM_POPUP_SELECTED, entry, 0, 0);
    } else if (m_ownerId == kActorMenuOwner) {
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_POPUP_MENU_CMD, entry, 0, 0);
    }
    windowMgr.DeleteWindow(WID_POPUPMENU);
}

void UIPopupMenuWnd::OnDraw() {
    ClearSurface(Chip(6, 6));
    DrawBox(1, 1, m_w - 2, m_h - 2, Chip(2, 2));
    const CResHandle corners[] = {
        CResMgr::GetInstance()->Get(ResolveSkinPath("유저인터페이스\\basic_interface\\sysboxs_lu.bmp").c_str()),
        CResMgr::GetInstance()->Get(ResolveSkinPath("유저인터페이스\\basic_interface\\sysboxs_ld.bmp").c_str()),
        CResMgr::GetInstance()->Get(ResolveSkinPath("유저인터페이스\\basic_interface\\sysboxs_ru.bmp").c_str()),
        CResMgr::GetInstance()->Get(ResolveSkinPath("유저인터페이스\\basic_interface\\sysboxs_rd.bmp").c_str()),
    };
    // The corners are ordered left-up, left-down, right-up, right-down, so the first two sit at
    // the left edge and the even ones at the top.
    for (int i = 0; i < 4; ++i)
        if (const auto* bitmap = corners[i].As<CBitmapRes>())
            DrawBitmap(i < 2 ? 0 : m_w - bitmap->m_width, i % 2 == 0 ? 0 : m_h - bitmap->m_height, bitmap, true);
    // Either half of a text maps to its first half-row, so the highlight covers the whole entry.
    const int hoverStart = m_hover >= 0 && !m_isSeparator[m_hover] ? EntryStart(m_hover) : -1;
    for (int i = 0; i < static_cast<int>(m_entries.size());) {
        if (m_isSeparator[i]) {
            DrawBox(0, kHalfRow * i + 2, m_w, 1, Chip(14, 6));
            ++i;
            continue;
        }
        if (i == hoverStart) DrawBox(3, kHalfRow * i + 1, m_w - 6, 12, Chip(6, 2));
        TextOut(3, kHalfRow * i + 1, m_entries[i].c_str(), 0, 0, kFontSize, 0);
        i += 2;
    }
}

std::intptr_t UIPopupMenuWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_FITSIZE: {
        int widest = 20;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!m_isSeparator[i]) widest = std::max(widest, GetTextWidth(m_entries[i].c_str(), 0, 0, kFontSize, false));
        // The 6 extra pixels match the 3 pixel text inset on both sides. Two texts and a separator
        // make 5 half-rows, 35 pixels high.
        Resize(widest + 6, static_cast<int>(m_entries.size()) * kHalfRow);
        break;
    }
    case UM_ADDITEM: {
        const char* text = a ? reinterpret_cast<const char*>(a) : "";
        // The text is stored once for each of its two half-rows; drawing uses the first and skips
        // the second.
        m_entries.insert(m_entries.end(), 2, text);
        m_isSeparator.insert(m_isSeparator.end(), 2, false);
        break;
    }
    case UM_ADDSEPARATOR:
        m_entries.emplace_back("-");
        m_isSeparator.push_back(true);
        break;
    case UM_SETPARENTID:
        m_ownerId = static_cast<int>(a);
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    Invalidate();
    return 0;
}
