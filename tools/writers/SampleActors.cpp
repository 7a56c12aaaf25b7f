#include "tools/writers/SampleActors.h"

#include "session/tables/PathWords.h"
#include "tools/writers/ImfWriter.h"
#include "tools/writers/SpriteWriter.h"

#include <cstdio>
#include <string>

namespace {

// Palette indices of the figures; 0 is the transparent key.
enum : std::uint8_t { kClear = 0, kShirt = 1, kTrousers = 2, kSkin = 3, kLine = 4, kHair = 5, kBoots = 6 };
enum : std::uint8_t { kShirtLit = 7, kHairShine = 8 };  // where the light falls
const std::uint32_t kColours[] = {0xFF00FF, 0x3C64B4, 0x5A4632, 0xF0C8A0, 0x282018,
                                  0x8C5A28, 0x302418, 0x82AAF0, 0xF8F0E0};

constexpr char kMale[] = "\xB3\xB2";                  // the male folder
constexpr char kFemale[] = "\xBF\xA9";                // the female folder
constexpr char kNovice[] = "\xC3\xCA\xBA\xB8\xC0\xDA";  // the novice's job word
// Actions of a player: 13 kinds, one for each of the 8 screen directions.
constexpr int kActions = 13 * 8;
constexpr int kMotions = 4;

struct Image {
    int w, h;
    std::vector<std::uint8_t> px;
    Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), kClear) {}
    void Fill(int x, int y, int fw, int fh, std::uint8_t c) {
        for (int yy = y; yy < y + fh; ++yy)
            for (int xx = x; xx < x + fw; ++xx)
                if (xx >= 0 && yy >= 0 && xx < w && yy < h) px[static_cast<std::size_t>(yy * w + xx)] = c;
    }
    void Disc(int cx, int cy, int r, std::uint8_t c) {
        for (int yy = cy - r; yy <= cy + r; ++yy)
            for (int xx = cx - r; xx <= cx + r; ++xx)
                if ((xx - cx) * (xx - cx) + (yy - cy) * (yy - cy) <= r * r) Fill(xx, yy, 1, 1, c);
    }
};

// The head numbers the hair styles name, 1 to 23 for either sex (the make-character window offers
// styles 1 to 23; 0 and the styles the tables leave out share number 2). The hair's length tells them
// apart; numbers 7 and 2 are the sample server's two characters'.
constexpr int kHeadNumbers = 23;
const int kHairLengths[kHeadNumbers] = {3, 1, 8, 4, 10, 2, 6, 9, 0, 5, 11, 7, 3, 8, 1, 10, 4, 6, 0, 9, 2, 11, 5};
// Hair colours 1-8: the head's palette with the hair's entry dyed.
const std::uint32_t kDyes[] = {0xC8A040, 0x282828, 0xB43C28, 0x6E8CC8, 0x50A050, 0xD8D8D0, 0x8C50B4, 0xE07898};

// A tunic over trousers and boots, arms at the sides, the light on its left; 20 x 34.
Image Body() {
    Image b(kSampleBodyWidth, kSampleBodyHeight);
    b.Fill(4, 0, 12, 18, kLine);
    b.Fill(5, 1, 10, 16, kShirt);
    b.Fill(5, 1, 4, 16, kShirtLit);
    b.Fill(1, 2, 4, 13, kLine);
    b.Fill(2, 3, 2, 11, kShirt);
    b.Fill(15, 2, 4, 13, kLine);
    b.Fill(16, 3, 2, 11, kShirt);
    b.Fill(2, 14, 2, 2, kSkin);
    b.Fill(16, 14, 2, 2, kSkin);
    b.Fill(5, 17, 10, 12, kLine);
    b.Fill(6, 17, 3, 11, kTrousers);
    b.Fill(11, 17, 3, 11, kTrousers);
    b.Fill(5, 28, 4, 6, kBoots);
    b.Fill(11, 28, 4, 6, kBoots);
    return b;
}

// A round face under a cap of hair, the light on its left; 18 x 18.
Image Head(int hairLength) {
    Image h(kSampleHeadWidth, kSampleHeadHeight);
    h.Disc(9, 9, 8, kLine);
    h.Disc(9, 9, 7, kSkin);
    h.Fill(2, 1, 14, 5, kHair);
    h.Fill(2, 1, 3, 6 + hairLength, kHair);
    h.Fill(13, 1, 3, 6 + hairLength, kHair);
    h.Fill(3, 2, 5, 2, kHairShine);
    h.Fill(6, 9, 2, 2, kLine);
    h.Fill(11, 9, 2, 2, kLine);
    return h;
}

