/*
 * Lets the player choose the party's options by radio pairs. The session holds the values in
 * force, while the window keeps its own copies, which radio clicks change and only OK sends to the
 * mode. The height given at creation fixes the layout for the window's life. UM_REDRAW copies the
 * session's values in again, so choices not yet confirmed are lost.
 */
#include "wnd/social/UIPartySettingWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIRadioButton.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

// IsPartyLayout tests the offset against the literal 70, so kPartyOffset has to keep that value.
constexpr int kPartyOffset = 70, kFormingOffset = 5;
constexpr std::uint32_t kLeaderOnlyColour = 0xFFFF64;
constexpr int kLeaderOnlyText = 294, kPartyChatKind = 9;
enum : int { kMgrChatLine = 1, kMgrShowChat = 3 };

UIRadioButton* AddRadio(UIWindow* parent, int x, int y, int caption, bool enabled) {
    auto* radio = new UIRadioButton;
    radio->Create(160, g_serviceType == 12 ? 17 : 12);
    radio->Move(x, y);
    radio->SetCaption(GetMsgString(caption));
    radio->m_isEnabled = enabled ? 1 : 0;
    parent->AddChild(radio);
    return radio;
}

// Read from the session at each call, so the answer can change while the window is open.
bool InParty() { return g_session.GetPartyMemberCount() > 0; }

}  // namespace

void UIPartySettingWnd::OnCreate(int w, int h) {
    // A share value of 2 has no radio of its own, so the window opens with option 0 selected
    // instead.
    m_expOption = g_session.m_partyExpShare == 2 ? 0 : g_session.m_partyExpShare;
    m_pickupOption = g_session.m_partyItemPickup;
    m_shareOption = g_session.m_partyItemShare;
    // The offset shifts the two item groups down to leave room for the experience group. Height
    // 245 gives 70, so the pickup radios stand at y 107 and 127; another height gives 5, which
    // puts them at 42 and 62, where the experience radios would be.
    m_layoutOffset = h == kPartyHeight ? kPartyOffset : kFormingOffset;
    // Before a party exists anyone may set the item options; inside one only the leader may.
    const bool mayChange = !InParty() || g_session.m_isPartyLeader;
    if (IsPartyLayout()) {
        const bool leader = g_session.m_isPartyLeader != 0;
        m_expRadios[0] = AddRadio(this, 20, 42, 287, leader);
        m_expRadios[1] = AddRadio(this, 20, 62, 288, leader);
        Select(m_expRadios, m_expOption);
    }
    m_pickupRadios[0] = AddRadio(this, 20, m_layoutOffset + 37, 289, mayChange);
    m_pickupRadios[1] = AddRadio(this, 20, m_layoutOffset + 57, 290, mayChange);
    Select(m_pickupRadios, m_pickupOption);
    m_shareRadios[0] = AddRadio(this, 20, m_layoutOffset + 102, 739, mayChange);
    m_shareRadios[1] = AddRadio(this, 20, m_layoutOffset + 122, 740, mayChange);
    Select(m_shareRadios, m_shareOption);
    AddLoginButton(this, "btn_ok", w - 92, h - 24, ID_OK);
    AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    MakeCloseButton("Alt+P");
}

// Sets both radios of the group, so turning one on turns the other off. The option is the index of
// the radio to light.
void UIPartySettingWnd::Select(UIRadioButton* const radios[2], int option) {
    for (int i = 0; i < 2; ++i) {
        if (!radios[i]) continue;
        radios[i]->SendMsg(this, UM_SETSTATE, i == option ? 1 : 0, 0, 0);
        radios[i]->Invalidate();
    }
}

void UIPartySettingWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgString(291));
    DrawBackground(top, nullptr);
    DrawButtonBar(2, 1);
    if (IsPartyLayout()) TextOut(10, 22, GetMsgString(292), 0, 0, 12, 0);
    TextOut(10, m_layoutOffset + 17, GetMsgString(293), 0, 0, 12, 0);
    TextOut(10, m_layoutOffset + 82, GetMsgString(738), 0, 0, 12, 0);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
    // Presses below the top 17 pixels stop here, so only the title strip reaches the frame's own
    // handling.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::Refresh() {
    // A window made before the party existed has no experience radios and cannot grow them, so it
    // closes instead of refreshing.
    if (!IsPartyLayout()) {
        windowMgr.DeleteWindow(WID_PARTYSETTING);
        return;
    }
    Invalidate();
    // An experience option fixed by the server (2) leaves both experience radios unselected.
    m_expOption = g_session.m_partyExpShare;
    m_pickupOption = g_session.m_partyItemPickup;
    m_shareOption = g_session.m_partyItemShare;
    Select(m_expRadios, m_expOption);
    Select(m_pickupRadios, m_pickupOption);
    Select(m_shareRadios, m_shareOption);
}

void UIPartySettingWnd::PressOk() {
    windowMgr.DeleteWindow(WID_PARTYSETTING);
    // With no party yet, the two item options go out even if untouched, since there are no party
    // values to compare them with.
    if (!InParty()) {
        item_wnd::SendModeMsg(MM_REQ_PKT_01E8, 0, m_pickupOption, m_shareOption);
        return;
    }
    // The copies are compared with the session as it is now, so an OK that changes nothing sends
    // no request. Leadership is also tested at this point, not taken from when the window was
    // made.
    const bool changed = m_expOption != g_session.m_partyExpShare || m_pickupOption != g_session.m_partyItemPickup ||
                         m_shareOption != g_session.m_partyItemShare;
    if (g_session.m_isPartyLeader && changed)
        item_wnd::SendModeMsg(MM_REQ_PKT_07D7, m_expOption, m_pickupOption, m_shareOption);
}

void UIPartySettingWnd::ChooseRadio(UIWindow* sender) {
    // A member who does not lead gets a chat line instead, and the stored options and radios stay
    // as they were.
    if (InParty() && !g_session.m_isPartyLeader) {
        windowMgr.SendMsg(kMgrShowChat, 0, 0, 0);
        windowMgr.SendMsg(kMgrChatLine, reinterpret_cast<std::intptr_t>(GetMsgString(kLeaderOnlyText)),
                          kLeaderOnlyColour, kPartyChatKind);
        return;
    }
    struct Group {
        UIRadioButton** radios;
        int* option;
    };
    const Group groups[] = {{m_expRadios, &m_expOption}, {m_pickupRadios, &m_pickupOption},
                            {m_shareRadios, &m_shareOption}};
    // The forming layout leaves the experience radios null, so the test on sender keeps a null
    // sender from matching them.
    for (const Group& group : groups)
        for (int i = 0; i < 2; ++i)
            if (sender && group.radios[i] == sender) {
                *group.option = i;
                Select(group.radios, i);
                return;
            }
}

std::intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) PressOk();
        else if (a == ID_CANCEL || a == ID_CLOSE) windowMgr.DeleteWindow(WID_PARTYSETTING);
        else if (a == kRadioId) ChooseRadio(sender);
        return 0;
    case UM_REDRAW: Refresh(); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
