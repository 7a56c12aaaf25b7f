/*
 * Shows worn items around a character picture, for the user or, when IsViewing() holds, for
 * another player; in viewing mode the wear, take-off and status actions are skipped. Mouse
 * handlers turn a point into a slot with SlotAt and into a record with SlotItem, then send
 * requests to the game mode, while OnDraw reads the session afresh at each repaint. SendMsg
 * handles the button commands and the stored fold and position. The layout code shares
 * m_stripHeight and m_restoreHeight. The viewing flag has to be set before OnCreate, which chooses
 * the controls by it.
 */
#include "wnd/char/UIEquipWnd.h"

#include "actor/ActorOptions.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITextButton.h"
#include "wnd/char/CharWndSupport.h"

using charwnd::BasicPicture;

namespace {

enum : int { kCmdPublic = 151, kCmdGetOff = 186, kCmdCart = 187, kCmdStatus = 304 };
enum : int {
    kMsgTitle = 104, kMsgStatus = 105, kMsgCountName = 183, kMsgCartItems = 237, kMsgTakeOffCart = 223,
    kMsgReleaseFalcon = 441, kMsgGetOffRiding = 442, kMsgCloseShop = 525, kMsgPublic = 1362, kMsgViewedTitle = 1361,
    kMsgGetOffDragon = 1463, kMsgGetOffMachine = 1464,
};
constexpr int kSetItemInfo = 24;
constexpr int kLowered = 230;
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Slots by worn-location bit: the left column top to bottom, then the right one.
struct SlotPlace {
    int slot;
    int iconX, iconY, nameX, nameY, markX, markY;
};
// Drawing places, which have to agree with the hit areas in SlotAt. Rows are 26 pixels apart: the
// third on the left has its icon at y 18 + 2 * 26 = 70 and holds slot 1, the same as
// kLeftColumn[2].
const SlotPlace kSlots[] = {
    {8, 6, 18, 33, 25, 4, 25},       {0, 6, 44, 33, 51, 4, 51},       {1, 6, 70, 33, 77, 4, 77},
    {2, 6, 96, 33, 103, 4, 103},     {3, 6, 122, 33, 129, 4, 129},    {9, 251, 18, 172, 25, 248, 25},
    {4, 251, 44, 172, 51, 248, 51},  {5, 251, 70, 172, 77, 248, 77},  {6, 251, 96, 172, 103, 248, 103},
    {7, 251, 122, 172, 129, 248, 129},
};
const int kLeftColumn[5] = {8, 0, 1, 2, 3};
const int kRightColumn[5] = {9, 4, 5, 6, 7};

// Gives null for a slot outside the two columns, such as -1 or kArrowSlot; OnDraw relies on this
// to pass over unused m_highlight entries.
const SlotPlace* PlaceOf(int slot) {
    for (const SlotPlace& p : kSlots)
        if (p.slot == slot) return &p;
    return nullptr;
}

// An item can cover up to three slots, and requests name it by the first. The result stays -1 when
// GetEquipSlotIndices leaves its outputs untouched.
int FirstSlot(std::uint32_t location) {
    int first = -1, second = -1, third = -1;
    CSession::GetEquipSlotIndices(location, &first, &second, &third);
    return first;
}

// DragAndDrop sends these types as MM_WEAR_EQUIP_ARROW, without the location, wear-state and
// identified tests that other items must pass.
bool IsAmmunition(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

std::uint32_t Option() { return static_cast<std::uint32_t>(g_session.m_userOption); }

bool IsMounted(std::uint32_t w) {
    return IsMountBit19(w) || IsMountBit22(w) || IsMountBit23(w) || IsMountBit24(w) || IsMountBit25(w) ||
           IsMountBit26(w);
}

// Tests in the same order as GetOff: cart, companion, riding, then mounts. With several bits set,
// the tip therefore belongs to the request that one click would send. No bit gives an empty tip.
const char* GetOffToolTip(std::uint32_t w) {
    if (HasCart(w)) return GetMsgString(kMsgTakeOffCart);
    if (IsOptionCompanion(w)) return GetMsgString(kMsgReleaseFalcon);
    if (IsRiding(w)) return GetMsgString(kMsgGetOffRiding);
    if (IsMountBit19(w) || IsMountBit23(w) || IsMountBit24(w) || IsMountBit25(w) || IsMountBit26(w))
        return GetMsgString(kMsgGetOffDragon);
    if (IsMountBit22(w)) return GetMsgString(kMsgGetOffMachine);
    return "";
}

}  // namespace

UIEquipWnd::UIEquipWnd() : m_createdAt(NowMs()) {}

// Has to cover the same cases as GetOff: a bit missing here would leave the button lowered
// although GetOff could act on it.
bool UIEquipWnd::HasSomethingToGetOff(std::uint32_t w) {
    return HasCart(w) || IsOptionCompanion(w) || IsRiding(w) || IsMounted(w);
}

// Another player's window gets only the frame buttons. m_stripHeight is set first because both the
// resize and PlaceRideButtons depend on it.
void UIEquipWnd::OnCreate(int w, int h) {
    m_stripHeight = IsViewing() ? 0 : 20;
    if (m_stripHeight) Resize(w, h + m_stripHeight);
    // Read back after Resize, so that controls placed from the bottom land in the added strip: a
    // requested height of 200 becomes 220, and the check box goes to y 205.
    h = m_h;
    if (!IsViewing()) {
        m_publicCheck = new UICheckBox;
        m_publicCheck->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                            GetMsgString(kMsgPublic));
        m_publicCheck->Create(80, 12);
        m_publicCheck->Move(w - 80, h - 15);
        m_publicCheck->SetCheck(g_optionFlags.m_isEquipOpen);  // not attached yet: no command
        AddChild(m_publicCheck);
    }
    MakeBaseButton();
    MakeCloseButton("Alt+Q");
    MakeMiniButton("Ctrl+Q");
    if (!IsViewing()) {
        const std::string off = BasicPicture("btn_off.bmp");
        m_getOffButton = MakeBitmapButton(this, off, off, off, 0, 0, kCmdGetOff, nullptr, 1, 1);
        m_getOffButton->SetToolTip(GetOffToolTip(Option()));
        m_cartButton = MakeBitmapButton(this, BasicPicture("btn_items_off.bmp"), BasicPicture("btn_items_on.bmp"),
                                        BasicPicture("btn_items_on.bmp"), 0, 0, kCmdCart, nullptr, 1, 1);
        m_cartButton->SetToolTip(HasCart(Option()) ? GetMsgString(kMsgCartItems) : "");
        // m_restoreHeight is still 0 here, so the placement falls back on m_h, which already
        // includes the strip.
        PlaceRideButtons();
    }
    m_restoreHeight = h;
    for (int& slot : m_highlight) slot = -1;
    if (!IsViewing()) {
        m_statusButton = new UITextButton;
        m_statusButton->Setup(GetMsgString(kMsgStatus), kBlack, 0, 12, false);
        m_statusButton->m_hotTextColor = 0xEFB700;
        m_statusButton->SetToolTip(GetMsgString(kMsgStatus));
        m_statusButton->Move(15, h - 15);
        m_statusButton->m_id = kCmdStatus;
        AddChild(m_statusButton);
        if (m_isStatusShown) windowMgr.MakeWindow(WID_STATUS);
    }
}

