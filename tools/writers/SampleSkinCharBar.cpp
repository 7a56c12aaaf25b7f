#include "tools/writers/SampleSkinCharBar.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";

constexpr std::uint32_t kInk = 0xFF1A2230, kWhite = 0xFFFFFFFF, kEdge = 0xFF1C3058, kDark = 0xFF5A6A84;
constexpr std::uint32_t kPanelTop = 0xFFF2F5F9, kPanelBottom = 0xFFDCE3EC, kWell = 0xFFFAFBFD;
constexpr std::uint32_t kTitleTop = 0xFF7096CE, kTitleBottom = 0xFF2C4A80, kAccent = 0xFFE0A030;

void Add(std::vector<Picture>& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// One row of the bar: nine sunken slots and the strip of the row number.
SkinCanvas BarRow() {
    SkinCanvas c(280, 33);
    c.VerticalGradient(0, 0, 280, 33, kPanelTop, kPanelBottom);
    c.Outline(0, 0, 280, 33, kEdge);
    for (int column = 0; column < 9; ++column) {
        c.Fill(5 + 29 * column, 4, 24, 24, kWell);
        c.Bevel(4 + 29 * column, 3, 26, 26, kDark, kWhite);
    }
    c.Fill(265, 1, 1, 31, kDark);
    return c;
}

// The stand-in icon of a skill without a picture: a stoppered flask.
SkinCanvas Flask() {
    SkinCanvas c(24, 24);
    c.FillCircle(12, 15, 7, 0xFF8040C0);
    c.FillCircle(10, 13, 2, 0xFFD0B0F0);
    c.Fill(10, 3, 5, 6, 0xFF8040C0);
    c.Fill(9, 2, 7, 2, 0xFF8A6038);
    return c;
}

// The mark over a skill that waits for its delay: a clock face, the rest keyed.
SkinCanvas DelayMark() {
    SkinCanvas c(24, 24);
    c.FillCircle(17, 17, 6, kWhite);
    c.FillCircle(17, 17, 5, 0xFF404850);
    c.Fill(17, 13, 1, 5, kWhite);
    c.Fill(17, 17, 3, 1, kWhite);
    return c;
}

SkinCanvas ZoomButton(bool plus, bool lit) {
    SkinCanvas c(12, 12, lit ? 0xFFFFFFFF : 0xFFDCE3EC);
    c.Outline(0, 0, 12, 12, kEdge);
    c.Fill(3, 5, 6, 2, kInk);
    if (plus) c.Fill(5, 3, 2, 6, kInk);
    return c;
}

// The round notices of the screen corners.
SkinCanvas Notice(const std::string& label, std::uint32_t colour, bool lit) {
    SkinCanvas c(43, 43);
    c.FillCircle(21, 21, 20, kEdge);
    c.FillCircle(21, 21, 18, lit ? kAccent : colour);
    c.CentredText(0, 0, 43, 43, label, kWhite);
    return c;
}

// The homunculus and mercenary windows' background: title bar, a picture
// frame on the left, wells for the values and a button strip.
SkinCanvas CompanionBody() {
    SkinCanvas c(280, 180);
    c.VerticalGradient(0, 0, 280, 180, kPanelTop, kPanelBottom);
    c.VerticalGradient(0, 0, 280, 17, kTitleTop, kTitleBottom);
    c.Outline(0, 0, 280, 180, kEdge);
    c.Fill(4, 20, 92, 156, kWell);
    c.Bevel(3, 19, 94, 158, kDark, kWhite);
    for (int row = 0; row < 8; ++row) c.Fill(8, 25 + 18 * row, 76, 1, 0xFFC8D2E0);
    c.Fill(98, 66, 178, 1, kDark);
    c.Fill(98, 100, 178, 1, kDark);
    return c;
}

// A corner of the pet window's frame: the corner pixel keyed.
SkinCanvas Corner(bool left) {
    SkinCanvas c(4, 4, 0xFFEEF1F6);
    c.Put(left ? 0 : 3, 3, SkinCanvas::kKey);
    return c;
}

}  // namespace

void AddCharBarPictures(std::vector<Picture>& out) {
    Add(out, kBasic + "shortitem_bg.bmp", BarRow());
    Add(out, kUi + "item\\am_berserkpitcher.bmp", Flask());
    Add(out, kUi + "item\\고양이발머리핀.bmp", DelayMark());
    for (const bool plus : {true, false}) {
        const std::string base = kUi + "map\\map_" + (plus ? "plus" : "minus");
        Add(out, base + "0.bmp", ZoomButton(plus, false));
        Add(out, base + "1.bmp", ZoomButton(plus, true));
    }
    Add(out, kBasic + "lv_up_off.bmp", Notice("LV", 0xFF3C8CE8, false));
    Add(out, kBasic + "lv_up_on.bmp", Notice("LV", 0xFF3C8CE8, true));
    Add(out, kBasic + "quest_off.bmp", Notice("Q", 0xFF40A040, false));
    Add(out, kBasic + "quest_on.bmp", Notice("Q", 0xFF40A040, true));
    Add(out, kBasic + "homuninfo_bg.bmp", CompanionBody());
    Add(out, kUi + "sysboxs_ld.bmp", Corner(true));
    Add(out, kUi + "sysboxs_rd.bmp", Corner(false));
    AddSampleButton(out, kUi + "btn_rewrite", 42, 18, "Name");
    AddSampleButton(out, kUi + "btn_skill", 42, 18, "Skill");
    AddSampleButton(out, kUi + "btn_feed", 42, 18, "Feed");
    AddSampleButton(out, kUi + "btn_fired", 42, 18, "Dismiss");
}
