// What the zone server needs to take the player in, kept from the character
// server's zone address (and filled by tests that start in the game mode).
#pragma once
#include <cstdint>
#include <string>

#include "net/Connection.h"

struct ZoneEntry {
    ServerAddr address{};
    std::uint32_t charId = 0;
    std::uint32_t authCode = 0;
    std::string curMapName;  // without ".gat" / ".rsw"
    int mapMoveX = 0, mapMoveY = 0;
    int isZoneMoving = 0;
    std::uint32_t zoneMoveTime = 0;
};

extern ZoneEntry g_zoneEntry;

// Builds PACKET_CZ_ENTER (0x0436, 19 bytes) into out: account actor id,
// character id, auth code, client time, sex.
int BuildZoneEnter(std::uint8_t* out, std::uint32_t actorId, int sex);
