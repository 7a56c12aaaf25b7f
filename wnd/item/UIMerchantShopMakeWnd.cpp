/*
 * Sets up the player's own stall, for selling or for buying, with a name and a price box per row,
 * plus count boxes and a spending limit when buying. Drops reach Register, which moves items from
 * the session's shop mirror into its set-up list; Rebuild copies that list into m_items. Row i of
 * the boxes belongs to m_items[i], so the order of the list matters. On OK, Confirm checks the
 * boxes, writes the numbers into the session's list and asks the game mode to open the stall.
 * OnCreate clears the set-up list, so each window starts empty.
 */
#include "wnd/item/UIMerchantShopMakeWnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemGridWnd.h"
#include "wnd/item/UIPriceEditBox.h"

using namespace item_wnd;

namespace {

// These numbers must agree with those in UIMerchantMirrorItemWnd.cpp: that window starts drags of
// kind 11 and 18 and takes back kinds 10 and 17.
enum SourceKind : int { kFromSetup = 10, kFromMirror = 11, kFromBuyingSetup = 17, kFromBuyingMirror = 18 };
enum Text : int {
    kTextVendingTitle = 224, kTextNameLabel = 282, kTextSalePrice = 369, kTextPieces = 588,
    kTextBuyingTitle = 1720, kTextBuyPrice = 1721, kTextMoneyHeld = 1722, kTextLimitLabel = 1723,
    kTextShopAndChatRoom = 587, kTextDigitsOnly = 602, kTextUnidentified = 603, kTextZeroPrice = 604,
    kTextOverPrice = 920, kTextNoItem = 1724, kTextEnterPrice = 1725, kTextPriceTooHigh = 1726,
    kTextEnterCount = 1727, kTextTooMany = 1728, kTextDuplicate = 1729, kTextEnterLimit = 1730,
    kTextLimitOverMoney = 1731, kTextBuyLine = 1732, kTextEnterName = 225, kTextPerItemCap = 1705,
};
constexpr int kStatWeight = 24, kStatMaxWeight = 25;
constexpr int kHiddenShift = 340;
constexpr long long kNumberCap = 1000000000000000LL;
constexpr std::uint32_t kRuleColour = 0x96ffff, kEntryColour = 0x5affff, kMoneyColour = 0x78ffff;
constexpr int kMgrChatLine = 1;

constexpr int kOkBox = 0, kYesNoBox = 2;

int OkBox(const std::string& text) { return windowMgr.ErrorMsg(text.c_str(), kOkBox, 1, 0, 0, "message"); }
bool AskYes(int textId) { return windowMgr.ErrorMsg(GetMsgString(textId), kYesNoBox, 1, 0, 0, "message") == ID_YES; }

// A box's number as the stall reads it: one blank appended, the commas taken out,
// then anything but digits and blanks fails. The digits up to the first blank are read in
// 64 bits, held at 10^15, so no typed text wraps round to a value a check lets through.
bool Cleaned(UIEditBox* box, long long* value) {
    // A missing box is treated like an empty one: the text is then just the appended blank.
    std::string text = box ? box->GetText() : "";
    text += ' ';
    // CleanPriceText changes the text in place, so it gets a writable copy with its own closing
    // zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!CSession::CleanPriceText(buffer.data())) return false;
    const char* p = buffer.data();
    while (*p == ' ') ++p;
    // For example "1,250" arrives here as "1250 " and gives 1250. At the cap the next step
    // computes at most 10^16 + 9, which still fits in 64 bits before min pulls it back.
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min(n * 10 + (*p - '0'), kNumberCap);
    *value = n;
    return true;
}

// A missing box counts as empty, so a false result also proves that the pointer can be used.
bool IsEmpty(const UIEditBox* box) { return !box || box->GetTextLength() == 0; }

std::string Grouped(long long value) { return FormatThousands64(value, true, false); }

}  // namespace

