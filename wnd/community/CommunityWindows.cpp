#include "wnd/community/CommunityWindows.h"

#include <iterator>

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
    QV_WND(WID_ILLUST, UIIllustWnd, 4, 4, CX(200), SY(120), nullptr, 0),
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

}  // namespace

void RegisterCommunityWindows(UIWindowMgr& mgr) { mgr.AddWindowRules(kRules, std::size(kRules)); }
