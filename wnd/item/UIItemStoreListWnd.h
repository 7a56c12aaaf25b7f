// What a storage sub-window and the storage find window share: a small
// one-column list of stored records with a caption, refilled only when the
// storage window tells it (or when it opens), sorted with the storage window's
// routine, and the storage window's drag, hover, description and drop rules.
#pragma once
#include <cstdint>
#include <string>

#include "wnd/item/UIItemGridWnd.h"

class UILabel;

class UIItemStoreListWnd : public UIItemGridWnd {
public:
    UIItemStoreListWnd();
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The caption, cut with "..." when too wide.
    void SetTitle(const char* title);

    UILabel* m_titleLabel = nullptr;
    std::uint8_t m_isSorted = 0;

protected:
    // Whether a stored record with a non-zero index belongs in this list.
    virtual bool Keeps(const ItemInfo& item) const = 0;
    // What follows the rebuild (the find window's filter).
    virtual void AfterRebuild() = 0;
    // The sort command's least list size.
    virtual std::size_t SortMinimum() const = 0;

private:
    void Rebuild();
    void ResizeStep(int w, int h);
    void Sort();
};
