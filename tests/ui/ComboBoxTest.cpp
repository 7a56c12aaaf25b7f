// The combo box and the pop-up drop-down list: opening, picking with the
// mouse, Up, Down and Return, scrolling the highlight into view, the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/device/DibSurface.h"
#include "tests/support/KeptWindows.h"
#include "tests/ui/UiPictures.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIColorDropList.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIFramedListBox.h"
#include "ui/controls/UILabel.h"

namespace {

// The arrow bitmaps, 13 x 16.
void WriteArrowBitmaps() {
    // The pictures must be there before a combo is made: the tests expect an arrow 13 wide like
    // them, at x 100 - 13 = 87.
    for (const char* name : {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"})
        PutInterfacePicture(std::string("유저인터페이스\\basic_interface\\") + name + ".bmp", 13, 16, 0xFF808080);
}

class ComboFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        WriteArrowBitmaps();
        m_form = Top("form", 0, 0, 300, 300);
    }
    // The box sits at 10,10 in a form at 0,0, so a screen point is the box's own point plus 10.
    // The arrow covers screen x 97 to 109.
    UIComboBox* Combo() {
        auto* combo = new UIComboBox;
        combo->Create(100, 16);
        combo->Move(10, 10);
        m_form->AddChild(combo);
        combo->AddItem("one", 0x0000FF);
        combo->AddItem("two", 0xFF0000);
        return combo;
    }
    // Moves to the point before pressing, then presses and releases in separate steps, as the
    // lists take a pick on the release.
    void Click(int x, int y) {
        MouseStep(x, y);
        MouseStep(x, y, true);
        MouseStep(x, y, false);
    }
    EventWindow* m_form = nullptr;
};

TEST_F(ComboFixture, TheArrowOpensTheListAndAPickFillsTheLabelAndCloses) {
    UIComboBox* combo = Combo();
    EXPECT_EQ(combo->m_button->m_w, 13);
    EXPECT_EQ(combo->m_button->m_x, 87);
    // The arrow's command id. Other tests send UM_COMMAND with 211 to open the list without a
    // mouse.
    EXPECT_EQ(combo->m_button->m_id, 211);
    EXPECT_EQ(combo->m_list->m_y, 16);
    EXPECT_EQ(combo->m_list->m_h, 40);
    EXPECT_EQ(combo->GetText(), "(NO SELECT)");
    EXPECT_EQ(combo->m_list->m_rowColors, (std::vector<std::uint32_t>{0x0000FF, 0xFF0000}));

    Click(10 + 92, 10 + 5);
    EXPECT_EQ(combo->m_isOpen, 1);
    // Opening makes the box itself taller, 16 for the label plus 40 for the list, so the list's
    // area can be hit.
    EXPECT_EQ(combo->m_h, 56);

    MouseStep(20, 10 + 16 + 16 + 4);  // over the second row
    EXPECT_EQ(combo->m_list->m_curSel, 1);
    // A move to y 200, outside the list, drops the highlight instead of leaving it on the last
    // row.
    combo->m_list->OnMouseMove(5, 200);
    EXPECT_EQ(combo->m_list->m_curSel, -1);

    Take();
    Click(20, 10 + 16 + 16 + 4);
    EXPECT_EQ(combo->GetText(), "two");
    EXPECT_EQ(combo->m_isOpen, 0);
    EXPECT_EQ(combo->m_h, 16);
    const auto events = Take();
    // The form is told of the pick by message 39 with the row's index, here 1.
    EXPECT_NE(std::find(events.begin(), events.end(), "form.msg39:1"), events.end());

    // Closed, the list lies outside the box and is not hit.
    Click(20, 10 + 16 + 4);
    EXPECT_EQ(combo->GetText(), "two");
}

TEST_F(ComboFixture, APickBelowTheRowsKeepsTheListOpen) {
    UIComboBox* combo = Combo();
    combo->SendMsg(nullptr, UM_COMMAND, 211, 0, 0);
    Take();
    // The point is inside the list's height of 40, but 35 / 16 gives row 2 and only rows 0 and 1
    // exist.
    combo->m_list->OnLBtnUp(5, 35);  // a third row that does not exist
    EXPECT_EQ(combo->m_list->m_curSel, -1);
    EXPECT_EQ(combo->m_isOpen, 1);
    EXPECT_EQ(combo->GetText(), "(NO SELECT)");
    EXPECT_TRUE(Take().empty());
    combo->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 7, 0, 0);  // a row past the end changes nothing
    EXPECT_EQ(combo->m_isOpen, 1);
    // Selecting from code must update both the label and the highlighted row.
    combo->SelectItem(0);
    EXPECT_EQ(combo->GetText(), "one");
    EXPECT_EQ(combo->m_list->m_curSel, 0);
}

TEST_F(ComboFixture, APickInTheComboClosesAnOpenPopUpToo) {
    UIComboBox* combo = Combo();
    // The pop-up is a window of its own, not a child of the combo, so the pick has to close it
    // through the manager.
    ASSERT_NE(windowMgr.MakeWindow(WID_DROPDOWNLIST), nullptr);
    combo->SendMsg(nullptr, UM_COMMAND, 211, 0, 0);
    combo->m_list->OnLBtnUp(5, 3);
    EXPECT_EQ(combo->GetText(), "one");
    EXPECT_EQ(windowMgr.GetWindow(WID_DROPDOWNLIST), nullptr);
}

