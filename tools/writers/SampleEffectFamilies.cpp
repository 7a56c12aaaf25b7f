/*
 * Builds placeholder pictures, sprites and sounds in memory and pairs them with the paths they are
 * stored under. Three lists hold the names, each built on its first use and then shared by
 * reference. The maker at the end walks the lists in turn: a texture name becomes a glow, a sprite
 * name becomes an .spr and .act pair, and the sound names all share one tone. Colours are computed
 * from the names, so the output is the same on every run and renaming an entry usually recolours
 * it.
 */
#include "tools/writers/SampleEffectFamilies.h"

#include <cmath>

#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

constexpr int kGlowSize = 32;

// prefix n suffix for n = first .. last, n written with at least `digits` digits.
std::vector<std::string> Numbered(const std::string& prefix, const std::string& suffix, int first, int last,
                                  std::size_t digits = 1) {
    // The range includes both ends, and a first above last gives an empty list.
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        std::string number = std::to_string(n);
        // The size test keeps the unsigned subtraction from wrapping. With digits 2, 7 becomes
        // "07" and 27 stays as it is; longer numbers are never cut.
        if (number.size() < digits) number.insert(0, digits - number.size(), '0');
        names.push_back(prefix + number + suffix);
    }
    return names;
}

// A colour of the name's own, bright enough to show on the map.
std::uint32_t ColourOf(const std::string& name) {
    // This is the 32-bit FNV-1a hash, which relies on unsigned wraparound. The loop reads unsigned
    // char because a signed char would sign-extend the bytes of the Korean names and change the
    // upper bits.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The mask clears bit 6 of each channel and the OR sets it, so a channel lies between 0x40 and
    // 0xFF: a hash byte of 0x12 becomes 0x52. The top byte stays zero, which Glow needs when it
    // puts alpha there.
    return 0x404040u | (h & 0xBFBFBFu);
}

// A round glow fading to its edge; black is transparent in the pictures without alpha.
std::vector<std::uint8_t> Glow(const std::string& name) {
    const std::uint32_t colour = ColourOf(name);
    // The ending selects both the pixel layout and the writer. Only these two spellings count as
    // TGA; any other name is written as a BMP. The length test also keeps size() - 4 from
    // wrapping.
    const bool tga = name.size() > 4 && (name.compare(name.size() - 4, 4, ".tga") == 0 ||
                                         name.compare(name.size() - 4, 4, ".TGA") == 0);
    std::vector<std::uint32_t> pixels(kGlowSize * kGlowSize, 0);
    // With an even side the centre falls between pixels, at 15.5. The four middle pixels have d of
    // about 0.046, so the brightest level is 243, not 255.
    const float centre = (kGlowSize - 1) * 0.5f;
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            // Pixels outside the circle keep their zero. Going on would convert a negative float
            // to unsigned, which is undefined.
            if (d >= 1.0f) continue;
            const auto level = static_cast<std::uint32_t>(255.0f * (1.0f - d));
            // Fades one channel towards black and puts it back in its place: 128 at level 243
            // gives 121.
            auto scale = [&](int shift) { return ((colour >> shift & 0xFF) * level / 255) << shift; };
            // A TGA keeps the full colour and fades through alpha, while a BMP has no alpha and
            // darkens the colour itself.
            pixels[static_cast<std::size_t>(y * kGlowSize + x)] =
                tga ? level << 24 | colour : scale(16) | scale(8) | scale(0);
        }
    return tga ? WriteTga(kGlowSize, kGlowSize, pixels, 2, 32) : WriteBmp24(kGlowSize, kGlowSize, pixels);
}

}  // namespace

const std::vector<std::string>& SampleEffectFamilyTextures() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "effect\\ring_yellow.tga", "effect\\alpha_center.tga", "effect\\FireRing.tga", "effect\\LockOn128.tga",
            "effect\\ac_center2.tga", "effect\\agi_up.bmp", "effect\\alpha_down.tga", "effect\\cloud1.tga",
            "effect\\cloud11.tga", "effect\\cloud2.tga", "effect\\cloud4.tga", "effect\\dex_agi_up.bmp",
            "effect\\endure.tga", "effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga",
            "effect\\freeze_a_small.bmp", "effect\\ice.tga", "effect\\icearrow.tga", "effect\\magic_blue.tga",
            "effect\\magic_green.tga", "effect\\pikapika2.bmp", "effect\\pok1.tga", "effect\\pok2.tga",
            "effect\\pok3.tga", "effect\\pond_water.bmp", "effect\\ring_blue.tga", "effect\\ring_liner.tga",
            "effect\\ring_red.tga", "effect\\sand1.bmp", "effect\\slow.bmp", "effect\\smoke.tga",
            "effect\\stone.bmp", "effect\\waterp1.tga", "effect\\대폭발.tga", "effect\\white02.bmp",
            "effect\\shield_boomerang.bmp", "effect\\cross_old.bmp", "effect\\emp shock.tga",
            "유저인터페이스\\item\\빈병.bmp", "유저인터페이스\\item\\빈포션병.bmp", "유저인터페이스\\item\\돌.bmp"};
        for (auto& name : Numbered("effect\\star", ".bmp", 1, 6, 2)) n.push_back(name);
        for (auto& name : Numbered("effect\\불화살", ".tga", 1, 6)) n.push_back(name);
        // The suffix is upper case here, which is why Glow tests for both spellings.
        for (auto& name : Numbered("effect\\폭발", ".TGA", 1, 8)) n.push_back(name);
        // The prefix already ends in a digit, so these are waterfall11 to waterfall13, and the
        // next line gives waterfall31 to waterfall33.
        for (auto& name : Numbered("effect\\waterfall1", ".tga", 1, 3)) n.push_back(name);
        for (auto& name : Numbered("effect\\waterfall3", ".tga", 1, 3)) n.push_back(name);
        // Sparkle bursts, throw streaks, bubble waves, counter discs, ground squares and flower cups.
        for (const char* name : {"effect\\throw.bmp", "effect\\priest_spell.bmp", "effect\\kiss2.bmp",
                                 "effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", "유저인터페이스\\item\\스패너.bmp"})
            n.push_back(name);
        // The light column, the item-picture fields.
        for (const char* name : {"effect\\alpha_upper.tga", "유저인터페이스\\item\\하얀허브.bmp",
                                 "유저인터페이스\\item\\화이트슬림포션.bmp", "유저인터페이스\\item\\화염병.bmp",
                                 "유저인터페이스\\item\\염산병.bmp", "유저인터페이스\\item\\알코올.bmp"})
            n.push_back(name);
        // Two digits give W_bubble01 to W_bubble27.
        for (auto& name : Numbered("effect\\W_bubble", ".tga", 1, 27, 2)) n.push_back(name);
        for (auto& name : Numbered("effect\\YBfire_", ".bmp", 1, 4, 2)) n.push_back(name);
        // No padding here: the names run from 1 to 10, the last one a character longer.
        for (auto& name : Numbered("effect\\회전카운터", ".tga", 1, 10)) n.push_back(name);
        return n;
    }();
    return names;
}

