/*
 * Draws small textures and standing figures in memory and encodes them as TGA, BMP, SPR, ACT and
 * WAV bytes, paired with their paths. Two tables drive the work: a texture row goes through
 * Coverage, Tinted and Picture, a figure row through Silhouette, FigureSheet and FigureActions.
 * The name lists read the same tables, so a new row reaches both the list and the files. The
 * character glow and the sound stand outside the tables, and their names must be kept equal by
 * hand in the lists and in the file maker.
 */
#include "tools/writers/SampleFigureEffects.h"

#include <cmath>

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SpriteWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

// The note's head, stem and flag in Coverage sit at fixed pixels made for 32, so another size
// needs new numbers there.
constexpr int kPictureSize = 32;
// The figures' actions: the highest a script picks is 63.
constexpr int kFigureActions = 64;

struct Figure {
    const char* name;
    std::uint32_t colour;  // 0xRRGGBB
    int width, height;
};

// A height must exceed 0.6 of its width, since Silhouette gives that much to the head and divides
// by what is left for the body: 32 x 22 leaves 22 - 19.2 = 2.8 rows.
constexpr Figure kFigures[] = {
    {"몬스터\\willowmaid", 0x60B060, 22, 40},     {"몬스터\\geographer", 0xC0A040, 24, 28},
    {"몬스터\\워그", 0x806050, 32, 22},            {"몬스터\\lutemaid", 0xE0C0A0, 22, 40},
    {"몬스터\\succubus", 0xC04060, 24, 42},       {"몬스터\\mineral", 0x8080A0, 26, 26},
    {"몬스터\\glacier_beast", 0xA0E0FF, 34, 34},  {"몬스터\\garm", 0xD0E8FF, 40, 34},
    {"몬스터\\SILK_DOLL", 0xF0F0F0, 20, 36},      {"몬스터\\grove_keeper", 0x408030, 30, 44},
    {"몬스터\\ifrit", 0xFF6020, 34, 48},          {"몬스터\\ginseng_bullet", 0xE0C080, 12, 12},
    {"몬스터\\nepenthes2_bullet", 0x60C040, 12, 12}, {"몬스터\\imp", 0x904040, 16, 22},
};

// A rounded figure of the colour: a body and a head, index 0 transparent.
std::vector<std::uint8_t> Silhouette(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h), 0);
    // For 22 x 40 the head has radius 6.6 and its circle starts at row 0; the body's ellipse is
    // centred at 26.6 with half height 13.4, so it runs from the chin at 13.2 to the lower edge at
    // 40.
    const float head = w * 0.3f, cx = (w - 1) * 0.5f, headY = head, bodyY = head * 2.0f + (h - head * 2.0f) * 0.5f;
    const float bodyW = w * 0.5f, bodyH = (h - head * 2.0f) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float hx = (x - cx) / head, hy = (y - headY) / head;
            const float bx = (x - cx) / bodyW, by = (y - bodyY) / bodyH;
            if (hx * hx + hy * hy <= 1.0f) pixels[static_cast<std::size_t>(y * w + x)] = 2;
            else if (bx * bx + by * by <= 1.0f) pixels[static_cast<std::size_t>(y * w + x)] = 1;
        }
    return pixels;
}

// Actions of two motions that bob by a pixel, one clip each, standing on the anchor.
std::vector<std::uint8_t> FigureActions(int actions, int height, std::uint32_t rgba) {
    ActWriterDoc doc;
    std::vector<ActWriterMotion> motions(2);
    for (int m = 0; m < 2; ++m) {
        ActWriterClip clip;
        // The clip is placed by its centre, so half the height up puts the feet on the anchor: a
        // height of 40 gives -20, then -21 for the second motion, one pixel higher.
        clip.y = -height / 2 - m;
        clip.rgba = rgba;
        motions[static_cast<std::size_t>(m)].clips = {clip};
        motions[static_cast<std::size_t>(m)].attach.push_back({0, 0, 0});
    }
    doc.actions.assign(static_cast<std::size_t>(actions), motions);
    return WriteAct(doc);
}

std::vector<std::uint8_t> FigureSheet(const Figure& f) {
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = f.colour;
    // The head's tint lies halfway to white: 0x60B060 gives 0xB0D8B0. A channel of 255 gives 127 +
    // 128 = 255, so none spills into its neighbour.
    const std::uint32_t r = (f.colour >> 16 & 0xFF) / 2 + 128, g = (f.colour >> 8 & 0xFF) / 2 + 128,
                        b = (f.colour & 0xFF) / 2 + 128;
    palette[2] = r << 16 | g << 8 | b;
    return WriteSpr(0x201, {{f.width, f.height, Silhouette(f.width, f.height)}}, {}, palette);
}

// A picture of the colour on black (black is transparent without alpha): a glow, a note or a jagged spark.
enum class Shape { kGlow, kNote, kSpark, kLine };