// Places from the unfolded height, so folding does not pull the buttons up. With a base of 200 and
// a strip of 20 the get-off button goes to y 140, or 370 with nothing to get off, and the cart
// button to 120 or 350. The null test covers calls made before the buttons exist.
void UIEquipWnd::PlaceRideButtons() {
    if (IsViewing() || !m_getOffButton) return;
    const std::uint32_t w = Option();
    const int base = m_restoreHeight ? m_restoreHeight : m_h;
    m_getOffButton->Move(m_w / 2 - 18, base - m_stripHeight - 40 + (HasSomethingToGetOff(w) ? 0 : kLowered));
    m_cartButton->Move(m_w / 2 - 14, base - m_stripHeight - 60 + (HasCart(w) ? 0 : kLowered));
}

// Adds the unfolded height to what the base class stored; UM_SETWNDINFO later compares the two
// heights to decide on folding. The cast is unchecked, so m_wndInfo has to point to a FoldWndInfo.
void UIEquipWnd::StoreInfo() {
    UIRecordFrameWnd::StoreInfo();
    if (m_wndInfo) static_cast<FoldWndInfo*>(m_wndInfo)->orgHeight = m_restoreHeight;
}

void UIEquipWnd::Move(int x, int y) {
    UIRecordFrameWnd::Move(x, y);
    FollowWithStatus();
}

