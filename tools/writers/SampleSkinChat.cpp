/*
 * Paints window pictures in code and appends each one, encoded, to the caller's list under its
 * full skin path. The four steps are independent: they share only path prefixes and palette
 * constants, so their order decides nothing but the order of the entries. Each picture is drawn on
 * its own canvas from back to front and then encoded, as TGA for the sub-chat switches and as BMP
 * through Add for the rest.
 */
#include "tools/writers/SampleSkinChat.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

namespace {

// Built at start-up in this order, as kBasic copies kUi. WorldMapPreviewName reads kUi too, so a
// static initialiser in another source file must not call it.
const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kEdge = 0xFF5A6A84, kLight = 0xFFF0F4FA, kInk = 0xFF203040;

using Out = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Encodes at once, so the canvas may be dropped afterwards. A repeated name is appended again, not
// replaced.
void Add(Out& out, const std::string& name, const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A small square title button with a sign: plain up, lit under the mouse.
SkinCanvas Sign(int w, int h, const std::string& sign, bool lit, std::uint32_t tone) {
    SkinCanvas c(w, h);
    // The gradient stays one pixel inside, and the outline then paints that border.
    c.VerticalGradient(1, 1, w - 2, h - 2, lit ? 0xFFFFFFFF : kLight, tone);
    c.Outline(0, 0, w, h, kEdge);
    c.CentredText(0, 0, w, h, sign, kInk, 0xFFFFFFFF);
    return c;
}

// A wide picture button of the escape menus: "a" up, "b" over, "c" down.
SkinCanvas Wide(const std::string& label, int look, std::uint32_t tone) {
    SkinCanvas c(222, 20);
    // Pressed, the shade runs from a darkened tone to the plain one; otherwise it starts from a
    // lightened tone. Together with the label moved by one pixel, this makes the button look sunk.
    c.VerticalGradient(0, 0, 222, 20, look == 2 ? MixColour(tone, 0xFF000000, 80) : MixColour(tone, 0xFFFFFFFF, 150),
                       tone);
    c.Outline(0, 0, 222, 20, look == 1 ? 0xFFFFF4B0 : MixColour(tone, 0xFF000000, 140));
    const int shift = look == 2 ? 1 : 0;
    c.CentredText(shift, shift, 222, 20, label, 0xFFFFFFFF, 0xFF302010);
    return c;
}

void AddChatBar(Out& out) {
    struct TitleSign {
        const char* name;
        const char* sign;
        std::uint32_t tone;
    };
    // Title-strip buttons: add a tab, the filter, fold a tab away, detach and stick on.
    const TitleSign signs[] = {{"battle_option", "+", 0xFFB8D0E8}, {"battle_option2", "o", 0xFFC8D8B8},
                               {"wnd_mini", "-", 0xFFE0C0B0},      {"stickoff", "^", 0xFFD0C8E8},
                               {"stickon", "v", 0xFFD0C8E8}};
    for (const TitleSign& s : signs) {
        Add(out, kBasic + s.name + "_a.bmp", Sign(11, 11, s.sign, false, s.tone));
        Add(out, kBasic + s.name + "_b.bmp", Sign(11, 11, s.sign, true, s.tone));
    }
    // The whisper-list button of the input row.
    for (int look = 0; look < 3; ++look) {
        SkinCanvas c(12, 18);
        c.VerticalGradient(0, 0, 12, 18, look == 1 ? 0xFFFFFFFF : kLight, look == 2 ? kEdge : 0xFFB8C8E0);
        c.Outline(0, 0, 12, 18, kEdge);
        c.Arrow(3, 6, 6, 6, 'u', kInk);
        Add(out, kBasic + "dialog_btn" + std::to_string(look) + ".bmp", c);
    }
    // The input row's band and its left grip.
    SkinCanvas band(600, 24, 0xFF39465A);
    band.VerticalGradient(0, 0, 600, 24, 0xFF4A5A72, 0xFF2A3444);
    band.Fill(0, 0, 600, 1, 0xFF8E8E8E);
    Add(out, kBasic + "dialog_bg.bmp", band);
    SkinCanvas grip(3, 24, 0xFF6A7C98);
    for (int y = 4; y < 20; y += 3) grip.Put(1, y, 0xFFE8ECF2);
    Add(out, kBasic + "dialog_mid.bmp", grip);
    // The chat-mode and drag-lock icons.
    for (int on = 0; on < 2; ++on) {
        SkinCanvas mode(14, 9);
        mode.Fill(0, 0, 14, 9, on ? 0xFF3C8A48 : 0xFF707880);
        mode.Outline(0, 0, 14, 9, kEdge);
        mode.Fill(3, 3, 8, 1, 0xFFFFFFFF);
        mode.Fill(3, 5, on ? 8 : 4, 1, 0xFFFFFFFF);
        Add(out, kBasic + (on ? "chatmode_on.bmp" : "chatmode_off.bmp"), mode);
        SkinCanvas lock(9, 9);
        lock.Fill(1, 4, 7, 5, on ? 0xFF6AA0D8 : 0xFFD8A040);
        // The body starts at y = 4. A shackle 5 high ends on that row and looks closed; one 3 high
        // ends at y = 2 and leaves a gap, the picture stored as unlock_dragwnd.bmp.
        lock.Outline(2, 0, 5, on ? 3 : 5, kInk);
        Add(out, kBasic + (on ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp"), lock);
    }
}

void AddOptionAndToggle(Out& out) {
    // The sub-chat switches: lit ("_a") and dark ("_b"), as TGA pictures.
    for (const char* name : {"st", "bt"})
        for (int lit = 0; lit < 2; ++lit) {
            SkinCanvas c(32, 32);
            c.VerticalGradient(1, 1, 30, 30, lit ? 0xFFFFE080 : 0xFF606A78, lit ? 0xFFD89820 : 0xFF39424E);
            c.Outline(0, 0, 32, 32, kEdge);
            c.CentredText(0, 0, 32, 32, name[0] == 's' ? "ST" : "BT", lit ? kInk : 0xFFD0D8E0, 0xFF000000);
            // Pushed directly because Add encodes BMP. kBasic must come first: name and the suffix
            // are both char pointers, which + cannot join without a string in front.
            out.push_back({kBasic + name + (lit ? "_a.tga" : "_b.tga"), WriteTga(32, 32, c.Pixels(), 2, 32)});
        }
}

void AddEscapeMenus(Out& out) {
    struct Esc {
        const char* name;
        const char* label;
        std::uint32_t tone;
    };
    const Esc escs[] = {{"esc_05", "Revive with the item", 0xFF8A6A3A}, {"esc_06", "Detail level", 0xFF5A7A8A},
                        {"esc_07", "Options", 0xFF5A7A8A},             {"esc_08", "Hot keys", 0xFF5A7A8A},
                        {"esc_09", "Leave the game", 0xFF9A4A4A},      {"esc_10", "Return to the save point", 0xFF4A8A6A}};
    // Indexed by the same look that Wide draws, so the order must stay up, over, down: look 1 of
    // esc_07 becomes esc_07b.bmp.
    const char letters[] = {'a', 'b', 'c'};
    for (const Esc& e : escs)
        for (int look = 0; look < 3; ++look) Add(out, kUi + e.name + letters[look] + ".bmp", Wide(e.label, look, e.tone));
    SkinCanvas box(280, 143, 0xFFE2E8F0);
    box.VerticalGradient(0, 0, 280, 143, 0xFFF4F7FB, 0xFFD0DAE8);
    box.Fill(0, 0, 280, 17, 0xFF6A7C98);
    // Drawn last, since the title band reaches the picture's edges and would cover the frame.
    box.Outline(0, 0, 280, 143, kEdge);
    Add(out, kUi + "win_msgbox1.bmp", box);
}

void AddWorldMap(Out& out) {
    SkinCanvas title(256, 17, 0xFF33445A);
    title.HorizontalGradient(0, 0, 256, 17, 0xFF4A6A9A, 0xFF22324A);
    title.Text(6, 4, "World", 0xFFFFFFFF);
    Add(out, kUi + "titlebarmap.bmp", title);
    // Sea, two islands and a grid: the normal picture green, the monster one red.
    for (int mob = 0; mob < 2; ++mob) {
        SkinCanvas world(256, 256, 0xFF2A5A8A);
        world.VerticalGradient(0, 0, 256, 256, 0xFF3A6A9A, 0xFF1A3A6A);
        world.FillCircle(80, 100, 60, mob ? 0xFF9A4A3A : 0xFF4A8A4A);
        world.FillCircle(180, 170, 50, mob ? 0xFFB05A40 : 0xFF6A9A50);
        // Seven lines each way, at 32 to 224, cut the picture into cells of 32 pixels; drawn after
        // the islands, they run across them.
        for (int g = 32; g < 256; g += 32) {
            world.Fill(g, 0, 1, 256, 0xFF5A8ABA);
            world.Fill(0, g, 256, 1, 0xFF5A8ABA);
        }
        Add(out, kUi + (mob ? "worldmap_mob.bmp" : "worldmap.bmp"), world);
    }
    for (const char* name : {"view", "close", "mob"})
        for (int on = 0; on < 2; ++on) {
            // The first letter alone tells the three names apart, here for the width and below for
            // the label, so a further name needs its own initial.
            SkinCanvas c(name[0] == 'm' ? 40 : 13, 13);
            c.VerticalGradient(0, 0, c.Width(), 13, on ? 0xFFFFFFFF : kLight, on ? 0xFFB8C8E0 : 0xFF8898B0);
            c.Outline(0, 0, c.Width(), 13, kEdge);
            c.CentredText(0, 0, c.Width(), 13, name[0] == 'v' ? "V" : name[0] == 'c' ? "x" : "Mob", kInk, 0xFFFFFFFF);
            Add(out, kBasic + "world_" + name + (on ? "_on.bmp" : "_off.bmp"), c);
        }
    SkinCanvas preview(130, 130, 0xFF4A8A4A);
    preview.VerticalGradient(0, 0, 130, 130, 0xFF6AAA6A, 0xFF3A6A3A);
    preview.Fill(60, 0, 10, 130, 0xFFB0A080);
    preview.Fill(0, 60, 130, 10, 0xFFB0A080);
    preview.Outline(0, 0, 130, 130, kEdge);
    Add(out, WorldMapPreviewName("sample"), preview);
}

}  // namespace

// Adds the extension itself: "sample" gives map\sample.bmp below the skin's folder, while
// "sample.bmp" would end in .bmp.bmp.
std::string WorldMapPreviewName(const std::string& mapNameWithoutExtension) {
    return kUi + "map\\" + mapNameWithoutExtension + ".bmp";
}

void AddChatWindowPictures(Out& out) {
    AddChatBar(out);
    AddOptionAndToggle(out);
    AddEscapeMenus(out);
    AddWorldMap(out);
}
