// What the session asks of the game mode while one runs. Start-up connects
// the sources; without them (or without a game mode) the answers are empty.
#pragma once
#include <cstdint>
#include <string>

struct SessionGameLink {
    // The six pending stat-raise counters, or null.
    std::uint8_t* (*pendingStatRaise)() = nullptr;
    // A character's cached name, or "".
    std::string (*charName)(int charId) = nullptr;
};

void SetSessionGameLink(const SessionGameLink& link);
std::uint8_t* PendingStatRaise();
std::string CachedCharName(int charId);
