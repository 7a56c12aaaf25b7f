/*
 * Shows and edits one line of text through the shared language object. OnSetFocus loads m_text
 * into that object, and SyncFromIme overwrites m_text, m_anchor and m_caret from it and then
 * adjusts the scroll. DrawText syncs before it measures, so drawing a focused box also changes its
 * state. Without the focus, or without a language object, the members alone count.
 */
#include "ui/controls/UIEditBox.h"

#include <algorithm>

#include "app/text/LanguageSupport.h"
#include "platform/time/Clock.h"
#include "ui/SkinMgr.h"
#include "ui/TextMarkup.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"

namespace {

constexpr int kFont = 0;
constexpr int kSize = 12;

}  // namespace

UIEditBox::UIEditBox() {
    SetRgb(m_backColor, 255, 255, 255);
    SetRgb(m_frameColor, 0, 0, 0);
    SetRgb(m_textColor, 0, 0, 0);
    m_text.reserve(255);
}

bool UIEditBox::HasFocus() const { return windowMgr.GetFocusWindow() == this; }

int UIEditBox::PrefixWidth(const std::string& text, int bytes) {
    // A count of 0 must not reach GetTextWidth, because other calls here pass 0 to measure the
    // whole string.
    if (bytes <= 0 || text.empty()) return 0;
    return GetTextWidth(text.c_str(), std::min<int>(bytes, static_cast<int>(text.size())), kFont, kSize, false);
}

void UIEditBox::SetText(const char* text) {
    m_text = text ? text : "";
    // Cut before the handover, so the language object never receives more than the limit from
    // here. Both branches then leave the whole text selected.
    LimitText();
    CLanguageSupport* lang = g_languageSupport;
    if (HasFocus() && lang) {
        lang->ClearInput();
        lang->InsertText(m_text);
        lang->SetSelection(0, static_cast<int>(lang->GetText().size()));
    } else {
        m_anchor = 0;
        m_caret = static_cast<int>(m_text.size());
    }
    if (m_parent) m_parent->Invalidate();
}

// The pointer leads into m_text and holds only until that string next changes, which a later sync
// can cause. Copy the text to keep it.
const char* UIEditBox::GetText() {
    if (HasFocus()) SyncFromIme();
    return m_text.c_str();
}

int UIEditBox::GetTextLength() const {
    // This const method cannot sync, so it asks the language object directly; m_text may still
    // hold an older text.
    if (HasFocus() && g_languageSupport) return static_cast<int>(g_languageSupport->GetText().size());
    return static_cast<int>(m_text.size());
}

// Sets the box's own positions only. While a language object serves the focused box, the next sync
// replaces them.
void UIEditBox::SetCaret(int position) {
    const int length = static_cast<int>(m_text.size());
    m_anchor = m_caret = std::clamp(position, 0, length);
}

void UIEditBox::SelectAll() {
    if (HasFocus() && g_languageSupport) {
        g_languageSupport->SetSelection(0, static_cast<int>(g_languageSupport->GetText().size()));
    } else {
        m_anchor = 0;
        m_caret = static_cast<int>(m_text.size());
    }
}

void UIEditBox::SetTextColor(int r, int g, int b) {
    SetRgb(m_textColor, r, g, b);
    Invalidate();
}

void UIEditBox::SetBackColor(int r, int g, int b) {
    SetRgb(m_backColor, r, g, b);
    Invalidate();
}

void UIEditBox::SetFrameColor(int r, int g, int b) { SetRgb(m_frameColor, r, g, b); }

void UIEditBox::LimitText() {
    if (m_maxLength < 0 || static_cast<int>(m_text.size()) <= m_maxLength) return;
    const char* start = m_text.c_str();
    const char* p = start;
    // p stops at the last boundary within the limit. With a limit of 5 and three two-byte
    // characters it stops at 4, and one blank then fills the text to 5 bytes. A negative limit
    // means none.
    for (const char* next = TextCharNext(p); *p && next - start <= m_maxLength; next = TextCharNext(p)) p = next;
    m_text.resize(static_cast<std::size_t>(p - start));
    m_text.append(static_cast<std::size_t>(m_maxLength) - m_text.size(), ' ');
}