// Puts the status window directly below this one: at (100, 50) with height 200 it goes to (100,
// 250). It uses the current m_h, so a height change has to come before the call.
void UIEquipWnd::FollowWithStatus() {
    if (IsViewing()) return;
    if (UIWindow* status = windowMgr.GetWindow(WID_STATUS)) {
        int gx = 0, gy = 0;
        GetGlobalCoor(&gx, &gy);
        status->Move(gx, gy + m_h);
    }
}

void UIEquipWnd::SetStatusFade(std::uint32_t alpha) {
    if (IsViewing()) return;
    if (UIWindow* status = windowMgr.GetWindow(WID_STATUS)) status->FadeTo(alpha);
}

// For example, y 70 gives row (70 - 17) / 26 = 2, so x 10 is slot 1 and x 260 is slot 5. The rows
// cover y 17 to 146.
int UIEquipWnd::SlotAt(int x, int y) const {
    // Needed before the division, which truncates toward zero: y 10 would otherwise count as row
    // 0.
    if (y < 17) return -1;
    const int half = m_w / 2;
    if (x >= half - 24 && x <= half - 2 && y >= 45 && y <= 67) return kArrowSlot;
    const int row = (y - 17) / 26;
    if (row < 0 || row > 4) return -1;
    if (x >= 6 && x <= 29) return kLeftColumn[row];
    if (x >= 251 && x <= 274) return kRightColumn[row];
    return -1;
}

ItemInfo UIEquipWnd::SlotItem(int slot) const {
    if (slot < 0) return ItemInfo();
    return IsViewing() ? g_session.GetViewedEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot);
}

void UIEquipWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (IsViewing()) return;
    if (windowMgr.GetWindow(WID_EXCHANGE) || !info) {
        UIWindow::DragAndDrop(x, y, info);
        return;
    }
    // Type 1 carries an inventory index. OnLBtnDown starts drags of worn items as type 2, so
    // dropping one back on this window sends no wear request and just ends the drag.
    if (info->m_dragType == 1) {
        const ItemInfo item = g_session.GetInventoryItem(info->m_dragIndex);
        if (item.m_itemIndex != 0) {
            const auto location = static_cast<std::intptr_t>(item.m_location);
            if (IsAmmunition(item.m_itemType))
                charwnd::SendToMode(MM_WEAR_EQUIP_ARROW, item.m_itemIndex, location, 0);
            else if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
                charwnd::SendToMode(MM_WEAR_EQUIP, item.m_itemIndex, location, 0);
        }
    }
    charwnd::SendToMode(MM_CANCEL_DRAG);
}

void UIEquipWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        SetStatusFade(128);
        return;
    }
    if (IsViewing()) return;
    const ItemInfo item = SlotItem(SlotAt(x, y));
    CGameMode* game = g_modeMgr.GetGameMode();
    // The drag names the first slot the item covers, not the slot clicked, so an item worn in two
    // slots is handled alike from either.
    if (item.m_num > 0 && game) game->BeginItemDrag(2, item, item.m_num, FirstSlot(item.m_wearState));
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
    if (y < 17) {
        SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
        return;
    }
    if (IsViewing()) return;
    const ItemInfo item = SlotItem(SlotAt(x, y));
    if (item.m_num > 0) charwnd::SendToMode(MM_TAKEOFF_EQUIP, FirstSlot(item.m_wearState));
}

void UIEquipWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
    if (windowMgr.GetCaptureWindow() == this) FollowWithStatus();
}

void UIEquipWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    SetStatusFade(255);
}

