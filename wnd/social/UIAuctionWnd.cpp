/*
 * Runs the four-tab auction window: searching auctions, offering an item, and listing own sales
 * and bids. User actions become requests to the game mode, and painting decodes the session's
 * auction list afresh; UM_REDRAW ends the searching state and brings the page count. Controls are
 * created once, and ArrangeControls parks those that belong to a tab before it or the painting
 * code moves the needed ones in. The selection is an auction id, so it survives a change in row
 * order, and the search terms stay in the session so that another page can be requested.
 */
#include "wnd/social/UIAuctionWnd.h"

#include <algorithm>
#include <ctime>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "app/text/TextUtil.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIBitmapButtonEx.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIRadioButton.h"
#include "ui/controls/UITextButton.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/social/SocialText.h"

using item_wnd::SendModeMsg;

namespace {

const char kBasic[] = "유저인터페이스\\basic_interface\\";
const char kAppleIcon[] = "유저인터페이스\\item\\사과.bmp";
const char kMenuBitmap[] = "유저인터페이스\\basic_interface\\auction_menu";
constexpr std::uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kHover = 0x9A9AFF;
constexpr std::uint32_t kRowMark = 0xE3DFFE, kSearchLine = 0x9994FE, kUnderline = 0xC2C2C2;
// A control parked at (-100, -100) ends above the window's top edge as long as it is less than 100
// pixels high, whatever its width.
constexpr int kFeePerHour = 12000, kTimeBytes = 128, kOut = -100;
enum : int { kMgrChatLine = 1 };

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// A price or duration box's number: separators dropped, held at 999,999,999 (a longer
// number is not cut to its first digits, so what the box shows is what is sent).
int BoxNumber(UIFormEditBox* box) {
    // Only the upper end is limited; zero and negative results pass through, and the callers deal
    // with them.
    return std::min(item_wnd::ParseGroupedText(box->GetText()), static_cast<int>(UIAuctionWnd::kMaxPrice));
}

void ChatLine(int text, std::uint32_t colour) { windowMgr.SendMsg(kMgrChatLine, Arg(GetMsgString(text)), colour, 0); }

UIBitmapButton* AddButton(UIWindow* parent, const std::string& base, int id, bool oneBitmap,
                          const char* toolTip = nullptr) {
    // With oneBitmap one picture serves all three looks, as "search.bmp" does; otherwise "close"
    // gives close.bmp once and close_a.bmp for the other two.
    const std::string up = kBasic + base + ".bmp", over = kBasic + base + (oneBitmap ? ".bmp" : "_a.bmp");
    return MakeBitmapButton(parent, up, over, over, kOut, kOut, id, toolTip, 1, 1);
}

UIBitmapButtonEx* AddIcon(UIWindow* parent) {
    auto* icon = new UIBitmapButtonEx;
    for (int look = 0; look < 3; ++look) icon->SetBitmap(kAppleIcon, look);
    // The bitmaps are set first because the size is read from them; the floor of 24 still leaves
    // an area to click when a picture is smaller.
    icon->Create(std::max(icon->m_bmpWidth, 24), std::max(icon->m_bmpHeight, 24));
    icon->Move(kOut, kOut);
    parent->AddChild(icon);
    return icon;
}

UITextButton* AddTextButton(UIWindow* parent, int id, const char* caption = "", std::uint32_t colour = 0) {
    auto* button = new UITextButton;
    button->Setup(caption, colour, 0, 12, false);
    button->m_hotTextColor = kHover;
    button->m_id = id;
    button->Move(kOut, kOut);
    parent->AddChild(button);
    return button;
}

UIFormEditBox* AddBox(UIWindow* parent, int w, int maxBytes, const char* text) {
    auto* box = new UIFormEditBox;
    box->Create(w, 16);
    box->m_maxLength = maxBytes;
    box->SetBackColor(255, 255, 255);
    box->Move(kOut, kOut);
    parent->AddChild(box);
    box->SetText(text);
    return box;
}

UIRadioButton* AddRadio(UIWindow* parent, int w, int caption) {
    auto* radio = new UIRadioButton;
    radio->Create(w, 12);
    radio->SetCaption(GetMsgString(caption));
    radio->m_onStyle = 1;
    radio->Move(kOut, kOut);
    parent->AddChild(radio);
    return radio;
}

void Park(UIWindow* w) {
    if (w) w->Move(kOut, kOut);
}

void SetEnabled(UIButton* button, bool enabled) {
    if (button) button->m_isDisabled = enabled ? 0 : 1;
}

// The box's number as shown, with separators.
void WriteNumber(UIFormEditBox* box, int value) {
    char text[16];
    box->SetText(FormatNumber(value, text, sizeof text));
}

// The end time in the message text's date form, at most 127 bytes; "" when
// the time cannot be shown.
std::string EndTimeText(std::uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    // localtime returns a shared buffer, so the result is formatted at once and not kept.
    const std::tm* local = std::localtime(&t);
    if (!local) return std::string();
    return UIWindow::TruncateTextBytes(FormatDate(GetMsgString(1066), local).c_str(), kTimeBytes - 1);
}

std::string PriceText(const AuctionEntry& entry) {
    return GroupedPrice(entry.price) + " / " + GroupedPrice(entry.buyNowPrice);
}

// Records that fail to decode are left out, so a position in this result may differ from the
// position in the session's list. Each call returns its own copies.
std::vector<AuctionEntry> Entries() {
    std::vector<AuctionEntry> out;
    for (const auto& record : g_session.m_auctionList) {
        AuctionEntry entry;
        if (ReadAuctionEntry(record, &entry)) out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

void UIAuctionWnd::OnCreate(int w, int) {
    AddButton(this, "close", ID_CLOSE, false, "Close")->Move(w - 15, 2);
    const char* const tabs[] = {"auction_view", "auction_add", "auction_sell", "auction_buy"};
    const int tabXs[] = {6, 77, 148, 218};
    // The button order must match the tab numbers: SendMsg subtracts kViewTab from the id, so the
    // third button chooses tab 2.
    for (int i = 0; i < 4; ++i) AddButton(this, tabs[i], kViewTab + i, false)->Move(tabXs[i], 264);
    for (int i = 0; i < kRows; ++i) {
        m_rowIcons[i] = AddIcon(this);
        // SendMsg acts on kNameId for row clicks; the seller and buyer buttons have no such id and
        // only show text.
        m_rowNames[i] = AddTextButton(this, kNameId);
        m_rowSellers[i] = AddTextButton(this, ID_NONE);
        m_rowBuyers[i] = AddTextButton(this, ID_NONE);
    }
    m_prevButton = AddTextButton(this, kPrevId, GetMsgString(1053), kGrey);
    m_prevButton->SetToolTip(GetMsgString(1053));
    m_nextButton = AddTextButton(this, kNextId, GetMsgString(1054), kGrey);
    m_nextButton->SetToolTip(GetMsgString(1054));
    const int kinds[] = {1091, 113, 1092, 1093};
    for (int i = 0; i < 4; ++i) m_kindRadios[i] = AddRadio(this, 60, kinds[i]);
    m_kindRadios[m_selectedKind]->SendMsg(this, UM_SETSTATE, 1, 0, 0);
    m_searchByRadios[0] = AddRadio(this, 70, 1061);
    m_searchByRadios[1] = AddRadio(this, 70, 1094);
    m_searchByRadios[m_selectedSearchBy]->SendMsg(this, UM_SETSTATE, 1, 0, 0);
    m_searchBox = AddBox(this, 80, 246, "");
    m_searchButton = AddButton(this, "search", kSearchId, true, GetMsgString(1095));
    m_offerIcon = AddIcon(this);
    m_offerName = AddTextButton(this, ID_NONE);
    const std::string own = g_session.GetPlayerName();
    m_sellerButton = AddTextButton(this, ID_NONE, own.c_str());
    m_sellerButton->FitCaption(83, 14);
    m_sellerButton->SetToolTip(own.c_str());
    // The starting prices are one apart because DrawAddTab keeps the buy-now price above the first
    // price.
    m_priceBox = AddBox(this, 65, 11, "10,000,000");
    m_buyNowBox = AddBox(this, 65, 11, "10,000,001");
    m_hoursBox = AddBox(this, 28, 2, "");
    m_addButton = AddButton(this, "add", kAddId, false);
    m_cancelButton = AddButton(this, "cancel", ID_CANCEL, false);
    m_finishButton = AddButton(this, "finish", kFinishId, false);
    m_buyButton = AddButton(this, "buy", kBuyId, false);
    // ArrangeControls uses the controls without null checks, so it must come after the last of
    // them is created.
    ArrangeControls();
}

// Parks the controls that depend on the tab, then moves in the fixed ones of the current tab. Row
// icons and names, and the offered item, stay parked until the next paint places them, so a caller
// must also see to a repaint, as Redraw does.
void UIAuctionWnd::ArrangeControls() {
    for (int i = 0; i < kRows; ++i) {
        Park(m_rowIcons[i]);
        Park(m_rowNames[i]);
        Park(m_rowSellers[i]);
        Park(m_rowBuyers[i]);
    }
    UIWindow* const parked[] = {m_kindRadios[0], m_kindRadios[1], m_kindRadios[2], m_kindRadios[3],
                                m_searchByRadios[0], m_searchByRadios[1], m_prevButton, m_nextButton,
                                m_searchBox, m_searchButton, m_offerIcon, m_offerName, m_sellerButton,
                                m_priceBox, m_buyNowBox, m_hoursBox, m_addButton, m_cancelButton,
                                m_finishButton, m_buyButton};
    for (UIWindow* w : parked) Park(w);
    switch (m_tab) {
    case kView: {
        m_prevButton->Move(325, 240);
        m_nextButton->Move(400, 240);
        SetEnabled(m_prevButton, true);
        SetEnabled(m_nextButton, true);
        // Page 1 of 3 shows only the next button and page 3 of 3 only the previous one. A page
        // count of 0 means it is not known yet, and next is hidden then too.
        if (m_curPage == 1) {
            Park(m_prevButton);
            SetEnabled(m_prevButton, false);
        }
        if (m_curPage == m_pageCount || m_pageCount == 0) {
            Park(m_nextButton);
            SetEnabled(m_nextButton, false);
        }
        const int kindXs[] = {10, 73, 123, 173};
        for (int i = 0; i < 4; ++i) m_kindRadios[i]->Move(kindXs[i], 242);
        m_searchByRadios[0]->Move(292, 272);
        m_searchByRadios[1]->Move(362, 272);
        m_searchBox->Move(427, 270);
        m_searchButton->Move(515, 265);
        break;
    }
    case kAdd:
        m_priceBox->Move(162, 80);
        m_buyNowBox->Move(240, 80);
        m_hoursBox->Move(420, 80);
        m_addButton->Move(438, 265);
        m_cancelButton->Move(496, 265);
        break;
    case kSell: {
        SetEnabled(m_finishButton, false);
        SetEnabled(m_cancelButton, false);
        AuctionEntry selected;
        // The lookup also checks that the auction is still listed, so both buttons go away once it
        // drops out of the list.
        if (SelectedEntry(&selected)) {
            m_finishButton->Move(438, 265);
            m_cancelButton->Move(496, 265);
            SetEnabled(m_finishButton, true);
            SetEnabled(m_cancelButton, true);
        }
        break;
    }
    case kBuy: {
        m_buyButton->Move(465, 265);
        AuctionEntry selected;
        SetEnabled(m_buyButton, SelectedEntry(&selected));
        break;
    }
    default: break;
    }
}

// Besides finding the auction, this sets m_selectedRow, from which OpenMenu works out where to put
// the menu. An unknown id changes nothing.
bool UIAuctionWnd::FindAuction(std::uint32_t auctionId, AuctionEntry* out) {
    const std::vector<AuctionEntry> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].auctionId != auctionId) continue;
        m_selectedRow = static_cast<int>(i % kRows);
        if (out) *out = entries[i];
        return true;
    }
    return false;
}

