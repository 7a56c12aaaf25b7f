#include "tools/writers/SampleArchive.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "effect/EffectStrTable.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/CombatDataWriter.h"
#include "tools/writers/ModelWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleCreatures.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleEffects.h"
#include "tools/writers/SampleFightSprites.h"
#include "tools/writers/SampleFigureEffects.h"
#include "tools/writers/SampleLateEffects.h"
#include "tools/writers/SampleMarkSprites.h"
#include "tools/writers/SampleRadiantEffects.h"
#include "tools/writers/SampleScanEffects.h"
#include "tools/writers/SampleScriptEffects.h"
#include "tools/writers/SampleItems.h"
#include "tools/writers/SampleMapWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SampleSkinChatRoom.h"
#include "tools/writers/SampleSkinDescribe.h"
#include "tools/writers/SessionDataWriter.h"
#include "tools/writers/SpriteWriter.h"
#include "tools/writers/TextTableWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

// The message texts of the sample service (English, as its client
// information names the American service): every text the built-in table
// carries, by id; ids that nothing shows by number stay empty.
std::string SampleMessageTexts() {
    const std::map<int, std::string> texts = {
#include "tools/makedata/SampleMessages0000.inc"
#include "tools/makedata/SampleMessages0850.inc"
    };
    std::vector<std::vector<std::string>> lines = {{"// Sample message texts, one per id from 0"}};
    for (int id = 0; id < kMsgStringCount; ++id) {
        const auto it = texts.find(id);
        lines.push_back({it != texts.end() ? it->second : ""});
    }
    return WriteTextTable(lines);
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The animated cursor: action 0 of "cursors.act", an arrow of 20 x 24 whose
// tip runs through four colours; its tip is the clip's corner.
void AddSampleCursor(ArchiveWriter& archive) {
    const int w = 20, h = 24;
    std::vector<std::uint32_t> palette(256, 0);
    palette[0] = 0xFF00FF;
    palette[1] = 0x101010;
    palette[2] = 0xF0F0F0;
    palette[3] = 0xE04020;
    palette[4] = 0xF0C020;
    palette[5] = 0x40C060;
    palette[6] = 0x3070E0;
    std::vector<SprWriterPaletteImage> frames;
    ActWriterDoc act;
    act.version = 0x205;
    act.actions.resize(1);
    for (int f = 0; f < 4; ++f) {
        SprWriterPaletteImage img{w, h, std::vector<std::uint8_t>(w * h, 0)};
        for (int y = 0; y < h; ++y) {
            const int width = y < 16 ? y * 3 / 4 + 1 : (y < 22 ? 3 : 0);
            for (int x = 0; x < width && x < w; ++x) {
                const bool edge = x == 0 || x == width - 1 || y == 15;
                img.indices[y * w + x] = edge ? 1 : (y < 8 ? static_cast<std::uint8_t>(3 + f) : 2);
            }
        }
        frames.push_back(img);
        ActWriterClip clip;
        clip.x = w / 2;  // the reader moves the origin back by half the size
        clip.y = h / 2;
        clip.index = f;
        clip.width = w;
        clip.height = h;
        act.actions[0].push_back(ActWriterMotion{{clip}});
    }
    act.delays = {4.0f};
    archive.Add("data\\sprite\\cursors.spr", AsText(WriteSpr(0x201, frames, {}, palette)), ArchiveWriter::kCompress);
    archive.Add("data\\sprite\\cursors.act", AsText(WriteAct(act)), ArchiveWriter::kCompress);
}

// The sample logo: a framed band of blue shades.
void AddSampleLogo(ArchiveWriter& archive) {
    const int w = 256, h = 128;
    std::vector<std::uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            const bool band = y >= 48 && y < 80 && x >= 24 && x < w - 24;
            pixels[y * w + x] = frame ? 0xFFE0E0E0u
                                      : band ? 0xFFF0C020u
                                             : 0xFF000000u | static_cast<std::uint32_t>(0x20 + y) << 8 | (0x60 + x / 2);
        }
    archive.Add("data\\texture\\quo_logo.bmp", AsText(WriteBmp24(w, h, pixels)), ArchiveWriter::kCompress);
}

