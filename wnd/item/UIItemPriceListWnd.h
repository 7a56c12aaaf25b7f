// The item grid as one column of priced rows (icon, composed name, price), as
// the NPC shop list, the purchase basket and the sell window show it: the
// highlighted row, the row click with its description, the price texts and
// tool-tips, and the resize step of the row lists.
#pragma once
#include <cstdint>
#include <string>

#include "wnd/item/UIItemGridWnd.h"

class UIItemPriceListWnd : public UIItemGridWnd {
public:
    static constexpr int kNameLeft = 72;

    UIItemPriceListWnd();

    // The cash shop's currency word by the service ("Zell" outside the cash shop).
    static std::string CurrencyWord(bool cashShop);
    // The word after the total in the total label: as CurrencyWord, but the plain cash word is "캐시".
    static std::string TotalWord(bool cashShop);
    // " %s %s" when both prices are equal, else " %d -> %s %s" (price, price to pay, currency).
    static std::string PriceText(const ItemInfo& item, const std::string& currency);
    // Name, then (with the count) the count and its counter word, then the prices.
    static std::string PriceToolTip(const ItemInfo& item, bool withCount, const std::string& currency);
    // The sum of count x price to pay over the records, in 64 bits.
    template <class List>
    static long long TotalOf(const List& list);

    std::int32_t m_selectedPos = -1;

protected:
    // Highlight, description and the record to drag; an empty record when none.
    ItemInfo RowClick(int x, int y);
    // The rows from y 17: the icon column's empty slots, the name area fill (with the cash shop
    // list's extra box) and the records. whiteIcons: the cash basket's white icon cells.
    // An empty currency draws no prices.
    void DrawRows(int slotRows, int nameRows, const std::string& currency, bool whiteIcons, bool cashBox);
    // The tool-tip over the icon under the point.
    void HoverPrice(int x, int y, bool withCount, const std::string& currency);
    // The list resize step: width 248, 280 or 312 (up to maxWidth), height 120 to 312 in steps of 32;
    // true when changed.
    bool ResizeRows(int w, int h, int maxWidth = 320);

    // How a row list answers UM_RESIZE from its grip.
    struct RowResize {
        int direction;      // the grip's direction; other directions resize nothing
        int listChrome;     // the window's height less the rows' area
        int maxWidth;       // the widest the list grows (ResizeRows)
        bool footerAlways;  // PlaceFooter after every request of the direction, not only after a change
    };
    // UM_RESIZE (a the direction, b x c the requested size): ResizeRows; when the size changed, the
    // rows, the grip and the scroll bar follow the rows' area, and PlaceFooter runs (also without a
    // change when footerAlways); the snapping rectangle is refreshed in every case.
    void ResizeList(const RowResize& how, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // What stands below the rows, placed for the window's size: each list has its own.
    virtual void PlaceFooter() = 0;
    // A basket's footer: the total label at (12, h - 20), the two buttons at (w - 106, h - 24) and (w - 61, h - 24).
    void PlaceTotalAndButtons(UIWindow* total);
};

template <class List>
long long UIItemPriceListWnd::TotalOf(const List& list) {
    long long total = 0;
    for (const ItemInfo& item : list) total += static_cast<long long>(item.m_num) * item.m_discountPrice;
    return total;
}
