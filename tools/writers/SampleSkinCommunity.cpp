#include "tools/writers/SampleSkinCommunity.h"

#include <cmath>

#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SkinCanvas.h"

namespace {

const std::string kUi = "유저인터페이스\\";
const std::string kBasic = kUi + "basic_interface\\";
constexpr std::uint32_t kEdge = 0xFF50607C, kPanel = 0xFFF6F8FC, kInk = 0xFF203040;

void Add(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& name,
         const SkinCanvas& c) {
    out.push_back({name, WriteBmp24(c.Width(), c.Height(), c.Pixels())});
}

// One frame of a recruit picture: a round figure hopping along an arc, in the set's colour.
SkinCanvas Hopper(int frame, int frames, std::uint32_t body, const std::string& label) {
    SkinCanvas c(96, 96, kPanel);
    c.Outline(0, 0, 96, 96, kEdge);
    const double phase = 3.14159265 * frame / frames;
    const int x = 18 + 60 * frame / frames, y = 70 - static_cast<int>(36 * std::sin(phase));
    c.Fill(6, 82, 84, 3, 0xFFB8C4D8);
    c.FillCircle(x, y, 12, kEdge);
    c.FillCircle(x, y, 10, body);
    c.FillCircle(x - 4, y - 3, 2, 0xFFFFFFFF);
    c.FillCircle(x + 4, y - 3, 2, 0xFFFFFFFF);
    c.Text(6, 6, label, kInk);
    return c;
}

}  // namespace

void AddCommunitySkin(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out) {
    // The talk button: a speech balloon.
    SkinCanvas talk(24, 20, 0xFFE6ECF5);
    talk.Outline(0, 0, 24, 20, kEdge);
    talk.Fill(4, 4, 16, 9, 0xFFFFFFFF);
    talk.Outline(4, 4, 16, 9, kEdge);
    talk.Fill(7, 13, 3, 3, kEdge);
    Add(out, kBasic + "direct_chat.bmp", talk);
    AddSampleButton(out, kUi + "battle_field\\btn_help", 42, 20, "Help");
    // The row that stands for further results on the server.
    SkinCanvas more(506, 37, 0xFFEFF3FA);
    more.Outline(0, 0, 506, 37, 0xFFB0BCD0);
    more.CentredText(0, 0, 506, 37, "More results...", kInk, 0xFFFFFFFF);
    Add(out, kBasic + "more_info.bmp", more);
    // The messenger's action buttons (mail, whisper, information, settings, remove, locked, unlocked),
    // the strip behind them and the party leader's mark.
    const char* const actions[7] = {"M", "W", "i", "S", "X", "L", "U"};
    for (int i = 0; i < 7; ++i) AddSampleButton(out, kBasic + "mesbtn_0" + std::to_string(i + 1), 24, 20, actions[i]);
    SkinCanvas left(7, 22, 0xFFD4DCE8), mid(7, 22, 0xFFD4DCE8), right(7, 22, 0xFFD4DCE8);
    left.Fill(0, 0, 1, 22, kEdge);
    right.Fill(6, 0, 1, 22, kEdge);
    for (SkinCanvas* piece : {&left, &mid, &right}) piece->Fill(0, 0, 7, 1, kEdge);
    Add(out, kBasic + "mesbtn_left.bmp", left);
    Add(out, kBasic + "mesbtn_mid.bmp", mid);
    Add(out, kBasic + "mesbtn_right.bmp", right);
    SkinCanvas crown(15, 15);
    crown.FillCircle(7, 8, 6, kEdge);
    crown.FillCircle(7, 8, 4, 0xFFF0C030);
    Add(out, kBasic + "grp_leader.bmp", crown);
    // An NPC illustration the sample server shows.
    SkinCanvas npc(160, 220, 0xFFFF00FF);
    npc.FillCircle(80, 60, 40, kEdge);
    npc.FillCircle(80, 60, 37, 0xFFF2D2B0);
    npc.Fill(40, 100, 80, 120, kEdge);
    npc.Fill(43, 103, 74, 117, 0xFF4070B0);
    Add(out, kUi + "Illust\\sample_keeper.bmp", npc);
    // The recruit window's pictures: five sets of hopping figures.
    struct Set {
        const char* name;
        int frames;
        std::uint32_t body;
    };
    const Set sets[] = {{"bibibic", 6, 0xFFE0A040}, {"bibibic", 6, 0xFF60B0E0}, {"달기린", 18, 0xFFE07070},
                        {"달기린", 12, 0xFF70C070}, {"boya", 12, 0xFFB080E0}};
    for (int type = 0; type < 5; ++type) {
        const std::string folder = kBasic + "seekparty\\type_0" + std::to_string(type) + "\\";
        for (int frame = 0; frame < sets[type].frames; ++frame)
            Add(out, folder + "seekparty_" + sets[type].name + "_0" + std::to_string(type) + "_" +
                         std::to_string(frame) + ".bmp",
                Hopper(frame, sets[type].frames, sets[type].body, "Party!"));
    }
}
