// The window manager's own messages: chat lines and the windows that take
// them without anyone holding a pointer to them, whisper windows per partner,
// the windows redrawn once names arrive, and the guild pages' refresh.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"

namespace {

// Senders pass a numbered request to SendMsg, which finds the window by its role and forwards a
// window message to it, so a request for a window that is not open usually just ends with 0.
// Whisper windows are kept by partner name in m_whisperWnds: OnWhisper asks for one through
// message 14, then looks it up by name and writes the line into it. Redraws put off earlier wait
// in m_deferred until RunDeferredRedraws empties it.
enum : int {
    kWhisperWndW = 280,
    kWhisperWndH = 120,
    kCascadeStep = 17,
};

// Window messages of the chat, loading, candidate and whisper windows.
enum : int { kChatValue = 15, kChatShown = 16, kLoadingProgress = 17, kWhisperNotify = 48, kChatLineAlt = 115 };

enum : int { kMsgLookAlikeFriend = 917, kMsgLookAlikeGuildMember = 919, kMsgFriendLabel = 102 };
// The name fits a value with red in the lowest byte: full red plus full green, no blue. Read as
// RRGGBB the same number would be cyan.
constexpr std::uint32_t kYellow = 0x00FFFF;

// Text travels through the integer message values as a bare pointer, so the caller's string must
// stay alive for the whole SendMsg call.
const char* TextArg(std::intptr_t a) { return reinterpret_cast<const char*>(a); }

}  // namespace

std::intptr_t UIWindowMgr::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    return SendMsg(message, a, b, c, 0);
}

// The result is 1 only when message 14 has opened a new whisper window; every other path gives 0.
// OnWhisper relies on that to decide whether to play a sound.
std::intptr_t UIWindowMgr::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d) {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    switch (message) {
    case 1:
    case 19: {
        if (!a) return 0;
        const char* text = TextArg(a);
        // Only these two exact spellings are dropped; the comparison is case-sensitive, so "no
        // msg" would still be shown.
        if (std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0) return 0;
        // No chat window: no window gets the line; the session's state keeps it.
        if (!chat) {
            if (message == 1) KeepPendingChatLine(text, static_cast<std::uint32_t>(b), static_cast<int>(c));
            return 0;
        }
        // A colour of 0 stands for "none given" and becomes white, so a sender cannot get black by
        // passing 0.
        const std::intptr_t colour = b == 0 ? 0xFFFFFF : b;
        chat->SendMsg(nullptr, message == 1 ? int{UM_SETCHATLINE} : int{kChatLineAlt}, a, colour, c, d);
        return 0;
    }
    case 2:
        if (chat) chat->SendMsg(nullptr, kChatValue, a, 0, 0);
        return 0;
    case 3:
        ShowWindow(RoleId(WindowRole::Chat), 1);
        // The window is looked up again because chat was read before ShowWindow ran and may be
        // null or out of date by now.
        if (UIWindow* shown = GetRoleWindow(WindowRole::Chat)) shown->SendMsg(nullptr, kChatShown, 0, 0, 0);
        return 0;
    case 4:
        // The percentage goes as both values: the loading window shows its second one.
        if (UIWindow* loading = GetRoleWindow(WindowRole::Loading))
            loading->SendMsg(nullptr, kLoadingProgress, a, a, 0);
        return 0;
    case 5:
        if (UIWindow* room = GetRoleWindow(WindowRole::ChatRoom)) room->SendMsg(nullptr, UM_SETCHATLINE, a, b, 0);
        return 0;
    case 8:
    case 9:
        if (UIWindow* candidates = MakeWindow(RoleId(WindowRole::ImeCandidates)))
            candidates->SendMsg(nullptr, UIM_IME_CANDIDATES, a, b, 0);
        return 0;
    case 6:
        if (chat) chat->SendMsg(nullptr, UM_SAVECHATLOG, 0, 0, 0);
        return 0;
    case 7:
    case 18:
        if (UIWindow* room = GetRoleWindow(WindowRole::ChatRoom))
            room->SendMsg(nullptr, message == 7 ? UM_SAVECHATLOG : UM_SAVEREPORT, 0, 0, 0);
        return 0;
    case 10: DeleteWindow(RoleId(WindowRole::ImeCandidates)); return 0;
    case 14: {
        const char* name = TextArg(a);
        // A partner who already has a window gets 0 here, so a second request neither opens a
        // duplicate nor counts as newly opened.
        if (!name || m_whisperWnds.count(name)) return 0;
        UIWindow* window = MakeWhisperWnd();
        if (!window) return 0;
        window->Create(kWhisperWndW, kWhisperWndH);
        AddWindow(window);
        window->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&WHISPERWNDINFO), 0, 0);
        window->SetShow(1);
        std::string title = name;
        // With the name "Bob" and the label "GuildMember" the title reads "Bob  (GuildMember)
        // *^_^*"; without a label it is the bare name.
        if (b) title = title + "  (" + TextArg(b) + ")  *^_^*";
        SetWhisperWndNames(window, name, title.c_str());
        // The count is taken before this window is entered below, so the first window gets 0 and
        // keeps its place, the second moves by 17 pixels and the third by 34.
        const int n = static_cast<int>(m_whisperWnds.size());
        if (n > 0) {
            const int step = kCascadeStep * n;
            const WndInfo& r = WHISPERWNDINFO;
            const int right = m_screenWidth - kCascadeStep, bottom = m_screenHeight - kCascadeStep;
            // The shifted window must end short of a 17 pixel margin, which is x 1007 on a 1024
            // wide screen. If it does not fit there, the same step is counted from the top left
            // corner; if that fails too, the window is not moved.
            if (r.x + step > 0 && r.x + step + r.w < right && r.y + step > 0 && r.y + step + r.h < bottom)
                window->Move(r.x + step, r.y + step);
            else if (step + r.w < right && step + r.h < bottom)
                window->Move(step, step);
        }
        // The entry has to come after the count above, and its key is the plain name, not the
        // title, because GetWhisperWindow searches by the sender's name.
        AddWhisperEntry(name, window);
        AddWhisperNameHistory(name);
        return 1;
    }
    default: return 0;
    }
}