void UIEquipWnd::OnMouseHover(int x, int y) {
    const int slot = SlotAt(x, y);
    const ItemInfo item = SlotItem(slot);
    if (slot >= 0 && item.m_itemIndex != 0) {
        const std::string name = item.GetDisplayName();
        const std::string text =
            item.m_num < 2 ? name : FormatMsgText(GetMsgString(kMsgCountName), {name, std::to_string(item.m_num)});
        const int bx = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20;
        // Rows are 26 pixels high, but the balloon's row comes from 24-pixel steps.
        const int by = ((y - 17) / 24) * 26 - 3;
        charwnd::ShowBalloonAt(this, text.c_str(), bx, by, g_session.GetItemNameColor(item));
    }
    UpdateHighlight(x, y);
}

// Finds the slots that the dragged inventory item fits and repaints only on a change, since this
// runs on each mouse move. A drag of another type, or a point outside the window, leaves the
// entries at -1 and so clears earlier marks.
void UIEquipWnd::UpdateHighlight(int x, int y) {
    int next[3] = {-1, -1, -1};
    CGameMode* game = g_modeMgr.GetGameMode();
    if (game && game->m_dragInfo.m_dragType == 1 && x >= 0 && y >= 0 && x < m_w && y < m_h) {
        const ItemInfo item = g_session.GetInventoryItem(game->m_dragInfo.m_dragIndex);
        if (item.m_itemIndex != 0 && item.m_location != 0)
            CSession::GetEquipSlotIndices(item.m_location, &next[0], &next[1], &next[2]);
    }
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        changed = changed || next[i] != m_highlight[i];
        m_highlight[i] = next[i];
    }
    if (changed) Invalidate();
}

void UIEquipWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = SlotItem(SlotAt(x, y));
    if (item.m_itemIndex == 0) return;
    // Kept in a member because the description window receives its address; the local record is
    // gone once this handler returns.
    m_describedItem = item;
    if (UIWindow* description = windowMgr.MakeWindow(WID_ITEMCOLLECTION))
        description->SendMsg(this, kSetItemInfo, reinterpret_cast<std::intptr_t>(&m_describedItem), 0, 0);
}

// Refuses while WID_MERCHANTITEMMYSHOP is open. Otherwise a click sends at most one request, so a
// user with both a cart and a companion gives up the cart first and needs a second click for the
// companion.
void UIEquipWnd::GetOff() {
    if (windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP)) {
        windowMgr.SendMsg(3, 0, 0, 0);
        windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(kMsgCloseShop)), 0x0000FF, 0);
        return;
    }
    const std::uint32_t w = Option();
    if (HasCart(w))
        charwnd::SendToMode(MM_REQ_PKT_012A_80);
    else if (IsOptionCompanion(w))
        charwnd::SendToMode(MM_REQ_PKT_012A_132);
    else if (IsRiding(w) || IsMounted(w))
        charwnd::SendToMode(MM_REQ_PKT_012A_133);
    PlaceRideButtons();
    Invalidate();
}

// FollowWithStatus has to come after MakeWindow, because it looks the status window up and does
// nothing when there is none.
void UIEquipWnd::ToggleStatus() {
    m_isStatusShown = !m_isStatusShown;
    if (m_isStatusShown) {
        windowMgr.MakeWindow(WID_STATUS);
        FollowWithStatus();
    } else {
        windowMgr.DeleteWindow(WID_STATUS);
    }
    Invalidate();
}

