/*
 * Holds a conversation with one partner, from typed line to saved log. The window manager makes
 * and names the window through the functions set in ConnectWhisperWindows, and UM_SETWNDINFO hands
 * it the record for its place and size. Submit sends a typed line as a whisper or runs it as a
 * command, with the text left in WindowState().m_chatText for the mode to use. Lines to show
 * arrive as UM_CHATLINE and end up in m_lines, which is also the source for the chat log and the
 * report.
 */
#include "wnd/social/UIWhisperWnd.h"

#include <algorithm>
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/font/FrameText.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/ChatLogFile.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIResizer.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/UIPopupMenuWnd.h"

namespace {

constexpr int kInputBytes = 88;
constexpr int kTitleBytes = 127;
constexpr std::uint32_t kOwnLineKind = 0x7800;
constexpr std::uint32_t kYellow = 0x00FFFF, kPale = 0xE8DDB6, kFrame = 0xC0C0C0;
constexpr int kCmdClose = 24, kCmdSaveChat = 51, kCmdReport = 115;

CMode* Mode() { return g_modeMgr.GetCurMode(); }

}  // namespace

// Lets the holder of the link make and name whisper windows without knowing their class. The cast
// makes naming do nothing for null or another kind of window.
void ConnectWhisperWindows(WindowMgrLink& link) {
    link.makeWhisperWnd = []() -> UIWindow* { return new UIWhisperWnd; };
    link.setWhisperNames = [](UIWindow* window, const char* partner, const char* title) {
        if (auto* whisper = dynamic_cast<UIWhisperWnd*>(window)) whisper->SetNames(partner, title);
    };
}

void UIWhisperWnd::SetNames(const char* partner, const char* title) {
    m_partnerName = partner ? partner : "";
    m_titleText = title ? title : "";
    Invalidate();
}

// The record is not owned here, only written through, so it must still exist when this runs. The
// manager's entry is removed by partner name, so m_partnerName must not be changed before.
void UIWhisperWnd::StoreInfo() {
    if (m_wndInfo) {
        m_wndInfo->x = m_x;
        m_wndInfo->y = m_y;
        m_wndInfo->w = m_w;
        m_wndInfo->h = m_h;
    }
    windowMgr.RemoveWhisperEntry(m_partnerName.c_str());
}

void UIWhisperWnd::OnCreate(int w, int h) {
    m_defOkId = ID_OK;
    m_resizer = AddResizeGrip(this, w, h);
    m_input = new UIHistoryEditBox;
    m_input->Create(w - 30, 16);
    m_input->m_maxLength = kInputBytes;
    m_input->SetBackColor(255, 0, 255);
    m_input->SetTextColor(255, 255, 255);
    m_input->Move(3, h - 18);
    AddChild(m_input);
    windowMgr.SetFocusWindow(m_input);
    m_lines = new UIChatListBox2;
    m_lines->Create(1, 17, w - 2, h - 38, 1);
    m_lines->SetId(ID_OK);
    m_lines->m_chatBackColor[0] = 255;
    m_lines->m_chatBackColor[1] = 0;
    m_lines->m_chatBackColor[2] = 255;
    AddChild(m_lines);
    m_closeButton = MakeCloseButton("/q");
}

void UIWhisperWnd::OnDraw() {
    DrawRoundBox(0, 0, m_w, m_h, kFrame);
    DrawBox(1, m_h - 20, m_w - 2, 1, kFrame);
    const std::string title = "With  " + m_titleText;
    // The limit of 127 bytes includes the 6 bytes of "With  ", which leaves 121 for the title.
    TextOut(10, 3, TruncateTextBytes(title.c_str(), kTitleBytes), 0, 0, 12, 0xFFFFFF);
}

void UIWhisperWnd::DrawTransBoxes() {
    int x = 0, y = 0;
    GetGlobalCoor(&x, &y);
    DrawFilledBox(x + 1, y + 1, m_w - 2, m_h, 0x66000000);
    // Drawn after the body box, which covers the title strip as well, so the strip's colour lies
    // on top.
    DrawFilledBox(x + 1, y + 1, m_w - 2, 17, 0x449EB6E4);
}

void UIWhisperWnd::OnRBtnUp(int, int) { SendMsg(this, UM_OPENMENU, 0, 0, 0); }

bool UIWhisperWnd::SaveChatLog() { return SaveChatListToFile(*m_lines, "Whisper", m_partnerName, false); }

// Differs from the chat log in its label, in carrying the player's own name instead of the
// partner's, and in the last flag.
bool UIWhisperWnd::SaveReport() {
    return SaveChatListToFile(*m_lines, "Report", g_session.GetPlayerName(), true);
}

