/*
 * Draws pictures, sprites, a flame animation and tones from short formulas and returns them as
 * (path, bytes) pairs. The picture makers fill a square of 32-bit pixels and pass it to a TGA or
 * BMP writer, while Sparkle builds a palette sprite together with its action file.
 * MakeSampleRadiantEffectFiles collects the results, taking sprite and sound names from the public
 * lists and adding folders and sprite extensions. Texture names are spelled out both there and in
 * their list, so a change has to be made in both.
 */
#include "tools/writers/SampleRadiantEffects.h"

#include <cmath>
#include <cstdlib>

#include "tools/writers/EffectWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SpriteWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

constexpr int kSide = 64;
constexpr int kSpriteSide = 24;
constexpr int kSpriteFrames = 8;

using Pixels = std::vector<std::uint32_t>;

// Rows are kSide pixels long, so this serves only buffers of that width; x and y are not checked
// and must lie in 0..63.
std::uint32_t& At(Pixels& pixels, int x, int y) { return pixels[static_cast<std::size_t>(y * kSide + x)]; }

// A tree on a transparent ground: a brown trunk from the bottom edge and a round green crown.
std::vector<std::uint8_t> TreePicture() {
    Pixels pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float cx = static_cast<float>(x) - 31.5f, cy = static_cast<float>(y) - 22.0f;
            const float crown = std::sqrt(cx * cx + cy * cy) / 22.0f;
            if (crown < 1.0f) {
                // Alpha falls with the square of the distance, from nearly 255 in the middle to
                // about 127 at the rim. At half the radius it is 255 * (1 - 0.125) = 223.
                const auto a = static_cast<std::uint32_t>(255.0f * (1.0f - crown * crown * 0.5f));
                At(pixels, x, y) = a << 24 | 0x30C040u;
            } else if (y > 36 && std::abs(x - 32) < 4) {
                // The trunk takes columns 29..35 and shows only from row 44 down, since the crown
                // is tested first. The limit on y keeps it out of row 0, where these columns lie
                // just outside the circle.
                At(pixels, x, y) = 0xFF805030u;
            }
        }
    return WriteTga(kSide, kSide, pixels, 2, 32);
}

// Light bands across the picture, brightest in the middle row, on black (drawn additively).
std::vector<std::uint8_t> ShockBand() {
    Pixels pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The fade runs along x: columns 31 and 32 are brightest. The share reaches 31.5 / 32
            // at most, so the level can't turn negative before the cast.
            const float across = std::fabs(static_cast<float>(x) - 31.5f) / 32.0f;
            const float wave = 0.6f + 0.4f * std::sin(static_cast<float>(y) * 0.39f);
            const auto level = static_cast<std::uint32_t>(255.0f * (1.0f - across) * wave);
            At(pixels, x, y) = level << 16 | level << 8 | level;
        }
    return WriteBmp24(kSide, kSide, pixels);
}

// A thin line along the picture, fading to its ends.
std::vector<std::uint8_t> LineStreak() {
    Pixels pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float across = std::fabs(static_cast<float>(y) - 31.5f) / 6.0f;
            if (across >= 1.0f) continue;
            const float along = 1.0f - std::fabs(static_cast<float>(x) - 31.5f) / 32.0f;
            const auto a = static_cast<std::uint32_t>(255.0f * (1.0f - across) * along);
            // The colour stays full white and only the alpha carries the shape, with a peak of 230
            // beside the centre.
            At(pixels, x, y) = a << 24 | 0xFFFFFFu;
        }
    return WriteTga(kSide, kSide, pixels, 2, 32);
}

// A flame tongue for the fire-wall animation, on black.
std::vector<std::uint8_t> Flame() {
    Pixels pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The half width grows from 0 in row 0 to about 27.6 in row 63. No pixel is nearer to
            // the middle than 0.5, so rows 0 and 1 stay black.
            const float width = 28.0f * static_cast<float>(y) / kSide;
            const float d = std::fabs(static_cast<float>(x) - 31.5f);
            if (d >= width) continue;
            const auto level = static_cast<std::uint32_t>(255.0f * (1.0f - d / (width + 1.0f)));
            At(pixels, x, y) = level << 16 | (level * 3 / 5) << 8 | level / 5;
        }
    return WriteBmp24(kSide, kSide, pixels);
}

