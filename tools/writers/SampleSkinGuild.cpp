/*
 * Draws buttons, close marks and the auction pictures of the sample skin and appends them to the
 * caller's list as named BMP files. AddGuildWindowPictures sets the names, sizes and looks; the
 * helpers each paint a fresh SkinCanvas, which Add turns into bytes. The list is only appended to,
 * so a name used twice would give two entries instead of replacing the first.
 */
#include "tools/writers/SampleSkinGuild.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kEdge = 0xFF5A6C88, kPanel = 0xFFE6EBF2, kInk = 0xFF1E2A3C, kWhite = 0xFFFFFFFF;

void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A small labelled button: 0 up, 1 under the mouse.
SkinCanvas SmallButton(int w, int h, const std::string& label, int look) {
    SkinCanvas c(w, h, kPanel);
    c.VerticalGradient(1, 1, w - 2, h - 2, look ? kWhite : 0xFFF2F5FA, look ? 0xFFC8D6EA : 0xFFB4C2D6);
    c.Outline(0, 0, w, h, kEdge);
    c.CentredText(0, 0, w, h, label, kInk);
    return c;
}

// The auction box: a title band over a pale body with an item well.
SkinCanvas AuctionBox() {
    SkinCanvas c(236, 161, kPanel);
    c.VerticalGradient(0, 0, 236, 17, 0xFF8AA4CC, 0xFF4A6492);
    // The body starts right under the 17-pixel title band and 17 + 144 = 161 fills the box, so a
    // change to one height must be matched in the other.
    c.VerticalGradient(0, 17, 236, 144, 0xFFF4F7FB, 0xFFD8E0EC);
    c.Outline(0, 0, 236, 161, kEdge);
    c.Fill(10, 26, 216, 1, 0xFFB4C0D2);
    c.Fill(10, 120, 216, 1, 0xFFB4C0D2);
    return c;
}

// The auction menu: two stacked entries, plain or lit.
SkinCanvas AuctionMenu(int lit) {
    SkinCanvas c(55, 40, kPanel);
    const char* const labels[] = {"Bid", "Buy"};
    for (int i = 0; i < 2; ++i) {
        const bool on = i == lit;
        c.VerticalGradient(0, i * 20, 55, 20, on ? 0xFFFFF4C0 : 0xFFF2F5FA, on ? 0xFFE8C860 : 0xFFC8D2E0);
        c.Outline(0, i * 20, 55, 20, kEdge);
        c.CentredText(0, i * 20, 55, 20, labels[i], kInk);
    }
    return c;
}

}  // namespace

void AddGuildWindowPictures(std::vector<Picture>& out) {
    AddSampleButton(out, kUi + "btn_edit", 42, 20, "Edit");
    AddSampleButton(out, kUi + "btn_send", 42, 20, "Send");
    AddSampleButton(out, kUi + "btn_use", 42, 20, "Use");
    const std::pair<const char*, const char*> small[] = {{"ok", "OK"}, {"cancel", "Cancel"}};
    for (const auto& button : small)
        for (int look = 0; look < 2; ++look)
            Add(out, kBasic + button.first + (look ? "_a.bmp" : ".bmp"), SmallButton(46, 20, button.second, look));
    for (int look = 0; look < 2; ++look) {
        SkinCanvas close = SmallButton(11, 11, "", look);
        // Both strokes run from row 2 to row 8 and cross at (5, 5), the middle of the 11-pixel
        // square; i = 2 sets (2, 2) and (8, 2).
        for (int i = 2; i < 9; ++i) {
            close.Put(i, i, kInk);
            close.Put(10 - i, i, kInk);
        }
        Add(out, kBasic + (look ? "close_a.bmp" : "close.bmp"), close);
    }
    Add(out, kBasic + "auction_msg.bmp", AuctionBox());
    // No entry has index -1, so both stay plain here; 0 lights Bid and 1 lights Buy.
    Add(out, kBasic + "auction_menu.bmp", AuctionMenu(-1));
    Add(out, kBasic + "auction_menu_0.bmp", AuctionMenu(0));
    Add(out, kBasic + "auction_menu_1.bmp", AuctionMenu(1));
}
