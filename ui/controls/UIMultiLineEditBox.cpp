/*
 * Edits a text wrapped over several lines, with g_languageSupport taking the input and moving the
 * caret. Layout wraps the text into m_lines and works out the caret's line, column and x; drawing,
 * OnKey, MoveUp and MoveDown run it first because they rely on those values. Line moves are turned
 * into byte distances for MoveCaretLeft and MoveCaretRight. Offsets in m_lines include the charset
 * prefix, so m_shownOffset must be added to a caret or anchor before comparing. m_userScrolled
 * decides whether a draw may move m_topLine.
 */
#include "ui/controls/UIMultiLineEditBox.h"

#include <algorithm>

#include "app/text/LanguageSupport.h"
#include "platform/time/Clock.h"
#include "ui/SkinMgr.h"
#include "ui/TextMarkup.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIDialScrollBar1.h"

namespace {

constexpr int kFont = 0;
constexpr int kSize = 12;
constexpr unsigned kBack = 8, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kRight = 0x27, kInsert = 0x2D,
                   kDelete = 0x2E;

// The bytes of the line break that ends a display line ("\r\n", or a lone "\r" at the text's end).
int BreakBytes(const std::string& line) {
    // The size test comes first because size() - 2 is unsigned and would wrap on a shorter line. A
    // lone "\n" counts as no break here.
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) return 2;
    return !line.empty() && line.back() == '\r' ? 1 : 0;
}

}  // namespace

void UIMultiLineEditBox::OnCreate(int w, int h) {
    m_scrollBar = new UIDialScrollBar1;
    m_scrollBar->Create(w - 10, 0, 1, h);
    AddChild(m_scrollBar);
    UpdateScrollBar();
}

void UIMultiLineEditBox::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    // A Resize before OnCreate finds no bar yet and changes just the window.
    if (!m_scrollBar) return;
    m_scrollBar->Move(w - 10, 0);
    m_scrollBar->Resize(m_scrollBar->m_w, h);
    UpdateScrollBar();
}

void UIMultiLineEditBox::OnDraw() {
    ClearSurface(RgbToGdi(m_backColor));
    DrawText();
    if (m_parent) m_parent->Invalidate();
}

void UIMultiLineEditBox::OnWheel(int delta) {
    if (m_isScrollBarShown) SendMsg(this, UM_SCROLLROWS, delta > 0 ? -3 : 3, 0, 0);
}

void UIMultiLineEditBox::Layout() {
    CLanguageSupport* lang = g_languageSupport;
    const bool focused = HasFocus() && lang;
    if (focused) SyncFromIme();
    const std::string prefix = lang ? lang->GetCharsetPrefix(0) : "";
    const std::string shown = prefix + m_text;
    m_shownOffset = static_cast<int>(prefix.size());
    m_compExtra = focused ? static_cast<int>(lang->m_compText.size()) : 0;
    const int caret = m_shownOffset + m_caret;

    // Uses the bar state left by the last UpdateScrollBar, so a bar that appears or goes changes
    // the wrapping at the next Layout. With a width of 200 and a bar of 10 the lines get 187
    // pixels, without it 194.
    const int wrapWidth = m_isScrollBarShown && m_scrollBar ? m_w - m_scrollBar->m_w - 3 : m_w - 6;
    std::vector<int> ends;
    m_lines.clear();
    m_lineBreaks.clear();
    WrapTextLines(shown.c_str(), &m_lines, &ends, wrapWidth);
    for (int end : ends) m_lineBreaks.push_back(end ? 1 : 0);
    m_lineCount = static_cast<int>(m_lines.size());

    // The caret's line: the first whose end passes the caret (or reaches it,
    // for a caret kept at the end of a wrapped line). A caret after a final
    // line break stands on the empty line below the text.
    int start = 0, line = -1;
    for (int i = 0; i < m_lineCount; ++i) {
        const int end = start + static_cast<int>(m_lines[i].size());
        if (end > caret || (m_caretAtLineEnd && end == caret && !m_lineBreaks[i])) {
            line = i;
            break;
        }
        start = end;
    }
    // The loop has moved start past the whole text. A caret at the end of an unbroken last line
    // belongs to that line, so start goes back to its beginning.
    if (line < 0) {
        if (m_lineCount > 0 && !m_lineBreaks.back()) {
            line = m_lineCount - 1;
            start -= static_cast<int>(m_lines.back().size());
        } else {
            line = m_lineCount;
        }
    }
    m_textY = line;
    m_caretColumn = std::max(0, caret - start);
    // m_textY may equal m_lineCount, a line with no entry in m_lines; the null text stands for it
    // here, and other code must test before it indexes.
    const std::string* text = line < m_lineCount ? &m_lines[line] : nullptr;
    // Counts the bytes up to the end of the line, its line break included; kEnd has to take the
    // break off again.
    m_caretRest = text ? static_cast<int>(text->size()) - m_caretColumn : 0;
    m_caretX = text ? PrefixWidth(*text, m_caretColumn) : 0;
    m_compEndX = m_caretX;
    if (m_compExtra > 0 && text) {
        m_compEndX = PrefixWidth(*text, m_caretColumn + m_compExtra);
        m_caretColumn += 2;
        // Puts the caret behind the composition: from x 30 with an end at 54 it goes to 30 + 24 +
        // 2 = 56. A composition of no width still moves it by 4.
        m_caretX += std::max(m_compEndX - m_caretX, 2) + 2;
    }
}

