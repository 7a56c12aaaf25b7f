// The chat line list variants: background, mouse and bars per class, the
// right button, the selection box, the mail list's prefix wrap, its view that
// can stay put, and the right-to-left layout of service 19.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/config/ClientInfo.h"
#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "ui/controls/UIDialScrollBar.h"
#include "ui/controls/UIDialScrollBar1.h"

namespace {

// Fixture for the list classes: tests make lists under a recording owner window, call their mouse
// and drawing handlers directly, then read back fields, the owner's log or surface pixels.
class ChatVariants : public UiFixture {
protected:
    // The service type and the right-to-left flag outlive a test. Setting them back to 0 here also
    // covers a test that an ASSERT ended early.
    void TearDown() override {
        g_serviceType = 0;
        windowMgr.m_rightToLeft = 0;
        UiFixture::TearDown();
    }
    // 300 x 140 at (10, 10) in a recording window: ten lines of 14.
    template <class List>
    List* Make(int transparentFlag = 0) {
        // Each call makes a new owner and overwrites the member, so loops that call Make again
        // clear the windows at the end of a round.
        owner = Top("owner", 0, 0, 400, 300);
        auto* list = new List;
        list->Create(10, 10, 300, 140, transparentFlag);
        owner->AddChild(list);
        return list;
    }
    EventWindow* owner = nullptr;
};

// One row per list class: how to make it and what it must look like. The make pointer lets one
// test body handle the classes through their base.
struct KindCase {
    const char* name;
    UIChatListBox* (*make)();
    // The expected m_isTransparent, which must come out the same whether Create is given 0 or 1.
    int transparent;
    bool mouseThrough;
    const std::type_info* vertical;
    const std::type_info* horizontal;
    // Distance of the vertical bar's x from the right edge and of the horizontal bar's y from the
    // bottom edge. An inset of 13 in a 300 x 140 list gives 287 and 127.
    int barInset;
};

// A constructor has no address, so each instantiation supplies a plain function for the table.
template <class T>
UIChatListBox* New() {
    return new T;
}

const KindCase kKinds[] = {
    {"Plain", &New<UIChatListBox>, 1, true, &typeid(UIDialScrollBar), &typeid(UIDialScrollBar), 13},
    {"White", &New<UIChatListBox2>, 0, false, &typeid(UIScrollBar), &typeid(UIDialScrollBar), 13},
    {"Selecting", &New<UIChatListBox3>, 0, false, &typeid(UIScrollBar), &typeid(UIDialScrollBar), 13},
    {"Mail", &New<UIChatListBoxEx>, 0, false, &typeid(UIDialScrollBar1), &typeid(UIDialScrollBar1), 10},
};

class ChatKinds : public ChatVariants, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ChatKinds, BackgroundMouseAndBars) {
    const KindCase& k = GetParam();
    owner = Top("owner", 0, 0, 400, 300);
    for (const int flag : {0, 1}) {
        UIChatListBox* list = k.make();
        list->Create(10, 10, 300, 140, flag);
        owner->AddChild(list);
        EXPECT_EQ(list->m_isTransparent, k.transparent) << "flag " << flag;
        EXPECT_EQ(list->IsMouseThrough(), k.mouseThrough);
        ASSERT_NE(list->m_scrollBar, nullptr);
        // Comparing typeid asks for the exact class; a dynamic_cast would also accept a class
        // derived from the expected one.
        EXPECT_EQ(typeid(*list->m_scrollBar), *k.vertical);
        EXPECT_EQ(typeid(*list->m_hScrollBar), *k.horizontal);
        EXPECT_EQ(list->m_scrollBar->m_x, 300 - k.barInset);
        EXPECT_EQ(list->m_hScrollBar->m_y, 140 - k.barInset);
        // The bars must follow the new size: with an inset of 13 they move to x 187 and y 87.
        list->Resize(200, 100);
        EXPECT_EQ(list->m_scrollBar->m_x, 200 - k.barInset);
        EXPECT_EQ(list->m_hScrollBar->m_y, 100 - k.barInset);
        EXPECT_EQ(list->m_rowHeight, 14);
        // The list goes before the next flag is tried, so two lists never share the owner.
        owner->DeleteChild(list);
    }
}

