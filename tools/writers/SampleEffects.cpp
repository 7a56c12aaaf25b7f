#include "tools/writers/SampleEffects.h"

#include <cmath>
#include <cstdlib>

#include "tools/writers/EffectWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SpriteWriter.h"

namespace {

constexpr int kTextureSize = 64;

// A ring of the colour on black (black is transparent), with a soft edge; thickness in pixels.
std::vector<std::uint8_t> RingPicture(std::uint32_t colour, float thickness) {
    std::vector<std::uint32_t> pixels(kTextureSize * kTextureSize, 0);
    const float centre = (kTextureSize - 1) * 0.5f, radius = kTextureSize * 0.5f - thickness;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const float d = std::fabs(std::hypot(x - centre, y - centre) - radius);
            if (d < thickness) pixels[static_cast<std::size_t>(y * kTextureSize + x)] = colour;
        }
    return WriteBmp24(kTextureSize, kTextureSize, pixels);
}

StrWriteKey Square(int frame, int kind, float half, float rotation, float alpha) {
    StrWriteKey k;
    k.frame = frame;
    k.kind = kind;
    k.destBlend = 6;  // plain alpha blending: the ring keeps its own colour on the screen
    // Corners clockwise from the top left, as the drawing reads them.
    const float cx[4] = {-half, half, half, -half}, cy[4] = {-half, -half, half, half};
    for (int i = 0; i < 4; ++i) {
        k.cornerX[i] = cx[i];
        k.cornerY[i] = cy[i];
    }
    k.rotation = rotation;
    k.colour[3] = alpha;
    return k;
}

// A delta key that grows the square by grow a frame and turns it.
StrWriteKey Growth(int frame, float grow, float turn, float fade) {
    StrWriteKey k = Square(frame, 1, grow, turn, fade);
    k.x = k.y = 0.0f;
    for (float& v : k.uv) v = 0.0f;
    for (float& v : k.uv2) v = 0.0f;
    k.colour[0] = k.colour[1] = k.colour[2] = 0.0f;
    return k;
}

// "ShockWave.str": two rings that grow, turn and fade over 90 frames (the effect loops it).
std::vector<std::uint8_t> ShockWave() {
    StrWriteClip clip;
    clip.layers.resize(3);  // layer 0 keeps no keys: it is never drawn nor waited for
    StrWriteLayer& outer = clip.layers[1];
    outer.textures = {"qv_wave.bmp"};
    outer.keys = {Square(0, 0, 30.0f, 0.0f, 255.0f), Growth(0, 1.0f, 6.0f, 0.0f), Square(90, 0, 30.0f, 0.0f, 0.0f)};
    StrWriteLayer& inner = clip.layers[2];
    inner.textures = {"qv_wave.bmp", "qv_wave2.bmp"};
    StrWriteKey blink = Growth(0, 0.5f, -10.0f, 0.0f);
    blink.texStep = 3;  // the two textures in turn
    blink.texStepAmount = 0.25f;
    inner.keys = {Square(0, 0, 16.0f, 0.0f, 255.0f), blink, Square(90, 0, 16.0f, 0.0f, 255.0f)};
    return WriteStr(clip);
}

// "aurafloat.tga": the ring aura's wall, bright at its foot (bottom row) and fading to nothing at its top.
std::vector<std::uint8_t> AuraWall() {
    std::vector<std::uint32_t> pixels(kTextureSize * kTextureSize, 0);
    for (int y = 0; y < kTextureSize; ++y) {
        const std::uint32_t alpha = static_cast<std::uint32_t>(255 * y / (kTextureSize - 1));
        for (int x = 0; x < kTextureSize; ++x)
            pixels[static_cast<std::size_t>(y * kTextureSize + x)] = alpha << 24 | kSampleAuraColour;
    }
    return WriteTga(kTextureSize, kTextureSize, pixels, 2, 32);
}

// A wall of the colour for the ring kinds, bright at its foot (bottom row) and fading upward.
std::vector<std::uint8_t> WallPicture(std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(kTextureSize * kTextureSize, 0);
    for (int y = 0; y < kTextureSize; ++y) {
        const std::uint32_t alpha = static_cast<std::uint32_t>(255 * y / (kTextureSize - 1));
        for (int x = 0; x < kTextureSize; ++x)
            pixels[static_cast<std::size_t>(y * kTextureSize + x)] = alpha << 24 | colour;
    }
    return WriteTga(kTextureSize, kTextureSize, pixels, 2, 32);
}

