// What the whole-program zone tests share: running the game mode's frames
// until a condition holds, and the packed cell bytes the servers exchange.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "game/GameMode.h"
#include "game/ZoneEntry.h"
#include "platform/win/Win.h"
#include "session/Session.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/peer/ScriptedPeer.h"

namespace zonerun {

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 60000;
constexpr int kPeerBuffers = 65536;

// The sample map written, the tables the actors need, and the user and first map
// entry the scripted zone server expects.
inline SampleMapLayout PrepareZonePlay(std::uint32_t userId) {
    InitTrigTables();
    g_session.InitJobSpriteTables();
    GetEngineSettings().isLightmap = 0;
    SampleMapLayout layout;
    WriteSampleMapFiles(layout);
    g_session.m_userActorId = static_cast<std::int32_t>(userId);
    g_zoneEntry.charId = 0x11111111;
    g_zoneEntry.authCode = 0x22222222;
    g_zoneEntry.curMapName = "sample";
    return layout;
}

inline bool FramesUntil(CGameMode& mode, const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > kHangGuardMs) return false;
        mode.OnUpdate();
        Sleep(1);
    }
    return true;
}

// x 10 bits, y 10 bits, direction 4 bits, most significant first.
inline PeerBytes Packed(int x, int y, int dir) {
    return {static_cast<std::uint8_t>(x >> 2), static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3f)),
            static_cast<std::uint8_t>((y << 4) | (dir & 0xf))};
}

}  // namespace zonerun
