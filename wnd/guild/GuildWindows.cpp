/*
 * Describes the guild and auction windows to the window manager as a table of rules plus a few
 * callbacks. WID_GUILD has no class of its own: opening it goes through AdmitGuild to the page
 * named in GUILDWNDINFO, and closing it goes through CloseGuildPages. The loops and the page
 * arithmetic need the page ids to be consecutive, from WID_GUILDINFO to WID_GUILDLISTPAGE.
 */
#include "wnd/guild/GuildWindows.h"

#include <iterator>

#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/guild/UIAuctionMsgWnd.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/guild/UIGuildExpelListWnd.h"
#include "wnd/guild/UIGuildInfoWnd.h"
#include "wnd/guild/UIGuildListPageWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"
#include "wnd/guild/UIGuildPositionWnd.h"
#include "wnd/guild/UIGuildSkillWnd.h"

namespace {

using namespace window_rows;

// The seven pages have the same size and the same record, so one page can take over what the last
// one stored. The dialogs and auction windows pass no record.
const WindowRule kRules[] = {
    QV_NONE(WID_GUILD, NOCLASS),
    QV_WND(WID_GUILDINFO, UIGuildInfoWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDMEMBER, UIGuildMemberWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDPOSITION, UIGuildPositionWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDSKILL, UIGuildSkillWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDEXPELLIST, UIGuildExpelListWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDNOTICE, UIGuildNoticeWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDLISTPAGE, UIGuildListPageWnd, 400, 317, A(0), A(147), &GUILDWNDINFO, NOREC),
    QV_WND(WID_GUILDDIALOG75, UIGuildDialog75Wnd, 280, 80, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_GUILDDIALOG76, UIGuildDialog76Wnd, 280, 80, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_AUCTIONMSG, UIAuctionMsgWnd, 236, 161, CX(300), SY(130), nullptr, 0),
    QV_WND(WID_AUCTIONMENU, UIAuctionMenuWnd, 16, 16, CX(200), SY(300), nullptr, 0),
};

// The guild id names the guild window's page of its record.
bool AdmitGuild(UIWindowMgr& mgr, int, UIWindow** instead) {
    // Has to come first: it is handed the record itself, and the page number is read from that
    // record on the next line.
    ValidateWndInfo(WndInfoKind::Guild, &GUILDWNDINFO, mgr.GetScreenWidth(), mgr.GetScreenHeight());
    *instead = mgr.MakeWindow(WID_GUILDINFO + GUILDWNDINFO.page);
    return *instead != nullptr;
}

// The guild id closes every page; true when one was open.
bool CloseGuildPages(UIWindowMgr& mgr, int) {
    bool closed = false;
    // DeleteWindow stands left of the ||, so it runs for each page even after one was closed; the
    // other way round, the loop would delete nothing more after its first success.
    for (int page = WID_GUILDINFO; page <= WID_GUILDLISTPAGE; ++page) closed = mgr.DeleteWindow(page) || closed;
    return closed;
}

// The pages share one record: a closing page stores it at once, before the next page reads it.
bool StorePage(UIWindowMgr& mgr, int id) {
    if (UIWindow* page = mgr.GetWindowById(id)) page->StoreInfo();
    return false;
}

// Key 46: the guild window while the player has a guild and the basic-information window is open.
void ToggleGuild(UIWindowMgr& mgr, int) {
    if (mgr.GetWindowById(WID_BASICINFO) && g_playerGuildId != 0) mgr.ToggleWindow(WID_GUILD);
}

}  // namespace

void RegisterGuildWindows(UIWindowMgr& mgr) {
    mgr.AddWindowRules(kRules, std::size(kRules));

    const WindowSteps none;
    mgr.SetWindowSteps(WID_GUILD, none.Admit(AdmitGuild).Closing(CloseGuildPages));
    // The const object none is the empty start for each set of steps. A new page needs an id
    // inside this range, or it misses both the storing step and the group below.
    for (int page = WID_GUILDINFO; page <= WID_GUILDLISTPAGE; ++page) mgr.SetWindowSteps(page, none.Closing(StorePage));
    mgr.SetHotKeyAction(46, ToggleGuild);
    for (int page = WID_GUILDINFO; page <= WID_GUILDLISTPAGE; ++page)
        mgr.AddGroupWindow(WindowGroup::GuildPages, page, page);
    mgr.SetRoleWindow(WindowRole::AuctionMenu, WID_AUCTIONMENU);
}
