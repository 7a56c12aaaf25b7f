// A game mode without a world or device: its packets go to a recorder, the
// windows a test opens are probes that log the messages they get, boxes and
// chat lines are recorded (no chat window: its lines stay in the manager's
// pending list through a chat probe), and the clock is a fake one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "tests/support/FakeClock.h"
#include "session/UIMessages.h"
#include "tests/support/NoBoxes.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

struct ProbeCall {
    int windowId;
    int message;  // -1: a drop (DragAndDrop)
    std::intptr_t a, b;
};

inline std::vector<ProbeCall>& ProbeCalls() {
    static std::vector<ProbeCall> calls;
    return calls;
}

class ProbeWindow : public UIWindow {
public:
    explicit ProbeWindow(int id) : m_id(id) {}
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t, std::intptr_t) override {
        ProbeCalls().push_back({m_id, message, a, b});
        return 0;
    }
    void DragAndDrop(int x, int y, const DragInfo*) override { ProbeCalls().push_back({m_id, -1, x, y}); }

private:
    int m_id;
};

// The chat window the mode finds: the lines it is given go to the manager's
// pending list as they would without a chat window.
class ChatLinesProbe : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t) override {
        if (message == UM_SETCHATLINE)
            KeepPendingChatLine(reinterpret_cast<const char*>(a), static_cast<std::uint32_t>(b), static_cast<int>(c));
        return 0;
    }
};

class GameModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_serviceType = 0;
        LoadMsgStringTable();
        Sent().clear();
        Boxes().clear();
        ProbeCalls().clear();
        SetGamePacketSink([](const std::uint8_t* data, int length) { Sent().emplace_back(data, data + length); });
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            Boxes().emplace_back(text ? text : "");
            return nullptr;
        });
        WindowState().m_pendingChatLines.clear();
        WindowState().m_chatText.clear();
        windowMgr.KeepWindow(WID_CHAT, new ChatLinesProbe);
    }
    void TearDown() override {
        if (CWorld* world = m_mode.GetWorld()) world->ClearObjects();  // the actors the case made
        windowMgr.RemoveAllWindows();
        ConnectNoBoxMakers();
        SetGamePacketSink(nullptr);
    }
    static std::vector<std::vector<std::uint8_t>>& Sent() {
        static std::vector<std::vector<std::uint8_t>> sent;
        return sent;
    }
    static std::vector<std::string>& Boxes() {
        static std::vector<std::string> boxes;
        return boxes;
    }
    static int Count(std::uint16_t id) {
        int n = 0;
        for (const auto& p : Sent()) n += p.size() >= 2 && (p[0] | (p[1] << 8)) == id;
        return n;
    }
    // The chat lines shown so far, as message texts where they are one.
    static bool Shown(int msgText) {
        for (const auto& line : WindowState().m_pendingChatLines)
            if (line.text == std::string(GetMsgString(msgText)).substr(0, 94)) return true;
        return false;
    }
    // A probe kept under the id (an open window of the id stays) for the game mode to find or make.
    static ProbeWindow* Keep(int id) {
        if (auto* open = dynamic_cast<ProbeWindow*>(windowMgr.GetWindow(id))) return open;
        auto* probe = new ProbeWindow(id);
        windowMgr.KeepWindow(id, probe);
        return probe;
    }
    // The id's window opened by the manager, the probe reused.
    static void Open(int id) {
        Keep(id);
        windowMgr.MakeWindow(id);
    }
    static std::intptr_t Text(const char* text) { return reinterpret_cast<std::intptr_t>(text); }
    static int U16At(const std::vector<std::uint8_t>& p, std::size_t at) { return p[at] | (p[at + 1] << 8); }
    static std::uint32_t U32At(const std::vector<std::uint8_t>& p, std::size_t at) {
        return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<std::uint32_t>(p[at + 3]) << 24);
    }

    FakeClock m_clock{100000};
    CGameMode m_mode;
};
