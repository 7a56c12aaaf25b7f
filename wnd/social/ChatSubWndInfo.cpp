#include "wnd/social/ChatSubWndInfo.h"

ChatSubWndInfoMap g_chatWndInfoMain;
ChatSubWndInfoMap g_chatWndInfoDetached;