std::string UIMerchantShopMakeWnd::WeightText(int weight, int limit) {
    char text[48];
    std::snprintf(text, sizeof text, "Weight : %3d / %3d", weight, limit);
    return text;
}

// Both kinds of stall share this class but have separate window ids, so closing must go through
// here when the kind is not known.
int UIMerchantShopMakeWnd::Id() const { return m_isBuyingStore ? WID_BUYINGSTOREMAKE : WID_MERCHANTSHOPMAKE; }

void UIMerchantShopMakeWnd::OnCreate(int w, int h) {
    m_title = GetMsgString(m_isBuyingStore ? kTextBuyingTitle : kTextVendingTitle);
    // The session's figure is forced into the range of rows this window supports, so a negative or
    // oversized value cannot push a row number out of bounds.
    m_rowCount = m_isBuyingStore ? std::clamp<int>(g_session.m_buyingStoreMaxItems, 0, kMaxBuyingRows)
                                 : std::clamp<int>(g_session.m_shopMaxItems, 0, kMaxVendingRows);
    m_shopNameEdit = AddTextBox<UIEditBox>(this, 41, 22, w - 66, 36, "");
    windowMgr.SetFocusWindow(m_shopNameEdit);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 17, 1, h - 58);
    AddChild(m_scrollBar);
    m_columns = 1;
    m_rows = 4;
    // Every row gets its own boxes, not just the four in view, so typed text survives scrolling.
    // The 18 pixel spacing is provisional: PlaceRows moves the boxes to their 32 pixel rows at the
    // first draw.
    for (int i = 0; i < m_rowCount; ++i) {
        if (m_isBuyingStore) {
            m_countEdits[i] = AddTextBox<UIPriceEditBox>(this, w - 191, 40 + 18 * i, 42, 5, "0");
        }
        m_priceEdits[i] = AddTextBox<UIPriceEditBox>(this, w - 89, 40 + 18 * i, 64, 12, "0,000");
    }
    if (m_isBuyingStore) {
        // The limit box starts after its label, whose width depends on the text. OnDraw repeats
        // this sum when it places the box.
        const int x = GetTextWidth(GetMsgString(kTextLimitLabel), 0, 0, 12, false) + 10;
        m_limitEdit = AddTextBox<UIPriceEditBox>(this, x, h - 17, 74, 11, "0,000");
    }
    AddSkinButton(this, "유저인터페이스\\btn_ok", w - 92, h - 24, ID_OK);
    AddSkinButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, ID_CANCEL);
    m_defOkId = ID_OK;
    // Must come before the refresh, or entries from an earlier set-up would show up again.
    g_session.ClearShopSetupList();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantShopMakeWnd::Rebuild() {
    m_items.clear();
    for (int i = 0, n = g_session.GetShopSetupCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetShopSetupItemAt(i);
        // Index 0 marks an empty record, which is left out of the copy.
        if (item.m_itemIndex != 0) m_items.push_back(item);
    }
    UpdateScrollRange();
    Invalidate();
}

// The rows are the boxes: the range is the row count, not the entries.
void UIMerchantShopMakeWnd::UpdateScrollRange() {
    // With 12 rows and 4 in view, extra is 8 and the first row may be 0 to 8. With 3 rows extra is
    // -1: scrolling is off and the first row is held at 0.
    const int extra = m_rowCount - m_rows;
    m_isScrollable = extra > 0 ? 1 : 0;
    m_startRow = std::clamp(m_startRow, 0, std::max(extra, 0));
    if (!m_scrollBar) return;
    m_scrollBar->SetRange(std::max(extra, 0), m_rows, m_rowCount);
    m_scrollBar->SetPos(m_startRow);
}

