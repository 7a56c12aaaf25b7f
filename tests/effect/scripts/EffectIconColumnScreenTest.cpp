// The status-icon column on the real device: three states of the user shown
// as screen quads down the right edge of a 640 x 480 screen, two of them with
// the time bar of the seconds they have left, kept as an artifact; the places
// follow the screen's height.
#include <direct.h>

#include <cstdio>

#include "session/Session.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/ui/ScreenShot.h"
#include "session/WindowLink.h"

namespace {

using IconColumnScreen = ScriptFamilyTest;

// A plain square picture of the colour as the loose data file "data\texture\<name>" (TGA, or BMP by its name).
std::string WriteIcon(const std::string& name, std::uint32_t colour) {
    const std::string path = "data\\texture\\" + name;
    for (std::size_t i = path.find('\\'); i != std::string::npos; i = path.find('\\', i + 1))
        _mkdir(path.substr(0, i).c_str());
    const std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000u | colour);
    const bool bmp = name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
    const std::vector<std::uint8_t> bytes = bmp ? WriteBmp24(16, 16, pixels) : WriteTga(16, 16, pixels, 2, 32);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

TEST_F(IconColumnScreen, ThreeStatesStandInAColumnAtTheRightEdge) {
    ScreenShot shot;
    ASSERT_TRUE(shot.Start(640, 480));
    FakeClock clock(100000);
    SessionWindowState& link = WindowState();
    const std::vector<UserStateIcon> kept = link.m_userStateIcons;
    link.m_userStateIcons.clear();
    // 20 and 100 seconds left, and a state without an end.
    const std::uint32_t ends[3] = {120000, 200000, 999999};
    for (int state = 0; state < 300 && link.m_userStateIcons.size() < 3; ++state)
        if (GetStateIconTexture(state, 0)) link.m_userStateIcons.push_back({state, ends[link.m_userStateIcons.size()]});
    ASSERT_EQ(link.m_userStateIcons.size(), 3u);
    const std::uint32_t colours[3] = {0xFF4040, 0x40FF40, 0x4080FF};
    std::vector<std::string> written;
    for (int i = 0; i < 3; ++i)
        written.push_back(WriteIcon(GetStateIconTexture(link.m_userStateIcons[i].stateId, 0), colours[i]));
    written.push_back(WriteIcon("effect\\white02.bmp", 0xFFFFFF));

    auto effect = Make(164);
    effect->OnProcess();
    const auto icons = OfKind(0);
    ASSERT_EQ(icons.size(), 3u);
    const float rows[3] = {185.0f, 220.0f, 255.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(icons[i]->m_ownerOffset.x, 640.0f - 32.0f);
        EXPECT_EQ(icons[i]->m_ownerOffset.y, rows[i]);
    }

    g_3dDevice.Clear(0xFF000000);
    const C3dMatrix view;
    for (CEffectPrimitive* p : icons) {
        p->OnProcess();
        p->Render(view);
    }
    Readback frame;
    ASSERT_TRUE(g_renderer->DrawScene() && frame.ReadFrame());
    EXPECT_TRUE(WriteArtifact("effect_icon_column.bmp", WriteBmp24(frame.width, frame.height, frame.pixels)));
    // Something is drawn about each icon's place, nothing at the screen's middle.
    for (int i = 0; i < 3; ++i) {
        bool lit = false;
        for (int dy = -12; dy <= 12 && !lit; ++dy)
            for (int dx = -12; dx <= 12 && !lit; ++dx) lit = frame.At(608 + dx, static_cast<int>(rows[i]) + dy) != 0;
        EXPECT_TRUE(lit) << i;
    }
    EXPECT_EQ(frame.At(320, 300), 0u);
    // The bars stand 3 to 7 pixels right of the icons' right edge (x 624): the white fill from 25 and 5
    // pixels below the top of the timed ones down, the frame's blue alone above it; none beside the third.
    auto bar = [&](int i, int dy) { return frame.At(628, static_cast<int>(rows[i]) + dy); };
    auto white = [](std::uint32_t c) { return (c >> 8 & 0xFF) > 0x80; };
    auto blue = [](std::uint32_t c) { return (c & 0xFF) > 0x80 && (c >> 8 & 0xFF) < 0x40; };
    EXPECT_TRUE(white(bar(0, 12))) << std::hex << bar(0, 12);
    EXPECT_TRUE(blue(bar(0, -12))) << "20 s left: the fill starts 25 pixels below the top, " << std::hex << bar(0, -12);
    EXPECT_TRUE(white(bar(1, -8))) << "100 s left: 5 pixels below, " << std::hex << bar(1, -8);
    EXPECT_TRUE(blue(bar(1, -13))) << std::hex << bar(1, -13);
    for (int dy = -16; dy < 16; ++dy) EXPECT_EQ(bar(2, dy), 0u) << "no end, no bar: " << dy;
    link.m_userStateIcons = kept;
    // The textures go before the device.
    effect.reset();
    Clear();
    g_texMgr.DeleteAll();
    for (const std::string& path : written) std::remove(path.c_str());
}

}  // namespace
