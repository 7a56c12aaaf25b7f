// Redraws of the companions' information windows.
#include "session/Session.h"
#include "ui/UIMessages.h"

namespace {

constexpr int kHomunInfoWnd = 113, kMerInfoWnd = 125;

}  // namespace

void CSession::RefreshHomunInfoWnd() { SendToWindow(kHomunInfoWnd, UM_REDRAW); }
void CSession::RefreshMerInfoWnd() { SendToWindow(kMerInfoWnd, UM_REDRAW); }
