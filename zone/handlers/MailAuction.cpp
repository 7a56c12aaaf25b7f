// The mail windows (list 117, read 118) and the auction window (120): the
// mail list, an opened mail, new-mail notices, the results of sending,
// deleting, returning and attaching, auction lists and auction results.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "wnd/social/UIAuctionWnd.h"
#include "wnd/social/UIMailListWnd.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Turns mail and auction replies into session state and window messages. List handlers copy raw
// fixed-size records into g_session and then ask the open window to redraw from them. Reading or
// deleting a mail changes the cached list by mail id instead of waiting for a new list, while a
// returned or newly arrived mail sends MM_REQ_PKT_023F again. Most result handlers map a code to a
// chat line and then update or close the window concerned. Session data is changed before the
// redraw message goes out.
enum : int { kMsgRedraw = 60, kMsgNotAttachable = 104 };
constexpr std::size_t kMailListHeader = 8, kAuctionListHeader = 12, kMailTextAt = 99;
// These offsets have different bases: the first counts from the start of the packet, the other two
// from the start of a stored record. The title at 4 in the open mail is therefore packet byte 8.
constexpr std::size_t kOpenMailAt = 4, kMailTitleAt = 4, kMailReadFlagAt = 44;
constexpr std::uint32_t kWhite = 0xffffff, kRed = 0xff, kNewMailColour = 0x4fc6fe;

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// Does nothing when the window is closed, and never opens one, so a late reply cannot bring a
// window back.
void Send(int windowId, int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (UIWindow* w = windowMgr.GetWindow(windowId)) w->SendMsg(nullptr, message, a, b, 0);
}

void RedrawMailList() {
    UIWindow* window = windowMgr.GetWindow(WID_MAILLIST);
    if (!window) return;
    if (auto* list = dynamic_cast<UIMailListWnd*>(window)) {
        // A window that only composes is left alone, as switching it to the list page would take
        // the user away from the mail being written.
        if (list->m_composeOnly) return;
        list->m_page = UIMailListWnd::kListPage;
    }
    window->SendMsg(nullptr, kMsgRedraw, 0, 0, 0);
}

// The records a list packet holds: as many as it states, no more than its
// length carries.
std::size_t HeldRecords(const char* packet, std::size_t header, std::size_t size, std::int32_t stated) {
    // Negative counts must stop here: cast to size_t they would become huge and pass the minimum
    // below.
    if (stated <= 0) return 0;
    // With 73-byte headers, a packet of 8 + 3 * 73 = 227 bytes that states 5 mails gives 3.
    return std::min<std::size_t>(static_cast<std::size_t>(stated), RecordCount(packet, header, size));
}

// Each record becomes a byte vector of its own, so the list stays valid after the packet buffer is
// reused. The caller must have bounded the count, for example with HeldRecords.
void AppendRecords(std::vector<std::vector<std::uint8_t>>& list, const char* from, std::size_t count,
                   std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(from);
    for (std::size_t i = 0; i < count; ++i) list.emplace_back(bytes + i * size, bytes + (i + 1) * size);
}

std::uint32_t MailIdOf(const std::vector<std::uint8_t>& header) {
    return U32At(reinterpret_cast<const char*>(header.data()), 0);
}

// Stops at the first NUL or after n bytes, because a completely filled field has no terminator.
std::string Field(const char* at, std::size_t n) {
    std::size_t used = 0;
    while (used < n && at[used]) ++used;
    return std::string(at, used);
}

}  // namespace

// [2..3] length  [4..7] number of mails  [8..] headers of 73 bytes
void CGameMode::OnMailList(const char* packet) {
    g_session.m_mailList.clear();
    const std::int32_t stated = I32At(packet, 4);
    if (stated != 0) {
        // Headers are stored only while the list window exists. Otherwise the cached list stays
        // empty, as cleared above, and nothing is redrawn; a stated count of 0 does reach the
        // redraw and shows the empty list.
        if (!windowMgr.GetWindow(WID_MAILLIST) || StatedLength(packet, kMailListHeader) == kMailListHeader) return;
        AppendRecords(g_session.m_mailList, packet + kMailListHeader,
                      HeldRecords(packet, kMailListHeader, CSession::kMailHeaderSize, stated), CSession::kMailHeaderSize);
    }
    RedrawMailList();
}

