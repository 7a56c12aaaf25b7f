// NPC talk: the say window with its next and close states, the menu, and the
// NPC merchant's buy-or-sell choice, shop lists and deal results.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "game/GameMode.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/TextMarkup.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/BuyListRecords.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Runs NPC conversation and trade from server packets. Talk handlers record the speaking NPC and a
// talk lock in the game mode, then open the say or choice window and pass it text, choices and the
// NPC id. Trade handlers rebuild the shop lists in g_session first and open the shop windows
// afterwards, because those refresh after the lists are filled. Deal results print a line and
// close the windows again.
enum : int { kSayNext = 25, kSayText = 26, kMenuChoice = 27, kSayCloseState = 32, kSayOfferClose = 63 };
constexpr int kShopMode = 36;
constexpr std::size_t kTalkHeader = 8;
// The say and menu texts live in buffers of these sizes with their
// terminator (and the say text's prefix); a longer text is cut to fit.
constexpr std::size_t kSayBuffer = 2052, kMenuBuffer = 2048;
constexpr int kLanguageForPrefix = 31;

std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// The text of a talk packet: up to its first NUL, cut to the talk buffer
// after its last whole character.
std::string TalkText(const char* packet, std::size_t room) {
    const std::size_t n = StatedLength(packet, kTalkHeader) - kTalkHeader;
    // strnlen keeps the search for a NUL inside the stated length, as the packet text may have no
    // terminator.
    const std::string text(packet + kTalkHeader, strnlen(packet + kTalkHeader, n));
    if (text.size() <= room) return text;
    std::size_t end = 0;
    for (const char* p = text.c_str(); *p;) {
        // Steps over whole characters, so a cut never splits a multi-byte one. With room for 5
        // bytes and three two-byte characters, the ends are 2, 4 and 6; 6 is too far and 4 bytes
        // are kept.
        const std::size_t next = static_cast<std::size_t>(TextCharNext(p) - text.c_str());
        if (next > room) break;
        end = next;
        p = text.c_str() + next;
    }
    return text.substr(0, end);
}

UIWindow* Make(int id) { return windowMgr.MakeWindow(id); }
void Send(UIWindow* window, int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (window) window->SendMsg(nullptr, message, a, b, 0);
}

// The session's trade lists must be filled before this call, since both windows are told to
// refresh here. Mode 0 is buying and 1 is selling.
void OpenShop(int mode, int listWnd) {
    UIWindow* shop = Make(WID_ITEMSHOP);
    Send(shop, kShopMode, mode);
    Send(shop, UM_REFRESHITEM);
    UIWindow* list = Make(listWnd);
    // Only the purchase list is also told the mode; the sell list gets just the refresh.
    if (listWnd == WID_ITEMPURCHASE) Send(list, kShopMode, mode);
    Send(list, UM_REFRESHITEM);
}

void DealLine(int msgId, std::uint32_t colour) {
    ShowChatWindow();
    ChatMsgLine(msgId, colour);
}

}  // namespace

// [2..3] length  [4..7] NPC id  [8..] text
void CGameMode::OnNpcSay(const char* packet) {
    const std::uint32_t npc = U32At(packet, 4);
    m_npcTalkLock = 1;
    m_dialogNpcId = npc;
    std::string text;
    if (g_serviceType == 10) {
        char prefix[8];
        // The mask limits the charset to two hex digits, so the prefix is always three characters:
        // 222 gives "|de".
        std::snprintf(prefix, sizeof prefix, "|%02x", LangIdToCharset(kLanguageForPrefix) & 0xff);
        text = prefix;
    }
    // The prefix uses up part of the room: 2052 - 1 - 3 leaves 2048 bytes for the text, against
    // 2051 without a prefix.
    text += TalkText(packet, kSayBuffer - 1 - text.size());
    Send(Make(WID_SAYDIALOG), kSayText, Arg(text.c_str()), static_cast<std::intptr_t>(npc));
}

// [2..5] NPC id
void CGameMode::OnNpcNext(const char* packet) {
    m_npcTalkLock = 1;
    m_dialogNpcId = U32At(packet, 2);
    Send(Make(WID_SAYDIALOG), kSayNext);
}

// [2..5] NPC id
void CGameMode::OnNpcClose(const char* packet) {
    // While the say window is open, the player still has text to read. It is switched to its close
    // state and the lock stays on; only without that window is the talk ended at once.
    if (UIWindow* say = windowMgr.GetWindow(WID_SAYDIALOG)) {
        Send(say, kSayCloseState);
        Send(say, kSayOfferClose);
        return;
    }
    m_npcTalkLock = 0;
    m_dialogNpcId = U32At(packet, 2);
    windowMgr.DeleteWindow(WID_SAYDIALOG);
    windowMgr.DeleteWindow(WID_CHOOSE);
}

