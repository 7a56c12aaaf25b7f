// A frame window that keeps a placement record (ui/WndInfo.h): on its record
// message it checks the record against the screen (its kind's default when the
// check fails) and moves, and for resizable kinds resizes, to it; StoreInfo
// writes its placement back into the same record.
#pragma once
#include "ui/UIFrameWnd.h"

struct WndInfo;

class UIRecordFrameWnd : public UIFrameWnd {
public:
    UIRecordFrameWnd() = default;
    // The message that carries the record (UM_SETWNDINFO unless a kind says otherwise).
    virtual int GetWndInfoMessage() const { return UM_SETWNDINFO; }
    virtual bool IsResizable() const { return false; }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void StoreInfo() override;
    // Only the manager's named records are taken; any other value (null, -1)
    // leaves the window as it is.
    void SetWndInfo(WndInfo* record);
    WndInfo* GetWndInfo() const { return m_wndInfo; }

protected:
    WndInfo* m_wndInfo = nullptr;
};
