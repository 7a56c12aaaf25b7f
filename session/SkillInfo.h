// One skill record of the skill trees.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct SkillInfo {
    int flag = 0;      // 1 for an entry made by a script
    int skillId = 0;
    int type = 0;
    int level = 0;
    int spCost = 0;
    int range = 0;
    int upgradable = 0;
    std::string name;  // owned copy
    int values[3] = {};
    std::vector<std::pair<int, int>> needSkills;  // (required skill id, required level)
};
