/*
 * Draws window frames, controls and login screens on pixel canvases and gathers them as (name, BMP
 * bytes) pairs. MakeSampleSkin passes one growing vector through a chain of functions: four from
 * here come first, then the ones the other skin writers supply. Small helpers return a drawn
 * SkinCanvas, larger pictures are built on top of them, and Bmp encodes the result under its name.
 * The only state they share is the constant colours and folder prefixes. Other writers reach the
 * three-look button drawing through AddSampleButton, and SampleSkinNames gets its list by running
 * the whole chain.
 */
#include "tools/writers/SampleSkin.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/PixelFont.h"
#include "tools/writers/SampleSkinChat.h"
#include "tools/writers/SampleSkinChatRoom.h"
#include "tools/writers/SampleSkinAuction.h"
#include "tools/writers/SampleSkinCommunity.h"
#include "tools/writers/SampleSkinGuild.h"
#include "tools/writers/SampleSkinItem.h"
#include "tools/writers/SampleSkinSocial.h"
#include "tools/writers/SampleSkinStore.h"
#include "tools/writers/SampleSkinChar.h"
#include "tools/writers/SampleSkinCharExtra.h"
#include "tools/writers/SampleSkinDescribe.h"
#include "tools/writers/SampleSkinMail.h"
#include "tools/writers/SampleSkinSkill.h"
#include "tools/writers/SampleSkinCharBar.h"
#include "tools/writers/SampleSkinTrade.h"
#include "tools/writers/SkinCanvas.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

// kBasic and kLogin are built from this string, so it must stay above them: objects at namespace
// scope are initialised from top to bottom within a file. The literal's bytes go into the names
// unconverted, so the compiler's execution character set decides what those names contain.
const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
const std::string kLogin = kUi + "login_interface\\";

// The skin's colours: steel-blue chrome over pale panels, dark ink.
constexpr std::uint32_t kInk = 0xFF1A2230, kWhite = 0xFFFFFFFF, kShadow = 0xFF101828;
constexpr std::uint32_t kTitleTop = 0xFF7096CE, kTitleBottom = 0xFF2C4A80, kTitleEdge = 0xFF1C3058;
constexpr std::uint32_t kPanel = 0xFFE8ECF2, kPanelLow = 0xFFCCD5E2, kPanelEdge = 0xFF7A8AA2;
constexpr std::uint32_t kLight = 0xFFFFFFFF, kDark = 0xFF5A6A84, kField = 0xFFF2F2F2;
constexpr std::uint32_t kAccent = 0xFFE0A030;

// Encodes at once and keeps its own bytes, so the canvas may be drawn on again or dropped
// afterwards without changing the picture already made.
Picture Bmp(const std::string& name, const SkinCanvas& c) {
    return {name, WriteBmp24(c.Width(), c.Height(), c.Pixels())};
}

// A window body: pale panel in a dark outline, a title strip on top when
// titled, a darker strip at the bottom where its buttons sit.
SkinCanvas Panel(int w, int h, const std::string& title, int buttonStrip = 28) {
    SkinCanvas c(w, h, kPanel);
    c.VerticalGradient(0, 0, w, h, 0xFFF2F5F9, 0xFFDCE3EC);
    if (!title.empty()) {
        // The strip takes rows 0 to 16, and the edge line then replaces row 16.
        c.VerticalGradient(0, 0, w, 17, kTitleTop, kTitleBottom);
        c.Fill(0, 16, w, 1, kTitleEdge);
        // The shadow goes down first, one pixel right and below, so that the white letters cover
        // it where the two overlap.
        c.Text(19, 5, title, kShadow);
        c.Text(18, 4, title, kWhite);
        c.FillCircle(8, 8, 4, kAccent);
    }
    if (buttonStrip > 0) {
        // Starts buttonStrip rows above the bottom and stops one row short, which leaves the last
        // row to the outline. With h = 120 and the default 28 it covers rows 92 to 118, and the
        // line below then takes row 92. A strip of 0 leaves this part out.
        c.VerticalGradient(1, h - buttonStrip, w - 2, buttonStrip - 1, kPanelLow, 0xFFB8C4D6);
        c.Fill(1, h - buttonStrip, w - 2, 1, kPanelEdge);
    }
    // Comes last because the title strip runs the full width and would otherwise cover the outline
    // at the top and sides.
    c.Outline(0, 0, w, h, kTitleEdge);
    return c;
}

