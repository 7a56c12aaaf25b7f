/*
 * Runs the user's side of a trade as a chain of requests and answers. Button presses and drops
 * only send requests through the game mode; the confirmed flags change when the UM_EXCHANGE
 * messages come back, and each change lays out the buttons again. Rebuild copies both offers from
 * the session, and drawing and hit testing walk those copies by the same row rule, so the row
 * under the mouse is the row drawn. The Zell entry lives until it is retired, after which its null
 * pointer turns further offers into no-ops.
 */
#include "wnd/item/UIExchangeWnd.h"

#include <algorithm>
#include <climits>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemGridWnd.h"

using namespace item_wnd;

namespace {

constexpr int kTextTitle = 206;
constexpr int kFromInventory = 1;
constexpr int kWithdrawn = 120;  // below the lower edge
constexpr int kZellChars = 9;
constexpr int kPaneSplit = 280, kRightPaneShift = 279;
constexpr char kButtonPrefix[] = "유저인터페이스\\btn_";
constexpr char kTitleBar[] = "유저인터페이스\\basic_interface\\titlebar_fix2.bmp";
constexpr char kBackground[] = "유저인터페이스\\basic_interface\\exchange_bg2.bmp";

std::string Disabled(const char* part) { return std::string(kButtonPrefix) + part + "_dis.bmp"; }

// The shown entries of a list: hidden ones take no row.
template <class Each>
void ForEachShown(const std::vector<ItemInfo>& items, Each each) {
    // Counts shown rows, not list positions: with the second of three records hidden, the third
    // lands on row 1. DrawPane and ItemAt both depend on this numbering.
    int row = 0;
    for (const ItemInfo& item : items) {
        if (row >= UIExchangeWnd::kPaneRows) break;
        if (UIItemGridWnd::IsHiddenRecord(item)) continue;
        each(item, row++);
    }
}

}  // namespace

std::string UIExchangeWnd::PartnerCode(std::int32_t number) {
    // The upper bound keeps the number to nine digits, which is what the starting place of
    // 100,000,000 can split.
    if (number < 0 || number >= 1000000000) return "";
    std::string code;
    for (int place = 100000000; place >= 1; place /= 10) {
        const int digit = number / place % 10;
        // Zeros are skipped only until the first letter is written, so 1203 gives "QWKR" with its
        // inner zero kept, while 0 gives an empty code.
        if (digit == 0 && code.empty()) continue;
        code += kCodeLetters[digit];
    }
    return code;
}

std::string UIExchangeWnd::PartnerLine() const {
    if (m_partnerNumber <= 0) return m_partnerName;
    std::string line = m_partnerName + "  Lv" + std::to_string(m_partnerLevel);
    // Service type 6 shows the level without the code.
    if (g_serviceType != 6) line += " (" + PartnerCode(m_partnerNumber) + ")";
    return line;
}

UIBitmapButton* UIExchangeWnd::MakeButton(const char* part, int id) {
    return AddSkinButton(this, std::string(kButtonPrefix) + part, 0, 0, id);
}

void UIExchangeWnd::OnCreate(int, int) {
    // Fills the item copies at once, so offers already in the session appear on the first draw.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    m_ownConfirmed = m_partnerConfirmed = m_okSent = m_exchangeSent = m_cancelSent = 0;
    m_okButton = MakeButton("ok", ID_OK);
    m_exchangeButton = MakeButton("exchange", ID_EXCHANGE);
    m_cancelButton = MakeButton("cancel", ID_CANCEL);
    LayOutButtons();
    m_zellEdit = AddTextBox<UIEditBox>(this, 160, 330, 64, kZellChars, "0");
    windowMgr.SetFocusWindow(m_zellEdit);
    m_zellEdit->SelectAll();
    // Enter and Escape reach the window as ID_NONE and do nothing.
    m_defOkId = m_defCancelId = ID_NONE;
}

void UIExchangeWnd::LayOutButtons() {
    const auto place = [&](UIWindow* button, int x, bool available) {
        // An unavailable button is pushed 120 pixels down instead of being disabled; the "_dis"
        // picture that OnDraw paints at the same place then shows.
        if (button) button->Move(x, m_h - 23 + (available ? 0 : kWithdrawn));
    };
    place(m_okButton, 3, !m_ownConfirmed);
    // Needs both confirmations and no commit sent yet, so the button leaves as soon as it has been
    // pressed.
    place(m_exchangeButton, 260, m_ownConfirmed && m_partnerConfirmed && !m_exchangeSent);
    place(m_cancelButton, 510, true);
}

