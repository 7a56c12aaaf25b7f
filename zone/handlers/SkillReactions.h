// The plain reactions of skills used on a target: effects and a sound on the
// skill's user, its target or both. Rows are generated from
// tools/gen/skill_reactions.txt by tools/gen/skill_reactions.py.
#pragma once
#include <cstddef>
#include <cstdint>

namespace combat {

enum ReactionOn : std::uint8_t {
    kOnSource,  // needs the source
    kOnTarget,  // needs the target
    kOnBoth,    // needs both: the effects on the source, then on the target
    kOnNobody,  // the sound plays whoever is in sight
};
enum ReactionOrder : std::uint8_t { kEffectsOnly, kSoundFirst, kEffectsFirst, kSoundOnly };

struct SkillReaction {
    std::uint16_t skill;
    ReactionOn on;
    ReactionOrder order;
    std::int16_t effects[2];  // -1: none
    const char* sound;        // null: none
    std::int16_t soundOffsetY;
    std::uint8_t serviceZeroOnly;
};

// The rows by ascending skill id.
extern const SkillReaction kSkillReactions[];
extern const std::size_t kSkillReactionCount;
// The row of the skill, or null.
const SkillReaction* FindSkillReaction(int skillId);

}  // namespace combat