void UIMultiLineEditBox::DrawText() {
    Layout();
    CLanguageSupport* lang = g_languageSupport;
    const bool focused = HasFocus() && lang;
    const int x0 = m_redrawParent || m_scrollOffset == 0 ? 3 : 3 - PrefixWidth(m_text, m_scrollOffset);
    const std::uint32_t colour = RgbToGdi(m_textColor);
    // Shown for the first half of every second, hidden for the other half.
    const bool blinkOn = (NowMs() / 500) % 2 == 0;
    const bool chatOff = windowMgr.IsChatEditFocused() && WindowState().m_chatMode == 0;
    // The caret is hidden during a selection or a composition, and while the chat edit has the
    // focus with the chat mode at 0.
    const bool caretShown = focused && lang->GetAnchor() == lang->GetCaret() && m_compExtra == 0 && blinkOn && !chatOff;
    // An empty text ends here, still updating the neighbour lines and the bar so that neither
    // keeps values from a former text.
    if (m_lineCount == 0) {
        if (caretShown) TextOut(1, 0, "|", 0, kFont, kSize, colour);
        m_lineAbove.clear();
        m_lineBelow.clear();
        UpdateScrollBar();
        return;
    }
    const int visible = VisibleLines();
    if (!m_userScrolled) {
        if (m_movedUp) {
            if (m_textY < m_topLine) m_topLine = m_textY;
        } else if (m_movedDown) {
            if (m_textY >= m_topLine + visible) m_topLine = m_textY - visible + 1;
        } else {
            m_topLine = m_lineCount > visible ? m_lineCount - visible : m_textY;
        }
    }
    if (m_compExtra > 0) PlaceImeWindows(m_caretX, m_compEndX);

    int selStart = 0, selEnd = 0;
    if (focused && m_anchor != m_caret) {
        selStart = m_shownOffset + std::min(m_anchor, m_caret);
        selEnd = m_shownOffset + std::max(m_anchor, m_caret);
    }
    int chip[3];
    GetColorChip(6, 2, &chip[0], &chip[1], &chip[2]);
    int lineStart = 0;
    for (int i = 0; i < m_lineCount; ++i) {
        const std::string& line = m_lines[i];
        const int length = static_cast<int>(line.size());
        if (i >= m_topLine && i < m_topLine + visible) {
            const int y = (i - m_topLine) * m_lineHeight;
            // The part of the selection on this line: a selection from 5 to 12 on a line from 10
            // to 20 gives 10 to 12. Without a selection both ends are 0 and from is never below
            // to.
            const int from = std::max(selStart, lineStart), to = std::min(selEnd, lineStart + length);
            if (from < to) {
                // The left edge is held at the margin of 3, since x0 can lie left of it when the
                // text is shifted.
                const int xa = std::max(3, x0 + PrefixWidth(line, from - lineStart));
                const int xb = x0 + PrefixWidth(line, to - lineStart);
                if (xb > xa) DrawBox(xa, y, xb - xa, m_lineHeight, RgbToGdi(chip));
            }
            // The bytes of the line break belong to the line's length but are not sent to TextOut.
            const int drawn = length - BreakBytes(line);
            if (drawn > 0) TextOut(x0, y, line.c_str(), drawn, kFont, kSize, colour);
        }
        // Lines outside the view count too, or the selection offsets of the visible ones would be
        // wrong.
        lineStart += length;
    }
    if (caretShown && m_textY >= m_topLine && m_textY < m_topLine + visible)
        TextOut(x0 + m_caretX - 2, (m_textY - m_topLine) * m_lineHeight, "|", 0, kFont, kSize, colour);
    // Both neighbours are tested on their own because m_textY can be the line below the text,
    // which has a line above it but none below.
    m_lineAbove = m_textY > 0 && m_textY - 1 < m_lineCount ? m_lines[m_textY - 1] : std::string();
    m_lineBelow = m_textY + 1 < m_lineCount ? m_lines[m_textY + 1] : std::string();
    UpdateScrollBar();
}