int UIMerchantShopMakeWnd::ScrollBy(int rows) {
    const int old = m_startRow;
    // Adding in 64 bits keeps a huge step from overflowing. This clamp is only a coarse one;
    // UpdateScrollRange brings the value into the real range.
    m_startRow = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + rows, -(1 << 30), 1 << 30));
    if (m_startRow != old) {
        UpdateScrollRange();
        Invalidate();
    }
    // Returns the rows really moved: from row 7 with a last start of 8, a request for 3 returns 1.
    return m_startRow - old;
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
    if (!m_isScrollable) return;
    // One row less than the view, at most 3, so at least one row stays visible as a landmark. A
    // negative delta moves down the list.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(this, UM_SCROLLROWS, delta < 0 ? step : -step, 0, 0);
}

void UIMerchantShopMakeWnd::PlaceRows() {
    for (int i = 0; i < m_rowCount; ++i) {
        // With m_startRow 2, rows 2 to 5 stand at y 54, 86, 118 and 150. The others are pushed
        // aside by kHiddenShift instead of being destroyed, which keeps their text.
        const bool shown = i >= m_startRow && i < m_startRow + m_rows;
        const int shift = shown ? 0 : kHiddenShift;
        const int y = 54 + 32 * (i - m_startRow);
        if (m_priceEdits[i]) m_priceEdits[i]->Move(m_w - 89 + shift, y);
        // The row count of a vending stall has its own maximum, so the index is checked before the
        // count boxes are touched.
        if (i < kMaxBuyingRows && m_countEdits[i]) m_countEdits[i]->Move(m_w - 191 + shift, y);
    }
}

void UIMerchantShopMakeWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(false, "");
    DrawBox(0, 17, m_w, m_h - 38, ChipColour(2, 2));
    const int bar = DrawButtonBar(2, m_isBuyingStore ? 2 : 1);
    // Boxes are placed anew at each draw, so scrolling only has to change m_startRow and
    // invalidate.
    PlaceRows();
    if (m_isBuyingStore) {
        for (int k = 0, n = std::min(m_rowCount, m_rows); k < n; ++k) {
            const int y = 57 + 32 * k;
            TextOut(m_w - 125, y, GetMsgString(kTextBuyPrice), 0, 0, 12, 0x000000);
            TextOut(m_w - 146, y, GetMsgString(kTextPieces), 0, 0, 12, 0x000000);
            DrawItemSlot(3, y - 13);
        }
    } else {
        // Four rows at y 44, 76, 108 and 140, the same places the buying branch reaches with y -
        // 13. Here they are drawn even if the stall has fewer rows.
        for (int y0 = 44; y0 <= 140; y0 += 32) {
            TextOut(m_w - 135, y0 + 13, GetMsgString(kTextSalePrice), 0, 0, 12, 0x000000);
            DrawItemSlot(3, y0);
        }
    }
    // The title is drawn twice, one pixel apart; the black copy must come second to lie on top of
    // the white one.
    TextOut(17, 4, m_title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(16, 3, m_title.c_str(), 0, 0, 12, 0x000000);
    TextOut(2, 25, GetMsgString(kTextNameLabel), 0, 0, 12, 0x000000);
    if (m_isBuyingStore) {
        const int labelWidth = GetTextWidth(GetMsgString(kTextLimitLabel), 0, 0, 12, false);
        if (m_limitEdit) m_limitEdit->Move(labelWidth + 10, m_h - bar + 5);
        TextOut(5, m_h - bar + 5, GetMsgString(kTextLimitLabel), 0, 0, 12, 0x000000);
        if (m_limitEdit) TextOut(m_limitEdit->m_x + m_limitEdit->m_w + 5, m_h - bar + 5, "Zell", 0, 0, 12, 0x000000);
        const int line = m_h - 2 * bar + 5;
        TextOut(5, line, GetMsgString(kTextMoneyHeld), 0, 0, 12, 0x000000);
        const std::string money = Grouped(g_session.m_money) + " Zell";
        TextOutRight(155, line, money.c_str(), 0, 0, 12, 0x000000);
        const int weight = g_session.GetStatusValue(kStatWeight), limit = g_session.GetStatusValue(kStatMaxWeight);
        // The divisor is at least 1, so a maximum weight of 0 cannot divide by zero. The product
        // is taken in 64 bits. A weight of 1500 out of 3000 gives 50, which already switches the
        // text colour.
        const long long percent = static_cast<long long>(weight) * 100 / std::max(limit, 1);
        const std::string load = WeightText(weight, limit);
        TextOutRight(m_w - 20, line, load.c_str(), 0, 0, 12, percent >= 50 ? 0x0000FF : 0x000000);
    }
    const long long skip = static_cast<long long>(m_startRow) * m_columns;
    int n = 0;
    long long position = 0;
    for (const ItemInfo& item : m_items) {
        if (n >= m_rows * m_columns) break;
        // Skipping counts all records, hidden ones included, while n counts only the drawn ones.
        // ItemAt has to walk the list in the same way, or a click would pick a different item from
        // the one drawn.
        if (position++ < skip || UIItemGridWnd::IsHiddenRecord(item)) continue;
        const int c = n % m_columns, r = n / m_columns;
        DrawItem(7 + 32 * c, 48 + 32 * r, item, false, false);
        DrawItemName(39 + 32 * c, 57 + 32 * r, item, 0x000000, false);
        ++n;
    }
}