// The loading picture that "etcinfo.txt" counts: dusk shades over a dark
// ground line, shown behind the loading bar.
void AddSampleLoadingPicture(ArchiveWriter& archive) {
    const int w = 640, h = 480;
    std::vector<std::uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y) {
        const auto shade = static_cast<std::uint32_t>(y * 160 / h);
        const std::uint32_t row =
            y >= h * 3 / 4 ? 0xFF202818u : 0xFF000000u | (0x30 + shade) << 16 | (0x20 + shade / 2) << 8 | 0x60;
        for (int x = 0; x < w; ++x) pixels[y * w + x] = row;
    }
    archive.Add("data\\texture\\유저인터페이스\\loading00.jpg", AsText(WriteJpeg(w, h, pixels, 85)),
                ArchiveWriter::kCompress);
}

// Two jobs drawn as 3D models: a stone monster standing on its model's sway
// (with an attack animation) and the guild flag, whose mesh 1 shows the emblem.
void AddSampleModels(ArchiveWriter& archive) {
    archive.Add("data\\model\\3dmob\\quarrelstone_0.gr2",
                AsText(WriteModelFile(MakeSampleCreatureModel("quarrelstone.bmp"))),
                ArchiveWriter::kCompress);
    ModelFile attack = MakeSampleAnimation(1.0f, 60.0f, kSampleCreatureHeight);
    TurnModelForDrawing(attack, false);
    archive.Add("data\\model\\3dmob_bone\\0_attack.gr2", AsText(WriteModelFile(attack)), ArchiveWriter::kCompress);
    archive.Add("data\\model\\3dmob\\guildflag90_1.gr2",
                AsText(WriteModelFile(MakeStandingSampleModel("guildflag.bmp", "emblem", true))),
                ArchiveWriter::kCompress);
}

// The jobs' resource names: the sprite monsters and the merchant, and the two model jobs.
void AddSampleJobNames(ArchiveWriter& archive) {
    std::string table = "JobNameTable = { [722] = \"guildflag90_1.gr2\", [1288] = \"quarrelstone_0.gr2\"";
    for (const SampleCreature& c : SampleCreatures())
        table += ", [" + std::to_string(c.job) + "] = \"" + c.resourceName + "\"";
    table += " }\r\nfunction ReqJobName(id) return JobNameTable[id] end\r\n";
    archive.Add("data\\Lua Files\\DataInfo\\jobName.lua", table, ArchiveWriter::kCompress);
}

}  // namespace

