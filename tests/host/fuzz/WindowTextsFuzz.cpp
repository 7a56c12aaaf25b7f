// Fuzzed texts from other players and the server into the windows that show
// or keep them, on the native device (surfaces in memory, fixed-metric fonts),
// under the Korean code page: the whisper window (partner name and lines),
// the chat room (title, members, lines), the NPC say text and menu, the
// request boxes that name a player, the chat-ban log's record fields, the
// main chat window, and the file-name part of a log. An input is a series of
// [window byte][length byte][text]; each frame after it draws the windows.
// Every 64 inputs the windows start again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundMgr.h"
#include "platform/file/Folder.h"
#include "tests/host/fuzz/HostScreen.h"
#include "res/file/SafePath.h"
#include "session/ChatBanLog.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "tests/support/BoxRecorder.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "wnd/social/UIChatBanLogWnd.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UISayDialogWnd.h"
#include "wnd/social/UIWhisperWnd.h"

namespace {

constexpr int kNpc = 4711;

void Expect(bool ok) {
    if (!ok) std::abort();
}

std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

struct Run {
    Run() {
        StartHostScreen();
        SetWndInfoScreen(640, 480);
        g_soundMode = 0;
        g_codePage = 949;
        g_languageSupport = &korean;
        LoadMsgStringTable();
        g_session.SetPlayerName("Me");
        g_session.InitChatCommandTable();
        StartAgain();
    }
    void StartAgain() {
        windowMgr.RemoveAllWindows();
        WHISPERWNDINFO = WndInfo{0, 100, 280, 120};
        CHATROOMWNDINFO = WndInfo{300, 100, 280, 120};
        windowMgr.MakeWindow(WID_CHAT);
    }

    BoxRecorder boxes;
    CLanguageSupport korean;
    unsigned inputs = 0;
};

UIWindow* Made(int id) {
    if (UIWindow* w = windowMgr.GetWindow(id)) return w;
    return windowMgr.MakeWindow(id);
}

void Feed(int window, const std::string& text) {
    const char* t = text.c_str();
    switch (window % 9) {
    case 0: {  // a whisper: the name as a 24-byte field holds it, then the line
        const std::string name(t, strnlen(t, 24));
        if (windowMgr.GetWhisperWindowCount() < 8) windowMgr.SendMsg(14, Arg(name.c_str()), Arg(t), 0);
        if (UIWindow* w = windowMgr.GetWhisperWindow(name.c_str()))
            w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg(t), 0x222222, 0);
        return;
    }
    case 1: {  // a room's record
        auto* room = dynamic_cast<UIChatRoomWnd*>(Made(WID_CHATROOM));
        if (!room) return;
        ChatRoomInfo info;
        info.title = text;
        info.type = 1;
        info.currentCount = 1;
        info.maxCount = 20;
        room->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&info), 0, 0);
        Expect(room->m_room.title.size() <= ChatRoomInfo::kTitleBytes);
        return;
    }
    case 2: {  // a member named by a 24-byte field without its zero, and the member's line
        auto* room = dynamic_cast<UIChatRoomWnd*>(Made(WID_CHATROOM));
        if (!room) return;
        char field[24];
        std::memset(field, 'm', sizeof field);
        std::memcpy(field, t, std::min(text.size(), sizeof field));
        if (room->m_members.size() < 40) room->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg(field), 1, 0);
        room->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg(t), 0, 0);
        for (const auto& member : room->m_members)
            Expect(member.first.size() <= static_cast<std::size_t>(UIChatRoomWnd::kNameBytes));
        return;
    }
    case 3:
        if (UIWindow* say = Made(WID_SAYDIALOG)) say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, Arg(t), kNpc, 0);
        return;
    case 4:
        if (UIWindow* menu = Made(WID_CHOOSE)) {
            menu->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, Arg(t), 0, 0);
            menu->SendMsg(nullptr, UM_SETNAID, kNpc, 0, 0);
        }
        return;
    case 5:
        if (UIWindow* box = Made(109)) box->SendMsg(nullptr, 95, 1, 2, Arg(t));
        if (UIWindow* box = Made(104)) box->SendMsg(nullptr, 90, 1, Arg(t), 0);
        return;
    case 6: {  // record fields filled to the last byte
        ChatBanRecord record;
        record.m_actorId = 7;
        for (char* f : {record.m_accountName, record.m_characterName, record.m_logServerName})
            for (std::size_t i = 0; i < 32; ++i) f[i] = text.empty() ? 'x' : text[i % text.size()];
        UIChatBanLogWnd::ShownLines({record}, 7, std::string(record.m_logServerName, 32));
        SetChatBanText(record.m_logServerName, "Here");
        Expect(UIChatBanLogWnd::ShownLines({record}, 7, "Here").size() == 3);
        return;
    }
    case 7:
        windowMgr.SendMsg(1, Arg(t), 0xFFFFFF, 0);
        return;
    default: {
        const std::string part = SafeFileNamePart(text, 64);
        Expect(!part.empty() && part.size() <= 64);
        Expect(IsSafeRelativePath("Whisper\\" + part + ".txt") && IsSafeRelativePath("Whisper\\" + part + "001.txt"));
        return;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Run* run = new Run;  // lives for the whole fuzzing run
    std::size_t at = 0;
    while (at + 2 <= size) {
        const int window = data[at];
        const std::size_t n = std::min<std::size_t>(data[at + 1] * 8u, size - at - 2);
        // The text as far as its first zero, as a C string reaches.
        const char* start = reinterpret_cast<const char*>(data + at + 2);
        const std::string text(start, strnlen(start, n));
        Feed(window, text);
        at += 2 + n;
    }
    windowMgr.ProcessWindows();
    windowMgr.ProcessInput();
    windowMgr.DrawWindows();
    g_renderer->DrawScene();
    if (++run->inputs % 64 == 0) run->StartAgain();
    return 0;
}
