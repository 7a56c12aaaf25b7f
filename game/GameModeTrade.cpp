// The game mode's trade, shop, store, NPC talk and chat-room requests, and
// leaving the game: the list packets from the session's baskets, the windows
// that close with a finished dialogue and the pacing of double requests.
#include <cstdlib>
#include <cstring>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {

// This is the size of the packet buffer in HandleTradeMsg, so each length check against it also
// guards the writes into that buffer.
constexpr int kListLimit = 2048;
constexpr std::size_t kTitleField = 79;
constexpr std::size_t kPasswordField = 8;
constexpr std::uint32_t kNoticeColour = 0x0000ff;
constexpr std::uint32_t kJoinPace = 1000, kShopPace = 1000;
constexpr int kWarpNpc = 45;
constexpr int kServiceTypeNoTradeInShop = 6;
// Any other answer to the disconnect box leads to the login mode.
constexpr int kBoxAnswerStay = 207;
enum : int { kTextDisconnected = 2, kTextNoTradeHere = 72, kTextInOffer = 51, kTextOfferFull = 297 };
// The windows of a finished trade or NPC dialogue, in closing order.
const int kTradeWindows[] = {WID_SAYDIALOG, WID_CHOOSE, WID_YESNO, WID_ITEMSHOP, WID_ITEMPURCHASE, WID_ITEMSELL,
                             WID_MERCHANTITEMSHOP, WID_MERCHANTITEMPURCHASE, WID_ITEMCOLLECTION,
                             WID_ITEMPARAMCHANGEDISPLAY, WID_BUYINGSTOREITEMSHOP, WID_BUYINGSTOREITEMSELL,
                             WID_BUYINGSTOREMIRRORSELLLIST};
// These are also in the full list above, but closing them by MM_CLOSE_VENDING_WNDS leaves the NPC
// dialogue windows open and sends no MM_ID_100.
const int kVendingWindows[] = {WID_MERCHANTITEMSHOP, WID_MERCHANTITEMPURCHASE, WID_ITEMCOLLECTION,
                               WID_BUYINGSTOREITEMSHOP, WID_BUYINGSTOREITEMSELL, WID_BUYINGSTOREMIRRORSELLLIST};

void Put(std::uint8_t* at, int width, std::int64_t value) { PutLe(at, width, static_cast<std::uint64_t>(value)); }

bool Exists(int id) { return windowMgr.GetWindowById(id) != nullptr; }

// The item id is held as decimal text, and atoi yields 0 when the text does not start with a
// number.
int ItemIdOf(const ItemInfo& item) { return std::atoi(item.m_itemName.c_str()); }

using ListItemAt = ItemInfo (CSession::*)(int) const;
using PutEntry = void (*)(std::uint8_t* at, const ItemInfo& item);

// A list packet: head bytes, then one entry per valid record in list order;
// the length counts every record of the list. 0 when it would not fit.
int BuildList(std::uint8_t* packet, int head, int entrySize, int count, ListItemAt itemAt, PutEntry put) {
    // With a head of 4 and entries of 4 bytes, 511 records fill the 2048 bytes exactly and 512
    // give 0. Three records with one invalid still give 16: two entries end at byte 12 and the
    // last four bytes stay as the caller zeroed them.
    const int length = head + entrySize * count;
    if (count < 0 || length > kListLimit) return 0;
    int at = head;
    for (int i = 0; i < count; ++i) {
        const ItemInfo item = (g_session.*itemAt)(i);
        // Index 0 marks an invalid record. The write position does not move, so the valid entries
        // stay packed together.
        if (item.m_itemIndex == 0) continue;
        put(packet + at, item);
        at += entrySize;
    }
    return length;
}

// This is for packets of variable length, which carry their full length, head included, in bytes 2
// and 3. Packets of fixed length take theirs from GetPacketSize instead.
void SendList(std::uint8_t* packet, std::uint16_t id, int length) {
    Put(packet, 2, id);
    Put(packet + 2, 2, length);
    CGameMode::SendPacket(packet, length);
}

// Copies at most field bytes of the text; the field was zeroed with the packet.
void PutText(std::uint8_t* at, const char* text, std::size_t field) {
    // The count stops at the field size, so a text that fills the field has no ending zero in the
    // packet. A null text leaves the field zero.
    std::size_t n = 0;
    while (text && n < field && text[n]) ++n;
    if (n) std::memcpy(at, text, n);
}

}  // namespace

