// The zone dispatch table: what the game mode's dispatcher does with each id
// from 0x0073 to 0x0824 (a handler row, a reader inside the dispatcher, read
// and ignored, or unhandled), built once from the dispatcher's own rows and
// the handler sources' row groups (zone/ZoneRows.h). Main thread only.
#pragma once
#include <cstdint>

#include "zone/ZoneRows.h"

enum class ZoneEntryKind : std::uint8_t { Unhandled, Handler, Reader, Ignored };

// A packet read by the dispatcher itself (fields decoded and passed on, or the
// move packets); the same guarantee as a handler's.
using ZoneReader = void (*)(CGameMode& mode, const char* packet);

struct ZoneDispatchEntry {
    ZoneEntryKind kind;
    ZoneHandler handler;  // kind Handler
    ZoneReader reader;    // kind Reader
    // A packet shorter than this is dropped unread.
    std::uint16_t fixedSize;
    // How many handler or reader rows name the id (one in a sound table).
    std::uint8_t rowCount;
};

constexpr int kZoneFirstId = 0x0073;
constexpr int kZoneLastId = 0x0824;
// The dispatcher's packet buffer, one per call.
constexpr int kZonePacketBuffer = 20480;

// The entry of an id, or null outside the table (every such id is unhandled).
const ZoneDispatchEntry* FindZoneDispatchEntry(int id);

// The game mode's pass over the zone connection (its zone link, which start-up
// connects): the play-time notice, the poll (a lost connection tells the
// current mode MM_DISCONNECT), the raw account id while one is expected, then
// every whole packet waiting; an unhandled id drops the rest and the queues.
void ReadZonePackets(CGameMode& mode);

// The last whole hour of play that the play-time notice announced.
extern std::uint32_t g_lastNoticedPlayHour;