// The generated names become part of the test names, so the table's names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Classes, ChatKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChatVariants, RightButtonGoesToTheParent) {
    auto* white = Make<UIChatListBox2>();
    // Drops what making the windows logged, so the next Take holds the button release alone.
    Take();
    white->OnRBtnUp(5, 7);
    // The release reaches the owner in its own coordinates: 5,7 plus the list's position 10,10
    // gives 15,17.
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.rup:15,17"});

    // Made by hand, since Make would replace the owner. It starts at y 160, below the first list's
    // end at 150.
    auto* selecting = new UIChatListBox3;
    selecting->Create(10, 160, 300, 70, 0);
    owner->AddChild(selecting);
    for (int i = 0; i < 3; ++i) selecting->AddLine(("line " + std::to_string(i)).c_str(), 0, nullptr);
    // Rows are 14 high, so y 20 falls in row 1. Three rows end near y 42, which leaves y 60 on no
    // line and clears the selection.
    selecting->OnRBtnDown(5, 20);
    EXPECT_EQ(selecting->m_curSel, 1);
    selecting->OnLBtnDown(5, 60);  // below the last line
    EXPECT_EQ(selecting->m_curSel, -1);
    Take();
    selecting->OnRBtnUp(5, 7);
    // This class answers the release with message 49 to its parent instead of passing the click
    // on.
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.msg49:0"});
}

// Pixels of the surface's rectangle in one colour (0xRRGGBB as the surface holds it).
int CountColour(const UIWindow* w, int left, int top, int right, int bottom, std::uint32_t rgb) {
    // The rectangle is half open and not clipped, so it must lie inside the window. Rows are m_w
    // pixels apart, and the top byte is masked off before comparing.
    int n = 0;
    const std::uint32_t* px = w->m_surface->GetPixels();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += (px[y * w->m_w + x] & 0xFFFFFF) == rgb;
    return n;
}

