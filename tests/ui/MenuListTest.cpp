// The text tab strip: growth with its entries, choosing, drag reports, the
// rename box and its width check, and the open look of the current tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DibSurface.h"
#include "tests/support/NoBoxes.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIMenuList.h"

namespace {

// Drives a UIMenuList directly through its public calls and checks three things: its own fields,
// the messages its parent receives, and the pixels it draws. Strip() builds a Recorder parent,
// sets the strip up inside it and then adds the entries, so every test starts from a strip that
// already has a parent to report to. Recorder logs tab changes, drags and rename reports and
// passes every message on to the base class. Texts of modal boxes go to the global g_boxTexts
// instead. Tests clear these logs between steps, so a check sees only what the latest step caused.
class Recorder : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // For kDrawn, argument a is a text pointer, so it is logged only when non-zero and copied
        // into a string at once; the numeric slot then stays 0. The other two messages keep a as a
        // number.
        if (message == UM_TABCHANGED || message == UIMenuList::kDragged || (message == UIMenuList::kDrawn && a))
            sent.push_back({message, message == UIMenuList::kDrawn ? 0 : static_cast<int>(a),
                            message == UIMenuList::kDrawn ? reinterpret_cast<const char*>(a) : "",
                            static_cast<int>(b), static_cast<int>(c)});
        if (message == UM_RETURN) ++returns;
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    struct Sent {
        int message, a;
        std::string text;
        int b, c;
    };
    std::vector<Sent> sent;
    int returns = 0;
};

// Global because the box maker below is a lambda without captures. It outlives a single test, so
// SetUp empties it.
std::vector<std::string> g_boxTexts;

class MenuListFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_boxTexts.clear();
        // Returning null means no window is made; the test only needs the "title: text" line this
        // leaves behind.
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char* title) -> UIWindow* {
            g_boxTexts.push_back(std::string(title) + ": " + text);
            return nullptr;
        });
    }
    void TearDown() override {
        ConnectNoBoxMakers();
        UiFixture::TearDown();
    }
    // Each call makes a new parent and points m_parent at it, so after a second call the logs
    // belong to the newest strip only. The parent's width matters to the rename check; the entry
    // height is fixed at 20.
    UIMenuList* Strip(int layout, int parentWidth, const std::vector<std::string>& items, int canRename = 1) {
        m_parent = new Recorder;
        m_parent->Create(parentWidth, 200);
        windowMgr.AddWindow(m_parent);
        auto* strip = new UIMenuList;
        strip->Setup(layout, 0, 20, 0, canRename, 0, 0, 0, 0, 0, 0);
        m_parent->AddChild(strip);
        for (const std::string& item : items) strip->AddItem(item.c_str());
        return strip;
    }
    Recorder* m_parent = nullptr;
};

TEST_F(MenuListFixture, EntriesGrowToTheWidestTextAndNeverBelow25) {
    const std::string wide = "Whispers of the harbour";
    UIMenuList* strip = Strip(1, 600, {"a"});
    // One short entry falls back to the minimum of 25. The total is (25 - 1) * 1 + 1 = 25 wide,
    // and the height is the 20 from Setup plus 1.
    EXPECT_EQ(strip->m_itemWidth, 25);
    EXPECT_EQ(strip->m_w, 25);
    EXPECT_EQ(strip->m_h, 21);
    const int measured = strip->GetTextWidth(wide.c_str(), 0, 0, 12, false);
    strip->AddItem(wide.c_str());
    strip->AddItem("b");
    EXPECT_EQ(strip->m_itemWidth, measured + 8);
    // Neighbours share one border pixel, so each entry adds its width less 1 and the last border
    // adds 1: entries of 100 would give 99 * 3 + 1 = 298.
    EXPECT_EQ(strip->m_w, (measured + 8 - 1) * 3 + 1);
    EXPECT_EQ(strip->m_itemFills, (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(strip->m_curItem, 0);

    // RemoveItem returns the number of entries left. Index 3 is one past the last of three, so
    // like -1 it removes nothing.
    EXPECT_EQ(strip->RemoveItem(3), 3);
    EXPECT_EQ(strip->RemoveItem(-1), 3);
    EXPECT_EQ(strip->RemoveItem(0), 2);
    EXPECT_EQ(strip->m_items, (std::vector<std::string>{wide, "b"}));
    EXPECT_EQ(strip->m_itemWidth, measured + 8);  // sizes never shrink on removal
    EXPECT_EQ(strip->m_w, (measured + 8 - 1) * 2 + 1);

    // In a vertical layout the width stays at the 0 given to Setup and the height grows instead.
    UIMenuList* vertical = Strip(0, 600, {"ab"});
    EXPECT_EQ(vertical->m_itemWidth, 0);
    EXPECT_EQ(vertical->m_h, vertical->m_itemHeight);
    EXPECT_GE(vertical->m_itemHeight, 25);
}

// The current field is the entry expected to be current after the press.
struct PressCase {
    const char* name;
    int x, y;
    int current;
};

// Three entries of 25 x 20 in layout 1; entry 1 is current before the press.
const PressCase kPresses[] = {
    {"OnAnotherEntry", 55, 5, 2},
    {"OnTheCurrentEntry", 30, 5, 1},
    {"RightOfTheLastEntry", 200, 5, 1},
};

class MenuListPress : public MenuListFixture, public ::testing::WithParamInterface<PressCase> {};

// Entries start every 24 pixels, because they share borders: x 55 falls in entry 2 (48 and up), x
// 30 in entry 1, and x 200 lies beyond the strip's 73 pixels. A press that changes nothing must
// still report the current entry.
TEST_P(MenuListPress, EveryPressTellsTheWindow) {
    UIMenuList* strip = Strip(1, 400, {"a", "b", "c"});
    // Set directly, which sends no message, so the single report counted below comes from the
    // press.
    strip->m_curItem = 1;
    strip->OnLBtnDown(GetParam().x, GetParam().y);
    EXPECT_EQ(strip->m_curItem, GetParam().current);
    ASSERT_EQ(m_parent->sent.size(), 1u);
    EXPECT_EQ(m_parent->sent[0].message, UM_TABCHANGED);
    EXPECT_EQ(m_parent->sent[0].a, GetParam().current);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), strip);
    strip->OnLBtnUp(0, 0);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuListPress, ::testing::ValuesIn(kPresses),
                         [](const auto& test) { return std::string(test.param.name); });

