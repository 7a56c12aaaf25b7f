// The auction house: the view tab searches the auctions by item kind, item
// name or auction number and lists them five to a page; the add tab offers
// one inventory item with a price, a buy-now price and a duration; the sell
// tab lists the user's own auctions, the buy tab those the user bids on.
// Bids and ends go through the auction menu and the auction message box.
#pragma once
#include <cstdint>
#include <string>

#include "session/ItemInfo.h"
#include "ui/UIFrameWnd.h"
#include "wnd/social/UIAuctionEntry.h"

class UIBitmapButton;
class UIBitmapButtonEx;
class UIFormEditBox;
class UIRadioButton;
class UITextButton;

class UIAuctionWnd : public UIFrameWnd {
public:
    enum Tab : int { kView = 0, kAdd = 1, kSell = 2, kBuy = 3 };
    enum : int {
        kViewTab = 249, kAddTab = 250, kSellTab = 251, kBuyTab = 252, kNameId = 253, kPrevId = 254, kNextId = 255,
        kAddId = 256, kFinishId = 257, kBuyId = 258, kSearchId = 259, kRadioId = 153
    };
    enum : int {
        UM_POPUP_SELECTED = 48, UM_SETOWNER = 83, UM_TEXTBUTTON_CLICK = 98, UM_TEXTBUTTON_RCLICK = 99,
        UM_ITEMBUTTON_RCLICK = 101, kMenuAuctionId = 102
    };
    enum : int { kRows = 5, kSearchByName = 4, kSearchByNumber = 5, kMaxPrice = 999999999, kMaxHours = 48 };

    UIAuctionWnd() = default;
    ~UIAuctionWnd() override = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    void ArrangeControls();
    // The entry of that id in the session's list; on a hit the selected row is its index mod 5.
    bool FindAuction(std::uint32_t auctionId, AuctionEntry* out);
    // The offered item emptied (the server refused it).
    void ClearPendingItem();
    bool HasOffer() const { return !m_offeredItem.m_itemName.empty(); }
    // The selected auction when it is still in the session's list.
    bool SelectedEntry(AuctionEntry* out);

    UIBitmapButtonEx* m_rowIcons[kRows] = {};
    UITextButton* m_rowNames[kRows] = {};
    UITextButton* m_rowSellers[kRows] = {};
    UITextButton* m_rowBuyers[kRows] = {};
    UIBitmapButtonEx* m_offerIcon = nullptr;
    UITextButton* m_offerName = nullptr;
    UITextButton* m_sellerButton = nullptr;
    UIFormEditBox* m_priceBox = nullptr;
    UIFormEditBox* m_buyNowBox = nullptr;
    UIFormEditBox* m_hoursBox = nullptr;
    UIFormEditBox* m_searchBox = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_finishButton = nullptr;
    UIBitmapButton* m_buyButton = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIRadioButton* m_kindRadios[4] = {};
    UIRadioButton* m_searchByRadios[2] = {};
    int m_tab = kView;
    int m_curPage = 1;
    int m_pageCount = 0;
    std::uint8_t m_isSearching = 0;
    int m_selectedRow = 0;
    // The selection is kept by auction id: the list it came from is refilled by every list packet.
    std::uint32_t m_selectedId = 0;
    std::uint8_t m_hasSelection = 0;
    int m_selectedKind = 0;
    int m_selectedSearchBy = 0;
    ItemInfo m_offeredItem;
    std::string m_captionShown;  // the caption last drawn

private:
    void ChooseTab(int tab);
    void Search(std::intptr_t type, std::intptr_t value, int page);
    void RepeatSearch(int page);
    void ChooseRadio(UIWindow* sender);
    void SearchByBox();
    void OfferDraggedItem();
    void Register();
    void CancelPressed();
    void OpenMenu(std::uint32_t auctionId);
    void OpenMessageBox(int mode);
    void ShowItemOf(std::uint32_t auctionId);
    void ClearSelection();
    void Redraw(std::intptr_t a, std::intptr_t b);
    void DrawRows();
    void DrawAddTab();
    void DrawOwnRows();
    void PlaceName(UITextButton* button, const std::string& name, int width, int x, int y);
    void PlaceIcon(UIBitmapButtonEx* icon, const ItemInfo& item, const std::string& name, int x, int y);
};