// How much of the pixel the shape covers, 0-1.
float Coverage(Shape shape, int x, int y) {
    // The centre is 15.5, between two pixels. Glow and spark go below 0 away from their middle,
    // and Tinted clamps that.
    const float c = (kPictureSize - 1) * 0.5f;
    switch (shape) {
    case Shape::kGlow: return 1.0f - std::hypot(x - c, y - c) / c;
    case Shape::kNote: {
        const float hx = (x - 12.0f) / 6.0f, hy = (y - 23.0f) / 4.5f;
        const bool head = hx * hx + hy * hy <= 1.0f;
        const bool stem = x >= 17 && x <= 18 && y >= 5 && y <= 23;
        const bool flag = y >= 5 && y <= 9 && x >= 18 && x <= 25 - (y - 5);
        return head || stem || flag ? 1.0f : 0.0f;
    }
    // The bright line swings 5 pixels to either side of the centre as y grows and fades out 4
    // pixels from its middle, so it stays within columns 6.5 to 24.5.
    case Shape::kSpark: return 1.0f - std::fabs(x - (c + 5.0f * std::sin(y * 0.6f))) / 4.0f;
    case Shape::kLine: return 1.0f - std::fabs(x - c) / c;
    }
    return 0.0f;
}

// The colour scaled by the coverage, with the coverage as its alpha.
std::uint32_t Tinted(std::uint32_t colour, float coverage) {
    // Without the clamp a negative coverage would be converted to an unsigned channel, which is
    // undefined. Half coverage of 0xB09070 gives 0x7F584838; the darkened channels carry the fade
    // in the BMPs, which have no alpha.
    const float k = std::fmin(std::fmax(coverage, 0.0f), 1.0f);
    const auto channel = [&](int shift) { return static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * k) << shift; };
    return static_cast<std::uint32_t>(255 * k) << 24 | channel(16) | channel(8) | channel(0);
}

struct Texture {
    Shape shape;
    std::uint32_t colour;
    const char* name;
};

// The texture's picture, as a 32-bit TGA or a 24-bit BMP by its name.
std::vector<std::uint8_t> Picture(const Texture& t) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kPictureSize * kPictureSize));
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) pixels.push_back(Tinted(t.colour, Coverage(t.shape, x, y)));
    const std::string name = t.name;
    // The length test comes first so that size() - 4 cannot wrap below zero. The match is
    // case-sensitive, and a name with another ending becomes a BMP.
    const bool tga = name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0;
    return tga ? WriteTga(kPictureSize, kPictureSize, pixels, 2, 32) : WriteBmp24(kPictureSize, kPictureSize, pixels);
}

constexpr Texture kTextures[] = {
    {Shape::kLine, 0xFFFFFF, "effect\\line3.tga"},       {Shape::kNote, 0xFFFFFF, "effect\\melody_a.bmp"},
    {Shape::kNote, 0xFFFFE0, "effect\\melody_b.bmp"},    {Shape::kSpark, 0xE0E8FF, "effect\\번개1.bmp"},
    {Shape::kGlow, 0xB09070, "effect\\stone_part.bmp"},
};

}  // namespace

// Built on the first call and kept for the program's life, so callers may hold the reference.
const std::vector<std::string>& SampleFigureEffectTextures() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Texture& t : kTextures) n.push_back(t.name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& SampleFigureEffectSprites() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Figure& f : kFigures) n.push_back(f.name);
        n.push_back("이팩트\\charEffect");
        return n;
    }();
    return names;
}

const std::vector<std::string>& SampleFigureEffectWaves() {
    static const std::vector<std::string> names = {"effect\\매직 크래쉬.wav"};
    return names;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleFigureEffectFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const Texture& t : kTextures) files.emplace_back(std::string("texture\\") + t.name, Picture(t));
    for (const Figure& f : kFigures) {
        files.emplace_back(std::string("sprite\\") + f.name + ".spr", FigureSheet(f));
        files.emplace_back(std::string("sprite\\") + f.name + ".act", FigureActions(kFigureActions, f.height, 0xFFFFFFFF));
    }
    // The character glow: eight directions, its layers tinted a warm gold and partly transparent in the ACT.
    const Figure glow{"이팩트\\charEffect", 0xFFFFFF, 30, 50};
    files.emplace_back("sprite\\이팩트\\charEffect.spr", FigureSheet(glow));
    // With red in the lowest byte this is the gold FF D0 60 at alpha A0, laid over a white sheet
    // so that the tint alone gives the colour.
    files.emplace_back("sprite\\이팩트\\charEffect.act", FigureActions(8, glow.height, 0xA060D0FF));
    files.emplace_back("wav\\effect\\매직 크래쉬.wav", WritePcmWave(22050, 1, 16, MakeTone(22050, 1, 180, 250)));
    return files;
}
