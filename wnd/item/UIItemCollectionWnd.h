// The description of one item: its picture, composed name and description
// lines, the date a rented item goes, the card slots of equipment with the
// cards in them, a pet egg's pet, a view button for cards and read buttons
// for books in the inventory. A right click on a slot's card shows that card
// in the combined-card window (82), a second window of this class.
#pragma once
#include <cstdint>
#include <string>

#include "session/ItemInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UISpriteButton;
class UITextListBox;

class UIItemCollectionWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_SHOWPETEGG = 29,  // a = the pet's details (wnd/item/PetEggView.h), or null
        ID_VIEWILLUST = 188,
        ID_READBOOK = 225,
        ID_AUTOREADBOOK = 226,
        kSlotStep = 25,
    };

    UIItemCollectionWnd() = default;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The card slot under a window point that holds a card, or -1.
    int CardSlotAt(int x, int y) const;
    // The slots shown: the slot count, or 4 for equipment that is no made item.
    int ShownSlotCount() const;

    ItemInfo m_item;
    UITextListBox* m_textList = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UISpriteButton* m_readButtons[2] = {};
    std::uint32_t m_animStart = 0;
    std::string m_pictureName;
    int m_wndId = 0;
    std::int16_t m_petLevel = -1;
    std::int16_t m_petHunger = 0;
    std::int16_t m_petIntimacy = 0;
    std::string m_petName;
    std::int16_t m_petAccessory = 0;
    std::uint32_t m_petNameChanged = 0;

protected:
    virtual int OwnId() const;

private:
    void ShowItem(const ItemInfo& item, bool extraCard);
    void ShowPetLines(const void* details);
    void PlaceButtons(bool extraCard, bool keepAnimation);
    void ReadBook(int buttonId);
    void TakeRecord(std::intptr_t value);
    void AddLines(const std::string& line, int wrap);
};
