/*
 * Gives the item windows their common helpers for reading counts, building buttons and message
 * texts, and passing requests on to the current mode or to other windows. The helpers keep no
 * state of their own; they look up the mode and the windows at each call. Those that talk to
 * another window first make or show it, then send it a message, and do nothing more if it is not
 * there.
 */
#include "wnd/item/ItemWndSupport.h"

#include <climits>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"

namespace item_wnd {

namespace {

// Colours are 0x00BBGGRR, so red sits in the lowest byte.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr int kMgrShowChat = 3, kMgrChatLine = 1;

int ParseDigits(const char* p) {
    if (!p) return 0;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    // Steps over one sign of either kind and remembers only whether it was a minus.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Holding the value at INT_MAX + 1 after each digit keeps any length of text from
        // overflowing. The extra one leaves room for the lowest int: "-2147483648" gives INT_MIN,
        // while "2147483648" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return value > INT_MAX ? INT_MIN : -static_cast<int>(value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

int ParseCountText(const char* text) { return ParseDigits(text); }

int ParseGroupedText(const char* text) {
    if (!text) return 0;
    std::string kept;
    for (const char* p = text; *p; ++p)
        if (*p != ',') kept += *p;
    // "1,250" becomes "1250" and gives 1250; commas are dropped wherever they stand, with no check
    // of the grouping.
    return ParseDigits(kept.c_str());
}

UIBitmapButton* AddSkinButton(UIWindow* parent, const std::string& base, int x, int y, int id) {
    return MakeBitmapButton(parent, base + ".bmp", base + "_a.bmp", base + "_b.bmp", x, y, id);
}

std::uint32_t ChipColour(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    // Red 255, green 128 and blue 0 pack to 0x0080FF.
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

bool IsEquipmentType(int itemType) {
    switch (itemType) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return true;
    default: return false;
    }
}

std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    // Without a mode the result is 0, which a caller cannot tell from a mode that answered 0.
    return mode ? mode->SendMsg(message, a, b, c) : 0;
}

void CancelDrag() { SendModeMsg(MM_CANCEL_DRAG); }

CGameMode* GameMode() { return g_modeMgr.GetGameMode(); }

bool IsTradeOpen() { return windowMgr.GetWindow(WID_EXCHANGE) != nullptr; }

ItemInfo ItemFromDrag(const DragInfo& drag) {
    // The drag record is copied field by field into the form SetFromDragInfo takes, with all four
    // card slots.
    DragItemInfo carried;
    carried.itemIndex = drag.m_dragIndex;
    carried.price = drag.m_dragPrice;
    carried.discountPrice = drag.m_dragPrice2;
    carried.num = drag.m_dragCount;
    carried.itemType = drag.m_dragItemType;
    carried.refiningLevel = drag.m_dragRefine;
    carried.isIdentified = drag.m_dragIdentified;
    carried.itemName = drag.m_dragName;
    for (int i = 0; i < 4; ++i) carried.slot[i] = drag.m_dragCards[i];
    ItemInfo item;
    item.SetFromDragInfo(carried);
    return item;
}

void AskCount(UIWindow* receiver, int receiverNumber) {
    windowMgr.ShowWindow(WID_ITEMDROPCNT, 1);
    // The receiver goes in the sender's place, which is how the count box learns whom the request
    // is for.
    if (UIWindow* count = windowMgr.GetWindow(WID_ITEMDROPCNT))
        count->SendMsg(receiver, UM_SETSTATE, receiverNumber, 0, 0);
}

std::string MsgText(int id, std::initializer_list<MsgArg> args) { return FillFormat(GetMsgString(id), args); }

void RedLine(const std::string& text) {
    windowMgr.SendMsg(kMgrShowChat, 0, 0, 0);
    windowMgr.SendMsg(kMgrChatLine, reinterpret_cast<std::intptr_t>(text.c_str()), kRed, 0);
}

void ShowItemDescription(const ItemInfo& item, int flag) {
    if (UIWindow* description = windowMgr.MakeWindow(WID_ITEMCOLLECTION))
        description->SendMsg(nullptr, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&item), flag, 0);
}

void ShowCellBalloon(UIWindow* window, const std::string& text, int cellX, int cellY, const ItemInfo& item) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || !window) return;
    // The offset is taken in window coordinates and then converted: a cell at (40, 100) asks for
    // (40, 84) before the window's position is added.
    int x = cellX, y = cellY - 16;
    window->GetGlobalCoor(&x, &y);
    mode->ShowBalloon(text.c_str(), x, y, g_session.GetItemNameColor(item));
}

}  // namespace item_wnd
