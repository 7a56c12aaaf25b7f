#include "tools/writers/CombatDataWriter.h"

#include "tools/writers/WaveWriter.h"

#include <vector>

namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::map<std::string, std::string> SampleCombatFiles() {
    std::map<std::string, std::string> files;
    // Two skills of our own, two of the homunculus (Bite used at a chosen level,
    // 4 SP a level) and one of the mercenary; any other id has no name, so the
    // callers' fallbacks show.
    files[std::string(kSampleSkillScript) + ".lua"] =
        "SampleSkills = { [7] = { \"QV_CLEAVE\", \"Cleave\" }, [28] = { \"QV_MEND\", \"Mend\" },\r\n"
        "  [8001] = { \"QV_BITE\", \"Bite\" }, [8002] = { \"QV_SOOTHE\", \"Soothe\" },\r\n"
        "  [8201] = { \"QV_RALLY\", \"Rally\" } }\r\n"
        "function GetSkillIdName(id)\r\n"
        "  local s = SampleSkills[id]\r\n"
        "  if s == nil then return nil end\r\n"
        "  return s[1]\r\n"
        "end\r\n"
        "function GetSkillName(id)\r\n"
        "  local s = SampleSkills[id]\r\n"
        "  if s == nil then return nil end\r\n"
        "  return s[2]\r\n"
        "end\r\n"
        "function IsLevelUseSkill(id) if id == 8001 then return 1 end return 0 end\r\n"
        "function GetLevelUseSpAmount(id, level) if id == 8001 then return 4 * level end return 0 end\r\n";
    const std::vector<std::string> waves = {
        "_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav",
        "_hit_fist1.wav",         "_hit_fist2.wav",         "_hit_fist3.wav",         "_hit_fist4.wav",
        "player_clothes.wav",  // a player's body taking a blow
        "_enemy_hit_fire1.wav",   "_enemy_hit_fire2.wav",   "_enemy_hit_wind1.wav",   "_enemy_hit_wind2.wav",
    };
    int frequency = 440;
    for (const std::string& wave : waves) {
        files["wav\\" + wave] = AsText(WritePcmWave(22050, 1, 16, MakeTone(22050, 1, frequency, 60)));
        frequency += 110;
    }
    return files;
}
