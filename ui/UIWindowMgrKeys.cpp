// UIWindowMgr's keyboard: HandleKey's steps, the key combination, the hot-key
// actions, chat macros, emotion keys and the keys with a fixed meaning.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/mode/Mode.h"
#include "session/ModeMsgId.h"
#include "net/Connection.h"
#include "platform/input/KeyState.h"
#include "platform/log/HookEntry.h"
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIEditBox.h"

namespace {

// A key press becomes a key code and modifier, then an action number from the script or a shortcut
// slot, and then a window step or a message to the current mode. HandleKey drives this order:
// ReadKeyCombination must come first, since GetHotKeyAction and the fixed keys read the
// m_curKeyCode and m_curModifier it leaves behind. Keys that no hot key takes fall through to
// HandleSpecialKey, which moves the focus, closes windows and passes on the arrows. Outside game
// mode a press goes straight there. m_enterHandled tells it that Enter was already offered to
// OnKeyEnter.
constexpr int kLastHotKeyAction = 91;

enum : int { VK_TAB_ = 9, VK_ENTER_ = 13, VK_SHIFT_ = 16, VK_CTRL_ = 17, VK_ALT_ = 18, VK_ESC_ = 27 };

bool AsyncKeyDown(int virtualKey) { return IsKeyHeldNow(virtualKey); }

CMode* CurMode() { return g_modeMgr.GetCurMode(); }

// With no current mode the message is dropped silently, so callers need no check of their own.
void SendMode(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0) {
    if (CMode* mode = CurMode()) mode->SendMsg(message, a, b, c);
}

// The virtual key of a scan code the input method reported as key 229.
int KeyOfImeScanCode(int scan) {
    // Each row starts at its first scan code, and a letter's virtual key equals its capital's
    // character code. Scan 0x2E is index 2 of the third row and gives 'C'. 188 and 190 are comma
    // and period; any other scan gives 0, and the caller then keeps 229.
    static const char kRow1[] = "QWERTYUIO", kRow2[] = "ASDFGHJKL", kRow3[] = "ZXCVBNM";
    if (scan >= 0x10 && scan <= 0x18) return kRow1[scan - 0x10];
    if (scan >= 0x1E && scan <= 0x26) return kRow2[scan - 0x1E];
    if (scan >= 0x2C && scan <= 0x32) return kRow3[scan - 0x2C];
    if (scan == 0x33) return 188;
    if (scan == 0x34) return 190;
    return 0;
}

// Emotion numbers of actions 82 to 90 by service.
int HotKeyEmotion(int action, int service) {
    // The index is the action minus 82: action 84 is row 2, which is emotion 48 here and 13 in the
    // table for service 14.
    static const int kDefault[9] = {13, 35, 48, 49, 50, 51, 64, 66, 67};
    static const int kService14[9] = {66, 67, 13, 35, 48, 49, 50, 51, 64};
    const int row = action - 82;
    if (row < 0 || row > 8) return -1;
    switch (service) {
    case 0: return kDefault[row];
    // From here on a service has only some of the rows. Service 4 answers action 88 (row 6) with
    // 64 and gives -1 for the others, which SendHotKeyEmotion takes as nothing to send.
    case 4: return row == 6 ? kDefault[row] : -1;
    case 6: return row <= 1 ? kDefault[row] : -1;
    case 7: return row == 2 ? kDefault[row] : -1;
    case 8: return row == 3 || row == 4 ? kDefault[row] : -1;
    case 11: return row == 0 ? 64 : -1;
    case 12: return row == 0 ? 51 : -1;
    case 14: return kService14[row];
    default: return -1;
    }
}

}  // namespace

// When m_keyDown is set it replaces the live keyboard reading completely.
bool UIWindowMgr::IsKeyDown(int virtualKey) const { return m_keyDown ? m_keyDown(virtualKey) : AsyncKeyDown(virtualKey); }

