/*
 * Runs the window of an open chat room: its lines of talk, its member list, the input line and a
 * popup menu. Room data, lines and member changes arrive as messages in SendMsg, while typed text
 * and menu choices go out to the current mode. m_members maps each name to its role and decides
 * what the menu offers; the list rows show the same names and supply the selection. That selection
 * also steers Submit, which whispers to the chosen member instead of talking to the room.
 */
#include "wnd/social/UIChatRoomWnd.h"

#include <algorithm>
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/ChatLogFile.h"
#include "ui/TextMarkup.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/SocialText.h"
#include "wnd/social/UIPopupMenuWnd.h"

namespace {

constexpr int kInputBytes = 88;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr int kCmdPlain = 0, kCmdRoomChat = 50, kCmdSaveChat = 51, kCmdSaveRoomLog = 52, kCmdReport = 115,
              kCmdRoomReport = 116;
constexpr char kEntered[] = ")님이 입장 하였습니다.";
constexpr char kLeft[] = ")님이 퇴장 하였습니다.";
constexpr char kSaid[] = " :";

CMode* Mode() { return g_modeMgr.GetCurMode(); }
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

}  // namespace

void UIChatRoomWnd::OnCreate(int w, int h) {
    m_defOkId = ID_OK;
    // The width is shared out around one divider. With w = 280 and a member column of 80, the
    // lines fill x 1 to 197, OnDraw puts the divider at 198 and the members fill 199 to 278.
    // ResizeTo repeats these sums, so the three places must change together.
    const int m = MemberColumn(w);
    m_resizer = AddResizeGrip(this, w, h);
    m_input = new UIHistoryEditBox;
    m_input->Create(w - 30, 16);
    m_input->m_maxLength = kInputBytes;
    m_input->SetBackColor(242, 242, 242);
    m_input->Move(3, h - 18);
    AddChild(m_input);
    windowMgr.SetFocusWindow(m_input);
    m_lines = new UIChatListBox2;
    m_lines->Create(1, 17, w - m - 3, h - 38, 1);
    m_lines->SetId(ID_OK);
    AddChild(m_lines);
    m_memberList = new UIChatListBox3;
    m_memberList->Create(w - m - 1, 17, m, h - 38, 1);
    m_memberList->SetId(ID_OK);
    // No row is selected at the start, so typed text goes to the room and not to a member as a
    // whisper.
    m_memberList->m_curSel = -1;
    AddChild(m_memberList);
    m_closeButton = MakeCloseButton("/q");
    m_titleLabel = new UILabel;
    m_titleLabel->Create(w - 30, 15);
    m_titleLabel->Move(9, 2);
    m_titleLabel->SetFont(0, 12);
    m_titleLabel->SetText("", 0);
    AddChild(m_titleLabel);
}

void UIChatRoomWnd::OnDraw() {
    const int bar = DrawTitleBar(false, "");
    DrawBackground(bar, nullptr);
    const int m = MemberColumn(m_w);
    DrawBox(m_w - m - 2, 17, 1, m_h - 38, ColorChip(20, 6));
    DrawButtonBar(0, 1);
}

// Finds whose line this is by looking for the fixed text that follows a name. In the left-to-right
// case a notice starts with one bracket, so a marker at position 4 gives the 3 bytes from position
// 1, while a spoken line gives everything before " :". The result is empty when no marker is found
// or when the name is the player's own.
std::string UIChatRoomWnd::SpeakerOf(const std::string& line) {
    struct Marker {
        const char* text;
        bool notice;
    };
    const Marker markers[] = {{kEntered, true}, {kLeft, true}, {kSaid, false}};
    const bool arabic = g_serviceType == 19 && windowMgr.m_rightToLeft;
    std::string speaker;
    for (const Marker& m : markers) {
        const std::size_t p = line.find(m.text);
        // A marker at the very start has no name before it, so the next marker is tried.
        if (p == std::string::npos || p == 0 || p >= line.size()) continue;
        if (arabic)
            speaker = m.notice ? line.substr(p + 1) : line.substr(p);
        else
            speaker = m.notice ? line.substr(1, p - 1) : line.substr(0, p);
        break;
    }
    speaker = BoundedText(speaker.c_str(), kNameBytes);
    if (speaker == g_session.GetPlayerName()) speaker.clear();
    return speaker;
}

