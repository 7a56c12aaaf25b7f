/*
 * Defines the shared window state; IsAppActive accepts exactly 1 and nothing else.
 */
#include "session/WindowState.h"

int g_isAppActive = 1;
int g_restoreSurfaces = 0;
char g_curDir[128] = {};

bool IsAppActive() { return g_isAppActive == 1; }
