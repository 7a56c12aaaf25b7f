/*
 * Builds the chat room form, checks it and passes the result to the current mode. OnCreate fills
 * the limit and kind lists and makes the controls; later commands and list choices reach SendMsg,
 * which keeps the chosen values in members. OK runs Validate, BuildRoom and the mode message in
 * that order, then closes the form. A derived form reuses all of this with another window id and
 * another mode message, so closing and list ownership go through m_windowId rather than a fixed
 * id.
 */
#include "wnd/social/UIChatRoomMakeWnd.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "session/tables/WordList.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIRadioButton.h"
#include "wnd/social/ChatWndParts.h"

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr int kPersonsText = 131;
// The last entry doubles as the starting choice: OnCreate shows the last text in the label and
// sets m_memberLimit to 20 separately, so a change to the end of this list needs both.
constexpr int kLimits[] = {2, 3, 5, 10, 15, 20};
constexpr int kRowHeight = 16, kMaxListHeight = 48, kListWidth = 74;
const char kBasic[] = "유저인터페이스\\basic_interface\\";

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

void ShowBox(int text) { windowMgr.ErrorMsg(GetMsgString(text), 0, 1, 0, 0, nullptr); }

UILabel* ChoiceLabel(UIWindow* parent, int x, int y, const std::string& text) {
    auto* label = new UILabel;
    label->Create(68, 14);
    label->Move(x, y);
    label->m_hasBackColor = 1;
    label->m_backColor[0] = label->m_backColor[1] = label->m_backColor[2] = 242;
    label->SetText(text.c_str(), 0);
    parent->AddChild(label);
    return label;
}

UIEditBox* FormBox(UIWindow* parent, int x, int y, int w, int maxBytes) {
    auto* box = new UIEditBox;
    box->Create(w, 16);
    box->Move(x, y);
    box->m_maxLength = maxBytes;
    box->SetBackColor(242, 242, 242);
    parent->AddChild(box);
    return box;
}

}  // namespace

UIChatRoomMakeWnd::UIChatRoomMakeWnd(int windowId, int captionText)
    : m_caption(GetMsgString(captionText)), m_windowId(windowId) {}

void UIChatRoomMakeWnd::OnCreate(int, int) {
    if (g_session.IsStatus29Active()) {
        windowMgr.SendMsg(1, Arg(GetMsgString(661)), kRed, 0);
        // The create form is not kept yet while it is made: it closes on its first frame.
        if (m_windowId == WID_CHATROOMMAKE) m_isRefused = 1;
        else windowMgr.DeleteWindow(WID_CHATROOMMAKE);
    }
    m_memberLimit = 20;
    m_roomKind = 0;
    m_limitTexts.clear();
    m_limitValues.clear();
    // Texts and values are filled in step, because the row number chosen in the drop-down list
    // indexes both.
    for (int limit : kLimits) {
        m_limitTexts.push_back(std::to_string(limit) + " " + GetMsgString(kPersonsText));
        m_limitValues.push_back(limit);
    }
    m_kindTexts = {GetMsgString(130)};
    m_kindValues = {0};
    m_closeButton = MakeCloseButton("Alt+C");
    AddLoginButton(this, "btn_ok", 189, 96, ID_OK);
    AddLoginButton(this, "btn_cancel", 234, 96, ID_CANCEL);
    m_defOkId = ID_OK;
    AddDropDownButton(this, 119, 46, kLimitButton);
    AddDropDownButton(this, 256, 46, kKindButton);
    m_titleBox = FormBox(this, 45, 24, 228, kTitleBytes);
    m_passwordBox = FormBox(this, 182, 70, 90, kPasswordBytes);
    m_passwordBox->m_maskChar = '*';
    const int captions[2] = {201, 200};
    const int xs[2] = {44, 84}, ws[2] = {40, 52};
    for (int i = 0; i < 2; ++i) {
        m_radios[i] = new UIRadioButton;
        m_radios[i]->Create(ws[i], 12);
        m_radios[i]->Move(xs[i], 70);
        m_radios[i]->SetCaption(GetMsgString(captions[i]));
        AddChild(m_radios[i]);
    }
    // Must follow the loop above, since SelectKind skips radios that do not exist yet and neither
    // would be marked.
    SelectKind(0);
    m_limitLabel = ChoiceLabel(this, 48, 49, m_limitTexts.back());
    m_kindLabel = ChoiceLabel(this, 187, 49, m_kindTexts.front());
    windowMgr.SetFocusWindow(m_titleBox);
}

void UIChatRoomMakeWnd::OnProcess() {
    if (m_isRefused) windowMgr.DeleteWindow(m_windowId);
}

