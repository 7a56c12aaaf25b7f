// The storage find window: every stored record whose composed name holds the
// search text the storage window gave it (byte for byte, case-sensitive).
#pragma once
#include <string>

#include "wnd/item/UIItemStoreListWnd.h"

class UIItemStoreFindWnd : public UIItemStoreListWnd {
public:
    UIItemStoreFindWnd() = default;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetSearchText(const char* text) { m_searchText = text ? text : ""; }

    std::string m_searchText;

protected:
    bool Keeps(const ItemInfo&) const override { return true; }
    void AfterRebuild() override;
    std::size_t SortMinimum() const override { return 2; }

private:
    void Filter();
};
