// The item windows' pictures of the sample skin: the inventory's tab strip.
#include "tools/writers/SampleSkinItem.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

namespace {

const std::string kUi = "유저인터페이스\\";
constexpr std::uint32_t kEdge = 0xFF1C3058, kTab = 0xFFB8C6DA, kTabOn = 0xFFF2F5F9, kInk = 0xFF1A2230;

// Three tabs stacked in 20 x 82 pixels, the chosen one light and joined to the grid.
SkinCanvas TabStrip(int chosen) {
    SkinCanvas c(20, 82, kTab);
    const char* const letters[] = {"U", "E", "O"};
    for (int tab = 0; tab < 3; ++tab) {
        const int top = tab * 27;
        c.Fill(0, top, 20, 27, tab == chosen ? kTabOn : kTab);
        c.Outline(0, top, tab == chosen ? 21 : 20, 27, kEdge);
        c.CentredText(0, top, 20, 27, letters[tab], kInk);
    }
    return c;
}

}  // namespace

void AddItemWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    for (int tab = 0; tab < 3; ++tab) {
        const SkinCanvas c = TabStrip(tab);
        out.push_back({kUi + "basic_interface\\tab_itm_0" + std::to_string(tab + 1) + ".bmp",
                       WriteBmp24(c.Width(), c.Height(), c.Pixels())});
    }
    // The resize grip and the buy and sell buttons are the social windows' pictures.
}
