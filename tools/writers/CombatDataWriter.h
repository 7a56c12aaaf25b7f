// Sample files of a fight: the skill scripts' name lookups and the sounds that
// attacks and hits play, for the sample data and the whole-program tests.
#pragma once
#include <map>
#include <string>

// The skill names of the sample service as the skill script gives them.
constexpr char kSampleSkillScript[] = "Lua Files\\SkillInfoz\\SkillInfo_F";

// Names under the data folder -> contents: the skill script (a ".lua" file) and
// short tones under "wav\" for every hit and attack sound of the sample fight.
std::map<std::string, std::string> SampleCombatFiles();