// True means the message belongs here, even if a check stopped the request and nothing was sent.
// False comes back just for a message the switch does not list. The meaning of a, b and c, numbers
// or pointers, depends on the message.
bool CGameMode::HandleTradeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               std::intptr_t* result) {
    *result = 0;
    // Each call starts with a zeroed buffer. The cases rely on this for text padding, for flags
    // that stay off and for the tail of a list with skipped records.
    std::uint8_t packet[kListLimit] = {};
    switch (message) {
    case MM_DISCONNECT: Disconnect(); return true;
    case MM_RESTART: Restart(); return true;
    case MM_CONTACTNPC:
        if (a) ContactNpc(*reinterpret_cast<const NpcContactRecord*>(a));
        return true;
    // [0..1] 0x0146  [2..5] NPC id
    case MM_REQ_PKT_0146:
        // The dialogue counts as over once this request goes out, so the lock is released and its
        // windows are closed first.
        m_npcTalkLock = 0;
        windowMgr.DeleteWindow(WID_SAYDIALOG);
        windowMgr.DeleteWindow(WID_CHOOSE);
        Put(packet, 2, 0x0146);
        Put(packet + 2, 4, a);
        SendPacket(packet, GetPacketSize(0x0146));
        return true;
    // [0..1] 0x0143  [2..5] NPC id  [6..9] the number
    case MM_REQ_PKT_0143:
        // The actor may have gone from the world while its dialogue was open, and then the answer
        // is dropped.
        if (!m_world || !m_world->FindActor(static_cast<std::uint32_t>(a))) return true;
        Put(packet, 2, 0x0143);
        Put(packet + 2, 4, a);
        Put(packet + 6, 4, b);
        SendPacket(packet, GetPacketSize(0x0143));
        return true;
    // [0..1] 0x01d5  [2..3] length  [4..7] NPC id  [8..] the text with its zero
    case MM_REQ_PKT_01D5: {
        // Id 0 names no actor and passes without the lookup.
        if (a != 0 && (!m_world || !m_world->FindActor(static_cast<std::uint32_t>(a)))) return true;
        const char* text = b ? reinterpret_cast<const char*>(b) : "";
        // The 9 is the head of 8 bytes plus the ending zero, which the zeroed buffer already
        // provides. A text of 5 characters gives a length of 14.
        const std::size_t n = strnlen(text, kListLimit - 9);
        Put(packet + 4, 4, a);
        std::memcpy(packet + 8, text, n);
        SendList(packet, 0x01d5, static_cast<int>(n) + 9);
        return true;
    }
    // 0x00c8: entries of count (2), item id (2)
    case MM_REQ_NPC_BUY: {
        windowMgr.DeleteWindow(WID_ITEMSHOP);
        windowMgr.DeleteWindow(WID_ITEMPURCHASE);
        const int n = g_session.GetPurchaseBasketCount();
        const int length = BuildList(packet, 4, 4, n, &CSession::GetPurchaseBasketItemAt,
                                     [](std::uint8_t* at, const ItemInfo& item) {
                                         Put(at, 2, item.m_num);
                                         Put(at + 2, 2, ItemIdOf(item));
                                     });
        // A basket that does not fit is left as it is. An empty basket, or one sent by a dead
        // player, is not sent but is still cleared below.
        if (length == 0) return true;
        if (n > 0 && !m_isDead) SendList(packet, 0x00c8, length);
        g_session.ClearNpcTradeLists();
        return true;
    }
    // 0x0288: [2..3] count  [4..5] item id  [6..9] a
    case MM_ID_250:
        // Just the first record of the basket goes into this packet, and the lists are cleared
        // whether or not it was sent.
        if (g_session.GetPurchaseBasketCount() > 0 && !m_isDead) {
            const ItemInfo item = g_session.GetPurchaseBasketItemAt(0);
            Put(packet, 2, 0x0288);
            Put(packet + 2, 2, item.m_num);
            Put(packet + 4, 2, ItemIdOf(item));
            Put(packet + 6, 4, a);
            SendPacket(packet, GetPacketSize(0x0288));
        }
        g_session.ClearNpcTradeLists();
        return true;
    // 0x00c9: entries of item index (2), count (2)
    case MM_REQ_NPC_SELL:
    case MM_ID_263: {
        // The two messages share the entry layout. MM_ID_263 has a head of 12 bytes in place of 4,
        // leaves the shop windows open and is sent even when the player is dead.
        const bool list = message == MM_ID_263;
        if (!list) {
            windowMgr.DeleteWindow(WID_ITEMSHOP);
            windowMgr.DeleteWindow(WID_ITEMSELL);
        }
        const int n = g_session.GetSellListCount();
        const int length = BuildList(packet, list ? 12 : 4, 4, n, &CSession::GetSellListItemAt,
                                     [](std::uint8_t* at, const ItemInfo& item) {
                                         Put(at, 2, item.m_itemIndex);
                                         Put(at + 2, 2, item.m_num);
                                     });
        if (length == 0) return true;
        if (list) {
            // 0x07e4: [4..7] a  [8..11] 1 with entries
            Put(packet + 4, 4, a);
            Put(packet + 8, 4, 1);
        }
        if (n > 0 && (list || !m_isDead)) SendList(packet, list ? 0x07e4 : 0x00c9, length);
        g_session.ClearNpcTradeLists();
        return true;
    }
    // This is the same packet as for MM_ID_263 without entries: the head of 12 bytes is all of it,
    // and bytes 8 to 11 stay 0.
    case MM_ID_264:
        Put(packet + 4, 4, a);
        SendList(packet, 0x07e4, 12);
        g_session.ClearNpcTradeLists();
        return true;
    case MM_REQ_OPENSTORE:
    case MM_REQ_OPENBUYINGSTORE: {
        const bool buying = message == MM_REQ_OPENBUYINGSTORE;
        const int n = g_session.GetShopSetupCount();
        const int head = buying ? 89 : 85;
        // The four extra head bytes for buying cost one entry at the limit: 245 records fit when
        // selling (85 + 1960 = 2045), but just 244 when buying.
        const int length = head + 8 * n;
        if (length > kListLimit) return true;
        // Opening needs both b == 1 and at least one record. With any other b the packet goes out
        // with the open flag at 0 and an empty title.
        const bool open = b == 1 && n > 0;
        const char* title = b == 1 && a ? reinterpret_cast<const char*>(a) : "";
        // 0x01b2: [4..82] title [84] open; 0x0811: [4..7] money limit [8] open [9..87] title
        PutText(packet + (buying ? 9 : 4), title, kTitleField);
        packet[buying ? 8 : 84] = open ? 1 : 0;
        if (buying && b == 1) Put(packet + 4, 4, c);
        // The kept title is cut to the same 79 bytes as the one in the packet, so both read alike.
        m_shopTitle.assign(title, strnlen(title, kTitleField));
        int at = head;
        for (int i = 0; i < n; ++i) {
            const ItemInfo item = g_session.GetShopSetupItemAt(i);
            if (item.m_itemIndex == 0) continue;
            // A buying store names the wanted items by item id, while a selling shop names the
            // player's own records by their index.
            Put(packet + at, 2, buying ? ItemIdOf(item) : item.m_itemIndex);
            Put(packet + at + 2, 2, item.m_num);
            Put(packet + at + 4, 4, item.m_discountPrice);
            at += 8;
        }
        SendList(packet, buying ? 0x0811 : 0x01b2, length);
        // The setup list of a buying store is kept after sending, unlike that of a selling shop.
        if (!buying) g_session.ClearShopSetupList();
        return true;
    }
    case MM_REQ_PKT_0801:
    case MM_ID_269: {
        const bool sell = message == MM_ID_269;
        // This comes before the basket is read and also happens when the checks below stop the
        // request.
        g_session.KeepPendingShopPurchase();
        const int n = g_session.GetPlayerShopBasketCount();
        // 0x0801 entries: count (2), item index (2); 0x0819: item index (2), item id (2), count (2)
        const int length =
            sell ? BuildList(packet, 12, 6, n, &CSession::GetPlayerShopBasketItemAt,
                             [](std::uint8_t* at, const ItemInfo& item) {
                                 Put(at, 2, item.m_itemIndex);
                                 Put(at + 2, 2, ItemIdOf(item));
                                 Put(at + 4, 2, item.m_num);
                             })
                 : BuildList(packet, 12, 4, n, &CSession::GetPlayerShopBasketItemAt,
                             [](std::uint8_t* at, const ItemInfo& item) {
                                 Put(at, 2, item.m_num);
                                 Put(at + 2, 2, item.m_itemIndex);
                             });
        // The count needs its own test, because an empty basket still gives a valid length of 12,
        // the bare head.
        if (n == 0 || length == 0) return true;
        Put(packet + 4, 4, a);
        Put(packet + 8, 4, b);
        SendList(packet, sell ? 0x0819 : 0x0801, length);
        return true;
    }
    // [0..1] id  [2..5] actor id
    case MM_REQ_PKT_0130:
    case MM_REQ_PKT_0817: {
        const bool store = message == MM_REQ_PKT_0817;
        // The player's own shop is not opened this way, nor is another one while a shop window of
        // the same kind is up.
        if (static_cast<std::int32_t>(a) == g_session.m_userActorId ||
            Exists(store ? WID_BUYINGSTOREITEMSHOP : WID_MERCHANTITEMSHOP))
            return true;
        const std::uint32_t now = NowMs();
        // Both kinds of shop share one time stamp, so a request for one also delays the other.
        // After a request at 5000 ms the next passes from 6001 ms.
        if (!(now > m_lastShopOpenTime + kShopPace)) return true;
        m_lastShopOpenTime = now;
        const std::uint16_t id = store ? 0x0817 : 0x0130;
        Put(packet, 2, id);
        Put(packet + 2, 4, a);
        SendPacket(packet, GetPacketSize(id));
        return true;
    }
    case MM_CLOSE_TRADE_WNDS: CloseTradeWindows(); return true;
    case MM_CLOSE_VENDING_WNDS:
        m_npcTalkLock = 0;
        for (int id : kVendingWindows) windowMgr.DeleteWindow(id);
        return true;
    // [0..1] 0x00e4  [2..5] actor id
    case MM_REQ_EXCHANGE: {
        if (g_serviceType == kServiceTypeNoTradeInShop && Exists(WID_EXCHANGEACCEPT)) {
            ShowMsgTextNotice(kTextNoTradeHere, kNoticeColour);
            return true;
        }
        // The windows and lists of an NPC trade go before the name is looked up, so they are gone
        // even when the actor has no name and no request is sent.
        CloseTradeWindows();
        g_session.ClearNpcTradeLists();
        const std::string name = GetActorName(static_cast<std::uint32_t>(a));
        if (name.empty()) return true;
        m_exchangePartnerName = name;
        Put(packet, 2, 0x00e4);
        Put(packet + 2, 4, a);
        SendPacket(packet, GetPacketSize(0x00e4));
        return true;
    }
    // [0..1] 0x00e6  [2] answer
    case MM_ACK_EXCHANGE:
        CloseTradeWindows();
        g_session.ClearNpcTradeLists();
        Put(packet, 2, 0x00e6);
        Put(packet + 2, 1, a);
        SendPacket(packet, GetPacketSize(0x00e6));
        return true;
    // [0..1] 0x00e8  [2..3] item index (0 money)  [4..7] count or amount
    case MM_EXCHANGE_ADD_ITEM:
        // Index 0 stands for money, which takes no item place in the offer, so it skips both this
        // test and the one for a full offer.
        if (a != 0 && g_session.IsInOwnExchange(static_cast<int>(a))) {
            ShowMsgTextNotice(kTextInOffer, kNoticeColour);
            return true;
        }
        if (a != 0 && g_session.IsOwnExchangeFull()) {
            ShowMsgTextNotice(kTextOfferFull, kNoticeColour);
            return true;
        }
        // One addition may be pending at a time, and further ones are dropped. The flag is set
        // after the refusals above, so a refused item does not block the next one. The amount is
        // kept because the request is not yet answered.
        if (m_exchangeAddPending) return true;
        m_exchangeAddPending = 1;
        m_lastExchangeAmount = static_cast<int>(b);
        Put(packet, 2, 0x00e8);
        Put(packet + 2, 2, a);
        Put(packet + 4, 4, b);
        SendPacket(packet, GetPacketSize(0x00e8));
        return true;
    case MM_REQ_MAKE_CHATROOM:
    case MM_REQ_CHANGE_CHATROOM: {
        const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
        if (!room) return true;
        const bool change = message == MM_REQ_CHANGE_CHATROOM;
        if (change && !Exists(WID_CHATROOM)) return true;
        // The request becomes the current room; the server's answer fills in its id and count.
        m_chatRoomInfo.title = room->title;
        m_chatRoomInfo.secondText = room->secondText;
        m_chatRoomInfo.type = room->type;
        m_chatRoomInfo.maxCount = room->maxCount;
        // A change keeps the id and the current count of the room the player is in, since it is
        // still the same room.
        if (!change) {
            m_chatRoomInfo.currentCount = room->currentCount;
            m_chatRoomInfo.roomId = room->roomId;
        }
        // [4..5] user limit  [6] type  [7..14] password  [15..] title without its zero
        const std::size_t title = strnlen(room->title.c_str(), kListLimit - 15);
        Put(packet + 4, 2, room->maxCount);
        Put(packet + 6, 1, room->type);
        // A password of 8 characters fills its field without an ending zero. The title needs none
        // either, as its end follows from the packet length.
        PutText(packet + 7, room->secondText.c_str(), kPasswordField);
        std::memcpy(packet + 15, room->title.data(), title);
        SendList(packet, change ? 0x00de : 0x00d5, static_cast<int>(title) + 15);
        return true;
    }
    // [0..1] 0x00d9  [2..5] room id  [6..13] password
    case MM_REQ_PKT_00D9: {
        if (Exists(WID_CHATROOM)) return true;
        const std::uint32_t now = NowMs();
        // A pending join blocks repeats for one second at most. After that the flag is dropped, so
        // a join that got no answer does not lock the player out of other rooms.
        if (now - m_lastChatRoomJoinTime > kJoinPace) m_chatRoomJoinPending = 0;
        if (m_chatRoomJoinPending) return true;
        m_chatRoomJoinPending = 1;
        m_lastChatRoomJoinTime = now;
        Put(packet, 2, 0x00d9);
        Put(packet + 2, 4, a);
        PutText(packet + 6, reinterpret_cast<const char*>(b), kPasswordField);
        SendPacket(packet, GetPacketSize(0x00d9));
        return true;
    }
    case MM_REQ_EXIT_CHATROOM:
        if (!Exists(WID_CHATROOM)) return true;
        Put(packet, 2, 0x00e3);
        SendPacket(packet, GetPacketSize(0x00e3));
        return true;
    default: return false;
    }
}

