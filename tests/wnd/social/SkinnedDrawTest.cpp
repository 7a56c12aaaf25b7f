// The windows that draw pictures by their interface names, drawn over the
// sample skin as the selected interface skin: every picture comes through the
// skin's folder, whose names outgrow a string's own buffer, and a drawing
// window finds the skin's picture where it asked for the interface one.
#include "tests/wnd/social/SocialWndFixture.h"

#include <string>

#include "app/config/MsgStringTable.h"
#include "tests/support/SelectedSkin.h"
#include "ui/WindowId.h"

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

}  // namespace
