// Stands in for the window manager while it lives: records the messages the
// session sends to windows by id, and gives start-up's link back at its end.
#pragma once
#include "session/WindowLink.h"

#include <utility>
#include <vector>

class LinkRecorder {
public:
    LinkRecorder() : m_previous(GetSessionWindowLink()) {
        s_current = this;
        SessionWindowLink link = m_previous;
        link.sendToWindow = [](int windowId, int message) { s_current->sent.emplace_back(windowId, message); };
        SetSessionWindowLink(link);
    }
    ~LinkRecorder() {
        SetSessionWindowLink(m_previous);
        s_current = nullptr;
    }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;
    // The messages one window got, in order.
    std::vector<int> To(int windowId) const {
        std::vector<int> messages;
        for (const auto& entry : sent)
            if (entry.first == windowId) messages.push_back(entry.second);
        return messages;
    }
    std::vector<std::pair<int, int>> sent;

private:
    static inline LinkRecorder* s_current = nullptr;
    SessionWindowLink m_previous;
};
