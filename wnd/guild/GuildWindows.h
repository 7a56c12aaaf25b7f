// The guild windows' rows of the window-id table, added to the window manager when
// the program starts.
#pragma once

class UIWindowMgr;

void RegisterGuildWindows(UIWindowMgr& mgr);
