#include "tools/writers/SampleFightSprites.h"

#include <iterator>

#include "session/tables/PathWords.h"
#include "tools/writers/PixelFont.h"
#include "tools/writers/SpriteWriter.h"

namespace {

// Palette indices; 0 is the transparent key. The bodies are light: the
// display tints them with the number's or the balloon's colour.
enum : std::uint8_t { kClear = 0, kEdge = 1, kWhite = 2, kGold = 3, kSky = 4, kLeaf = 5 };

std::vector<std::uint32_t> Palette() {
    std::vector<std::uint32_t> palette(256, 0);
    palette[kClear] = 0xFF00FF;
    palette[kEdge] = 0x181010;
    palette[kWhite] = 0xF8F8F8;
    palette[kGold] = 0xF8E060;
    palette[kSky] = 0xA0D0F8;
    palette[kLeaf] = 0x90F0A0;
    return palette;
}

// The text in the pixel font, body colour inside a one-pixel outline.
SprWriterPaletteImage Lettering(const std::string& text, std::uint8_t body) {
    const int w = PixelFontWidth(text) + 2, h = kPixelFontHeight + 2;
    SprWriterPaletteImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), kClear)};
    const auto at = [&](int x, int y) -> std::uint8_t& { return img.indices[static_cast<std::size_t>(y * w + x)]; };
    std::vector<bool> ink(static_cast<std::size_t>(w * h), false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char* glyph = PixelFontGlyph(text[i]);
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < kPixelFontHeight; ++row)
                if (glyph[col] >> row & 1)
                    ink[static_cast<std::size_t>((row + 1) * w + static_cast<int>(i) * 6 + col + 1)] = true;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (ink[static_cast<std::size_t>(y * w + x)]) {
                at(x, y) = body;
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && ink[static_cast<std::size_t>(ny * w + nx)])
                        at(x, y) = kEdge;
                }
        }
    return img;
}

// A motion of one clip centred on the point (the reader moves it to its corner by half its size).
ActWriterMotion Centred(const SprWriterPaletteImage& img, int index) {
    ActWriterClip clip;
    clip.index = index;
    clip.width = img.width;
    clip.height = img.height;
    return ActWriterMotion{{clip}};
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeNumberSprite() {
    std::vector<SprWriterPaletteImage> images;
    ActWriterDoc act;
    act.actions.resize(1);
    for (int digit = 0; digit <= 9; ++digit) {
        images.push_back(Lettering(std::string(1, static_cast<char>('0' + digit)), kWhite));
        act.actions[0].push_back(Centred(images.back(), digit));
    }
    act.delays = {4.0f};
    return {{pathwords::kNumberSpr, WriteSpr(0x201, images, {}, Palette())},
            {pathwords::kNumberAct, WriteAct(act)}};
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeFightMessageSprite() {
    // Miss is tinted by its balloon; guard, critical and lucky keep colours of their own.
    const std::uint8_t bodies[] = {kWhite, kSky, kGold, kLeaf};
    std::vector<SprWriterPaletteImage> images;
    ActWriterDoc act;
    for (std::size_t a = 0; a < std::size(kSampleFightMessages); ++a) {
        images.push_back(Lettering(kSampleFightMessages[a], bodies[a]));
        const int index = static_cast<int>(images.size()) - 1;
        // Four motions of the one picture: the critical mark loops from motion 1 to the
        // last, the lucky mark plays them all once (2 seconds at 12 frames a motion).
        act.actions.push_back(std::vector<ActWriterMotion>(4, Centred(images.back(), index)));
        act.delays.push_back(12.0f);
    }
    // The blue sheet draws the same pictures through "msg.act" with every body blue.
    std::vector<std::uint32_t> blue = Palette();
    for (const std::uint8_t body : bodies) blue[body] = 0x70A0F8;
    return {{"\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", WriteSpr(0x201, images, {}, Palette())},
            {"\xC0\xCC\xC6\xD1\xC6\xAE\\bluemsg.spr", WriteSpr(0x201, images, {}, blue)},
            {"\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", WriteAct(act)}};
}
