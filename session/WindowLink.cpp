/*
 * Holds the window state and the table of function pointers through which session code reaches the
 * windows. The wrappers forward through CallHookEntry with the entry's name, so the table must be
 * set before they are used.
 */
#include "session/WindowLink.h"

#include <utility>

#include "platform/log/HookEntry.h"

namespace {

SessionWindowLink s_link;

template <class Entry, class... Args>
auto Call(Entry entry, const char* name, Args&&... args) {
    return CallHookEntry(entry, "session window link", name, std::forward<Args>(args)...);
}

}  // namespace

SessionWindowState& WindowState() {
    static SessionWindowState state;
    return state;
}

void KeepPendingChatLine(const char* text, std::uint32_t colour, int kind) {
    if (!text) return;
    const std::string line = text;
    constexpr std::size_t kPiece = 94;
    // The test for 0 keeps an empty line as one empty piece. A line of 200 bytes gives pieces of
    // 94, 94 and 12.
    for (std::size_t at = 0; at < line.size() || at == 0; at += kPiece)
        WindowState().m_pendingChatLines.push_back({line.substr(at, kPiece), colour, kind});
}

void SetSessionWindowLink(const SessionWindowLink& link) { s_link = link; }

const SessionWindowLink& GetSessionWindowLink() { return s_link; }

void AddWindowChatLine(const char* text, std::uint32_t colour, int kind) {
    Call(s_link.addChatLine, "addChatLine", text, colour, kind);
}

void SendToOpenWindow(int windowId, int message) { Call(s_link.sendToWindow, "sendToWindow", windowId, message); }

void RefreshOpenItemWindows() { Call(s_link.refreshItemWindows, "refreshItemWindows"); }

void RefreshOpenDataWindows() { Call(s_link.refreshDataWindows, "refreshDataWindows"); }

const char* CurrentSkinName() {
    const char* name = Call(s_link.curSkinName, "curSkinName");
    // Callers get an empty string instead of null.
    return name ? name : "";
}
