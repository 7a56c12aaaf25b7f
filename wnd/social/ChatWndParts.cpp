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

void SnapChatWndSize(int* w, int* h) {
    *w = std::clamp(*w, kMinW, kMaxW);
    *h = std::clamp(*h, kMinH, kMaxH);
    *w = kMinW + (*w - kMinW) / kStep * kStep;
    *h = kMinH + (*h - kMinH) / kStep * kStep;
}

void PlaceMenuAtMouse(UIWindow* menu) {
    const int x = std::clamp(g_mouse.GetX() + 1, 1, std::max(1, windowMgr.GetScreenWidth() - menu->m_w));
    const int y = std::clamp(g_mouse.GetY() + 1, 1, std::max(1, windowMgr.GetScreenHeight() - menu->m_h));
    menu->Move(x, y);
}

UIBitmapButton* AddDropDownButton(UIWindow* parent, int x, int y, int id) {
    auto* button = new UIBitmapButton;
    const char* const looks[] = {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"};
    for (int look = 0; look < 3; ++look)
        button->SetBitmap((std::string("유저인터페이스\\basic_interface\\") + looks[look] + ".bmp").c_str(), look);
    button->Create(button->m_bmpWidth, button->m_bmpHeight);
    button->Move(x, y);
    button->SetId(id);
    parent->AddChild(button);
    return button;
}

void PassPageKey(UIWindow* from, UIChatListBox* lines, int message) {
    if (lines && lines->RowCount() > 0) lines->SendMsg(from, message == UM_PAGEUP ? UM_SCROLLPAGEUP : UM_SCROLLPAGEDOWN, 0, 0, 0);
}

std::uint32_t ColorChip(int column, int row) {
    int rgb[3] = {};
    GetColorChip(column, row, &rgb[0], &rgb[1], &rgb[2]);
    return RgbToGdi(rgb);
}

UIBitmapButton* AddEscButton(UIWindow* parent, const char* name, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    const std::string base = std::string("유저인터페이스\\") + name;
    button->SetBitmap((base + "a.bmp").c_str(), 0);
    button->SetBitmap((base + "b.bmp").c_str(), 1);
    button->SetBitmap((base + "c.bmp").c_str(), 2);
    button->Create(button->m_bmpWidth, button->m_bmpHeight);
    button->SetId(id);
    button->Move(x, y);
    parent->AddChild(button);
    return button;
}

