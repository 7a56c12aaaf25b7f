// The handler fixture with windows that also show the texts and records that
// the talk, trade, party and chat-room windows are sent.
#pragma once
#include "session/SessionRecords.h"
#include "tests/zone/HandlerFixture.h"

namespace zonetest {

// "W<id>.<message>:<text>,<b>,<c>" for the messages whose first value is a
// text; the chat-room record as "W28.34:<title> <current>/<maximum> #<room>".
class TextWindow : public RecWindow {
public:
    using RecWindow::RecWindow;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (m_windowId == 28 && message == 34) {
            const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
            Add("W28.34:" + room->title + " " + std::to_string(room->currentCount) + "/" +
                std::to_string(room->maxCount) + " #" + std::to_string(room->roomId));
            return 0;
        }
        if (m_windowId == 35 && message == 56) {
            Add("W35.56:" + std::to_string(a) + "," + Text(b));
            return 0;
        }
        if (IsTextMessage(message)) {
            Add("W" + std::to_string(m_windowId) + "." + std::to_string(message) + ":" + Text(a) + "," +
                std::to_string(b) + "," + std::to_string(c));
            return 0;
        }
        return RecWindow::SendMsg(sender, message, a, b, c, d);
    }

private:
    bool IsTextMessage(int message) const {
        switch (m_windowId) {
        case 16: return message == 26;
        case 17: return message == 27;
        case 31:
        case 32: return message == 50;
        case 28: return message == 44 || message == 45 || message == 46;
        default: return false;
        }
    }
};

class PeopleFixture : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        m_probe = [](int id) -> UIWindow* { return new TextWindow(id); };
        g_session.SetPlayerName("Me");
    }
    // "W1.37:<text>,<colour>,<kind>" of a chat line.
    static std::string Chat(const std::string& text, std::uint32_t colour, int kind = 0) {
        return "W1.37:" + text + "," + std::to_string(colour) + "," + std::to_string(kind);
    }
    static std::string ChatMsg(int msgId, std::uint32_t colour, int kind = 0) {
        return Chat(GetMsgString(msgId), colour, kind);
    }
    static constexpr const char* kShown = "W1.16:0,0,0";
};

}  // namespace zonetest
