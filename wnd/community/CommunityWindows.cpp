/*
 * Registers the community windows with the window manager: a table of rules, extra steps for the
 * windows that need them, and the hot keys that open them. The group window has two ids, its own
 * and a tab id that makes no window but opens or closes the group window on the recorded tab. Both
 * paths meet in MESSENGERGROUPWNDINFO.radio, which the hot keys set and the tab's admit step
 * reads. The booking windows toggle or open once through admit steps that return false when no new
 * window is to be made.
 */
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
    QV_WND(WID_MESSENGERGROUP, UIMessengerGroupWnd, 140, 155, CX(200), SY(200), &MESSENGERGROUPWNDINFO, NOREC),
    QV_WND(WID_IMECANDIDATE, UIImeCandidateWnd, 292, 34, SP, SP, nullptr, SIZE),
    QV_WND(WID_FRIENDOPTION, UIFriendOptionWnd, 213, 90, CX(200), SY(120), &FRIENDOPTIONWNDINFO, 0),
    QV_NONE(WID_MESSENGERGROUPTAB, NOCLASS),
    QV_WND(WID_ILLUST, UIIllustWnd, 4, 4, CX(200), SY(120), nullptr, BACK),
    QV_WND(WID_DIALOG79, UIDialog79Wnd, 280, 150, CX(185), SY(300, -60), nullptr, NOREC),
    QV_WND(WID_DIALOG80, UIDialog80Wnd, 280, 150, CX(185), SY(300, -60), nullptr, NOREC),
    QV_WND(WID_IMESTATE, UIImeStateWnd, 60, 18, CX(185), SY(300, -60), nullptr, 0),
    QV_WND(WID_OKCANCEL107, UIOkCancel107Wnd, 280, 150, CX(185), SY(300, -60), nullptr, NOREC),
    QV_WND(WID_OKCANCEL111, UIOkCancel111Wnd, 280, 150, CX(185), SY(300, -60), nullptr, NOREC),
    QV_WND(WID_PARTYBOOKING, UIPartyBookingWnd, 152, 199, CX(200), SY(200), &BOOKINGWNDINFO, NOREC),
    QV_WND(WID_PARTYBOOKINGREG, UIPartyBookingRegWnd, 360, 350, CX(200), SY(200), &BOOKINGMBWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGLIST, UIPartyBookingListWnd, 550, 350, CX(200), SY(200), &BOOKINGLISTWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGJOB, UIPartyBookingJobWnd, 152, 199, CX(200), SY(200), &BOOKINGMBCHECKWNDINFO, NOSHOW),
    QV_WND(WID_PARTYBOOKINGHELP, UIPartyBookingHelpWnd, 320, 199, CX(200), SY(200), nullptr, NOSHOW),
};

// The tab id opens the group window on the record's tab; it makes no window of its own.
bool AdmitMessengerGroupTab(UIWindowMgr& mgr, int, UIWindow**) {
    // MakeWindow runs the group window's own admit step, which first closes a group window that is
    // already open. A radio of 0 selects tab 1, anything else tab 2.
    if (UIWindow* group = mgr.MakeWindow(WID_MESSENGERGROUP))
        group->SendMsg(nullptr, UM_COMMAND, 153, MESSENGERGROUPWNDINFO.radio ? 2 : 1, 0);
    return false;
}

// The candidate list of the Japanese code page is a column.
void SizeImeCandidates(const UIWindowMgr&, int* w, int* h) {
    // Replaces the 292 x 34 row of the rule table. Without a language support object the row size
    // stays.
    if (g_languageSupport && g_languageSupport->GetCodePage() == 932) {
        *w = 120;
        *h = 212;
    }
}

// Puts the window flush in the bottom right corner: on a 1024 x 768 screen a 120 x 212 list goes
// to (904, 556).
void PlaceImeCandidates(const UIWindowMgr& mgr, UIWindow* window, int w, int h) {
    window->Move(mgr.GetScreenWidth() - w, mgr.GetScreenHeight() - h);
}

// Keys 40 and 41: the group window on the friends' (40) or the party's (41) tab; the
// same key again closes it, the other key turns the tab.
void OpenMessengerTab(UIWindowMgr& mgr, int action) {
    if (!mgr.GetWindowById(WID_BASICINFO)) return;
    const int radio = action - 40;
    const bool changed = MESSENGERGROUPWNDINFO.radio != radio;
    // Written before the window is made, because AdmitMessengerGroupTab takes the tab from it.
    MESSENGERGROUPWNDINFO.radio = radio;
    // The delete is evaluated first, so an open group window is closed in either case. It is made
    // again if none was open or if the tab changed: with the friends' tab open, key 41 closes and
    // reopens it, while key 40 leaves it closed.
    if (!mgr.DeleteWindow(WID_MESSENGERGROUPTAB) || changed) mgr.MakeWindow(WID_MESSENGERGROUPTAB);
}

}  // namespace

