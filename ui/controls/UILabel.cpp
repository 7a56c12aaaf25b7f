/*
 * Draws one line of text and hands mouse input on to the parent. m_fullText keeps what was set and
 * m_shownText what is drawn; they differ only after SetTextEllipsis has cut the text. m_isCut
 * records that, and hovering then shows the full text in a balloon. Each text setter resets all
 * three, so a stale balloon cannot remain.
 */
#include "ui/controls/UILabel.h"

#include <string>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/controls/ControlDraw.h"

UILabel::UILabel() {
    SetRgb(m_backColor, 255, 255, 255);
    SetRgb(m_textColor, 0, 0, 0);
}

void UILabel::SetText(const char* text, int outline) {
    m_shownText = m_fullText = text ? text : "";
    m_isCut = 0;
    m_hasOutline = outline;
    Invalidate();
}

void UILabel::SetNumber(int number) {
    m_shownText = m_fullText = std::to_string(number);
    m_isCut = 0;
    Invalidate();
}

void UILabel::SetTextEllipsis(const char* text) {
    m_fullText = text ? text : "";
    m_isCut = 0;
    m_shownText = m_fullText;
    // Without a surface nothing is measured and the text stays whole, so call this after the label
    // has been created. The font must be set first too, since SetFont does not measure again.
    if (m_surface && GetTextWidth(m_fullText.c_str(), 0, m_fontFace, m_fontSize, false) > m_w) {
        m_isCut = 1;
        std::string copy = m_fullText;
        for (;;) {
            // Ends the loop even when the dots alone are wider than the label.
            if (copy.size() < 2) {
                m_shownText = copy + "...";
                break;
            }
            const auto last = static_cast<unsigned char>(copy[copy.size() - 1]);
            const auto before = static_cast<unsigned char>(copy[copy.size() - 2]);
            // Two trailing bytes that both have the high bit set go together as one double-byte
            // character; otherwise one byte goes.
            copy.resize(copy.size() - ((last & 0x80) && (before & 0x80) ? 2 : 1));
            m_shownText = copy + "...";
            if (GetTextWidth(m_shownText.c_str(), 0, m_fontFace, m_fontSize, false) <= m_w) break;
        }
    }
    Invalidate();
}

void UILabel::SetTextAutoSize(const char* text) {
    m_shownText = m_fullText = text ? text : "";
    m_isCut = 0;
    Invalidate();
    // Without a back colour the parent shows through, so it has to be redrawn as well.
    if (!m_hasBackColor && m_parent) m_parent->Invalidate();
    Resize(GetTextWidth(m_shownText.c_str(), 0, m_fontFace, m_fontSize, false) + 2, m_h);
}

void UILabel::SetTextColor(int r, int g, int b) {
    SetRgb(m_textColor, r, g, b);
    Invalidate();
}

void UILabel::SetFont(int face, int size) {
    m_fontFace = face;
    m_fontSize = size;
}

void UILabel::OnDraw() {
    ClearSurface(m_hasBackColor ? RgbToGdi(m_backColor) : 0xFFFF00FF);
    const char* text = m_shownText.c_str();
    // Shadow and outline go first, so the real text lies on top of them.
    if (m_hasShadow) TextOut(1, 1, text, 0, m_fontFace, m_fontSize, 0xFFFFFF);
    if (m_hasOutline) {
        static const int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& step : kSteps) TextOut(step[0], step[1], text, 0, m_fontFace, m_fontSize, 0x969696);
    }
    TextOut(0, 0, text, 0, m_fontFace, m_fontSize, RgbToGdi(m_textColor));
}

void UILabel::OnLBtnDown(int x, int y) {
    // Turns label coordinates into the parent's: a press at (3, 4) in a label at (20, 5) arrives
    // as (23, 9). The other mouse handlers do the same.
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}
void UILabel::OnLBtnDblClk(int x, int y) {
    if (m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}
void UILabel::OnLBtnUp(int x, int y) {
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}
void UILabel::OnRBtnDown(int x, int y) {
    if (m_parent) m_parent->OnRBtnDown(x + m_x, y + m_y);
}
void UILabel::OnRBtnUp(int x, int y) {
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}
void UILabel::OnSetCursor(int x, int y) {
    if (m_parent) m_parent->OnSetCursor(x + m_x, y + m_y);
}
void UILabel::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

void UILabel::OnMouseMove(int x, int y) {
    // Called directly so that the balloon also appears on plain moves, before the parent gets the
    // event.
    OnMouseHover(x, y);
    if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
}

void UILabel::OnMouseHover(int, int) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!m_isCut || !mode) return;
    // An offset from the label's own corner, turned into screen coordinates below: 6 pixels left
    // of it and 4 above.
    int x = -6, y = -4;
    GetGlobalCoor(&x, &y);
    mode->ShowBalloon(m_fullText.c_str(), x, y, 0xFFFFFFFF);
}
