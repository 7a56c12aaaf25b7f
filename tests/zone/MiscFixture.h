// The extras fixture whose request boxes and book reader record the texts
// they are given, and the announcement balloon as one line.
#pragma once
#include <string>

#include "tests/zone/ExtrasFixture.h"
#include "ui/controls/UIBalloonText.h"

namespace zonetest {

class MiscWindow : public ExtrasWindow {
public:
    using ExtrasWindow::ExtrasWindow;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        const std::string head = "W" + std::to_string(m_windowId) + "." + std::to_string(message) + ":";
        if ((m_windowId == 104 && message == 90) || (m_windowId == 105 && message == 91))
            Add(head + std::to_string(a) + "," + Text(b));
        else if (m_windowId == 106 && message == 94)
            Add(head + Text(a) + "," + std::to_string(b) + "," + std::to_string(c));
        else
            return ExtrasWindow::SendMsg(sender, message, a, b, c, d);
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

class MiscFixture : public ExtrasFixture {
public:
    void SetUp() override {
        ExtrasFixture::SetUp();
        m_probe = [](int id) -> UIWindow* { return new MiscWindow(id); };
    }
    // "<text>|<colour>|<font size>" of the balloon, or "none".
    std::string BalloonLine() {
        UIBalloonText* balloon = m_mode.LiveBroadcastBalloon();
        if (!balloon) return "none";
        std::string text;
        for (const std::string& line : balloon->m_lines) text += line;
        return text + "|" + std::to_string(balloon->m_textColor) + "|" + std::to_string(balloon->m_fontSize);
    }
};

}  // namespace zonetest
