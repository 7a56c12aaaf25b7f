#include "tools/writers/SampleSkinDescribe.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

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