// The corner pieces are copied as they are: their key-coloured pixels stay
// key-coloured (see-through), they do not let the fill show.
TEST_F(ComboFixture, TheDropListCornersAreCopiedKeyPixelsAndAll) {
    // The whole corner is key-coloured: drawn with see-through pixels it would vanish and show the
    // fill at 1,1 and 3,3. The picture is 4 x 4, so 5,5 lies outside it.
    PutInterfacePicture("유저인터페이스\\basic_interface\\sysboxs_lu.bmp", 4, 4, 0xFFFF00FF);
    auto* list = new UIFramedListBox;
    list->Create(0, 0, 60, 40, 0);
    m_form->AddChild(list);
    list->OnDraw();
    const auto Rgb = [&](int x, int y) { return list->m_surface->GetPixels()[y * list->m_w + x] & 0xFFFFFFu; };
    EXPECT_EQ(Rgb(1, 1), 0xFF00FFu);
    EXPECT_EQ(Rgb(3, 3), 0xFF00FFu);
    EXPECT_NE(Rgb(5, 5), 0xFF00FFu);  // the fill beside the corner
}

// Five rows, three shown (48 pixels of 16).
struct DropCase {
    const char* name;
    int rows;
    // The row selected before the message; -1 stands for none and goes with the empty list.
    int startSel;
    int message, value;
    int curSel, topRow;
};

// The view moves only as far as needed: with three rows shown, row 3 needs top row 1 and row 4
// needs top row 2. Out-of-range values are held to the nearest row, 99 to 4 and -3 to 0.
const DropCase kDrops[] = {
    {"DownScrollsTheNextRowIn", 5, 2, UM_SELNEXT, 0, 3, 1},
    {"DownStopsAtTheLastRow", 5, 4, UM_SELNEXT, 0, 4, 2},
    {"UpStopsAtTheFirstRow", 5, 0, UM_SELPREV, 0, 0, 0},
    {"SetCurSelScrollsIntoView", 5, 0, UM_SETCURSEL, 4, 4, 2},
    {"SetCurSelClampsHigh", 5, 0, UM_SETCURSEL, 99, 4, 2},
    {"SetCurSelClampsLow", 5, 2, UM_SETCURSEL, -3, 0, 0},
    {"DownOnAnEmptyListIsIgnored", 0, -1, UM_SELNEXT, 0, -1, 0},
    {"UpOnAnEmptyListIsIgnored", 0, -1, UM_SELPREV, 0, -1, 0},
};

class DropList : public ComboFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropList, TheHighlightStaysInView) {
    const DropCase& c = GetParam();
    auto* list = new UIFramedListBox;
    // The qualified call picks the two-argument Create of the base. The height of 48 fixes the
    // view at three rows.
    list->UIWindow::Create(120, 48);
    m_form->AddChild(list);
    const std::string names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < c.rows; ++i)
        list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(names[i].c_str()), 0, 0);
    // Going through the message also scrolls the start row into view, so row 4 begins with top row
    // 2.
    if (c.startSel >= 0) list->SendMsg(nullptr, UM_SETCURSEL, c.startSel, 0, 0);
    // The empty cases send no start message, so the field is set directly to make them begin at
    // -1.
    list->m_curSel = c.startSel;
    list->SendMsg(nullptr, c.message, c.value, 0, 0);
    EXPECT_EQ(list->m_curSel, c.curSel);
    EXPECT_EQ(list->m_topRow, c.topRow);
    // Nothing is checked after this; drawing must simply get through, also with an empty list.
    list->OnDraw();
}

INSTANTIATE_TEST_SUITE_P(Cases, DropList, ::testing::ValuesIn(kDrops),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ComboFixture, ReturnGoesToTheOwnerByIdAndClosesThePopUp) {
    // Return is sent on only for owner 40. With 182 nothing reaches the logging window, but the
    // pop-up closes all the same.
    struct Case {
        int ownerId;
        bool sent;
    };
    for (const Case& c : {Case{40, true}, Case{182, false}}) {
        UIWindow* host = windowMgr.MakeWindow(WID_DROPDOWNLIST);
        ASSERT_NE(host, nullptr);
        // The merchant item window is the owner that logs.
        auto* owner = KeepWindow<EventWindow>(WID_MERCHANTITEM, &log, "owner");
        // Making the id must hand back the kept window, or the log would not show what the owner
        // receives.
        ASSERT_EQ(windowMgr.MakeWindow(WID_MERCHANTITEM), owner);
        auto* list = new UIFramedListBox;
        list->UIWindow::Create(120, 48);
        host->AddChild(list);
        list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>("x"), 0, 0);
        list->SendMsg(nullptr, UM_SETCURSEL, 0, 0, 0);
        // The list knows its owner only by this id, as its real parent is the pop-up window.
        list->SendMsg(nullptr, UM_SETPARENTID, c.ownerId, 0, 0);
        Take();
        EXPECT_EQ(list->SendMsg(nullptr, UM_RETURN, 0, 0, 0), 0);
        const auto events = Take();
        EXPECT_EQ(std::find(events.begin(), events.end(), "owner.msg39:0") != events.end(), c.sent) << c.ownerId;
        EXPECT_EQ(windowMgr.GetWindow(WID_DROPDOWNLIST), nullptr);
        windowMgr.DeleteWindow(WID_MERCHANTITEM);
        // Deleting only queues a window; the input step carries it out, so the next round starts
        // with new ones.
        MouseStep(200, 200);  // the queued windows go
    }
}

}  // namespace
