// The records windows hand the game mode with a mode message (a pointer in
// a value, valid for the call only).
#pragma once
#include <cstdint>

// MM_CONTACTNPC: kind 45 is a warp.
struct NpcContactRecord {
    std::uint32_t actorId = 0;
    int npcKind = 0;
    std::uint8_t contactKind = 0;
};

// MM_REQ_USE_SKILL_GROUND and, with a text, MM_REQ_PKT_007E; level 0: the user's level.
struct GroundSkillRecord {
    int skillId = 0;
    int x = 0;
    int y = 0;
    int level = 0;
    const char* text = nullptr;
};

// MM_REQ_PKT_018E: the three materials of a recipe, item ids as decimal texts.
struct ItemMakeRecord {
    const char* materials[3] = {};
};
