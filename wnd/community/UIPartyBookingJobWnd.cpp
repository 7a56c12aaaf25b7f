/*
 * Lets the user mark which of up to six recruit jobs are still wanted. OnCreate makes no check
 * boxes, so FillJobChecks has to run after it to build them from the shared g_recruitJobs. OK runs
 * Apply, which writes the marks back there, sends the set and closes the window.
 */
#include "wnd/community/UIPartyBookingJobWnd.h"

#include <cstdint>

#include "app/config/MsgStringTable.h"
#include "login/LoginButtons.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/community/PartyBookingShared.h"

void UIPartyBookingJobWnd::OnCreate(int w, int h) {
    auto* title = new UILabel;
    title->Create(w - 32, 15);
    title->Move(16, 2);
    title->SetText("Job List", 0);
    AddChild(title);
    MakeCloseButton("");
    m_okButton = AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
}

void UIPartyBookingJobWnd::FillJobChecks() {
    for (UICheckBox*& box : m_jobChecks) {
        if (box) DeleteChild(box);
        box = nullptr;
    }
    // Box k stands for the k-th entry in iteration order, and Apply pairs them the same way. Call
    // this again whenever entries of g_recruitJobs are added or removed.
    std::size_t k = 0;
    for (const auto& entry : g_recruitJobs) {
        if (k == 6) break;
        auto* box = new UICheckBox;
        box->SetBitmapsAndCaption("유저인터페이스\\basic_interface\\grp_online.bmp",
                                  "유저인터페이스\\basic_interface\\grp_offline.bmp", booking::JobWordName(entry.first));
        box->Create(120, 15);
        box->Move(10, 25 + 25 * static_cast<int>(k));
        box->m_state = entry.second == 1 ? 1 : 0;
        AddChild(box);
        m_jobChecks[k++] = box;
    }
    Invalidate();
}

void UIPartyBookingJobWnd::Apply() {
    std::int16_t words[6] = {-1, -1, -1, -1, -1, -1};
    bool any = false;
    std::size_t k = 0;
    for (auto& entry : g_recruitJobs) {
        if (k == 6) break;
        const bool on = m_jobChecks[k] && m_jobChecks[k]->m_state != 0;
        // A job keeps its slot: with only the first and third boxes checked, the words are first,
        // -1, third, then -1 to the end.
        words[k] = on ? entry.first : -1;
        entry.second = on ? 1 : 0;
        any = any || on;
        ++k;
    }
    if (!any) return booking::OkBox(GetMsgString(1767));
    booking::Send(booking::UpdateRequest(words));
    windowMgr.DeleteWindow(WID_PARTYBOOKINGJOB);
}

void UIPartyBookingJobWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    // The 38 pixels left out are 17 for the title bar above and 21 for the button bar below.
    DrawBox(0, 17, m_w, m_h - 38, GetColorChipValue(2, 2));
    DrawButtonBar(2, 1);
}

std::intptr_t UIPartyBookingJobWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    // Apply may have closed the window, so nothing after it should touch a member.
    if (a == ID_OK) Apply();
    if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_PARTYBOOKINGJOB);
    return 0;
}
