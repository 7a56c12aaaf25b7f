/*
 * Paints the quick slot bar and the quest window with its close mark and list button, all in fixed
 * pixel coordinates. Each helper builds and returns a fresh canvas, and the exported function
 * hands it to charskin's Add with its file name, so the helpers share only the palette constants.
 * Later strokes cover earlier ones, so backgrounds come before wells and text.
 */
#include "tools/writers/SampleSkinCharExtra.h"

#include "tools/writers/SampleSkinChar.h"
#include "tools/writers/SkinCanvas.h"

namespace {

using Picture = std::pair<std::string, std::vector<std::uint8_t>>;
using namespace charskin;

// Two slot wells and the grip the bar is dragged by.
SkinCanvas QuickSlotBar() {
    SkinCanvas c(77, 34);
    c.VerticalGradient(0, 0, 77, 34, kPanelTop, kPanelBottom);
    c.Outline(0, 0, 77, 34, kEdge);
    Well(c, 5, 5, 24, 24);
    Well(c, 34, 5, 24, 24);
    c.VerticalGradient(60, 1, 16, 32, kTitleTop, kTitleBottom);
    // Five grip lines, at y = 8, 12, 16, 20 and 24, drawn after the gradient that would cover
    // them.
    for (int y = 8; y < 28; y += 4) c.Fill(64, y, 8, 1, kWhite);
    return c;
}

SkinCanvas QuestWindow() {
    SkinCanvas c(350, 375);
    c.VerticalGradient(0, 0, 350, 375, kPanelTop, kPanelBottom);
    c.Outline(0, 0, 350, 375, kEdge);
    c.VerticalGradient(1, 1, 348, 16, kTitleTop, kTitleBottom);
    c.Text(8, 5, "Quest", kWhite);
    Well(c, 20, 20, 90, 90);
    c.Fill(118, 56, 210, 1, kDark);
    c.Fill(118, 76, 210, 1, kDark);
    c.Text(21, 120, "Description", kInk);
    Well(c, 21, 131, 307, 122);
    c.Text(21, 270, "Summary", kInk);
    Well(c, 21, 281, 307, 42);
    c.Text(21, 333, "Target", kInk);
    Well(c, 40, 343, 100, 14);
    c.Text(188, 346, "Count", kInk);
    Well(c, 226, 341, 30, 16);
    Well(c, 262, 341, 70, 16);
    c.FillCircle(335, 10, 3, kAccent);
    return c;
}

SkinCanvas CloseMark(bool lit) {
    SkinCanvas c(11, 11);
    c.FillCircle(5, 5, 5, lit ? 0xFFC03030 : kEdge);
    for (int i = 2; i < 9; ++i) {
        // The two diagonals mirror each other through 10 - i and cross at (5, 5), the middle
        // pixel.
        c.Put(i, i, kWhite);
        c.Put(10 - i, i, kWhite);
    }
    return c;
}

// The target list's opener: 0 up, 1 under the mouse, 2 pressed.
SkinCanvas ListButton(int look) {
    SkinCanvas c(16, 16);
    // look indexes these arrays unchecked, so it must stay within 0 to 2.
    const std::uint32_t top[] = {0xFFF6F8FC, 0xFFFFFFFF, 0xFFA8B8CE};
    const std::uint32_t bottom[] = {0xFFB8C6DA, 0xFFCFE0F6, 0xFFD8E0EA};
    c.VerticalGradient(0, 0, 16, 16, top[look], bottom[look]);
    c.Outline(0, 0, 16, 16, look == 1 ? 0xFF2060C0 : kEdge);
    // A true comparison adds 1, so the pressed arrow moves from (4, 5) to (5, 6).
    c.Arrow(4 + (look == 2), 5 + (look == 2), 8, 6, 'd', kInk);
    return c;
}

}  // namespace

void AddCharExtraWindowPictures(std::vector<Picture>& out) {
    Add(out, "quickslot.bmp", QuickSlotBar());
    Add(out, "quest_window.bmp", QuestWindow());
    Add(out, "que_close_off.bmp", CloseMark(false));
    Add(out, "que_close_on.bmp", CloseMark(true));
    const char* const looks[] = {"que_btn_a.bmp", "que_btn_b.bmp", "que_btn_c.bmp"};
    for (int look = 0; look < 3; ++look) Add(out, looks[look], ListButton(look));
}
