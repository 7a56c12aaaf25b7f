/*
 * Presents one item with its picture, name, wrapped description and card slots, plus buttons for a
 * card's illustration or a book's reading. UM_SETITEMINFO copies the record into m_item, and
 * drawing, hit testing and the buttons all work from that copy. ShowItem must come before a pet
 * egg's details, because it clears the pet data that ShowPetLines puts above the description. A
 * right click on a slotted card sends a temporary record to the combined card window, which runs
 * this same code under its own id. OnProcess keeps the read-aloud button animated while a book is
 * shown.
 */
#include "wnd/item/UIItemCollectionWnd.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/text/LanguageSupport.h"
#include "app/text/MsgFormat.h"
#include "platform/time/Clock.h"
#include "res/file/File.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextListBox.h"
#include "login/LoginButtons.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/item/DescribeWndSupport.h"
#include "wnd/item/UIBookWnd.h"
#include "wnd/item/PetEggView.h"

namespace {

constexpr char kUi[] = "유저인터페이스\\";
constexpr char kBackground[] = "유저인터페이스\\basic_interface\\collection_bg.bmp";
constexpr char kEmptySlot[] = "유저인터페이스\\empty_card_slot.bmp";
constexpr char kDisabledSlot[] = "유저인터페이스\\disable_card_slot.bmp";
constexpr char kNoBook[] = "책이 없습니다";
constexpr int kCompareMsg = 64;
constexpr int kDateBytes = 128;
constexpr int kShortHeight = 120, kTallHeight = 149;
constexpr std::uint32_t kAnimStepMs = 100;

bool InInventory(int itemId) {
    for (const ItemInfo& item : g_session.m_inventory)
        if (item.m_num > 0 && item.GetItemId() == itemId) return true;
    return false;
}

// Text on this service wraps at 24 in ShowItem instead of 26 or 32.
bool NarrowService() { return g_serviceType == 6 && !g_multiCharset; }

// Decides the window height in ShowItem: these items get the tall form with a slot strip, others
// the short form.
bool ShowsSlots(const ItemInfo& item) {
    return item.m_isIdentified && !item.IsIdIn9000To10999() && item.IsEquipment() && !item.IsMadeItem();
}

// Wraps a bare card id from a slot in an identified item record, so that the card can be named and
// described like any other item.
ItemInfo CardRecord(int cardId) {
    ItemInfo card;
    card.m_itemType = 6;
    card.m_isIdentified = 1;
    card.SetItemId(cardId);
    return card;
}

// The destruction date of a rented item in the message texts' form.
std::string ExpiryLine(std::uint32_t expiry) {
    const std::time_t t = static_cast<std::time_t>(expiry);
    const std::tm* local = std::localtime(&t);
    // std::localtime returns null for a time it cannot convert; the line is then empty.
    if (!local) return std::string();
    const std::string full = FormatDate(GetMsgString(1260), local);
    const std::string date = UIWindow::TruncateTextBytes(full.c_str(), kDateBytes - 1);
    return FormatMsgText(GetMsgString(1255), {date});
}

}  // namespace

int UIItemCollectionWnd::OwnId() const { return WID_ITEMCOLLECTION; }

void UIItemCollectionWnd::OnCreate(int w, int h) {
    // OwnId is virtual, so a derived window stores its own id here and later closes itself rather
    // than the ordinary description window.
    m_wndId = OwnId();
    m_textList = AddBoxTextList(this, 91, 31, w - 98, h - 40);
    m_textList->m_rowHeight = 18;
    MakeCloseButton("ESC");
    const std::string ui = kUi;
    m_viewButton = MakeBitmapButton(this, ui + "btn_view.bmp", ui + "btn_view_a.bmp", ui + "btn_view_b.bmp", 6, 6,
                                    ID_VIEWILLUST, nullptr, 1, 1);
    const int tips[2] = {1294, 1295};
    for (int i = 0; i < 2; ++i) {
        auto* button = new UISpriteButton;
        button->Create(16, 16);
        button->SetSprite("book\\책읽기.");
        button->SizeToFirstImage();
        // Parked outside the window until PlaceButtons finds a book.
        button->Move(-100, -100);
        button->SetId(i == 0 ? ID_READBOOK : ID_AUTOREADBOOK);
        button->SetToolTip(GetMsgString(tips[i]));
        AddChild(button);
        m_readButtons[i] = button;
    }
}