// An empty string means no usable selection. The row is checked against the current row count
// because m_curSel can be -1.
std::string UIChatRoomWnd::SelectedMember() const {
    if (!m_memberList) return std::string();
    const int row = m_memberList->m_curSel;
    if (row < 0 || row >= m_memberList->RowCount()) return std::string();
    return m_memberList->m_items[static_cast<std::size_t>(row)];
}

void UIChatRoomWnd::SetRoom(const ChatRoomInfo& room) {
    m_room.title = BoundedText(room.title.c_str(), ChatRoomInfo::kTitleBytes);
    m_room.secondText = room.secondText;
    m_room.type = room.type;
    m_room.currentCount = room.currentCount;
    m_room.maxCount = room.maxCount;
    m_room.roomId = room.roomId;
    // Built by joining, never as a format: the title is another player's text.
    m_titleText = std::string(GetMsgString(m_room.type == 0 ? 89 : 90)) + m_room.title + " (" +
                  std::to_string(m_room.currentCount) + "/" + std::to_string(m_room.maxCount) + ")";
    // The label gets a shortened form, while m_titleText keeps the whole title so that ResizeTo
    // can fit it again to a new width.
    if (m_titleLabel) m_titleLabel->SetTextEllipsis(m_titleText.c_str());
    Invalidate();
}

void UIChatRoomWnd::AddRoomLine(const char* text, std::uint32_t colour) {
    if (!text || !m_lines) return;
    const std::string line = BoundedText(text, kLineBytes);
    // The speaker is taken from the whole line before it is split, as later pieces no longer
    // contain the name. Each piece is then stored with the same speaker.
    const std::string speaker = SpeakerOf(line);
    std::vector<std::string> pieces;
    // The split limit follows the window width: 280 * 80 / 640 gives 35. Below 8 pixels the
    // division gives 0, so 1 is the least.
    SplitTextLines(line.c_str(), &pieces, std::max(1, m_w * 80 / 640));
    for (const std::string& piece : pieces) m_lines->AddLine(piece.c_str(), colour, speaker.c_str());
    Invalidate();
}

void UIChatRoomWnd::AddMemberRow(const std::string& name, int role) {
    m_memberList->AddLine(name.c_str(), role == kOwner ? kOwnerColour : 0, nullptr);
}

// Redraws the list from m_members, so the rows take the order of that container, which may differ
// from the order in which members were added.
void UIChatRoomWnd::RebuildMembers() {
    m_memberList->ClearItems();
    for (const auto& member : m_members) AddMemberRow(member.first, member.second);
    m_memberList->Invalidate();
}

bool UIChatRoomWnd::SaveChatLog() { return m_lines && SaveChatListToFile(*m_lines, "Chat", m_room.title, false); }

bool UIChatRoomWnd::SaveReport() {
    return m_lines && SaveChatListToFile(*m_lines, "Report", g_session.GetPlayerName(), true);
}

// Sends the typed line one of three ways: as a whisper when another member is selected, as an
// emotion, or as a chat command, which includes plain talk. The input is then stored in the
// history and cleared. Text refused by the ASCII check stays in the box for the player to correct.
void UIChatRoomWnd::Submit() {
    const std::string text = m_input->GetText() ? m_input->GetText() : "";
    if (text.empty()) return;
    if (g_serviceType == 1 && !CSession::IsAsciiText(text.c_str())) {
        windowMgr.SendMsg(1, Arg(GetMsgString(190)), kRed, 0);
        return;
    }
    std::string member = SelectedMember();
    // Selecting oneself counts as no selection, so the text goes to the room.
    if (member == g_session.GetPlayerName()) member.clear();
    // A leading slash still means a command, even while a member is selected.
    if (!member.empty() && text[0] != '/') {
        // The whisper message carries only the member's name, so the text must be in the shared
        // window state before it is sent.
        WindowState().m_chatText = text;
        if (CMode* mode = Mode()) mode->SendMsg(MM_CHAT_WHISPER, Arg(member.c_str()), 0, 0);
    } else if (!g_session.GetEmotionFromChat(text.c_str())) {
        int command = 0;
        std::string args[3];
        const int at = g_session.ParseChatCommand(text.c_str(), &command, args);
        // The parser returns where the remaining text begins. The range check keeps substr from
        // throwing; a position equal to the length gives an empty text, and a negative one leaves
        // the shared text as it was.
        if (at >= 0 && static_cast<std::size_t>(at) <= text.size())
            WindowState().m_chatText = text.substr(static_cast<std::size_t>(at));
        // Commands with a room form are exchanged for it before the mode sees them: 0 becomes 50,
        // 51 becomes 52 and 115 becomes 116. Other commands pass unchanged.
        if (command == kCmdPlain) command = kCmdRoomChat;
        else if (command == kCmdSaveChat) command = kCmdSaveRoomLog;
        else if (command == kCmdReport) command = kCmdRoomReport;
        if (CMode* mode = Mode()) mode->SendMsg(MM_CHATCOMMAND, command, Arg(args), 0);
    }
    // AddHistory is given no text, so it has to run before the box is emptied.
    m_input->AddHistory();
    m_input->SetText("");
    windowMgr.SetFocusWindow(m_input);
}

