#include "tools/writers/SampleSkinSocial.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

namespace {

const std::string kUi = "유저인터페이스\\";

// Rounded-looking pill buttons in warm tones, darker when pressed, ringed under the mouse.
SkinCanvas Pill(int w, int h, const std::string& label, int look, std::uint32_t tone) {
    SkinCanvas c(w, h);
    const std::uint32_t top = look == 2 ? MixColour(tone, 0xFF000000, 80) : MixColour(tone, 0xFFFFFFFF, 150);
    const std::uint32_t bottom = look == 2 ? MixColour(tone, 0xFFFFFFFF, 60) : tone;
    c.VerticalGradient(1, 0, w - 2, h, top, bottom);
    c.VerticalGradient(0, 1, w, h - 2, top, bottom);
    const std::uint32_t ring = look == 1 ? 0xFFFFF4B0 : MixColour(tone, 0xFF000000, 140);
    c.Fill(1, 0, w - 2, 1, ring);
    c.Fill(1, h - 1, w - 2, 1, ring);
    c.Fill(0, 1, 1, h - 2, ring);
    c.Fill(w - 1, 1, 1, h - 2, ring);
    const int shift = look == 2 ? 1 : 0;
    c.CentredText(shift, shift, w, h, label, 0xFFFFFFFF, 0xFF302010);
    return c;
}

void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

}  // namespace

void AddSocialSkin(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // The deal choice's buy and sell buttons: up, over, down.
    const char* const suffix[] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look) {
        Add(out, kUi + "btn_buy" + suffix[look], Pill(42, 20, "Buy", look, 0xFF3C8A48));
        Add(out, kUi + "btn_sell" + suffix[look], Pill(42, 20, "Sell", look, 0xFF3C6A9A));
    }
    // The whisper window's resize grip: three diagonal ridges in the corner, on the key colour.
    SkinCanvas grip(16, 16);
    for (int ridge = 0; ridge < 3; ++ridge)
        for (int i = 0; i <= 4 * ridge + 3; ++i) {
            grip.Put(15 - i, 15 - (4 * ridge + 3) + i, 0xFFE8ECF2);
            grip.Put(15 - i, 16 - (4 * ridge + 3) + i, 0xFF5A6A84);
        }
    Add(out, kUi + "btn_resize.bmp", grip);
    // The restart and quit boxes' picture buttons: "a" up, "b" over, "c" down.
    struct Esc {
        const char* name;
        const char* label;
        std::uint32_t tone;
    };
    const Esc escs[] = {{"esc_01", "Character select", 0xFF4A6A9A},
                        {"esc_02", "Cancel", 0xFF707880},
                        {"esc_03", "Exit game", 0xFF9A4A4A},
                        {"esc_04", "Restart at the save point", 0xFF4A8A6A}};
    const char letters[] = {'a', 'b', 'c'};
    for (const Esc& e : escs)
        for (int look = 0; look < 3; ++look)
            Add(out, kUi + e.name + letters[look] + ".bmp", Pill(222, 20, e.label, look, e.tone));
}