void UIItemCollectionWnd::OnProcess() {
    // A start time of 0 means that no animation runs; PlaceButtons sets and clears it.
    if (m_animStart == 0) return;
    const std::uint32_t now = NowMs();
    if (now - m_animStart <= kAnimStepMs) return;
    if (m_readButtons[1]) m_readButtons[1]->Invalidate();
    m_animStart = now;
}

int UIItemCollectionWnd::ShownSlotCount() const {
    // Plain equipment shows four places even with fewer slots, so that OnDraw can mark the closed
    // ones.
    if (m_item.IsEquipment() && !m_item.IsMadeItem()) return 4;
    return m_item.GetSlotCount();
}

void UIItemCollectionWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawBitmapByName(0, 0, kBackground, true);
    if (!m_pictureName.empty()) DrawBitmapByName(10, 11, m_pictureName.c_str(), true);
    DrawItemName(90, 10, m_item, m_item.m_isIdentified ? 0 : 0x808080, true);
    // The short form has no slot strip; the strip fills the 29 pixels between the two heights, 120
    // and 149.
    if (m_h <= kShortHeight) return;
    DrawSysBox(0, kShortHeight, m_w, 29);
    const int first = m_item.m_slot[0];
    // A first slot holding something other than a card means the slot fields carry other data, so
    // they are not drawn as cards.
    if (m_item.IsIdIn9000To10999() || (first != 0 && !IsCardItem(first))) return;
    const int slots = m_item.GetSlotCount();
    const int n = std::min(ShownSlotCount(), 4);
    for (int i = 0; i < n; ++i) {
        const int x = 4 + kSlotStep * i, y = m_h - 26;
        // With two slots and a card in the first, place 0 shows the card, place 1 the empty
        // picture, and places 2 and 3 the disabled one. A card beyond the slot count is still
        // drawn.
        if (m_item.m_slot[i] != 0) DrawItemIconByName(x, y, std::to_string(m_item.m_slot[i]).c_str(), true);
        else DrawBitmapByName(x, y, i < slots ? kEmptySlot : kDisabledSlot, true);
    }
}

// Returns the slot index only where a card sits, and -1 for empty places, other contents and
// points outside the strip. Callers can thus use the index on m_slot without a further test.
int UIItemCollectionWnd::CardSlotAt(int x, int y) const {
    const int dx = x - 3;
    if (y <= m_h - 26 || dx < 0) return -1;
    const int n = !m_item.IsIdIn9000To10999() && m_item.IsEquipment() && !m_item.IsMadeItem()
                      ? 4
                      : std::min(m_item.GetSlotCount(), 4);
    for (int i = 0; i < n; ++i)
        if (kSlotStep * i < dx && dx < kSlotStep * i + kSlotStep)
            return m_item.m_slot[i] != 0 && IsCardItem(m_item.m_slot[i]) ? i : -1;
    return -1;
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
    const int slot = CardSlotAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (slot < 0 || !mode) return;
    // Rounds the mouse position down to the left edge of its slot, so the balloon stays still
    // while the mouse moves within it; it sits 24 pixels above the icons.
    int bx = 4 + kSlotStep * ((x - 3) / kSlotStep), by = m_h - 50;
    GetGlobalCoor(&bx, &by);
    const ItemInfo card = CardRecord(m_item.m_slot[slot]);
    // A card beyond the item's slot count gets the extra card colour instead of white.
    const std::uint32_t colour = slot < m_item.GetSlotCount() ? 0xFFFFFFFF : m_item.GetExtraCardColor();
    mode->ShowBalloon(card.GetDisplayName().c_str(), bx, by, colour);
}

void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
    const int slot = CardSlotAt(x, y);
    if (slot < 0) return;
    const ItemInfo card = CardRecord(m_item.m_slot[slot]);
    if (UIWindow* combined = windowMgr.MakeWindow(WID_COMBINEDCARDITEMCOLLECTION))
        combined->SendMsg(this, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&card),
                          slot >= m_item.GetSlotCount() ? 1 : 0, 0);
}

