/*
 * Implements a tree of windows that own their children and paint into surfaces of their own.
 * Invalidate marks a window dirty; RenderTree later repaints the dirty ones and copies child
 * surfaces into their parents', leaving the root's surface for the window manager to put on
 * screen. Positions are relative to the parent, so HitTest subtracts them on the way down and
 * GetGlobalCoor adds them on the way up. A surface exists from Create or Resize on; before that
 * the drawing helpers do nothing.
 */
#include "ui/UIWindow.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "engine/device/3dDevice.h"
#include "engine/device/BitmapRes.h"
#include "engine/device/DibSurface.h"
#include "platform/time/Clock.h"
#include "engine/device/DibSection.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

// A colour with a zero top byte counts as opaque: 0x000000FF (red) becomes 0xFF0000FF, while
// 0x800000FF keeps its alpha.
std::uint32_t Opaque(std::uint32_t colour) { return colour >> 24 ? colour : colour | 0xFF000000u; }

}  // namespace

UIWindow::UIWindow() : m_fadeStart(NowMs()) {}

UIWindow::~UIWindow() {
    // The derived part is already gone here, so an overriding OnDestroy does not run on delete;
    // Destroy is the call that reaches it.
    UIWindow::OnDestroy();
    delete m_surface;
    m_surface = nullptr;
    for (UIWindow* child : m_children) delete child;
    m_children.clear();
    windowMgr.RemoveDeferredRedraw(this);
}

void UIWindow::Resize(int w, int h) {
    delete m_surface;
    m_surface = g_3dDevice.CreateWndSurface(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
}

void UIWindow::DragAndDrop(int, int, const DragInfo*) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
}

std::uint32_t UIWindow::GetColor() {
    const std::uint32_t step = (NowMs() - m_fadeStart) / 16;
    // The distance left is compared with the step first, so the unsigned alpha cannot overshoot or
    // wrap: at 250 heading for 255, a step of 10 lands on 255.
    if (m_alpha < m_targetAlpha)
        m_alpha = m_targetAlpha - m_alpha > step ? m_alpha + step : m_targetAlpha;
    else if (m_alpha > m_targetAlpha)
        m_alpha = m_alpha - m_targetAlpha > step ? m_alpha - step : m_targetAlpha;
    return m_alpha << 24 | 0xFFFFFF;
}

void UIWindow::FadeTo(std::uint32_t alpha) {
    m_targetAlpha = alpha;
    m_fadeStart = NowMs();
}

void UIWindow::OnSetCursor(int, int) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(0);
}

std::intptr_t UIWindow::SendMsg(UIWindow*, int message, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
    if ((message == UM_RETURN || message == UM_ESCAPE) && m_parent) m_parent->SendMsg(this, message, 0, 0, 0, 0);
    return 0;
}

void UIWindow::Create(int w, int h) {
    // The qualified call bypasses a derived Resize and gives OnCreate a surface and a size to work
    // with.
    UIWindow::Resize(w, h);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

int UIWindow::AddChild(UIWindow* child) {
    m_children.push_back(child);
    child->m_parent = this;
    return static_cast<int>(m_children.size());
}

void UIWindow::DeleteChild(UIWindow* child) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    delete child;
}

void UIWindow::DeleteAllChildren() {
    for (UIWindow* child : m_children) delete child;
    m_children.clear();
}

// Adds to *x and *y, so callers set them to 0 first: a child at (10, 20) in a root at (100, 50)
// gives (110, 70).
void UIWindow::GetGlobalCoor(int* x, int* y) const {
    for (const UIWindow* w = this; w; w = w->m_parent) {
        *x += w->m_x;
        *y += w->m_y;
    }
}

UIWindow* UIWindow::GetRootWindow() {
    UIWindow* w = this;
    while (w->m_parent) w = w->m_parent;
    return w;
}

bool UIWindow::IsChildOf(const UIWindow* w) const {
    for (const UIWindow* p = m_parent; p; p = p->m_parent)
        if (p == w) return true;
    return false;
}

bool UIWindow::ContainsWindow(const UIWindow* w) const { return w && (w == this || w->IsChildOf(this)); }

// There is no wrap-around: past the last focusable sibling the result is null, which the manager's
// FocusNext turns into no focus.
UIWindow* UIWindow::FindNextFocusable(UIWindow* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end() || !child->IsFocusable()) return nullptr;
    for (++it; it != m_children.end(); ++it)
        if ((*it)->IsFocusable()) return *it;
    return nullptr;
}

UIWindow* UIWindow::FindPrevFocusable(UIWindow* child) {
    auto it = std::find(m_children.rbegin(), m_children.rend(), child);
    if (it == m_children.rend() || !child->IsFocusable()) return nullptr;
    for (++it; it != m_children.rend(); ++it)
        if ((*it)->IsFocusable()) return *it;
    return nullptr;
}

UIWindow* UIWindow::HitTest(int x, int y) {
    if (!IsHitTestable() || !m_show) return nullptr;
    // Right and bottom edges are exclusive: x 10 with width 5 covers 10 to 14. A child's part
    // outside this rectangle cannot be hit.
    if (x < m_x || x >= m_x + m_w || y < m_y || y >= m_y + m_h) return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
    return this;
}

