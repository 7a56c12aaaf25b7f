/*
 * Shows that the user's advertisement is running, with a picture that steps about once a second
 * and a clock counted from the registration time. OnProcess advances the frame and the elapsed
 * time together and asks for a redraw, and OnDraw turns both into output. The close command only
 * queues a withdraw request and does not delete the window itself. SetRecruitJobs is static and
 * fills the shared g_recruitJobs, so it needs no open window.
 */
#include "wnd/community/UIPartyBookingWnd.h"

#include <cstdio>
#include <cstdlib>

#include "app/config/MsgStringTable.h"
#include "login/LoginButtons.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "wnd/community/UIPartyBookingJobWnd.h"
#include "wnd/community/PartyBookingShared.h"

namespace {

constexpr int kTypes = 5, kMinimizedHeight = 44;
// The highest frame number of each picture type, counted from 0: type 2 runs through frames 0 to
// 17, which is 18 pictures.
const int kLastFrame[kTypes] = {5, 5, 17, 11, 11};
const char* const kSetName[kTypes] = {"bibibic", "bibibic", "달기린", "달기린", "boya"};

}  // namespace

// Starting from the stored registration time lets a newly made window carry on the clock instead
// of beginning at zero.
UIPartyBookingWnd::UIPartyBookingWnd() : m_elapsed(SystemTickMs() - g_session.m_partyBookingRegTime) {}

void UIPartyBookingWnd::SetRecruitJobs(const std::int16_t (&jobs)[6]) {
    g_recruitJobs.clear();
    for (std::int16_t word : jobs) {
        if (word < 0) break;
        g_recruitJobs[word] = 1;
    }
}

void UIPartyBookingWnd::OnCreate(int w, int h) {
    m_titleLabel = new UILabel;
    m_titleLabel->Create(w - 32, 15);
    m_titleLabel->Move(16, 2);
    m_titleLabel->SetText(GetMsgString(1754), 0);
    AddChild(m_titleLabel);
    MakeCloseButton("");
    MakeMiniButton("");
    m_cancelButton = AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CLOSE);
    m_rewriteButton = AddLoginButton(this, "btn_rewrite", w - 92, h - 24, kRewrite);
    m_interval = 1000;
    m_type = std::rand() % kTypes;
}

void UIPartyBookingWnd::OnProcess() {
    const std::uint32_t now = SystemTickMs();
    m_sinceStep = now - m_lastStepTick;
    // The unsigned difference stays right when the 32-bit tick count wraps to zero. Until more
    // than m_interval milliseconds have passed nothing changes, so a redraw is asked for only on a
    // step.
    if (m_sinceStep <= m_interval) return;
    const int type = m_type >= 0 && m_type < kTypes ? m_type : 0;
    m_frame = m_frame >= kLastFrame[type] ? 0 : m_frame + 1;
    m_lastStepTick = now;
    m_elapsed += m_interval;
    Invalidate();
}

const char* UIPartyBookingWnd::PicturePath() {
    // m_type is public and indexes both tables, so a value outside them falls back to type 0.
    const int type = m_type >= 0 && m_type < kTypes ? m_type : 0;
    std::snprintf(m_picturePath, sizeof m_picturePath,
                  "유저인터페이스\\basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", type,
                  kSetName[type], type, m_frame);
    // Points into a member buffer, so the text is overwritten by the next call.
    return m_picturePath;
}

void UIPartyBookingWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    DrawBox(0, 17, m_w, m_h - 38, GetColorChipValue(2, 2));
    if (!m_isMinimized) DrawBitmapByName(1, 18, PicturePath(), false);
    DrawButtonBar(2, 1);
    const std::uint32_t seconds = m_elapsed / 1000;
    char clock[32];
    // For example, 3,725,000 ms are 3725 seconds and print as 01:02:05.
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", seconds / 3600 % 60, seconds / 60 % 60, seconds % 60);
    TextOut(10, m_h - 20, clock, 0, 0, 12, 0);
}

std::intptr_t UIPartyBookingWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case ID_CLOSE: booking::Send(booking::WithdrawRequest()); break;
    case ID_MINI:
        if (m_isMinimized) {
            Resize(m_w, m_savedHeight);
        } else {
            m_savedHeight = m_h;
            Resize(m_w, kMinimizedHeight);
        }
        m_isMinimized = !m_isMinimized;
        // The buttons are placed from the bottom edge, so they must move after each height change;
        // at a height of 44 their top is at 20.
        m_cancelButton->Move(m_w - 46, m_h - 24);
        m_rewriteButton->Move(m_w - 92, m_h - 24);
        Invalidate();
        break;
    case kRewrite:
        windowMgr.MakeWindow(WID_PARTYBOOKINGJOB);
        // The cast gives null when there is no such window or it has another class, and the boxes
        // are then left alone.
        if (auto* jobs = dynamic_cast<UIPartyBookingJobWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGJOB)))
            jobs->FillJobChecks();
        break;
    default: break;
    }
    return 0;
}
