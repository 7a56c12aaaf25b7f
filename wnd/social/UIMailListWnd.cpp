/*
 * Runs the mailbox window as two pages over one set of child controls, which are created once and
 * then moved into or out of view. Clicks and drops change the page, the attachment or the money
 * and end in UM_REDRAW, which places the controls and asks for a repaint; OnDraw then fills the
 * list rows from the session's header records. An item or an amount is reported to the game mode
 * as soon as it is set, so Send passes on only receiver, title and text. Code that changes m_item
 * or the money therefore has to send the matching request too.
 */
#include "wnd/social/UIMailListWnd.h"

#include <ctime>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "app/text/TextUtil.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/tables/WordList.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIMultiLineEditBox.h"
#include "ui/controls/UITextButton.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/social/SocialText.h"
#include "wnd/social/UIMailParts.h"

using namespace item_wnd;
using namespace mail_wnd;

namespace {

// Controls of the other page are parked at these points instead of being hidden. The text box
// needs the further one: it is 238 by 216, so at -100 its corner would reach (138, 116) and cover
// part of the window.
constexpr int kOut = -100, kTextOut = -300;
// Base lines run 49, 99 and so on to 349; the next would be 399, which kRowsEnd shuts out. That
// makes seven rows, the same as kRows, and keeps the row index inside the button arrays. Change
// these numbers and kRows together.
constexpr int kFirstRowY = 49, kRowStep = 50, kRowsEnd = 399;
constexpr int kSenderWidth = 120, kTitleWidth = 190, kCaptionHeight = 14;
constexpr int kTabRight = 20;
constexpr std::size_t kTimeBytes = 127;
// The drag types this window knows: DragAndDrop accepts the first, and OnLBtnDown starts drags of
// the second.
enum SourceKind : int { kFromInventory = 1, kFromMail = 15 };
// The wire header: [0..3] mail id  [4..43] title  [44] read flag  [45..68] sender  [69..72] time
constexpr std::size_t kIdAt = 0, kTitleAt = 4, kReadAt = 44, kSenderAt = 45, kTimeAt = 69;
constexpr std::uint32_t kLabelColour = 0x9FB3E1, kHoverColour = 0x9A9AFF;
const char kBadWordLine[] = "불량단어가 검출되어 메일을 보낼수 없습니다.";

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

UITextButton* TextButton(UIWindow* parent, const char* caption, std::uint32_t colour, int id) {
    auto* button = new UITextButton;
    button->Setup(caption, colour, 0, 12, false);
    button->m_hotTextColor = kHoverColour;
    button->SetId(id);
    button->Move(kOut, kOut);
    parent->AddChild(button);
    return button;
}

// Serves the single-line and the multi-line box alike, as both offer the same calls and
// m_maxLength. The box starts parked until ArrangeControls moves it in.
template <class Box>
Box* MailBox(UIWindow* parent, int w, int h, int maxBytes, int r, int g, int b) {
    auto* box = new Box;
    box->Create(w, h);
    box->m_maxLength = maxBytes;
    box->SetBackColor(r, g, b);
    box->SetTextColor(129, 93, 84);
    box->Move(kOut, kOut);
    parent->AddChild(box);
    return box;
}

// A row button's caption, tool-tip and value; the caption is measured again only when it changed.
void SetRowButton(UITextButton* button, const std::string& text, int width, std::uint32_t value, int x, int y) {
    // Of m_shownText only the emptiness is compared, so a shown text that differs from the caption
    // without being empty causes no new fitting.
    if (button->m_caption != text || button->m_shownText.empty() != text.empty()) {
        button->SetCaption(text.c_str());
        button->m_shownText = text;
        button->FitCaption(width, kCaptionHeight);
    }
    button->SetToolTip(text.c_str());
    button->m_userData = value;
    // This runs on every paint of the list, so a button already in place is not moved again.
    if (button->m_x != x || button->m_y != y) button->Move(x, y);
}

// The confirmed amount as the money box can hold it: an amount whose grouped
// form is longer than the box goes back as plain digits, so confirming it
// again keeps every digit.
std::string FitMoneyBox(const std::string& grouped) {
    // With a limit of 9, "1,234,567" fits and stays as it is, while "12,345,678" has 10 characters
    // and becomes "12345678".
    if (static_cast<int>(grouped.size()) <= UIMailListWnd::kMoneyBytes) return grouped;
    std::string digits;
    for (char c : grouped)
        if (c != ',') digits += c;
    return digits;
}

void Enable(UIButton* button, bool on) {
    button->m_isDisabled = on ? 0 : 1;
    button->Invalidate();
}

}  // namespace