// A sunken frame one pixel outside the box (x, y, w, h) a control fills.
void FieldFrame(SkinCanvas& c, int x, int y, int w, int h) {
    // The surround reaches two pixels out, so a caller must leave that margin free. For the box
    // (92, 30, 100, 16) the bevel is 104 x 20 from (90, 28) and the outline 102 x 18 from (91,
    // 29), while the fill is exactly the box.
    c.Bevel(x - 2, y - 2, w + 4, h + 4, kDark, kLight);
    c.Outline(x - 1, y - 1, w + 2, h + 2, 0xFF3A4A64);
    c.Fill(x, y, w, h, kField);
}

// A labelled button in one of its three looks: 0 up, 1 under the mouse, 2 pressed.
SkinCanvas Button(int w, int h, const std::string& label, int look) {
    SkinCanvas c(w, h);
    // look indexes both tables without a check, so it must be 0, 1 or 2.
    const std::uint32_t top[] = {0xFFF6F8FC, 0xFFFFFFFF, 0xFFA8B8CE};
    const std::uint32_t bottom[] = {0xFFB8C6DA, 0xFFCFE0F6, 0xFFD8E0EA};
    c.VerticalGradient(0, 0, w, h, top[look], bottom[look]);
    // Swapping the light and dark edges turns the raised bevel into a sunken one, and the label
    // shift below moves the text with it.
    if (look == 2) c.Bevel(1, 1, w - 2, h - 2, kDark, kLight);
    else c.Bevel(1, 1, w - 2, h - 2, kLight, kDark);
    c.Outline(0, 0, w, h, look == 1 ? 0xFF2060C0 : kTitleEdge);
    const int shift = look == 2 ? 1 : 0;
    c.CentredText(shift, shift, w, h, label, look == 1 ? 0xFF103A80 : kInk);
    return c;
}

// Goes through the public function so that buttons made here and by the other writers get the same
// three looks and name endings.
void AddButton(std::vector<Picture>& out, const std::string& base, int w, int h, const std::string& label) {
    AddSampleButton(out, base, w, h, label);
}

// A small square button with an arrow, as the scroll bars and pickers use.
SkinCanvas ArrowButton(int w, int h, char way) {
    SkinCanvas c = Button(w, h, "", 0);
    // The margin grows with the shorter side. A 13 x 13 button gives 13 / 4 + 1 = 4, leaving a 5 x
    // 5 arrow at (4, 4); a 10 x 11 one gives 3, leaving a 4 x 5 arrow.
    const int m = std::min(w, h) / 4 + 1;
    c.Arrow(m, m, w - 2 * m, h - 2 * m, way, kInk);
    return c;
}

// A system button of the title bar: the glyph drawn by the painter on a bevelled square.
SkinCanvas SysButton(bool on, const std::function<void(SkinCanvas&, std::uint32_t)>& glyph) {
    SkinCanvas c(11, 11);
    c.VerticalGradient(0, 0, 11, 11, on ? 0xFFFFFFFF : 0xFFDDE6F2, on ? 0xFFB8D0F0 : 0xFF98AAC4);
    c.Outline(0, 0, 11, 11, kTitleEdge);
    // The painter runs last, so its marks lie over the ground and outline. It gets the ink for the
    // state and must keep its coordinates within 0 to 10.
    glyph(c, on ? 0xFF103A80 : kInk);
    return c;
}

// The colour chips: 4 x 4 blocks, chip (column, row) is the pixel there.
SkinCanvas ColourChips() {
    // Nine chips across and two down, 4 pixels each, fill the 36 x 8 canvas completely. A further
    // chip needs a larger canvas.
    SkinCanvas c(36, 8, 0xFFC0C8D4);
    struct Chip {
        int x, y;
        std::uint32_t colour;
    };
    // The coordinates name a pixel inside the chip, not its corner, so 2 is taken off when
    // filling: {6, 2} paints columns 4 to 7 of rows 0 to 3.
    const Chip chips[] = {
        {2, 2, 0xFFEEF1F6},  {6, 2, 0xFFB4C8E8},  {10, 2, 0xFFDCE3EC}, {14, 2, 0xFF7A8AA2}, {18, 2, 0xFFE4EAF2},
        {22, 2, 0xFF4878C0}, {26, 2, 0xFF3A4A64}, {30, 2, 0xFF202830}, {34, 2, 0xFF90A0B8}, {2, 6, 0xFF40A0E0},
        {6, 6, 0xFFE05040},  {10, 6, 0xFF60B060}, {14, 6, 0xFF5A6E8E}, {18, 6, 0xFFF0F0F0}, {22, 6, 0xFFF0C040},
        {26, 6, 0xFF303030}, {30, 6, 0xFFFFFFFF}, {34, 6, 0xFF808080},
    };
    for (const Chip& chip : chips) c.Fill(chip.x - 2, chip.y - 2, 4, 4, chip.colour);
    return c;
}