void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
    // Only presses right of x 60 in the top 17 pixels reach the frame's handling; others are
    // swallowed.
    if (x > 60 && y < 17) UIRecordFrameWnd::OnLBtnDown(x, y);
}

void UIItemCollectionWnd::AddLines(const std::string& line, int wrap) {
    // In multi-charset mode each entry gets the charset prefix, so every line must be added
    // through here.
    const std::string text = (g_multiCharset ? describe_wnd::CharsetPrefix() : std::string()) + line;
    m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(text.c_str()), wrap, 0, 0);
}

void UIItemCollectionWnd::PlaceButtons(bool extraCard, bool keepAnimation) {
    const int id = m_item.GetItemId();
    // Buttons are hidden by moving them above the top edge; a card opened as an extra card gets no
    // illustration button.
    if (m_viewButton) m_viewButton->Move(6, IsCardItem(id) && !extraCard ? 6 : extraCard ? -100 : -94);
    if (!InInventory(id)) return;
    const bool book = IsBookItem(id);
    for (int i = 0; i < 2; ++i)
        if (m_readButtons[i]) m_readButtons[i]->Move(6 + i * m_readButtons[i]->GetImageWidth(0, 0), book ? 6 : -94);
    // ShowPetLines asks to keep the animation, so refreshing the text does not restart it.
    if (keepAnimation || !m_readButtons[1]) return;
    m_readButtons[1]->m_isAnimated = book ? 1 : 0;
    m_readButtons[1]->Invalidate();
    m_animStart = book ? NowMs() : 0;
}

void UIItemCollectionWnd::ShowItem(const ItemInfo& item, bool extraCard) {
    // Asking again for the item on show closes the window. Name, refine level and all slots must
    // match, so two copies of a sword with different cards count as different items. An extra card
    // skips this test and is always shown.
    if (!extraCard && item.m_itemName == m_item.m_itemName && item.m_refiningLevel == m_item.m_refiningLevel &&
        std::equal(std::begin(item.m_slot), std::end(item.m_slot), std::begin(m_item.m_slot))) {
        windowMgr.DeleteWindow(m_wndId);
        return;
    }
    // Marks the pet data as absent, so an egg shown earlier leaves no lines behind for this item.
    m_petLevel = -1;
    m_item.CopyFrom(item);
    // Set separately, so the expiry line below does not depend on what CopyFrom carries over.
    m_item.m_expireTime = item.m_expireTime;
    const int height = ShowsSlots(m_item) ? kTallHeight : kShortHeight;
    if (height != m_h) {
        // The new height is applied before the position is adjusted, since the adjustment has to
        // work with the final size.
        Resize(m_w, height);
        AdjustPosition();
    }
    const char* resource = m_item.GetResourceName();
    m_pictureName = std::string(kUi) + "collection\\" + (resource ? resource : "") + ".bmp";
    PlaceButtons(extraCard, false);
    m_textList->ClearItems();
    // The expiry line goes in first and therefore stands above the description.
    if (m_item.m_expireTime != 0) AddLines(ExpiryLine(m_item.m_expireTime), NarrowService() ? 24 : 32);
    for (const char* line : m_item.GetDescriptionLines()) AddLines(line ? line : "", NarrowService() ? 24 : 26);
    Invalidate();
    windowMgr.BringToTop(this);
    if (extraCard)
        if (UIWindow* compare = windowMgr.GetWindow(WID_ITEMPARAMCHANGEDISPLAY))
            compare->SendMsg(this, kCompareMsg, reinterpret_cast<std::intptr_t>(m_item.m_itemName.c_str()),
                             m_item.m_isIdentified, 0);
}

