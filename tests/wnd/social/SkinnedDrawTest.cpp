// The windows that draw pictures by their interface names, drawn over the
// sample skin as the selected interface skin: every picture comes through the
// skin's folder, whose names outgrow a string's own buffer, and a drawing
// window shows the skin's picture where it asked for the interface one.
#include "tests/wnd/social/SocialWndFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "engine/device/DibSurface.h"
#include "res/file/FileSystem.h"
#include "tests/support/SelectedSkin.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/PictureWriter.h"
#include "ui/SkinMgr.h"
#include "session/WindowId.h"

using namespace socialtest;

namespace {

class SkinnedDraw : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        ASSERT_TRUE(selectedskin::AddSampleSkinAndSelect("skinned_draw_" + std::string(TestName()) + ".dpk"));
    }
    static const char* TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
};

TEST_F(SkinnedDraw, PicturesComeFromTheSkinsFolder) {
    const std::string skin = selectedskin::kFolder;
    for (const char* name : {"유저인터페이스\\win_msgbox.bmp", "유저인터페이스\\basic_interface\\titlebar_fix.bmp",
                             "유저인터페이스\\basic_interface\\quest_window.bmp"}) {
        const std::string resolved = ResolveSkinPath(name);
        EXPECT_EQ(resolved.compare(0, skin.size(), skin), 0) << resolved;
    }
}

// Each window that passes a picture name to the drawing draws it once, through one resolve.
TEST_F(SkinnedDraw, WindowsDrawTheirPicturesOverTheSkin) {
    for (int id : {WID_OKCANCEL20, WID_CHATROOMMAKE, WID_MESSENGERGROUP, WID_TIP, WID_GUILDINFO, WID_COMMANDLIST,
                   WID_MAILLIST, WID_QUESTDETAIL, WID_PARTYBOOKING, WID_PARTYBOOKINGLIST, WID_LOGIN}) {
        UIWindow* window = windowMgr.MakeWindow(id);
        if (!window) continue;  // a window its rules refuse here draws nothing
        SCOPED_TRACE(id);
        window->OnDraw();
    }
}

// A skin whose folder holds, for each name a window draws, a picture in a
// colour no sample picture has: the window's surface shows that colour where
// the window draws the name.
TEST_F(SkinnedDraw, EachWindowShowsTheSkinsPictureWhereItDrawsTheName) {
    constexpr std::uint32_t kMarker = 0x2080C0;
    const std::string folder = "skin\\marker_skin_with_a_folder_name_past_a_strings_own_buffer\\";
    const struct {
        int id;
        const char* picture;  // below the interface folder
        int x, y;             // a point of the window inside the picture
    } kCases[] = {
        {WID_OKCANCEL20, "win_msgbox.bmp", 2, 2},
        {WID_CHATROOMMAKE, "basic_interface\\titlebar_fix.bmp", 2, 2},
        {WID_CHATROOMMAKE, "basic_interface\\chatwin0_bg.bmp", 2, 19},
        {WID_QUESTDETAIL, "basic_interface\\quest_window.bmp", 2, 2},
        {WID_TIP, "basic_interface\\itemwin_left.bmp", 1, 19},
    };
    ArchiveWriter archive;
    const std::vector<std::uint8_t> marker = WriteBmp24(8, 8, std::vector<std::uint32_t>(64, 0xFF000000 | kMarker));
    for (const auto& c : kCases)
        archive.Add("data\\texture\\" + folder + c.picture, std::string(marker.begin(), marker.end()),
                    ArchiveWriter::kCompress);
    ASSERT_TRUE(archive.WriteFile("skinned_draw_marker.dpk"));
    ASSERT_TRUE(g_fileSystem.AddArchive("skinned_draw_marker.dpk"));
    struct SkinFolder {
        const std::vector<std::string> sample = g_skinMgr.m_skins;
        ~SkinFolder() { g_skinMgr.m_skins = sample; }
    } const selected;
    g_skinMgr.m_skins = {folder};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.picture);
        windowMgr.RemoveAllWindows();
        UIWindow* window = windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        window->OnDraw();
        ASSERT_NE(window->m_surface, nullptr);
        const std::uint32_t* pixels = window->m_surface->GetPixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels[c.y * static_cast<int>(window->m_surface->GetWidth()) + c.x] & 0xFFFFFF, kMarker);
    }
}

}  // namespace
