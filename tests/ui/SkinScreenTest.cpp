// On the real device: a frame window with two buttons and a text line drawn
// over a small skin made here (title bar pieces and colour chips); a synthetic
// click on a button changes the text; the frame is read back and kept as a
// screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/startup/LayerHooks.h"
#include "res/core/ResMgr.h"
#include "tests/res/TempFolder.h"
#include "tests/support/PixelProbe.h"
#include "tests/ui/ClickFrameScreen.h"
#include "tools/writers/PictureWriter.h"
#include "ui/SkinMgr.h"

namespace {

constexpr std::uint32_t kTitleBlue = 0x3050C0;  // the skin's title bar
constexpr std::uint32_t kBodyGreen = 0x206030;  // chip (2, 2): the frame's fill
constexpr std::uint32_t kEdgeGrey = 0x909090;   // chip (14, 6): its round edge
constexpr std::uint32_t kButtonOrange = 0xE08020;  // chip (18, 2): a colour button at rest
constexpr std::uint32_t kButtonHot = 0xF0F0F0;     // chip (6, 2): under the mouse
constexpr int kTitleHeight = 17;

std::string Bmp(int w, int h, std::uint32_t rgb) {
    const std::vector<std::uint8_t> bytes = WriteBmp24(w, h, std::vector<std::uint32_t>(w * h, 0xFF000000 | rgb));
    return std::string(bytes.begin(), bytes.end());
}

std::string ColorChips() {
    std::vector<std::uint32_t> pixels(24 * 8, 0xFF707070);
    const auto chip = [&pixels](int x, int y, std::uint32_t rgb) { pixels[y * 24 + x] = 0xFF000000 | rgb; };
    chip(2, 2, kBodyGreen);
    chip(14, 6, kEdgeGrey);
    chip(18, 2, kButtonOrange);
    chip(6, 2, kButtonHot);
    chip(22, 2, 0x101010);  // a colour button's frame
    const std::vector<std::uint8_t> bytes = WriteBmp24(24, 8, pixels);
    return std::string(bytes.begin(), bytes.end());
}

class SkinnedFrame : public ClickFrame {
public:
    SkinnedFrame() : ClickFrame({{20, 70, 70, 22, ID_OK, "Sail"}, {110, 70, 70, 22, ID_CANCEL, "Stay"}}) {}
    void OnDraw() override {
        ClearSurface(0x00FF00FF);
        const int top = DrawTitleBar(false, "Sea skin");
        DrawBackground(top, nullptr);
        TextOut(20, 40, Line(), 0, 0, 12, 0x0000FFFF);
    }
};

class SkinScreen : public ClickFrameScreen {
protected:
    void SetUp() override {
        ClickFrameScreen::SetUp();
        m_folder = std::make_unique<TempFolder>("skin_screen_" + std::to_string(GetCurrentProcessId()));
        CResMgr::GetInstance()->UnloadAll();
    }
    void TearDown() override {
        ClickFrameScreen::TearDown();
        ConnectLayerHooks();  // the skin folder source of start-up again
        g_skinMgr.m_skins.clear();
        g_skinMgr.m_skinNames.clear();
        g_skinMgr.m_curSkin = -1;
        WindowState().m_wantedSkinName = g_basicSkinName;
        CResMgr::GetInstance()->UnloadAll();
        m_folder.reset();
    }
    std::unique_ptr<TempFolder> m_folder;
};

TEST_F(SkinScreen, AFrameOverASkinReachesTheScreenAndTakesAClick) {
    MakeFolder("skin");
    MakeFolder("skin\\Sea");
    MakeFolder("skin\\Sea\\basic_interface");
    ASSERT_TRUE(TempFolder::Put("skin\\Sea\\colorchip.bmp", ColorChips()));
    for (const char* piece : {"titlebar_left.bmp", "titlebar_right.bmp"})
        ASSERT_TRUE(TempFolder::Put(std::string("skin\\Sea\\basic_interface\\") + piece, Bmp(12, kTitleHeight, kTitleBlue)));
    ASSERT_TRUE(TempFolder::Put("skin\\Sea\\basic_interface\\titlebar_mid.bmp", Bmp(5, kTitleHeight, kTitleBlue)));
    WindowState().m_wantedSkinName = "Sea";
    g_skinMgr.LoadSkinList();
    ASSERT_TRUE(g_skinMgr.IsSkinSelected());
    // Start-up gives the skin to the game mode only; this frame draws outside it.
    SetSkinFolderSource([]() -> const char* { return g_skinMgr.GetCurSkinFolder(); });
    ASSERT_TRUE(CResMgr::GetInstance()->Exists(ResolveSkinPath("유저인터페이스\\colorchip.bmp").c_str()));

    ShowAndClick(new SkinnedFrame, 150, 180, "ui_skin_frame.bmp");  // the first button, (20, 70) inside the frame

    // The skin's title bar along the top, its chip colours in the body and the buttons.
    EXPECT_GT(CountNear(after, 100, 102, 240, 12, kTitleBlue), 2000);
    EXPECT_GT(CountNear(after, 110, 125, 220, 8, kBodyGreen), 1000);
    EXPECT_GT(CountNear(before, 122, 172, 66, 18, kButtonOrange), 500);
    EXPECT_GT(CountNear(after, 122, 172, 66, 18, kButtonHot), 500);  // the mouse is still over it
    EXPECT_GT(CountNear(after, 212, 172, 66, 18, kButtonOrange), 500);
    EXPECT_EQ(CountNear(after, 100, 100, 240, 110, 0xFF0000, 20), 0);  // no chip fell back to red
    EXPECT_TRUE(NearRgb(after.At(50, 50), 0x000000));
    // The text line changed with the click.
    EXPECT_GT(CountNear(after, 120, 140, 130, 14, 0xFFFF00), 40);
    EXPECT_GT(CountNearDiffering(before, 120, 140, after, 120, 140, 130, 14, 0xFFFF00), 20);
}

}  // namespace
