// What the rest of the program reads of the main window: whether the program
// is active, whether the surfaces must be restored, and the folder it started in.
#pragma once

extern int g_isAppActive;
extern int g_restoreSurfaces;
extern char g_curDir[128];

bool IsAppActive();