// [4..98] the mail's fixed part (mail id, title, sender, values)  [99..] text
void CGameMode::OnMailRead(const char* packet) {
    const auto* fixed = reinterpret_cast<const std::uint8_t*>(packet + kOpenMailAt);
    g_session.m_openMail.assign(fixed, fixed + CSession::kOpenMailSize);
    // An empty title is replaced by five spaces in the stored copy; the packet itself is not
    // changed.
    if (g_session.m_openMail[kMailTitleAt] == 0) std::memcpy(&g_session.m_openMail[kMailTitleAt], "     ", 5);
    // The text is taken by length and needs no terminator in the packet. The subtraction relies on
    // StatedLength never returning less than the header size given to it.
    const std::string text(packet + kMailTextAt, StatedLength(packet, kMailTextAt) - kMailTextAt);
    if (UIWindow* read = windowMgr.MakeWindow(WID_MAILREAD))
        read->SendMsg(nullptr, kMsgRedraw, static_cast<std::intptr_t>(text.size()), Arg(text.c_str()), 0);
    const std::uint32_t id = U32At(packet, 4);
    for (auto& header : g_session.m_mailList) {
        if (MailIdOf(header) != id) continue;
        // Marks the cached header as read, so the list shows the change without another list
        // packet. The search ends at the first matching id.
        header[kMailReadFlagAt] = 1;
        RedrawMailList();
        break;
    }
}

// [2..5] mail id (0: none)  [6..45] title  [46..69] sender
void CGameMode::OnMailArrived(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (id == 0) return;
    g_session.m_newMailId = id;
    g_session.m_newMailTitle = Field(packet + 6, 40);
    g_session.m_newMailSender = Field(packet + 46, 24);
    ChatMsgLine(1101, kNewMailColour);
    SendMsg(MM_REQ_PKT_023F, 0, 0, 0);
}

// [2] result
void CGameMode::OnMailTakeItemResult(const char* packet) {
    switch (U8At(packet, 2)) {
    // The comma joins two calls into one statement, so both belong to this case. Result 2 sends
    // the read window its cancel command rather than deleting it from here.
    case 0: ChatMsgLine(1029, kWhite), Send(WID_MAILREAD, UM_REFRESHITEM); return;
    case 1: ChatMsgLine(1030, kRed); return;
    case 2: ChatMsgLine(1127, kRed), Send(WID_MAILREAD, UM_COMMAND, ID_CANCEL); return;
    default: return;
    }
}

// [2] result
void CGameMode::OnMailSendResult(const char* packet) {
    // Both flags are cleared before the result is examined, so neither a failure nor an unknown
    // code leaves one set.
    g_session.m_mailAttachPending = 0;
    g_session.m_auctionPending = 0;
    switch (U8At(packet, 2)) {
    case 0:
        ChatMsgLine(1031, kWhite);
        // Sent directly and not through RedrawMailList, so a compose-only window is redrawn too
        // and the page stays as it is.
        Send(WID_MAILLIST, kMsgRedraw);
        windowMgr.DeleteWindow(WID_MAILREAD);
        return;
    case 1:
        ChatMsgLine(1032, kRed);
        if (auto* list = dynamic_cast<UIMailListWnd*>(windowMgr.GetWindow(WID_MAILLIST))) list->ClearAttachment(false);
        return;
    default: return;
    }
}

// [2..3] inventory index (0: money)  [4] result
void CGameMode::OnMailAttachResult(const char* packet) {
    const int index = U16At(packet, 2);
    switch (U8At(packet, 4)) {
    case 1:
        ShowChatWindow();
        ChatMsgLine(1126, kRed);
        Send(WID_MAILLIST, kMsgNotAttachable);
        return;
    case 0:
        if (index == 0) {
            // The packet carries no amount, so m_mailAmount must still hold the value of the
            // attach request being answered. Money drops only on this acknowledgement: 5000 with
            // 1200 attached becomes 3800.
            g_session.m_money -= m_mailAmount;
            g_session.RefreshAllWindows();
        } else {
            g_session.DecItem(index, m_mailAmount);
        }
        return;
    default: return;
    }
}

// [2..5] mail id  [6..7] result
void CGameMode::OnMailDeleteResult(const char* packet) {
    if (U16At(packet, 6) != 0) {
        ChatMsgLine(1039, kRed);
        return;
    }
    ChatMsgLine(1038, kWhite);
    windowMgr.DeleteWindow(WID_MAILREAD);
    const std::uint32_t id = U32At(packet, 2);
    auto& list = g_session.m_mailList;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& h) { return MailIdOf(h) == id; });
    // The mail may be absent from the cached list, and erasing end() would be undefined.
    if (it != list.end()) list.erase(it);
    RedrawMailList();
}

