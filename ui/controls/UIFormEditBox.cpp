/*
 * Handles UM_RETURN by moving the focus among the parent's children, in their stored order, before
 * the message goes on. Other messages take the normal edit box path.
 */
#include "ui/controls/UIFormEditBox.h"

#include <iterator>

#include "ui/UIWindowMgr.h"

std::intptr_t UIFormEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message != UM_RETURN) return UIEditBox::SendMsg(sender, message, a, b, c, d);
    if (m_parent && !m_parent->m_children.empty()) {
        auto& siblings = m_parent->m_children;
        // The last child wraps round to the first focusable one. Any other child tries just its
        // direct successor, and the focus stays if that one cannot take it.
        if (siblings.back() == this) {
            for (UIWindow* child : siblings)
                if (child->IsFocusable()) {
                    windowMgr.SetFocusWindow(child);
                    break;
                }
        } else {
            for (auto it = siblings.begin(); it != siblings.end(); ++it)
                if (*it == this) {
                    UIWindow* next = *std::next(it);
                    if (next->IsFocusable()) windowMgr.SetFocusWindow(next);
                    break;
                }
        }
    }
    // Skips UIEditBox::SendMsg on purpose: its ClearInput would empty the text that the newly
    // focused field has just loaded.
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