ItemInfo UIMerchantShopMakeWnd::ItemAt(int x, int y) const {
    // Only the icon column, x 1 to 34, can be hit. With four rows y ends at 171, so the row below
    // is at most (171 - 44) / 32 = 3.
    if (x < 1 || x >= m_w - 20 || y < 27 || y >= m_rows * 32 + 44 || x >= 35) return ItemInfo();
    const int row = (y - 44) / 32;  // truncated toward zero: y 27 to 75 is row 0
    const long long skip = static_cast<long long>(m_startRow) * m_columns;
    int n = 0;
    long long position = 0;
    for (const ItemInfo& item : m_items) {
        if (position++ < skip || UIItemGridWnd::IsHiddenRecord(item)) continue;
        if (n++ == row) return item;
    }
    return ItemInfo();
}

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
    if (y < 17) return UIFrameWnd::OnLBtnDown(x, y);
    const ItemInfo hit = ItemAt(x, y);
    CGameMode* mode = GameMode();
    if (hit.m_itemIndex == 0 || !mode) return;
    // Read again from the session, so the drag starts with the current record and count.
    const ItemInfo item = g_session.GetShopSetupItem(hit.m_itemIndex);
    mode->BeginItemDrag(m_isBuyingStore ? kFromBuyingSetup : kFromSetup, item, item.m_num, -1);
}

void UIMerchantShopMakeWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return UIWindow::DragAndDrop(x, y, info);
    if (IsTradeOpen()) return CancelDrag();
    if (info->m_dragType == kFromMirror) {
        if (info->m_dragCount == 1)
            SendMsg(this, UM_DROPITEM, 0, 0, 0);
        else
            AskCount(this, UIItemDropCntWnd::kShopSetup);
        return;
    }
    // A buying store entry needs no count question, because the wanted number is typed into the
    // row's own box.
    if (info->m_dragType == kFromBuyingMirror) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0));
    CancelDrag();
}

void UIMerchantShopMakeWnd::FocusEmpty(UIEditBox* box) {
    // The zero is left selected, so the first digit typed replaces it.
    box->SetText("0");
    windowMgr.SetFocusWindow(box);
    box->SelectAll();
}

