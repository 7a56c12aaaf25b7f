// The rows of the zone dispatch table that the handler sources give: each
// handler is called with the whole packet in the dispatcher's buffer (the
// u16 at offset 2 is the length of a variable packet), never with fewer than
// its fixed size in bytes. No handler keeps a pointer into the packet.
#pragma once
#include <cstddef>
#include <cstdint>

class CGameMode;

using ZoneHandler = void (CGameMode::*)(const char* packet);

struct ZoneHandlerRow {
    std::uint16_t id;
    ZoneHandler handler;
    std::uint16_t fixedSize;
};

struct ZoneRowGroup {
    const ZoneHandlerRow* rows;
    std::size_t count;
};

// One group per handler source of zone/handlers/; the dispatch table merges them.
extern const ZoneRowGroup g_zoneRowsEntries;  // actor entries of every version (zone/)
extern const ZoneRowGroup g_zoneRowsMap;      // map entry and change, vanish and position notices
extern const ZoneRowGroup g_zoneRowsChat;     // chat lines and broadcasts
extern const ZoneRowGroup g_zoneRowsItems;    // ground items, inventory lists, item acknowledgements
extern const ZoneRowGroup g_zoneRowsStatus;   // status values, level up, weight limits
