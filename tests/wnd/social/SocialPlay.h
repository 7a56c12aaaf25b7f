// What the whole-program runs of the social windows share: the game mode as
// the mode manager's current mode (the windows' requests reach it; the body
// runs once the map is loaded), and Winsock, the real device, the hand-moved
// clock and the connection to the scripted zone server.
#pragma once
#include <functional>
#include <optional>

#include "app/mode/ModeMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"
#include "net/Connection.h"
#include "tests/game/ZoneRun.h"

namespace socialplay {

using namespace zonerun;

// Little-endian fields of a packet body.
inline PeerBytes U16(std::uint16_t v) {
    PeerBytes out;
    PutU16(out, v);
    return out;
}
inline PeerBytes U32(std::uint32_t v) {
    PeerBytes out;
    PutU32(out, v);
    return out;
}

using PlayMode = MapBodyMode;

class PlaySetup {
public:
    bool Start(const ServerAddr& server) {
        if (!InitWinsock()) return false;
        m_winsock = true;
        if (!m_device.Start()) return false;
        clock.emplace(1000);
        SetTickRate(60);
        return CConnection::GetInstance()->Connect(server);
    }
    ~PlaySetup() {
        CConnection::GetInstance()->Disconnect();
        m_device.Stop();
        clock.reset();
        if (m_winsock) ExitWinsock();
        g_quit = 0;
        g_modeMgr.Reset();
        ConnectModeFactory();  // the program's own modes again
    }
    // Frames with the clock moving a second each, past every click guard.
    bool Until(CGameMode& mode, const std::function<bool()>& done) {
        return FramesUntil(mode, [&] {
            clock->Advance(1000);
            return done();
        });
    }
    // The body runs in the game mode on the sample map; what it asserts counts.
    static void Play(std::function<void(CGameMode&)> body) {
        PlayMode::Body() = std::move(body);
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new PlayMode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        PlayMode::Body() = nullptr;
    }
    std::optional<FakeClock> clock;

private:
    GameDevice m_device;
    bool m_winsock = false;
};

}  // namespace socialplay