std::string UIMailListWnd::TimeText(std::uint32_t seconds) {
    const std::string text = FormatLocalTime(GetMsgString(1066), static_cast<std::time_t>(seconds));
    return BoundedText(text.c_str(), kTimeBytes);
}

// Builds the controls of both pages up front. ArrangeControls and ClearAttachment use the pointers
// unchecked, so no message that leads to them may come before this has run. The closing UM_REDRAW
// brings in the controls of the first page.
void UIMailListWnd::OnCreate(int, int) {
    AddButton(this, "close2", 288, 4, ID_CLOSE)->SetToolTip("Close");
    for (int i = 0; i < kRows; ++i) {
        m_senderButtons[i] = TextButton(this, "", 0x7687AF, kSenderId);
        m_titleButtons[i] = TextButton(this, "", 0x545D81, kTitleId);
    }
    m_prevButton = TextButton(this, GetMsgString(1053), kLabelColour, kPrevId);
    m_prevButton->SetToolTip(GetMsgString(1053));
    m_nextButton = TextButton(this, GetMsgString(1054), kLabelColour, kNextId);
    m_nextButton->SetToolTip(GetMsgString(1054));
    m_receiverBox = MailBox<UIFormEditBox>(this, 110, 16, kBoxBytes, 255, 253, 246);
    m_titleBox = MailBox<UIFormEditBox>(this, 170, 16, kBoxBytes, 255, 253, 246);
    m_textBox = MailBox<UIMultiLineEditBox>(this, 238, 216, kTextBytes, 253, 237, 225);
    m_textBox->Move(kTextOut, kTextOut);
    windowMgr.SetFocusWindow(m_textBox);
    m_moneyBox = MailBox<UIFormEditBox>(this, 65, 16, kMoneyBytes, 255, 253, 246);
    m_moneyLabel = new UILabel;
    m_moneyLabel->Create(65, 16);
    m_moneyLabel->SetTextColor(129, 93, 84);
    m_moneyLabel->Move(kOut, kOut);
    AddChild(m_moneyLabel);
    m_moneyEntryButton = AddButton(this, "inputzell", kOut, kOut, kMoneyEntryId);
    m_moneyConfirmButton = AddButton(this, "setzell", kOut, kOut, kMoneyConfirmId);
    m_sendButton = AddButton(this, "send", kOut, kOut, kSendId);
    m_cancelButton = AddButton(this, "cancel2", kOut, kOut, kCancelId);
    SendMsg(this, UM_REDRAW, 0, 0, 0);
}

void UIMailListWnd::SettlePages() {
    const int count = static_cast<int>(g_session.m_mailList.size());
    // A started page counts as a whole one: 14 mails give 2 pages, 15 give 2 + 1 = 3.
    m_pageCount = count / kRows + (count % kRows ? 1 : 0);
    // An empty list has 0 pages but leaves the current page alone, since pages count from 1 and a
    // page 0 would show no rows once mail arrives.
    if (count > 0 && m_curPage > m_pageCount) m_curPage = m_pageCount;
}

std::vector<UIMailListWnd::Row> UIMailListWnd::ShownRows() const {
    std::vector<Row> rows;
    // Without this test a page below 1 would turn the subtraction below into a huge unsigned
    // index. Page 1 starts at header 0, page 2 at header 7.
    if (m_curPage < 1) return rows;
    const std::size_t first = static_cast<std::size_t>(m_curPage - 1) * kRows;
    int y = kFirstRowY;
    for (std::size_t i = first; i < g_session.m_mailList.size() && y < kRowsEnd; ++i, y += kRowStep)
        rows.push_back({i, y});
    return rows;
}

