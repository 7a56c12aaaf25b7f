/*
 * Shows one opened mail from the record in g_session.m_openMail and asks the game mode to take its
 * attachment, delete it or return it. The record has to be filled before UM_REDRAW arrives, since
 * ShowMail then copies item and money out of it and decodes the text that comes with the message.
 * Title, sender and mail id are read from the record each time they are needed. The money exists
 * twice, in m_money and in the record, so UM_REFRESHITEM clears both.
 */
#include "wnd/social/UIMailReadWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/text/TextUtil.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/social/SocialText.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailParts.h"

using namespace item_wnd;
using namespace mail_wnd;

namespace {

// The opened mail as the session keeps it: [0..3] mail id  [4..43] title
// [44..67] sender  [68..71] not read here  [72..75] money  [76..79] item count
// [80..81] item id  [82..83] item type  [84] identified  [85] damaged
// [86] refine  [87..94] four card slots
constexpr std::size_t kIdAt = 0, kTitleAt = 4, kSenderAt = 44, kMoneyAt = 72, kCountAt = 76, kItemIdAt = 80,
                      kTypeAt = 82, kIdentifiedAt = 84, kDamagedAt = 85, kRefineAt = 86, kCardsAt = 87;
constexpr std::size_t kTitleBytes = 40, kNameBytes = 24;
constexpr int kCursorArrow = 0, kCursorPointer = 2;

const std::vector<std::uint8_t>& Mail() { return g_session.m_openMail; }

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

}  // namespace

// Accepts two layouts. If the first byte equals length - 1, the rest is one text: 5 and "hello"
// with length 6 gives "hello". Otherwise the bytes are pieces, each led by its size, with
// kLineBreakPiece standing for a line break: 2 "Hi", a break, 2 "yo" gives "Hi", a new line and
// "yo". A null pointer, a length below 1 or a leading 0 gives an empty string.
std::string UIMailReadWnd::DecodeText(const std::uint8_t* text, int length) {
    if (!text || length < 1) return std::string();
    std::string out;
    if (text[0] == length - 1) {
        out.assign(reinterpret_cast<const char*>(text) + 1, static_cast<std::size_t>(length - 1));
    } else if (text[0] > 0) {
        int at = 0;
        for (int piece = 0; piece < kMaxPieces && at < length; ++piece) {
            const int size = text[at];
            if (size == kLineBreakPiece) {
                out += "\r\n";
            } else if (size >= 1 && size < kLineBreakPiece) {
                // A piece that runs past the text gives only the bytes the text holds.
                const int held = std::min(size, length - at - 1);
                out.append(reinterpret_cast<const char*>(text) + at + 1, static_cast<std::size_t>(held));
                at += size;
            }
            // Steps over the size byte itself. A size of 0 or above kLineBreakPiece adds no text
            // and costs just this one byte, so the loop still moves on.
            ++at;
        }
    }
    return BoundedText(out.c_str(), std::min(out.size(), kTextLimit));
}

std::uint32_t UIMailReadWnd::MailId() { return FieldU32(Mail(), kIdAt); }
std::string UIMailReadWnd::Title() { return FieldText(Mail(), kTitleAt, kTitleBytes); }
std::string UIMailReadWnd::Sender() { return FieldText(Mail(), kSenderAt, kNameBytes); }
int UIMailReadWnd::OpenMoney() { return static_cast<int>(FieldU32(Mail(), kMoneyAt)); }

void UIMailReadWnd::OnCreate(int, int) {
    AddButton(this, "close2", 288, 4, ID_CLOSE)->SetToolTip("Close");
    m_textList = new UIChatListBoxEx;
    m_textList->Create(21, 100, 258, 216, 0);
    m_textList->m_rowHeight = 18;
    m_textList->m_backColor[0] = 253;
    m_textList->m_backColor[1] = 237;
    m_textList->m_backColor[2] = 225;
    AddChild(m_textList);
    m_returnButton = AddButton(this, "return", 135, 374, kReturnId);
    m_replyButton = AddButton(this, "remail", 183, 374, kReplyId);
    m_deleteButton = AddButton(this, "del", 231, 374, kDeleteId);
}

// Item and money are refreshed even when no text comes. With a length below 1 the method stops
// there, and the text shown before stays in the list box.
void UIMailReadWnd::ShowMail(int length, const std::uint8_t* text) {
    const std::vector<std::uint8_t>& mail = Mail();
    m_item = ItemInfo();
    // Item id 0 means nothing is attached and leaves m_item in its empty state.
    if (const int id = FieldU16(mail, kItemIdAt)) {
        m_item.m_itemType = FieldU16(mail, kTypeAt);
        // The record holds no inventory index, so the id takes its place. Drawing, the balloon and
        // the right click all test this field for a value other than 0.
        m_item.m_itemIndex = id;
        m_item.SetItemId(id);
        m_item.m_num = static_cast<int>(FieldU32(mail, kCountAt));
        m_item.m_isIdentified = FieldU8(mail, kIdentifiedAt);
        m_item.m_isDamaged = FieldU8(mail, kDamagedAt);
        m_item.m_refiningLevel = FieldU8(mail, kRefineAt);
        // The card slots are two bytes each, at offsets 87, 89, 91 and 93.
        for (int i = 0; i < 4; ++i) m_item.m_slot[i] = FieldU16(mail, kCardsAt + 2 * static_cast<std::size_t>(i));
    }
    m_money = OpenMoney();
    if (length < 1) return;
    const std::string shown = DecodeText(text, length);
    m_textList->ClearItems();
    m_textList->AddWrappedText(shown.c_str(), kTextColour, "");
    m_textList->SetScrollPos(m_textList->RowCount());
    Invalidate();
}