// Text pixels in the rectangle: every channel dark.
int CountDark(const UIWindow* w, int left, int top, int right, int bottom) {
    // Only left and right are clipped to the window; top and bottom must already fit. White and
    // the selection colour 0x32C8C8 both have channels above 0x60 and do not count.
    int n = 0;
    const std::uint32_t* px = w->m_surface->GetPixels();
    for (int y = top; y < bottom; ++y)
        for (int x = std::max(0, left); x < std::min(right, w->m_w); ++x) {
            const std::uint32_t p = px[y * w->m_w + x];
            n += (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && ((p >> 16) & 0xFF) < 0x60;
        }
    return n;
}

TEST_F(ChatVariants, SelectionBoxOnlyInTheSelectingList) {
    auto* white = Make<UIChatListBox2>();
    auto* selecting = new UIChatListBox3;
    selecting->Create(10, 160, 300, 70, 0);
    owner->AddChild(selecting);
    for (UIChatListBox* list : {static_cast<UIChatListBox*>(white), static_cast<UIChatListBox*>(selecting)}) {
        for (int i = 0; i < 3; ++i) list->AddLine("line", 0x000000, nullptr);
        // Both lists select row 1 from y 15, so any difference in the pixels comes from drawing
        // and not from the selection.
        list->OnLBtnDown(5, 15);
        EXPECT_EQ(list->m_curSel, 1);
        list->OnDraw();
    }
    // GDI 0xC8C832 is 0x32C8C8 on the surface; white everywhere else.
    EXPECT_EQ(CountColour(white, 0, 0, 280, 60, 0x32C8C8), 0);
    // The width of 280 stays left of the vertical bar at 287. Of 280 x 60 = 16800 pixels more than
    // 11200 must be white, which leaves room for the text.
    EXPECT_GT(CountColour(white, 0, 0, 280, 60, 0xFFFFFF), 280 * 40);
    EXPECT_GT(CountColour(selecting, 0, 15, 280, 29, 0x32C8C8), 280 * 10);
    EXPECT_EQ(CountColour(selecting, 0, 0, 280, 14, 0x32C8C8), 0);
}

TEST_F(ChatVariants, RightToLeftLinesEndNineteenPixelsFromTheEdge) {
    // The right-hand layout needs both service 19 and the flag; the other two rows each lack one
    // of them.
    const struct {
        int service;
        std::uint8_t flag;
        bool right;
    } cases[] = {{19, 1, true}, {19, 0, false}, {5, 1, false}};
    for (const auto& c : cases) {
        g_serviceType = c.service;
        windowMgr.m_rightToLeft = c.flag;
        auto* list = Make<UIChatListBox2>();
        list->AddLine("WWWW", 0x000000, nullptr);
        list->OnDraw();
        const int tw = list->GetTextWidth("WWWW", 0, 0, 12, false);
        // With a text width of 40, the right-hand layout starts at 300 - 40 - 19 = 241 and ends at
        // 281. Otherwise the text starts at 2.
        const int left = c.right ? 300 - tw - 19 : 2;
        // Without this check the two zero counts below would also pass on a list that drew
        // nothing.
        EXPECT_GT(CountDark(list, left, 3, left + tw, 17), 10) << c.service << int{c.flag};
        EXPECT_EQ(CountDark(list, 0, 0, left - 1, 17), 0) << c.service << int{c.flag};
        EXPECT_EQ(CountDark(list, left + tw + 1, 0, 300, 17), 0) << c.service << int{c.flag};
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(ChatVariants, MailListWrapsLessThePrefixAndCutsTheLineEnd) {
    auto* list = Make<UIChatListBoxEx>();
    const std::string text = "the harbour master writes that the ferry leaves at dawn and returns before the tide turns";
    list->AddWrappedText(text.c_str(), 0x112233, "> ");
    ASSERT_GT(list->RowCount(), 1);
    std::string joined;
    for (const std::string& row : list->m_items) {
        // Stops at a row without the prefix, as substr(2) below would throw on a row shorter than
        // two characters.
        ASSERT_EQ(row.compare(0, 2, "> "), 0) << row;
        // The limit of 300 - 48 = 252 pixels holds for the text without its prefix.
        EXPECT_LE(list->GetTextWidth(row.c_str() + 2, 0, 0, 12, false), 300 - 48) << row;
        joined += row.substr(2);
    }
    // The rows joined again give the exact text, so the blanks at the breaks must stay in the
    // rows.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(list->m_colors.size(), list->m_items.size());
    EXPECT_TRUE(list->m_extras.empty());

    list->ClearItems();
    // The line end splits the text and is dropped whole: neither row keeps a \r or \n.
    list->AddWrappedText("first\r\nsecond", 0, "");
    EXPECT_EQ(list->m_items, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ChatVariants, MailListViewFollowsOnlyWithAutoScroll) {
    for (const int autoScroll : {1, 0}) {
        auto* list = Make<UIChatListBoxEx>();
        list->m_autoScroll = autoScroll;
        for (int i = 0; i < 15; ++i) list->AddLine2(("line " + std::to_string(i)).c_str(), 0);
        // Ten of the 15 lines fit, so the last full view starts at row 5. The bar's maximum is 5
        // in both modes; only the view differs.
        EXPECT_EQ(list->m_topRow, autoScroll ? 5 : 0) << autoScroll;
        EXPECT_EQ(list->m_scrollBar->m_maxPos, 5);
        // The bar's position only, lowered to its maximum; the view stays.
        const int top = list->m_topRow;
        list->SetScrollPos(50);
        EXPECT_EQ(list->m_scrollBar->m_pos, 5);
        list->SetScrollPos(2);
        EXPECT_EQ(list->m_scrollBar->m_pos, 2);
        EXPECT_EQ(list->m_topRow, top);
        // The resize keeps the view too.
        list->Resize(300, 70);
        // Five rows fit now and the end of the list would need top row 10, yet the view does not
        // move.
        EXPECT_EQ(list->m_topRow, top);
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(ChatVariants, MailListAtTheLimitKeepsTheNewerHalf) {
    auto* list = Make<UIChatListBoxEx>();
    // Each colour equals its line number, so the checks below show that texts and colours were cut
    // at the same place: 0 to 119 go, 120 to 240 stay, 121 in all.
    for (int i = 0; i < 241; ++i) list->AddLine2(("line " + std::to_string(i)).c_str(), static_cast<std::uint32_t>(i));
    ASSERT_EQ(list->RowCount(), 121);
    EXPECT_EQ(list->m_items.front(), "line 120");
    EXPECT_EQ(list->m_colors.front(), 120u);
    EXPECT_EQ(list->m_items.back(), "line 240");
    EXPECT_EQ(list->m_colors.size(), 121u);
}

}  // namespace