// Tab, Enter, Shift, Ctrl, Alt, Caps Lock, Insert and F1 to F12. HandleKey lets these act as hot
// keys without a modifier while text is being typed, where a bare letter must not.
bool UIWindowMgr::IsHotKeyPassThroughKey(unsigned key) {
    return key == 9 || key == 13 || key == 16 || key == 17 || key == 18 || key == 20 || key == 45 ||
           (key >= 112 && key <= 123);
}

bool UIWindowMgr::IsChatEditFocused() const {
    // The chat window's focusable descendants are its message and whisper-name boxes.
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    return chat && m_focus && m_focus != chat && chat->ContainsWindow(m_focus) && m_focus->IsFocusable();
}

void UIWindowMgr::ClearChatInput() {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    if (!chat || !m_focus || !chat->ContainsWindow(m_focus)) return;
    if (m_focus == m_chatMessageBox) {
        m_chatMessageBox->SetText("");
    } else if (m_focus == m_chatWhisperNameBox) {
        // The name box gets its own text back, so it keeps the name where the message box is
        // emptied.
        const std::string name = m_chatWhisperNameBox->GetText();
        m_chatWhisperNameBox->SetText(name.c_str());
    }
}

int UIWindowMgr::ReadKeyCombination(unsigned key, std::intptr_t keyData) {
    // This return leaves m_curKeyCode and m_curModifier as the previous press set them.
    if (m_modalBox && GetRoleWindow(WindowRole::HotKeys)) return KEY_IGNORED;
    int code = static_cast<int>(key);
    const auto data = static_cast<std::uint32_t>(keyData);
    if (code == 229) {
        const int scan = static_cast<int>((data >> 16) & 0xFF);
        // The key data must hold a repeat count of 1 and the scan code, with no other bit set.
        // 0x00100001 gives scan 0x10 and becomes 'Q'; an auto-repeat such as 0x40100001 does not
        // match and stays 229.
        if (data == (static_cast<std::uint32_t>(scan) << 16) + 1)
            if (const int mapped = KeyOfImeScanCode(scan)) code = mapped;
    }
    m_curKeyCode = code;
    m_curModifier = 0;
    // Escape leaves before the modifiers are read, so it is reported the same way whatever else is
    // held.
    if (code == VK_ESC_) return KEY_ESCAPE;
    // The first held key in this order wins, and only one is recorded: with Ctrl and Shift both
    // down, A is read as Shift+A. The pressed key itself is skipped because it is down as well.
    for (int modifier : {VK_ALT_, VK_SHIFT_, VK_CTRL_, VK_TAB_})
        if (modifier != code && IsKeyDown(modifier)) {
            m_curModifier = modifier;
            break;
        }
    const bool bare = code == VK_TAB_ || code == VK_SHIFT_ || code == VK_CTRL_ || code == VK_ALT_;
    if (m_curModifier == 0) return bare ? KEY_MODIFIER : KEY_HOTKEY;
    // Refused are Tab with Alt or Shift held, and Alt or Shift with Tab held. Ctrl with Tab stays
    // allowed.
    if ((code == VK_TAB_ && m_curModifier != VK_CTRL_) || (code == VK_ALT_ && m_curModifier == VK_TAB_) ||
        (code == VK_SHIFT_ && m_curModifier == VK_TAB_))
        return KEY_NOT_HOTKEY;
    // Two modifiers end up in one fixed order whichever was pressed first. Alt pressed while Ctrl
    // is held is swapped to key Ctrl with modifier Alt, which is also what Ctrl pressed while Alt
    // is held gives, so one binding covers both.
    if ((code == VK_ALT_ && (m_curModifier == VK_CTRL_ || m_curModifier == VK_SHIFT_)) ||
        (code == VK_CTRL_ && (m_curModifier == VK_TAB_ || m_curModifier == VK_SHIFT_)))
        std::swap(m_curKeyCode, m_curModifier);
    return KEY_HOTKEY;
}

