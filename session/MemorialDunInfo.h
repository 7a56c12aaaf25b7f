// The instance-dungeon record: whether its window was made, the window's
// saved place (negative: unset) and the dungeon's name (empty while no
// dungeon is active). Main thread only.
#pragma once
#include <cstdint>
#include <string>

struct MemorialDunInfo {
    std::int32_t state = 0;  // 1 once the dungeon window was made
    std::int32_t x = -1;     // the window's saved place
    std::int32_t y = -1;
    std::string name;
};

extern MemorialDunInfo g_memorialDunInfo;

// Empties the dungeon's name.
void ClearMemorialDunName();