// [6..7] result
void CGameMode::OnMailReturnResult(const char* packet) {
    if (U16At(packet, 6) != 0) {
        ChatMsgLine(1177, kRed);
        return;
    }
    ChatMsgLine(1176, kWhite);
    windowMgr.DeleteWindow(WID_MAILREAD);
    SendMsg(MM_REQ_PKT_023F, 0, 0, 0);
}

// [2..5] 0 open, 1 close
void CGameMode::OnMailWindow(const char* packet) {
    switch (U32At(packet, 2)) {
    // The message goes out before the window is made, but OnMailList keeps headers only if the
    // window exists when the list is handled.
    case 0: SendMsg(MM_REQ_PKT_023F, 0, 0, 0), windowMgr.MakeWindow(WID_MAILLIST); return;
    case 1: windowMgr.DeleteWindow(WID_MAILLIST); return;
    default: return;
    }
}

// [2..3] length  [4..7] page value  [8..11] number of records  [12..] records of 83 bytes
void CGameMode::OnAuctionList(const char* packet) {
    g_session.m_auctionList.clear();
    const std::int32_t stated = I32At(packet, 8);
    // Records were promised but none came: the list is left empty and the window is not told. A
    // stated 0 goes on to the redraw.
    if (stated != 0 && StatedLength(packet, kAuctionListHeader) == kAuctionListHeader) return;
    AppendRecords(g_session.m_auctionList, packet + kAuctionListHeader,
                  HeldRecords(packet, kAuctionListHeader, CSession::kAuctionRecordSize, stated),
                  CSession::kAuctionRecordSize);
    // The 1 sets this redraw apart from the plain ones below, which pass 0; the page value goes
    // along with it.
    Send(WID_AUCTION, kMsgRedraw, 1, I32At(packet, 4));
}

// [2] result
void CGameMode::OnAuctionResult(const char* packet) {
    g_session.m_auctionPending = 0;
    // Indexed by the result code, so the order matters: 4 gives message 1103 and 6 gives 1088.
    static const int kTexts[] = {1034, 1035, 1036, 1037, 1103, 1111, 1088, 1089, 1090, 1104};
    const unsigned result = U8At(packet, 2);
    // Codes of 10 and above print nothing. Only 1 and 6 are printed in white.
    if (result < sizeof kTexts / sizeof *kTexts) ChatMsgLine(kTexts[result], result == 1 || result == 6 ? kWhite : kRed);
    // Result 6 asks again for the current page with the current search, since the list shown no
    // longer matches.
    if (result == 6) SendMsg(MM_REQ_AUCTION_0251, g_session.m_auctionPage, g_session.AuctionSearchArg(), 1);
    Send(WID_AUCTION, kMsgRedraw);
}

// [2..3] inventory index  [4] result
void CGameMode::OnAuctionItemResult(const char* packet) {
    const int index = U16At(packet, 2);
    switch (U8At(packet, 4)) {
    case 0:
        if (index != 0) g_session.DecItem(index, 1);
        return;
    case 1:
        if (UIWindow* window = windowMgr.GetWindow(WID_AUCTION)) {
            // The pending item is cleared before the redraw, so the window is not drawn with the
            // refused item.
            if (auto* auction = dynamic_cast<UIAuctionWnd*>(window)) auction->ClearPendingItem();
            window->SendMsg(nullptr, kMsgRedraw, 0, 0, 0);
        }
        return;
    default: return;
    }
}

// [2..3] result
void CGameMode::OnAuctionCloseResult(const char* packet) {
    switch (I16At(packet, 2)) {
    case 0: ChatMsgLine(1096, kWhite); return;
    case 1: ChatMsgLine(1097, kRed); return;
    case 2: ChatMsgLine(1098, kRed); return;
    default: return;
    }
}

// [2..5] 0 open, 1 close
void CGameMode::OnAuctionWindow(const char* packet) {
    switch (U32At(packet, 2)) {
    case 0: SendMsg(MM_REQ_AUCTION_0251, 0, 0, 1), windowMgr.MakeWindow(WID_AUCTION); return;
    case 1: windowMgr.DeleteWindow(WID_AUCTION); return;
    default: return;
    }
}
