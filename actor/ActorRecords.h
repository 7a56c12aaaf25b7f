// The records with which entry and move packets drive actors; built on the
// handler's stack and passed by pointer with an actor message, valid during
// the call only. Every field is a 32-bit signed integer.
#pragma once
#include <cstdint>

// The stand form (AM_STAND_ENTRY, AM_NEW_ENTRY, AM_NEW_ENTRY2, AM_STAND_ENTRY2).
struct ActorEntryRecord {
    std::int32_t m_id, m_job, m_sex, m_x, m_y, m_dir, m_speed, m_xSize, m_ySize, m_head, m_weapon, m_accessory1,
        m_state, m_bodyState, m_healthState, m_option, m_pickTag, m_shield, m_accessory2, m_accessory3,
        m_headPalette, m_bodyPalette, m_headDir, m_guildId, m_emblemVersion, m_markValue, m_effectState;
};

// The move form (AM_MOVE_ENTRY, AM_PLACED_MOVE_ENTRY, AM_PLACED_MOVE_ENTRY2, AM_MOVE_ENTRY2).
struct ActorMoveEntryRecord {
    std::int32_t m_id, m_job, m_sex, m_moveStartTime, m_srcX, m_srcY, m_srcSubX, m_srcSubY, m_dstX, m_dstY,
        m_speed, m_head, m_weapon, m_accessory1, m_bodyState, m_healthState, m_option, m_pickTag, m_shield,
        m_accessory2, m_accessory3, m_headPalette, m_bodyPalette, m_headDir, m_guildId, m_emblemVersion,
        m_markValue, m_effectState;
};

// AM_MOVE: the move form's start time and cells on their own.
struct ActorMoveRecord {
    std::int32_t m_moveStartTime, m_srcX, m_srcY, m_srcSubX, m_srcSubY, m_dstX, m_dstY;
};

// AM_SET_STATUS.
struct ActorStatusRecord {
    std::int32_t m_condition, m_option, m_ailment, m_pickTag;
};

// AM_ACTION: an attack or other action of the acting actor.
struct ActionRecord {
    std::int32_t m_damage, m_secondDamage, m_actionType, m_targetId, m_startTime, m_count, m_spare1, m_spare2,
        m_attackMotion, m_attackedMotion;
};

// AM_SKILL_HIT: a skill used on a target; the damage is the total over all hits.
struct SkillHitRecord {
    std::int32_t m_skillId, m_damage, m_hitType, m_targetId, m_serverTick, m_level, m_hitCount, m_cellX, m_cellY,
        m_sourceDelay, m_targetDelay;
};

// AM_SKILL_HIT2: a skill cast on a cell.
struct GroundSkillHitRecord {
    std::int32_t m_skillId, m_serverTick, m_cellX, m_cellY, m_level;
};

// AM_SKILL_UNIT_ENTRY: a skill unit on a cell; visible 0 hides it.
struct SkillUnitRecord {
    std::int32_t m_unitId, m_creatorId, m_job, m_x, m_y, m_visible;
};
