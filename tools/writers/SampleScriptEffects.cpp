/*
 * Makes simple art and sound from three constant tables: a glow or ring for each texture row, a
 * one-colour sprite for each sprite row and a tone for each sound name.
 * MakeSampleScriptEffectFiles walks the tables in that order, puts the folder before each name and
 * collects (path, bytes) pairs. Picture chooses the file format by the name's extension, and Glow
 * supplies the pixels. No state is kept here between calls, so each call builds the whole set
 * anew.
 */
#include "tools/writers/SampleScriptEffects.h"

#include <cmath>

#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

// Width and height of each texture. The shapes scale with it, since Glow measures distances
// against half the side.
constexpr int kSize = 32;

// A round glow of the colour on black (black is transparent): bright in the middle, or a ring.
std::vector<std::uint32_t> Glow(std::uint32_t colour, bool ring) {
    std::vector<std::uint32_t> pixels(kSize * kSize, 0);
    // The middle of the even side is 15.5, between pixels, so the shape is symmetrical and a disc
    // is brightest in the four pixels around that point.
    const float centre = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            // The disc falls evenly to nothing at d = 1, so the corners, at about 1.41, stay
            // empty. The ring peaks at d = 0.8 and is gone 1/6 to either side, which places it
            // about 10 to 15 pixels from the centre, inside the border. At d = 0.9 it gives 1 -
            // 0.1 * 6 = 0.4.
            float k = ring ? 1.0f - std::fabs(d - 0.8f) * 6.0f : 1.0f - d;
            // Pixels outside the shape keep their zero, black with no alpha. Leaving here also
            // keeps negative values from the casts to unsigned below, whose result would be
            // undefined.
            if (k <= 0.0f) continue;
            if (k > 1.0f) k = 1.0f;
            // Each channel is taken out, dimmed by k and put back in its place with the fraction
            // dropped: 0xFF8060 at k = 0.5 gives 127, 64 and 48. As the colour fades along with
            // the alpha, the 24-bit BMP pictures, which have no alpha, still show the shape.
            std::uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8)
                out |= static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * k) << shift;
            pixels[static_cast<std::size_t>(y * kSize + x)] = static_cast<std::uint32_t>(255 * k) << 24 | out;
        }
    return pixels;
}

std::vector<std::uint8_t> Picture(const std::string& name, std::uint32_t colour, bool ring) {
    const std::vector<std::uint32_t> pixels = Glow(colour, ring);
    // The length is tested first because size() - 4 would wrap round for a shorter name and
    // compare would throw. The match is case-sensitive, and a name with another ending becomes a
    // BMP.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0) return WriteTga(kSize, kSize, pixels, 2, 32);
    return WriteBmp24(kSize, kSize, pixels);
}

// One picture to draw. The name includes the extension, which Picture reads to pick the format,
// and ring picks the shape in Glow.
struct Texture {
    const char* name;
    std::uint32_t colour;
    bool ring;
};

// Each row is drawn by itself, so the order changes only the order of the entries. A name listed
// twice would give two entries with the same path, as nothing looks for duplicates.
constexpr Texture kTextures[] = {
    {"ring_blue.tga", 0x4080FF, true},        {"ring_black.tga", 0x606060, true},
    {"ring_white.tga", 0xFFFFFF, true},       {"ring_yellow.tga", 0xFFE040, true},
    {"asura1.tga", 0xFFC080, false},          {"asura2.tga", 0xFFC080, false},
    {"asura3.tga", 0xFFC080, false},          {"asura4.tga", 0xFFC080, false},
    {"asura5.tga", 0xFFC080, false},          {"asura6.tga", 0xFFC080, false},
    {"asura11.tga", 0xFF8060, false},         {"asura12.tga", 0xFF8060, false},
    {"asura13.tga", 0xFF8060, false},         {"asura14.tga", 0xFF8060, false},
    {"asura15.tga", 0xFF8060, false},         {"asura16.tga", 0xFF8060, false},
    {"soul_l.tga", 0xA0A0FF, false},          {"soul_u.tga", 0xA0A0FF, false},
    {"soul_o.tga", 0xA0A0FF, false},          {"soul_s.tga", 0xA0A0FF, false},
    {"soul_k.tga", 0xA0A0FF, false},          {"soul_n.tga", 0xA0A0FF, false},
    {"soul_i.tga", 0xA0A0FF, false},          {"hanmoon1.tga", 0xFFFFC0, false},
    {"hanmoon2.tga", 0xFFFFC0, false},        {"hanmoon3.tga", 0xFFFFC0, false},
    {"hanmoon4.tga", 0xFFFFC0, false},        {"hanmoon5.tga", 0xFFFFC0, false},
    {"hanmoon6.tga", 0xFFFFC0, false},        {"hanmoon7.tga", 0xFFFFC0, false},
    {"white02.bmp", 0xFFFFFF, false},         {"elec1.tga", 0x80C0FF, false},
    {"storm2.tga", 0xC0E0FF, true},           {"freeze_a.bmp", 0x80E0FF, false},
    {"ac_center2.tga", 0xFFFFFF, false},      {"fashasha.tga", 0xFFFFFF, true},
    {"LockOn128.tga", 0xFFFFFF, true},        {"party.tga", 0xFFFFFF, true},
    {"curse.bmp", 0x800080, true},            {"magic_violet.tga", 0xC040FF, false},
    {"magic_target.tga", 0x9999FF, true},
    {"magic_green.tga", 0x40FF40, false},     {"magic_red.tga", 0xFF4040, false},
    {"water_out_a.bmp", 0x4080FF, false},     {"water_out_b.bmp", 0x3070E0, false},
    {"water_out_c.bmp", 0x2060C0, false},     {"fire_ivy.bmp", 0xFF6020, false},
    {"thunder_center.bmp", 0xE0E0FF, false},  {"twirl_soft.bmp", 0xC0C0FF, true},
    {"thunder_ball_a.bmp", 0xA0A0FF, false},  {"thunder_ball_b.bmp", 0xA0A0FF, false},
    {"thunder_ball_c.bmp", 0xA0A0FF, false},  {"thunder_ball_d.bmp", 0xA0A0FF, false},
    {"thunder_ball_e.bmp", 0xA0A0FF, false},  {"thunder_ball_f.bmp", 0xA0A0FF, false},
    {"thunder_pang.bmp", 0xFFFFFF, true},     {"pokjuk_d.bmp", 0xFFC040, true},
    {"thunder_plazma_blast_a.bmp", 0xC0C0FF, false}, {"thunder_plazma_blast_b.bmp", 0xC0C0FF, false},
    {"alpha_center.tga", 0xFFFFFF, false},    {"alpha_down.tga", 0xFFFFE0, false},
    {"stone.bmp", 0x908070, false},           {"ice.tga", 0xC0F0FF, false},
};

