/*
 * Paints the skill window's bars, buttons, empty cell and skill icons and appends each as a named
 * BMP. AddSkillWindowPictures calls one helper per kind of picture, each returning a finished
 * canvas, and Add encodes it under a name built from the folder prefixes. Those prefixes are built
 * from one another at start-up, so kUi has to stay above kBasic and kIcons.
 */
#include "tools/writers/SampleSkinSkill.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
const std::string kIcons = kUi + "item\\";

constexpr std::uint32_t kEdge = 0xFF1C3058, kBarTop = 0xFF86A6D6, kBarBottom = 0xFF3A5A92;
constexpr std::uint32_t kFootTop = 0xFFE6ECF4, kFootBottom = 0xFFC4D0E0, kInk = 0xFF1A2230;

void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A bar piece: the gradient with the frame's edge on the sides it closes.
SkinCanvas BarPiece(int w, int h, std::uint32_t top, std::uint32_t bottom, bool leftEdge, bool rightEdge) {
    SkinCanvas c(w, h);
    c.VerticalGradient(0, 0, w, h, top, bottom);
    // The top and bottom lines are on each piece, but a side line only where the caller asks. The
    // middle piece asks for neither, so no upright line shows where it meets the left and right
    // ends.
    c.Fill(0, 0, w, 1, kEdge);
    c.Fill(0, h - 1, w, 1, kEdge);
    if (leftEdge) c.Fill(0, 0, 1, h, kEdge);
    if (rightEdge) c.Fill(w - 1, 0, 1, h, kEdge);
    return c;
}

// The round raise button: 0 up, 1 under the mouse, 2 pressed.
SkinCanvas RaiseButton(int look) {
    // Indexed directly by look, which must therefore be 0, 1 or 2.
    const std::uint32_t fill[] = {0xFF3C8A48, 0xFF52B060, 0xFF2A6A34};
    SkinCanvas c(20, 20);
    c.FillCircle(10, 10, 9, kEdge);
    // Radius 8 over radius 9 leaves a thin dark rim; the larger disc has to be painted first or it
    // would hide the fill.
    c.FillCircle(10, 10, 8, fill[look]);
    // The two strokes of the plus cover columns 5 to 15 and rows 5 to 15, so both are centred on
    // the disc's middle at (10, 10).
    c.Fill(5, 9, 11, 3, 0xFFFFFFFF);
    c.Fill(9, 5, 3, 11, 0xFFFFFFFF);
    return c;
}

// A skill icon: a coloured tile with a mark drawn in the built-in lettering.
SkinCanvas Icon(std::uint32_t light, std::uint32_t dark, const std::string& mark) {
    SkinCanvas c(24, 24);
    c.VerticalGradient(0, 0, 24, 24, light, dark);
    c.Outline(0, 0, 24, 24, kEdge);
    c.CentredText(0, 0, 24, 24, mark, 0xFFFFFFFF, 0xFF000000);
    return c;
}

}  // namespace

void AddSkillWindowPictures(std::vector<Picture>& out) {
    Add(out, kBasic + "skill_upbar_left.bmp", BarPiece(12, 20, kBarTop, kBarBottom, true, false));
    Add(out, kBasic + "skill_upbar_mid.bmp", BarPiece(5, 20, kBarTop, kBarBottom, false, false));
    Add(out, kBasic + "skill_upbar_right.bmp", BarPiece(12, 20, kBarTop, kBarBottom, false, true));
    Add(out, kBasic + "skill_botbar_left.bmp", BarPiece(12, 32, kFootTop, kFootBottom, true, false));
    Add(out, kBasic + "skill_botbar_mid.bmp", BarPiece(5, 32, kFootTop, kFootBottom, false, false));
    Add(out, kBasic + "skill_botbar_right.bmp", BarPiece(12, 32, kFootTop, kFootBottom, false, true));
    const char* const looks[] = {"skill_up_a.bmp", "skill_up_b.bmp", "skill_up_c.bmp"};
    for (int look = 0; look < 3; ++look) Add(out, kBasic + looks[look], RaiseButton(look));
    SkinCanvas arrow(10, 11);
    // An 8 x 9 arrow placed at (1, 1) leaves a one-pixel margin all round in the 10 x 11 picture.
    arrow.Arrow(1, 1, 8, 9, 'l', 0xFF2060C0);
    Add(out, kBasic + "arw_left.bmp", arrow);
    SkinCanvas empty(24, 24, 0xFFEEF1F6);
    empty.Bevel(0, 0, 24, 24, 0xFF9AA6B8, 0xFFFFFFFF);
    Add(out, kBasic + "no_skill.bmp", empty);
    AddSampleButton(out, kUi + "btn_apply", 46, 20, "Apply");
    AddSampleButton(out, kUi + "btn_reset", 46, 20, "Reset");
    Add(out, kIcons + "am_berserkpitcher.bmp", Icon(0xFFC0C0C0, 0xFF707070, "?"));
    // QV_CLEAVE and QV_MEND are also the skill names in the sample's skilltreeview.lua.
    Add(out, kIcons + "QV_CLEAVE.bmp", Icon(0xFFE07050, 0xFF902818, "C"));
    Add(out, kIcons + "QV_MEND.bmp", Icon(0xFF70C070, 0xFF287828, "M"));
    Add(out, kIcons + "QV_GUARD.bmp", Icon(0xFF7090E0, 0xFF283C90, "G"));
    Add(out, kIcons + "QV_BITE.bmp", Icon(0xFFE0B050, 0xFF906010, "B"));
    Add(out, kIcons + "QV_SOOTHE.bmp", Icon(0xFF60C8C8, 0xFF186C6C, "S"));
    Add(out, kIcons + "QV_RALLY.bmp", Icon(0xFFC070D0, 0xFF602878, "R"));
}
