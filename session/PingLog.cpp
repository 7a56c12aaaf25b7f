/*
 * Queues keep-alive send times and writes one line per answer to a text file. NotePingSend adds at
 * the back and WritePingLogSample takes from the front, so answers are paired with sends purely by
 * order.
 */
#include "session/PingLog.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/file/SystemFile.h"
#include "session/Session.h"

PingLog g_pingLog;
int g_pingLogOn = 0;

namespace {

constexpr char kPingLogFile[] = "PingLog.txt";

// The log is a text file: its line ends are "\r\n", as a file opened in text
// mode gets them on Windows.
void AppendPingLog(const char* text) {
    CSystemFile file;
    if (!file.Open(kPingLogFile, CSystemFile::kAppend)) return;
    std::string lines;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') lines += '\r';
        lines += *c;
    }
    file.Write(lines.data(), static_cast<std::uint32_t>(lines.size()));
}

}  // namespace

void NotePingSend(std::uint32_t now) {
    if (!g_pingLogOn) return;
    g_pingLog.sendTimes.push_back(now);
    // A base of 0 means not set yet; once set, later sends leave it alone, so sample times share
    // one origin.
    if (g_pingLog.base == 0) g_pingLog.base = g_pingLog.sendTimes.front();
}

void WritePingLogHeader(const char* mapName) {
    const std::time_t now = std::time(nullptr);
    // ctime's text ends in a newline of its own, which the fallback copies.
    const char* when = std::ctime(&now);
    const std::string header = "\nserver:" + g_session.m_serverName + "\nip:" + g_session.m_zoneServerAddr.ip +
                               "\nmap:" + (mapName ? mapName : "") + ".gat\ntime:" + (when ? when : "\n") + "\n";
    AppendPingLog(header.c_str());
}

void WritePingLogSample(std::uint32_t now) {
    if (g_pingLog.sendTimes.empty()) return;
    const std::uint32_t sent = g_pingLog.sendTimes.front();
    g_pingLog.sendTimes.pop_front();
    char line[64];
    // Seconds since the base, then the round trip in milliseconds: base 10000, sent 12500, now
    // 12580 gives 2.50 and 80.
    std::snprintf(line, sizeof line, "%10.2f\t%10d\n", static_cast<double>(sent - g_pingLog.base) / 1000.0,
                  static_cast<int>(now - sent));
    AppendPingLog(line);
}