// Every action of four motions of the one picture, its centre clipY below
// the point, bobbing a pixel on the odd motions; the attach point is where a
// head sits (the neck) or is held. A player's head is drawn from its motion's
// second clip: heads carry the picture twice.
std::vector<std::uint8_t> Act(const Image& image, int clipY, int attachY, int clips = 1) {
    ActWriterDoc doc;
    for (int a = 0; a < kActions; ++a) {
        std::vector<ActWriterMotion> motions(kMotions);
        for (int m = 0; m < kMotions; ++m) {
            ActWriterClip clip;
            clip.y = clipY - (m % 2);
            // The reader moves the clip from the picture's centre to its corner by half this size.
            clip.width = image.w;
            clip.height = image.h;
            for (int c = 0; c < clips; ++c) motions[static_cast<std::size_t>(m)].clips.push_back(clip);
            motions[static_cast<std::size_t>(m)].attach.push_back({0, attachY - (m % 2), 0});
        }
        doc.actions.push_back(motions);
        doc.delays.push_back(4.0f);
    }
    return WriteAct(doc);
}

std::vector<std::uint8_t> Spr(const Image& image) {
    std::vector<std::uint32_t> palette(256, 0);
    for (std::size_t i = 0; i < std::size(kColours); ++i) palette[i] = kColours[i];
    return WriteSpr(0x201, {{image.w, image.h, image.px}}, {}, palette);
}

std::string BodyPath(const char* sex, const char* job, const char* suffix) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pathwords::kBodyBase, sex, job, suffix);
    return std::string("sprite\\") + buffer;
}

std::string HeadPath(const char* sex, const char* number, const char* suffix, const char* extension) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pathwords::kHeadFormat, sex, number, suffix, extension);
    return std::string("sprite\\") + buffer;
}

// The layer order of every action and motion: the body (layer 0) first, the head (layer 1) over it.
std::vector<std::uint8_t> BodyThenHead() {
    std::vector<ImfWriteLayer> layers(2);
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        ImfWriteFrame frame;
        frame.priority = layer == 0 ? 1 : 0;
        layers[layer].assign(kActions, std::vector<ImfWriteFrame>(kMotions, frame));
    }
    return WriteImf(1.01f, layers);
}

SprWriterRgbaImage Rgba(const Image& image, int dye) {
    SprWriterRgbaImage out{image.w, image.h, {}};
    for (const std::uint8_t index : image.px) {
        const std::uint32_t colour = index == kHair && dye >= 1 && dye <= 8 ? kDyes[dye - 1] : kColours[index];
        out.pixels.push_back(index == kClear ? 0 : 0xFF000000u | colour);
    }
    return out;
}

}  // namespace

SprWriterRgbaImage SampleBodyPicture() { return Rgba(Body(), 0); }

SprWriterRgbaImage SampleHeadPicture(int number, int dye) {
    if (number < 1 || number > kHeadNumbers) return {};
    return Rgba(Head(kHairLengths[number - 1]), dye);
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleActorFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    const Image bodyImage = Body();
    // A novice of either sex: the same pictures under each sex's names.
    for (const char* sex : {kMale, kFemale}) {
        const std::string suffix = std::string("_") + sex;
        const std::string body = BodyPath(sex, kNovice, suffix.c_str());
        out.push_back({body + ".spr", Spr(bodyImage)});
        // The body's picture centred 17 above the feet; the neck at the top of the tunic.
        out.push_back({body + ".act", Act(bodyImage, -17, -34)});
        out.push_back({std::string("imf\\") + kNovice + suffix + ".imf", BodyThenHead()});
        for (int number = 1; number <= kHeadNumbers; ++number) {
            const std::string word = std::to_string(number);
            const Image headImage = Head(kHairLengths[number - 1]);
            out.push_back({HeadPath(sex, word.c_str(), suffix.c_str(), ".spr"), Spr(headImage)});
            // Centred 9 above the neck: its chin on the body's attach point.
            out.push_back({HeadPath(sex, word.c_str(), suffix.c_str(), ".act"), Act(headImage, -9, 0, 2)});
            for (int colour = 1; colour <= 8; ++colour) {
                std::vector<std::uint32_t> palette(256, 0);
                for (std::size_t i = 0; i < std::size(kColours); ++i) palette[i] = kColours[i];
                palette[kHair] = kDyes[colour - 1];
                char name[256];
                std::snprintf(name, sizeof name, pathwords::kHeadPalette, word.c_str(), suffix.c_str(), colour);
                out.push_back({std::string("palette\\") + name, WritePal(palette)});
            }
        }
    }
    return out;
}
