/*
 * Builds two separate sets of skin data. The first function paints flat pictures on canvases and
 * appends them as BMP to the caller's list. The second computes a sprite pixel by pixel as palette
 * indices and returns it as two files, the images and the actions that play them; it uses neither
 * the canvas nor the path prefixes.
 */
#include "tools/writers/SampleSkinChatRoom.h"

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"
#include "tools/writers/SpriteWriter.h"

namespace {

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kEdge = 0xFF6A7C98, kLight = 0xFFF4F7FB, kPanel = 0xFFE2E8F0;

void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// A small square button with a label, lighter under the mouse, sunk when pressed.
SkinCanvas Button(int w, int h, const std::string& label, int look, std::uint32_t tone) {
    SkinCanvas c(w, h, tone);
    c.VerticalGradient(1, 1, w - 2, h - 2, look == 1 ? 0xFFFFFFFF : kLight, look == 2 ? kEdge : tone);
    c.Outline(0, 0, w, h, kEdge);
    const int shift = look == 2 ? 1 : 0;
    c.CentredText(shift, shift, w, h, label, 0xFF203040, 0xFFFFFFFF);
    return c;
}

}  // namespace

void AddChatRoomSkin(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // The chat-room forms' background below the fixed title bar: two field rows on a pale panel.
    SkinCanvas form(280, 103, kPanel);
    form.VerticalGradient(0, 0, 280, 103, 0xFFEEF2F8, 0xFFD6DEEA);
    form.Outline(0, 0, 280, 103, kEdge);
    form.Text(8, 11, "Title", 0xFF304060);
    form.Text(8, 34, "Limit", 0xFF304060);
    form.Text(145, 34, "Kind", 0xFF304060);
    form.Text(130, 55, "Pass", 0xFF304060);
    Add(out, kBasic + "chatwin0_bg.bmp", form);
    // The macro window's emotion-list button.
    const char* const suffix[] = {".bmp", "_a.bmp", "_b.bmp"};
    // look picks the suffix and the shading together: none when up, _a under the mouse, _b
    // pressed.
    for (int look = 0; look < 3; ++look) Add(out, kUi + "btn_view" + suffix[look], Button(42, 20, "View", look, 0xFFB8C8E0));
    // The command list's on and off marks: a green and a grey dot.
    for (int on = 0; on < 2; ++on) {
        SkinCanvas mark(16, 14);
        mark.FillCircle(7, 7, 6, on ? 0xFF2E7D32 : 0xFF6A6A6A);
        mark.FillCircle(7, 7, 4, on ? 0xFF66CC66 : 0xFFB0B0B0);
        Add(out, kBasic + (on ? "grp_online.bmp" : "grp_offline.bmp"), mark);
    }
    // The command list's two tabs on its left edge, one picture per chosen tab.
    for (int tab = 0; tab < 2; ++tab) {
        SkinCanvas strip(20, 89, kPanel);
        for (int t = 0; t < 2; ++t) {
            // The tabs fill rows 0 to 43 and 44 to 87; row 88 keeps the panel colour.
            const int y = t * 44;
            strip.VerticalGradient(1, y + 1, 18, 42, t == tab ? 0xFFFFFFFF : 0xFFC8D2E0, t == tab ? kLight : 0xFFB0BCCC);
            strip.Outline(0, y, 20, 44, kEdge);
            strip.Text(7, y + 18, t == 0 ? "1" : "2", 0xFF203040);
        }
        Add(out, kBasic + "tab_cmd_0" + std::to_string(tab + 1) + ".bmp", strip);
    }
    // The chat-ban log's bottom corners.
    for (const char* corner : {"ld", "rd"}) {
        SkinCanvas c(8, 8, kPanel);
        c.Fill(0, 7, 8, 1, kEdge);
        c.Fill(corner[0] == 'l' ? 0 : 7, 0, 1, 8, kEdge);
        // Must follow the two fills, which both paint this pixel, or the key colour would be lost.
        c.Put(corner[0] == 'l' ? 0 : 7, 7, SkinCanvas::kKey);
        Add(out, kUi + "sysboxs_" + corner + ".bmp", c);
    }
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeEmotionSprite() {
    constexpr int kSize = 28, kActions = 8, kMotions = 8;
    // Colours here are 0xRRGGBB, without the alpha byte the canvas colours carry.
    std::vector<std::uint32_t> palette(256, 0);
    palette[0] = 0xFF00FF;  // the key
    palette[1] = 0x302010;
    palette[2] = 0xF8D040;
    palette[3] = 0xE05030;
    palette[4] = 0x4080E0;
    palette[5] = 0x50C070;
    palette[6] = 0xC060D0;
    palette[7] = 0xF09030;
    palette[8] = 0x40C0C0;
    palette[9] = 0xA0A0A0;
    std::vector<SprWriterPaletteImage> images;
    ActWriterDoc act;
    act.version = 0x205;
    act.actions.resize(kActions);
    for (int a = 0; a < kActions; ++a) {
        for (int m = 0; m < kMotions; ++m) {
            // A round face in the action's colour whose mouth opens and closes by motion.
            SprWriterPaletteImage img{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize, 0)};
            // 13, so the face spans pixels 1 to 27 around the centre (14, 14).
            const int r = kSize / 2 - 1;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const int dx = x - kSize / 2, dy = y - kSize / 2;
                    const int d = dx * dx + dy * dy;
                    // Pixels outside the circle keep index 0, the key.
                    if (d > r * r) continue;
                    // Beyond radius 11 (d above 121) lies the ink rim. Inside it, action a takes
                    // entry 2 + a, so actions 0 to 7 use entries 2 to 9; a ninth action would need
                    // another colour above.
                    std::uint8_t index = d > (r - 2) * (r - 2) ? 1 : static_cast<std::uint8_t>(a == 0 ? 2 : 2 + a);
                    if ((dy == -4 || dy == -3) && (dx == -5 || dx == -4 || dx == 4 || dx == 5)) index = 1;
                    // The mouth is 11 wide and 1 to 4 rows high by m % 4, so the eight motions
                    // open it twice: m = 3 and m = 7 both give 4 rows.
                    if (dy >= 4 && dy <= 4 + (m % 4) && dx >= -5 && dx <= 5) index = 1;
                    img.indices[static_cast<std::size_t>(y * kSize + x)] = index;
                }
            images.push_back(img);
            ActWriterClip clip;
            clip.x = kSize / 2;
            clip.y = kSize / 2;
            // Relies on the push_back above: action 2, motion 3 is the twentieth image, index 19.
            clip.index = static_cast<int>(images.size()) - 1;
            clip.width = kSize;
            clip.height = kSize;
            act.actions[a].push_back(ActWriterMotion{{clip}});
        }
    }
    // One delay per action, so the count must follow act.actions.
    act.delays.assign(kActions, 6.0f);
    // The clips name images by position, so the images must reach WriteSpr in the order the loop
    // stored them.
    return {{"이팩트\\emotion.spr", WriteSpr(0x201, images, {}, palette)}, {"이팩트\\emotion.act", WriteAct(act)}};
}
