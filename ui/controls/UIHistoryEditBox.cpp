/*
 * Steps through stored lines with m_historyIndex, which runs from 0 to m_history.size(); the size
 * itself stands for the new, unsent line. AddHistory stores and moves on, and the selection
 * messages load a line into the box.
 */
#include "ui/controls/UIHistoryEditBox.h"

#include "app/text/LanguageSupport.h"

void UIHistoryEditBox::OnLBtnDown(int x, int y) {
    UIEditBox::OnLBtnDown(x, y);
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

std::intptr_t UIHistoryEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    const int count = static_cast<int>(m_history.size());
    switch (message) {
    case UM_SELPREV:
        if (count == 0) return 0;
        // Saved only when leaving the new line. Edits to a recalled entry are lost on stepping
        // away unless AddHistory stores them.
        if (m_historyIndex == count) m_savedLine = GetText();
        if (m_historyIndex > 0) --m_historyIndex;
        SetText(m_history[static_cast<std::size_t>(m_historyIndex)].c_str());
        // Loads the text into the language object again and selects it all.
        OnSetFocus();
        return 0;
    case UM_SELNEXT:
        if (count == 0 || m_historyIndex >= count) return 0;
        ++m_historyIndex;
        SetText(m_historyIndex == count ? m_savedLine.c_str() : m_history[static_cast<std::size_t>(m_historyIndex)].c_str());
        OnSetFocus();
        return 0;
    default:
        return UIEditBox::SendMsg(sender, message, a, b, c, d);
    }
}

void UIHistoryEditBox::AddHistory() {
    // A copy is needed, because GetText points into m_text and SetText below replaces that.
    const std::string text = GetText();
    if (text.empty()) return;
    if (m_historyIndex >= static_cast<int>(m_history.size())) {
        // At 30 entries the oldest goes first, so the new one lands at index 29 and the index then
        // moves to 30.
        if (m_history.size() >= kMaxEntries) m_history.erase(m_history.begin());
        m_history.push_back(text);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    } else {
        m_history[static_cast<std::size_t>(m_historyIndex)] = text;
    }
    ++m_historyIndex;
    const int count = static_cast<int>(m_history.size());
    // After a recalled entry 4 is stored, entry 5 appears, so a series of lines can be sent again
    // in order. Past the newest the box is blank.
    SetText(m_historyIndex >= count ? "" : m_history[static_cast<std::size_t>(m_historyIndex)].c_str());
}
