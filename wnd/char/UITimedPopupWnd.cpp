/*
 * Shows a gained item for a short time and then removes itself. The identified flag has to come
 * before the gain message, which composes the display name with it, sizes the box and starts the
 * clock. The item message then supplies what OnDraw names; the composed text serves for measuring.
 */
#include "wnd/char/UITimedPopupWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "platform/time/Clock.h"
#include "ui/UIWindowMgr.h"

namespace {

enum : int { kMsgGained = 153 };
constexpr int kFontSize = 12, kTextMargin = 54, kWidthStep = 28, kMinWidth = 34;

}  // namespace

int UITimedPopupWnd::WidthFor(int textWidth) {
    int w = std::max(textWidth, 0) + kTextMargin;
    // Rounds up to a multiple of 28: a text of 100 gives 154, then 181 / 28 = 6 steps, so 168. An
    // empty text gives 56.
    w = (w + kWidthStep - 1) / kWidthStep * kWidthStep;
    return std::max(w, kMinWidth);
}

void UITimedPopupWnd::OnProcess() {
    // m_showTime starts at 0, so a window that got no gain message goes as soon as the clock is
    // past kShowMs.
    if (NowMs() - m_showTime > kShowMs) windowMgr.DeleteWindow(WID_TIMEDPOPUP);
}

void UITimedPopupWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_iconItemName.empty()) DrawItemIconByName(13, 5, m_iconItemName.c_str(), m_isIdentified != 0);
    DrawItemNameWithCount(41, 10, m_w - 50, m_item, 0x000000, kFontSize);
}

std::intptr_t UITimedPopupWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case kSetIdentified: m_isIdentified = a != 0 ? 1 : 0; return 0;
    case kSetGain: {
        m_isZellMode = 0;
        const char* itemId = reinterpret_cast<const char*>(c);
        m_iconItemName = itemId ? itemId : "";
        ItemInfo named;
        named.m_itemName = m_iconItemName;
        named.m_isIdentified = static_cast<std::uint8_t>(m_isIdentified);
        m_measureText = FormatMsgText(GetMsgString(kMsgGained), {named.GetDisplayName(), std::to_string(b)});
        const int w = WidthFor(GetTextWidth(m_measureText.c_str(), 0, 0, kFontSize, false));
        if (w != m_w) Resize(w, kHeight);
        Invalidate();
        m_showTime = NowMs();
        return 0;
    }
    case kSetItem:
        if (const auto* item = reinterpret_cast<const ItemInfo*>(a)) m_item.CopyFrom(*item);
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
