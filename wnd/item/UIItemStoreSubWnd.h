// A storage sub-window: the stored records of one category (window 146 + category).
#pragma once
#include "wnd/item/UIItemStoreListWnd.h"

class UIItemStoreSubWnd : public UIItemStoreListWnd {
public:
    UIItemStoreSubWnd() = default;
    // The category 0-6, set by the window manager before the window shows.
    void SetIndex(int index) { m_index = index; }

    std::int32_t m_index = 0;

protected:
    bool Keeps(const ItemInfo& item) const override;
    // The category's list is shown as stored: nothing follows the rebuild.
    void AfterRebuild() override;
    std::size_t SortMinimum() const override;
};