// These names carry no extension, because the maker adds .spr and .act to each. Their colours
// therefore come from the bare name.
const std::vector<std::string>& SampleEffectFamilySprites() {
    // The shadow the sight effects scatter is the actors' own (SampleMarkSprites).
    static const std::vector<std::string> names = {
        "이팩트\\Sight",     "이팩트\\ef_snow",   "이팩트\\fireball", "이팩트\\particle1",
        "이팩트\\particle2", "이팩트\\particle4", "이팩트\\particle5", "이팩트\\particle6", "이팩트\\particle7",
        "이팩트\\torch_01",  "이팩트\\굴뚝연기",  "이팩트\\동전",      "이팩트\\성수뜨기",  "이팩트\\창",
        "이팩트\\축복",      "이팩트\\크리스마스", "이팩트\\썬더스톰"};
    return names;
}

// Unlike the sprite names, these include their extension, and the folder too where there is one:
// the first entry sits directly under "wav\".
const std::vector<std::string>& SampleEffectFamilyWaves() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "_heal_effect.wav",           "effect\\EF_Aqua.wav",           "effect\\EF_Bash.wav",
            "effect\\EF_Blessing.wav",    "effect\\EF_DecAgility.wav",     "effect\\EF_Detoxication.wav",
            "effect\\EF_Endure.wav",      "effect\\EF_FireBall.wav",       "effect\\EF_FrostDiver2.wav",
            "effect\\EF_GlassWall.wav",   "effect\\EF_IncAgiDex.wav",      "effect\\EF_IncAgility.wav",
            "effect\\EF_MagnumBreak.wav", "effect\\EF_NapalmBeat.wav",     "effect\\EF_ReadyPortal.wav",
            "effect\\EF_SoulStrike.wav",  "effect\\EF_Steal.wav",          "effect\\EF_Teleportation.wav",
            "effect\\wedding.wav",        "effect\\wizard_earthspike.wav", "effect\\wizard_icewall.wav",
            "effect\\wizard_sightrasher.wav", "effect\\폭죽.wav",          "effect\\cru_shield boomerang.wav",
            "effect\\프레셔.wav",          "effect\\세크리파이스.wav",  "effect\\EF_ThunderStorm.wav"};
        for (auto& name : Numbered("effect\\EF_FireArrow", ".wav", 1, 3)) n.push_back(name);
        for (auto& name : Numbered("effect\\EF_IceArrow", ".wav", 1, 3)) n.push_back(name);
        return n;
    }();
    return names;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleEffectFamilyFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const std::string& name : SampleEffectFamilyTextures()) files.emplace_back("texture\\" + name, Glow(name));
    for (const std::string& name : SampleEffectFamilySprites()) {
        // Eight actions: the decorations pick one of five, the spear one of eight directions.
        const std::uint32_t colour = name == "이팩트\\ef_snow" ? kSampleSnowFlakeColour : ColourOf(name);
        // Both files come from one call, so picture and actions belong together. The result is a
        // fresh local on each pass, which lets the next two lines move its buffers out.
        SolidSprite sprite = WriteSolidSprite(6, 6, colour, 8, 4, 3, 3);
        files.emplace_back("sprite\\" + name + ".spr", std::move(sprite.spr));
        files.emplace_back("sprite\\" + name + ".act", std::move(sprite.act));
    }
    // The 11025 and the 1 are passed to both calls and must change together, so that the wave
    // describes the samples it holds.
    const std::vector<std::uint8_t> tone = WritePcmWave(11025, 1, 16, MakeTone(11025, 1, 660, 60));
    // The tone is made once and copied into each entry, so every file owns its bytes.
    for (const std::string& name : SampleEffectFamilyWaves()) files.emplace_back("wav\\" + name, tone);
    return files;
}