// [2..3] length  [4..7] NPC id  [8..] choices separated by ':'
void CGameMode::OnNpcMenu(const char* packet) {
    const std::uint32_t npc = U32At(packet, 4);
    m_npcTalkLock = 1;
    const std::string text = TalkText(packet, kMenuBuffer - 1);
    // The old menu is removed first, so that its choices do not mix with the new ones.
    windowMgr.DeleteWindow(WID_CHOOSE);
    UIWindow* menu = Make(WID_CHOOSE);
    // The position may equal the size, which handles a trailing ':' as an empty last piece.
    // "Buy:Sell::" sends "Buy" and "Sell" and skips the two empty pieces.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(':', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) {
            const std::string choice = text.substr(at, end - at);
            Send(menu, kMenuChoice, Arg(choice.c_str()));
        }
        at = end + 1;
    }
    // The NPC id follows the choices; the say window, if open, then goes to its close state while
    // the menu waits for an answer.
    Send(menu, UM_SETNAID, static_cast<std::intptr_t>(npc));
    if (UIWindow* say = windowMgr.GetWindow(WID_SAYDIALOG)) Send(say, kSayCloseState);
}

// [2..5] NPC id
void CGameMode::OnNpcDealChoice(const char* packet) {
    m_npcTalkLock = 1;
    Send(Make(WID_YESNO), UM_SETNAID, static_cast<std::intptr_t>(U32At(packet, 2)));
    // Shop windows from an earlier deal are closed, as the buy-or-sell choice starts over.
    windowMgr.DeleteWindow(WID_ITEMSHOP);
    windowMgr.DeleteWindow(WID_ITEMPURCHASE);
    windowMgr.DeleteWindow(WID_ITEMSELL);
}

// Appends without clearing, so the caller must empty the trade lists first. The records must hold
// count times kBuyListRecord bytes.
void zone::AddBuyListEntries(const char* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = records + i * kBuyListRecord;
        ShopEntry entry;
        // Goods on sale have no inventory slot yet, hence -1.
        entry.itemIndex = -1;
        entry.price = I32At(r, 0);
        entry.discountPrice = I32At(r, 4);
        entry.itemType = U8At(r, 8);
        entry.isIdentified = 1;
        // The item number is kept as decimal text: 501 becomes "501".
        entry.itemName = std::to_string(U16At(r, 9));
        g_session.AddNpcShopEntry(entry, false);
    }
}

// Buy-list records from 4
void CGameMode::OnNpcBuyList(const char* packet) {
    g_session.ClearNpcTradeLists();
    // The count comes from the packet length, as this packet states no number of records.
    AddBuyListEntries(packet + 4, RecordCount(packet, 4, kBuyListRecord));
    OpenShop(0, WID_ITEMPURCHASE);
}

// Records of 10 bytes from 4: [0..1] inventory index  [2..5] price  [6..9] second price
void CGameMode::OnNpcSellList(const char* packet) {
    constexpr std::size_t kRecord = 10;
    g_session.ClearNpcTradeLists();
    const std::size_t count = RecordCount(packet, 4, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + 4 + i * kRecord;
        const int index = I16At(r, 0);
        // An index the inventory does not hold is skipped, because type, name and identified state
        // are taken from the held item. The packet supplies only the index and prices.
        if (!g_session.HasInventoryItem(index)) continue;
        const ItemInfo held = g_session.GetInventoryItem(index);
        ShopEntry entry;
        entry.itemIndex = index;
        entry.price = I32At(r, 2);
        entry.discountPrice = I32At(r, 6);
        entry.itemType = held.m_itemType;
        entry.isIdentified = held.m_isIdentified;
        entry.itemName = held.m_itemName;
        g_session.AddNpcShopEntry(entry, true);
    }
    OpenShop(1, WID_ITEMSELL);
}

// [2] result: 0 done, 1 no money, 2 too heavy, 3 too many kinds
void CGameMode::OnNpcBuyResult(const char* packet) {
    switch (U8At(packet, 2)) {
    case 0: DealLine(54, 0xffff00); break;
    case 1: DealLine(55, 0xff); break;
    case 2: DealLine(56, 0xff); break;
    case 3: DealLine(221, 0xff); break;
    default: break;
    }
    // Reached for every result, so a refused or unknown answer closes the shop as well.
    windowMgr.DeleteWindow(WID_ITEMSHOP);
    windowMgr.DeleteWindow(WID_ITEMPURCHASE);
}

// [2] result: 0 done, 1 failed
void CGameMode::OnNpcSellResult(const char* packet) {
    switch (U8At(packet, 2)) {
    case 0: DealLine(54, 0xffff00); break;
    case 1: DealLine(57, 0xff); break;
    default: break;
    }
    // The lists are emptied for failed sales too; their inventory indices may no longer fit after
    // a deal.
    g_session.ClearNpcTradeLists();
    windowMgr.DeleteWindow(WID_ITEMSHOP);
    windowMgr.DeleteWindow(WID_ITEMSELL);
}
