/*
 * Builds small controls for the chat windows and keeps sizes and menu positions within their
 * limits.
 */
#include "wnd/social/ChatWndParts.h"

#include <algorithm>
#include <string>

#include "engine/input/Mouse.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIResizer.h"

namespace {
constexpr int kMinW = 280, kMaxW = 512, kMinH = 120, kMaxH = 384, kStep = 32;
}

UIResizer* AddResizeGrip(UIWindow* parent, int w, int h) {
    auto* grip = new UIResizer;
    grip->SetDirection(UIResizer::kRightBottom);
    grip->SetBitmap("유저인터페이스\\btn_resize.bmp");
    grip->SetColors(static_cast<int>(0xFFFF00FF), static_cast<int>(0xFFFF00FF));
    grip->Create(16, 16);
    grip->Move(w - 15, h - 15);
    parent->AddChild(grip);
    return grip;
}

// Both values are clamped first and then rounded down to a step, so 300 x 200 becomes 280 x 184.
// The upper limits are not on a step: the largest result is 504 x 376.
void SnapChatWndSize(int* w, int* h) {
    *w = std::clamp(*w, kMinW, kMaxW);
    *h = std::clamp(*h, kMinH, kMaxH);
    *w = kMinW + (*w - kMinW) / kStep * kStep;
    *h = kMinH + (*h - kMinH) / kStep * kStep;
}

void PlaceMenuAtMouse(UIWindow* menu) {
    // The inner max keeps the upper bound at 1 or more when the menu is wider than the screen,
    // because std::clamp needs its bounds in order.
    const int x = std::clamp(g_mouse.GetX() + 1, 1, std::max(1, windowMgr.GetScreenWidth() - menu->m_w));
    const int y = std::clamp(g_mouse.GetY() + 1, 1, std::max(1, windowMgr.GetScreenHeight() - menu->m_h));
    menu->Move(x, y);
}

UIBitmapButton* AddDropDownButton(UIWindow* parent, int x, int y, int id) {
    const std::string base = "유저인터페이스\\basic_interface\\txtbox_btn_";
    return MakeBitmapButton(parent, base + "a.bmp", base + "b.bmp", base + "c.bmp", x, y, id);
}

void PassPageKey(UIWindow* from, UIChatListBox* lines, int message) {
    // Any message other than UM_PAGEUP scrolls down, so callers should pass only the two page
    // keys. An empty or null list is left alone.
    if (lines && lines->RowCount() > 0) lines->SendMsg(from, message == UM_PAGEUP ? UM_SCROLLPAGEUP : UM_SCROLLPAGEDOWN, 0, 0, 0);
}

std::uint32_t ColorChip(int column, int row) {
    int rgb[3] = {};
    GetColorChip(column, row, &rgb[0], &rgb[1], &rgb[2]);
    return RgbToGdi(rgb);
}

UIBitmapButton* AddEscButton(UIWindow* parent, const char* name, int x, int y, int id) {
    const std::string base = std::string("유저인터페이스\\") + name;
    return MakeBitmapButton(parent, base + "a.bmp", base + "b.bmp", base + "c.bmp", x, y, id);
}
