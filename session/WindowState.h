// What the rest of the program reads of the main window: its handles, whether
// the program is active, and the folder it started in.
#pragma once

struct HWND__;
struct HINSTANCE__;

extern HWND__* g_hWnd;
extern HINSTANCE__* g_hInstance;
extern int g_isAppActive;
extern int g_restoreSurfaces;
extern char g_curDir[128];

bool IsAppActive();
