/*
 * Turns mouse events into the three looks and a click message. A press takes the capture, moves
 * during the capture switch between pressed and up, and a release sends the click only if it lands
 * inside, then gives the capture back. The subclasses change how the result is drawn, not how the
 * mouse is handled. A bitmap button needs its bitmaps set before it is created, because its window
 * size comes from them.
 */
#include "ui/controls/UIButton.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

// The basic-information window's notice that the mouse rests on one of its buttons.
constexpr int kButtonHoverId = 209;

// Packs red into the lowest byte, so {50, 200, 200} becomes 0xC8C832.
std::uint32_t Gdi(const int rgb[3]) {
    return static_cast<std::uint32_t>(rgb[0]) | static_cast<std::uint32_t>(rgb[1]) << 8 |
           static_cast<std::uint32_t>(rgb[2]) << 16;
}

}  // namespace

void UIButton::SetShow(int show) {
    m_isDisabled = !show;
    Invalidate();
    m_show = show;
}

void UIButton::SetState(int state) {
    m_state = state;
    Invalidate();
}

void UIButton::SetToolTip(const char* text) {
    if (text) m_toolTip = text;
}

// Unlike SetState, this repaints only on a change, because OnMouseMove calls it for every move.
void UIButton::SetLook(int state) {
    if (m_state == state) return;
    m_state = state;
    Invalidate();
}

void UIButton::OnDraw() {
    static const char* const kLooks[3] = {"유저인터페이스\\sml_button_up.bmp", "유저인터페이스\\sml_button_act.bmp",
                                          "유저인터페이스\\sml_button_down.bmp"};
    if (m_state >= 0 && m_state <= 2) DrawBitmapByName(0, 0, kLooks[m_state], false);
    TextOut(0, 0, m_caption.c_str(), 0, 0, 12, 0);
}

void UIButton::OnLBtnDown(int, int) {
    if (m_isDisabled) return;
    windowMgr.SetCaptureWindow(this);
    m_state = 2;
    Invalidate();
}

void UIButton::OnMouseMove(int x, int y) {
    if (m_isDisabled) return;
    const bool inside = Inside(x, y);
    // With the capture held, dragging off the button shows it up and dragging back shows it
    // pressed. Without the capture the pointer can only produce the hovered look.
    if (windowMgr.GetCaptureWindow() == this)
        SetLook(inside ? 2 : 0);
    else
        SetLook(inside ? 1 : 0);
    // Sent on every move, not just on a change of look: 1 while the pointer is inside, 0 once it
    // is outside.
    if (m_parent && m_parent == windowMgr.GetRoleWindow(WindowRole::BasicInfo))
        m_parent->SendMsg(this, UM_COMMAND, kButtonHoverId, m_state == 1 || m_state == 2 ? 1 : 0, 0, 0);
}

void UIButton::OnLBtnUp(int x, int y) {
    // Without the capture the press did not start on this button, so the release is no click.
    if (m_isDisabled || windowMgr.GetCaptureWindow() != this) return;
    if (!Inside(x, y)) {
        m_state = 0;
    } else {
        m_state = 1;
        // The message goes out before the repaint and the release of the capture below, so the
        // receiver must leave this button alive. A button without a parent reports to the current
        // mode instead.
        if (m_parent)
            m_parent->SendMsg(this, UM_COMMAND, m_id, m_value, 0, 0);
        else if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(0, m_id, m_value, 0);
    }
    Invalidate();
    windowMgr.ReleaseCaptureWindow();
}

void UIButton::OnSetCursor(int x, int y) {
    if (m_isDisabled) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(2);
}

void UIButton::OnMouseHover(int x, int y) {
    // The tip of a close or mini button is asked from the script by the parent window's id; a
    // failed call keeps the old text. A mini button outside the basic-information window has its
    // tip cleared.
    if (m_parent && (m_id == ID_CLOSE || m_id == ID_MINI)) {
        if (m_id == ID_MINI && !windowMgr.IsRole(m_parent->m_id, WindowRole::BasicInfo)) {
            m_toolTip.clear();
        } else {
            const char* text = nullptr;
            CScriptMgr* scripts = g_session.GetScriptMgr();
            if (scripts && scripts->Call("GetBeHaviorOfWindow", "d>s", m_parent->m_id, &text) && text)
                m_toolTip = text;
        }
    }
    if (m_isDisabled) return;
    // Hovering runs the move logic too, so the look is right even when the balloon below is not
    // shown.
    OnMouseMove(x, y);
    if (m_toolTip.empty()) return;
    // A point 20 pixels above the button's top left corner, turned into global coordinates for the
    // balloon.
    int sx = 0, sy = -20;
    GetGlobalCoor(&sx, &sy);
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->ShowBalloon(m_toolTip.c_str(), sx, sy, 0xFFFFFFFF);
}