// Returns true only when OnKeyEnter or a hot key took the press; HandleSpecialKey answers false
// even for keys it acts on.
bool UIWindowMgr::HandleKey(unsigned virtualKey, std::intptr_t keyData, bool firstPress) {
    m_typing = true;
    if (!g_modeMgr.GetGameMode()) return HandleSpecialKey(virtualKey, firstPress);
    const bool hotKeyWnd = GetRoleWindow(WindowRole::HotKeys) != nullptr;
    const bool focusOutside = IsFocusOutsideChat();
    m_typing = !hotKeyWnd && (WindowState().m_chatMode || focusOutside);
    const int result = ReadKeyCombination(virtualKey, keyData);
    if (UIWindow* hotKeys = GetRoleWindow(WindowRole::HotKeys)) {
        // While the hot-key window is open it receives the result of every combination and nothing
        // else acts on the key, so a binding can be pressed without running it.
        hotKeys->SendMsg(nullptr, UM_CAPTUREKEY, result, 0, 0);
        return false;
    }
    bool mayBeHotKey = true;
    // In chat mode Shift belongs to typing, so Shift+A is no hot key, while Ctrl+A and a bare F1
    // may be. With the focus in a box outside the chat, Shift+A may be one too.
    if (WindowState().m_chatMode)
        mayBeHotKey = m_curModifier == VK_SHIFT_ ? false : m_curModifier != 0 || IsHotKeyPassThroughKey(virtualKey);
    else if (focusOutside)
        mayBeHotKey = m_curModifier != 0 || IsHotKeyPassThroughKey(virtualKey);
    // Auto-repeats go to the fixed keys only, so holding a key runs its hot key once.
    if (!mayBeHotKey || !firstPress) return HandleSpecialKey(virtualKey, firstPress);
    // Enter runs OnKeyEnter once per press: here when it takes the key, else
    // in HandleSpecialKey when no hot key does.
    if (virtualKey == VK_ENTER_) {
        if (OnKeyEnter()) return true;
        m_enterHandled = true;
    }
    if (!ProcessHotKey(result)) {
        const bool handled = HandleSpecialKey(virtualKey, firstPress);
        m_enterHandled = false;
        return handled;
    }
    m_enterHandled = false;
    // The focus is read again because the action just run may have opened or closed windows.
    if (IsFocusOutsideChat() || IsChatEditFocused()) m_typing = false;
    return true;
}

int UIWindowMgr::GetHotKeyAction() {
    // The script answers -1 for a key it binds to nothing; an answer that is
    // no number reads as 0. Numbers outside 0..91 run nothing (ProcessHotKey).
    int action = -1;
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts || !scripts->HasFunction("GetBehaviorOfHotKey") ||
        !scripts->Call("GetBehaviorOfHotKey", "dd>d", m_curKeyCode, m_curModifier, &action))
        action = -1;
    if (action != -1) return action;
    // The shortcut slots are a fallback for Shift combinations while no text is being typed.
    if (m_curModifier == VK_SHIFT_ && !WindowState().m_chatMode && !IsFocusOutsideChat()) {
        const int count = g_session.GetHotKeyCount(0);
        // The slot index is returned as the action number. A slot whose kind is 0 is passed over,
        // and the second bound keeps i inside m_shortcutSlots however large the count is.
        for (int i = 0; i < count && i < CSession::kAllShortcutSlots; ++i)
            if (g_session.GetHotKey(0, i).first == m_curKeyCode && g_session.m_shortcutSlots[i].kind != 0) return i;
    }
    return -1;
}

void UIWindowMgr::ToggleWindow(int id) {
    // A false answer from DeleteWindow is taken to mean that none was open, so the window is made
    // instead.
    if (!DeleteWindow(id)) MakeWindow(id);
}

