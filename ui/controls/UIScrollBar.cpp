/*
 * Draws arrows, track and thumb and turns mouse input into scroll messages for the parent. The
 * thumb's length comes from m_page and m_total, its place from m_pos and m_maxPos, and painting
 * and hit testing share those results so that they agree. Clicks and drags do not touch m_pos; the
 * thumb moves once SetPos or SetRange changes it. While m_maxPos is 0, button and move events go
 * to the parent instead, shifted by m_x and m_y into its coordinates.
 */
#include "ui/controls/UIScrollBar.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kKey = static_cast<int>(0xFFFF00FF);

}  // namespace

void UIScrollBar::Create(int x, int y, int orientation, int length) {
    m_orientation = orientation;
    // The base Resize is called because the override would run OnPostCreate before OnCreate.
    if (orientation == 0)
        UIWindow::Resize(length, 13);
    else if (orientation == 1)
        UIWindow::Resize(13, length);
    else
        UIWindow::Resize(length, length);
    Move(x, y);
    OnCreate(m_w, m_h);
    OnPostCreate(m_w, m_h);
}

void UIScrollBar::Resize(int w, int h) {
    Invalidate();
    if (m_orientation == 0)
        UIWindow::Resize(w, m_thickness);
    else if (m_orientation == 1)
        UIWindow::Resize(m_thickness, h);
    else
        UIWindow::Resize(w, h);
    OnPostCreate(m_w, m_h);
}

void UIScrollBar::SetRange(int maxPos, int page, int total) {
    m_maxPos = maxPos;
    m_page = page;
    m_total = total;
    Invalidate();
    if (m_pos > maxPos) m_pos = maxPos;
}

int UIScrollBar::GetThumbLength() {
    // A bar of 126 leaves 100 between the arrows. Page 10 of total 40 gives a thumb of 25; page 10
    // of 400 gives 2, raised to 8 so it can still be grabbed. With a total of 0 the thumb fills
    // the track.
    int length = Length() - 2 * m_arrowSize;
    if (m_total != 0) length = length * m_page / m_total;
    if (m_hasMinThumb && length < 8) length = 8;
    return length;
}

int UIScrollBar::TrackLength() { return Length() - 2 * m_arrowSize - GetThumbLength(); }

// With a free track of 75, position 5 of 10 gives 37, and position 10 gives 75, where the thumb
// touches the far arrow. The test also prevents a division by zero.
int UIScrollBar::ThumbOffset() { return m_maxPos != 0 ? TrackLength() * m_pos / m_maxPos : 0; }

int UIScrollBar::PartAt(int x, int y) {
    if (m_maxPos == 0 || x < 0 || y < 0 || x >= m_w || y >= m_h) return kNone;
    if (m_orientation != 0 && m_orientation != 1) return kNone;
    const int p = m_orientation == 1 ? y : x;
    const int offset = ThumbOffset();
    // Each part ends just before the next begins. With length 126, thumb 25 and offset 37 the near
    // arrow is 0 to 12, the track before 13 to 49, the thumb 50 to 74, the track after 75 to 112,
    // the far arrow the rest.
    if (p < m_arrowSize) return kNearArrow;
    if (p < m_arrowSize + offset) return kTrackBefore;
    if (p < m_arrowSize + offset + GetThumbLength()) return kThumb;
    if (p < Length() - m_arrowSize) return kTrackAfter;
    return kFarArrow;
}

bool UIScrollBar::IsMouseThrough() {
    if (m_maxPos == 0) return m_parent ? m_parent->IsMouseThrough() : false;
    return false;
}

