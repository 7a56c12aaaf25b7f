// The frame every guild page shares: six tabs under the title bar, the one
// placement record of the guild window and the switch from page to page
// (window 59 opens the page of the last tab). Pages draw below y 41.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UILabel;
struct GuildWndInfo;

class UIGuildWnd : public UIFrameWnd {
public:
    enum : int {
        UM_FITMENU = 30,
        UM_MENUSELECTED = 48,
        UM_OPENMENU = 49,
        UM_CHANGETAB = 69,
        kTabCount = 6,
        kListPage = 6,
        kTabBottom = 41,
    };
    // The rights bit a switch to each tab needs; 0 for none.
    static constexpr std::uint32_t kTabRights[kTabCount] = {0, 0x01, 0x02, 0, 0x10, 0x80};

    void StoreInfo() override;
    void OnCreate(int w, int h) override = 0;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // UM_SETWNDINFO (record), UM_REDRAW, UM_CHANGETAB (tab); others to the frame.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    virtual int GetPageIndex() const = 0;

    // The tab labels and the close button, once; asks for the rights while they
    // are unknown.
    void MakeTabs();
    void DrawTabs(int current);
    // The tab under a point of the tab row.
    static int TabAt(int x);
    // The switch to tab t: refused for the list page and without the tab's right.
    static void ChangeTab(int t);

    GuildWndInfo* m_wndInfo = nullptr;
    UILabel* m_tabLabel[kTabCount] = {};
};
