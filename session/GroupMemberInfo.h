// The member record of the party and friend lists and the community windows.
#pragma once
#include <cstdint>
#include <string>

struct GroupMemberInfo {
    std::int32_t valid = 0;      // 1 in every stored record
    std::int32_t accountId = 0;  // party members: the actor id
    std::int32_t charId = 0;     // friends only
    std::string name;            // at most 24 bytes on the wire
    std::string mapName;         // party members: the map file, ending in "rsw"
    std::int32_t role = 0;       // party members: 0 leader, 1 member
    std::int32_t offline = 0;    // 0 online
    std::uint32_t colour = 0;    // ARGB of the record's list position
};

// 0 when a looks like b (capital i and small L count as one letter, one or two
// extra bytes in a are allowed), 1 when not. Names are cut to 23 bytes.
int IsLookAlikeName(const char* a, const char* b);

// Greeting whispers whose answers are still expected (0 to 40).
extern signed char g_pendingGreetingWhispers;
