#include "wnd/community/CommunityWindows.h"

#include <iterator>

#include "app/text/LanguageSupport.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/community/UIDialog80Wnd.h"
#include "wnd/community/UIFriendOptionWnd.h"
#include "wnd/community/UIIllustWnd.h"
#include "wnd/community/UIImeWnds.h"
#include "wnd/community/UIItemPickListWnds.h"
#include "wnd/community/UIMessengerGroupWnd.h"
#include "wnd/community/UIPartyBookingHelpWnd.h"
#include "wnd/community/UIPartyBookingJobWnd.h"
#include "wnd/community/UIPartyBookingListWnd.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"

namespace {

using namespace window_rows;

const WindowRule kRules[] = {
    QV_WND(WID_MESSENGERGROUP, UIMessengerGroupWnd, 140, 155, CX(200), SY(200), &MESSENGERGROUPWNDINFO, 0),
    QV_WND(WID_IMECANDIDATE, UIImeCandidateWnd, 292, 34, SP, SP, nullptr, SIZE),
    QV_WND(WID_FRIENDOPTION, UIFriendOptionWnd, 213, 90, CX(200), SY(120), &FRIENDOPTIONWNDINFO, 0),
    QV_NONE(WID_MESSENGERGROUPTAB, NOCLASS),
    QV_WND(WID_ILLUST, UIIllustWnd, 4, 4, CX(200), SY(120), nullptr, BACK),
    QV_WND(WID_DIALOG79, UIDialog79Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_DIALOG80, UIDialog80Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_IMESTATE, UIImeStateWnd, 60, 18, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_OKCANCEL107, UIOkCancel107Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_OKCANCEL111, UIOkCancel111Wnd, 280, 150, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_PARTYBOOKING, UIPartyBookingWnd, 152, 199, CX(200), SY(200), &BOOKINGWNDINFO, 0),
    QV_WND(WID_PARTYBOOKINGREG, UIPartyBookingRegWnd, 360, 350, CX(200), SY(200), &BOOKINGMBWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGLIST, UIPartyBookingListWnd, 550, 350, CX(200), SY(200), &BOOKINGLISTWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGJOB, UIPartyBookingJobWnd, 152, 199, CX(200), SY(200), &BOOKINGMBCHECKWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGHELP, UIPartyBookingHelpWnd, 320, 199, CX(200), SY(200), nullptr, NOSHOW),
};

// The tab id opens the group window on the record's tab; it makes no window of its own.
bool AdmitMessengerGroupTab(UIWindowMgr& mgr, int, UIWindow**) {
    if (UIWindow* group = mgr.MakeWindow(WID_MESSENGERGROUP))
        group->SendMsg(nullptr, UM_COMMAND, 153, MESSENGERGROUPWNDINFO.radio ? 2 : 1, 0);
    return false;
}

// The candidate list of the Japanese code page is a column.
void SizeImeCandidates(const UIWindowMgr&, int* w, int* h) {
    if (g_languageSupport && g_languageSupport->GetCodePage() == 932) {
        *w = 120;
        *h = 212;
    }
}

void PlaceImeCandidates(const UIWindowMgr& mgr, UIWindow* window, int w, int h) {
    window->Move(mgr.GetScreenWidth() - w, mgr.GetScreenHeight() - h);
}

}  // namespace

void RegisterCommunityWindows(UIWindowMgr& mgr) {
    mgr.AddWindowRules(kRules, std::size(kRules));

    WindowSteps steps;
    steps.admit = AdmitMessengerGroupTab;
    mgr.SetWindowSteps(WID_MESSENGERGROUPTAB, steps);
    steps.admit = [](UIWindowMgr& m, int, UIWindow**) {
        m.DeleteWindow(WID_MESSENGERGROUPTAB);
        return true;
    };
    steps.follow = [](UIWindowMgr&, int, UIWindow*) { MESSENGERGROUPWNDINFO.show = 1; };
    mgr.SetWindowSteps(WID_MESSENGERGROUP, steps);

    // The booking windows: the registration and the list toggle, the other two open once.
    steps = {};
    steps.follow = [](UIWindowMgr&, int, UIWindow*) { g_session.m_partyBookingList.m_number = 1; };
    mgr.SetWindowSteps(WID_PARTYBOOKING, steps);
    steps = {};
    steps.admit = [](UIWindowMgr& m, int, UIWindow**) {
        if (m.GetWindowById(WID_PARTYBOOKING)) return false;
        if (!m.GetWindowById(WID_PARTYBOOKINGREG)) return true;
        m.DeleteWindow(WID_PARTYBOOKINGREG);
        return false;
    };
    mgr.SetWindowSteps(WID_PARTYBOOKINGREG, steps);
    steps.admit = [](UIWindowMgr& m, int, UIWindow**) {
        if (!m.GetWindowById(WID_PARTYBOOKINGLIST)) return true;
        m.DeleteWindow(WID_PARTYBOOKINGLIST);
        return false;
    };
    mgr.SetWindowSteps(WID_PARTYBOOKINGLIST, steps);
    steps.admit = [](UIWindowMgr& m, int id, UIWindow**) { return m.GetWindowById(id) == nullptr; };
    mgr.SetWindowSteps(WID_PARTYBOOKINGJOB, steps);
    mgr.SetWindowSteps(WID_PARTYBOOKINGHELP, steps);

    // The illustration asked for again forgets its picture.
    steps = {};
    steps.reuse = [](UIWindow* held) {
        held->SendMsg(nullptr, UM_SETWNDINFO, -1, 0, 0);
        held->SetShow(1);
    };
    mgr.SetWindowSteps(WID_ILLUST, steps);

    steps = {};
    steps.size = SizeImeCandidates;
    steps.place = PlaceImeCandidates;
    mgr.SetWindowSteps(WID_IMECANDIDATE, steps);
}