std::intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE: windowMgr.DeleteWindow(IsViewing() ? WID_OTHEREQUIP : WID_EQUIP); break;
        case ID_MINI: ToggleFold(&m_restoreHeight); break;
        case kCmdPublic:
            if (!IsViewing()) charwnd::SendToMode(MM_REQ_EQOPEN, b);
            break;
        case kCmdGetOff:
            if (!IsViewing()) GetOff();
            break;
        case kCmdCart:
            // Works as a toggle: when DeleteWindow reports success the command ends there, and a
            // window is opened only while the user has a cart.
            if (!windowMgr.DeleteWindow(WID_MERCHANTITEM) && HasCart(Option())) windowMgr.MakeWindow(WID_MERCHANTITEM);
            break;
        default: break;
        }
        return 0;
    case UM_SETWNDINFO: {
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        const auto* record = static_cast<const FoldWndInfo*>(m_wndInfo);
        if (!record) return 0;
        // Differing heights mean the window was stored folded. Folding comes before Move, so that
        // Move places the status window by the final height.
        if (record->h != record->orgHeight) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
        Move(record->x, record->y);
        return 0;
    }
    case UM_REDRAW:
        if (!IsViewing() && m_publicCheck) {
            // A plain write to m_state issues no kCmdPublic, so refreshing the box cannot turn
            // into a new MM_REQ_EQOPEN request.
            m_publicCheck->m_state = g_optionFlags.m_isEquipOpen;
            m_publicCheck->Invalidate();
            PlaceRideButtons();
        }
        Invalidate();
        return 0;
    case UITextButton::kLeftClick:
        if (a == kCmdStatus && !IsViewing()) ToggleStatus();
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Fills one CharLook from two arrays laid out differently: the last two fields come from v[6] and
// v[7] for the viewed player, but from l[7] and l[6] for the user. The user's job and sex come
// from session getters instead.
void UIEquipWnd::RefreshLook() {
    if (IsViewing()) {
        const std::int32_t* v = g_session.m_viewedLook;
        m_look = CharLook{v[0], v[1], v[2], {v[3], v[4], v[5]}, v[6], v[7]};
        return;
    }
    const std::int32_t* l = g_session.m_look;
    m_look = CharLook{g_session.GetMountedJob(), g_session.GetSex(), l[1], {l[3], l[4], l[5]}, l[7], l[6]};
}

void UIEquipWnd::OnDraw() {
    RefreshLook();
    DrawBitmapByName(0, 0, BasicPicture("titlebar_fix.bmp").c_str(), false);
    const std::string title = IsViewing() ? FormatMsgText(GetMsgString(kMsgViewedTitle), {g_session.m_viewedName})
                                          : std::string(GetMsgString(kMsgTitle));
    TextOut(17, 4, title.c_str(), 0, 0, 12, kWhite);
    // Drawn over the white copy, one pixel up and left, which leaves a light edge on the title.
    TextOut(16, 3, title.c_str(), 0, 0, 12, kBlack);
    if (m_h == kFoldedHeight) return;
    DrawBitmapByName(0, 17, BasicPicture(IsViewing() ? "equipwin_bg.bmp" : "equipwin_bg2.bmp").c_str(), false);
    for (const int slot : m_highlight)
        if (const SlotPlace* p = PlaceOf(slot))
            DrawBitmapByName(p->markX, p->markY, BasicPicture("item_invert.bmp").c_str(), true);
    for (const SlotPlace& p : kSlots) {
        const ItemInfo item = SlotItem(p.slot);
        if (item.m_itemIndex == 0 || item.m_num != 1) continue;
        DrawItemIcon(p.iconX, p.iconY, item, false);
        DrawItemNameInWidth(p.nameX, p.nameY, 70, item, 12);
    }
    equippicture::Draw(this, m_look, m_createdAt, m_stripHeight);
    if (IsViewing()) return;
    const ItemInfo arrow = g_session.GetEquipSlotItem(kArrowSlot);
    if (g_session.m_arrowIndex != 0 && arrow.m_itemIndex != 0) {
        DrawItemIcon(m_w / 2 - 25, 44, arrow, false);
        DrawItemName(m_w / 2 - 25, 68, arrow, kBlack, false);
    }
    DrawBitmapByName(0, m_h - 20, BasicPicture("equipwin_bg3.bmp").c_str(), true);
    if (m_isStatusShown) {
        DrawBitmapByName(5, m_h - 17, BasicPicture("viewoff.bmp").c_str(), true);
    } else {
        DrawBox(0, m_h - 1, m_w, 1, 0xC0C0C0);
        DrawBitmapByName(5, m_h - 17, BasicPicture("viewon.bmp").c_str(), true);
    }
}
