#include "wnd/item/UIItemExchangeShopWnd.h"

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {
constexpr int kTextConvertible = 1568;
enum SourceKind : int { kFromBasket = 4, kFromSellList = 5 };
}  // namespace

int UIItemExchangeShopWnd::PartnerId() const { return WID_ITEMEXCHANGESELL; }

std::intptr_t UIItemExchangeShopWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    if (message != UM_SETSHOPMODE) return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
    // Always sell mode; the values are not read and the rows stay as they are.
    m_isSellMode = m_showItemNum = 1;
    if (m_titleLabel) m_titleLabel->SetTextAutoSize(GetMsgString(kTextConvertible));
    if (m_dragAllCheck) {
        m_dragAllCheck->m_isDisabled = 0;
        m_dragAllCheck->SetHidden(0);
    }
    Invalidate();
    return 0;
}

// Outside sell mode the drop is no conversion, but it still ends the drag.
void UIItemExchangeShopWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    const bool fromList = info->m_dragType == kFromBasket || info->m_dragType == kFromSellList;
    if (!fromList || !m_isSellMode) return CancelDrag();
    if (info->m_dragCount == 1 || windowMgr.M_ISDRAGALL)
        SendMsg(this, UM_DROPITEM, 1, 0, 0);
    else
        AskCount(this, UIItemDropCntWnd::kExchangeList);
}
