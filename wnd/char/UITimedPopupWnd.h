// The item-gain pop-up: for five seconds after a gain, the item's icon, its
// composed name and the number gained, in a box sized to the text. A further
// gain replaces the content and starts the five seconds again. The mouse goes
// through it to whatever lies beneath.
#pragma once
#include <cstdint>
#include <string>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"

class UITimedPopupWnd : public UIFrameWnd {
public:
    // The gain handlers' messages, in the order they send them.
    enum : int { kSetIdentified = 76, kSetGain = 36, kSetItem = UM_SETWNDINFO };
    static constexpr std::uint32_t kShowMs = 5000;
    static constexpr int kHeight = 32;

    UITimedPopupWnd() = default;
    bool IsHitTestable() override { return false; }
    void OnCreate(int, int) override {}
    // Deletes itself through the manager once the content is older than kShowMs.
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The box width for a measured text of that pixel width.
    static int WidthFor(int textWidth);

    std::string m_iconItemName;
    std::string m_measureText;
    std::uint32_t m_showTime = 0;
    std::int32_t m_isZellMode = 0;
    ItemInfo m_item;
    std::int32_t m_isIdentified = 0;
};