void UIWhisperWnd::Submit() {
    // Copied before AddHistory, so nothing below depends on what that call leaves in the input.
    const std::string text = m_input->GetText() ? m_input->GetText() : "";
    m_input->AddHistory();
    windowMgr.SetFocusWindow(m_input);
    // An empty line stops here, after the focus has gone back to the input.
    if (text.empty()) return;
    // Service type 1 takes only ASCII text; anything else is answered with a message and not sent.
    if (g_serviceType == 1 && !CSession::IsAsciiText(text.c_str())) {
        windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(190)), 0x0000FF, 0);
        return;
    }
    // A line goes out as a whisper only with a partner name set and no leading slash. With an
    // empty name, plain text falls through to the command handling below.
    if (!m_partnerName.empty() && text[0] != '/') {
        // Must be set before the message, which carries only the partner's name and not the text.
        WindowState().m_chatText = text;
        if (CMode* mode = Mode()) mode->SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>(m_partnerName.c_str()), 0, 0);
        return;
    }
    if (g_session.GetEmotionFromChat(text.c_str())) return;
    int command = 0;
    std::string args[3];
    const int at = g_session.ParseChatCommand(text.c_str(), &command, args);
    // A negative position leaves m_chatText alone, and the upper bound keeps substr from throwing.
    // A position equal to the length is allowed and gives an empty string.
    if (at >= 0 && static_cast<std::size_t>(at) <= text.size())
        WindowState().m_chatText = text.substr(static_cast<std::size_t>(at));
    switch (command) {
    // Returns at once, so no member is touched after the window has been removed.
    case kCmdClose: windowMgr.RemoveWindow(this); return;
    case kCmdSaveChat: SaveChatLog(); return;
    case kCmdReport: SaveReport(); return;
    default:
        if (CMode* mode = Mode())
            mode->SendMsg(MM_CHATCOMMAND, command, reinterpret_cast<std::intptr_t>(args), 0);
        return;
    }
}

void UIWhisperWnd::OpenMenu() {
    // The order of these entries is the order of the menu rows: UM_POPUP_SELECTED uses the row
    // number as an index into this list, so both must be filled alike.
    m_menuEntries.clear();
    // A popup left open would still hold its old rows, so it is closed before a new one is made.
    if (windowMgr.GetWindow(WID_POPUPMENU)) windowMgr.DeleteWindow(WID_POPUPMENU);
    m_menuEntries.push_back({GetMsgString(312), kSaveCommand});
    if (!windowMgr.IsFriend(m_partnerName.c_str()) && g_serverType != 3)
        m_menuEntries.push_back({GetMsgString(358), kFriendCommand});
    if (CMode* mode = Mode()) mode->SendMsg(MM_ID_101, reinterpret_cast<std::intptr_t>(m_partnerName.c_str()), 0, 0);
    UIWindow* menu = windowMgr.MakeWindow(WID_POPUPMENU);
    if (!menu) return;
    for (const MenuEntry& e : m_menuEntries) menu->SendMsg(this, UM_ADDITEM, reinterpret_cast<std::intptr_t>(e.text.c_str()), 0, 0);
    // Comes after the rows have been added and before the menu is placed, since both the fit and
    // the place depend on them.
    menu->SendMsg(this, UIPopupMenuWnd::UM_FITSIZE, 0, 0, 0);
    PlaceMenuAtMouse(menu);
}

void UIWhisperWnd::ResizeTo(int w, int h) {
    SnapChatWndSize(&w, &h);
    // Compares the snapped size, so small moves of the grip do not wrap the lines again. The snap
    // rectangle below is updated in either case.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        // The children are placed with the same margins as in OnCreate; a change to one needs the
        // other.
        m_resizer->Move(w - 15, h - 15);
        m_input->Resize(w - 30, 16);
        m_input->Move(3, h - 18);
        m_lines->ResizeRewrap(w - 2, h - 38, 1);
        m_lines->Move(1, 17);
        if (m_closeButton) m_closeButton->Move(w - 14, 3);
    }
    windowMgr.UpdateSnapRect(this);
}

std::intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                    std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_PAGEUP:
    case UM_PAGEDOWN: PassPageKey(this, m_lines, message); return 0;
    case UM_COMMAND:
        if (a == ID_OK) Submit();
        else if (a == ID_CLOSE) windowMgr.RemoveWindow(this);
        return 0;
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) ResizeTo(static_cast<int>(b), static_cast<int>(c));
        return 0;
    case UM_SETWNDINFO:
        m_wndInfo = reinterpret_cast<WndInfo*>(a);
        // The record is validated against the screen before use. Its size then takes the same path
        // as a drag of the grip and so gets snapped too; null only detaches the record.
        if (m_wndInfo) {
            ValidateWndInfo(WndInfoKind::Whisper, m_wndInfo, windowMgr.GetScreenWidth(), windowMgr.GetScreenHeight());
            SendMsg(this, UM_RESIZE, UIResizer::kRightBottom, m_wndInfo->w, m_wndInfo->h);
            Move(m_wndInfo->x, m_wndInfo->y);
        }
        return 0;
    case UM_CHATLINE: {
        if (!a) return 0;
        const char* text = reinterpret_cast<const char*>(a);
        // b is a kind and not a colour: 0x7800 gives yellow, any other value the pale tone.
        const std::uint32_t colour = static_cast<std::uint32_t>(b) == kOwnLineKind ? kYellow : kPale;
        m_lines->AddWrappedText(text, colour, nullptr);
        m_lines->KeepRawLine(text, colour, "");
        Invalidate();
        return 0;
    }
    case UM_POPUP_SELECTED:
        // The row number is checked against both ends of the list before it is used as an index.
        if (a >= 0 && static_cast<std::size_t>(a) < m_menuEntries.size() &&
            m_menuEntries[static_cast<std::size_t>(a)].command == kSaveCommand)
            SaveChatLog();
        return 0;
    case UM_OPENMENU:
        OpenMenu();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
