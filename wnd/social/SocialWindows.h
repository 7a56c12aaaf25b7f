// The social and chat windows' rows of the window-id table, added to the window manager when
// the program starts.
#pragma once

class UIWindowMgr;

void RegisterSocialWindows(UIWindowMgr& mgr);
