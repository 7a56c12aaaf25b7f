// The equipment window: ten worn-item slots and the arrows around the
// character picture. Window 10 is the user's own (wear by drop, take off by
// double click or drag, the public check box, the status, get-off and cart
// buttons, the status window below it); window 139 only shows another
// player's equipment.
#pragma once
#include <cstdint>

#include "session/ItemInfo.h"
#include "ui/UIRecordFrameWnd.h"
#include "wnd/char/EquipCharPicture.h"

class UIBitmapButton;
class UICheckBox;
class UITextButton;

class UIEquipWnd : public UIRecordFrameWnd {
public:
    UIEquipWnd();
    static constexpr int kArrowSlot = 15;

    bool IsDataDependent() override { return true; }
    void Move(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The slot at a point of the window (0-9, 15 for the arrows), or -1.
    int SlotAt(int x, int y) const;
    // The record worn in a slot (own or viewed); an empty record when none.
    ItemInfo SlotItem(int slot) const;
    bool IsViewing() const { return m_isOtherPlayer != 0; }
    // Whether the user has something to get off: a cart, the companion, the riding animal or a mount.
    static bool HasSomethingToGetOff(std::uint32_t option);
    // Places the get-off and cart buttons: at their places, or 230 pixels lower without a reason to show.
    void PlaceRideButtons();

    int m_isOtherPlayer = 0;  // the viewing flag: 1 for another player's equipment (window 139)
    int m_highlight[3] = {-1, -1, -1};
    int m_restoreHeight = 0;
    UIBitmapButton* m_getOffButton = nullptr;
    UIBitmapButton* m_cartButton = nullptr;
    std::uint32_t m_createdAt = 0;
    int m_stripHeight = 0;
    UICheckBox* m_publicCheck = nullptr;
    UITextButton* m_statusButton = nullptr;
    bool m_isStatusShown = true;
    CharLook m_look;

private:
    void GetOff();
    void ToggleStatus();
    void FollowWithStatus();
    void SetStatusFade(std::uint32_t alpha);
    void RefreshLook();
    void UpdateHighlight(int x, int y);
    ItemInfo m_describedItem;  // the record the description window was given
};