void UIExchangeWnd::Rebuild() {
    m_ownItems.clear();
    m_partnerItems.clear();
    for (int slot = 0; slot < CSession::kExchangeSlots; ++slot) {
        const ItemInfo own = g_session.GetOwnExchangeItem(slot);
        // Slots with a count of 0 are dropped and the rest close up: slots 0 and 3 filled become
        // rows 0 and 1. A row is therefore not a session slot number.
        if (own.m_num != 0) m_ownItems.push_back(own);
        const ItemInfo partner = g_session.GetOtherExchangeItem(slot);
        if (partner.m_num != 0) m_partnerItems.push_back(partner);
    }
    Invalidate();
}

void UIExchangeWnd::RetireZellEntry() {
    if (!m_zellEdit) return;
    // Focus is released before the box is moved out of the way, so typing does not keep going into
    // a box the user can no longer see.
    if (windowMgr.GetFocusWindow() == m_zellEdit) windowMgr.SetFocusWindow(nullptr);
    m_zellEdit->Move(129, 500);
    // The null pointer marks the entry as retired; it makes a second call here, and any later
    // OfferZell, return at once.
    m_zellEdit = nullptr;
    if (UIWindow* chat = windowMgr.GetWindow(WID_CHAT)) chat->SendMsg(this, UM_FOCUSINPUT, 0, 0, 0);
    Invalidate();
}

// The typed amount, held to 0 .. the money, on top of what the offer holds already.
void UIExchangeWnd::OfferZell() {
    if (!m_zellEdit) return;
    // The money is raised to at least 0 first, because std::clamp needs its lower bound not to
    // exceed the upper one. With 200 money, a typed 300 becomes 200.
    const long long amount = std::clamp<long long>(ParseCountText(m_zellEdit->GetText()), 0,
                                                   std::max(g_session.m_money, 0));
    // Summed in 64 bits and then capped, so the addition cannot overflow an int. An offer of 500
    // plus 200 sends 700: the request carries the new total, not the increase.
    const long long total = std::min<long long>(static_cast<long long>(g_session.m_exchangeZell) + amount, INT_MAX);
    SendModeMsg(MM_EXCHANGE_ADD_ITEM, 0, static_cast<std::intptr_t>(total));
    if (m_ownConfirmed) RetireZellEntry();
}

std::intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_OK:
            if (m_okSent) break;
            // The amount goes out before the confirmation request, so that what the user typed is
            // part of the offer being confirmed.
            OfferZell();
            SendModeMsg(MM_REQ_PKT_00EB);
            // Blocks repeated requests; the three sent flags are cleared only in OnCreate.
            m_okSent = 1;
            break;
        case ID_CANCEL:
            if (m_cancelSent) break;
            SendModeMsg(MM_REQ_PKT_00ED);
            m_cancelSent = 1;
            break;
        case ID_EXCHANGE:
            if (m_exchangeSent) break;
            SendModeMsg(MM_REQ_PKT_00EF);
            m_exchangeSent = 1;
            LayOutButtons();
            Invalidate();
            break;
        // Offers the typed amount without confirming, and may be repeated.
        case ID_RIGHT: OfferZell(); break;
        default: break;
        }
        return 0;
    case UM_SCROLLROWS: return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_DROPITEM:
        if (CGameMode* mode = GameMode())
            mode->SendMsg(MM_EXCHANGE_ADD_ITEM, mode->m_dragInfo.m_dragIndex, mode->m_dragInfo.m_dragCount, 0);
        CancelDrag();
        return 0;
    case UM_EXCHANGE_SETPARTNER: {
        const char* name = reinterpret_cast<const char*>(a);
        // The name is copied into the string, so the sender's pointer need only last for this
        // call.
        m_partnerName = name ? name : "";
        m_partnerNumber = static_cast<std::int32_t>(b);
        // Only the low 16 bits count, read as a signed number.
        m_partnerLevel = static_cast<std::int16_t>(c & 0xFFFF);
        return 0;
    }
    case UM_EXCHANGE_OWNCONFIRMED:
        m_ownConfirmed = 1;
        RetireZellEntry();
        LayOutButtons();
        Invalidate();
        return 0;
    case UM_EXCHANGE_PARTNERCONFIRMED:
        m_partnerConfirmed = 1;
        if (m_ownConfirmed) RetireZellEntry();
        LayOutButtons();
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIExchangeWnd::OnWheel(int) { SendMsg(this, UM_SCROLLROWS, 0, 0, 0); }

void UIExchangeWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return UIWindow::DragAndDrop(x, y, info);
    // Once the own side is confirmed the offer takes no more items, and only drags from the
    // inventory are accepted at all.
    if (m_ownConfirmed || info->m_dragType != kFromInventory) return CancelDrag();
    // A single piece needs no question about the count.
    if (info->m_dragCount == 1)
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else
        AskCount(this, UIItemDropCntWnd::kTrade);
}

ItemInfo UIExchangeWnd::ItemAt(int x, int y) const {
    // Keeps the title bar, borders and bottom strip out, and guards the division below against a
    // row height of 0.
    if (x < 4 || x >= m_w - 3 || y < 20 || y >= m_h - 40 || m_rowHeight <= 0) return ItemInfo();
    // Inverts the row top used by DrawPane, 17 + height * row: with height 30, y 46 is row 0 and y
    // 47 is row 1.
    const int row = (y - 17) / m_rowHeight;
    ItemInfo found;
    ForEachShown(x < kPaneSplit ? m_ownItems : m_partnerItems, [&](const ItemInfo& item, int r) {
        if (r == row) found = item;
    });
    return found;
}

void UIExchangeWnd::OnMouseHover(int x, int y) {
    ItemInfo item = ItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (item.m_itemIndex == 0 || !mode) return;
    int bx = x < kPaneSplit ? 42 : 321;
    int by = m_rowHeight * ((y - 17) / m_rowHeight) + 4;
    GetGlobalCoor(&bx, &by);
    // Changes only the local copy that ItemAt returned, never the stored offer.
    item.m_itemType = 20;  // refine level and cards as for equipment
    mode->ShowBalloon(item.GetDisplayName().c_str(), bx, by, g_session.GetItemNameColor(item));
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = ItemAt(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIExchangeWnd::DrawPane(const std::vector<ItemInfo>& items, int iconX, int nameX) {
    ForEachShown(items, [&](const ItemInfo& item, int row) {
        const int top = 17 + m_rowHeight * row;
        DrawItem(iconX, top + 4, item, false, false);
        DrawItemName(nameX, top + 12, item, 0x000000, false);
    });
}

void UIExchangeWnd::OnDraw() {
    DrawBitmapByName(0, 0, kTitleBar, false);
    DrawBitmapByName(0, 17, kBackground, false);
    const std::string title = std::string(GetMsgString(kTextTitle)) + " : ";
    TextOut(13, 4, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(12, 3, title.c_str(), 0, 0, 12, 0x000000);
    const std::string partner = PartnerLine();
    TextOut(63, 4, partner.c_str(), 0, 0, 12, 0xB4B4B4);
    TextOut(62, 3, partner.c_str(), 0, 0, 12, 0x000000);
    DrawBitmapByName(3, m_h - 23, Disabled("ok").c_str(), true);
    DrawBitmapByName(260, m_h - 23, Disabled("exchange").c_str(), true);
    for (int i = 0; i < kPaneRows; ++i) {
        DrawItemSlot(12, 20 + 30 * i);
        DrawItemSlot(12 + kRightPaneShift, 20 + 30 * i);
    }
    // The confirmation tint goes down before the panes, so icons and names stay on top of it.
    const std::uint32_t tint = ChipColour(10, 6);
    if (m_ownConfirmed) DrawBox(4, 21, 272, 310, tint);
    if (m_partnerConfirmed) DrawBox(4 + kRightPaneShift, 21, 272, 310, tint);
    DrawPane(m_ownItems, 16, 48);
    DrawPane(m_partnerItems, 16 + kRightPaneShift, 48 + kRightPaneShift);
    const auto zell = [&](int amount, int x) {
        const std::string text = FormatThousands(amount, true, false);
        TextOutRight(x - 1, 331, text.c_str(), 0, 0, 16, 0xC8C8C8);
        TextOutRight(x, 331, text.c_str(), 0, 0, 16, 0xC8C8C8);
        TextOutRight(x, 332, text.c_str(), 0, 0, 16, 0x000000);
    };
    // Both amounts are read from the session at each draw, unlike the items, which come from the
    // copies made by Rebuild.
    zell(g_session.m_exchangeZell, 220);
    zell(g_session.m_partnerExchangeZell, 500);
}