void UIMultiLineEditBox::UpdateScrollBar() {
    const int visible = VisibleLines();
    const int range = m_lineCount - visible;
    m_isScrollBarShown = range >= 2 || (range == 1 && m_topLine > 0);
    if (m_isScrollBarShown) {
        // After text was removed the old top line may lie past the new range.
        m_topLine = std::min(m_topLine, range);
        if (m_scrollBar) {
            m_scrollBar->SetRange(range, visible, m_lineCount);
            m_scrollBar->SetPos(m_topLine);
        }
    } else {
        if (m_scrollBar) m_scrollBar->SetRange(0, visible, m_lineCount);
        m_topLine = 0;
    }
    if (!m_scrollBar) return;
    m_scrollBar->SetShow(m_isScrollBarShown);
    m_scrollBar->Invalidate();
}

int UIMultiLineEditBox::ScrollTo(int topLine) {
    // Keeps the next draw from moving the view back to the caret; UM_KEYDOWN clears it again.
    m_userScrolled = 1;
    const int last = std::max(0, m_lineCount - VisibleLines());
    const int target = std::clamp(topLine, 0, last);
    const int moved = target - m_topLine;
    m_topLine = target;
    if (m_scrollBar) {
        m_scrollBar->SetPos(target);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    return moved;
}

std::intptr_t UIMultiLineEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        // Both bytes go in as a pair; BeforeBreak and FollowsBreak let OnKey step over or delete
        // the pair as one.
        if (g_languageSupport) g_languageSupport->InsertText("\r\n");
        Invalidate();
        return 0;
    case UM_SCROLLROWS: return ScrollTo(m_topLine + static_cast<int>(a));
    case UM_SCROLLPAGEUP: return ScrollTo(m_topLine - VisibleLines() + 1);
    case UM_SCROLLPAGEDOWN: return ScrollTo(m_topLine + VisibleLines() - 1);
    case UM_KEYDOWN:
        // Cleared before the key is handled, so the next draw follows the caret again.
        m_userScrolled = 0;
        OnKey(static_cast<unsigned>(a));
        Invalidate();
        return 3;
    case UM_SELPREV: MoveUp(); return 0;
    case UM_SELNEXT: MoveDown(); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

// True at the start of a line that begins after a real break. At the start of a wrapped line it is
// false, since no bytes lie between the two lines.
bool UIMultiLineEditBox::FollowsBreak() const {
    return m_caretColumn == 0 && m_textY > 0 && m_textY - 1 < m_lineCount && m_lineBreaks[m_textY - 1];
}

// Asks for exactly two bytes left. A lone "\r" at the text's end gives 1, and there a single key
// step is enough.
bool UIMultiLineEditBox::BeforeBreak() const {
    return m_textY < m_lineCount && m_lineBreaks[m_textY] && m_caretRest == BreakBytes(m_lines[m_textY]) &&
           m_caretRest == 2;
}

void UIMultiLineEditBox::OnKey(unsigned virtualKey) {
    // Any key that gets here ends the memory of the last line move, so MoveUp and MoveDown then
    // work out a fresh distance.
    m_moveDistance = 0;
    m_movedUp = m_movedDown = 0;
    CLanguageSupport* lang = g_languageSupport;
    if (!lang || !HasFocus()) return;
    Layout();
    // The first line starts with the prefix, which the language support's caret does not count: a
    // prefix of 3 and column 8 make 5 steps for Home.
    const int column = std::max(0, m_caretColumn - (m_textY == 0 ? m_shownOffset : 0));
    switch (virtualKey) {
    case kBack:
        if (FollowsBreak()) lang->OnChar(8, 0);  // the character message that follows takes the CR
        break;
    case kEnd: {
        const int breakBytes = m_textY < m_lineCount ? BreakBytes(m_lines[m_textY]) : 0;
        // On "abc\r\n" with the caret at column 1, 4 bytes remain, of which 2 are the break, so
        // the caret moves 2 and stops before it.
        lang->MoveCaretRight(std::max(0, m_caretRest - breakBytes));
        m_caretAtLineEnd = 1;
        break;
    }
    case kHome: lang->MoveCaretLeft(column); break;
    case kLeft:
        lang->OnKeyDown(virtualKey, 0);
        // Layout is not run again between the two keys, so the test asks where the caret stood
        // before the first: one key passes the LF, the other the CR.
        if (FollowsBreak()) lang->OnKeyDown(virtualKey, 0);
        break;
    case kRight:
        lang->OnKeyDown(virtualKey, 0);
        if (BeforeBreak()) lang->OnKeyDown(virtualKey, 0);
        break;
    case kDelete: {
        // A line break goes as a whole, never only its CR.
        const bool wholeBreak = BeforeBreak() && lang->GetAnchor() == lang->GetCaret();
        // The test above has to come before this key, which changes the text. With a selection
        // just one key is sent.
        lang->OnKeyDown(virtualKey, 0);
        if (wholeBreak) lang->OnKeyDown(virtualKey, 0);
        break;
    }
    case kInsert:
    case 'C':
    case 'V':
    case 'X': lang->OnKeyDown(virtualKey, 0); break;
    default: break;
    }
}

// Answers the byte count from the line's start to the character edge nearest to x, stopping before
// a line break. With an edge at 20 and a next character of 10, x = 25 stays at 20 and x = 26 goes
// past it.
int UIMultiLineEditBox::WalkTo(const std::string& line, int x) {
    const char* begin = line.c_str();
    const char* p = begin;
    int sum = 0;
    while (*p && *p != '\r' && *p != '\n') {
        const char* next = TextCharNext(p);
        const int w = GetTextWidth(p, static_cast<int>(next - p), kFont, kSize, false);
        if (sum + w > x) {
            if (sum + w - x < x - sum) p = next;
            break;
        }
        sum += w;
        p = next;
    }
    return static_cast<int>(p - begin);
}

void UIMultiLineEditBox::MoveUp() {
    CLanguageSupport* lang = g_languageSupport;
    if (!lang || !HasFocus()) return;
    Layout();
    // One line is enough when it ends in a break, because the caret can then stand on the empty
    // line below it.
    const bool acts = m_lineCount >= 2 || (m_lineCount == 1 && m_lineBreaks[0]);
    if (!acts || m_textY <= 0) return;
    const int caret = lang->GetCaret();
    // A reference into m_lines, so Layout must not run while it is in use. The index is valid
    // because m_textY is at least 1 and at most m_lineCount.
    const std::string& above = m_lines[m_textY - 1];
    int distance = m_moveDistance;
    // A step straight back after MoveDown, with the caret untouched, reuses the distance and
    // returns to the exact old place. Otherwise an upper line of 10 bytes, column 4 and a hit at
    // byte 6 give 10 + 4 - 6 = 8.
    if (!(m_moveDistance > 0 && caret == m_moveStart && !m_movedUp))
        distance = static_cast<int>(above.size()) + m_caretColumn - WalkTo(above, m_caretX);
    const int target = m_textY - 1;
    lang->MoveCaretLeft(distance);
    // Measured from the caret itself, as the language support may have moved it less than asked.
    m_moveDistance = caret - lang->GetCaret();
    m_moveStart = lang->GetCaret();
    m_movedUp = 1;
    m_movedDown = 0;
    KeepOnLine(target);
    Invalidate();
}

void UIMultiLineEditBox::MoveDown() {
    CLanguageSupport* lang = g_languageSupport;
    if (!lang || !HasFocus()) return;
    Layout();
    // The line count is compared first, so m_lineBreaks is not indexed when the text is empty or
    // the caret is below the last line.
    const bool lastWithBreak = m_textY == m_lineCount - 1 && m_lineBreaks[m_textY];
    if (m_textY >= m_lineCount || (m_textY == m_lineCount - 1 && !lastWithBreak)) return;
    const int caret = lang->GetCaret();
    // Below a final break there is no entry, so the empty string makes WalkTo answer 0 and the
    // move just crosses the rest of the line and its break.
    const std::string below = m_textY + 1 < m_lineCount ? m_lines[m_textY + 1] : std::string();
    int distance = m_moveDistance;
    if (!(m_moveDistance > 0 && caret == m_moveStart && m_movedUp)) distance = m_caretRest + WalkTo(below, m_caretX);
    const int target = m_textY + 1;
    lang->MoveCaretRight(distance);
    m_moveDistance = lang->GetCaret() - caret;
    m_moveStart = lang->GetCaret();
    m_movedDown = 1;
    m_movedUp = 0;
    KeepOnLine(target);
    Invalidate();
}

void UIMultiLineEditBox::KeepOnLine(int line) {
    m_caretAtLineEnd = 0;
    if (line < 0 || line >= m_lineCount || m_lineBreaks[line] || !g_languageSupport) return;
    int end = 0;
    for (int i = 0; i <= line; ++i) end += static_cast<int>(m_lines[i].size());
    // Only a wrapped line needs the flag, as its end is also the start of the next line. Without
    // it the next Layout would put the caret one line lower than the move meant.
    m_caretAtLineEnd = m_shownOffset + g_languageSupport->GetCaret() == end;
}

void UIMultiLineEditBox::LimitText() {
    const std::size_t before = m_text.size();
    UIEditBox::LimitText();
    // The language support is refilled only if the base call changed the length and this box has
    // the focus; otherwise its input is left alone.
    if (m_text.size() == before || !HasFocus() || !g_languageSupport) return;
    // Cleared first so that the shortened text replaces the old input instead of being added to
    // it.
    g_languageSupport->ClearInput();
    g_languageSupport->InsertText(m_text);
}
