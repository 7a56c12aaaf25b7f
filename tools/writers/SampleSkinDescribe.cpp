#include "tools/writers/SampleSkinDescribe.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"
#include "tools/writers/SpriteWriter.h"

namespace {

const std::string kUi = "유저인터페이스\\";
constexpr std::uint32_t kPaper = 0xFFF4EEDD, kFrame = 0xFF6E5A3C, kShade = 0xFFD8CDB2;

void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// The description panel: parchment with a framed picture well on the left
// and a ruled strip where the name stands.
SkinCanvas CollectionPanel() {
    SkinCanvas c(280, 120, kPaper);
    c.Outline(0, 0, 280, 120, kFrame);
    c.Bevel(8, 9, 79, 104, kShade, kFrame);
    c.Fill(9, 10, 77, 102, 0xFFE9E1CB);
    c.Fill(90, 26, 182, 1, kShade);
    return c;
}

SkinCanvas ViewButton(int look) {
    SkinCanvas c(40, 16);
    const std::uint32_t top = look == 2 ? 0xFF4A5E7A : 0xFF9AB2D2, bottom = look == 2 ? 0xFF8AA2C2 : 0xFF4A6A92;
    c.VerticalGradient(0, 0, 40, 16, top, bottom);
    c.Outline(0, 0, 40, 16, look == 1 ? 0xFFFFF4B0 : 0xFF203048);
    c.CentredText(look == 2 ? 1 : 0, look == 2 ? 1 : 0, 40, 16, "View", 0xFFFFFFFF);
    return c;
}

// A card slot: an open socket, or a barred one beyond the item's slots.
SkinCanvas CardSlot(bool open) {
    SkinCanvas c(24, 24, open ? 0xFFC9C2B0 : 0xFF7A7468);
    c.Bevel(0, 0, 24, 24, 0xFF5A5448, 0xFFEDE8DA);
    if (!open)
        for (int i = 3; i < 21; ++i) {
            c.Put(i, i, 0xFF3A342A);
            c.Put(23 - i, i, 0xFF3A342A);
        }
    return c;
}

SkinCanvas Corner(bool left) {
    SkinCanvas c(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int dx = left ? 7 - x : x;
            if (dx * dx + y * y <= 49) c.Put(x, y, 0xFFB8C0CC);
        }
    return c;
}

}  // namespace

void AddDescribeWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    Add(out, kUi + "basic_interface\\collection_bg.bmp", CollectionPanel());
    const char* const suffix[] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look) Add(out, kUi + "btn_view" + suffix[look], ViewButton(look));
    Add(out, kUi + "empty_card_slot.bmp", CardSlot(true));
    Add(out, kUi + "disable_card_slot.bmp", CardSlot(false));
    Add(out, kUi + "sysboxs_ld.bmp", Corner(true));
    Add(out, kUi + "sysboxs_rd.bmp", Corner(false));
}

namespace {

// Palette: 0 clear, 1 ink, 2 paper, 3 to 7 the accents.
const std::vector<std::uint32_t>& SpritePalette() {
    static const std::vector<std::uint32_t> palette = [] {
        std::vector<std::uint32_t> p(256, 0);
        p[0] = 0xFF00FF, p[1] = 0x2A2018, p[2] = 0xF4EEDD, p[3] = 0xC04030, p[4] = 0x3A70C0, p[5] = 0x40A060,
        p[6] = 0xE0B030, p[7] = 0x8A5A2A;
        return p;
    }();
    return palette;
}

// A w x h image: a frame of ink around a fill, with a mark of another index
// in a band that moves with the step.
SprWriterPaletteImage Tile(int w, int h, std::uint8_t fill, std::uint8_t mark, int step) {
    SprWriterPaletteImage image;
    image.width = w;
    image.height = h;
    image.indices.assign(static_cast<std::size_t>(w * h), fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t& px = image.indices[static_cast<std::size_t>(y * w + x)];
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) px = 1;
            else if (mark && (y * 3 + step * 5) % h < h / 4 && x > w / 4 && x < w - w / 4) px = mark;
        }
    return image;
}

// Images centred on the action's point, one per motion.
void AddPair(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
             const std::vector<SprWriterPaletteImage>& images, int actions, int motions) {
    ActWriterDoc doc;
    for (int a = 0; a < actions; ++a) {
        std::vector<ActWriterMotion> list(static_cast<std::size_t>(motions));
        for (int m = 0; m < motions; ++m) {
            const int index = (a * motions + m) % static_cast<int>(images.size());
            const SprWriterPaletteImage& image = images[static_cast<std::size_t>(index)];
            list[static_cast<std::size_t>(m)].clips.push_back(
                ActWriterClip{-image.width / 2, -image.height / 2, index});
        }
        doc.actions.push_back(list);
        doc.delays.push_back(2.0f);
    }
    out.push_back({name + ".spr", WriteSpr(0x201, images, {}, SpritePalette())});
    out.push_back({name + ".act", WriteAct(doc)});
}

}  // namespace

void AddDescribeWindowSprites(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // The book's buttons: the read button turns through four looks while it animates.
    std::vector<SprWriterPaletteImage> read;
    for (int step = 0; step < 4; ++step) read.push_back(Tile(20, 20, 2, 4, step));
    AddPair(out, "book\\책읽기", read, 1, 4);
    const char* const pages[] = {"책갈피", "책왼쪽", "책오른쪽", "책닫기"};
    const std::uint8_t tones[] = {3, 7, 7, 1};
    for (int i = 0; i < 4; ++i) AddPair(out, std::string("book\\") + pages[i], {Tile(18, 18, 2, tones[i], i)}, 1, 1);
    // The five cart looks, one colour each.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "이팩트\\손수레" + (i == 0 ? std::string() : std::to_string(i));
        AddPair(out, name, {Tile(60, 44, static_cast<std::uint8_t>(3 + i % 5), 1, i)}, 1, 1);
    }
    // The slot machine: ten frames of a wheel whose mark goes round; action 1 as action 0.
    std::vector<SprWriterPaletteImage> wheel;
    for (int step = 0; step < 10; ++step) wheel.push_back(Tile(150, 200, 2, 3, step));
    AddPair(out, "SlotMachine", wheel, 2, 10);
}
