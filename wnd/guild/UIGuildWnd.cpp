/*
 * Draws the frame and tab row that the guild pages share, and moves between pages by replacing one
 * window with another. A press on the tab row becomes UM_CHANGETAB, which SendMsg hands to
 * ChangeTab; that deletes WID_GUILD and makes the window whose id is WID_GUILDINFO plus the tab
 * number. Placement lives in GUILDWNDINFO: UM_SETWNDINFO must attach it before StoreInfo can write
 * the position, size and page back.
 */
#include "wnd/guild/UIGuildWnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/GuildWndSupport.h"

namespace {

constexpr int kTabCaption = 340;
constexpr int kTabStep = 66;

}  // namespace

void UIGuildWnd::MakeTabs() {
    // The first label doubles as the mark that the row exists, so a second call adds no duplicate
    // labels or close button.
    if (m_tabLabel[0]) return;
    if (g_guildInfo.m_masterCheck == -1) guildwnd::ToMode(MM_REQ_PKT_014D);
    for (int i = 0; i < kTabCount; ++i) {
        auto* label = new UILabel;
        label->Create(62, 15);
        label->SetTextEllipsis(GetMsgString(kTabCaption + i));
        label->Move(3 + kTabStep * i, 22);
        AddChild(label);
        m_tabLabel[i] = label;
    }
    MakeCloseButton("Alt+G");
}

void UIGuildWnd::DrawTabs(int current) {
    guildwnd::ChipBox(this, 0, 17, m_w, 24, 10, 2);
    for (int i = 0; i < kTabCount; ++i) {
        const bool open = i == current;
        guildwnd::ChipBox(this, 1 + kTabStep * i, 18, 64, 23, open ? 2 : 14, open ? 2 : 6);
    }
}

void UIGuildWnd::OnDraw() {
    DrawTabs(GetPageIndex());
    DrawTitleBar(false, "");
    guildwnd::ChipBox(this, 0, kTabBottom, m_w, m_h - kTabBottom, 14, 6);
    guildwnd::ChipBox(this, 1, kTabBottom, m_w - 2, m_h - kTabBottom, 2, 2);
    DrawButtonBar(2, 1);
}

// Tabs are 66 wide: x 140 is not below 66 or 132 but is below 198, so it gives tab 2. From x 396
// on the answer is kListPage, which ChangeTab refuses.
int UIGuildWnd::TabAt(int x) {
    for (int tab = 0; tab < kTabCount; ++tab)
        if (x < kTabStep * (tab + 1)) return tab;
    return kListPage;
}

void UIGuildWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (y > kTabBottom) return;
    const int tab = TabAt(x);
    if (tab != GetPageIndex()) SendMsg(this, UM_CHANGETAB, tab, 0, 0);
}

void UIGuildWnd::StoreInfo() {
    if (!m_wndInfo) return;
    m_wndInfo->x = m_x;
    m_wndInfo->y = m_y;
    m_wndInfo->w = m_w;
    m_wndInfo->h = m_h;
    m_wndInfo->page = GetPageIndex();
}

void UIGuildWnd::ChangeTab(int t) {
    if (t == kListPage) return;
    // The range test stands first so that kTabRights is not read outside its six entries.
    if (t >= 0 && t < kTabCount && kTabRights[t] != 0 &&
        (static_cast<std::uint32_t>(g_guildInfo.m_masterCheck) & kTabRights[t]) == 0)
        return;
    // ChangeTab is static and its callers just return afterwards, so no member of the replaced
    // page is used from here on.
    windowMgr.DeleteWindow(WID_GUILD);
    if (t >= 0 && t < kTabCount) windowMgr.MakeWindow(WID_GUILDINFO + t);
}

std::intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d) {
    switch (message) {
    case UM_SETWNDINFO: {
        if (a != reinterpret_cast<std::intptr_t>(&GUILDWNDINFO)) return 0;
        m_wndInfo = &GUILDWNDINFO;
        // The record is validated against the screen size before Move uses its position.
        ValidateWndInfo(WndInfoKind::Guild, m_wndInfo, windowMgr.GetScreenWidth(), windowMgr.GetScreenHeight());
        Move(m_wndInfo->x, m_wndInfo->y);
        return 0;
    }
    case UM_REDRAW: InvalidateAll(); return 0;
    case UM_CHANGETAB: ChangeTab(static_cast<int>(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
