/*
 * Holds what the priced row lists share: choosing the price words, painting the rows, tracking the
 * clicked row and snapping a resize to whole cells. A derived window fills m_itemList, then calls
 * DrawRows from its OnDraw, RowClick from its mouse handler and ResizeList from its UM_RESIZE
 * case. The clicked row is kept as a list position in m_selectedPos, which DrawRows compares with
 * the position of a row to paint the highlight. ResizeList calls back into the derived window
 * through PlaceFooter once the new size is set.
 */
#include "wnd/item/UIItemPriceListWnd.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"

using namespace item_wnd;

namespace {

constexpr int kTextCash = 1307, kTextPieces = 588;

std::uint32_t Chip(int column, int row) { return item_wnd::ChipColour(column, row); }

std::string Grouped(int value) { return FormatThousands(value, true, false); }

// The prices of a row or tool-tip: "%s %s" or "%d -> %s %s" without the leading blank.
std::string Prices(const ItemInfo& item, const std::string& currency) {
    // Only the price to pay goes through Grouped; the price in front of the arrow is written as
    // plain digits.
    if (item.m_price == item.m_discountPrice) return Grouped(item.m_discountPrice) + " " + currency;
    return std::to_string(item.m_price) + " -> " + Grouped(item.m_discountPrice) + " " + currency;
}

}  // namespace

UIItemPriceListWnd::UIItemPriceListWnd() {
    m_btnBarType = 1;
    m_selectedPos = -1;
}

std::string UIItemPriceListWnd::CurrencyWord(bool cashShop) {
    if (!cashShop) return "Zell";
    // The service type is tested before the portal flag, so the flag matters for type 0 alone:
    // with type 6 the word is "Koin" even when m_isPortalEdition is set.
    if (g_serviceType == 6) return "Koin";
    if (g_serviceType != 0) return "Point";
    if (g_session.m_isPortalEdition) return "플링코인";
    return GetMsgString(kTextCash);
}

std::string UIItemPriceListWnd::TotalWord(bool cashShop) {
    if (cashShop && g_serviceType == 0 && !g_session.m_isPortalEdition) return "캐시";
    return CurrencyWord(cashShop);
}

std::string UIItemPriceListWnd::PriceText(const ItemInfo& item, const std::string& currency) {
    return " " + Prices(item, currency);
}

std::string UIItemPriceListWnd::PriceToolTip(const ItemInfo& item, bool withCount, const std::string& currency) {
    std::string text = item.GetDisplayName();
    if (withCount) text += " " + std::to_string(item.m_num) + " " + GetMsgString(kTextPieces);
    return text + " " + Prices(item, currency);
}

ItemInfo UIItemPriceListWnd::RowClick(int x, int y) {
    const int position = GetListPosAtPoint(x, y);
    if (position != m_selectedPos) {
        m_selectedPos = position;
        Invalidate();
    }
    // A record directly under the point is returned without a description. Otherwise the record of
    // the selected row is taken and described, so a click elsewhere in the row can start a drag
    // too. An m_itemIndex of 0 means no record.
    ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) return item;
    item = GetItemByListPos(m_selectedPos);
    if (item.m_itemIndex != 0) ShowItemDescription(item, 1);
    return item;
}

void UIItemPriceListWnd::DrawRows(int slotRows, int nameRows, const std::string& currency, bool whiteIcons,
                                  bool cashBox) {
    if (whiteIcons) {
        for (int r = 0; r < slotRows; ++r) DrawBox(kGridLeft, kTitleHeight + kCell * r, kCell, kCell, 0xFFFFFF);
        DrawItemSlot(kGridLeft, kTitleHeight);
    } else {
        for (int r = 0; r < slotRows; ++r) DrawItemSlot(kGridLeft, kTitleHeight + kCell * r);
    }
    DrawBox(kNameLeft, kTitleHeight, kCell * ((m_w - kGridLeft) / kCell) - kCell, kCell * nameRows, Chip(2, 2));
    // This is the icon cell of the last name row: with a title height of 17 and cells of 32, 17 +
    // 32 * (n - 1) equals 32 * n - 15.
    if (cashBox) DrawBox(kGridLeft, kCell * nameRows - 15, kCell, kCell, Chip(2, 2));
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int, int r, int position) {
        const int top = kTitleHeight + kCell * r;
        if (position == m_selectedPos) DrawBox(kNameLeft, top + 2, 191, 28, Chip(6, 2));
        DrawItem(kGridLeft + 4, top + 4, item, false, false);
        DrawItemName(kNameLeft + 4, top + 12, item, 0x000000, false);
        if (currency.empty()) return;
        const std::string price = PriceText(item, currency);
        TextOutRight(m_w - 18, top + 12, price.c_str(), 0, 0, 12, 0x000000);
    });
}

void UIItemPriceListWnd::HoverPrice(int x, int y, bool withCount, const std::string& currency) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    // The balloon is tied to the top of the row, not to the mouse: y = 60 gives 17 + 32 * (43 /
    // 32) = 49.
    ShowCellBalloon(this, PriceToolTip(item, withCount, currency), kGridLeft,
                    kTitleHeight + kCell * ((y - kTitleHeight) / kCell), item);
}

bool UIItemPriceListWnd::ResizeRows(int w, int h, int maxWidth) {
    w = std::clamp(w, 232, std::max(maxWidth, 232));
    h = std::clamp(h, 120, 336);
    // Integer division cuts towards zero, so widths below 280 snap upwards and widths above it
    // snap downwards: 232 gives 248, 250 gives 280 and 320 gives 312.
    const int width = 280 + kCell * ((w - 280) / kCell);
    const int height = 120 + kCell * ((h - 120) / kCell);
    if (width == m_w && height == m_h) return false;
    Resize(width, height);
    m_columns = 1;
    return true;
}

void UIItemPriceListWnd::ResizeList(const RowResize& how, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (a == how.direction) {
        const bool changed = ResizeRows(static_cast<int>(b), static_cast<int>(c), how.maxWidth);
        if (changed) {
            // The row count and the scroll bar are computed from the m_h that ResizeRows has just
            // set, so they must follow it.
            m_rows = (m_h - how.listChrome) / kCell;
            PlaceGripAndScrollBar(14, m_h - how.listChrome);
            UpdateScrollBar();
        }
        if (changed || how.footerAlways) PlaceFooter();
    }
    windowMgr.UpdateSnapRect(this);
}

void UIItemPriceListWnd::PlaceTotalAndButtons(UIWindow* total) {
    if (total) total->Move(12, m_h - 20);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - 106, m_h - 24);
    if (m_buttons[1]) m_buttons[1]->Move(m_w - 61, m_h - 24);
}
