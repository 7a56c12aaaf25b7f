/*
 * Draws the pictures of the basic, equipment and status windows and appends them to the caller's
 * list. Each window starts from Body, gets its sunken boxes from Well and is stored by Add. These
 * last two sit in a named namespace, the rest in an unnamed one.
 */
#include "tools/writers/SampleSkinChar.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/PixelFont.h"
#include "tools/writers/SkinCanvas.h"

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

namespace charskin {

// Adds the folder itself, so callers pass just the file name with its ending.
void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({"유저인터페이스\\basic_interface\\" + name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// The box is filled exactly and the bevel lies one pixel outside it, so neighbouring wells need
// room between them: a well at (34, 52) of 137 x 11 takes up 139 x 13 from (33, 51).
void Well(SkinCanvas& c, int x, int y, int w, int h) {
    c.Fill(x, y, w, h, kWell);
    c.Bevel(x - 1, y - 1, w + 2, h + 2, kDark, kWhite);
}

}  // namespace charskin

namespace {

using namespace charskin;

// Draws side lines only. With no top or bottom line, bodies can be stacked without a seam, and a
// caller that wants a closing line adds it.
SkinCanvas Body(int w, int h) {
    SkinCanvas c(w, h);
    c.VerticalGradient(0, 0, w, h, kPanelTop, kPanelBottom);
    c.Fill(0, 0, 1, h, kEdge);
    c.Fill(w - 1, 0, 1, h, kEdge);
    return c;
}

// A labelled button: 0 up, 1 under the mouse, 2 pressed.
SkinCanvas Button(int w, int h, const std::string& label, int look) {
    SkinCanvas c(w, h);
    // look must be 0, 1 or 2, as it indexes both tables unchecked.
    const std::uint32_t top[] = {0xFFF6F8FC, 0xFFFFFFFF, 0xFFA8B8CE};
    const std::uint32_t bottom[] = {0xFFB8C6DA, 0xFFCFE0F6, 0xFFD8E0EA};
    c.VerticalGradient(0, 0, w, h, top[look], bottom[look]);
    c.Outline(0, 0, w, h, look == 1 ? 0xFF2060C0 : kEdge);
    c.CentredText(look == 2 ? 1 : 0, look == 2 ? 1 : 0, w, h, label, look == 1 ? 0xFF103A80 : kInk);
    return c;
}

// File numbers are one higher than the looks: "info1.bmp" is up, "info2.bmp" under the mouse and
// "info3.bmp" pressed. These endings differ from the ones AddSampleButton uses.
void AddButtonSet(std::vector<Picture>& out, const std::string& base, int w, int h, const std::string& label) {
    for (int look = 0; look < 3; ++look) Add(out, base + std::to_string(look + 1) + ".bmp", Button(w, h, label, look));
}

// The title strip is part of this picture, unlike the other bodies here. The line at row 112 stops
// a pixel short on both sides to keep the edge lines whole.
SkinCanvas BasicBody() {
    SkinCanvas c = Body(220, 133);
    c.VerticalGradient(0, 0, 220, 17, kTitleTop, kTitleBottom);
    Well(c, 34, 52, 137, 11);
    Well(c, 34, 67, 137, 11);
    Well(c, 84, 88, 114, 8);
    Well(c, 84, 100, 114, 8);
    c.Fill(1, 112, 218, 1, kDark);
    c.Fill(0, 132, 220, 1, kEdge);
    return c;
}

// Two columns of five wells, 26 pixels apart, with the last ending at row 128 of 130. own picks
// the colour of the stage and leaves out the bottom line.
SkinCanvas EquipBody(bool own) {
    SkinCanvas c = Body(280, 130);
    for (int row = 0; row < 5; ++row) {
        Well(c, 6, 1 + row * 26, 24, 24);
        Well(c, 251, 1 + row * 26, 24, 24);
    }
    // The stage the character stands on.
    c.FillCircle(140, 108, 30, own ? 0xFFD6DEEA : 0xFFE2D8CC);
    // Squares off the lower half of the disc into an arch. Its width of 61 is twice the radius
    // plus the centre column, so the sides line up.
    c.Fill(110, 108, 61, 22, own ? 0xFFD6DEEA : 0xFFE2D8CC);
    Well(c, 116, 28, 22, 22);
    if (!own) c.Fill(0, 129, 280, 1, kEdge);
    return c;
}

SkinCanvas StatusBody() {
    SkinCanvas c = Body(280, 103);
    c.Fill(0, 102, 280, 1, kEdge);
    // The three tables are read by the same row number, so the empty strings are needed to keep
    // them equally long.
    const char* const stats[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
    const char* const middle[] = {"Atk", "Matk", "Hit", "Crit", "", ""};
    const char* const right[] = {"Def", "Mdef", "Flee", "Aspd", "Pts", ""};
    for (int row = 0; row < 6; ++row) {
        const int y = 6 + row * 16;
        c.Text(6, y + 3, stats[row], kInk);
        Well(c, 36, y, 40, 13);
        Well(c, 92, y, 12, 13);
        c.Text(110, y + 3, middle[row], kInk);
        c.Text(196, y + 3, right[row], kInk);
    }
    for (int row = 0; row < 4; ++row) {
        Well(c, 136, 5 + row * 16, 58, 13);
        Well(c, 222, 5 + row * 16, 52, 13);
    }
    // The fifth box of the right column, for "Pts": the loop's formula would give 5 + 4 * 16 = 69
    // as well, but the middle column has no box in that row.
    Well(c, 222, 69, 52, 13);
    c.Fill(108, 0, 1, 103, kDark);
    c.Fill(194, 0, 1, 70, kDark);
    return c;
}

// The arrow points up when open and down when not.
SkinCanvas Fold(bool open) {
    SkinCanvas c(11, 11);
    c.FillCircle(5, 5, 5, kEdge);
    c.Arrow(2, 3, 7, 5, open ? 'u' : 'd', kWhite);
    return c;
}

}  // namespace

void AddCharWindowPictures(std::vector<Picture>& out) {
    const std::pair<const char*, const char*> menu[] = {
        {"info", "Info"},   {"skill", "Skill"}, {"item", "Item"},   {"map", "Map"},
        {"party", "Party"}, {"guild", "Guild"}, {"quest", "Quest"}, {"option", "Option"},
    };
    // One entry gives three pictures; the first part becomes the file name and the second the
    // drawn label.
    for (const auto& m : menu) AddButtonSet(out, m.first, 52, 16, m.second);
    AddButtonSet(out, "btn_battle_field", 16, 16, "B");
    AddButtonSet(out, "booking", 42, 16, "Book");
    Add(out, "viewon.bmp", Fold(false));
    Add(out, "viewoff.bmp", Fold(true));
    Add(out, "basewin_bg2.bmp", BasicBody());

    SkinCanvas title(280, 17);
    title.VerticalGradient(0, 0, 280, 17, kTitleTop, kTitleBottom);
    title.Fill(0, 16, 280, 1, kEdge);
    title.FillCircle(8, 8, 4, kAccent);
    Add(out, "titlebar_fix.bmp", title);
    Add(out, "equipwin_bg2.bmp", EquipBody(true));
    Add(out, "equipwin_bg.bmp", EquipBody(false));
    SkinCanvas strip = Body(280, 20);
    // Starts at column 1 and is 278 wide so that the side lines from Body stay visible.
    strip.VerticalGradient(1, 0, 278, 19, 0xFFCCD5E2, 0xFFB8C4D6);
    strip.Fill(0, 0, 280, 1, kDark);
    strip.Fill(0, 19, 280, 1, kEdge);
    Add(out, "equipwin_bg3.bmp", strip);
    SkinCanvas mark(28, 26);
    // Only the two nested outlines are drawn; the inside keeps what a new canvas holds.
    mark.Outline(0, 0, 28, 26, 0xFF2060C0);
    mark.Outline(1, 1, 26, 24, 0xFF70A0F0);
    Add(out, "item_invert.bmp", mark);
    Add(out, "btn_off.bmp", Button(36, 16, "Off", 0));
    // The same label in two looks: the off picture is the button at rest, the on picture the
    // highlighted one.
    Add(out, "btn_items_off.bmp", Button(28, 16, "Cart", 0));
    Add(out, "btn_items_on.bmp", Button(28, 16, "Cart", 1));

    Add(out, "statwin_bg.bmp", StatusBody());
    SkinCanvas arrow(10, 11);
    arrow.Arrow(1, 1, 8, 9, 'r', 0xFF2060C0);
    Add(out, "arw_right.bmp", arrow);
}