// True means the press is used up, even where the action did nothing, such as 91. On false,
// HandleKey offers the key to HandleSpecialKey.
bool UIWindowMgr::ProcessHotKey(int keyResult) {
    if (keyResult != KEY_HOTKEY) return false;
    const int action = GetHotKeyAction();
    if (action < 0 || action > kLastHotKeyAction) return false;
    // Registered actions come first, so an entry in m_hotKeyActions overrides the switch below for
    // the same number.
    if (const auto run = m_hotKeyActions.find(action); run != m_hotKeyActions.end()) {
        run->second(*this, action);
        return true;
    }
    // The actions of no window; the families set those of their windows.
    switch (action) {
    case 48: SendMode(MM_CHATCOMMAND, 22); break;
    case 52: CycleWindowVisibility(); break;
    case 56: SendMode(MM_SHOW_DUAL_GAUGE); break;
    case 57: SendMode(MM_SCREENSHOT); break;
    // Answering false lets the key keep its fixed meaning in HandleSpecialKey.
    case 62:
    case 63: SendCompanionStop(action == 63); break;
    case 66: return false;
    case 71: g_session.m_cellCursorOption = g_session.m_cellCursorOption ? 0 : 1; break;
    default:
        // Ten actions map to macros 0 to 9: 72 runs macro 0 and 81 runs macro 9.
        if (action >= 72 && action <= 81) {
            if (CurMode()) SendChatMacro(action - 72);
        } else if (action >= 82 && action <= 90) {
            SendHotKeyEmotion(action);
        } else if (action < 72) {
            // The action of a family's window: start-up left its family out.
            ReportUnsetHookEntry("window manager hot keys", ("action " + std::to_string(action)).c_str());
        }
        break;  // 91 does nothing
    }
    return true;
}

// The stored AI message is cleared even outside game mode; only the stop itself needs a running
// game.
void UIWindowMgr::SendCompanionStop(bool mercenary) {
    if (!(mercenary ? g_session.m_hasMercenary : g_session.m_hasHomunculus)) return;
    if (mercenary)
        g_session.ClearMerAiMsg();
    else
        g_session.ClearHomunAiMsg();
    if (!g_modeMgr.GetGameMode()) return;
    StopCompanion(mercenary ? g_session.m_merId : g_session.m_homunId, mercenary);
}

void UIWindowMgr::SendChatMacro(int index) {
    if (index < 0 || index > 9) return;
    const std::string line = g_session.m_chatMacros[index].substr(0, 303);
    if (!line.empty() && line[0] == '/') {
        // An emotion line ends here and never reaches the command parser.
        if (g_session.GetEmotionFromChat(line.c_str())) return;
        int kind = 3;
        std::string args[3];
        const int at = g_session.ParseChatCommand(line.c_str(), &kind, args);
        // The parser's answer is an offset into the line, and what follows it becomes the chat
        // text. An offset equal to the length gives an empty text; a negative or larger one leaves
        // the old text in place.
        if (at >= 0 && static_cast<std::size_t>(at) <= line.size())
            WindowState().m_chatText = line.substr(static_cast<std::size_t>(at));
        SendMode(MM_CHATCOMMAND, kind, reinterpret_cast<std::intptr_t>(args), 0);
        return;
    }
    // The chat messages below carry no text themselves, so the line must be in m_chatText before
    // one is sent.
    WindowState().m_chatText = line;
    // Guild chat without a guild and party chat without members both fall back to ordinary chat.
    if (g_session.m_chatKind == 2 && g_playerGuildId != 0)
        SendMode(MM_CHAT_GUILD);
    else if (g_session.m_chatKind == 1 && g_session.GetPartyMemberCount() > 0)
        SendMode(MM_CHAT_PARTY);
    else
        SendMode(MM_CHAT);
}

void UIWindowMgr::SendHotKeyEmotion(int action) {
    if (!CurMode()) return;
    const int emotion = HotKeyEmotion(action, g_serviceType);
    if (emotion >= 0) SendMode(MM_REQ_EMOTION, emotion);
}

