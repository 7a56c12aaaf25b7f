// A current mode that hands every message on to a game mode of the program's
// own, whose packets are kept instead of sent, and zone packets fed to that
// game mode's dispatch as they come off the wire.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"
#include "res/core/ByteReader.h"

inline std::vector<std::vector<std::uint8_t>>& GamePackets() {
    static std::vector<std::vector<std::uint8_t>> packets;
    return packets;
}

class GameForwardingMode : public CMode {
public:
    static CGameMode*& Game() {
        static CGameMode* game = nullptr;
        return game;
    }
    static std::function<void()>& Body() {
        static std::function<void()> body;
        return body;
    }
    void OnInit(const char*) override {
        Body()();
        g_modeMgr.Quit();
    }
    int Run() override { return 1; }
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        return Game()->SendMsg(message, a, b, c);
    }
};

// Runs the body while the forwarding mode is current; the game's packets are in GamePackets().
inline void WithGameMode(CGameMode& game, const std::function<void()>& body) {
    GamePackets().clear();
    SetGamePacketSink([](const std::uint8_t* data, int length) { GamePackets().emplace_back(data, data + length); });
    GameForwardingMode::Game() = &game;
    GameForwardingMode::Body() = body;
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new GameForwardingMode; });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    g_modeMgr.Reset();
    ConnectModeFactory();  // the program's own modes again
    SetGamePacketSink(nullptr);
    GameForwardingMode::Game() = nullptr;  // the caller's game may go before the next case asks for it
}

// One zone packet through the game mode's own dispatch.
inline bool FeedZone(CGameMode& game, std::vector<std::uint8_t> packet) {
    ByteReader r(packet.data(), packet.size());
    return game.HandleZonePacket(r);
}
