// The modal error box for failures the program detects itself.
#pragma once

// Switches the display to the desktop surface, then shows a box owned by the
// main window (none before it exists) with the caption "Error" and OK.
void ErrorMsg(const char* text);

// The same box with "%d\n" of n.
void ErrorMsgNumber(int n);