void UIMerchantShopMakeWnd::Register() {
    CGameMode* mode = GameMode();
    if (!mode) return;
    ItemInfo item = ItemFromDrag(mode->m_dragInfo);
    const int index = item.m_itemIndex;
    // An item already in the list needs no new row, so vending accepts more pieces of it even when
    // the rows are full.
    const bool held = g_session.GetShopSetupItem(index).m_itemIndex != 0;
    const bool roomLeft = m_rowCount > g_session.GetShopSetupCount();
    if (mode->m_dragInfo.m_dragType == kFromMirror) {
        const long long registered = g_session.GetShopSetupItemNum(index);
        // The cap covers pieces registered earlier as well. With kMaxPerItem - 10 already in the
        // list, a drag of 25 is cut to 10; at the cap it is cut to 0 and nothing moves, though the
        // notice still appears.
        if (registered + item.m_num > kMaxPerItem) {
            item.m_num = static_cast<int>(std::max<long long>(kMaxPerItem - registered, 0));
            RedLine(MsgText(kTextPerItemCap, {kMaxPerItem}));
        }
        const bool inSource = g_session.GetShopMirrorItem(index).m_itemIndex != 0;
        // The item must still be in the mirror, and the same cut count is added here and removed
        // there, so the two lists stay in balance.
        if (item.m_num > 0 && inSource && (roomLeft || held)) {
            g_session.AddToShopSetup(item, 0);
            g_session.RemoveFromShopMirrorList(item, 0);
        }
        // This is the row of the last entry, or row 0 while the list is empty. Its price box gets
        // the focus only if nothing has been typed there, so an existing price is not overwritten.
        const int n = std::clamp(g_session.GetShopSetupCount() - 1, 0, kMaxVendingRows - 1);
        if (n < m_rowCount && IsEmpty(m_priceEdits[n])) FocusEmpty(m_priceEdits[n]);
    } else if (mode->m_dragInfo.m_dragType == kFromBuyingMirror) {
        if (roomLeft) {
            // A buying store lists an item once; a second drop is refused with a message. The
            // mirror gives the item up only when the set-up list has accepted it.
            if (held)
                OkBox(GetMsgString(kTextDuplicate));
            else if (g_session.AddToShopSetup(item, 1))
                g_session.RemoveFromShopMirrorList(item, 1);
        }
        const int n = std::clamp(g_session.GetShopSetupCount() - 1, 0, kMaxBuyingRows - 1);
        if (n < m_rowCount) {
            // The price is asked for first; the count box gets its turn only once a price is
            // there.
            if (IsEmpty(m_priceEdits[n]))
                FocusEmpty(m_priceEdits[n]);
            else if (IsEmpty(m_countEdits[n]))
                FocusEmpty(m_countEdits[n]);
        }
    }
    CancelDrag();
}

std::vector<UIMerchantShopMakeWnd::ChatLine> UIMerchantShopMakeWnd::ListLines(bool buying) const {
    std::vector<ChatLine> lines;
    lines.push_back({buying ? "======================  BUY LIST  ======================"
                            : "======================  SALE LIST  ======================",
                     kRuleColour});
    // Entries beyond the row count have no boxes to read and are left out.
    for (std::size_t n = 0; n < m_items.size() && n < static_cast<std::size_t>(m_rowCount); ++n) {
        ItemInfo shown = m_items[n];
        // The flag is set on a copy, just for the printed name. The entry in m_items keeps its
        // own, which Confirm tests.
        shown.m_isIdentified = 1;
        long long price = 0, count = 0;
        if (!Cleaned(m_priceEdits[n], &price)) price = 0;
        // Too high a price is printed as a fixed text, not as typed; unreadable input is printed
        // as 0.
        const std::string priceText = price > kMaxPrice ? "99,990,000" : Grouped(price);
        if (buying) {
            if (n >= static_cast<std::size_t>(kMaxBuyingRows) || !Cleaned(m_countEdits[n], &count)) count = 0;
            // A count of 10000 or more is shown as "9,999"; the box itself keeps what was typed.
            const std::string countText = count >= 10000 ? "9,999" : Grouped(count);
            lines.push_back({MsgText(kTextBuyLine, {shown.GetDisplayName(), priceText, countText}), kEntryColour});
        } else {
            lines.push_back({"    " + shown.GetDisplayName() + "  :  " + priceText + "  Zell", kEntryColour});
        }
    }
    lines.push_back({"                                          Current Zell : " + Grouped(g_session.m_money) + " Z",
                     kMoneyColour});
    lines.push_back({"============================ ============================", kRuleColour});
    return lines;
}