// Distance is measured from the last reported point, not from the last move, so the order of the
// rows matters: 14 is 6 left of the reported 20, but only 2 left of the unreported 16.
TEST_F(MenuListFixture, DragReportsNeedMoreThanFivePixelsLeftOrUp) {
    struct Move {
        int x, y;
        bool reported;
    };
    const Move moves[] = {
        {20, 10, true},   // the first move always reports
        {16, 7, false},   // 4 left, 3 up
        {14, 10, true},   // 6 left of the last report
        {40, 40, false},  // right and down never report
        {14, 3, true},    // 7 up
    };
    UIMenuList* strip = Strip(1, 400, {"a", "b"});
    strip->OnMouseMove(20, 10);  // without the capture: nothing
    EXPECT_TRUE(m_parent->sent.empty());
    // Takes the capture that reports depend on and makes entry 1 current, which is the value each
    // report then carries. The tab change it sends is cleared before the moves.
    strip->OnLBtnDown(30, 5);
    m_parent->sent.clear();
    for (const Move& m : moves) {
        strip->OnMouseMove(m.x, m.y);
        EXPECT_EQ(m_parent->sent.size(), m.reported ? 1u : 0u) << m.x << "," << m.y;
        if (!m_parent->sent.empty()) {
            EXPECT_EQ(m_parent->sent[0].message, UIMenuList::kDragged);
            EXPECT_EQ(m_parent->sent[0].a, 1);
        }
        m_parent->sent.clear();
    }
}

// A rename passes only if four entries at the new name's width, plus 90, stay below the window
// width. With a name 30 wide that is 38 * 4 + 90 = 242, so a window of 243 accepts it and one of
// 242 refuses.
TEST_F(MenuListFixture, RenameAcceptsANameThatStillFitsTheWindow) {
    const std::string name = "Trade";
    struct Case {
        int slack;  // the window width less 90 less (name width + 8) x 4
        bool accepted;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        g_boxTexts.clear();
        // Measures the name with the same text arguments before the strip exists, because the
        // parent's width has to be known first.
        UIWindow probe;
        probe.Create(10, 10);
        const int width = (probe.GetTextWidth(name.c_str(), 0, 0, 12, false) + 8) * 4 + 90 + c.slack;
        UIMenuList* strip = Strip(1, width, {"a", "b", "c", "d"});
        strip->m_curItem = 2;
        const int formerWidth = strip->m_w;
        strip->OnLBtnDblClk(60, 5);
        ASSERT_EQ(windowMgr.GetFocusWindow(), strip->m_editBox);
        // Entry 2 starts at 24 * 2 = 48; the box sits 2 pixels inside it and is 4 narrower than
        // the entry.
        EXPECT_EQ(strip->m_editBox->m_x, (25 - 1) * 2 + 2);
        EXPECT_EQ(strip->m_editBox->m_y, 2);
        EXPECT_EQ(strip->m_editBox->m_w, 21);
        EXPECT_STREQ(strip->m_editBox->GetText(), "c");
        strip->m_editBox->SetText(name.c_str());
        strip->m_editBox->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        // The closed rename box is parked at x -100, whether the name was accepted or refused.
        EXPECT_EQ(strip->m_editBox->m_x, -100);
        EXPECT_EQ(m_parent->returns, 0) << "the rename box's Return stays in the strip";
        if (c.accepted) {
            EXPECT_EQ(strip->m_items[2], name);
            ASSERT_EQ(m_parent->sent.size(), 1u);
            EXPECT_EQ(m_parent->sent[0].text, name);
            EXPECT_EQ(m_parent->sent[0].b, 2);
            // The report carries the former width only when the strip became narrower, otherwise
            // 0.
            EXPECT_EQ(m_parent->sent[0].c, strip->m_w < formerWidth ? formerWidth : 0);
            EXPECT_TRUE(g_boxTexts.empty());
        } else {
            EXPECT_EQ(strip->m_items[2], "c");
            EXPECT_TRUE(m_parent->sent.empty());
            ASSERT_EQ(g_boxTexts.size(), 1u);
            // A match at position 0 means the line starts with the box title "message".
            EXPECT_EQ(g_boxTexts[0].rfind("message: ", 0), 0u);
        }
        windowMgr.SetFocusWindow(nullptr);
    }
}