// Returns 1 when the line was written into a whisper window and 0 when there was none to take it
// or the sender is the player.
int UIWindowMgr::OnWhisper(const char* sender, const char* text, std::uint32_t colour) {
    if (!sender) return 0;
    const bool isFriend = g_session.IsFriend(sender);
    std::intptr_t opened = 0;
    const auto open = [this, sender](const char* label) {
        return SendMsg(14, reinterpret_cast<std::intptr_t>(sender), reinterpret_cast<std::intptr_t>(label), 0, 0);
    };
    // Friends and others have separate options. A friend never enters this branch, so with the
    // friend option off a friend's whisper opens nothing even when this option is on.
    if (g_session.m_isShowWhisperWnd && !isFriend) {
        const char* label = nullptr;
        if (g_session.IsGuildMemberName(sender)) {
            label = "GuildMember";
        } else if (g_session.IsLookAlikeFriend(sender)) {
            SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(kMsgLookAlikeFriend)), kYellow, 0, 0);
        } else if (g_session.IsLookAlikeGuildMember(sender)) {
            SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(kMsgLookAlikeGuildMember)), kYellow, 0, 0);
        }
        // A look-alike name only adds a warning line to the chat; the window still opens, with no
        // label.
        opened = open(label);
    } else if (g_session.m_isShowWhisperWnd_Friend && isFriend) {
        opened = open(GetMsgString(kMsgFriendLabel));
    }
    if (opened == 1) {
        static const char kNewMessage[] = "..\\..\\BGM\\Msg_NewMsg.wav";
        CResMgr* res = CResMgr::GetInstance();
        if (res && res->Exists(kNewMessage))
            CSoundMgr::PlayWave(kNewMessage, 0, 0, 0, 250, 40, 1.0f);
        else if (g_session.m_isPlayWhisperOpenSound)
            CSoundMgr::PlayWave("버튼소리.wav", 0, 0, 0, 250, 40, 1.0f);
    }
    if (std::strcmp(sender, g_session.GetPlayerName()) == 0) return 0;
    // The lookup does not depend on the options above: a window that is already open receives the
    // line even when both are off.
    UIWindow* window = GetWhisperWindow(sender);
    if (!window) return 0;
    window->SendMsg(nullptr, UM_SETCHATLINE, reinterpret_cast<std::intptr_t>(text ? text : ""), colour, 2, 0);
    BringToTop(window);
    return 1;
}

void UIWindowMgr::NotifyWhisperWindow(const char* name) {
    if (UIWindow* window = GetWhisperWindow(name)) window->SendMsg(nullptr, kWhisperNotify, 0, 0, 0);
}

// emplace leaves an existing entry as it is, so a second window under the same name would not
// replace the first.
void UIWindowMgr::AddWhisperEntry(const char* name, UIWindow* window) {
    if (name && window) m_whisperWnds.emplace(name, window);
}

void UIWindowMgr::RemoveWhisperEntry(const char* name) {
    // Only the entry goes; the window itself is not deleted here.
    if (name) m_whisperWnds.erase(name);
}

UIWindow* UIWindowMgr::GetWhisperWindow(const char* name) const {
    if (!name) return nullptr;
    const auto it = m_whisperWnds.find(name);
    return it == m_whisperWnds.end() ? nullptr : it->second;
}

bool UIWindowMgr::IsFriend(const char* name) const { return name && g_session.IsFriend(name); }

void UIWindowMgr::RunDeferredRedraws() {
    std::list<UIWindow*> due;
    // The list is emptied before the loop, so a window queued while another is being invalidated
    // waits for the next run instead of changing the list being walked.
    due.swap(m_deferred);
    for (UIWindow* window : due) window->Invalidate();
}

void UIWindowMgr::RefreshGuildWindows() {
    for (int id : GroupIds(WindowGroup::GuildPages))
        if (UIWindow* page = GetWindowById(id)) page->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}