void UIScrollBar::OnLBtnDown(int x, int y) {
    if (m_maxPos == 0) {
        if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
        return;
    }
    m_dragStartX = x;
    m_dragStartY = y;
    // Counts the steps the parent has really scrolled since this press, so it must restart at 0.
    m_dragSent = 0;
    if (m_orientation != 0 && m_orientation != 1) return;
    const bool vertical = m_orientation == 1;
    const int part = PartAt(x, y);
    // A press on the thumb only takes the capture; the scrolling follows in OnMouseMove.
    if (part == kThumb) {
        windowMgr.SetCaptureWindow(this);
        return;
    }
    if (!m_parent || part == kNone) return;
    switch (part) {
    case kNearArrow: m_parent->SendMsg(this, vertical ? UM_SCROLLROWS : UM_SCROLLCOLS, -1, 0, 0, 0); break;
    case kFarArrow: m_parent->SendMsg(this, vertical ? UM_SCROLLROWS : UM_SCROLLCOLS, 1, 0, 0, 0); break;
    case kTrackBefore: m_parent->SendMsg(this, vertical ? UM_SCROLLPAGEUP : UM_SCROLLLEFT, 0, 0, 0, 0); break;
    case kTrackAfter: m_parent->SendMsg(this, vertical ? UM_SCROLLPAGEDOWN : UM_SCROLLRIGHT, 0, 0, 0, 0); break;
    default: break;
    }
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
    if (m_maxPos == 0) {
        OnLBtnDown(x, y);
        if (m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
        return;
    }
    // A quick second click counts as another press, so an arrow keeps stepping.
    OnLBtnDown(x, y);
}

void UIScrollBar::OnMouseMove(int x, int y) {
    if (m_maxPos == 0) {
        if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
        return;
    }
    const int track = TrackLength();
    // The thumb has no room to move, and the division below needs a track other than 0.
    if (track == 0) return;
    const int part = PartAt(x, y);
    const int hover = part == kNearArrow ? 1 : part == kThumb ? 3 : part == kFarArrow ? 2 : 0;
    if (hover != m_hoverPart) {
        m_hoverPart = hover;
        Invalidate();
    }
    if (windowMgr.GetCaptureWindow() != this || !m_parent) return;
    const bool vertical = m_orientation == 1;
    const int moved = vertical ? y - m_dragStartY : x - m_dragStartX;
    // With m_maxPos 10 and a track of 75, a move of 30 gives 30 * 11 / 75 = 4 steps from the
    // press. If 3 are done, 1 is sent. Adding the parent's answer instead of the request means
    // that steps it did not make are asked for again on the next move. The full 75 gives 11, so
    // the parent has to limit the scroll.
    const int target = moved * (m_maxPos + 1) / track;
    if (target - m_dragSent != 0)
        m_dragSent += static_cast<int>(
            m_parent->SendMsg(this, vertical ? UM_SCROLLROWS : UM_SCROLLCOLS, target - m_dragSent, 0, 0, 0));
}

void UIScrollBar::OnLBtnUp(int x, int y) {
    if (m_maxPos == 0) {
        if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
        return;
    }
    if (windowMgr.GetCaptureWindow() == this) windowMgr.ReleaseCaptureWindow();
}

void UIScrollBar::OnRBtnUp(int x, int y) {
    if (m_maxPos == 0 && m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIScrollBar::OnSetCursor(int x, int y) {
    if (m_maxPos == 0) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(2);
}

void UIScrollBar::OnWheel(int delta) {
    // Goes to the parent with or without a range.
    if (m_parent) m_parent->OnWheel(delta);
}

void UIScrollBar::OnDraw() {
    ClearSurface(static_cast<std::uint32_t>(kKey));
    // Clearing first makes a bar that has lost its range disappear.
    if (m_maxPos == 0) return;
    const int s = m_arrowSize + ThumbOffset();
    // Start of the thumb's end piece, 4 before the thumb's end. The middle pieces step by 4 and
    // may overlap it, so it is drawn last.
    const int e = s + GetThumbLength() - 4;
    if (m_orientation == 1) {
        DrawBitmapByName(0, 1, "유저인터페이스\\scroll0up.bmp", false);
        const int span = m_h - m_arrowSize - 14;
        // Rounds up: a height of 126 gives span 99 and 8 tiles, the last at 104. That one can run
        // past 113, where the arrow's area starts, so the box clears the area before the arrow is
        // drawn.
        const int n = span > 0 ? (span + 12) / 13 : 0;
        for (int k = 0; k < n; ++k) DrawBitmapByName(0, m_arrowSize + 13 * k, "유저인터페이스\\scroll0mid.bmp", false);
        DrawBitmapByName(0, m_h - m_arrowSize - 13, "유저인터페이스\\scroll0mid.bmp", false);
        DrawBox(0, m_h - m_arrowSize, m_w, 13, static_cast<std::uint32_t>(kKey));
        DrawBitmapByName(0, m_h - m_arrowSize - 1, "유저인터페이스\\scroll0down.bmp", true);
        DrawBitmapByName(0, s, "유저인터페이스\\scroll0bar_up.bmp", true);
        for (int y = s + 4; y < e; y += 4) DrawBitmapByName(0, y, "유저인터페이스\\scroll0bar_mid.bmp", true);
        DrawBitmapByName(0, e, "유저인터페이스\\scroll0bar_down.bmp", true);
    } else if (m_orientation == 0) {
        DrawBitmapByName(1, 0, "유저인터페이스\\scroll1left.bmp", false);
        // Same tiling as the vertical bar, along x.
        const int span = m_w - m_arrowSize - 14;
        const int n = span > 0 ? (span + 12) / 13 : 0;
        for (int k = 0; k < n; ++k) DrawBitmapByName(m_arrowSize + 13 * k, 0, "유저인터페이스\\scroll1mid.bmp", false);
        DrawBitmapByName(m_w - m_arrowSize - 13, 0, "유저인터페이스\\scroll1mid.bmp", false);
        DrawBox(m_w - m_arrowSize, 0, 13, m_h, static_cast<std::uint32_t>(kKey));
        DrawBitmapByName(m_w - m_arrowSize - 1, 0, "유저인터페이스\\scroll1right.bmp", true);
        DrawBitmapByName(s, 0, "유저인터페이스\\scroll1bar_left.bmp", true);
        for (int x = s + 4; x < e; x += 4) DrawBitmapByName(x, 0, "유저인터페이스\\scroll1bar_mid.bmp", true);
        DrawBitmapByName(e, 0, "유저인터페이스\\scroll1bar_right.bmp", true);
    }
}