// A round glow of the colour, brightest in its middle, for the flashes, sparks and bands.
std::vector<std::uint8_t> GlowPicture(std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(kTextureSize * kTextureSize, 0);
    const float centre = (kTextureSize - 1) * 0.5f;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            const std::uint32_t alpha = d >= 1.0f ? 0 : static_cast<std::uint32_t>(255 * (1.0f - d));
            pixels[static_cast<std::size_t>(y * kTextureSize + x)] = alpha << 24 | colour;
        }
    return WriteTga(kTextureSize, kTextureSize, pixels, 2, 32);
}

// "particle1.spr": one 9 x 9 spark, a white core in a pale yellow rim, on transparent index 0.
std::vector<std::uint8_t> ParticleSprite() {
    constexpr int kSide = 9;
    SprWriterPaletteImage image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide, 0)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int d = std::abs(x - kSide / 2) + std::abs(y - kSide / 2);
            if (d <= kSide / 2) image.indices[static_cast<std::size_t>(y * kSide + x)] = d <= 1 ? 1 : 2;
        }
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = 0xFFFFFF;
    palette[2] = 0xFFE890;
    return WriteSpr(0x201, {image}, {}, palette);
}

// "particle1.act": one action of one motion showing the spark centred on its point.
std::vector<std::uint8_t> ParticleActions() {
    ActWriterClip clip;
    clip.width = clip.height = 9;
    ActWriterDoc doc;
    doc.actions = {{ActWriterMotion{{clip}}}};
    return WriteAct(doc);
}

}  // namespace

std::vector<std::uint8_t> PlainStrAnimation(const std::string& name) {
    unsigned hash = 0;
    for (unsigned char c : name) hash = hash * 31 + c;
    const float half = 12.0f + static_cast<float>(hash % 20);
    const float turn = static_cast<float>(hash / 20 % 9) - 4.0f;
    StrWriteClip clip;
    clip.layers.resize(2);  // layer 0 keeps no keys
    StrWriteLayer& ring = clip.layers[1];
    ring.textures = {"qv_wave.bmp"};
    ring.keys = {Square(0, 0, half, 0.0f, 255.0f), Growth(0, 1.5f, turn, -8.0f), Square(30, 0, half, 0.0f, 0.0f)};
    return WriteStr(clip);
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleEffectFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"texture\\effect\\ShockWave.str", ShockWave()},
        {"texture\\effect\\qv_wave.bmp", RingPicture(kSampleWaveColour, 5.0f)},
        {"texture\\effect\\qv_wave2.bmp", RingPicture(0xFFFFFF, 3.0f)},
        {"texture\\effect\\aurafloat.tga", AuraWall()},
        // The ring walls, flashes, bands and sparks of the aura and hit scripts.
        {"texture\\effect\\ring_blue.tga", WallPicture(kSampleBlueRingColour)},
        {"texture\\effect\\ring_white.tga", WallPicture(0xFFFFFF)},
        {"texture\\effect\\lens1.tga", GlowPicture(0xFFFFFF)},
        {"texture\\effect\\lens2.tga", GlowPicture(0xFFF0C0)},
        {"texture\\effect\\whitelight.tga", GlowPicture(0xFFFFFF)},
        {"texture\\effect\\mpa3.tga", GlowPicture(0x80C0FF)},
        {"texture\\effect\\emp shock.tga", GlowPicture(0xC0E0FF)},
        {"texture\\effect\\mjin.tga", RingPicture(0x60A0FF, 4.0f)},
        {"texture\\effect\\mjin2.tga", RingPicture(0x4080FF, 2.0f)},
        {"sprite\\이팩트\\particle1.spr", ParticleSprite()},
        {"sprite\\이팩트\\particle1.act", ParticleActions()},
    };
    // Circles, columns and sparks drawn as rings on black.
    const char* const rings[] = {"auraring", "pikapika2", "cir0002", "glow04", "explosive_1_128", "bbbb",
                                 "freezing_circle", "ghost", "super1", "super2", "super3", "super4", "super5"};
    for (const char* name : rings)
        files.push_back({std::string("texture\\effect\\") + name + ".bmp", RingPicture(0xC0D0FF, 3.0f)});
    for (int i = 1; i <= 6; ++i)
        files.push_back(
            {"texture\\effect\\thunder_ball_000" + std::to_string(i) + ".bmp", RingPicture(0xFFFF80, 2.0f)});
    return files;
}