// Builds the menu from the player's own role and the selected member. m_menuEntries must keep the
// order of the rows sent to the popup, because the choice returns as an index into it. An owner
// who selects another member, not yet a friend, gets kick, give owner, info, add friend and
// settings, so index 0 is kick; on server type 3 the friend entry is left out.
void UIChatRoomWnd::OpenMenu() {
    m_menuEntries.clear();
    if (windowMgr.GetWindow(WID_POPUPMENU)) windowMgr.DeleteWindow(WID_POPUPMENU);
    const std::string me = g_session.GetPlayerName();
    const auto own = m_members.find(me);
    // Without a known role for the player there is no menu, so the member messages must have come
    // first.
    if (own == m_members.end() || own->second == -1) return;
    const int myRole = own->second;
    const std::string selected = SelectedMember();
    const auto add = [this](int text, int command) { m_menuEntries.push_back({GetMsgString(text), command}); };
    if (selected.empty()) {
        if (myRole == kOwner) add(126, kSettings);
        add(312, kSaveLog);
    } else {
        const auto it = m_members.find(selected);
        if (it == m_members.end() || it->second == -1) return;
        const bool self = selected == me;
        const bool friendEntry = g_serverType != 3 && !windowMgr.IsFriend(selected.c_str()) && !self;
        if (myRole == kOwner) {
            if (!self) {
                add(127, kKick);
                add(128, kGiveOwner);
            }
            add(129, kShowInfo);
            if (friendEntry) add(358, kAddFriend);
            add(126, kSettings);
        } else if (myRole == kMember) {
            add(129, kShowInfo);
            if (friendEntry) add(358, kAddFriend);
        }
    }
    if (m_menuEntries.empty()) return;
    UIWindow* menu = windowMgr.MakeWindow(WID_POPUPMENU);
    if (!menu) return;
    for (const MenuEntry& e : m_menuEntries) menu->SendMsg(this, UM_ADDITEM, Arg(e.text.c_str()), 0, 0);
    menu->SendMsg(this, UM_SETPARENTID, WID_CHATROOM, 0, 0);
    menu->SendMsg(this, UIPopupMenuWnd::UM_FITSIZE, 0, 0, 0);
    PlaceMenuAtMouse(menu);
}

void UIChatRoomWnd::RunMenuEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_menuEntries.size()) return;
    // The selection is read again when the entry is chosen, not remembered from when the menu
    // opened. If it is gone by then, kick, give owner and add friend do nothing.
    const std::string selected = SelectedMember();
    CMode* mode = Mode();
    switch (m_menuEntries[static_cast<std::size_t>(index)].command) {
    case kKick:
        if (!selected.empty() && mode) mode->SendMsg(MM_REQ_PKT_00E2, Arg(selected.c_str()), 0, 0);
        return;
    case kGiveOwner:
        if (!selected.empty() && mode) mode->SendMsg(MM_REQ_PKT_00E0, Arg(selected.c_str()), 0, 0);
        return;
    case kSettings: {
        // The game mode's room keeps the password; the server's records do not carry it.
        CGameMode* game = g_modeMgr.GetGameMode();
        if (!game) return;
        if (UIWindow* settings = windowMgr.MakeWindow(WID_CHATROOMCHANGE))
            settings->SendMsg(this, UM_SETWNDINFO, Arg(&game->m_chatRoomInfo), 0, 0);
        return;
    }
    case kShowInfo: windowMgr.ErrorMsg(GetMsgString(191), 0, 1, 0, 0, nullptr); return;
    case kSaveLog: SaveChatLog(); return;
    case kAddFriend:
        if (!selected.empty()) windowMgr.RequestAddFriend(selected.c_str());
        return;
    default: return;
    }
}

