// The mail list.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIMailListWnd : public UIRecordFrameWnd {
public:
    UIMailListWnd() = default;
    // Resets the attached item to an empty record (the label goes with it).
    void ClearAttachment(int) { m_hasAttachment = 0; }
    std::int32_t m_isLocked = 0;   // while set, a list redraw keeps the window as it is
    std::int32_t m_firstRow = 0;   // the first mail shown
    std::int32_t m_hasAttachment = 0;
};
