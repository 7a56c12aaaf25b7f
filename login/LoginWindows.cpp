/*
 * Describes the login windows to the window manager. The rule table gives each window's class,
 * size, place and flags. RegisterLoginWindows hands it over and then adds what the rows leave
 * open: steps for the two character selections, the loading role and the groups. The step
 * functions capture nothing and work on their arguments and on global state.
 */
#include "login/LoginWindows.h"

#include <iterator>

#include "login/UIChangeNameWnd.h"
#include "login/UICharMakeWnd.h"
#include "login/UILoadingWnd.h"
#include "login/UILoginWnd.h"
#include "login/UINoticeWnd.h"
#include "login/UISelectCharIntegrationWnd.h"
#include "login/UISelectCharWnd.h"
#include "login/UIServiceSelectWnd.h"
#include "login/UIWaitWnd.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"

namespace {

using namespace window_rows;

// The numbers after the class are width, height and position. The integrated selection also has
// functions below that work out its width and place at run time.
const WindowRule kRules[] = {
    QV_WND(WID_SERVICESELECT, UIServiceSelectWnd, 280, 200, CX(185), SY(300, -80), nullptr,
           NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_LOGIN, UILoginWnd, 280, 120, CX(185), SY(300), nullptr, NEWEACH | NOSHOW | STAY | NOREC),
    QV_WND(WID_CHARMAKE, UICharMakeWnd, 576, 342, CX(33), CY(65), nullptr, NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_SELECTCHAR, UISelectCharWnd, 576, 342, CX(33), CY(65), nullptr, NEWEACH | NOSHOW | STAY | NOREC),
    QV_WND(WID_WAIT, UIWaitWnd, 280, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_LOADING, UILoadingWnd, 240, 15, HW(-100), HH(160), nullptr, STAY | NOREC),
    QV_WND(WID_NOTICE, UINoticeWnd, 600, 400, CX(33), CY(40), nullptr, NOMEM | NOSHOW | STAY),
    QV_WND(WID_SELECTCHARINTEGRATION, UISelectCharIntegrationWnd, 540, 400, SP, SP, nullptr,
           NEWEACH | NOSHOW | SIZE | STAY | NOREC),
    QV_WND(WID_CHANGENAME, UIChangeNameWnd, 184, 105, CX(260), CY(180), nullptr, NOREC),
};

// More than twelve characters widen the integrated selection.
void SizeSelectCharIntegration(const UIWindowMgr&, int* w, int*) {
    // Only the width changes: 12 characters leave *w as it came in, 13 make it 783.
    if (g_session.m_integrationCount > 12) *w = 783;
}

void PlaceSelectCharIntegration(const UIWindowMgr& mgr, UIWindow* window, int w, int) {
    // Centres the window with the width it is given; the 400 is the height in its row. On a 1024
    // by 768 screen a width of 540 gives 242, 184.
    window->Move((mgr.GetScreenWidth() - w) / 2, (mgr.GetScreenHeight() - 400) / 2);
}

}  // namespace

void RegisterLoginWindows(UIWindowMgr& mgr) {
    mgr.AddWindowRules(kRules, std::size(kRules));

    // The character selection starts with no active-status or skill-delay lists.
    const WindowSteps none;
    // none is const and stays empty, so neither chain here picks up the steps of the other.
    mgr.SetWindowSteps(WID_SELECTCHAR, none.Follow([](UIWindowMgr&, int, UIWindow*) {
        WindowState().m_userStateIcons.clear();
        g_session.m_timedDelays.clear();
    }));
    mgr.SetWindowSteps(WID_SELECTCHARINTEGRATION,
                       none.Size(SizeSelectCharIntegration).Place(PlaceSelectCharIntegration));

    // What the manager's own services reach of this family.
    mgr.SetRoleWindow(WindowRole::Loading, WID_LOADING);
    mgr.AddGroupWindow(WindowGroup::SideKeys, WID_CHANGENAME, 1);
    for (int id : {WID_SELECTCHAR, WID_SELECTCHARINTEGRATION, WID_CHANGENAME})
        mgr.AddGroupWindow(WindowGroup::LoginPointers, id, id);
    for (int id : {WID_SELECTCHAR, WID_SELECTCHARINTEGRATION}) mgr.AddGroupWindow(WindowGroup::RedrawnEachStep, id, id);
}