// The name has no extension, as each row becomes a .spr and an .act file; size is the side of the
// square picture.
struct Sprite {
    const char* name;
    std::uint32_t colour;
    int size;
};

constexpr Sprite kSprites[] = {
    {"particle1", 0xFFF0A0, 4},   {"particle3", 0x80FF60, 6},   {"sakura01", 0xFFB0C0, 6},
    {"단풍", 0xFF6020, 8},         {"유령", 0xE0E0FF, 24},       {"박쥐", 0x403040, 16},
    {"천사", 0xFFFFF0, 40},        {"천사날개", 0xFFFFFF, 48},   {"깃털1", 0xFFFFFF, 6},
    {"깃털2", 0xFFFFFF, 6},        {"깃털3", 0xFFFFFF, 6},       {"한복천사", 0xFFE0E0, 40},
    {"한복천사(날개)", 0xFFFFFF, 48}, {"굴뚝연기", 0x808080, 24}, {"DarkBreath", 0x602020, 24},
    {"Waterball", 0x4080FF, 12},
};

// Paths below the wav folder. The subfolder is part of the name because some sounds, such as
// levelup.wav, lie outside effect. The position sets the tone: a name put in the middle raises
// each later sound by one step, while one added at the end leaves the others as they are.
constexpr const char* kWaves[] = {
    "effect\\EF_BeginSpell.wav",         "effect\\소울 체인지.wav",           "effect\\EF_IncAgility.wav",
    "effect\\EF_FireArrow1.wav",         "effect\\EF_FireArrow2.wav",        "effect\\EF_FireArrow3.wav",
    "effect\\assasin_enchantpoison.wav", "effect\\EF_PoisonAttack.wav",      "effect\\hunter_removetrap.wav",
    "effect\\wizard_waterball_chulung.wav", "effect\\hunter_detecting.wav",  "effect\\priest_benedictio.wav",
    "effect\\cru_grand cross.wav",       "effect\\ANALYZE.wav",              "effect\\wizard_fire_ivy.wav",
    "effect\\hunter_shockwavetrap.wav",  "effect\\hunter_flasher.wav",       "effect\\black_adrenalinerush_a.wav",
    "effect\\black_adrenalinerush_b.wav", "effect\\EF_Signum.wav",           "effect\\EF_Bash.wav",
    "effect\\EF_StoneCurse.wav",         "effect\\black_overthrust.wav",     "effect\\EF_FrostDiver.wav",
    "effect\\wizard_earthspike.wav",     "effect\\assasin_sonicblow.wav",    "effect\\hunter_blitzbeat_1st.wav",
    "effect\\hunter_blitzbeat.wav",
    // The sounds the dispatch cases of these ids add.
    "effect\\T_전기.wav",              "effect\\T_회오리차기.wav",        "frost_colossus_attack.wav",
    "effect\\REVERBERATION.wav",       "effect\\MAGNETICFIELD.wav",       "effect\\t_에너지방출.wav",
    "effect\\샤프슈팅.wav",            "effect\\T_캐스팅.wav",            "effect\\T_영혼.wav",
    "effect\\흡기.wav",
    "effect\\mon_맹룡과강.wav",
    // The sound cues of the inline steps.
    "effect\\wl_siennaexecrate.wav", "effect\\h_moonlight_1.wav", "effect\\h_moonlight_2.wav",
    "effect\\h_moonlight_3.wav",     "levelup.wav",                  "effect\\더스트샷.wav",
    "effect\\폭염룡.wav",            "effect\\빙정락.wav",          "effect\\dragonfear.wav",
    "effect\\wizard_stormgust.wav",  "crimson_r.wav",                "hell_in.wav",
    "chainlight.wav",                 "aimed.wav",                    "arrowstorm.wav",
    "lauagnus.wav",                   "effect\\LG_SHIELDPRESS.wav",  "effect\\S바레티르스피어.wav",
    // The sound cues of the owner flashes and glows.
    "effect\\priest_suffragium.wav", "effect\\ef_hit6.wav",       "effect\\ac_concentration.wav",
    "effect\\wl_stasis.wav",         "effect\\manhole.wav",
    // The sounds of the cases of the lower effect ids.
    "effect\\Acolyte_cure.wav", "effect\\EF_Angelus.wav", "effect\\EF_Coin1.wav",
    "effect\\EF_Coin2.wav", "effect\\EF_Coin3.wav", "effect\\EF_FireWall.wav",
    "effect\\EF_hit3.wav", "effect\\EF_hit5.wav", "effect\\T_내려찍기.wav",
    "effect\\T_돌려차기.wav", "effect\\T_안락한마법.wav", "effect\\T_회피2.wav",
    "effect\\T_효과음1.wav", "effect\\assasin_poisonreact.wav", "effect\\assasin_venomsplasher.wav",
    "effect\\black_maximize_power_circle.wav", "effect\\black_weapon_perfection.wav", "effect\\black_weapon_repair_a.wav",
    "effect\\bs_refinefailed.wav", "effect\\bs_refinesuccess.wav", "effect\\cru_holy cross.wav",
    "effect\\hunter_claymoretrap.wav", "effect\\hunter_freezingtrap.wav", "effect\\hunter_skidtrap.wav",
    "effect\\hunter_springtrap.wav", "effect\\knight_autocounter.wav", "effect\\knight_twohandquicken.wav",
    "effect\\magician_thunderstorm.wav", "effect\\mon_금강불괴.wav", "effect\\mon_연환.wav",
    "effect\\p_failed.wav", "effect\\p_success.wav", "effect\\priest_aspersio.wav",
    "effect\\priest_gloria.wav", "effect\\priest_kyrie_eleison_a.wav", "effect\\priest_kyrie_eleison_b.wav",
    "effect\\priest_lexaeterna.wav", "effect\\priest_lexdivina.wav", "effect\\priest_magnificat.wav",
    "effect\\priest_magnus.wav", "effect\\priest_recovery.wav", "effect\\priest_resurrection.wav",
    "effect\\priest_sanctuary.wav", "effect\\sage_spell breake.wav", "effect\\st_mvp.wav",
    "effect\\swordman_provoke.wav", "effect\\thief_invenom.wav", "effect\\wizard_meteor.wav",
    "effect\\고성방가.wav", "effect\\비트 조인트.wav", "effect\\아숨프티오.wav",
    "effect\\헤드 크러쉬.wav",
    // Cues late in an effect's life or on a chance: the sample's animations end first or the draw misses.
    "effect\\priest_impositio.wav", "effect\\wizard_fire_pillar_a.wav", "effect\\wizard_quagmire.wav",
    "effect\\black_maximize_power_sword.wav",
};

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleScriptEffectFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    // The extension serves twice, in the path and in the choice of format, so the bytes agree with
    // the file name.
    for (const Texture& t : kTextures)
        files.emplace_back(std::string("texture\\effect\\") + t.name, Picture(t.name, t.colour, t.ring));
    for (const Sprite& s : kSprites) {
        // Eight actions of four clips, anchored at the middle.
        const SolidSprite sprite = WriteSolidSprite(s.size, s.size, s.colour, 8, 4, 0, 0);
        // Both files come from one WriteSolidSprite call and share one stem, so they stay a
        // matching pair.
        files.emplace_back(std::string("sprite\\이팩트\\") + s.name + ".spr", sprite.spr);
        files.emplace_back(std::string("sprite\\이팩트\\") + s.name + ".act", sprite.act);
    }
    // The tones rise by 37 a name: 330, 367, 404 and so on. The last one stays well under 11025,
    // half the sample rate, which is the highest tone that rate can hold.
    int frequency = 330;
    for (const char* wave : kWaves) {
        // The rate 22050 and the channel count 1 go to both calls and have to agree, or the header
        // would not describe the samples that follow. The explicit std::string is needed because
        // two C strings can't be joined with a plus.
        files.emplace_back(std::string("wav\\") + wave, WritePcmWave(22050, 1, 16, MakeTone(22050, 1, frequency, 80)));
        frequency += 37;
    }
    return files;
}