// Entry names are as the client asks for them: "data\" and the file's name.
void AddSampleEntries(ArchiveWriter& archive) {
    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", "6900", 1, 1, {100001}});
    archive.Add("data\\clientinfo.xml", WriteClientInfo(info), ArchiveWriter::kCompress);
    archive.Add("data\\msgStringTable.txt", SampleMessageTexts(), ArchiveWriter::kCompress);
    archive.Add("data\\etcinfo.txt",
                WriteTextTable({{"// Sample extra client information"}, {"loadingscreen", "1"},
                                {"weather", "sample.rsw", "snow"}}),
                ArchiveWriter::kCompress);
    // The option scripts the session runs before it reads the options: the
    // table, its getter and the two hooks of the command switches.
    archive.Add("data\\Lua Files\\OptionInfo\\OptionInfo.lua",
                "OptionInfoList = OptionInfoList or {}\r\n"
                "function l_GetOptionValue(key)\r\n"
                "  local value = OptionInfoList[key]\r\n"
                "  if value == nil then return -1 end\r\n"
                "  return value\r\n"
                "end\r\n"
                "function SetCmdOnOffList() end\r\n"
                "function SaveToFileCmdOnOffValue() end\r\n",
                ArchiveWriter::kCompress);
    // What the session's start-up reads: the word list, the talk tables, the
    // party-booking script and the chat layout.
    for (const auto& file : SampleSessionFiles("jellop"))
        archive.Add("data\\" + file.first, file.second, ArchiveWriter::kCompress);
    // The skill names and the hit sounds of a fight.
    for (const auto& file : SampleCombatFiles())
        archive.Add("data\\" + file.first, file.second, ArchiveWriter::kCompress);
    // The merchant's wares and the map's ground items: tables, icons, sprites.
    for (const auto& file : MakeSampleItemFiles())
        archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // The player characters' bodies and heads.
    for (const auto& file : MakeSampleActorFiles())
        archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // The sprite monsters and the merchant, with the monsters' sounds.
    for (const auto& file : MakeSampleCreatureFiles())
        archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    AddSampleJobNames(archive);
    AddSampleCursor(archive);
    AddSampleLogo(archive);
    AddSampleLoadingPicture(archive);
    AddSampleModels(archive);
    // The book's buttons, the cart looks and the slot machine's wheel.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sprites;
    AddDescribeWindowSprites(sprites);
    for (const auto& sprite : sprites)
        archive.Add("data\\sprite\\" + sprite.first, AsText(sprite.second), ArchiveWriter::kCompress);
    // The skin: every picture the windows and controls load.
    for (const auto& picture : MakeSampleSkin())
        archive.Add("data\\texture\\" + picture.first, AsText(picture.second), ArchiveWriter::kCompress);
    // The emotion icons, the damage digits, the fight's message pictures, the
    // actors' shadow and the boss-kill mark.
    for (const auto& files :
         {MakeEmotionSprite(), MakeNumberSprite(), MakeFightMessageSprite(), MakeShadowSprite(), MakeMvpSprite()})
        for (const auto& file : files)
            archive.Add("data\\sprite\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // The effect animations the sample map plays, with their textures.
    for (const auto& file : MakeSampleEffectFiles())
        archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // The pictures, sprites and sounds of the effect scripts, of their
    // families, of the late scripts, of the scan, staff and water effects and of the
    // monster-copy, melody, stone-rain and radiant effects.
    std::set<std::string> written;
    for (const auto& files : {MakeSampleEffectFiles(), MakeSampleScriptEffectFiles(), MakeSampleEffectFamilyFiles(),
                              MakeLateEffectFiles(), MakeSampleScanEffectFiles(), MakeSampleFigureEffectFiles(),
                              MakeSampleRadiantEffectFiles()})
        for (const auto& file : files) written.insert(file.first);
    for (const auto& files : {MakeSampleScriptEffectFiles(), MakeSampleEffectFamilyFiles(), MakeLateEffectFiles(),
                              MakeSampleScanEffectFiles(), MakeSampleFigureEffectFiles(),
                              MakeSampleRadiantEffectFiles()})
        for (const auto& file : files)
            archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // Every other STR animation an effect id plays, in all its numbered and reduced forms, drawn plainly.
    for (int id = 0; id < 1024; ++id) {
        const EffectStrEntry* entry = FindEffectStr(id);
        if (!entry) continue;
        std::vector<std::string> names;
        if (entry->randomCount > 0) {
            const std::string pattern = entry->name;
            const std::size_t at = pattern.find("%d");
            for (int n = 1; n <= entry->randomCount && at != std::string::npos; ++n)
                names.push_back(pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2));
        } else {
            names.push_back(entry->name);
        }
        if (entry->reduced) names.push_back(entry->reduced);
        for (const std::string& name : names) {
            const std::string path = "texture\\effect\\" + name;
            if (written.insert(path).second)
                archive.Add("data\\" + path, AsText(PlainStrAnimation(name)), ArchiveWriter::kCompress);
        }
    }
    // The sample map "sample.rsw" with its ground, models, pictures and sound.
    SampleMapLayout map;
    map.scenic = true;
    for (const auto& file : MakeSampleMap(map).files)
        archive.Add("data\\" + file.first, AsText(file.second), ArchiveWriter::kCompress);
    // The button sound, "버튼소리.wav" in CP949: a short tone as IMA ADPCM.
    archive.Add("data\\wav\\\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav",
                AsText(WriteImaAdpcmWave(22050, MakeTone(22050, 1, 880, 120))), ArchiveWriter::kCompress);
}

