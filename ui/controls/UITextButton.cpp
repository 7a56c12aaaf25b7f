/*
 * Shows a caption as a clickable text and reports clicks to the parent with the button's id and
 * user data. The full caption and the text shown are kept apart, so shortening never loses the
 * original. Mouse moves pick the colour that the next draw uses.
 */
#include "ui/controls/UITextButton.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/ButtonClicks.h"

void UITextButton::Setup(const char* caption, std::uint32_t colour, int fontFace, int fontSize, bool outlined) {
    m_caption = caption ? caption : "";
    m_shownText = m_caption;
    m_drawColor = m_textColor = m_hotTextColor = colour;
    m_fontFace = fontFace;
    m_fontSize = fontSize;
    m_isOutlined = outlined ? 1 : 0;
    // An estimate, not a measurement: 10 bytes at size 12 give 12 * 10 / 2 + 6 = 66, or 62 without
    // the outline.
    int w = m_fontSize * static_cast<int>(m_caption.size()) / 2 + 6;
    if (!outlined) w -= 4;
    const int h = m_fontSize + 2;
    UIWindow::Resize(w, h);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

void UITextButton::SetCaption(const char* caption) { m_caption = caption ? caption : ""; }

void UITextButton::FitCaption(int maxWidth, int height) {
    if (m_caption.empty()) return;
    m_shownText = m_caption;
    const int width = GetTextWidth(m_caption.c_str(), 0, m_fontFace, m_fontSize, m_isOutlined != 0) + 2;
    UIWindow::Resize(width, m_fontSize + 2);
    // A caption that fits keeps its measured width and a height of m_fontSize + 2; the height
    // argument counts only when the text is shortened.
    if (maxWidth >= width) return;
    m_shownText = EllipsizeText(m_caption.c_str(), maxWidth, m_fontFace, m_fontSize, m_isOutlined != 0);
    UIWindow::Resize(maxWidth, height);
}

void UITextButton::OnDraw() {
    ClearSurface(0xFFFF00FF);
    if (m_parent) m_parent->Invalidate();
    if (m_isOutlined)
        TextOutWithOutline(1, 1, m_shownText.c_str(), 0, m_drawColor, m_outlineColor, m_fontFace, m_fontSize, true);
    else
        TextOut(1, 1, m_shownText.c_str(), 0, m_fontFace, m_fontSize, m_drawColor);
}

void UITextButton::OnMouseMove(int x, int y) {
    if (m_isDisabled) return;
    int state = 0;
    // State 2 is the mouse inside while this button holds the capture, 1 is inside without it and
    // 0 is outside. Both inside states use the hot colour.
    if (Inside(x, y)) state = windowMgr.GetCaptureWindow() == this ? 2 : 1;
    m_drawColor = state ? m_hotTextColor : m_textColor;
    SetLook(state);
}

void UITextButton::OnMouseHover(int x, int y) {
    if (m_parent) m_parent->OnMouseHover(x + m_x, y + m_y);
    UIButton::OnMouseHover(x, y);
}

void UITextButton::Report(int message) {
    if (m_parent) m_parent->SendMsg(this, message, m_id, m_userData, 0, 0);
}

void UITextButton::OnLBtnUp(int x, int y) {
    if (ReleaseClick(this, x, y)) Report(kLeftClick);
}

void UITextButton::OnRBtnDown(int, int) {
    if (m_isDisabled) return;
    Report(kRightClick);
    Invalidate();
}

void UITextButton::OnRBtnUp(int x, int y) {
    if (ReleaseClick(this, x, y)) Report(kRightClick);
}