// The size is snapped before it is compared, so a drag that snaps back to the current size moves
// no controls. The snap rectangle is updated in either case.
void UIChatRoomWnd::ResizeTo(int w, int h) {
    SnapChatWndSize(&w, &h);
    if (w != m_w || h != m_h) {
        const int m = MemberColumn(w);
        Resize(w, h);
        m_resizer->Move(w - 15, h - 15);
        m_input->Resize(w - 30, 16);
        m_input->Move(3, h - 18);
        m_lines->Resize(w - m - 3, h - 38);
        m_lines->Move(1, 17);
        m_memberList->ResizeRewrap(m, h - 38, 0);
        m_memberList->Move(w - m - 1, 17);
        if (m_closeButton) m_closeButton->Move(w - 14, 3);
        m_titleLabel->Resize(w - 30, 12);
        // Comes after the label's resize, since the shortened title depends on the label's width.
        m_titleLabel->SetTextEllipsis(m_titleText.c_str());
    }
    windowMgr.UpdateSnapRect(this);
}

std::intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_PAGEUP:
    case UM_PAGEDOWN: PassPageKey(this, m_lines, message); return 0;
    case UM_SAVECHATLOG: return SaveChatLog() ? 1 : 0;
    case UM_SAVEREPORT: return SaveReport() ? 1 : 0;
    case UM_COMMAND:
        if (a == ID_OK) {
            Submit();
        } else if (a == ID_CLOSE) {
            // Closing only asks the mode to leave the room; the window is not deleted here.
            if (CMode* mode = Mode()) mode->SendMsg(MM_REQ_EXIT_CHATROOM, 0, 0, 0);
        } else if (a == ID_CHATLINE_NAME && b) {
            const std::string name = BoundedText(reinterpret_cast<const char*>(b), kNameBytes);
            if (!name.empty()) windowMgr.SetWhisperName(name.c_str());
        }
        return 0;
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) ResizeTo(static_cast<int>(b), static_cast<int>(c));
        return 0;
    case UM_SETWNDINFO:
        if (a) SetRoom(*reinterpret_cast<const ChatRoomInfo*>(a));
        return 0;
    case UM_CHATLINE: AddRoomLine(reinterpret_cast<const char*>(a), static_cast<std::uint32_t>(b)); return 0;
    case UM_CLEARMEMBERS:
        m_members.clear();
        m_memberList->ClearItems();
        m_memberList->Invalidate();
        return 0;
    case UM_ADDMEMBER: {
        if (!a) return 0;
        // Names are cut to the same length when members are added, removed or given a role, so a
        // long name still finds its own entry in m_members.
        const std::string name = BoundedText(reinterpret_cast<const char*>(a), kNameBytes);
        const int role = static_cast<int>(b);
        m_members[name] = role;
        AddMemberRow(name, role);
        if (role != kOwner) CSoundMgr::PlayWave("버튼소리.wav", 0, 0, 0, 250, 40, 1.0f);
        return 0;
    }
    case UM_REMOVEMEMBER: {
        if (!a) return 0;
        const auto it = m_members.find(BoundedText(reinterpret_cast<const char*>(a), kNameBytes));
        if (it != m_members.end()) {
            m_members.erase(it);
            RebuildMembers();
        }
        return 0;
    }
    case UM_SETMEMBERROLE: {
        if (a) {
            const auto it = m_members.find(BoundedText(reinterpret_cast<const char*>(a), kNameBytes));
            if (it != m_members.end()) it->second = static_cast<int>(b);
        }
        // A role shows only as the row colour set by AddMemberRow, so the rows are made again to
        // display the change.
        RebuildMembers();
        return 0;
    }
    case UM_POPUP_SELECTED: RunMenuEntry(static_cast<int>(a)); return 0;
    case UM_OPENMENU: OpenMenu(); return 0;
    case UM_SETCHATROOMWNDINFO: {
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        if (WndInfo* record = GetWndInfo()) {
            // The stored size also passes through the snapping in ResizeTo, so the window can open
            // at a slightly different size than the record holds. With no record, size and
            // position stay as they are.
            ResizeTo(record->w, record->h);
            Move(record->x, record->y);
        }
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
