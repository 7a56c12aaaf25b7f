// The frame window's item picture: the icon by identification, the count's
// place by its size and form; and the button bar's row height without rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/device/DibSurface.h"
#include "session/ItemInfo.h"
#include "session/tables/ItemTables.h"
#include "tests/ui/UiPictures.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIFrameWnd.h"

namespace {

constexpr int kApple = 512;

class FrameChrome : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The whole table is copied and put back in TearDown, as operator[] below may add an entry
        // that other tests would see.
        m_savedTable = g_itemTable;
        g_itemTable[kApple].identifiedResName = "apple";
        g_itemTable[kApple].unidentifiedResName = "fruit";
        // Solid red and solid blue pictures let one pixel tell which icon was drawn; the grey
        // ground keeps clear of the black and white that the counts use.
        PutInterfacePicture("유저인터페이스\\item\\apple.bmp", 24, 24, 0xFFFF0000);
        PutInterfacePicture("유저인터페이스\\item\\fruit.bmp", 24, 24, 0xFF0000FF);
        m_frame.Create(120, 60);
        m_frame.ClearSurface(0x00808080);
    }
    void TearDown() override {
        g_itemTable = m_savedTable;
        UiFixture::TearDown();
    }
    // Takes the row length from the surface, not the window, and drops the alpha byte. There is no
    // bounds check, so the point must lie on the surface.
    std::uint32_t At(int x, int y) const {
        return m_frame.m_surface->GetPixels()[y * static_cast<int>(m_frame.m_surface->GetWidth()) + x] & 0xFFFFFF;
    }
    // Pixels of the colour (RGB) in the box.
    int Count(int x, int y, int w, int h, std::uint32_t rgb) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += At(i, j) == rgb;
        return n;
    }
    static ItemInfo Apple(int count, bool identified) {
        ItemInfo item;
        item.SetItemId(kApple);
        item.m_num = count;
        item.m_isIdentified = identified ? 1 : 0;
        return item;
    }
    UIFrameWnd m_frame;
    std::map<int, ItemTableEntry> m_savedTable;
};

TEST_F(FrameChrome, TheIconFollowsIdentificationOrTheForcedFlag) {
    const struct {
        bool identified, forced;
        std::uint32_t icon;
    } cases[] = {{true, false, 0xFF0000}, {false, false, 0x0000FF}, {false, true, 0xFF0000}};
    for (const auto& c : cases) {
        m_frame.ClearSurface(0x00808080);
        // A 24-pixel icon at 10 covers 10 to 33, so 33 still has the icon's colour and 34 the
        // ground's.
        m_frame.DrawItem(10, 10, Apple(0, c.identified), c.forced, false);
        EXPECT_EQ(At(10, 10), c.icon) << c.identified << c.forced;
        EXPECT_EQ(At(33, 33), c.icon);
        EXPECT_EQ(At(34, 34), 0x808080u);
        // No count for an item of count 0.
        EXPECT_EQ(Count(0, 0, 120, 60, 0xFFFFFF) + Count(0, 0, 120, 60, 0x000000), 0);
    }
}

TEST_F(FrameChrome, TheCountSitsOverTheIconShiftedBelowAThousandOrBelowIt) {
    // Outlined counts: white around black; below 1000 shifted 14 pixels right.
    m_frame.DrawItem(10, 10, Apple(7, true), false, false);
    // The shifted digits start at 10 + 14 = 24, with the white outline one pixel further out at
    // 23; columns 0 to 21 stay free of white.
    EXPECT_GT(Count(24, 24, 14, 14, 0x000000), 0);
    EXPECT_GT(Count(23, 23, 16, 16, 0xFFFFFF), 0);
    EXPECT_EQ(Count(0, 0, 22, 60, 0xFFFFFF), 0);

    m_frame.ClearSurface(0x00808080);
    m_frame.DrawItem(10, 10, Apple(1234, true), false, false);
    // Without the shift the outline of 1234 begins at column 9, one pixel left of the icon.
    EXPECT_GT(Count(9, 24, 6, 14, 0xFFFFFF), 0);

    // Below the icon: black only, from (x + 16, y + 20).
    m_frame.ClearSurface(0x00808080);
    m_frame.DrawItem(10, 10, Apple(7, true), false, true);
    // For the icon at (10, 10) this starts at (26, 30), so black left of column 26 would be a
    // misplaced count.
    EXPECT_GT(Count(26, 30, 14, 16, 0x000000), 0);
    EXPECT_EQ(Count(0, 0, 26, 60, 0x000000), 0);
    EXPECT_EQ(Count(0, 0, 120, 60, 0xFFFFFF), 0);
}

TEST_F(FrameChrome, TheButtonBarGivesItsRowHeightAlsoWithoutRows) {
    PutInterfacePicture("유저인터페이스\\basic_interface\\btnbar_left.bmp", 6, 21, 0xFF404040);
    PutInterfacePicture("유저인터페이스\\basic_interface\\btnbar_mid.bmp", 10, 21, 0xFF505050);
    PutInterfacePicture("유저인터페이스\\basic_interface\\btnbar_right.bmp", 6, 21, 0xFF606060);
    // The return value is the height of one row, not of the bar. With two rows the bar fills the
    // bottom of the 60-pixel window from 60 - 2 x 21 = 18, so row 17 is still ground.
    EXPECT_EQ(m_frame.DrawButtonBar(0, 0), 21);
    EXPECT_EQ(At(60, 50), 0x808080u);
    EXPECT_EQ(m_frame.DrawButtonBar(0, 2), 21);
    EXPECT_EQ(At(60, 18), 0x505050u);
    EXPECT_EQ(At(60, 59), 0x505050u);
    EXPECT_EQ(At(60, 17), 0x808080u);
}

}  // namespace
