/*
 * Draws the auction window's three backgrounds, its buttons and one item icon, and appends them to
 * the caller's list. Ground and Plate return canvases shaped by their arguments, and Add encodes
 * each under its full name.
 */
#include "tools/writers/SampleSkinAuction.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

namespace {

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kInk = 0xFF1E2838, kEdge = 0xFF5A6A84, kCream = 0xFFF8F3E6, kGold = 0xFFC89A3A;

void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A flat gold-edged button; lighter and ringed while the mouse is over it.
SkinCanvas Plate(int w, int h, const std::string& label, bool over) {
    // There are two looks here and no pressed one; over only changes the colours, so the label
    // stays in place.
    SkinCanvas c(w, h);
    c.VerticalGradient(0, 0, w, h, over ? 0xFFFFF6DC : 0xFFF2E6C6, over ? 0xFFE8D29A : 0xFFD8C08A);
    c.Outline(0, 0, w, h, over ? 0xFF9A6A10 : kEdge);
    c.CentredText(0, 0, w, h, label, kInk);
    return c;
}

// The window's ground: the title strip, the column strip, the row area and the tab strip.
SkinCanvas Ground(int rowsFrom, int rowsTo, bool searchStrip) {
    SkinCanvas c(550, 300, kCream);
    c.VerticalGradient(0, 0, 550, 17, 0xFF9A7A3A, 0xFF6A4E1E);
    c.VerticalGradient(0, 24, 550, 20, 0xFFEDE2C4, 0xFFD9C79A);
    c.Fill(0, 44, 550, 1, kGold);
    // Paints every second row, which gives fine stripes. rowsTo is not included: 62 to 236 paints
    // rows 62, 64 and so on up to 234.
    for (int y = rowsFrom; y < rowsTo; y += 2) c.Fill(1, y, 548, 1, 0xFFF3EDDC);
    if (searchStrip) c.Fill(0, 236, 550, 1, kGold);
    c.Fill(0, 260, 550, 1, kGold);
    c.VerticalGradient(1, 261, 548, 38, 0xFFE6D8B0, 0xFFCDB786);
    // Drawn last because the strips and gold lines above run the full width and would cover the
    // sides.
    c.Outline(0, 0, 550, 300, 0xFF4A3A1A);
    return c;
}

SkinCanvas Apple() {
    SkinCanvas c(24, 24);
    // The dark disc goes first so that the red one, a pixel smaller in radius, leaves it as a rim.
    c.FillCircle(12, 14, 8, 0xFF8A1A1A);
    c.FillCircle(12, 14, 7, 0xFFD83A2A);
    c.FillCircle(9, 11, 2, 0xFFF4A090);
    c.Fill(12, 3, 2, 5, 0xFF5A3A1A);
    c.Fill(14, 4, 4, 2, 0xFF3A8A3A);
    return c;
}

}  // namespace

void AddAuctionSkin(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // The row area ends at 236 here to meet the gold line of the search strip, which the other two
    // grounds do not have.
    Add(out, kBasic + "auction_bg_0.bmp", Ground(62, 236, true));
    Add(out, kBasic + "auction_bg_1.bmp", Ground(62, 110, false));
    Add(out, kBasic + "auction_bg_2.bmp", Ground(64, 256, false));
    struct Face {
        const char* name;
        const char* label;
        int w;
    };
    const Face faces[] = {{"auction_view", "View", 70},  {"auction_add", "Sell item", 70},
                          {"auction_sell", "Selling", 70}, {"auction_buy", "Bidding", 70},
                          {"add", "Add", 50},
                          {"finish", "End", 50},          {"buy", "Bid", 50}};
    // Each entry gives two pictures, the plain name and "_a" for the mouse over it; the width is
    // per button and the height is fixed at 20.
    for (const Face& f : faces) {
        Add(out, kBasic + f.name + ".bmp", Plate(f.w, 20, f.label, false));
        Add(out, kBasic + f.name + "_a.bmp", Plate(f.w, 20, f.label, true));
    }
    Add(out, kBasic + "search.bmp", Plate(30, 20, "Go", false));
    Add(out, kUi + "item\\사과.bmp", Apple());
}