void RegisterCommunityWindows(UIWindowMgr& mgr) {
    mgr.AddWindowRules(kRules, std::size(kRules));

    // The tab id closes the group window, its placement stored at once.
    const WindowSteps none;
    // The empty step set is const, so each chain below starts from nothing and does not pick up
    // steps from another window.
    mgr.SetWindowSteps(WID_MESSENGERGROUPTAB, none.Admit(AdmitMessengerGroupTab).Closing([](UIWindowMgr& m, int) {
        // The placement has to be stored while the window still exists. The result of the delete
        // is handed back so that OpenMessengerTab can tell a closed group window from one that was
        // not open.
        if (UIWindow* group = m.GetWindowById(WID_MESSENGERGROUP)) group->StoreInfo();
        return m.DeleteWindow(WID_MESSENGERGROUP);
    }));
    mgr.SetWindowSteps(WID_MESSENGERGROUP, none.Admit([](UIWindowMgr& m, int, UIWindow**) {
                                                   // Goes through the tab id rather than deleting the
                                                   // window directly, so that an open group window
                                                   // stores its placement before the new one is made.
                                                   m.DeleteWindow(WID_MESSENGERGROUPTAB);
                                                   return true;
                                               })
                                               .SavedOpen(&MESSENGERGROUPWNDINFO.show)
                                               .Closed([](UIWindowMgr& m, int) {
                                                   // These two close along with the group window,
                                                   // although key 64 can also open the friend options
                                                   // without it.
                                                   m.DeleteWindow(WID_PARTYSETTING);
                                                   m.DeleteWindow(WID_FRIENDOPTION);
                                               }));

    // The booking windows: the registration and the list toggle, the other two open once.
    mgr.SetWindowSteps(WID_PARTYBOOKING,
                       none.Follow([](UIWindowMgr&, int, UIWindow*) { g_session.m_partyBookingList.m_number = 1; })
                           .Closed([](UIWindowMgr&, int) { g_session.m_partyBookingList.m_number = 0; }));
    mgr.SetWindowSteps(WID_PARTYBOOKINGREG, none.Admit([](UIWindowMgr& m, int, UIWindow**) {
        // While the main booking window is open the request is refused outright, and an open
        // registration window is left as it is. Otherwise a second request closes the window and
        // makes none.
        if (m.GetWindowById(WID_PARTYBOOKING)) return false;
        if (!m.GetWindowById(WID_PARTYBOOKINGREG)) return true;
        m.DeleteWindow(WID_PARTYBOOKINGREG);
        return false;
    }));
    mgr.SetWindowSteps(WID_PARTYBOOKINGLIST, none.Admit([](UIWindowMgr& m, int, UIWindow**) {
        if (!m.GetWindowById(WID_PARTYBOOKINGLIST)) return true;
        m.DeleteWindow(WID_PARTYBOOKINGLIST);
        return false;
    }));
    // Tests the id it is given, so one step set serves both windows. A repeated request leaves the
    // open window untouched.
    const WindowSteps once =
        none.Admit([](UIWindowMgr& m, int id, UIWindow**) { return m.GetWindowById(id) == nullptr; });
    mgr.SetWindowSteps(WID_PARTYBOOKINGJOB, once);
    mgr.SetWindowSteps(WID_PARTYBOOKINGHELP, once);

    // The illustration asked for again forgets its picture.
    mgr.SetWindowSteps(WID_ILLUST, none.Reuse([](UIWindow* held) {
        // The held window is reused, so its old picture must be dropped before it is shown again.
        held->SendMsg(nullptr, UM_SETWNDINFO, -1, 0, 0);
        held->SetShow(1);
    }));

    mgr.SetWindowSteps(WID_IMECANDIDATE, none.Size(SizeImeCandidates).Place(PlaceImeCandidates));

    mgr.SetHotKeyAction(40, OpenMessengerTab);
    mgr.SetHotKeyAction(41, OpenMessengerTab);
    // Does nothing without the basic info window, the same condition that OpenMessengerTab sets.
    mgr.SetHotKeyAction(64, [](UIWindowMgr& m, int) {
        if (m.GetWindowById(WID_BASICINFO)) m.ToggleWindow(WID_FRIENDOPTION);
    });
    // Keys 69 and 70 just ask for the window; the admit steps above turn a second press into a
    // close.
    mgr.SetHotKeyAction(69, [](UIWindowMgr& m, int) { m.MakeWindow(WID_PARTYBOOKINGREG); });
    mgr.SetHotKeyAction(70, [](UIWindowMgr& m, int) { m.MakeWindow(WID_PARTYBOOKINGLIST); });

    // What the manager's own services reach of this family: the dialogs take
    // Return and the arrows after the social family's windows.
    mgr.SetRoleWindow(WindowRole::ImeCandidates, WID_IMECANDIDATE);
    mgr.SetRoleWindow(WindowRole::ImeState, WID_IMESTATE);
    mgr.AddGroupWindow(WindowGroup::EnterKey, WID_DIALOG79, 8);
    mgr.AddGroupWindow(WindowGroup::EnterKey, WID_DIALOG80, 9);
    mgr.AddGroupWindow(WindowGroup::UpDownKeys, WID_DIALOG79, 5);
}
