// The instance-dungeon record: whether its window was made, the window's
// saved place (0, 0 until the placements are read; a negative value places the
// window at (0, 310)) and the dungeon's name (empty while no
// dungeon is active), and the equipment window's publicity flag. Main
// thread only.
#pragma once
#include <cstdint>
#include <string>

struct MemorialDunInfo {
    std::int32_t state = 0;  // 1 once the dungeon window was made
    std::int32_t x = 0;  // the window's saved place
    std::int32_t y = 0;
    std::string name;
    std::int32_t progress = 0;        // 0 waiting for the reservation, 1 can be entered, 2 runs
    std::int32_t waitingRank = 0;     // place on the waiting list
    std::int32_t destroyTime = 0;     // seconds since 1970 (UTC) at which the dungeon ends
    std::int32_t entryLimitTime = 0;  // seconds since 1970 (UTC) by which to enter; 0: none
};

extern MemorialDunInfo g_memorialDunInfo;

// Empties the dungeon's name and sets its progress, rank and both times to 0.
void ClearMemorialDunName();

// Non-zero while other players may view the user's equipment window.
extern std::int32_t g_isEquipWndPublic;