// The id is looked up anew on each call because a reply may have replaced the list since the
// click. On false, *out is left as it was.
bool UIAuctionWnd::SelectedEntry(AuctionEntry* out) {
    if (!m_hasSelection) return false;
    for (const AuctionEntry& entry : Entries())
        if (entry.auctionId == m_selectedId) {
            *out = entry;
            return true;
        }
    return false;
}

void UIAuctionWnd::ClearSelection() {
    m_hasSelection = 0;
    m_selectedId = 0;
}

void UIAuctionWnd::ClearPendingItem() { m_offeredItem = ItemInfo(); }

void UIAuctionWnd::Search(std::intptr_t type, std::intptr_t value, int page) {
    SendModeMsg(MM_REQ_AUCTION_0251, type, value, page);
}

// The session's m_auctionPage holds the search type, a kind from 0 to 3 or one of the kSearchBy
// values; the page number is the argument here.
void UIAuctionWnd::RepeatSearch(int page) { Search(g_session.m_auctionPage, g_session.AuctionSearchArg(), page); }

// A nonzero a ends the searching state and a nonzero b replaces the page count. The window's own
// calls pass zeros, so they rearrange and repaint without touching either.
void UIAuctionWnd::Redraw(std::intptr_t a, std::intptr_t b) {
    if (a) m_isSearching = 0;
    if (b) m_pageCount = static_cast<int>(b);
    ArrangeControls();
    Invalidate();
    for (UIWindow* child : m_children) child->Invalidate();
}

