// The window-id table of the program's window manager: every window family
// adds its rows, the steps of its own ids and its hot keys. Start-up runs it
// once the window manager runs; so do the test programs, which make their
// windows through the same table. A second run changes nothing.
#pragma once

void RegisterWindowMakers();