// The login screen behind the windows, painted whole (1024 x 768) and cut
// into the 4 x 3 tiles the window manager stretches over the screen.
SkinCanvas LoginScene() {
    // Painted from back to front, since later shapes cover earlier ones. The stars are placed by
    // multiplying the index by large primes and taking the remainder, not by a random source, so
    // each run gives the same picture: star 1 lands at (751, 29).
    SkinCanvas c(1024, 768);
    c.VerticalGradient(0, 0, 1024, 520, 0xFF0E1A3A, 0xFF6A8CC0);
    c.VerticalGradient(0, 520, 1024, 248, 0xFF2E4A2A, 0xFF14220F);
    // Stars, then three ridges of hills, far ones paler.
    for (int i = 0; i < 160; ++i) c.Put((i * 7919) % 1024, (i * 104729) % 300, 0xFFE0E8FF);
    const std::uint32_t ridge[] = {0xFF4A6088, 0xFF34486A, 0xFF22324C};
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 1024; ++x) {
            // A triangle wave: the phase x * (3 + r) climbs from 0 to 180 and falls back within
            // each 360, and the division flattens it. For r = 0, x = 30 gives 90 / 2 = 45, the
            // peak at x = 60 gives 90, and x = 90 is back at 45. Nearer ridges are narrower and
            // lower, with peaks of 60 and 45.
            const int wave = ((x * (3 + r)) % 360 < 180 ? (x * (3 + r)) % 180 : 180 - (x * (3 + r)) % 180) / (2 + r);
            // The wave lifts the ridge above its base line at 380, 430 or 480. The lowest possible
            // top is 480, so the column filled down to row 559 keeps a positive height and hides
            // the seam between sky and ground at row 520.
            const int top = 380 + r * 50 - wave;
            c.Fill(x, top, 1, 560 - top, ridge[r]);
        }
    c.FillCircle(820, 130, 46, 0xFFF4ECC8);
    // Covers most of the pale disc from slightly up and to the right, leaving a crescent at the
    // lower left. It has to follow the first disc.
    c.FillCircle(838, 120, 44, 0xFF1A2A50);
    const std::string title = "QUORVALE";
    const int scale = 9;
    // The width is measured at the same scale the text is drawn with; using another scale in one
    // of the two calls would put the title off centre.
    const int x = (1024 - PixelFontWidth(title, scale)) / 2;
    c.Text(x + 5, 95, title, 0xFF0A1020, scale);
    c.Text(x, 90, title, 0xFFF0C860, scale);
    c.CentredText(0, 170, 1024, 30, "A SAMPLE WORLD", 0xFFD8E0F0, 0xFF0A1020, 3);
    return c;
}

void AddLoginBackground(std::vector<Picture>& out) {
    // Painted once and then only read, so that all the tiles come from a single drawing.
    const SkinCanvas scene = LoginScene();
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 4; ++col) {
            SkinCanvas tile(256, 256);
            // Row and column count from 1 as in the file names, hence the - 1 in the source
            // position. Tile 2-3 copies x 512 to 767 and y 256 to 511. Four by three tiles of 256
            // cover 1024 x 768 exactly, so no read leaves the scene.
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) tile.Put(x, y, scene.At((col - 1) * 256 + x, (r - 1) * 256 + y));
            char name[64];
            std::snprintf(name, sizeof name, "T_배경%d-%d.bmp", r, col);
            out.push_back(Bmp(kUi + name, tile));
            // The second name set carries the same pixels. Reusing the buffer is fine because kUi
            // + name has already made a separate string for the first picture.
            std::snprintf(name, sizeof name, "T2_배경%d-%d.bmp", r, col);
            out.push_back(Bmp(kUi + name, tile));
        }
}

// The login window: labelled fields for the account and the password (the
// edit boxes sit at (92, 30) and (92, 62), 100 x 16) and the save-name box.
SkinCanvas LoginWindow() {
    SkinCanvas c = Panel(280, 120, "Login");
    c.Text(20, 34, "Account", kInk);
    c.Text(20, 66, "Password", kInk);
    // These two boxes must match the edit boxes' positions. The lower one, frame included, ends at
    // row 79, above the button strip that starts at 92.
    FieldFrame(c, 92, 30, 100, 16);
    FieldFrame(c, 92, 62, 100, 16);
    c.Text(246, 35, "Save", kInk);
    return c;
}