void UIEditBox::OnLBtnDown(int, int) { windowMgr.SetFocusWindow(this); }

void UIEditBox::OnSetFocus() {
    if (CLanguageSupport* lang = g_languageSupport) {
        // The object is shared, so input left by another box has to go before this text is
        // inserted.
        lang->ClearInput();
        lang->InsertText(m_text);
        lang->SetPasswordMode(m_maskChar != 0);
    }
    // Reaches the language object only if the window manager already names this box as the focus.
    SelectAll();
}

void UIEditBox::OnKillFocus() {
    // The sync does not test the focus, so it works here whichever window has it. It must run
    // before another box loads its own text.
    SyncFromIme();
    Invalidate();
}

void UIEditBox::SyncFromIme() {
    CLanguageSupport* lang = g_languageSupport;
    if (!lang) return;
    // Kept before GetSelection overwrites it, as the scroll depends on which way the caret moved.
    const int oldCaret = m_caret;
    lang->InsertComposition(&m_text);
    lang->GetSelection(&m_anchor, &m_caret);
    LimitText();
    const int length = static_cast<int>(m_text.size());
    bool clamped = false;
    // LimitText may have shortened the text below the reported positions. They are pulled in and
    // sent back, and the flag makes the scroll code act as for a move to the right.
    if (length < m_caret || length < m_anchor) {
        m_caret = std::min(m_caret, length);
        m_anchor = std::min(m_anchor, length);
        lang->SetSelection(m_anchor, m_caret);
        clamped = true;
    }
    if (m_caret == 0) {
        m_scrollOffset = 0;
        return;
    }
    const int langLength = static_cast<int>(lang->GetText().size());
    if (std::min(m_anchor, m_caret) == 0 && std::max(m_anchor, m_caret) >= langLength) m_scrollOffset = 0;
    const int room = m_w - 12;
    const int caretWidth = PrefixWidth(m_text, m_caret);
    if (m_caret > oldCaret || clamped) {
        if (caretWidth + 3 - PrefixWidth(m_text, m_scrollOffset) > room) {
            // The first position (from the second character) whose rest fits.
            const char* start = m_text.c_str();
            const char* p = TextCharNext(start);
            while (*p && GetTextWidth(p, 0, kFont, kSize, false) + 3 > room) p = TextCharNext(p);
            const int restBytes = length - static_cast<int>(p - start);
            // Takes the smaller of the step just made and the offset that leaves the fitting tail
            // before the caret. If the caret jumps from 0 to 20 in 20 bytes and the last 14 fit,
            // the offset is min(20, 6) = 6.
            m_scrollOffset = std::min(m_scrollOffset + (m_caret - oldCaret), m_caret - restBytes);
        }
    } else if (m_caret < oldCaret) {
        // Moving left scrolls back only once the caret passes the left edge: from offset 6, a step
        // from 6 to 5 gives 5.
        if (caretWidth + 3 < room && m_caret < m_scrollOffset)
            m_scrollOffset = std::max(0, m_scrollOffset - (oldCaret - m_caret));
    }
    // The subtraction above can fall below zero when the caret is not at the end of the text.
    if (m_scrollOffset < 0) m_scrollOffset = 0;
}

