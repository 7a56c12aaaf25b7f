// Stands in for the window manager while it lives: records the messages the
// session sends to windows by id.
#pragma once
#include "session/WindowLink.h"

#include <utility>
#include <vector>

class LinkRecorder : public UIWindowLink {
public:
    LinkRecorder() : m_previous(&GetWindowLink()) { SetWindowLink(this); }
    ~LinkRecorder() override { SetWindowLink(m_previous); }
    void SendToWindow(int windowId, int message) override { sent.emplace_back(windowId, message); }
    // The messages one window got, in order.
    std::vector<int> To(int windowId) const {
        std::vector<int> messages;
        for (const auto& entry : sent)
            if (entry.first == windowId) messages.push_back(entry.second);
        return messages;
    }
    std::vector<std::pair<int, int>> sent;

private:
    UIWindowLink* m_previous;
};