// Besides closing the windows, this releases the NPC talk lock. The exchange requests call it so
// that no NPC dialogue stays open beside them. DeleteWindow is given each id whether or not that
// window is open.
void CGameMode::CloseTradeWindows() {
    m_npcTalkLock = 0;
    for (int id : kTradeWindows) windowMgr.DeleteWindow(id);
    SendMsg(MM_ID_100, reinterpret_cast<std::intptr_t>(""), -1, 0);
}

// [0..1] 0x0090  [2..5] actor id  [6] contact kind
int CGameMode::ContactNpc(const NpcContactRecord& record) {
    // The player is told to stand before the contact goes out, and also when a repeated warp
    // contact is dropped below.
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, AM_USER_STAND, 0, 0, 0);
    // A warp leads off the map, so the leaving state is set before the packet is sent. While it is
    // set, another warp contact is dropped, but contacts with other NPCs still go out.
    if (record.npcKind == kWarpNpc) {
        if (m_leavingMap) return 0;
        m_leavingMap = 1;
        m_leavingTime = NowMs();
    }
    std::uint8_t packet[8] = {};
    Put(packet, 2, 0x0090);
    Put(packet + 2, 4, record.actorId);
    Put(packet + 6, 1, record.contactKind);
    SendPacket(packet, GetPacketSize(0x0090));
    return 0;
}

// The leaving state is set before the connection closes, so it already holds when the message box
// opens. Restart then follows unless the box returns kBoxAnswerStay.
int CGameMode::Disconnect() {
    m_leavingMap = 1;
    m_leavingTime = NowMs();
    CConnection::GetInstance()->Disconnect();
    if (windowMgr.ErrorMsg(GetMsgString(kTextDisconnected), 0, 1, 0, 0, "message") != kBoxAnswerStay) Restart();
    return 0;
}

int CGameMode::Restart() {
    // Both globals are set before the switch, so the login mode finds them in place from its
    // start.
    g_expectAccountId = 0;
    g_initialLoginState = 3;
    g_modeMgr.Switch(MODE_LOGIN, "login.rsw");
    return 0;
}
