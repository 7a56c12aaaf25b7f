/*
 * Couples a frame window to a placement record: SendMsg hands the record to SetWndInfo, which
 * keeps the pointer that StoreInfo later writes through.
 */
#include "ui/UIRecordFrameWnd.h"

#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

std::intptr_t UIRecordFrameWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    if (message == GetWndInfoMessage()) {
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIRecordFrameWnd::SetWndInfo(WndInfo* record) {
    // The lookup compares addresses only, so a value that is no record is never read.
    const WndInfoInstance* instance = FindWndInfoInstance(record);
    if (!instance) return;
    m_wndInfo = record;
    // The check may rewrite the record, so size and position are read after it. Resize comes
    // before Move because Move snaps and needs the new size.
    ValidateWndInfo(instance->kind, record, windowMgr.GetScreenWidth(), windowMgr.GetScreenHeight(), instance->index);
    if (IsResizable() && (record->w != m_w || record->h != m_h)) Resize(record->w, record->h);
    Move(record->x, record->y);
}

void UIRecordFrameWnd::StoreInfo() {
    if (!m_wndInfo) return;
    m_wndInfo->x = m_x;
    m_wndInfo->y = m_y;
    m_wndInfo->w = m_w;
    m_wndInfo->h = m_h;
}