std::intptr_t UIEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    if (message == UM_RETURN) {
        // The parent goes first because its handler may call GetText, which reads the language
        // object and would find it emptied.
        UIWindow::SendMsg(sender, message, a, b, c, d);
        if (g_languageSupport) g_languageSupport->ClearInput();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIEditBox::OnDraw() {
    if (m_noFrame) {
        ClearSurface(RgbToGdi(m_backColor));
    } else {
        ClearSurface(RgbToGdi(m_frameColor));
        ClearSurfaceRect(RgbToGdi(m_backColor), 1, 1, m_w - 1, m_h - 1);
    }
    m_textY = 2;
    DrawText();
}

void UIEditBox::DrawText() {
    int x0 = 3;
    // The whole string is drawn from a start left of the box. If the scrolled part is 36 pixels
    // wide, x0 is -33.
    if (!m_redrawParent && m_scrollOffset != 0) x0 = 3 - PrefixWidth(m_text, m_scrollOffset);
    const std::uint32_t colour = RgbToGdi(m_textColor);
    CLanguageSupport* lang = g_languageSupport;
    if (!HasFocus() || !lang) {
        // One mark per byte, not per character, so byte offsets still fit the masked string.
        const std::string shown = m_maskChar ? std::string(m_text.size(), static_cast<char>(m_maskChar)) : m_text;
        TextOut(x0, m_textY, shown.c_str(), 0, kFont, kSize, colour);
        if (m_redrawParent && m_parent) m_parent->Invalidate();
        return;
    }
    SyncFromIme();
    std::string shown;
    int selStart = std::min(m_anchor, m_caret), selEnd = std::max(m_anchor, m_caret);
    const int compLength = static_cast<int>(lang->m_compText.size());
    if (m_maskChar) {
        shown.assign(m_text.size(), static_cast<char>(m_maskChar));
    } else {
        const std::string prefix = lang->GetCharsetPrefix(0);
        shown = prefix + m_text;
        // The prefix is part of the measured string, so both ends move by its size. The open
        // composition lengthens only the end.
        selStart += static_cast<int>(prefix.size());
        selEnd += static_cast<int>(prefix.size()) + compLength;
    }
    const int xs = PrefixWidth(shown, selStart), xe = PrefixWidth(shown, selEnd);
    int chip[3];
    GetColorChip(6, 2, &chip[0], &chip[1], &chip[2]);
    // On for half a second and off for the next: 1200 ms gives 2 and shows the mark, 700 ms gives
    // 1 and hides it.
    const bool blinkOn = (NowMs() / 500) % 2 == 0;
    if (lang->GetAnchor() == lang->GetCaret()) {
        if (compLength == 0) {
            TextOut(x0, m_textY, shown.c_str(), 0, kFont, kSize, colour);
            const bool chatOff = windowMgr.IsChatEditFocused() && WindowState().m_chatMode == 0;
            if (blinkOn && !chatOff) TextOut(x0 + xs - 2, m_textY, "|", 0, kFont, kSize, colour);
            if (m_redrawParent && m_parent) m_parent->Invalidate();
            return;
        }
        PlaceImeWindows(xs, xe);
        if (blinkOn) {
            int x = x0 + xs, width = xe - xs;
            if (width < 3) width = 2;
            // Cuts the block at the left text margin: x = -4 with width 20 becomes x = 3 with
            // width 13.
            if (x < 3) {
                width -= 3 - x;
                x = 3;
            }
            width = std::min(width, m_w - x);
            if (width > 0) DrawBox(x, 0, width, m_h, RgbToGdi(chip));
        }
    } else {
        // A real selection does not blink. Its box goes down before the text, which would
        // otherwise be covered.
        DrawBox(x0 + xs, 0, xe - xs, m_h, RgbToGdi(chip));
    }
    TextOut(x0, m_textY, shown.c_str(), 0, kFont, kSize, colour);
}

void UIEditBox::PlaceImeWindows(int xs, int xe) {
    const int screenW = windowMgr.GetScreenWidth(), screenH = windowMgr.GetScreenHeight();
    const WindowRole roles[2] = {WindowRole::ImeCandidates, WindowRole::ImeState};
    const int xsAt[2] = {xs, xe};
    for (int i = 0; i < 2; ++i) {
        UIWindow* window = windowMgr.GetRoleWindow(roles[i]);
        if (!window) continue;
        int x = xsAt[i], y = m_h + 6;
        GetGlobalCoor(&x, &y);
        if (x + window->m_w > screenW) x = screenW - window->m_w;
        // Flips the window above the box with the same gap of 6. For a box 16 high at y 560, a
        // window 100 high and a screen of 600, y goes from 582 to 454 and the window ends at 554.
        if (y + window->m_h > screenH) y -= window->m_h + m_h + 12;
        window->Move(x, y);
    }
}
