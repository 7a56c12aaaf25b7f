// The base of the game's top-level windows: drag with the mouse while half
// transparent, snapping to the screen and other windows, docking groups, the
// default OK and cancel ids of Enter and Escape, and the window chrome.
#pragma once
#include <cstdint>

#include "ui/UIWindow.h"

class ItemInfo;
class UIBitmapButton;
struct ItemNamePieces;

class UIFrameWnd : public UIWindow {
public:
    // The height of a window folded to its title bar.
    static constexpr int kFoldedHeight = 17;

    UIFrameWnd();
    ~UIFrameWnd() override = default;
    bool IsFrameWnd() override { return true; }
    // Stores the position, then snaps (AdjustPosition).
    void Move(int x, int y) override;
    void StoreMoveOrigin() override;
    void MoveFromOrigin(int dx, int dy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int, int) override {}
    void OnLBtnUp(int x, int y) override;
    void AdjustPosition() override;
    // UM_RETURN and UM_ESCAPE become UM_COMMAND with the default ids.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The bar height (0 without the middle piece).
    int DrawTitleBar(bool withBaseIcon, const char* title);
    void DrawBackground(int top, const char* bitmap);
    // The row height (0 without the middle piece).
    int DrawButtonBar(int skin, int rows);
    void DrawSysBox(int x, int y, int w, int h);
    void DrawItemSlot(int x, int y);
    // The item's icon (keyed) and, unless the count is 0, the count: below the
    // icon in black, or right-aligned over it in black with a white outline.
    void DrawItem(int x, int y, const ItemInfo& item, bool forceIdentified, bool countBelow);
    void DrawItemIcon(int x, int y, const ItemInfo& item, bool forceIdentified);
    // The icon of an item id given as decimal text.
    void DrawItemIconByName(int x, int y, const char* itemId, bool identified);
    // Item names (ui/ItemDisplayName.h) drawn in this window.
    int BuildItemDisplayName(const ItemInfo& item, ItemNamePieces* pieces, bool withSlotCount);
    int DrawItemName(int x, int y, const ItemInfo& item, std::uint32_t colour, bool withSlotCount);
    int DrawItemNameInWidth(int x, int y, int width, const ItemInfo& item, int lineStep);
    int DrawItemNameWithCount(int x, int y, int width, const ItemInfo& item, std::uint32_t colour, int lineStep);
    int DrawNamePieces(int x, int y, int width, const ItemNamePieces& pieces, int highlight,
                       std::uint32_t highlightColour, std::uint32_t colour, int lineStep);
    UIBitmapButton* MakeBaseButton();
    UIBitmapButton* MakeCloseButton(const char* toolTip);
    UIBitmapButton* MakeMiniButton(const char* toolTip);
    // Folds to the title bar, keeping the height in *restoreHeight, or unfolds
    // back to that height; then refreshes the snapping rectangle, brings the
    // window to the top and lets the windows docked below follow the bottom edge.
    void ToggleFold(int* restoreHeight);

    int m_dragMouseX = 0, m_dragMouseY = 0;
    int m_originX = 0, m_originY = 0;
    int m_defOkId = ID_NONE;
    int m_defCancelId = ID_NONE;

private:
    UIBitmapButton* MakeSysButton(const char* off, const char* on, int x, int id, const char* toolTip);
    // Tiles mid pieces from x over width; returns the mid piece's height.
    int Tile(const char* left, const char* mid, const char* right, int y);
};
