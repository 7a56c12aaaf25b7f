// The pop-up menu: half-rows, hover, choosing by entry, the owner or the
// current mode told, staying on the screen; and the drop-down host.
#include "tests/wnd/social/SocialWndFixture.h"

#include "session/ModeMsgId.h"
#include "session/WindowId.h"
#include "ui/controls/UIFramedListBox.h"
#include "wnd/social/UIDropDownListWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"

using namespace socialtest;

namespace {

class PopupMenu : public SocialWndFixture {
protected:
    // A menu of the entries ("-" for a separator), fitted.
    static UIPopupMenuWnd* Menu(std::initializer_list<const char*> entries) {
        auto* menu = dynamic_cast<UIPopupMenuWnd*>(windowMgr.MakeWindow(WID_POPUPMENU));
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        for (const char* e : entries) {
            if (std::string(e) == "-") menu->SendMsg(nullptr, UIPopupMenuWnd::UM_ADDSEPARATOR, 0, 0, 0);
            else menu->SendMsg(nullptr, UM_ADDITEM, Arg(e), 0, 0);
        }
        menu->SendMsg(nullptr, UIPopupMenuWnd::UM_FITSIZE, 0, 0, 0);
        return menu;
    }
};

TEST_F(PopupMenu, ClicksChooseTheEntryUnderTheHalfRow) {
    struct Case {
        int y;
        int sent;  // the entry the mode is told, -1 for nothing
    } const kCases[] = {{0, 0}, {13, 0}, {15, -1}, {22, 1}, {34, 1}, {35, -1}, {-1, -1}};
    for (const Case& c : kCases) {
        UIPopupMenuWnd* menu = Menu({"Alpha", "-", "Beta"});
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_h, 35);
        EXPECT_EQ(menu->m_entries, (std::vector<std::string>{"Alpha", "Alpha", "-", "Beta", "Beta"}));
        const auto sent = WithMode([&] { menu->OnLBtnUp(5, c.y); });
        if (c.sent < 0) {
            EXPECT_TRUE(sent.empty()) << c.y;
            EXPECT_TRUE(Exists(WID_POPUPMENU)) << "a miss leaves the menu open, y " << c.y;
        } else {
            EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_POPUP_MENU_CMD, c.sent, 0, 0}})) << c.y;
            Frame();
            EXPECT_FALSE(Exists(WID_POPUPMENU)) << c.y;
        }
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(PopupMenu, EqualNeighboursAndADashTextStayEntriesOfTheirOwn) {
    UIPopupMenuWnd* menu = Menu({"Same", "Same", "-", "-"});
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, UM_ADDITEM, Arg("-"), 0, 0);  // a text entry that reads "-"
    EXPECT_EQ(menu->EntryAt(0), 0);
    EXPECT_EQ(menu->EntryAt(2), 1);
    EXPECT_EQ(menu->EntryAt(4), -1);
    EXPECT_EQ(menu->EntryAt(5), -1);
    EXPECT_EQ(menu->EntryAt(6), 2);
    EXPECT_EQ(menu->EntryAt(7), 2);
}

TEST_F(PopupMenu, TheChoiceGoesToALiveOwnerOrNowhere) {
    // An owner that is open takes the choice: the mode hears nothing.
    UIPopupMenuWnd* menu = Menu({"One"});
    ASSERT_NE(windowMgr.MakeWindow(WID_SAYDIALOG), nullptr);
    menu->SendMsg(nullptr, UM_SETPARENTID, WID_SAYDIALOG, 0, 0);
    EXPECT_TRUE(WithMode([&] { menu->OnLBtnUp(2, 2); }).empty());
    windowMgr.RemoveAllWindows();
    // An owner that closed meanwhile: nobody is told, and the menu still closes.
    menu = Menu({"One"});
    menu->SendMsg(nullptr, UM_SETPARENTID, WID_SAYDIALOG, 0, 0);
    EXPECT_TRUE(WithMode([&] { menu->OnLBtnUp(2, 2); }).empty());
    Frame();
    EXPECT_FALSE(Exists(WID_POPUPMENU));
}

TEST_F(PopupMenu, SizeHoverAndStayingOnTheScreen) {
    UIPopupMenuWnd* menu = Menu({"x"});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_w, 26);  // the narrowest menu: 20 + 6
    EXPECT_EQ(menu->m_h, 14);
    menu->OnMouseHover(3, 9);
    EXPECT_EQ(menu->m_hover, 1);
    menu->OnMouseHover(3, 40);
    EXPECT_EQ(menu->m_hover, -1);
    struct Case {
        int x, y, wantX, wantY;
    } const kCases[] = {
        {100, 100, 100, 100},
        {630, 100, 630 - 26 - 2, 100},  // 10 pixels from the right edge: left of the point
        {100, 470, 100, 470 - 14 - 2},
        {614, 466, 614, 466},  // just fits
    };
    for (const Case& c : kCases) {
        menu->Move(c.x, c.y);
        EXPECT_EQ(menu->m_x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(menu->m_y, c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(PopupMenu, TheDropDownHostHandsEverythingToItsList) {
    auto* host = dynamic_cast<UIDropDownListWnd*>(windowMgr.MakeWindow(WID_DROPDOWNLIST));
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->m_list, nullptr);
    for (const char* e : {"red", "green", "blue"}) host->SendMsg(nullptr, UM_ADDITEM, Arg(e), 0, 0);
    host->SendMsg(nullptr, UM_SETCURSEL, 2, 0, 0);
    host->SendMsg(nullptr, UM_SETPARENTID, WID_SAYDIALOG, 0, 0);
    host->Resize(74, 48);
    EXPECT_EQ(host->m_list->RowCount(), 3);
    EXPECT_EQ(host->m_list->m_curSel, 2);
    EXPECT_EQ(host->m_list->m_ownerId, WID_SAYDIALOG);
    EXPECT_EQ(host->m_list->m_w, 74);
    EXPECT_EQ(host->m_list->m_h, 48);
}

}  // namespace
