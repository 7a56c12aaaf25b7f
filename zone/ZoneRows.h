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
extern const ZoneRowGroup g_zoneRowsCombat;   // action and damage notices, skill damage, recovery, skill on target
extern const ZoneRowGroup g_zoneRowsEffects;  // action failures, actor status and map rules, effect states, icons
extern const ZoneRowGroup g_zoneRowsPeople;   // whispers, NPC dialogs and shops, trade, storage, party, quests
extern const ZoneRowGroup g_zoneRowsDealings; // vending and buying stores, guilds, pets and companions
extern const ZoneRowGroup g_zoneRowsExtras;   // NPC extras, crafting, friends, mail, notices, timed item lists
extern const ZoneRowGroup g_zoneRowsMisc;     // rankings, battlefield, personal requests, names, billing
extern const ZoneRowGroup g_zoneRowsLooks;    // instance dungeons, look changes, ground units, lists, sounds
