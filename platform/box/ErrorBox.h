// The modal error box for failures the program detects itself. Every layer
// calls it; start-up tells it the owner window and what must happen before a
// box can be seen (the display switched to the desktop surface).
#pragma once

// Switches the display to the desktop surface, then shows a box owned by the
// main window (none before it exists) with the caption "Error" and OK.
void ErrorMsg(const char* text);

// The same box with "%d\n" of n.
void ErrorMsgNumber(int n);

// Set once by start-up; a box with either unset fails as a hook entry does
// (platform/log/HookEntry.h). The owner is asked at each box, so it may be
// called before the main window exists.
void SetErrorBoxHooks(void* (*owner)(), void (*beforeShow)());
// Whether each of the two hooks is set.
bool HasErrorBoxOwnerHook();
bool HasErrorBoxBeforeShowHook();