// Parks everything first and then brings in what the current page needs, so the earlier state does
// not matter. Row buttons stay parked here: ShowRow moves them in at the next paint, and a row
// without mail keeps its buttons out of view.
void UIMailListWnd::ArrangeControls() {
    for (int i = 0; i < kRows; ++i) {
        m_senderButtons[i]->Move(kOut, kOut);
        m_titleButtons[i]->Move(kOut, kOut);
    }
    UIWindow* const out[] = {m_prevButton,       m_nextButton, m_receiverBox,  m_titleBox,        m_moneyBox,
                             m_moneyLabel,       m_moneyEntryButton, m_moneyConfirmButton, m_sendButton,
                             m_cancelButton};
    for (UIWindow* control : out) control->Move(kOut, kOut);
    m_textBox->Move(kTextOut, kTextOut);
    if (m_page == kListPage) {
        // The page count is settled here as well, so the buttons follow a list that just changed.
        SettlePages();
        m_prevButton->Move(110, 382);
        m_nextButton->Move(189, 382);
        Enable(m_prevButton, m_curPage != 1);
        // The second test covers the empty list, where page 1 differs from the count 0 and would
        // otherwise enable the button.
        Enable(m_nextButton, m_curPage != m_pageCount && m_pageCount != 0);
        return;
    }
    m_textBox->Move(41, 100);
    m_receiverBox->Move(90, 34);
    m_titleBox->Move(90, 65);
    m_sendButton->Move(183, 374);
    m_cancelButton->Move(231, 374);
    // While an amount is being typed the box and its confirm button stand here; otherwise the
    // label and the button that opens the entry take their place.
    if (m_moneyEntry) {
        m_moneyBox->Move(135, 341);
        m_moneyConfirmButton->Move(88, 338);
    } else {
        m_moneyLabel->Move(135, 343);
        m_moneyEntryButton->Move(80, 338);
    }
}

// Changes this window only and sends no request to the game mode; a caller that has to report the
// change does so itself.
void UIMailListWnd::ClearAttachment(bool resetAll) {
    Enable(m_sendButton, true);
    m_item = ItemInfo();
    m_moneyEntry = 0;
    m_receiverBox->SetText("");
    m_moneyBox->SetText("");
    m_moneyLabel->SetText("", 0);
    if (resetAll) {
        m_titleBox->SetText("");
        m_textBox->SetText("");
        m_curPage = 1;
    } else {
        windowMgr.SetFocusWindow(m_receiverBox);
    }
    SendMsg(this, UM_REDRAW, 0, 0, 0);
}

void UIMailListWnd::ShowRow(int row, const Row& at) {
    const std::vector<std::uint8_t>& header = g_session.m_mailList[at.header];
    m_rowSenders[row] = FieldText(header, kSenderAt, kNameBytes);
    SetRowButton(m_senderButtons[row], m_rowSenders[row], kSenderWidth, static_cast<std::uint32_t>(row), 70,
                 at.y - 17);
    SetRowButton(m_titleButtons[row], FieldText(header, kTitleAt, kTitleBytes), kTitleWidth, FieldU32(header, kIdAt),
                 70, at.y);
    // The envelope marks a mail whose read flag is still 0.
    if (FieldU8(header, kReadAt) == 0) DrawBitmapByName(36, at.y - 10, Picture("envelop.bmp").c_str(), true);
    TextOut(200, at.y - 14, TimeText(FieldU32(header, kTimeAt)).c_str(), 0, 0, 11, 0x7777FF);
}

void UIMailListWnd::OnDraw() {
    const bool list = m_page == kListPage;
    DrawBitmapByName(0, 0, Picture(list ? "maillist1_bg.bmp" : "maillist2_bg.bmp").c_str(), false);
    DrawCaption(this, GetMsgString(list ? 1025 : 1026));
    if (list) {
        // The list may have changed since the last UM_REDRAW, so the page is settled again before
        // ShownRows turns it into header indexes.
        SettlePages();
        if (g_session.m_mailList.empty()) return;
        const std::vector<Row> rows = ShownRows();
        for (std::size_t k = 0; k < rows.size(); ++k) ShowRow(static_cast<int>(k), rows[k]);
        const std::string pages = std::to_string(m_curPage) + " / " + std::to_string(m_pageCount);
        TextOut(148, 383, pages.c_str(), 0, 0, 12, kLabelColour);
        return;
    }
    TextOut(47, 37, (std::string(GetMsgString(1099)) + ":").c_str(), 0, 0, 12, kLabelColour);
    TextOut(55, 68, (std::string(GetMsgString(1100)) + ":").c_str(), 0, 0, 12, kLabelColour);
    if (HasAttachment()) DrawItem(249, 333, m_item, false, false);
}

