/*
 * Flips between 0 and 1 on a press and tells the parent the new state. Drawing needs both bitmap
 * names, picks one by state and puts the caption beside it.
 */
#include "ui/controls/UICheckBox.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/controls/ControlDraw.h"

// Reports even when the value does not change, so a parent that calls this from its handler for
// the same id must have a condition that ends the recursion.
void UICheckBox::SetCheck(int state) {
    if (m_isDisabled) return;
    m_state = state;
    Invalidate();
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, m_state, 0, 0);
}

void UICheckBox::SetHidden(std::uint8_t hidden) {
    m_isHidden = hidden;
    SetShow(!hidden);
    Invalidate();
}

void UICheckBox::SetBitmaps(const char* checked, const char* unchecked) {
    m_onBitmap = checked ? checked : "";
    m_offBitmap = unchecked ? unchecked : "";
    MeasureBitmap(m_onBitmap.c_str(), false, &m_w, &m_h);
}

// Unlike SetBitmaps, this leaves the window size to the caller.
void UICheckBox::SetBitmapsAndCaption(const char* checked, const char* unchecked, const char* caption) {
    m_onBitmap = checked ? checked : "";
    m_offBitmap = unchecked ? unchecked : "";
    m_caption = caption ? caption : "";
}

void UICheckBox::OnLBtnDown(int, int) {
    if (m_isDisabled) return;
    // Relies on the state being 0 or 1; other values never settle into the checked or unchecked
    // look.
    m_state = 1 - m_state;
    Invalidate();
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, m_state, 0, 0);
}

void UICheckBox::OnSetCursor(int, int) {
    if (m_isDisabled) return;
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(2);
}

void UICheckBox::OnDraw() {
    if (m_onBitmap.empty() || m_offBitmap.empty()) return;
    if (m_isDisabled) {
        ClearSurface(0xFFFF00FF);
        return;
    }
    if (m_isHidden) return;
    int textX = 3;
    if (m_state == 0 || m_state == 1) {
        const std::string& name = m_state == 0 ? m_offBitmap : m_onBitmap;
        int w = 0, h = 0;
        // Centres the bitmap vertically: 12 high in a 20-high box, it starts at y 4. If it cannot
        // be measured, the caption stays at x 3.
        if (MeasureBitmap(name.c_str(), true, &w, &h)) {
            DrawBitmapByName(0, (m_h - h) / 2, name.c_str(), false);
            textX = w + 3;
        }
    }
    if (!m_caption.empty()) TextOut(textX, 0, m_caption.c_str(), 0, 0, 12, 0);
}