void UIAuctionWnd::ChooseTab(int tab) {
    switch (tab) {
    case kView:
        m_tab = kView;
        for (int i = 0; i < 4; ++i) m_kindRadios[i]->SendMsg(this, UM_SETSTATE, i == 0 ? 1 : 0, 0, 0);
        for (int i = 0; i < 2; ++i) m_searchByRadios[i]->SendMsg(this, UM_SETSTATE, i == 0 ? 1 : 0, 0, 0);
        m_selectedKind = m_selectedSearchBy = 0;
        // The session's terms are reset along with the window's, otherwise the page buttons would
        // go on with the previous search.
        g_session.m_auctionPage = g_session.m_auctionPageArg = 0;
        g_session.m_auctionSearchText.clear();
        m_curPage = 1;
        m_pageCount = 0;
        Redraw(0, 0);
        Search(0, 0, 1);
        return;
    case kAdd:
        // Register switches this button off when it sends, so entering the tab has to switch it on
        // again.
        SetEnabled(m_addButton, true);
        m_tab = kAdd;
        ClearPendingItem();
        m_priceBox->SetText("10,000,000");
        m_buyNowBox->SetText("10,000,001");
        m_hoursBox->SetText("");
        // The same request goes out with 1 when an offer is replaced or cancelled.
        SendModeMsg(MM_REQ_AUCTION_024B, 0);
        Redraw(0, 0);
        return;
    case kSell:
    case kBuy:
        m_tab = tab;
        Redraw(0, 0);
        // 0 asks for the own sales, 1 for the auctions the user bids on.
        SendModeMsg(MM_REQ_AUCTION_025C, tab == kSell ? 0 : 1);
        return;
    default: return;
    }
}

