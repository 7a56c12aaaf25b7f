// What the zone server needs to take the player in, kept from the character
// server's zone address (and filled by tests that start in the game mode).
#pragma once
#include <cstdint>
#include <list>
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

// The ping log of "PingLog.txt" (switched by g_pingLogOn): keep-alive send
// times waiting for their server tick, oldest first, and the log's base time.
struct PingLog {
    std::list<std::uint32_t> sendTimes;
    std::uint32_t base = 0;
};

extern PingLog g_pingLog;
extern int g_pingLogOn;  // kept with the login mode, which logs the first zone entry

// Keeps a keep-alive's send time while the ping log is on.
void NotePingSend(std::uint32_t now);
// The header of one zone session: server, zone address, map and local time.
void WritePingLogHeader(const char* mapName);
// The sample line of the oldest waiting keep-alive, which is then dropped.
void WritePingLogSample(std::uint32_t now);

// Builds PACKET_CZ_ENTER (0x0436, 19 bytes) into out: account actor id,
// character id, auth code, client time, sex.
int BuildZoneEnter(std::uint8_t* out, std::uint32_t actorId, int sex);