void UIMailListWnd::OnLBtnDown(int x, int y) {
    // The tabs share the leftmost 20 pixels: y 17 to 76 is the list, 77 to 136 the compose page. A
    // click on the tab of the page already shown changes nothing.
    if (x < kTabRight && y >= 17 && y <= 76) {
        if (m_page == kComposePage && !m_composeOnly) {
            m_page = kListPage;
            ClearAttachment(true);
            SendModeMsg(MM_REQ_PKT_023F);
        }
    } else if (x < kTabRight && y >= 77 && y <= 136 && m_page != kComposePage) {
        // The argument tells what is dropped: 0 goes out when the compose page is entered,
        // cancelled or closed, 1 when the item is taken off or replaced, and 2 when the money
        // entry is opened.
        SendModeMsg(MM_REQ_MAIL_0246, 0);
        m_page = kComposePage;
        ClearAttachment(true);
    }
    if (m_page == kComposePage && HasAttachment() && InAttachmentCell(x, y)) {
        // The session gets its own copy of the item before the drag starts. If the drag ends on
        // this window again, DragAndDrop finds the type kFromMail and cancels it, unless a trade
        // is open.
        g_session.m_draggedMailItem.CopyFrom(m_item);
        if (CGameMode* mode = GameMode()) mode->BeginItemDrag(kFromMail, m_item, m_item.m_num, -1);
    }
    SendMsg(this, UM_REDRAW, 0, 0, 0);
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailListWnd::OnMouseHover(int x, int y) {
    if (m_page == kComposePage && HasAttachment() && InAttachmentCell(x, y))
        ShowItemBalloon(this, m_item, 249, 333, static_cast<std::uint32_t>(-1));
    UIFrameWnd::OnMouseHover(x, y);
}

void UIMailListWnd::ShowAttachmentDescription() {
    if (m_page == kComposePage && HasAttachment()) ShowItemDescription(m_item);
}

void UIMailListWnd::OnRBtnDown(int x, int y) {
    if (InAttachmentCell(x, y)) ShowAttachmentDescription();
}

void UIMailListWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    // A single item is taken at once through UM_DROPITEM, while a stack first asks for the count.
    // With service type 14 a stack is cancelled further down and a single item is turned away in
    // TakeDrop.
    if (info->m_dragType == kFromInventory && info->m_dragCount == 1) {
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
        return;
    }
    if (info->m_dragType == kFromInventory && info->m_dragCount > 1 && g_serviceType != 14) {
        AskCount(this, UIItemDropCntWnd::kMail);
        return;
    }
    CancelDrag();
}

void UIMailListWnd::TakeDrop() {
    if (m_page != kComposePage) return;
    if (g_serviceType == 14) {
        CancelDrag();
        SendMsg(this, UM_REDRAW, 0, 0, 0);
        return;
    }
    CGameMode* mode = GameMode();
    if (!mode) return CancelDrag();
    // There is one attachment cell, so an item already in it is taken off by request before the
    // new one is announced.
    if (HasAttachment()) SendModeMsg(MM_REQ_MAIL_0246, 1);
    // The item is built from the mode's drag data, so this has to come before CancelDrag ends the
    // drag.
    m_item = ItemFromDrag(mode->m_dragInfo);
    SendMsg(this, UM_REDRAW, 0, 0, 0);
    SendModeMsg(MM_REQ_PKT_0247, m_item.m_itemIndex, m_item.m_num);
    CancelDrag();
}

void UIMailListWnd::ConfirmMoney() {
    int amount = ParseGroupedText(m_moneyBox->GetText());
    // The amount is capped at the user's own money: with 1,000 held, an entry of 5,000 is
    // confirmed as 1,000, and both label and box show the capped figure.
    if (amount > g_session.m_money) amount = g_session.m_money;
    char text[16];
    FormatNumber(amount, text, sizeof text);
    m_moneyLabel->SetText(text, 0);
    m_moneyBox->SetText(text);
    m_moneyEntry = 0;
    // The same request announces an item in TakeDrop. Here the index is 0, the value HasAttachment
    // takes for no item, and the count is the amount of money. An amount of 0 sends nothing.
    if (amount > 0) SendModeMsg(MM_REQ_PKT_0247, 0, amount);
    SendMsg(this, UM_REDRAW, 0, 0, 0);
}