// The character make window: the name field, the stat hexagon's ground and
// the labels of the hair pickers.
SkinCanvas MakeWindow() {
    SkinCanvas c = Panel(576, 342, "Make a character");
    c.Fill(20, 30, 150, 200, 0xFFD4DCE8);
    c.Outline(20, 30, 150, 200, kPanelEdge);
    c.Text(30, 120, "Hair", kInk);
    c.Text(64, 90, "Colour", kInk);
    c.Text(20, 248, "Name", kInk);
    FieldFrame(c, 62, 244, 110, 18);
    // The smaller disc drawn on top leaves a ring two pixels wide. The centre x is half of the
    // window's 576.
    c.FillCircle(288, 166, 84, 0xFFD8E0EC);
    c.FillCircle(288, 166, 82, 0xFFF4F6FA);
    c.Text(440, 30, "Stats", kInk);
    const char* const stats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
    for (int i = 0; i < 6; ++i) {
        c.Text(450, 44 + 16 * i, stats[i], kInk);
        // With its surround each frame is 17 high at a step of 16, so the top line of one frame
        // overdraws the bottom line of the frame above.
        FieldFrame(c, 487, 42 + 16 * i, 40, 13);
    }
    return c;
}

// Lays the twelve labels out in two columns of six, each with its value field 49 pixels to the
// right. l / 6 picks the column and l % 6 the row: "Agi", number 7, goes to x = 164, y = 223. The
// last row's field ends at 299, clear of the button strip at 314.
SkinCanvas SelectWindow() {
    SkinCanvas c = Panel(576, 342, "Choose a character");
    const char* const labels[] = {"Name", "Job", "Level", "Exp", "HP", "SP", "Str", "Agi", "Vit", "Int", "Dex",
                                  "Luk"};
    for (int l = 0; l < 12; ++l) {
        const int x = 20 + 144 * (l / 6), y = 207 + 16 * (l % 6);
        c.Text(x, y + 3, labels[l], kInk);
        FieldFrame(c, x + 49, y, 88, 13);
    }
    return c;
}

// Two nested outlines and a pale band at rows 132 to 147, just inside them. The middle is not
// painted, so it keeps whatever a new canvas holds.
SkinCanvas SlotBox() {
    SkinCanvas c(150, 150);
    c.Outline(0, 0, 150, 150, kTitleEdge);
    c.Outline(1, 1, 148, 148, 0xFF9AB0D0);
    c.Fill(2, 132, 146, 16, 0xFFDCE3EC);
    return c;
}

// A stat arrow of the make window: the stat's name and an arrow toward its corner.
SkinCanvas StatArrow(const std::string& stat, char way, bool lit) {
    // The button is made without a label because Button would centre it; here the text starts at
    // column 14, right of the arrow's box.
    SkinCanvas c = Button(36, 24, "", lit ? 1 : 0);
    c.Arrow(3, 7, 9, 10, way, lit ? 0xFFC04020 : kInk);
    c.Text(14, 9, stat, lit ? 0xFF103A80 : kInk);
    return c;
}

// Draws a sunken box and, when on, a tick two pixels thick. The stroke length follows the size, so
// the same code serves the 10 and 11 pixel boxes.
SkinCanvas CheckMark(int size, bool on) {
    SkinCanvas c(size, size, kField);
    c.Bevel(0, 0, size, size, kDark, kLight);
    c.Outline(1, 1, size - 2, size - 2, 0xFF3A4A64);
    if (on)
        for (int i = 0; i < size - 5; ++i) {
            // The tick drops one row to its low point at i = 1 and then climbs to the right. For
            // size 10 the lower pixels are at (3, 5), (4, 6), (5, 5), (6, 4) and (7, 3); the next
            // line repeats them one row up.
            c.Put(3 + i, size - 4 - (i > 1 ? i - 1 : 1 - i), kInk);
            c.Put(3 + i, size - 5 - (i > 1 ? i - 1 : 1 - i), kInk);
        }
    return c;
}