bool UIWindowMgr::HandleSpecialKey(unsigned key, bool first) {
    switch (key) {
    case VK_TAB_: MoveFocusByTab(); break;
    case VK_ENTER_:
        // Enter acts on the first press only, and not when HandleKey has already offered it to
        // OnKeyEnter.
        if (first && !m_enterHandled) OnKeyEnter();
        break;
    case VK_ALT_:
        if (m_curModifier == 0)
            if (UIWindow* map = GetRoleWindow(WindowRole::WorldMap)) map->SendMsg(nullptr, UM_COMMAND, 157, 0, 0);
        break;
    case VK_ESC_:
        if (first) OnEscape();
        break;
    case 33:
        if (IsChatEditFocused() && WindowState().m_chatMode) SendToFrames(UM_PAGEUP);
        break;
    case 34:
        if (IsChatEditFocused() && WindowState().m_chatMode) OnKeyPageDown();
        break;
    case 37: OnKeyLeft(); break;
    case 38: OnKeyUp(); break;
    case 39: OnKeyRight(); break;
    case 40: OnKeyDown(); break;
    // 44 is Print Screen and 145 is Scroll Lock; both take one picture per press, not one per
    // repeat.
    case 44:
    case 145:
        if (first) SendMode(MM_SCREENSHOT);
        break;
    default: break;
    }
    return false;
}

void UIWindowMgr::MoveFocusByTab() {
    if (IsKeyDown(VK_CTRL_)) return;
    // An open world map takes a plain Tab, so the focus stays where it is.
    if (m_curModifier == 0)
        if (UIWindow* map = GetRoleWindow(WindowRole::WorldMap)) {
            map->SendMsg(nullptr, UM_COMMAND, 130, 0, 0);
            return;
        }
    if (!m_focus) {
        FocusFirstFocusable();
        return;
    }
    UIWindow* parent = m_focus->m_parent;
    if (!parent) return;
    const bool back = IsKeyDown(VK_SHIFT_);
    UIWindow* next = back ? parent->FindPrevFocusable(m_focus) : parent->FindNextFocusable(m_focus);
    if (!next) {
        // Wrap to the last (or first) focusable child of the same parent.
        if (back) {
            // The search includes the focused window, so an only focusable child gets the focus
            // back. If none is focusable, next stays null and the focus is cleared with it.
            for (auto it = parent->m_children.rbegin(); it != parent->m_children.rend() && !next; ++it)
                if ((*it)->IsFocusable()) next = *it;
        } else {
            for (UIWindow* child : parent->m_children)
                if (!next && child->IsFocusable()) next = child;
        }
    }
    SetFocusWindow(next);
}

// The steps run from the innermost state outwards, and the first that applies ends the press:
// leave chat mode, clear chat input, cancel or delete the most recent window, answer a dialog,
// then open the menu or ask to quit. Changing the order changes what one press closes.
void UIWindowMgr::OnEscape() {
    if (GetRoleWindow(WindowRole::AutoReply)) g_session.m_isAutoReply = 0;
    const int front = m_recentWindowIds.empty() ? -1 : m_recentWindowIds.front();
    if ((IsChatEditFocused() || IsRole(front, WindowRole::Chat)) && WindowState().m_chatMode &&
        WindowState().m_bCanSetChatMode) {
        WindowState().m_chatMode = 0;
        if (UIWindow* chat = GetRoleWindow(WindowRole::Chat)) chat->SendMsg(nullptr, UM_CHATMODELAYOUT, 0, 0, 0);
        return;
    }
    if (EscapeChatInput()) return;
    if (front != -1 && CancelWindow(front)) return;
    if (front != -1 && DeleteWindow(front)) {
        if (!GetRoleWindow(WindowRole::SayDialog)) SendMode(MM_CLOSE_TRADE_WNDS);
        return;
    }
    // Here Escape counts as answering No: the result is stored in m_modalResult and no menu opens.
    if (m_modalBox || g_quit || !g_modeMgr.IsRunning() || GetRoleWindow(WindowRole::SayDialog)) {
        m_modalResult = ID_NO;
        return;
    }
    if (g_modeMgr.GetGameMode()) {
        ToggleWindow(RoleId(WindowRole::SystemMenu));
        return;
    }
    // Reached only outside game mode. On Yes the connection is closed before the mode is told to
    // quit.
    if (ErrorMsg(GetMsgString(17), 2, 1, 0, 0, "message") == ID_YES) {
        if (CConnection* connection = CConnection::GetInstance()) connection->Disconnect();
        SendMode(MM_QUIT);
    }
}