void UIItemCollectionWnd::ShowPetLines(const void* details) {
    // Null details keep the values stored before, so the text can be rebuilt without sending the
    // egg again. The fields are copied, and the sender keeps ownership of its view.
    if (const auto* egg = static_cast<const PetEggView*>(details)) {
        m_petLevel = static_cast<std::int16_t>(egg->level);
        m_petHunger = static_cast<std::int16_t>(egg->hunger);
        m_petIntimacy = static_cast<std::int16_t>(egg->intimacy);
        m_petAccessory = static_cast<std::int16_t>(egg->accessory);
        m_petNameChanged = static_cast<std::uint32_t>(egg->renamed);
        m_petName = TruncateTextBytes(egg->name.c_str(), 24);
    }
    std::vector<std::string> lines;
    // With the level still at -1 only the item's description is listed.
    if (m_petLevel != -1) {
        std::string hunger, intimacy;
        CSession::GetHungerText(m_petHunger, hunger);
        CSession::GetIntimacyText(m_petIntimacy, intimacy);
        lines.push_back(m_petName);
        lines.push_back(m_petNameChanged ? "이름 변경됨" : "이름 변경되지않음");
        lines.push_back("레벨 : " + std::to_string(m_petLevel));
        lines.push_back("만복도 : " + hunger);
        lines.push_back("친밀도 : " + intimacy);
        lines.push_back(m_petAccessory ? "악세사리 : 장착됨" : "악세사리 : 장착안됨");
    }
    for (const char* line : m_item.GetDescriptionLines()) lines.push_back(line ? line : "");
    // The list is emptied and filled again as a whole, because the pet lines must come before the
    // description that ShowItem already added.
    m_textList->ClearItems();
    for (const std::string& line : lines) AddLines(line, 26);
    PlaceButtons(false, true);
    Invalidate();
    windowMgr.BringToTop(this);
}

void UIItemCollectionWnd::ReadBook(int buttonId) {
    const int itemId = describe_wnd::IdOfText(m_item.m_itemName.c_str());
    CFile file;
    // The file is opened only to learn whether the book exists; no text is read here. An id of 0
    // skips the attempt and ends at the kNoBook message.
    if (itemId != 0 && file.Open(UIBookWnd::BookFileName(itemId, false).c_str(), CFile::kRead)) {
        if (UIWindow* reader = windowMgr.MakeWindow(WID_BOOK))
            reader->SendMsg(this, UIBookWnd::UM_OPENBOOK, reinterpret_cast<std::intptr_t>(m_item.m_itemName.c_str()),
                            buttonId, 0);
        file.Close();
        return;
    }
    windowMgr.SendMsg(3, 0, 0, 0);
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(kNoBook), 0x0000FF, 0);
}

// An invalid record goes back to its default, which is a place on a 640 x 480
// screen: it is centred across and scaled down by the screen's height.
void UIItemCollectionWnd::TakeRecord(std::intptr_t value) {
    auto* record = reinterpret_cast<WndInfo*>(value);
    const WndInfoInstance* instance = FindWndInfoInstance(record);
    // A record that the lookup does not know is ignored and the window stays where it is.
    if (!instance) return;
    // The pointer itself is kept, not a copy, so the record has to outlive this window's use of
    // it.
    m_wndInfo = record;
    const int sw = windowMgr.GetScreenWidth(), sh = windowMgr.GetScreenHeight();
    if (ValidateWndInfo(instance->kind, record, sw, sh, instance->index)) Move(record->x, record->y);
    else Move(record->x + (sw - 640) / 2, record->y * sh / 480);
}

std::intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE: windowMgr.DeleteWindow(m_wndId); return 0;
        case ID_VIEWILLUST:
            if (UIWindow* illust = windowMgr.MakeWindow(WID_CARDITEMILLUST))
                illust->SendMsg(this, 62, reinterpret_cast<std::intptr_t>(m_item.m_itemName.c_str()),
                                m_item.m_isIdentified, 0);
            return 0;
        case ID_READBOOK:
        case ID_AUTOREADBOOK: ReadBook(static_cast<int>(a)); return 0;
        default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case UM_SETITEMINFO:
        // A null record is ignored; otherwise b tells whether the item is an extra card.
        if (a) ShowItem(*reinterpret_cast<const ItemInfo*>(a), b != 0);
        return 0;
    case UM_SHOWPETEGG: ShowPetLines(reinterpret_cast<const void*>(a)); return 0;
    case UM_SETWNDINFO: TakeRecord(a); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