// A sparkle of the colour that grows over eight frames and fades in its last ones: one action.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> Sparkle(std::uint32_t colour) {
    std::vector<std::uint32_t> palette(256, 0);
    std::vector<std::uint8_t> indices(kSpriteSide * kSpriteSide, 0);
    // Entries 1..15 are a ramp up to the full colour. Level 8 scales by 136 / 255, so a channel of
    // 0x60 becomes 51; level 15 leaves it whole.
    for (int level = 1; level < 16; ++level) {
        const std::uint32_t scale = static_cast<std::uint32_t>(level * 17);
        auto channel = [&](int shift) { return ((colour >> shift & 0xFFu) * scale / 255u) << shift; };
        palette[static_cast<std::size_t>(level)] = channel(16) | channel(8) | channel(0);
    }
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            const float cx = std::fabs(static_cast<float>(x) - 11.5f), cy = std::fabs(static_cast<float>(y) - 11.5f);
            // The product is small along the axes and large on the diagonals, which draws the
            // shape out into four points. The cap at 12 makes 1 mean outside.
            const float star = std::fmin(cx * cy / 6.0f + std::sqrt(cx * cx + cy * cy) * 0.4f, 12.0f) / 12.0f;
            // The even side puts the centre between pixels, so star is never 0 and the index stays
            // in 1..15. A 0 would give 16, past the ramp.
            if (star < 1.0f) indices[static_cast<std::size_t>(y * kSpriteSide + x)] = static_cast<std::uint8_t>(15.0f * (1.0f - star) + 1.0f);
        }
    ActWriterDoc doc;
    std::vector<ActWriterMotion> motions;
    for (int f = 0; f < kSpriteFrames; ++f) {
        ActWriterMotion motion;
        ActWriterClip clip;
        clip.x = -kSpriteSide / 2;
        clip.y = -kSpriteSide / 2;
        clip.zoomX = clip.zoomY = 0.6f + 0.15f * static_cast<float>(f);
        // Alpha is 255 for motions 0..4, then 195, 135 and 75. A tenth motion would take it below
        // zero and spoil the packed colour.
        const auto alpha = static_cast<std::uint32_t>(f < 5 ? 255 : 255 - (f - 4) * 60);
        clip.rgba = alpha << 24 | 0xFFFFFFu;
        clip.width = clip.height = kSpriteSide;
        motion.clips.push_back(clip);
        motion.attach.push_back({0, 0, 0});
        motions.push_back(motion);
    }
    doc.actions.assign(1, motions);
    return {WriteSpr(0x201, {{kSpriteSide, kSpriteSide, indices}}, {}, palette), WriteAct(doc)};
}

// "Firewall_per.str": a flame that rises and fades over 40 frames.
std::vector<std::uint8_t> FireWall() {
    StrWriteClip clip;
    clip.layers.resize(2);  // layer 0 keeps no keys
    StrWriteLayer& flame = clip.layers[1];
    // This must match the qv_firewall.bmp entry below, which holds the picture from Flame.
    flame.textures = {"qv_firewall.bmp"};
    StrWriteKey first;
    first.x = 0.0f;
    first.y = 0.0f;
    for (int i = 0; i < 4; ++i) {
        first.cornerX[i] *= 2.0f;
        first.cornerY[i] *= 3.0f;
    }
    // The copy keeps the widened corners, so the keys differ only in frame, alpha and height.
    StrWriteKey last = first;
    last.frame = 39;
    last.colour[3] = 0.0f;
    for (float& y : last.cornerY) y -= 20.0f;
    flame.keys = {first, last};
    return WriteStr(clip);
}

}  // namespace

const std::vector<std::string>& SampleRadiantEffectTextures() {
    static const std::vector<std::string> names = {"effect\\ef_epitree.tga", "effect\\shockwave_c.bmp",
                                                   "effect\\line3.tga"};
    return names;
}

const std::vector<std::string>& SampleRadiantEffectSprites() {
    static const std::vector<std::string> names = {"이팩트\\m_ef03", "이팩트\\m_ef05"};
    return names;
}

const std::vector<std::string>& SampleRadiantEffectWaves() {
    static const std::vector<std::string> names = {"effect\\LG_EXEEDBREAK.wav", "effect\\LG_BANDING.wav",
                                                   "effect\\LG_INSPIRATION.wav", "effect\\EF_hit2.wav",
                                                   "effect\\EF_hit4.wav"};
    return names;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleRadiantEffectFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"texture\\effect\\ef_epitree.tga", TreePicture()},
        {"texture\\effect\\shockwave_c.bmp", ShockBand()},
        {"texture\\effect\\line3.tga", LineStreak()},
        {"texture\\effect\\Firewall_per.str", FireWall()},
        {"texture\\effect\\qv_firewall.bmp", Flame()},
    };
    // One colour for each name in SampleRadiantEffectSprites, in the same order; a name added
    // there needs a colour here, or the loop reads past the array.
    const std::uint32_t colours[] = {0x60A0FF, 0xFF9040};
    for (std::size_t i = 0; i < SampleRadiantEffectSprites().size(); ++i) {
        auto sprite = Sparkle(colours[i]);
        files.emplace_back("sprite\\" + SampleRadiantEffectSprites()[i] + ".spr", std::move(sprite.first));
        files.emplace_back("sprite\\" + SampleRadiantEffectSprites()[i] + ".act", std::move(sprite.second));
    }
    int pitch = 520;
    for (const std::string& name : SampleRadiantEffectWaves()) {
        files.emplace_back("wav\\" + name, WritePcmWave(11025, 1, 16, MakeTone(11025, 1, pitch, 90)));
        pitch += 110;
    }
    return files;
}