// A kind radio starts a new search at once, while a search-by radio only decides how SearchByBox
// reads its text. Either way the page returns to 1 and the count to 0, and the other radios of the
// group are switched off here.
void UIAuctionWnd::ChooseRadio(UIWindow* sender) {
    m_curPage = 1;
    m_pageCount = 0;
    if (std::find(std::begin(m_kindRadios), std::end(m_kindRadios), sender) != std::end(m_kindRadios)) {
        // The list is emptied before the redraw so that the old rows give way to the searching
        // text until the reply arrives.
        g_session.m_auctionList.clear();
        m_isSearching = 1;
        Redraw(0, 0);
        for (int i = 0; i < 4; ++i) {
            if (m_kindRadios[i] != sender) {
                m_kindRadios[i]->SendMsg(this, UM_SETSTATE, 0, 0, 0);
                continue;
            }
            m_selectedKind = i;
            g_session.m_auctionPage = i;
            g_session.m_auctionPageArg = 0;
            g_session.m_auctionSearchText.clear();
            Search(i, 0, m_curPage);
            m_kindRadios[i]->SendMsg(this, UM_SETSTATE, 1, 0, 0);
        }
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (m_searchByRadios[i] == sender) {
            m_selectedSearchBy = i;
            m_searchByRadios[i]->SendMsg(this, UM_SETSTATE, 1, 0, 0);
            m_searchByRadios[1 - i]->SendMsg(this, UM_SETSTATE, 0, 0, 0);
        }
}

void UIAuctionWnd::SearchByBox() {
    g_session.m_auctionList.clear();
    m_isSearching = 1;
    m_curPage = 1;
    m_pageCount = 0;
    Redraw(0, 0);
    const char* text = m_searchBox->GetText();
    if (m_selectedSearchBy == 1) {
        const int number = item_wnd::ParseCountText(text);
        // Each kind of search clears the other's term, so a repeated request cannot mix a number
        // with an old name.
        g_session.m_auctionPage = kSearchByNumber;
        g_session.m_auctionPageArg = number;
        g_session.m_auctionSearchText.clear();
        Search(kSearchByNumber, number, 1);
        return;
    }
    if (!text || !*text) return;
    // The whole text as far as the request's name field holds it, cut on a character
    // boundary, kept for the page requests and the repeats after a bid or a cancel.
    g_session.m_auctionSearchText = BoundedText(text, CSession::kAuctionSearchTextBytes);
    g_session.m_auctionPage = kSearchByName;
    g_session.m_auctionPageArg = 0;
    // RepeatSearch takes its terms from the session, so the fields above must be set before this
    // call.
    RepeatSearch(1);
}

void UIAuctionWnd::OfferDraggedItem() {
    CGameMode* mode = item_wnd::GameMode();
    if (!mode) return;
    const DragInfo& drag = mode->m_dragInfo;
    // The earlier offer is given up before the new item is checked, so a refused item leaves the
    // tab with no offer.
    if (HasOffer()) SendModeMsg(MM_REQ_AUCTION_024B, 1);
    // Unidentified items and those of types 0 to 2 are refused with a red chat line, and each
    // refusal clears the stored offer to match the request above.
    if (!drag.m_dragIdentified) {
        ClearPendingItem();
        ChatLine(1171, kRed);
    } else if (drag.m_dragItemType >= 0 && drag.m_dragItemType <= 2) {
        ClearPendingItem();
        ChatLine(1172, kRed);
    } else {
        ItemInfo item;
        item.m_itemType = drag.m_dragItemType;
        item.m_itemIndex = drag.m_dragIndex;
        item.m_isIdentified = drag.m_dragIdentified;
        item.m_itemName = drag.m_dragName;
        for (int i = 0; i < 4; ++i) item.m_slot[i] = drag.m_dragCards[i];
        item.m_refiningLevel = drag.m_dragRefine;
        // One piece is offered however many the dragged stack holds, in step with the 1 in the
        // request below.
        item.m_num = 1;
        m_offeredItem = item;
        const std::string name = item.GetDisplayName();
        m_offerName->SetCaption(name.c_str());
        m_offerName->FitCaption(94, 14);
        m_offerName->SetToolTip(name.c_str());
        // The Redraw below parks the name and icon again and DrawAddTab puts them back, so these
        // positions must agree with the ones there.
        m_offerName->Move((94 - m_offerName->m_w) / 2 + 63, 80);
        PlaceIcon(m_offerIcon, item, name, 20, 74);
        SendModeMsg(MM_REQ_PKT_024C, drag.m_dragIndex, 1);
    }
    Redraw(0, 0);
    // drag refers to the game mode's own drag data, so the drag ends only after its fields have
    // been read.
    item_wnd::CancelDrag();
}

void UIAuctionWnd::Register() {
    // The flag is set below once a registration is sent and blocks another one. It lives in the
    // session, so it outlasts this window.
    if (g_session.m_auctionPending) {
        ChatLine(HasOffer() ? 1074 : 1073, kWhite);
        return;
    }
    if (!HasOffer()) {
        ChatLine(1073, kWhite);
        return;
    }
    UIFormEditBox* const boxes[] = {m_priceBox, m_buyNowBox, m_hoursBox};
    int values[3];
    for (int i = 0; i < 3; ++i) values[i] = BoxNumber(boxes[i]);
    if (values[0] > 0 && values[1] > 0 && values[2] > 0) {
        SetEnabled(m_addButton, false);
        SendModeMsg(MM_REQ_PKT_024D, values[0], values[1], values[2]);
        g_session.m_auctionPending = 1;
        return;
    }
    ChatLine(1072, kWhite);
    // The focus goes to the first box without a positive number: with 5000, 0 and 24 that is the
    // buy-now box.
    for (int i = 0; i < 3; ++i)
        if (values[i] <= 0) {
            windowMgr.SetFocusWindow(boxes[i]);
            return;
        }
}

// One button serves two tabs. On the add tab it withdraws the offer, clears the pending flag and
// closes the window; on the sell tab it cancels the selected auction, and without a selection it
// does nothing.
void UIAuctionWnd::CancelPressed() {
    if (m_tab == kAdd) {
        g_session.m_auctionPending = 0;
        SendModeMsg(MM_REQ_AUCTION_024B, 1);
        windowMgr.DeleteWindow(WID_AUCTION);
        return;
    }
    AuctionEntry selected;
    if (m_tab != kSell || !SelectedEntry(&selected)) return;
    SendModeMsg(MM_REQ_PKT_024E, static_cast<std::intptr_t>(selected.auctionId));
    RepeatSearch(1);
}

void UIAuctionWnd::OpenMenu(std::uint32_t auctionId) {
    if (windowMgr.GetWindow(WID_AUCTIONMENU)) windowMgr.DeleteWindow(WID_AUCTIONMENU);
    UIWindow* menu = windowMgr.MakeWindow(WID_AUCTIONMENU);
    if (!menu) return;
    menu->SendMsg(this, UM_SETWNDINFO, 0, 2, Arg(kMenuBitmap));
    menu->SendMsg(this, kMenuAuctionId, static_cast<std::intptr_t>(auctionId), 0, 0);
    menu->Resize(55, 40);
    // The owner is given as a window id, and the chosen cell comes back to this window as
    // UM_POPUP_SELECTED.
    menu->SendMsg(this, UM_SETOWNER, WID_AUCTION, 0, 0);
    // FindAuction must have set m_selectedRow by now. Row 2 gives (140, 152) inside this window,
    // which is converted before the separate menu window is moved there.
    int x = 140, y = 72 + 40 * m_selectedRow;
    GetGlobalCoor(&x, &y);
    menu->Move(x, y);
}

// mode uses the message box's own numbers: 0 and 1 are the menu's cells, bid and buy now, while 2
// comes from the finish button and 3 from the buy button.
void UIAuctionWnd::OpenMessageBox(int mode) {
    if (windowMgr.GetWindow(WID_AUCTIONMSG)) windowMgr.DeleteWindow(WID_AUCTIONMSG);
    UIWindow* box = windowMgr.MakeWindow(WID_AUCTIONMSG);
    if (!box) return;
    box->SendMsg(this, UM_SETSTATE, mode, 0, 0);
    AuctionEntry entry;
    ItemInfo item;
    if (!SelectedEntry(&entry) || !AuctionItemInfo(entry, &item)) return;
    const std::uint32_t price = mode == 1 ? entry.buyNowPrice : entry.price;
    const std::string name = item.GetDisplayName();
    // A local name is enough, because the box copies the text while it handles the message.
    box->SendMsg(this, UM_SETWNDINFO, static_cast<std::intptr_t>(entry.auctionId), Arg(name.c_str()),
                 static_cast<std::intptr_t>(price));
}

void UIAuctionWnd::ShowItemOf(std::uint32_t auctionId) {
    // The add tab shows a single item that is not an auction yet, so the id is ignored there.
    if (m_tab == kAdd) {
        if (HasOffer()) item_wnd::ShowItemDescription(m_offeredItem);
        return;
    }
    for (const AuctionEntry& entry : Entries()) {
        ItemInfo item;
        if (entry.auctionId == auctionId && AuctionItemInfo(entry, &item)) {
            item_wnd::ShowItemDescription(item);
            return;
        }
    }
}

void UIAuctionWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    // While a trade is open the drop goes to the base window and no item is put on offer.
    if (item_wnd::IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (info && info->m_dragType == 1) SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else item_wnd::CancelDrag();
}

void UIAuctionWnd::OnLBtnDown(int x, int y) {
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

// A left release first does what a right release does: it closes the menu and drops the selection.
void UIAuctionWnd::OnLBtnUp(int x, int y) {
    OnRBtnUp(x, y);
    UIFrameWnd::OnLBtnUp(x, y);
}

void UIAuctionWnd::OnRBtnUp(int, int) {
    if (windowMgr.GetWindow(WID_AUCTIONMENU)) windowMgr.DeleteWindow(WID_AUCTIONMENU);
    ClearSelection();
    Redraw(0, 0);
}

std::intptr_t UIAuctionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                    std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE: windowMgr.DeleteWindow(WID_AUCTION); break;
        case kViewTab:
        case kAddTab:
        case kSellTab:
        case kBuyTab: ChooseTab(static_cast<int>(a - kViewTab)); break;
        case kAddId: Register(); break;
        case ID_CANCEL: CancelPressed(); break;
        case kFinishId: OpenMessageBox(2); break;
        case kBuyId: OpenMessageBox(3); break;
        // The command does not say which radio was pressed, so the sender is compared with the
        // stored pointers.
        case kRadioId: ChooseRadio(sender); break;
        case kSearchId: SearchByBox(); break;
        default: break;
        }
        return 0;
    case UM_DROPITEM:
        if (m_tab == kAdd) OfferDraggedItem();
        return 0;
    case UM_POPUP_SELECTED:
        if (a == 0 || a == 1) OpenMessageBox(static_cast<int>(a));
        return 0;
    case UM_REDRAW: Redraw(a, b); return 0;
    case UM_TEXTBUTTON_CLICK:
        if (a == kNameId && (m_tab == kSell || m_tab == kBuy)) {
            const auto id = static_cast<std::uint32_t>(b);
            // The list may have changed since the row was painted; an id no longer in it clears
            // the selection.
            m_hasSelection = FindAuction(id, nullptr) ? 1 : 0;
            m_selectedId = m_hasSelection ? id : 0;
            Redraw(0, 0);
        } else if (a == kPrevId || a == kNextId) {
            // The page stays between 1 and m_pageCount, and a click at either end asks for the
            // same page again.
            if (a == kPrevId && m_curPage > 1) --m_curPage;
            if (a == kNextId && m_curPage < m_pageCount) ++m_curPage;
            RepeatSearch(m_curPage);
            Redraw(0, 0);
        }
        return 0;
    case UM_TEXTBUTTON_RCLICK:
        if (a == kNameId && m_tab == kView) {
            const auto id = static_cast<std::uint32_t>(b);
            m_hasSelection = FindAuction(id, nullptr) ? 1 : 0;
            m_selectedId = m_hasSelection ? id : 0;
            if (m_hasSelection) OpenMenu(id);
            Redraw(0, 0);
        }
        return 0;
    case UM_ITEMBUTTON_RCLICK: ShowItemOf(static_cast<std::uint32_t>(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIAuctionWnd::PlaceName(UITextButton* button, const std::string& name, int width, int x, int y) {
    button->SetCaption(name.c_str());
    // Fitting must come before the move, since centring uses the resulting width: a caption 60
    // wide in a column of 86 at x 68 lands at 81. The tooltip keeps the full name.
    button->FitCaption(width, 14);
    button->SetToolTip(name.c_str());
    button->Move(x + (width - button->m_w) / 2, y);
}

void UIAuctionWnd::PlaceIcon(UIBitmapButtonEx* icon, const ItemInfo& item, const std::string& name, int x, int y) {
    char path[256] = {};
    g_session.GetItemIconPath(item.m_itemName.c_str(), path, item.m_isIdentified);
    for (int look = 0; look < 3; ++look) icon->SetBitmap(path, look);
    icon->SetToolTip(item_wnd::MsgText(183, {name, item.m_num}).c_str());
    icon->Move(x, y);
}

void UIAuctionWnd::OnDraw() {
    static const char* const backs[] = {"auction_bg_0.bmp", "auction_bg_1.bmp", "auction_bg_2.bmp", "auction_bg_2.bmp"};
    DrawBitmapByName(0, 0, (std::string(kBasic) + backs[m_tab]).c_str(), false);
    // Messages 1056 to 1059 must stay in tab order, because the tab number is added to the first.
    m_captionShown = std::string(GetMsgString(1055)) + " - " + GetMsgString(1056 + m_tab);
    TextOut(11, 3, m_captionShown.c_str(), 0, 0, 12, kWhite);
    TextOut(10, 2, m_captionShown.c_str(), 0, 0, 12, 0);
    TextOut(16, 30, GetMsgString(1060), 0, 0, 12, 0);
    struct Heading {
        int text, x;
    };
    const auto headings = [&](std::initializer_list<Heading> list) {
        for (const Heading& h : list) TextOut(h.x, 30, GetMsgString(h.text), 0, 0, 12, 0);
    };
    switch (m_tab) {
    case kView:
        headings({{1061, 88}, {1062, 177}, {1063, 327}, {1064, 401}, {1065, 480}});
        DrawRows();
        break;
    case kAdd:
        headings({{1061, 88}, {1062, 180}, {1063, 334}, {1067, 406}, {1068, 490}});
        DrawAddTab();
        break;
    default:
        // The last heading follows the column DrawOwnRows fills below it: 1064 over the buyers on
        // the sell tab, 1063 over the sellers on the buy tab.
        headings({{1061, 97}, {1062, 206}, {1065, 471}, {m_tab == kSell ? 1064 : 1063, 375}});
        DrawOwnRows();
        break;
    }
    if (UIWindow* box = windowMgr.GetWindow(WID_AUCTIONMSG)) box->Invalidate();
}

void UIAuctionWnd::DrawRows() {
    DrawBox(428, 286, 78, 1, kSearchLine);
    const char* search = m_searchBox->GetText();
    // The button's state is worked out on each paint from the box's text, so null or empty text
    // switches it off.
    SetEnabled(m_searchButton, search && *search);
    const std::vector<AuctionEntry> entries = Entries();
    if (entries.empty()) {
        if (m_isSearching) TextOut(250, 100, GetMsgString(1102), 0, 0, 12, 0);
        else TextOut(200, 100, GetMsgString(1069), 0, 0, 12, 0);
        return;
    }
    const int rows = std::min<int>(kRows, static_cast<int>(entries.size()));
    for (int i = 0; i < rows; ++i) {
        const AuctionEntry& entry = entries[static_cast<std::size_t>(i)];
        // Row 2 is at y 138 and its mark covers 130 to 160, which leaves three pixels before the
        // next row's mark at 164.
        const int y = 70 + 34 * i;
        if (m_hasSelection && entry.auctionId == m_selectedId) DrawBox(1, y - 8, 548, 31, kRowMark);
        ItemInfo item;
        // An entry without an item leaves its name and icon parked, while its price, people and
        // end time are still shown.
        if (AuctionItemInfo(entry, &item)) {
            const std::string name = item.GetDisplayName();
            m_rowNames[i]->m_textColor = m_rowNames[i]->m_drawColor = item.GetExtraCardColor();
            // These ids lead a click back to its auction: the name's m_userData arrives in SendMsg
            // as b, the icon's m_id as a.
            m_rowNames[i]->m_userData = entry.auctionId;
            PlaceName(m_rowNames[i], name, 86, 68, y);
            m_rowIcons[i]->m_id = static_cast<std::int32_t>(entry.auctionId);
            PlaceIcon(m_rowIcons[i], item, name, 21, y - 4);
        }
        const std::string price = PriceText(entry);
        // The price is centred in a column 150 wide: text of 90 pixels starts at 156 + 30 = 186.
        TextOut(156 + (150 - GetTextWidth(price.c_str(), 0, 0, 12, false)) / 2, y + 2, price.c_str(), 0, 0, 12, 0);
        if (!entry.seller.empty()) PlaceName(m_rowSellers[i], entry.seller, 72, 309, y);
        if (!entry.buyer.empty()) PlaceName(m_rowBuyers[i], entry.buyer, 72, 384, y);
        const std::string end = EndTimeText(entry.endTime);
        TextOut(459 + (90 - GetTextWidth(end.c_str(), 0, 0, 12, false)) / 2, y + 2, end.c_str(), 0, 0, 12, 0);
    }
    const std::string pages = std::to_string(m_curPage) + " / " + std::to_string(m_pageCount);
    TextOut(362, 242, pages.c_str(), 0, 0, 12, kGrey);
}

// Painting this tab also corrects its boxes, so what Register reads has usually been put in range
// and grouped already.
void UIAuctionWnd::DrawAddTab() {
    if (HasOffer()) {
        m_offerName->Move((94 - m_offerName->m_w) / 2 + 63, 80);
        m_offerIcon->Move(20, 74);
    }
    DrawBox(164, 96, 63, 1, kUnderline);
    DrawBox(242, 96, 63, 1, kUnderline);
    DrawBox(417, 96, 24, 1, kUnderline);
    TextOut(233, 82, "/", 0, 0, 12, 0);
    m_sellerButton->Move(310 + (83 - m_sellerButton->m_w) / 2, 80);
    const UIWindow* focus = windowMgr.GetFocusWindow();
    int price = std::max(BoxNumber(m_priceBox), 0);
    // A box with the focus is not rewritten, so the text does not change under the user's typing.
    if (focus != m_priceBox) WriteNumber(m_priceBox, price);
    price = BoxNumber(m_priceBox);
    // A buy-now price of 4,000 against a price of 5,000 becomes 5,001. At the top both may be
    // equal: with a price of 999,999,999 the extra one is cut off again.
    if (focus != m_buyNowBox) {
        int buyNow = BoxNumber(m_buyNowBox);
        if (buyNow <= price) buyNow = price + 1;
        WriteNumber(m_buyNowBox, std::min(buyNow, static_cast<int>(kMaxPrice)));
    }
    TextOut(526, 82, "Z", 0, 0, 12, 0);
    const char* hoursText = m_hoursBox->GetText();
    int hours = item_wnd::ParseCountText(hoursText);
    // The hours are limited even while the user types, and the box is rewritten only when its
    // number is out of range.
    if (hours > kMaxHours || hours < 0) {
        hours = std::clamp(hours, 0, static_cast<int>(kMaxHours));
        m_hoursBox->SetText(std::to_string(hours).c_str());
    }
    char fee[16];
    // The fee follows the typed hours at once: 10 hours show 120,000.
    TextOutRight(520, 82, FormatNumber(hours * kFeePerHour, fee, sizeof fee), 0, 0, 12, 0);
}

// Serves the sell and buy tabs, which share a layout. Rows are 38 pixels apart here, so row 2 is
// at y 148, and entries beyond kRows are not shown.
void UIAuctionWnd::DrawOwnRows() {
    const std::vector<AuctionEntry> entries = Entries();
    if (entries.empty()) {
        TextOut(200, 100, GetMsgString(m_tab == kSell ? 1070 : 1071), 0, 0, 12, 0);
        return;
    }
    const int rows = std::min<int>(kRows, static_cast<int>(entries.size()));
    for (int i = 0; i < rows; ++i) {
        const AuctionEntry& entry = entries[static_cast<std::size_t>(i)];
        const int y = 72 + 38 * i;
        if (m_hasSelection && entry.auctionId == m_selectedId) DrawBox(1, y - 8, 548, 31, kRowMark);
        ItemInfo item;
        if (AuctionItemInfo(entry, &item)) {
            const std::string name = item.GetDisplayName();
            m_rowNames[i]->m_userData = entry.auctionId;
            PlaceName(m_rowNames[i], name, 99, 68, y);
            m_rowIcons[i]->m_id = static_cast<std::int32_t>(entry.auctionId);
            PlaceIcon(m_rowIcons[i], item, name, 20, y - 4);
        }
        const std::string price = PriceText(entry);
        TextOut(170 + (171 - GetTextWidth(price.c_str(), 0, 0, 12, false)) / 2, y + 2, price.c_str(), 0, 0, 12, 0);
        // The name column shows the other party: the buyer on the sell tab, the seller on the buy
        // tab. An empty name leaves its button parked.
        const std::string& other = m_tab == kSell ? entry.buyer : entry.seller;
        if (!other.empty()) PlaceName(m_tab == kSell ? m_rowBuyers[i] : m_rowSellers[i], other, 93, 344, y);
        const std::string end = EndTimeText(entry.endTime);
        TextOut(440 + (109 - GetTextWidth(end.c_str(), 0, 0, 12, false)) / 2, y + 2, end.c_str(), 0, 0, 12, 0);
    }
}
