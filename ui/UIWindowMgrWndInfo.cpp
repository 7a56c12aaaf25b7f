/*
 * Resets the window placement records for the manager's current screen size.
 */
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

void UIWindowMgr::ResetWndInfo() { ResetAllWndInfo(m_screenWidth, m_screenHeight); }
