/*
 * Builds numbered picture series, one sprite pair and a few tones, and returns them as (path,
 * bytes) entries. Each row of kTextures gives a name pattern, a frame range and a colour;
 * MakeSampleScanEffectFiles expands it into one name per frame, and Frame draws the picture for
 * that number.
 */
#include "tools/writers/SampleScanEffects.h"

#include <cmath>

#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

constexpr int kSize = 32;

// A soft square of the colour that brightens with the frame number, so an animation shows.
std::vector<std::uint8_t> Frame(const std::string& name, std::uint32_t colour, int frame) {
    std::vector<std::uint32_t> pixels(kSize * kSize, 0);
    const float centre = (kSize - 1) * 0.5f;
    // The phase repeats every eight frames, so frame 8 looks like frame 0 and a longer series runs
    // through the same cycle again.
    const float phase = static_cast<float>(frame % 8) / 8.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Taking the larger distance makes the contours square. The outermost pixels have d =
            // 1, so k is 0 there and the border stays empty.
            const float d = std::fmax(std::fabs(x - centre), std::fabs(y - centre)) / centre;
            const float wave = 0.5f + 0.5f * std::sin((d + phase) * 6.2831853f);
            // The ripple takes the light down to half of its even fall at the lowest, so the
            // middle stays visible in each frame.
            const float k = (1.0f - d) * (0.5f + 0.5f * wave);
            if (k <= 0.0f) continue;
            std::uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8)
                out |= static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * k) << shift;
            pixels[static_cast<std::size_t>(y * kSize + x)] = static_cast<std::uint32_t>(255 * k) << 24 | out;
        }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0) return WriteTga(kSize, kSize, pixels, 2, 32);
    return WriteBmp24(kSize, kSize, pixels);
}

// Both ends of the range count, so 0 to 29 gives 30 pictures. A plain name needs first equal to
// last, or the same path would be entered more than once.
struct Series {
    const char* pattern;  // a name with "%02d" for the frame number, or a plain name
    int first, last;
    std::uint32_t colour;
};

constexpr Series kTextures[] = {
    {"white01.bmp", 0, 0, 0xFFFFFF},
    {"E9_snow02.tga", 0, 0, 0xF0F8FF},        {"E9_snow03.tga", 0, 0, 0xE0F0FF},
    {"EI_홍색구슬.bmp", 0, 0, 0xFF6080},       {"구체3.bmp", 0, 0, 0xFF8080},
    {"lord_stick_a.bmp", 0, 0, 0xFFD060},     {"lord_stick_b.bmp", 0, 0, 0xFFC050},
    {"lord_stick_c.bmp", 0, 0, 0xFFB040},     {"lord_stick_e.bmp", 0, 0, 0xFFA030},
    {"lord_stick_f.bmp", 0, 0, 0xFF9020},     {"lord_stick_g.bmp", 0, 0, 0xFF8010},
    {"lord_stick_h.bmp", 0, 0, 0xFF7000},     {"lord_blast_stick_new.bmp", 0, 0, 0xFFFF80},
    {"freezing_stick.bmp", 0, 0, 0xA0C0FF},   {"W_C_water_%02d.tga", 0, 29, 0x3070C0},
    {"W_B_water_%02d.tga", 0, 29, 0x4080D0},  {"W_A_water_%02d.tga", 0, 29, 0x60A0E0},
    {"W_bubble%02d.tga", 1, 27, 0xC0E0FF},    {"W_A_top%02d.tga", 1, 29, 0x80C0FF},
    {"torch_red%02d.bmp", 1, 13, 0xFF4020},   {"W_c_%02d.tga", 0, 50, 0x4090E0},
    {"dust%02d.bmp", 1, 9, 0xB09070},
};

constexpr const char* kWaves[] = {
    "effect\\INFRAREDSCAN.wav",      "effect\\wizard_meteo.wav",   "effect\\hunter_blastmine.wav",
    "effect\\wl_tetravortex.wav",    "effect\\assasin_cloaking.wav",
};

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleScanEffectFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const Series& s : kTextures) {
        // "%02d" in a pattern takes the two-digit frame number.
        const std::string pattern = s.pattern;
        const std::size_t at = pattern.find("%02d");
        for (int n = s.first; n <= s.last; ++n) {
            std::string name = pattern;
            if (at != std::string::npos) {
                // Two digits hold 0..99: frame 7 gives 07, but 100 would give 00 again. The
                // closing 0 ends the string for the join, and the tail starts 4 further on, past
                // the placeholder.
                const char digits[3] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), 0};
                name = pattern.substr(0, at) + digits + pattern.substr(at + 4);
            }
            files.emplace_back("texture\\effect\\" + name, Frame(name, s.colour, n));
        }
    }
    // The rocket fist: eight directions of four clips.
    const SolidSprite fist = WriteSolidSprite(24, 24, 0xC0C0D0, 8, 4, 0, 0);
    files.emplace_back("sprite\\이팩트\\남_로켓트펀치.spr", fist.spr);
    files.emplace_back("sprite\\이팩트\\남_로켓트펀치.act", fist.act);
    // The order in kWaves sets the tones: 520, 561, 602, 643 and 684.
    int frequency = 520;
    for (const char* wave : kWaves) {
        files.emplace_back(std::string("wav\\") + wave, WritePcmWave(22050, 1, 16, MakeTone(22050, 1, frequency, 80)));
        frequency += 41;
    }
    return files;
}