// Appends the title bars, system buttons, button bars, item grid pieces and system box pieces.
// Bars and frames come as separate end and middle pieces, with dark edges only on the outer sides
// so that no line shows where pieces meet.
void AddFrameChrome(std::vector<Picture>& out) {
    // The plain bar, and the warm one ("...2") a companion's skill list blinks with.
    // The middle piece is as wide as the step those lists lay it at.
    const struct {
        const char* suffix;
        std::uint32_t top, bottom, shine;
    } kBars[] = {{".bmp", kTitleTop, kTitleBottom, 0xFF9AB8E4}, {"2.bmp", 0xFFF0B860, 0xFFB06018, 0xFFFFE0A0}};
    for (const auto& bar : kBars) {
        SkinCanvas left(12, 17), mid(12, 17), right(12, 17);
        for (SkinCanvas* c : {&left, &mid, &right}) {
            c->VerticalGradient(0, 0, c->Width(), 17, bar.top, bar.bottom);
            c->Fill(0, 16, c->Width(), 1, kTitleEdge);
            c->Fill(0, 0, c->Width(), 1, bar.shine);
        }
        left.Fill(0, 0, 1, 17, kTitleEdge);
        right.Fill(11, 0, 1, 17, kTitleEdge);
        // The corner must be keyed after the side lines, which would otherwise paint over it. The
        // middle piece keeps its corners because it has neighbours on both sides.
        left.Put(0, 0, SkinCanvas::kKey);
        right.Put(11, 0, SkinCanvas::kKey);
        out.push_back(Bmp(kBasic + "titlebar_left" + bar.suffix, left));
        out.push_back(Bmp(kBasic + "titlebar_mid" + bar.suffix, mid));
        out.push_back(Bmp(kBasic + "titlebar_right" + bar.suffix, right));
    }
    const auto dot = [](SkinCanvas& c, std::uint32_t ink) { c.FillCircle(5, 5, 2, ink); };
    // Columns i and 10 - i mirror each other about column 5, the centre of the 11 pixel button; i
    // from 2 to 8 keeps the cross off the outline.
    const auto cross = [](SkinCanvas& c, std::uint32_t ink) {
        for (int i = 2; i < 9; ++i) {
            c.Put(i, i, ink);
            c.Put(10 - i, i, ink);
        }
    };
    const auto bar = [](SkinCanvas& c, std::uint32_t ink) { c.Fill(3, 7, 5, 2, ink); };
    for (int on = 0; on < 2; ++on) {
        const std::string state = on ? "_on.bmp" : "_off.bmp";
        out.push_back(Bmp(kBasic + "sys_base" + state, SysButton(on, dot)));
        out.push_back(Bmp(kBasic + "sys_close" + state, SysButton(on, cross)));
        out.push_back(Bmp(kBasic + "sys_mini" + state, SysButton(on, bar)));
    }
    // Button bars: skin 0 and the numbered skins share one look.
    for (const std::string skin : {"", "1", "2", "3"}) {
        for (const char* piece : {"left", "mid", "right"}) {
            SkinCanvas c(8, 21);
            c.VerticalGradient(0, 0, 8, 21, kPanelLow, 0xFFB0BED2);
            c.Fill(0, 0, 8, 1, kPanelEdge);
            c.Fill(0, 20, 8, 1, kTitleEdge);
            // The piece is turned into a std::string first because comparing a const char* with a
            // literal would compare addresses, not letters.
            if (std::string(piece) == "left") c.Fill(0, 0, 1, 21, kTitleEdge);
            if (std::string(piece) == "right") c.Fill(7, 0, 1, 21, kTitleEdge);
            // The skin number follows the piece, as in "btnbar_mid2.bmp"; the empty entry gives
            // the plain "btnbar_mid.bmp".
            out.push_back(Bmp(kBasic + "btnbar_" + piece + skin + ".bmp", c));
        }
    }
    // The empty cell fills the whole 32 x 32 cell of the item grids.
    SkinCanvas slot(32, 32, kPanel);
    slot.Fill(4, 4, 24, 24, 0xFFD0D8E4);
    slot.Bevel(4, 4, 24, 24, kDark, kLight);
    out.push_back(Bmp(kBasic + "itemwin_mid.bmp", slot));
    // The side strips of the item grids: 20 wide, from the edge to the first cell's fill.
    for (const char* side : {"left", "right"}) {
        SkinCanvas strip(20, 8, kPanel);
        strip.VerticalGradient(0, 0, 20, 8, 0xFFE8ECF2, 0xFFD8E0EA);
        // Only the outer column is dark: 0 on the left strip, 19 on the right one.
        strip.Fill(std::string(side) == "left" ? 0 : 19, 0, 1, 8, kTitleEdge);
        out.push_back(Bmp(kBasic + "itemwin_" + side + ".bmp", strip));
    }
    // The system box: nine 14 x 14 pieces of a rounded frame.
    const char* const pieces[] = {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"};
    for (const char* p : pieces) {
        // The first letter picks the side (l, r) and the second the top or bottom (u, d); an m
        // adds no line in its direction. So "lu" gets a top and a left line, and "mu" only a top
        // one.
        const std::string n = p;
        SkinCanvas c(14, 14, 0xFFEEF1F6);
        if (n[1] == 'u') c.Fill(0, 0, 14, 2, kPanelEdge);
        if (n[1] == 'd') c.Fill(0, 12, 14, 2, kPanelEdge);
        if (n[0] == 'l') c.Fill(0, 0, 2, 14, kPanelEdge);
        if (n[0] == 'r') c.Fill(12, 0, 2, 14, kPanelEdge);
        out.push_back(Bmp(kUi + "sysbox_" + n + ".bmp", c));
    }
    SkinCanvas arrow(12, 8);
    arrow.Arrow(0, 0, 12, 8, 'd', 0xFFEEF1F6);
    out.push_back(Bmp(kUi + "sysbox_arr_l.bmp", arrow));
    for (const char* corner : {"lu", "ld", "ru", "rd"}) {
        SkinCanvas c(4, 4, 0xFFEEF1F6);
        // Keys the one pixel at the outer corner, for example (3, 0) for "ru".
        c.Put(corner[0] == 'l' ? 0 : 3, corner[1] == 'u' ? 0 : 3, SkinCanvas::kKey);
        out.push_back(Bmp(kBasic + "sysboxs_" + corner + ".bmp", c));
    }
}

void AddControls(std::vector<Picture>& out) {
    out.push_back(Bmp(kUi + "colorchip.bmp", ColourChips()));
    // Vertical scroll bar: arrows, the track and the thumb's three pieces.
    out.push_back(Bmp(kUi + "scroll0up.bmp", ArrowButton(13, 13, 'u')));
    out.push_back(Bmp(kUi + "scroll0down.bmp", ArrowButton(13, 13, 'd')));
    out.push_back(Bmp(kUi + "scroll1left.bmp", ArrowButton(13, 13, 'l')));
    out.push_back(Bmp(kUi + "scroll1right.bmp", ArrowButton(13, 13, 'r')));
    // The edge lines run along the direction of scrolling, down the sides for scroll0 and along
    // the top and bottom for scroll1, so repeated tiles join without a seam.
    SkinCanvas track0(13, 13, 0xFFD0D8E4), track1(13, 13, 0xFFD0D8E4);
    track0.Fill(0, 0, 1, 13, kPanelEdge);
    track0.Fill(12, 0, 1, 13, kPanelEdge);
    track1.Fill(0, 0, 13, 1, kPanelEdge);
    track1.Fill(0, 12, 13, 1, kPanelEdge);
    out.push_back(Bmp(kUi + "scroll0mid.bmp", track0));
    out.push_back(Bmp(kUi + "scroll1mid.bmp", track1));
    const char* const thumb0[] = {"scroll0bar_up", "scroll0bar_mid", "scroll0bar_down"};
    const char* const thumb1[] = {"scroll1bar_left", "scroll1bar_mid", "scroll1bar_right"};
    for (int i = 0; i < 3; ++i) {
        SkinCanvas v(13, 4, 0xFF8CA4C8), h(4, 13, 0xFF8CA4C8);
        v.Fill(1, 0, 1, 4, kLight);
        v.Fill(11, 0, 1, 4, kDark);
        h.Fill(0, 1, 4, 1, kLight);
        h.Fill(0, 11, 4, 1, kDark);
        if (i == 0) {
            v.Fill(1, 0, 11, 1, kLight);
            h.Fill(0, 1, 1, 11, kLight);
        }
        if (i == 2) {
            v.Fill(1, 3, 11, 1, kDark);
            h.Fill(3, 1, 1, 11, kDark);
        }
        for (SkinCanvas* c : {&v, &h}) {
            c->Fill(0, 0, 1, c->Height(), SkinCanvas::kKey);
            c->Fill(0, 0, c->Width(), 1, i == 0 ? SkinCanvas::kKey : c->At(1, 0));
        }
        out.push_back(Bmp(kUi + thumb0[i] + ".bmp", v));
        out.push_back(Bmp(kUi + thumb1[i] + ".bmp", h));
    }
    // Both names get identical pixels, and so do the two down arrows below.
    for (const char* n : {"dialscr_up", "dialscr_up1"})
        out.push_back(Bmp(kBasic + n + ".bmp", ArrowButton(10, 11, 'u')));
    for (const char* n : {"dialscr_down", "dialscr_down1"})
        out.push_back(Bmp(kBasic + n + ".bmp", ArrowButton(10, 11, 'd')));
    const char* const combo[] = {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"};
    for (int i = 0; i < 3; ++i) {
        // i serves both as the index of the name and as the button's look, so the order of the
        // names matters: a is up, b under the mouse, c pressed.
        SkinCanvas c = Button(13, 13, "", i);
        c.Arrow(3, 4, 7, 5, 'd', kInk);
        out.push_back(Bmp(kBasic + combo[i] + ".bmp", c));
    }
    // Gauges: the ground and the blue and red bars of three pieces. The second ground lies under the
    // basic window's HP and SP gauges, 135 wide: a narrower one would leave the bar's last pixels unredrawn.
    for (const auto& [n, width] : {std::pair{"gze_bg", 120}, std::pair{"gze_bg1", 135}}) {
        SkinCanvas c(width, 9, 0xFF202830);
        c.Bevel(0, 0, width, 9, kDark, kLight);
        out.push_back(Bmp(kBasic + n + ".bmp", c));
    }
    for (const auto& colour : {std::pair{"blue", 0xFF3C8CE8u}, std::pair{"red", 0xFFE04838u}}) {
        const char* const parts[] = {"_left", "_mid", "_right"};
        // The shading changes only from top to bottom, so one column is enough for the middle
        // piece. The end pieces are wider only to carry a cut upper corner.
        const int widths[] = {4, 1, 4};
        for (int i = 0; i < 3; ++i) {
            SkinCanvas c(widths[i], 9);
            c.VerticalGradient(0, 0, widths[i], 9, MixColour(colour.second, kWhite, 110), colour.second);
            if (i != 1) c.Put(i == 0 ? 0 : widths[i] - 1, 0, SkinCanvas::kKey);
            out.push_back(Bmp(kBasic + "gze" + colour.first + parts[i] + ".bmp", c));
        }
    }
    const char* const small[] = {"sml_button_up", "sml_button_act", "sml_button_down"};
    for (int i = 0; i < 3; ++i) out.push_back(Bmp(kUi + small[i] + ".bmp", Button(16, 16, "", i)));
    // The number chooses the centre dot: 0 leaves it out, 1 draws it in the panel's edge colour, 2
    // in dark ink.
    const std::pair<const char*, int> radios[] = {{"radiobtn_off", 0}, {"radiobtn_on1", 1}, {"radiobtn_on", 2}};
    for (const auto& radio : radios) {
        SkinCanvas c(12, 12);
        c.FillCircle(6, 6, 5, kDark);
        c.FillCircle(6, 6, 4, kField);
        if (radio.second) c.FillCircle(6, 6, 2, radio.second == 2 ? kInk : kPanelEdge);
        out.push_back(Bmp(kUi + radio.first + ".bmp", c));
    }
    out.push_back(Bmp(kUi + "checkbox_1.bmp", CheckMark(10, true)));
    out.push_back(Bmp(kUi + "checkbox_0.bmp", CheckMark(10, false)));
    // Title-box icons: a closed and an open room, a shop and a buying shop.
    const auto icon = [&](const std::string& name, std::uint32_t colour, const std::string& letter) {
        SkinCanvas c(14, 14);
        c.FillCircle(7, 7, 6, colour);
        c.CentredText(0, 0, 14, 14, letter, kWhite);
        out.push_back(Bmp(kUi + name, c));
    };
    icon("chat_close.bmp", 0xFFC04040, "C");
    icon("chat_open.bmp", 0xFF40A040, "O");
    icon("shop.bmp", 0xFF3070C0, "S");
    icon("buyingshop.bmp", 0xFFC08020, "B");
    icon("전장적표시.bmp", 0xFFC02020, "!");
    SkinCanvas arrowMark(12, 12);
    arrowMark.Arrow(1, 0, 10, 12, 'u', 0xFFF0F040);
    out.push_back(Bmp(kUi + "map\\map_arrow.bmp", arrowMark));
    SkinCanvas boss(12, 12);
    boss.FillCircle(6, 6, 5, 0xFFE02020);
    boss.FillCircle(6, 6, 2, 0xFFFFE0E0);
    out.push_back(Bmp(kUi + "map\\bossmonster.bmp", boss));
}

// Appends the login windows, their small parts and their buttons. Window pictures are mostly a
// Panel with fields or text drawn over it, so the panel must come first.
void AddLoginWindows(std::vector<Picture>& out) {
    out.push_back(Bmp(kLogin + "win_login.bmp", LoginWindow()));
    SkinCanvas service = Panel(280, 200, "Choose a server");
    FieldFrame(service, 12, 22, 256, 145);
    out.push_back(Bmp(kLogin + "win_service.bmp", service));
    out.push_back(Bmp(kUi + "win_msgbox.bmp", Panel(280, 120, "Message")));
    out.push_back(Bmp(kLogin + "win_select.bmp", SelectWindow()));
    out.push_back(Bmp(kLogin + "box_select.bmp", SlotBox()));
    out.push_back(Bmp(kLogin + "win_make.bmp", MakeWindow()));
    SkinCanvas rename = Panel(184, 105, "Rename");
    rename.Text(14, 49, "Name", kInk);
    out.push_back(Bmp(kLogin + "change_name.bmp", rename));
    out.push_back(Bmp(kLogin + "selCharForIntergration.bmp", Panel(540, 400, "Choose the characters to keep")));
    out.push_back(Bmp(kLogin + "selCharForIntergration2.bmp", Panel(783, 400, "Choose the characters to keep")));
    // Here the picture is the field itself, so the bevel and outline go inward instead of around
    // it as in FieldFrame, leaving 106 x 14 pixels inside.
    SkinCanvas name(110, 18, kField);
    name.Bevel(0, 0, 110, 18, kDark, kLight);
    name.Outline(1, 1, 108, 16, 0xFF3A4A64);
    out.push_back(Bmp(kLogin + "name-edit.bmp", name));
    out.push_back(Bmp(kLogin + "chk_saveon.bmp", CheckMark(11, true)));
    out.push_back(Bmp(kLogin + "chk_saveoff.bmp", CheckMark(11, false)));
    SkinCanvas warning = LoginScene();
    SkinCanvas small(640, 480);
    // Shrinks the scene by picking the nearest lower source pixel. Multiplying before dividing
    // matters, since 1024 / 640 alone is 1 in whole numbers. The last pixel (639, 479) reads
    // (1022, 766), still inside the scene.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) small.Put(x, y, warning.At(x * 1024 / 640, y * 768 / 480));
    out.push_back(Bmp(kLogin + "warning.bmp", small));

    // The base name has no ending, since each call appends three pictures with endings of their
    // own.
    AddButton(out, kUi + "btn_ok", 42, 20, "OK");
    AddButton(out, kUi + "btn_cancel", 42, 20, "Cancel");
    AddButton(out, kUi + "btn_make", 42, 20, "Make");
    AddButton(out, kUi + "btn_del", 42, 20, "Delete");
    AddButton(out, kUi + "btn_charge", 42, 20, "Charge");
    AddButton(out, kUi + "btn_back", 42, 20, "Back");
    AddButton(out, kUi + "btn_next", 42, 20, "Next");
    AddButton(out, kUi + "btn_close", 42, 20, "Close");
    AddButton(out, kLogin + "btn_connect", 42, 20, "Login");
    AddButton(out, kLogin + "btn_exit", 42, 20, "Exit");
    AddButton(out, kLogin + "btn_request", 42, 20, "Join");
    AddButton(out, kLogin + "btn_intro", 42, 20, "Intro");
    AddButton(out, kLogin + "btn_change_name", 48, 20, "Rename");
    struct Stat {
        const char* file;
        const char* label;
        char way;
    };
    // The file part is lower case because it goes into the picture's name, while the label is what
    // gets drawn. Each entry yields an unlit "0" and a lit "1" picture.
    const Stat stats[] = {{"str", "STR", 'u'}, {"agi", "AGI", 'l'}, {"vit", "VIT", 'r'},
                          {"int", "INT", 'd'}, {"dex", "DEX", 'l'}, {"luk", "LUK", 'r'}};
    for (const Stat& s : stats) {
        out.push_back(Bmp(kLogin + "arw-" + s.file + "0.bmp", StatArrow(s.label, s.way, false)));
        out.push_back(Bmp(kLogin + "arw-" + s.file + "1.bmp", StatArrow(s.label, s.way, true)));
    }
}

}  // namespace

// Stands outside the unnamed namespace so that other writers can link to it. base must include the
// folder but no ending, and the three pictures are appended without touching those already in the
// list.
void AddSampleButton(std::vector<Picture>& out, const std::string& base, int w, int h, const std::string& label) {
    out.push_back(Bmp(base + ".bmp", Button(w, h, label, 0)));
    out.push_back(Bmp(base + "_a.bmp", Button(w, h, label, 1)));
    out.push_back(Bmp(base + "_b.bmp", Button(w, h, label, 2)));
}

// Each call only receives the shared list to add to, so the order here is the order of the
// pictures and of SampleSkinNames. Names are not checked for duplicates at this level.
std::vector<Picture> MakeSampleSkin() {
    std::vector<Picture> out;
    AddFrameChrome(out);
    AddControls(out);
    AddLoginWindows(out);
    AddLoginBackground(out);
    AddSocialSkin(out);
    AddCharWindowPictures(out);
    AddCharExtraWindowPictures(out);
    AddCharBarPictures(out);
    AddItemWindowPictures(out);
    AddChatRoomSkin(out);
    AddChatWindowPictures(out);
    AddDescribeWindowPictures(out);
    AddSkillWindowPictures(out);
    AddTradeWindowPictures(out);
    AddStoreWindowPictures(out);
    AddAuctionSkin(out);
    AddMailWindowPictures(out);
    AddCommunitySkin(out);
    AddGuildWindowPictures(out);
    return out;
}

// Draws and encodes the whole skin just to read the names. That is costly, but the list cannot
// drift from what MakeSampleSkin returns; a caller that needs both should take the names from the
// pictures.
std::vector<std::string> SampleSkinNames() {
    std::vector<std::string> names;
    for (const Picture& p : MakeSampleSkin()) names.push_back(p.first);
    return names;
}
