// The handler fixture with the chat window open, the OK boxes recorded as
// "box:<text>" lines, message texts a test chooses, and the chat lines as the
// recording chat window writes them.
#pragma once
#include <string>

#include "session/tables/ItemTables.h"
#include "tests/support/NoBoxes.h"
#include "tests/zone/HandlerFixture.h"

namespace zonetest {

inline std::string Line(const std::string& text, std::uint32_t colour, int kind = 0) {
    return "W1.37:" + text + "," + std::to_string(colour) + "," + std::to_string(kind);
}
inline std::string Pane2(const std::string& text, std::uint32_t colour, int kind = 0) {
    return "W1.115:" + text + "," + std::to_string(colour) + "," + std::to_string(kind);
}
inline std::string Msg(int id) { return GetMsgString(id); }
inline std::string MsgLine(int id, std::uint32_t colour, int kind = 0) { return Line(Msg(id), colour, kind); }
inline const std::string kShowChat = "W1.16:0,0,0";

// Windows whose list entries are texts, item ids or records are recorded by
// what the entry holds rather than by its address.
class ExtrasWindow : public RecWindow {
public:
    using RecWindow::RecWindow;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        const std::string head = "W" + std::to_string(m_windowId) + "." + std::to_string(message) + ":";
        const auto u16 = [](std::intptr_t at) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(at);
            return std::to_string(p[0] | (p[1] << 8));
        };
        const bool textEntry = m_windowId == 39 || m_windowId == 73 || m_windowId == 74;
        if (message == UM_ADDITEM && textEntry) Add(head + Text(a) + "," + std::to_string(b));
        else if (message == UM_ADDITEM && (m_windowId == 94 || m_windowId == 107)) Add(head + "@" + u16(a));
        else if (m_windowId == 77 && message == 79) Add(head + "@" + u16(a + 2));
        else if (m_windowId == 94 && message == 34) Add(head + std::to_string(a));  // the list kind
        else if (m_windowId == 109 && message == 95) Add(head + std::to_string(a) + "," + std::to_string(b) + "," + Text(c));
        else if (m_windowId == 118 && message == 60) Add(head + std::to_string(a) + "," + Text(b));
        else return RecWindow::SendMsg(sender, message, a, b, c, d);
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

class ExtrasFixture : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        m_probe = [](int id) -> UIWindow* { return new ExtrasWindow(id); };
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            Add(std::string("box:") + text);
            return nullptr;
        });
        KeepProbes({1});
    }
    void TearDown() override {
        ConnectNoBoxMakers();
        HandlerFixture::TearDown();
        g_serviceType = 0;
        LoadMsgStringTable();
    }
};

}  // namespace zonetest

namespace zonetest {

// Item table names for the ids the tests use (501 "Potion", 1101 "Blade"), removed again.
class ItemNames {
public:
    ItemNames() {
        g_itemTable[501].identifiedName = "Potion";
        g_itemTable[1101].identifiedName = "Blade";
    }
    ~ItemNames() {
        g_itemTable.erase(501);
        g_itemTable.erase(1101);
    }
};

}  // namespace zonetest
