// Redraws of the companions' information windows.
#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"

void CSession::RefreshHomunInfoWnd() { SendToWindow(WID_HOMUNINFO, UM_REDRAW); }
void CSession::RefreshMerInfoWnd() { SendToWindow(WID_MERCENARYINFO, UM_REDRAW); }
