/*
 * Shows two volume sliders and two on/off boxes over the sound state held in g_session,
 * g_isSoundOn and CSoundMgr. OnCreate reads that state into the controls, and Refresh reads it
 * again on UM_REDRAW. In the other direction SendMsg passes scroll messages to Step, which writes
 * the new volume out at once, and stores box commands straight in the on/off flags. There is no
 * apply step: m_musicVolume and m_effectVolume are just clamped copies.
 */
#include "wnd/char/UIOptionWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/char/CharWndSupport.h"

namespace {

constexpr int kCheckCommand = 151;
enum : int { kMsgTitle = 1485, kMsgMusic = 1495, kMsgEffects = 1496 };
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

UICheckBox* AddOnCheck(UIWindow* parent, int x, int y, int state) {
    auto* box = new UICheckBox;
    box->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", "on");
    box->Create(26, 12);
    box->Move(x, y);
    box->SetCheck(state);  // not attached yet: no command
    parent->AddChild(box);
    return box;
}

UIScrollBar* AddSlider(UIWindow* parent, int x, int y, int length, int position) {
    auto* slider = new UIScrollBar;
    slider->Create(x, y, 0, length);
    slider->SetRange(UIOptionWnd::kMaxVolume, 1, UIOptionWnd::kMaxVolume + 1);
    slider->SetPos(position);
    parent->AddChild(slider);
    return slider;
}

}  // namespace

// The slider length makes each slider end where its box begins: 58 + (w - 101) = w - 43. Both
// volumes are clamped first, so a stored value outside 0 to kMaxVolume cannot put a slider out of
// range.
void UIOptionWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("Alt+O");
    m_musicVolume = std::clamp(g_session.m_bgmVolume, 0, kMaxVolume);
    // The music volume comes from the session, but the effect volume is read from the sound
    // manager, which is also the place Step writes it to.
    m_effectVolume = std::clamp(CSoundMgr::GetEffectVolume(), 0, kMaxVolume);
    m_musicSlider = AddSlider(this, 58, 21, w - 101, m_musicVolume);
    m_effectSlider = AddSlider(this, 58, 40, w - 101, m_effectVolume);
    m_musicCheck = AddOnCheck(this, w - 43, 22, g_session.isBgmOn);
    m_effectCheck = AddOnCheck(this, w - 43, 41, g_isSoundOn);
    m_restoreHeight = h;
}

void UIOptionWnd::StoreInfo() {
    UIRecordFrameWnd::StoreInfo();
    // SendMsg reads orgHeight back on UM_SETWNDINFO. The cast holds only while this window's
    // record is a FoldWndInfo.
    if (m_wndInfo) static_cast<FoldWndInfo*>(m_wndInfo)->orgHeight = m_restoreHeight;
}

void UIOptionWnd::OnLBtnDown(int x, int y) {
    // A press reaches the frame only from the 17-pixel title strip above the background; lower
    // down it is dropped.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIOptionWnd::OnLBtnDblClk(int, int y) {
    if (y < 17) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
}

int UIOptionWnd::Step(UIScrollBar* slider, int message, std::intptr_t amount) {
    int& value = slider == m_musicSlider ? m_musicVolume : m_effectVolume;
    const int old = value;
    // The left and right messages move by a fixed step, while UM_SCROLLCOLS brings its own signed
    // amount. The sum is made in long long and clamped before it is narrowed to int. At volume
    // 120, UM_SCROLLRIGHT gives 130, which is cut to 127, and the method returns 7.
    const long long delta = message == UM_SCROLLLEFT ? -kVolumeStep : message == UM_SCROLLRIGHT ? kVolumeStep : amount;
    value = static_cast<int>(std::clamp<long long>(old + delta, 0, kMaxVolume));
    slider->SetPos(value);
    slider->Invalidate();
    Invalidate();
    if (slider == m_musicSlider) {
        CSoundMgr::SetBgmVolume(value);
        g_session.m_bgmVolume = value;
    } else {
        CSoundMgr::SetEffectVolume(value);
        // The sound manager takes the 3D effect volume separately, so both are set to keep the one
        // slider true for both.
        CSoundMgr::SetEffect3dVolume(value);
    }
    return value - old;
}

void UIOptionWnd::Refresh() {
    m_musicVolume = std::clamp(g_session.m_bgmVolume, 0, kMaxVolume);
    m_effectVolume = std::clamp(CSoundMgr::GetEffectVolume(), 0, kMaxVolume);
    m_musicSlider->SetPos(m_musicVolume);
    m_effectSlider->SetPos(m_effectVolume);
    m_musicCheck->SetCheck(g_session.isBgmOn);
    m_effectCheck->SetCheck(g_isSoundOn);
    Invalidate();
}

std::intptr_t UIOptionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_OPTION);
        } else if (a == kCheckCommand && (sender == m_effectCheck || sender == m_musicCheck)) {
            if (sender == m_effectCheck) {
                g_isSoundOn = static_cast<int>(b);
            } else {
                g_session.isBgmOn = static_cast<int>(b);
                // The flag is stored before the mode is told, so MM_PLAY_BGM is sent with the new
                // state already in the session.
                charwnd::SendToMode(MM_PLAY_BGM);
            }
            if (UIWindow* commands = windowMgr.GetWindow(WID_COMMANDLIST)) commands->Invalidate();
        }
        return 0;
    case UM_SCROLLCOLS:
    case UM_SCROLLLEFT:
    case UM_SCROLLRIGHT:
        // Step takes any slider that is not the music one for the effect slider, so other senders
        // and null must be stopped here.
        if (sender && (sender == m_musicSlider || sender == m_effectSlider))
            return Step(static_cast<UIScrollBar*>(sender), message, a);
        return 0;
    case UM_SETWNDINFO: {
        // The record's check always fails: the window opens at its default place.
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        const auto* record = static_cast<const FoldWndInfo*>(m_wndInfo);
        if (!record) return 0;
        SendMsg(this, UM_RESIZE, 7, record->w, record->orgHeight);
        if (record->h != record->orgHeight) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
        Move(record->x, record->y);
        return 0;
    }
    case UM_REDRAW:
        // The slider is null until OnCreate has made it, and Refresh uses the controls without
        // testing them.
        if (m_musicSlider) Refresh();
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIOptionWnd::OnDraw() {
    DrawTitleBar(false, "");
    DrawBackground(17, nullptr);
    const char* title = GetMsgString(kMsgTitle);
    // The white copy lies one pixel right and down and is drawn first, so that the black title
    // covers it and leaves a light edge.
    TextOut(17, 4, title, 0, 0, 12, kWhite);
    TextOut(16, 3, title, 0, 0, 12, kBlack);
    TextOut(18, 20, GetMsgString(kMsgMusic), 0, 0, 12, kBlack);
    TextOut(18, 40, GetMsgString(kMsgEffects), 0, 0, 12, kBlack);
}