void UIWindow::RenderTree(int copyToParent) {
    if (m_isDirty) {
        OnDraw();
        m_isDirty = 0;
        // Repainting may cover the child pictures in this surface, so the shown children must copy
        // themselves in again even when they are clean.
        copyToParent = 1;
    }
    for (UIWindow* child : m_children)
        if (child->m_show) child->RenderTree(copyToParent);
    // Runs after the children, so their pictures are included. A dirty child under a clean parent
    // reaches that parent's surface and no further up; deeper windows need their parents
    // invalidated too.
    if (copyToParent && m_parent && m_parent->m_surface && m_surface)
        m_parent->m_surface->DrawSurface(m_x, m_y, m_w, m_h, m_surface);
}

void UIWindow::InvalidateAll() {
    m_isDirty = 1;
    OnInvalidateAll();
    for (UIWindow* child : m_children)
        if (child->m_show) child->InvalidateAll();
}

void UIWindow::ClearStateAll() {
    m_state = 0;
    Invalidate();
    for (UIWindow* child : m_children) child->ClearStateAll();
}

void UIWindow::Destroy() {
    OnDestroy();
    delete m_surface;
    m_surface = nullptr;
    DeleteAllChildren();
}

void UIWindow::FillClipped(int x, int y, int w, int h, std::uint32_t colour) {
    if (!m_surface || w <= 0 || h <= 0) return;
    // Clips to the window: x -3 with width 10 gives left 0 and right 7.
    TexRect r{std::max(x, 0), std::max(y, 0), std::min(x + w, m_w), std::min(y + h, m_h)};
    if (r.left >= r.right || r.top >= r.bottom) return;
    m_surface->Fill(&r, Opaque(colour));
}

void UIWindow::ClearSurface(std::uint32_t colour) {
    if (m_surface) m_surface->Fill(nullptr, Opaque(colour));
}

void UIWindow::ClearSurfaceRect(std::uint32_t colour, int left, int top, int right, int bottom) {
    FillClipped(left, top, right - left, bottom - top, colour);
}

void UIWindow::DrawBox(int x, int y, int w, int h, std::uint32_t colour) { FillClipped(x, y, w, h, colour); }

void UIWindow::DrawBoxOutline(int x, int y, int w, int h, std::uint32_t colour) {
    if (w <= 0 || h <= 0) return;
    FillClipped(x, y, w, 1, colour);
    FillClipped(x, y, 1, h, colour);
    FillClipped(x + w - 1, y, 1, h, colour);
    FillClipped(x, y + h - 1, w, 1, colour);
}

void UIWindow::DrawRoundBox(int x, int y, int w, int h, std::uint32_t colour) {
    if (w <= 0 || h <= 0) return;
    // Edges stop two pixels short of each corner, and one pixel set in by (1, 1) rounds it: for w
    // 10 the top runs from x + 2 for 6 pixels. At w or h of 4 or less those edges drop out.
    FillClipped(x + 2, y, w - 4, 1, colour);
    FillClipped(x + 2, y + h - 1, w - 4, 1, colour);
    FillClipped(x, y + 2, 1, h - 4, colour);
    FillClipped(x + w - 1, y + 2, 1, h - 4, colour);
    FillClipped(x + 1, y + 1, 1, 1, colour);
    FillClipped(x + w - 2, y + 1, 1, 1, colour);
    FillClipped(x + 1, y + h - 2, 1, 1, colour);
    FillClipped(x + w - 2, y + h - 2, 1, 1, colour);
}

void UIWindow::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint32_t colour) {
    HDC__* dc = nullptr;
    if (!m_surface || !m_surface->GetDC(&dc) || !dc) return;
    const int points[6] = {x1, y1, x2, y2, x3, y3};
    FillContextTriangle(dc, points, colour);
    m_surface->ReleaseDC(dc);
}

void UIWindow::DrawBitmap(int x, int y, const CBitmapRes* bitmap, bool keyed) {
    if (!m_surface || !bitmap || !bitmap->GetPixels()) return;
    m_surface->DrawPixels(x, y, bitmap->m_width, bitmap->m_height, bitmap->GetPixels(), keyed);
}

void UIWindow::DrawBitmapTinted(int kind, int x, int y, CBitmapRes* bitmap, bool keyed, bool rebuild) {
    if (!m_surface || !bitmap) return;
    if (rebuild) bitmap->FreeShade();
    // The shade stays cached in the bitmap, so kind takes effect only when there is none yet or
    // rebuild has just freed it.
    if (!bitmap->GetShade()) bitmap->MakeShade(kind);
    if (bitmap->GetShade()) m_surface->DrawPixels(x, y, bitmap->m_width, bitmap->m_height, bitmap->GetShade(), keyed);
}

bool UIWindow::DrawBitmapByName(int x, int y, const char* name, bool keyed) {
    CResHandle handle = CResMgr::GetInstance()->Get(ResolveSkinPath(name).c_str());
    const auto* bitmap = handle.As<CBitmapRes>();
    if (!bitmap) return false;
    DrawBitmap(x, y, bitmap, keyed);
    return true;
}
