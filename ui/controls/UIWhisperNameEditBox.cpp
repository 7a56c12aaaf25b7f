/*
 * Adds a history of names to an edit box. m_nameIndex marks the name shown, and an index equal to
 * the number of names means none is recalled. Losing the focus stores the text, and the two
 * selection messages step through the list, oldest name first.
 */
#include "ui/controls/UIWhisperNameEditBox.h"

#include <algorithm>

void UIWhisperNameEditBox::SetText(const char* text) {
    UIEditBox::SetText(text);
    if (!text || !*text) m_nameIndex = static_cast<int>(m_names.size());
}

void UIWhisperNameEditBox::RememberName() {
    const std::string text = GetText();
    const int count = static_cast<int>(m_names.size());
    if (text.empty()) {
        m_nameIndex = count;
        return;
    }
    // A name already stored is neither added again nor moved, and the index stays.
    if (std::find(m_names.begin(), m_names.end(), text) != m_names.end()) return;
    const bool wasRecalled = m_nameIndex < count;
    if (m_names.size() >= kMaxNames) m_names.erase(m_names.begin());
    m_names.push_back(text);
    const int newCount = static_cast<int>(m_names.size());
    // A recalled name that was edited is stored as a new entry, and the index follows it to the
    // end of the list.
    if (wasRecalled) m_nameIndex = newCount - 1;
    if (m_nameIndex > newCount) m_nameIndex = newCount;
    UIEditBox::SetText(m_nameIndex >= newCount ? "" : m_names[static_cast<std::size_t>(m_nameIndex)].c_str());
}

void UIWhisperNameEditBox::OnKillFocus() {
    RememberName();
    SyncFromIme();
    Invalidate();
}

std::intptr_t UIWhisperNameEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    const int count = static_cast<int>(m_names.size());
    switch (message) {
    case UM_SELPREV:
        if (count == 0) return 0;
        // From the position past the end, the first step back reaches the newest name; at index 0
        // it stays on the oldest.
        if (m_nameIndex > 0) --m_nameIndex;
        if (m_nameIndex > count - 1) m_nameIndex = count - 1;
        UIEditBox::SetText(m_names[static_cast<std::size_t>(m_nameIndex)].c_str());
        OnSetFocus();
        return 0;
    case UM_SELNEXT:
        if (count == 0 || m_nameIndex >= count) return 0;
        ++m_nameIndex;
        // Stepping past the newest name empties the field.
        UIEditBox::SetText(m_nameIndex == count ? "" : m_names[static_cast<std::size_t>(m_nameIndex)].c_str());
        OnSetFocus();
        return 0;
    default:
        return UIEditBox::SendMsg(sender, message, a, b, c, d);
    }
}
