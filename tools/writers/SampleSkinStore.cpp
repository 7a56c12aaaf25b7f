/*
 * Paints the tab strips, lamps and buttons of the storage and quest windows and appends them as
 * named BMP files. A strip is drawn once per tab, each time with a different one chosen, so a
 * window can show a choice by swapping the whole picture. Bmp pairs a finished canvas with its
 * name.
 */
#include "tools/writers/SampleSkinStore.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kEdge = 0xFF1C3058, kTab = 0xFFB8C6DA, kTabOn = 0xFFF2F5F9, kInk = 0xFF1A2230;
constexpr std::uint32_t kOnline = 0xFF30A040, kOffline = 0xFF8A93A0;

std::pair<std::string, std::vector<std::uint8_t>> Bmp(const std::string& name, const SkinCanvas& c) {
    return {name, WriteBmp24(c.Width(), c.Height(), c.Pixels())};
}

// Tabs stacked in a 20-pixel strip, the chosen one light and joined to the list.
SkinCanvas TabStrip(int height, int tabs, int chosen, const char* const* letters) {
    SkinCanvas c(20, height, kTab);
    // Whole-number division, so tabs must not be 0, and letters needs at least that many entries.
    const int step = height / tabs;
    for (int tab = 0; tab < tabs; ++tab) {
        const int top = tab * step;
        // The last tab takes what the division leaves over: 209 / 7 gives 29, so six tabs of 29
        // end at 174 and the last is 35 high.
        const int h = tab == tabs - 1 ? height - top : step;
        c.Fill(0, top, 20, h, tab == chosen ? kTabOn : kTab);
        // At width 21 the right line falls at x = 20, past the last column, so the chosen tab
        // stays open on that side.
        c.Outline(0, top, tab == chosen ? 21 : 20, h, kEdge);
        c.CentredText(0, top, 20, h, letters[tab], kInk);
    }
    return c;
}

// A round lamp: lit while a sub-window is open.
SkinCanvas Lamp(bool on) {
    SkinCanvas c(15, 15);
    c.FillCircle(7, 7, 7, kEdge);
    c.FillCircle(7, 7, 5, on ? kOnline : kOffline);
    if (on) c.FillCircle(5, 5, 1, 0xFFE8FFE8);
    return c;
}

}  // namespace

void AddStoreWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // Storage categories: consumables, cash items, armour, weapons, ammunition, cards, other.
    static const char* const kStoreLetters[] = {"U", "C", "A", "W", "M", "K", "O"};
    for (int tab = 0; tab < 7; ++tab) {
        // Two digits and a closing zero: tab 0 gives "01" and tab 6 gives "07".
        char number[4] = {static_cast<char>('0' + (tab + 1) / 10), static_cast<char>('0' + (tab + 1) % 10), 0};
        out.push_back(Bmp(kBasic + "tab_itm_ex_" + number + ".bmp", TabStrip(209, 7, tab, kStoreLetters)));
    }
    // Quests: active, inactive, all.
    static const char* const kQuestLetters[] = {"A", "I", "*"};
    for (int tab = 0; tab < 3; ++tab)
        out.push_back(
            Bmp(kBasic + "tab_que_0" + std::to_string(tab + 1) + ".bmp", TabStrip(94, 3, tab, kQuestLetters)));
    out.push_back(Bmp(kBasic + "grp_online.bmp", Lamp(true)));
    out.push_back(Bmp(kBasic + "grp_offline.bmp", Lamp(false)));
    AddSampleButton(out, kUi + "btn_sort", 42, 20, "Sort");
    AddSampleButton(out, kUi + "btn_find", 42, 20, "Find");
    AddSampleButton(out, kUi + "btn_view", 42, 20, "View");
}