void UIChatRoomMakeWnd::OnDraw() {
    DrawBitmapByName(0, 0, (std::string(kBasic) + "titlebar_fix.bmp").c_str(), false);
    DrawBitmapByName(0, 17, (std::string(kBasic) + "chatwin0_bg.bmp").c_str(), false);
    // The same caption is drawn twice, white first and then black one pixel up and to the left,
    // which leaves a light edge at the lower right of the letters.
    TextOut(9, 4, m_caption.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(8, 3, m_caption.c_str(), 0, 0, 12, 0);
}

// Keeps the two radios exclusive by sending each its state: the one at the index gets 1, the other
// 0. m_kindIndex is the value Validate and BuildRoom read.
void UIChatRoomMakeWnd::SelectKind(int index) {
    m_kindIndex = index;
    for (int i = 0; i < 2; ++i) {
        if (!m_radios[i]) continue;
        m_radios[i]->SendMsg(this, UM_SETSTATE, i == index ? 1 : 0, 0, 0);
        m_radios[i]->Invalidate();
    }
}

// Stops at the first failed check, so the player sees one message box at a time and the form stays
// open with its text.
bool UIChatRoomMakeWnd::Validate() {
    const std::string title = m_titleBox->GetText();
    const std::string password = m_passwordBox->GetText();
    if (title.empty()) {
        ShowBox(13);
        return false;
    }
    if (g_mannerWordList.ContainsListedWord(title.c_str())) {
        ShowBox(14);
        return false;
    }
    if (g_serviceType == 1 && !CSession::IsAsciiText(title.c_str())) {
        ShowBox(190);
        return false;
    }
    // The password length matters only for a private room. An empty one shows text 15, one of 1 to
    // 3 bytes shows text 16, and 4 bytes pass.
    if (m_kindIndex == 1 && password.size() < kMinPasswordBytes) {
        ShowBox(password.empty() ? 15 : 16);
        return false;
    }
    return true;
}

// The room type is the reverse of the radio index: index 0, public, becomes type 1, and index 1
// becomes type 0. The password is copied for either kind. The count of 0 and the id of -1 are
// fixed here and do not come from the form.
ChatRoomInfo UIChatRoomMakeWnd::BuildRoom() const {
    ChatRoomInfo room;
    room.title = m_titleBox->GetText();
    room.secondText = m_passwordBox->GetText();
    room.type = m_kindIndex == 0 ? 1 : 0;
    room.currentCount = 0;
    room.maxCount = m_memberLimit;
    room.roomId = static_cast<std::uint32_t>(-1);
    return room;
}

void UIChatRoomMakeWnd::Close() { windowMgr.DeleteWindow(m_windowId); }

void UIChatRoomMakeWnd::SendRoom(int message) {
    if (!Validate()) return;
    const ChatRoomInfo room = BuildRoom();
    // The mode gets a pointer to a local room, valid only until this function returns.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, Arg(&room), 0, 0);
    Close();
}

// Only one list window exists at a time, so an open one is removed first. The choice comes back as
// a bare row number, and m_openDropDown remembers which of the two lists it belongs to.
void UIChatRoomMakeWnd::OpenDropDown(int which) {
    if (windowMgr.GetWindow(WID_DROPDOWNLIST)) windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    m_openDropDown = which;
    const std::vector<std::string>& texts = which == 0 ? m_limitTexts : m_kindTexts;
    for (const std::string& text : texts) list->SendMsg(this, UM_ADDITEM, Arg(text.c_str()), 0, 0);
    // Six limits would need 6 * 16 = 96 pixels and are cut to 48, three rows; the single room kind
    // takes 16.
    const int height = std::min(static_cast<int>(texts.size()) * kRowHeight, kMaxListHeight);
    list->SendMsg(this, UM_SETCURSEL, 0, 0, 0);
    list->Resize(kListWidth, height);
    list->SendMsg(this, UM_SETPARENTID, m_windowId, 0, 0);
    // The list goes under its own field: x is 44 for the limit and 44 + 137 = 181 for the kind,
    // relative to this window until GetGlobalCoor converts it.
    int x = 44 + 137 * which, y = 64;
    GetGlobalCoor(&x, &y);
    list->Move(x + 1, y);
}

std::intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            SendRoom(MM_REQ_MAKE_CHATROOM);
        } else if (a == ID_CANCEL || a == ID_CLOSE) {
            Close();
        } else if (a == kRadioId) {
            // Both radios report the same command id, so the sender pointer tells which one was
            // pressed.
            for (int i = 0; i < 2; ++i)
                if (sender && sender == m_radios[i]) SelectKind(i);
        } else if (a == kLimitButton || a == kKindButton) {
            OpenDropDown(a == kLimitButton ? 0 : 1);
        }
        return 0;
    case UM_COMBOBOX_SELECTED: {
        const bool limits = m_openDropDown == 0;
        const std::vector<std::string>& texts = limits ? m_limitTexts : m_kindTexts;
        // A row outside the open list is ignored and the earlier choice stays. In the limit list,
        // row 2 sets the limit to 5.
        if (a < 0 || static_cast<std::size_t>(a) >= texts.size()) return 0;
        const auto at = static_cast<std::size_t>(a);
        if (limits) {
            m_limitLabel->SetText(texts[at].c_str(), 0);
            m_memberLimit = m_limitValues[at];
        } else {
            m_kindLabel->SetText(texts[at].c_str(), 0);
            m_roomKind = m_kindValues[at];
        }
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