// The checks run in a fixed order and nothing is sent until the last has passed: a title must be
// present, no money entry may be open, and neither title nor text may hold a listed word.
void UIMailListWnd::Send() {
    const std::string title = m_titleBox->GetText();
    if (title.empty()) {
        RedLine(GetMsgString(1106));
        windowMgr.SetFocusWindow(m_titleBox);
        return;
    }
    int hits = 0;
    // The normal colour is set back first, so a title that has been corrected loses the red of an
    // earlier try.
    m_titleBox->SetTextColor(129, 93, 84);
    if (!g_mannerWordList.HasNoListedWord(title.c_str())) {
        m_titleBox->SetTextColor(255, 0, 0);
        ++hits;
    }
    // An open entry has not been announced yet, as only ConfirmMoney sends the amount, so the mail
    // would go without it.
    if (m_moneyEntry) {
        RedLine(GetMsgString(1110));
        return;
    }
    const std::string text = BoundedText(m_textBox->GetText(), kTextBytes);
    // The body is a length byte, the text and a closing zero: "hello" becomes 5, the five letters
    // and 0. The limit of 198 bytes lets the length fit in one byte.
    std::string body(1, static_cast<char>(text.size()));
    body += text;
    body += '\0';
    if (!g_mannerWordList.HasNoListedWord(text.c_str())) {
        m_textBox->SetTextColor(255, 0, 0);
        ++hits;
    }
    if (hits > 0) {
        RedLine(kBadWordLine);
        return;
    }
    // The button stays off after the request; ClearAttachment turns it on again.
    Enable(m_sendButton, false);
    if (g_session.m_mailAttachPending) return;
    const std::string receiver = m_receiverBox->GetText();
    // These pointers lead into local strings and are good only until this method returns.
    SendModeMsg(MM_REQ_SEND_MAIL, Arg(receiver.c_str()), Arg(title.c_str()), Arg(body.c_str()));
    g_session.m_mailAttachPending = 1;
}

void UIMailListWnd::Close() {
    // Whatever is attached is dropped by request before the window goes. Callers return right
    // after Close and touch no member again.
    SendModeMsg(MM_REQ_MAIL_0246, 0);
    windowMgr.DeleteWindow(WID_MAILLIST);
}

std::intptr_t UIMailListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE: Close(); break;
        case kSendId: Send(); break;
        case kCancelId:
            if (m_composeOnly) {
                Close();
                break;
            }
            SendModeMsg(MM_REQ_MAIL_0246, 0);
            // The fields keep their contents here; both ways back to the compose page clear them
            // through ClearAttachment(true).
            m_page = kListPage;
            SendMsg(this, UM_REDRAW, 0, 0, 0);
            break;
        case kMoneyEntryId: {
            SendModeMsg(MM_REQ_MAIL_0246, 2);
            windowMgr.SetFocusWindow(m_moneyBox);
            // The entry starts from the amount confirmed before, which the label holds, so
            // reopening it does not lose the figure.
            m_moneyBox->SetText(FitMoneyBox(m_moneyLabel->m_fullText).c_str());
            m_moneyEntry = 1;
            SendMsg(this, UM_REDRAW, 0, 0, 0);
            break;
        }
        case kMoneyConfirmId: ConfirmMoney(); break;
        default: break;
        }
        return 0;
    case UM_DROPITEM: TakeDrop(); return 0;
    case UM_REDRAW:
        ArrangeControls();
        Invalidate();
        return 0;
    case UM_TEXTBUTTON_CLICK:
        if (a == kPrevId || a == kNextId) {
            if (a == kPrevId && m_curPage > 1) --m_curPage;
            if (a == kNextId && m_curPage < m_pageCount) ++m_curPage;
            SendMsg(this, UM_REDRAW, 0, 0, 0);
        } else if (a == kSenderId) {
            // The value is used as an index into m_rowSenders, so it is checked first.
            if (b >= 0 && b < kRows) {
                // The name travels as a pointer, and this copy keeps it valid while the message is
                // handled.
                const std::string name = m_rowSenders[b];
                SendMsg(this, UM_MAIL_COMPOSE, Arg(name.c_str()), 0, 0);
            }
        } else if (a == kTitleId) {
            SendModeMsg(MM_REQ_MAIL_0241, b);
        }
        return 0;
    case UM_ITEMBUTTON_RCLICK: ShowAttachmentDescription(); return 0;
    case UM_MAIL_COMPOSE:
        m_page = kComposePage;
        // Has to come before the receiver is set, because it empties that box too.
        ClearAttachment(true);
        // A null a opens the page with no receiver. A name is cut to the 24 bytes of a header's
        // name field, though the box itself takes 50.
        if (a) m_receiverBox->SetText(BoundedText(reinterpret_cast<const char*>(a), kNameBytes).c_str());
        SendModeMsg(MM_REQ_MAIL_0246, 0);
        SendMsg(this, UM_REDRAW, 0, 0, 0);
        return 0;
    case UM_MAIL_DETACH_ITEM:
        // Only the item goes; money, receiver, title and text stay.
        if (HasAttachment()) {
            SendModeMsg(MM_REQ_MAIL_0246, 1);
            m_item = ItemInfo();
            SendMsg(this, UM_REDRAW, 0, 0, 0);
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
