// The ping log of the zone sessions, which the login mode starts at the first
// zone entry and the game mode keeps.
#pragma once
#include <cstdint>
#include <list>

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
