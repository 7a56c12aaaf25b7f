/*
 * Forwards the window manager's requests through one file-wide table of function pointers.
 * Start-up stores the table; after that each wrapper hands its entry, the entry's name and its
 * arguments to a shared helper, which passes them on to CallHookEntry and returns its result.
 */
#include "ui/WindowMgrLink.h"

#include <utility>

#include "platform/log/HookEntry.h"

namespace {

WindowMgrLink s_link;

template <class Entry, class... Args>
auto Call(Entry entry, const char* name, Args&&... args) {
    return CallHookEntry(entry, "window manager link", name, std::forward<Args>(args)...);
}

}  // namespace

// Copies the whole struct, so a later call replaces all entries at once: one left null in the new
// table is null from then on.
void SetWindowMgrLink(const WindowMgrLink& link) { s_link = link; }

const WindowMgrLink& GetWindowMgrLink() { return s_link; }

void DrawWorldMapDirect(UIWindow* window) { Call(s_link.worldMapDirectDraw, "worldMapDirectDraw", window); }

bool DrawBasicInfoDirect(UIWindow* window) { return Call(s_link.basicInfoDirectDraw, "basicInfoDirectDraw", window); }

void CycleHideAllEffect(bool launch) { Call(s_link.hideAllEffect, "hideAllEffect", launch); }

UIWindow* MakeSubChatWnd(int index) { return Call(s_link.makeSubChatWnd, "makeSubChatWnd", index); }

UIWindow* MakeBalloon() { return Call(s_link.makeBalloon, "makeBalloon"); }

void FillBalloon(UIWindow* balloon, const char* text, int lineBytes, std::uint32_t colour, std::uint32_t boxColour) {
    Call(s_link.fillBalloon, "fillBalloon", balloon, text, lineBytes, colour, boxColour);
}

UIWindow* MakeWhisperWnd() { return Call(s_link.makeWhisperWnd, "makeWhisperWnd"); }

void SetWhisperWndNames(UIWindow* window, const char* partner, const char* title) {
    Call(s_link.setWhisperNames, "setWhisperNames", window, partner, title);
}
