// What the window manager asks of the windows and the game mode above it: one
// table of entries that start-up connects (ConnectGameHooks). An entry left
// unset fails loudly (platform/log/HookEntry.h). Main thread only.
#pragma once
#include <cstdint>

class UIWindow;

struct WindowMgrLink {
    // Screen drawing of their own: the world map's before its blit, the
    // basic-information window's instead of it (true: drawn, no blit).
    void (*worldMapDirectDraw)(UIWindow* window) = nullptr;
    bool (*basicInfoDirectDraw)(UIWindow* window) = nullptr;
    // The player actor's effect 164, ended when the windows hide (launch
    // false) and launched when they show again, while a game mode runs.
    void (*hideAllEffect)(bool launch) = nullptr;
    // An extra chat window of the chat windows' class, holding its index.
    UIWindow* (*makeSubChatWnd)(int index) = nullptr;
    // The tool-tip balloon of the controls: made empty, then filled with the
    // text in lines of at most lineBytes bytes, the text colour (0x00RRGGBB)
    // and the box colour (ARGB). Null when none can be made.
    UIWindow* (*makeBalloon)() = nullptr;
    void (*fillBalloon)(UIWindow* balloon, const char* text, int lineBytes, std::uint32_t colour,
                        std::uint32_t boxColour) = nullptr;
    // The whisper window of the community windows: made empty, then given its
    // partner name and title.
    UIWindow* (*makeWhisperWnd)() = nullptr;
    void (*setWhisperNames)(UIWindow* window, const char* partner, const char* title) = nullptr;
};

void SetWindowMgrLink(const WindowMgrLink& link);
// The link last set (start-up's, unless a test set its own).
const WindowMgrLink& GetWindowMgrLink();

// The entries, called through the table.
void DrawWorldMapDirect(UIWindow* window);
bool DrawBasicInfoDirect(UIWindow* window);
void CycleHideAllEffect(bool launch);
UIWindow* MakeSubChatWnd(int index);
UIWindow* MakeBalloon();
void FillBalloon(UIWindow* balloon, const char* text, int lineBytes, std::uint32_t colour, std::uint32_t boxColour);
UIWindow* MakeWhisperWnd();
void SetWhisperWndNames(UIWindow* window, const char* partner, const char* title);
