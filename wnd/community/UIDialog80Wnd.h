// The manufacture window: the item chosen in the manufacture list, up to
// three extra materials dragged in from the inventory (stones and the one
// helper item), and the request to make it.
#pragma once
#include <cstdint>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"

class UIDialog80Wnd : public UIFrameWnd {
public:
    enum : int { UM_SETITEM = 40, UM_RETURNMATERIAL = 75 };
    UIDialog80Wnd() = default;
    ~UIDialog80Wnd() override = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The slot under a point (0-2), -1 for none; items 994-1000 have no slots.
    int SlotAt(int x, int y) const;
    // Items 994-1000 are made without materials.
    bool TakesMaterials() const { return m_itemId < 994 || m_itemId > 1000; }

    std::int32_t m_itemId = 0;
    ItemInfo m_materials[3];

private:
    void Request(int itemId);
};
