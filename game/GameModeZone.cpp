// What the zone server needs to take the player in (the dispatcher and the
// handlers are in zone/), and the ping log of the zone sessions.
#include "game/ZoneEntry.h"

#include <cstdio>
#include <ctime>

#include "session/Session.h"

ZoneEntry g_zoneEntry;
PingLog g_pingLog;

namespace {

constexpr char kPingLogFile[] = "PingLog.txt";

}  // namespace

void NotePingSend(std::uint32_t now) {
    if (!g_pingLogOn) return;
    g_pingLog.sendTimes.push_back(now);
    if (g_pingLog.base == 0) g_pingLog.base = g_pingLog.sendTimes.front();
}

void WritePingLogHeader(const char* mapName) {
    std::FILE* log = std::fopen(kPingLogFile, "at");
    if (!log) return;
    const std::time_t now = std::time(nullptr);
    const char* when = std::ctime(&now);
    std::fprintf(log, "\nserver:%s\nip:%s\nmap:%s.gat\ntime:%s\n", g_session.m_serverName.c_str(),
                 g_session.m_zoneServerAddr.ip, mapName ? mapName : "", when ? when : "\n");
    std::fclose(log);
}

void WritePingLogSample(std::uint32_t now) {
    if (g_pingLog.sendTimes.empty()) return;
    const std::uint32_t sent = g_pingLog.sendTimes.front();
    g_pingLog.sendTimes.pop_front();
    std::FILE* log = std::fopen(kPingLogFile, "at");
    if (!log) return;
    std::fprintf(log, "%10.2f\t%10d\n", static_cast<double>(sent - g_pingLog.base) / 1000.0,
                 static_cast<int>(now - sent));
    std::fclose(log);
}
