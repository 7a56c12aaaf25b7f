#include "session/WindowState.h"

HWND__* g_hWnd = nullptr;
HINSTANCE__* g_hInstance = nullptr;
int g_isAppActive = 1;
int g_restoreSurfaces = 0;
char g_curDir[128] = {};

bool IsAppActive() { return g_isAppActive == 1; }
