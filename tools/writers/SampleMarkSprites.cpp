#include "tools/writers/SampleMarkSprites.h"

#include <algorithm>
#include <cmath>

#include "tools/writers/PixelFont.h"
#include "tools/writers/SpriteWriter.h"

namespace {

constexpr char kMvpSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.spr";
constexpr char kMvpAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.act";

// The medal's palette indices; 0 is the transparent key.
enum : std::uint8_t { kClear = 0, kEdge = 1, kRim = 2, kFace = 3, kGlint = 4, kRibbon = 5, kRibbonDark = 6 };

std::vector<std::uint32_t> MedalPalette() {
    std::vector<std::uint32_t> palette(256, 0);
    palette[kClear] = 0xFF00FF;
    palette[kEdge] = 0x3A2408;
    palette[kRim] = 0xC89020;
    palette[kFace] = 0xF8D050;
    palette[kGlint] = 0xFFFFF0;
    palette[kRibbon] = 0xD83838;
    palette[kRibbonDark] = 0x902020;
    return palette;
}

SprWriterRgbaImage ShadowImage() {
    constexpr int w = kSampleShadowWidth, h = kSampleShadowHeight;
    SprWriterRgbaImage img{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the middle by pixel centres, 1 at the outermost ones: the rim is clear.
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0 - 0.5), dy = (y + 0.5 - h / 2.0) / (h / 2.0 - 0.5);
            const double d = std::sqrt(dx * dx + dy * dy);
            // A full core, then a smooth fall to nothing at the rim.
            const double s = std::clamp((1.0 - d) * 2.0, 0.0, 1.0);
            const auto alpha = static_cast<std::uint32_t>(std::lround(kSampleShadowAlpha * s * s * (3.0 - 2.0 * s)));
            img.pixels[static_cast<std::size_t>(y * w + x)] = alpha << 24 | 0x101018u;
        }
    return img;
}

// The medal with the glint's diagonal band at x + y = glint (none when negative).
SprWriterPaletteImage Medal(int glint) {
    constexpr int w = kSampleMvpWidth, h = kSampleMvpHeight;
    SprWriterPaletteImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), kClear)};
    const auto at = [&](int x, int y) -> std::uint8_t& { return img.indices[static_cast<std::size_t>(y * w + x)]; };
    const double cx = w / 2.0, cy = 12.5, r = 12.2;
    // Two ribbon tails behind the medal, leaning outwards, each cut in a V at its end.
    for (int y = 18; y < h; ++y) {
        const int lean = (y - 18) / 4;
        for (int side = 0; side < 2; ++side) {
            const int x0 = side == 0 ? 5 - lean : 15 + lean, x1 = x0 + 6;
            const int notch = y - (h - 3);  // the V grows from the middle over the last rows
            for (int x = x0; x < x1; ++x) {
                const int mid = x - (x0 + 3);
                if (notch >= 0 && mid >= -notch && mid < notch) continue;
                at(x, y) = x == x0 || x == x1 - 1 || y == h - 1 ? kEdge : (mid < 0 ? kRibbon : kRibbonDark);
            }
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d > r) continue;
            at(x, y) = d > r - 1.2 ? kEdge : d > r - 3.0 ? kRim : kFace;
            if (glint >= 0 && d <= r - 1.2 && std::abs(x + y - glint) <= 1) at(x, y) = kGlint;
        }
    const std::string text = "MVP";
    const int left = (w - PixelFontWidth(text)) / 2, top = static_cast<int>(cy) - kPixelFontHeight / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char* glyph = PixelFontGlyph(text[i]);
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < kPixelFontHeight; ++row)
                if (glyph[col] >> row & 1) at(left + static_cast<int>(i) * 6 + col, top + row) = kEdge;
    }
    return img;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeShadowSprite() {
    ActWriterClip clip;
    clip.type = 1;  // the RGBA list
    clip.width = kSampleShadowWidth;
    clip.height = kSampleShadowHeight;
    ActWriterDoc act;
    act.actions = {{ActWriterMotion{{clip}}}};
    act.delays = {4.0f};
    std::vector<std::uint32_t> palette(256, 0);
    palette[0] = 0xFF00FF;
    return {{"shadow.spr", WriteSpr(0x201, {}, {ShadowImage()}, palette)}, {"shadow.act", WriteAct(act)}};
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeMvpSprite() {
    std::vector<SprWriterPaletteImage> images{Medal(-1)};
    ActWriterDoc act;
    act.actions.resize(1);
    // Centred across the point, the medal's foot just above it.
    const auto place = [](int index, float zoom) {
        ActWriterClip clip;
        clip.index = index;
        clip.y = -kSampleMvpHeight / 2 - 4;
        clip.zoomX = clip.zoomY = zoom;
        clip.width = kSampleMvpWidth;
        clip.height = kSampleMvpHeight;
        return ActWriterMotion{{clip}};
    };
    // Grows in past its size and settles...
    for (const float zoom : {0.4f, 0.7f, 1.15f, 1.0f}) act.actions[0].push_back(place(0, zoom));
    // ...then the glint crosses the face from its top left to its bottom right.
    constexpr int kGlintMotions = kSampleMvpMotions - 4;
    for (int m = 0; m < kGlintMotions; ++m) {
        images.push_back(Medal(4 + m * 36 / (kGlintMotions - 1)));
        act.actions[0].push_back(place(static_cast<int>(images.size()) - 1, 1.0f));
    }
    act.delays = {kSampleMvpDelay};
    return {{kMvpSpr, WriteSpr(0x201, images, {}, MedalPalette())}, {kMvpAct, WriteAct(act)}};
}