void UIMailReadWnd::OnDraw() {
    DrawBitmapByName(0, 0, Picture("maillist3_bg.bmp").c_str(), false);
    DrawCaption(this, GetMsgString(1027));
    const std::string title = Title();
    const int x = (m_w - GetTextWidth(title.c_str(), 0, 0, 12, false)) / 2;
    TextOut(x, 40, title.c_str(), 0, 0, 12, 0x7687AF);
    // The second pass, one pixel to the right, makes the title look bold.
    TextOut(x + 1, 40, title.c_str(), 0, 0, 12, 0x7687AF);
    TextOutRight(280, 72, Sender().c_str(), 0, 0, 12, 0x9FB3E1);
    // The first component goes into the lowest byte: 255, 253, 246 gives 0xF6FDFF, and the lit
    // 255, 222, 179 gives 0xB3DEFF.
    const std::uint32_t frame = static_cast<std::uint32_t>(m_frameColour[0]) |
                                static_cast<std::uint32_t>(m_frameColour[1]) << 8 |
                                static_cast<std::uint32_t>(m_frameColour[2]) << 16;
    // Four bars form a frame from (129, 327) to (279, 363); the lower bar ends at 361 + 2 and the
    // side bars at 327 + 36, so the corners meet.
    DrawBox(129, 327, 150, 2, frame);
    DrawBox(129, 361, 150, 2, frame);
    DrawBox(129, 327, 2, 36, frame);
    DrawBox(277, 327, 2, 36, frame);
    if (OpenMoney() > 0) {
        char money[16];
        FormatNumber(m_money, money, sizeof money);
        TextOutRight(195, 345, money, 0, 0, 12, kTextColour);
    }
    if (m_item.m_itemIndex != 0) DrawItem(249, 333, m_item, false, false);
}

void UIMailReadWnd::OnLBtnDown(int x, int y) {
    // Only asks for the attachment; item and money stay on show until UM_REFRESHITEM empties them.
    if (InArea(x, y) && HasAttachment()) SendModeMsg(MM_REQ_PKT_0244, static_cast<std::intptr_t>(MailId()));
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailReadWnd::OnMouseHover(int x, int y) {
    // The frame lights up only while there is something to take, so it goes back to its pale
    // colour once the attachment is gone.
    const bool lit = InArea(x, y) && HasAttachment();
    m_frameColour[0] = 255;
    m_frameColour[1] = lit ? 222 : 253;
    m_frameColour[2] = lit ? 179 : 246;
    Invalidate();
    if (m_item.m_itemIndex != 0 && InItemCell(x, y))
        ShowItemBalloon(this, m_item, 249, 333, g_session.GetItemNameColor(m_item));
}

void UIMailReadWnd::OnSetCursor(int x, int y) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(InArea(x, y) ? kCursorPointer : kCursorArrow);
}

void UIMailReadWnd::OnRBtnDown(int x, int y) {
    if (m_item.m_itemIndex != 0 && InItemCell(x, y)) ShowItemDescription(m_item);
}

std::intptr_t UIMailReadWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CANCEL:
            // Clears only the item on show; the money and the session's record are left alone.
            m_item = ItemInfo();
            Invalidate();
            break;
        case ID_CLOSE: windowMgr.DeleteWindow(WID_MAILREAD); break;
        case kReplyId: {
            // The mailbox has to exist before it can be told to compose. UM_MAIL_COMPOSE then
            // clears its fields and enters the sender as receiver, while the local name keeps the
            // pointer valid.
            windowMgr.MakeWindow(WID_MAILLIST);
            const std::string name = Sender();
            if (UIWindow* list = windowMgr.GetWindow(WID_MAILLIST))
                list->SendMsg(this, UIMailListWnd::UM_MAIL_COMPOSE, Arg(name.c_str()), 0, 0);
            break;
        }
        case kDeleteId:
            // A mail that still holds an attachment is not deleted; the user gets a message
            // instead.
            if (HasAttachment()) RedLine(GetMsgString(1105));
            else SendModeMsg(MM_REQ_PKT_0243, static_cast<std::intptr_t>(MailId()));
            break;
        case kReturnId: {
            const std::string name = Sender();
            SendModeMsg(MM_REQ_PKT_0273, static_cast<std::intptr_t>(MailId()), Arg(name.c_str()));
            break;
        }
        default: break;
        }
        return 0;
    case UM_REFRESHITEM:
        m_item = ItemInfo();
        m_money = 0;
        // OnDraw asks the record, not m_money, whether there is money to show, so its four bytes
        // are zeroed as well. A record shorter than 76 bytes has no full money field and already
        // reads as 0.
        if (g_session.m_openMail.size() >= kMoneyAt + 4)
            std::fill(g_session.m_openMail.begin() + kMoneyAt, g_session.m_openMail.begin() + kMoneyAt + 4, 0);
        Invalidate();
        return 0;
    // Here a is the length of the text and b points at its bytes.
    case UM_REDRAW: ShowMail(static_cast<int>(a), reinterpret_cast<const std::uint8_t*>(b)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
