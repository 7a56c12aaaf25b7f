/*
 * Gives frame windows their dragging, folding and skinned drawing. A drag runs from OnLBtnDown,
 * which stores the mouse and window positions, through OnMouseMove, which places the window
 * relative to them, to OnLBtnUp; mouse capture ties the three together. Snapping comes from the
 * window manager and docked groups from g_dockMgr, and both are told of the new place after a
 * move. Chrome pictures are looked up through the skin path resolver at each draw, and item names
 * are handed to free functions.
 */
#include "ui/UIFrameWnd.h"

#include <cstdio>
#include <cstdlib>

#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "engine/input/Mouse.h"
#include "res/core/ResMgr.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/DockMgr.h"
#include "ui/ItemDisplayName.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"

namespace {

const char kChrome[] = "유저인터페이스\\basic_interface\\";

std::string Chrome(const char* name) { return std::string(kChrome) + name; }

// The callers that take a bitmap pointer from the handle keep the handle in a local as long as
// they use the pointer.
CResHandle Picture(const std::string& name) { return CResMgr::GetInstance()->Get(ResolveSkinPath(name.c_str()).c_str()); }

std::uint32_t Chip(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// Rounds up so that the tiles cover the whole stretch: 72 by 14 gives 6. b must not be 0; Tile
// tests the width first.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

UIFrameWnd::UIFrameWnd() = default;

// The window may end up beside (x, y), as snapping is applied on top.
void UIFrameWnd::Move(int x, int y) {
    m_x = x;
    m_y = y;
    AdjustPosition();
}

// The snap rectangle is updated last, so that it describes the place after snapping.
void UIFrameWnd::AdjustPosition() {
    int dx = 0, dy = 0;
    windowMgr.GetSnapOffsets(this, &dx, &dy, false);
    m_x += dx;
    m_y += dy;
    windowMgr.UpdateSnapRect(this);
}

void UIFrameWnd::StoreMoveOrigin() {
    m_originX = m_x;
    m_originY = m_y;
}

// Counts from the stored origin, not from the current place, so repeated calls do not add up:
// origin 100 with dx 5 and then 8 gives 105, then 108. Unlike Move it does not snap.
void UIFrameWnd::MoveFromOrigin(int dx, int dy) {
    m_x = m_originX + dx;
    m_y = m_originY + dy;
}

void UIFrameWnd::OnLBtnDown(int x, int y) {
    if (m_id != windowMgr.m_draggedFrameId) {
        windowMgr.TouchRecentWindow(m_id);
        windowMgr.m_draggedFrameId = m_id;
    }
    windowMgr.SetCaptureWindow(this);
    // Global coordinates are needed because the local ones shift with the window while it is
    // dragged.
    int gx = x, gy = y;
    GetGlobalCoor(&gx, &gy);
    m_dragMouseX = gx;
    m_dragMouseY = gy;
    m_originX = m_x;
    m_originY = m_y;
    FadeTo(128);
    g_dockMgr.BeginDrag(this);
}

void UIFrameWnd::OnMouseMove(int x, int y) {
    if (windowMgr.GetCaptureWindow() != this) return;
    int gx = x, gy = y;
    GetGlobalCoor(&gx, &gy);
    const int dx = gx - m_dragMouseX, dy = gy - m_dragMouseY;
    // A window outside any group needs no more than Move, which does its own snapping.
    if (!g_dockMgr.IsInGroup(this)) {
        Move(m_originX + dx, m_originY + dy);
        return;
    }
    // The window is first put at the unsnapped place, since the snap offsets are asked for from
    // there; the second MoveFromOrigin adds them.
    MoveFromOrigin(dx, dy);
    int sx = 0, sy = 0;
    windowMgr.GetSnapOffsets(this, &sx, &sy, false);
    // gxo and gyo go in as the drag distance and are used as the group's snap offsets afterwards.
    int gxo = dx, gyo = dy;
    g_dockMgr.GetGroupSnapOffsets(this, &gxo, &gyo);
    // On each axis the larger offset wins, the group's on a tie: -6 from the group against 4 from
    // the window gives -6.
    const int ox = std::abs(gxo) >= std::abs(sx) ? gxo : sx;
    const int oy = std::abs(gyo) >= std::abs(sy) ? gyo : sy;
    MoveFromOrigin(dx + ox, dy + oy);
    windowMgr.UpdateSnapRect(this);
    // The group gets the same total distance as this window, which keeps its members in place
    // relative to each other.
    g_dockMgr.MoveGroup(this, dx + ox, dy + oy);
}

void UIFrameWnd::OnLBtnUp(int, int) {
    if (windowMgr.GetCaptureWindow() != this) return;
    // Clearing the id lets the next press on this same frame count as a recent use again.
    windowMgr.m_draggedFrameId = -1;
    FadeTo(255);
    windowMgr.ReleaseCaptureWindow();
    g_dockMgr.RebuildLinks(this);
}

// Return and escape become a command to the window itself with its default button id. Id 0 means
// no such button; the key is consumed all the same.
std::intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d) {
    if (message == UM_RETURN || message == UM_ESCAPE) {
        const int id = message == UM_RETURN ? m_defOkId : m_defCancelId;
        if (id != 0) SendMsg(this, UM_COMMAND, id, 0, 0, 0);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// Returns the height of the middle piece, 0 without it. Missing end pieces count as width 0. With
// m_w 280, ends of 12 and a middle of 20 the gap of 256 takes 13 tiles.
int UIFrameWnd::Tile(const char* left, const char* mid, const char* right, int y) {
    CResHandle l = Picture(Chrome(left)), m = Picture(Chrome(mid)), r = Picture(Chrome(right));
    const auto* lb = l.As<CBitmapRes>();
    const auto* mb = m.As<CBitmapRes>();
    const auto* rb = r.As<CBitmapRes>();
    const int lw = lb ? lb->m_width : 0, rw = rb ? rb->m_width : 0;
    DrawBitmap(0, y, lb, false);
    if (rb) DrawBitmap(m_w - rw, y, rb, false);
    // A piece without width tiles nothing.
    if (mb && mb->m_width > 0) {
        const int n = CeilDiv(m_w - rw - lw, mb->m_width);
        for (int i = 0; i < n; ++i) DrawBitmap(lw + i * mb->m_width, y, mb, false);
    }
    return mb ? mb->m_height : 0;
}

int UIFrameWnd::DrawTitleBar(bool withBaseIcon, const char* title) {
    const int height = Tile("titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp", 0);
    if (title && *title) {
        // White goes first, one pixel right and down, so that the black text lies over it as if
        // embossed.
        TextOut(19, height - 13, title, 0, 0, 12, 0xFFFFFF);
        TextOut(18, height - 14, title, 0, 0, 12, 0x000000);
    }
    if (withBaseIcon) DrawBitmapByName(3, 3, Chrome("sys_base_off.bmp").c_str(), true);
    return height;
}

void UIFrameWnd::DrawBackground(int top, const char* bitmap) {
    if (bitmap && *bitmap) {
        DrawBitmapByName(0, top, bitmap, false);
        return;
    }
    // The order builds the border. The outline colour a fills a rounded box and a full-width strip
    // over its top 5 rows; b then covers the inside, leaving one pixel of a at each side. The last
    // box fills row m_h - 2 two pixels in from the sides, and the bottom row stays a.
    const std::uint32_t a = Chip(14, 6), b = Chip(2, 2);
    DrawRoundBox(0, top, m_w, m_h - top, a);
    DrawBox(0, top, m_w, 5, a);
    DrawBox(1, top, m_w - 2, m_h - top - 2, b);
    DrawBox(2, m_h - 2, m_w - 4, 1, b);
}

// Rows stack upwards from the bottom edge: with m_h 200 and a left piece 28 high, two rows lie at
// 172 and 144. The result is the height of one middle piece, not of all rows.
int UIFrameWnd::DrawButtonBar(int skin, int rows) {
    char left[40], mid[40], right[40];
    if (skin == 0) {
        std::snprintf(left, sizeof left, "btnbar_left.bmp");
        std::snprintf(mid, sizeof mid, "btnbar_mid.bmp");
        std::snprintf(right, sizeof right, "btnbar_right.bmp");
    } else {
        std::snprintf(left, sizeof left, "btnbar_left%d.bmp", skin);
        std::snprintf(mid, sizeof mid, "btnbar_mid%d.bmp", skin);
        std::snprintf(right, sizeof right, "btnbar_right%d.bmp", skin);
    }
    CResHandle l = Picture(Chrome(left)), m = Picture(Chrome(mid));
    const auto* lb = l.As<CBitmapRes>();
    const auto* mb = m.As<CBitmapRes>();
    const int rowHeight = lb ? lb->m_height : 0;
    for (int r = 0; r < rows; ++r) Tile(left, mid, right, m_h - (r + 1) * rowHeight);
    return mb ? mb->m_height : 0;
}

// A width or height of 0 stands for the window's own.
void UIFrameWnd::DrawSysBox(int x, int y, int w, int h) {
    if (w == 0) w = m_w;
    if (h == 0) h = m_h;
    const std::string ui = "유저인터페이스\\";
    CResHandle pieces[8];
    const char* names[8] = {"sysbox_lu.bmp", "sysbox_mu.bmp", "sysbox_ru.bmp", "sysbox_lm.bmp",
                            "sysbox_rm.bmp", "sysbox_ld.bmp", "sysbox_md.bmp", "sysbox_rd.bmp"};
    const CBitmapRes* p[8];
    for (int i = 0; i < 8; ++i) {
        pieces[i] = Picture(ui + names[i]);
        p[i] = pieces[i].As<CBitmapRes>();
    }
    // Edges are laid in steps of 14 between 14-pixel corners. For w = 100, 6 tiles span 84 pixels
    // where 72 are free; the corners and the inner box are drawn afterwards, over the excess.
    const int n = CeilDiv(w - 28, 14), m = CeilDiv(h - 28, 14);
    for (int i = 0; i < n; ++i) {
        DrawBitmap(x + 14 + i * 14, y, p[1], false);
        // Right and bottom pieces are placed by their own size, so they need the null test before
        // the call.
        if (p[6]) DrawBitmap(x + 14 + i * 14, y + h - p[6]->m_height, p[6], false);
    }
    for (int i = 0; i < m; ++i) {
        DrawBitmap(x, y + 14 + i * 14, p[3], false);
        if (p[4]) DrawBitmap(x + w - p[4]->m_width, y + 14 + i * 14, p[4], false);
    }
    DrawBitmap(x, y, p[0], false);
    if (p[2]) DrawBitmap(x + w - p[2]->m_width, y, p[2], false);
    if (p[5]) DrawBitmap(x, y + h - p[5]->m_height, p[5], false);
    if (p[7]) DrawBitmap(x + w - p[7]->m_width, y + h - p[7]->m_height, p[7], false);
    DrawBox(x + 14, y + 14, w - 28, h - 28, Chip(2, 2));
}

void UIFrameWnd::DrawItemSlot(int x, int y) { DrawBitmapByName(x, y, Chrome("itemwin_mid.bmp").c_str(), false); }

void UIFrameWnd::DrawItemIconByName(int x, int y, const char* itemId, bool identified) {
    char path[CSession::kPathSize];
    g_session.GetItemIconPath(itemId ? itemId : "", path, identified ? 1 : 0);
    DrawBitmapByName(x, y, path, true);
}

void UIFrameWnd::DrawItemIcon(int x, int y, const ItemInfo& item, bool forceIdentified) {
    DrawItemIconByName(x, y, item.m_itemName.c_str(), item.m_isIdentified || forceIdentified);
}

// A count of 0 draws the icon alone.
void UIFrameWnd::DrawItem(int x, int y, const ItemInfo& item, bool forceIdentified, bool countBelow) {
    DrawItemIcon(x, y, item, forceIdentified);
    if (item.m_num == 0) return;
    char count[16];
    std::snprintf(count, sizeof count, "%d", item.m_num);
    if (countBelow) {
        TextOut(x + 16, y + 20, count, 0, 0, 11, 0x000000);
        return;
    }
    // Counts of up to three digits start 14 pixels further right; longer ones need the room from
    // the icon's left edge.
    if (item.m_num < 1000) x += 14;
    // Four white copies, each one pixel off, form an outline; the black one must come last to stay
    // readable on top.
    TextOut(x + 1, y + 15, count, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 1, y + 15, count, 0, 0, 11, 0xFFFFFF);
    TextOut(x, y + 16, count, 0, 0, 11, 0xFFFFFF);
    TextOut(x, y + 14, count, 0, 0, 11, 0xFFFFFF);
    TextOut(x, y + 15, count, 0, 0, 11, 0x000000);
}

// The "on" picture serves two of the button's three states, and y is fixed at 3.
UIBitmapButton* UIFrameWnd::MakeSysButton(const char* off, const char* on, int x, int id, const char* toolTip) {
    return MakeBitmapButton(this, Chrome(off), Chrome(on), Chrome(on), x, 3, id, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeBaseButton() {
    return MakeSysButton("sys_base_off.bmp", "sys_base_on.bmp", 3, ID_NONE, nullptr);
}

// The place is worked out from m_w at this moment, so the window needs its width before the button
// is made; the same goes for MakeMiniButton.
UIBitmapButton* UIFrameWnd::MakeCloseButton(const char* toolTip) {
    return MakeSysButton("sys_close_off.bmp", "sys_close_on.bmp", m_w - 14, ID_CLOSE, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeMiniButton(const char* toolTip) {
    return MakeSysButton("sys_mini_off.bmp", "sys_mini_on.bmp", m_w - 28, ID_MINI, toolTip);
}

// The current height alone tells whether the window is folded. The caller owns restoreHeight and
// must keep it between calls: folding writes it, unfolding reads it.
void UIFrameWnd::ToggleFold(int* restoreHeight) {
    const int before = m_h;
    if (m_h == kFoldedHeight) {
        Resize(m_w, *restoreHeight);
    } else {
        *restoreHeight = m_h;
        Resize(m_w, kFoldedHeight);
    }
    windowMgr.UpdateSnapRect(this);
    windowMgr.BringToTop(this);
    // The docked neighbours get the change in height, negative when folding: from 200 down to
    // kFoldedHeight it is kFoldedHeight - 200.
    if (m_h != before) g_dockMgr.OnWindowResized(this, 0, m_h - before, 3);
}

int UIFrameWnd::BuildItemDisplayName(const ItemInfo& item, ItemNamePieces* pieces, bool withSlotCount) {
    ::BuildItemDisplayName(item, pieces, withSlotCount, this);
    return 1;
}

// In this and the other item name methods the leading "::" reaches the free function of the same
// name, which the member would otherwise hide; this window is passed along as the one to draw on.
int UIFrameWnd::DrawItemName(int x, int y, const ItemInfo& item, std::uint32_t colour, bool withSlotCount) {
    return ::DrawItemName(this, x, y, item, colour, withSlotCount);
}

int UIFrameWnd::DrawItemNameInWidth(int x, int y, int width, const ItemInfo& item, int lineStep) {
    return ::DrawItemNameInWidth(this, x, y, width, item, lineStep);
}

int UIFrameWnd::DrawItemNameWithCount(int x, int y, int width, const ItemInfo& item, std::uint32_t colour,
                                      int lineStep) {
    return ::DrawItemNameWithCount(this, x, y, width, item, colour, lineStep);
}

int UIFrameWnd::DrawNamePieces(int x, int y, int width, const ItemNamePieces& pieces, int highlight,
                               std::uint32_t highlightColour, std::uint32_t colour, int lineStep) {
    return ::DrawNamePieces(this, x, y, width, pieces, highlight, highlightColour, colour, lineStep);
}