void UIMerchantShopMakeWnd::PrintBuyList() {
    // The message carries a bare pointer into the line's text, which stays valid because the list
    // lives until the loop ends.
    for (const ChatLine& line : ListLines(true))
        windowMgr.SendMsg(kMgrChatLine, reinterpret_cast<std::intptr_t>(line.text.c_str()), line.colour, 0);
}

// The checks in their order; a refusal leaves the session's set-up list as it was.
void UIMerchantShopMakeWnd::Confirm() {
    // A stall and a chat room exclude each other, so the whole set-up is closed, unlike the
    // refusals below, which leave the window open for corrections.
    if (windowMgr.GetWindow(WID_CHATROOM)) {
        OkBox(GetMsgString(kTextShopAndChatRoom));
        windowMgr.DeleteWindow(Id());
        return;
    }
    if (m_isBuyingStore && m_items.empty()) return static_cast<void>(OkBox(GetMsgString(kTextNoItem)));
    const auto entryName = [&](int i) { return m_items[static_cast<std::size_t>(i)].GetDisplayName(); };
    const int entries = static_cast<int>(m_items.size());
    bool zeroPrice = false, overPrice = false;
    for (int i = 0; i < m_rowCount; ++i) {
        // A buying store is checked up to its last entry. A vending stall goes on through all
        // rows, so unreadable text in a row without an item is refused too.
        if (m_isBuyingStore && i >= entries) break;
        long long price = 0;
        if (!Cleaned(m_priceEdits[i], &price)) return static_cast<void>(OkBox(GetMsgString(kTextDigitsOnly)));
        if (i >= entries) continue;
        if (m_isBuyingStore) {
            if (price <= 0) return static_cast<void>(OkBox(MsgText(kTextEnterPrice, {entryName(i)})));
            if (price > kMaxPrice) return static_cast<void>(OkBox(MsgText(kTextPriceTooHigh, {entryName(i)})));
        } else {
            if (!m_items[static_cast<std::size_t>(i)].m_isIdentified)
                return static_cast<void>(OkBox(GetMsgString(kTextUnidentified)));
            // For vending these two cases are only noted, as the player may accept them. A buying
            // store refuses both at once, naming the item.
            if (price <= 0) zeroPrice = true;
            if (price > kMaxPrice) overPrice = true;
        }
    }
    if (!m_isBuyingStore) {
        // Asked after the loop, so each question appears at most once however many rows are
        // concerned. Any answer but yes stops the opening.
        if (zeroPrice && !AskYes(kTextZeroPrice)) return;
        if (overPrice && !AskYes(kTextOverPrice)) return;
    }
    long long limit = 0;
    if (m_isBuyingStore) {
        for (int i = 0; i < m_rowCount && i < entries; ++i) {
            long long count = 0;
            if (!Cleaned(m_countEdits[i], &count)) return static_cast<void>(OkBox(GetMsgString(kTextDigitsOnly)));
            if (count < 1) return static_cast<void>(OkBox(MsgText(kTextEnterCount, {entryName(i)})));
            // The wanted count is added to the entry's own m_num, and the sum may reach kMaxHeld
            // but not pass it. An entry with m_num 30 therefore allows at most kMaxHeld - 30.
            if (count + m_items[static_cast<std::size_t>(i)].m_num > kMaxHeld)
                return static_cast<void>(OkBox(MsgText(kTextTooMany, {entryName(i)})));
        }
        // For this service type a blank count is an error in every row, including rows without an
        // entry.
        if (g_serviceType == 2)
            for (int i = 0; i < m_rowCount; ++i)
                if (IsEmpty(m_countEdits[i])) return static_cast<void>(OkBox(GetMsgString(kTextDigitsOnly)));
        if (!Cleaned(m_limitEdit, &limit)) return static_cast<void>(OkBox(GetMsgString(kTextDigitsOnly)));
        if (limit <= 0) return static_cast<void>(OkBox(GetMsgString(kTextEnterLimit)));
        // The limit may equal the money held but not exceed it.
        if (limit > g_session.m_money) return static_cast<void>(OkBox(GetMsgString(kTextLimitOverMoney)));
    }
    // This also rules out a missing name box, so its text can be read below without another test.
    if (IsEmpty(m_shopNameEdit)) return static_cast<void>(OkBox(GetMsgString(kTextEnterName)));
    if (g_serviceType == 2)
        for (int i = 0; i < m_rowCount; ++i)
            if (IsEmpty(m_priceEdits[i])) return static_cast<void>(OkBox(GetMsgString(kTextDigitsOnly)));
    // Every check passed: the counts and prices go into the set-up list together.
    for (int i = 0; i < m_rowCount; ++i) {
        long long count = 0, price = 0;
        // Rows of a buying store past its last entry may not have passed the number check, so text
        // that fails to read is stored as 0.
        if (m_isBuyingStore && !Cleaned(m_countEdits[i], &count)) count = 0;
        if (!Cleaned(m_priceEdits[i], &price)) price = 0;
        // Held at INT_MAX before narrowing. This matters for a vending price the player confirmed
        // despite the warning: 5,000,000,000 is stored as 2,147,483,647 and does not wrap.
        if (m_isBuyingStore) g_session.SetShopSetupCount(i, static_cast<int>(std::min<long long>(count, INT_MAX)));
        g_session.SetShopSetupPrice(i, static_cast<int>(std::min<long long>(price, INT_MAX)));
    }
    // The local string has to outlive the request, which passes only a pointer to its text.
    const std::string name = m_shopNameEdit->GetText();
    if (m_isBuyingStore) {
        // A buying store ends here without closing the window or printing its list; PrintBuyList
        // does the printing separately.
        SendModeMsg(MM_REQ_OPENBUYINGSTORE, reinterpret_cast<std::intptr_t>(name.c_str()), 1,
                    static_cast<std::intptr_t>(limit));
        return;
    }
    // The lines are built before the window is deleted, because ListLines reads its boxes and
    // items. The loop after the deletion uses this local copy alone.
    const std::vector<ChatLine> lines = ListLines(false);
    SendModeMsg(MM_REQ_OPENSTORE, reinterpret_cast<std::intptr_t>(name.c_str()), 1, 0);
    windowMgr.DeleteWindow(WID_MERCHANTSHOPMAKE);
    for (const ChatLine& line : lines)
        windowMgr.SendMsg(kMgrChatLine, reinterpret_cast<std::intptr_t>(line.text.c_str()), line.colour, 0);
}

std::intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            Confirm();
        } else if (a == ID_CANCEL) {
            if (m_isBuyingStore) {
                // Cancelling sends the same request as opening, with 0 where Confirm passes 1.
                SendModeMsg(MM_REQ_OPENBUYINGSTORE, 0, 0, 0);
            } else {
                const std::string name = m_shopNameEdit ? m_shopNameEdit->GetText() : "";
                SendModeMsg(MM_REQ_OPENSTORE, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
            }
            windowMgr.DeleteWindow(Id());
        }
        return 0;
    // Clamped before the cast, since a wide value cut down to int could change its sign and scroll
    // the wrong way.
    case UM_SCROLLROWS: return ScrollBy(static_cast<int>(std::clamp<std::intptr_t>(a, -(1 << 30), 1 << 30)));
    // A page is one row less than the view: with four rows it moves three, and one row stays in
    // sight.
    case UM_SCROLLPAGEUP: return ScrollBy(1 - m_rows);
    case UM_SCROLLPAGEDOWN: return ScrollBy(m_rows - 1);
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_DROPITEM: Register(); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