// Layouts 0 and 2 are vertical and refuse even with renaming allowed; layouts 1 and 3 are
// horizontal and refuse here because canRename is 0.
TEST_F(MenuListFixture, DoubleClicksOpenNoBoxInVerticalLayoutsOrWithoutRenaming) {
    struct Case {
        int layout, canRename;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{1, 0}, Case{3, 0}}) {
        UIMenuList* strip = Strip(c.layout, 400, {"a", "b"}, c.canRename);
        strip->OnLBtnDblClk(3, 3);
        EXPECT_EQ(strip->m_editBox->m_x, -100) << c.layout;
        EXPECT_NE(windowMgr.GetFocusWindow(), strip->m_editBox);
    }
    UIMenuList* strip = Strip(3, 400, {"a", "b"});
    strip->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // not from the open box: passed on
    EXPECT_EQ(m_parent->returns, 1);
}

// Needs a window that already has a surface. Rows are taken as exactly the surface width apart,
// and the top byte is masked off so only the colour is compared.
std::uint32_t Pixel(UIWindow* window, int x, int y) {
    return window->m_surface->GetPixels()[y * static_cast<int>(window->m_surface->GetWidth()) + x] & 0xFFFFFF;
}

// GDI order to the surface's RGB.
constexpr std::uint32_t Rgb(std::uint32_t gdi) { return (gdi & 0xFF) << 16 | (gdi & 0xFF00) | (gdi >> 16 & 0xFF); }

TEST_F(MenuListFixture, TheCurrentTabIsOpenTowardTheContent) {
    // GDI order keeps red in the low byte, so line is red, current is green and other is blue.
    // Three distinct colours show which part painted a pixel.
    const std::uint32_t line = 0x0000FF, current = 0x00FF00, other = 0xFF0000;
    for (int layout = 0; layout < 4; ++layout) {
        m_parent = new Recorder;
        m_parent->Create(300, 300);
        windowMgr.AddWindow(m_parent);
        auto* strip = new UIMenuList;
        const bool horizontal = layout == 1 || layout == 3;
        // Horizontal strips get a fixed height and vertical ones a fixed width; the 0 is the side
        // the strip works out itself.
        strip->Setup(layout, horizontal ? 0 : 25, horizontal ? 20 : 0, 0, 0, current, other, line, 0x808080, 0, 0);
        m_parent->AddChild(strip);
        // The first entry added is the current one, so "a" is the open tab and "b" the other.
        strip->AddItem("a");
        strip->AddItem("b");
        strip->OnDraw();
        // The boundary line beside the content, at the other entry and at the current one.
        int otherX = 0, otherY = 0, currentX = 0, currentY = 0;
        if (horizontal) {
            // The content lies below layout 1 and above layout 3, so the shared edge is the last
            // row or row 0. Sampling mid-entry, at 12 and 37 for a width of 25, keeps clear of the
            // borders between entries.
            const int y = layout == 1 ? strip->m_h - 1 : 0;
            otherX = strip->m_itemWidth + strip->m_itemWidth / 2;
            currentX = strip->m_itemWidth / 2;
            otherY = currentY = y;
        } else {
            // The same for vertical strips: the edge is the last column in layout 0 and column 0
            // in layout 2.
            const int x = layout == 0 ? strip->m_w - 1 : 0;
            otherY = strip->m_itemHeight + strip->m_itemHeight / 2;
            currentY = strip->m_itemHeight / 2;
            otherX = currentX = x;
        }
        EXPECT_EQ(Pixel(strip, otherX, otherY), Rgb(line)) << "layout " << layout;
        EXPECT_EQ(Pixel(strip, currentX, currentY), Rgb(current)) << "layout " << layout;
    }
}

}  // namespace
