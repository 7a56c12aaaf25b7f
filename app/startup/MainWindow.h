// The program's one top-level window, its window procedure and the message drain.
#pragma once
#include "platform/window/MessageDrain.h"
#include "session/WindowState.h"
#include "platform/win/Win.h"

extern const char kMainWindowClass[];
extern HWND g_hWnd;
extern HINSTANCE g_hInstance;

// Registers the class and creates the window at its saved or centred place;
// false after the box "Window Creation Failed".
bool CreateMainWindow(HINSTANCE instance);
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetAppActive(bool active);
void DrainAndCloseWindow();

// One axis of the window position: a saved place past the far edge is
// replaced by the centred one, a negative one becomes 0.
int PlaceWindowAxis(double saved, int screenSize, int clientSize);

// The candidate page the IME windows show for a selection among n entries.
struct CandidatePage {
    int start;        // first entry of the page
    int count;        // entries on it
    int highlighted;  // selection within the page
    int page;         // counted from 1
    int pageCount;
};
CandidatePage GetCandidatePage(int selection, int count);

// What a system command does: true when it goes to default handling.
bool PassSystemCommand(WPARAM command, LPARAM lParam, bool fullScreen);
