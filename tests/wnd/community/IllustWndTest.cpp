// The illustration window made by the window manager: a picture found in
// the illustration folder or the card folder sizes the window; a name that
// is no plain file name of the folder loads nothing; the looks by message.
// Also the input-method candidate pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/ModeMsgId.h"
#include "tests/support/DiskFile.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "tools/writers/PictureWriter.h"
#include "wnd/community/UIIllustWnd.h"
#include "wnd/community/UIImeWnds.h"

namespace {

using socialtest::SentMsg;
using socialtest::SocialWndFixture;

// The picture is one flat colour, since only its size is tested. A failed write leaves this
// function alone, not the test that called it.
void WritePicture(const std::string& folder, const std::string& name, int w, int h) {
    const std::vector<std::uint8_t> bytes = WriteBmp24(w, h, std::vector<std::uint32_t>(w * h, 0xFF336699));
    ASSERT_TRUE(WriteDiskFile("data\\texture\\유저인터페이스\\" + folder + "\\" + name, bytes)) << name;
}

class IllustWnd : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        WritePicture("Illust", "keeper.bmp", 120, 200);
        WritePicture("Illust", "tall.bmp", 120, 240);
        WritePicture("cardbmp", "card.bmp", 100, 150);
        // Its height of 17 is what the title bar look adds to the window.
        WritePicture("basic_interface", "titlebar_left.bmp", 12, 17);
    }
};

TEST_F(IllustWnd, PicturesByPlainNameOnly) {
    auto* window = dynamic_cast<UIIllustWnd*>(windowMgr.MakeWindow(WID_ILLUST));
    ASSERT_NE(window, nullptr);
    // The cases run in this order on one window, and a name that loads nothing leaves what the
    // case before it set. A name is looked for in Illust first and then in cardbmp, so a missing
    // one ends with the cardbmp path but keeps 100 by 150. Names with a slash, a backslash or a
    // colon do not even change the path.
    const struct {
        const char* name;
        int w, h;
        const char* path;
    } cases[] = {
        {"keeper.bmp", 120, 200, "유저인터페이스\\Illust\\keeper.bmp"},
        {"tall.bmp", 120, 240, "유저인터페이스\\Illust\\tall.bmp"},  // same width, new height
        {"card.bmp", 100, 150, "유저인터페이스\\cardbmp\\card.bmp"},
        {"missing.bmp", 100, 150, "유저인터페이스\\cardbmp\\missing.bmp"},  // the old size stays
        {"..\\..\\..\\keeper.bmp", 100, 150, "유저인터페이스\\cardbmp\\missing.bmp"},
        {"Illust/keeper.bmp", 100, 150, "유저인터페이스\\cardbmp\\missing.bmp"},
        {"C:keeper.bmp", 100, 150, "유저인터페이스\\cardbmp\\missing.bmp"},
    };
    for (const auto& c : cases) {
        window->SendMsg(nullptr, UIIllustWnd::UM_SETILLUST, reinterpret_cast<std::intptr_t>(c.name), 0, 0);
        EXPECT_EQ(window->m_w, c.w) << c.name;
        EXPECT_EQ(window->m_h, c.h) << c.name;
        EXPECT_EQ(window->m_imagePath, c.path) << c.name;
    }
    EXPECT_FALSE(window->IsHitTestable()) << "a plain picture lets clicks through";
}

TEST_F(IllustWnd, TitleBarAndCloseButton) {
    const std::vector<SentMsg> sent = WithMode([] {
        auto* window = dynamic_cast<UIIllustWnd*>(windowMgr.MakeWindow(WID_ILLUST));
        // The look is set before the picture, so the window's height has to take in the title bar:
        // 200 + 17 = 217.
        window->SendMsg(nullptr, UIIllustWnd::UM_SETLOOK, -2, 0, 0);
        window->SendMsg(nullptr, UIIllustWnd::UM_SETILLUST, reinterpret_cast<std::intptr_t>("keeper.bmp"), 0, 0);
        EXPECT_EQ(window->m_h, 217) << "the title bar's height on top";
        // Look 3 adds the close button as the only child and makes the window take clicks, which a
        // plain picture does not.
        window->SendMsg(nullptr, UIIllustWnd::UM_SETLOOK, 3, 0, 0);
        EXPECT_TRUE(window->IsHitTestable());
        ASSERT_EQ(window->m_children.size(), 1u);
        EXPECT_EQ(window->m_children.front()->m_x, window->m_w - 16);
        // Closing tells the mode, and the same pointer is used on below: the second MakeWindow has
        // to hand back this window with its looks reset, not build another.
        window->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        windowMgr.MakeWindow(WID_ILLUST);  // a new picture resets the looks
        EXPECT_EQ(window->m_hasTitleBar, 0);
        EXPECT_TRUE(window->m_children.empty());
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_ID_100);
    EXPECT_EQ(sent[0].b, -1);
}

TEST_F(IllustWnd, CandidatePagesOfTheInputMethod) {
    auto* list = dynamic_cast<UIImeCandidateWnd*>(windowMgr.MakeWindow(WID_IMECANDIDATE));
    ASSERT_NE(list, nullptr);
    // Pages arrive counted from one and are kept from zero, so page 2 of 2 becomes 1 of 1. The
    // count is what remains for the page after full pages of nine: ten candidates leave 10 - 9 =
    // 1. In the last case choice 99 is held at 8, page -3 at 0 and the 500 candidates at nine
    // texts.
    const struct {
        ImeCandidateInfo info;
        int count, selected, page, lastPage;
    } cases[] = {
        // Ten candidates, the tenth chosen: the second page holds one.
        {{{"j", "", "", "", "", "", "", "", ""}, {0, 2, 2, 10, 10}}, 1, 0, 1, 1},
        {{{"a", "b", "c", "d", "e", "f", "g", "h", "i"}, {4, 1, 1, 9, 9}}, 9, 4, 0, 0},
        // Numbers no page has stay within the nine texts.
        {{{"a", nullptr, "", "", "", "", "", "", ""}, {99, -3, 0, 500, 500}}, 9, 8, 0, 0},
    };
    for (const auto& c : cases) {
        list->SendMsg(nullptr, UIM_IME_CANDIDATES, reinterpret_cast<std::intptr_t>(&c.info), 0, 0);
        EXPECT_EQ(list->m_count, c.count);
        EXPECT_EQ(list->m_selIndex, c.selected);
        EXPECT_EQ(list->m_page, c.page);
        EXPECT_EQ(list->m_lastPage, c.lastPage);
    }
    // The texts are those of the last case. A label counts from one, so index 0 reads as 1
    // followed by its text.
    EXPECT_EQ(list->Label(0), "1 a");
}

}  // namespace