void UIInvisibleButton::OnDraw() { ClearSurface(0xFFFF00FF); }

UIColorButton::UIColorButton() {
    GetColorChip(6, 2, &m_hotColor[0], &m_hotColor[1], &m_hotColor[2]);
    GetColorChip(18, 2, &m_upColor[0], &m_upColor[1], &m_upColor[2]);
}

void UIColorButton::OnDraw() {
    int frame[3];
    GetColorChip(22, 2, &frame[0], &frame[1], &frame[2]);
    ClearSurface(Gdi(frame));
    // The fill starts one pixel in on each side, which leaves the frame colour as a border. A
    // state outside 0 to 2 gets neither fill nor caption.
    if (m_state == 0)
        DrawBox(1, 1, m_w - 2, m_h - 2, Gdi(m_upColor));
    else if (m_state == 1 || m_state == 2)
        DrawBox(1, 1, m_w - 2, m_h - 2, Gdi(m_hotColor));
    else
        return;
    const int width = GetTextWidth(m_caption.c_str(), 0, 0, 12, false);
    const int shift = m_state == 2 ? 1 : 0;
    // Centres the caption and moves it one pixel right and down while pressed: a 40-pixel text on
    // an 80-pixel button starts at x 20, or 21 when pressed.
    const int x = (m_w - width) / 2 + shift, y = (m_h - 12) / 2 + shift;
    TextOut(x + 1, y + 1, m_caption.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(x, y, m_caption.c_str(), 0, 0, 12, 0);
}

bool UIBitmapButton::SetBitmap(const char* name, int kind) {
    if (!name) return false;
    CResHandle handle = CResMgr::GetInstance()->Get(g_serviceType != 0 ? ResolveSkinPath(name).c_str() : name);
    const auto* bitmap = handle.As<CBitmapRes>();
    if (!bitmap) return false;
    // The size only grows, so after several calls it holds the largest width and the largest
    // height, possibly from different bitmaps.
    if (bitmap->m_width > m_bmpWidth) m_bmpWidth = bitmap->m_width;
    if (bitmap->m_height > m_bmpHeight) m_bmpHeight = bitmap->m_height;
    std::string* slots[4] = {&m_upBitmap, &m_overBitmap, &m_downBitmap, &m_disabledBitmap};
    // The slot keeps the name as given, not the resolved skin path, and is written only once the
    // bitmap has loaded.
    if (kind >= 0 && kind <= 3) *slots[kind] = name;
    return true;
}

UIBitmapButton* MakeBitmapButton(UIWindow* parent, const std::string& up, const std::string& over,
                                 const std::string& down, int x, int y, int id, const char* toolTip, int spareW,
                                 int spareH) {
    auto* button = new UIBitmapButton;
    button->SetBitmap(up.c_str(), 0);
    button->SetBitmap(over.c_str(), 1);
    button->SetBitmap(down.c_str(), 2);
    button->Create(button->m_bmpWidth ? button->m_bmpWidth : spareW,
                   button->m_bmpHeight ? button->m_bmpHeight : spareH);
    button->Move(x, y);
    button->SetId(id);
    button->SetToolTip(toolTip);
    parent->AddChild(button);
    return button;
}

void UIBitmapButton::OnDraw() {
    const std::string* name = nullptr;
    // A disabled button without a bitmap for that falls through to the look of its state.
    if (m_isDisabled && !m_disabledBitmap.empty())
        name = &m_disabledBitmap;
    else if (m_state == 0)
        name = &m_upBitmap;
    else if (m_state == 1)
        name = &m_overBitmap;
    else if (m_state == 2)
        name = &m_downBitmap;
    if (name && !name->empty()) DrawBitmapByName(0, 0, name->c_str(), false);
}
