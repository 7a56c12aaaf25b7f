// The skill record of the session's skill lists, the skill trees and the
// shortcut bar, and the skill lookups that ask the Lua skill scripts.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct SkillInfo {
    // 1 when the record holds a skill; lookups that find nothing give a
    // default record, which callers recognise by this field.
    int m_isValid = 0;
    int m_skillId = 0;
    int m_type = 0;  // target kind: 1, 2, 4, 8, 16 or 32
    int m_level = 0;
    int m_spCost = 0;
    int m_upgradable = 0;
    int m_attackRange = 0;
    std::string m_skillName = "Unknown-Skill";  // the id name (an owned copy)
    int m_treePos = 0;                          // cell of the skill-tree grid, -1 when not placed
    int m_maxLevel = 0;
    int m_treeExtra = 0;                                // passed by the skill-tree script, carried unchanged
    std::vector<std::pair<int, int>> m_needSkills;  // (needed skill id, needed level)

    // The script's id name of m_skillId ("Zero Skill" when the call fails).
    std::string GetIdName() const;
    // The name shown to the player ("Unknown-Skill" when the call fails).
    std::string GetName() const;
    // SP cost of the skill at a level; 0 when the call fails.
    int GetLevelSpAmount(int level) const;
};

// The script lookups; the fallbacks when the state is missing or the call fails.
std::string GetSkillIdNameFromScript(int skillId);
std::string GetSkillNameFromScript(int skillId);
// Nonzero when the player may choose the level at which the skill is used.
int IsLevelUseSkillFromScript(int skillId);

// Skills for which the Shift key's sense is inverted when a player is picked
// as the target.
bool IsListedTargetSkill(int skillId);
// False for the skills whose hit launches no effect on the user.
bool SkillShowsUseEffect(int skillId);
// A copy of the skill from the homunculus, mercenary or own list by its id
// range; the default record when that list lacks it.
SkillInfo GetAnySkill(int skillId);
// Empties the skill module's text-table reader.
void FreeSkillTableBuffers();
