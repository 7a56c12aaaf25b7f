/*
 * Keeps an item index and equip location with the question and, on OK, builds the six-byte wear
 * packet and sends it over the connection directly, not through the mode.
 */
#include "wnd/social/UIYesNo138Wnd.h"

#include <cstdint>

#include "app/config/MsgStringTable.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"

namespace {
constexpr int UM_SETQUESTION = 91;
constexpr int kWearPacket = 0x00a9;

// Writes the low byte first, whatever the machine's own order: 0x00a9 becomes a9 00.
void Put16(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>(value & 0xff);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}
}  // namespace

// [a] item index  [b] equip location
std::intptr_t UIYesNo138Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETQUESTION) {
        // Cut to 16 bits, the width of the packet's fields.
        m_itemIndex = static_cast<std::uint16_t>(a);
        m_location = static_cast<std::uint16_t>(b);
        Ask(GetMsgString(1327));
        return 0;
    }
    if (message != UM_COMMAND) return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
    if (a != ID_OK && a != ID_CANCEL) return 0;
    if (a == ID_OK) {
        // [0..1] 0x00a9  [2..3] item index  [4..5] equip location
        std::uint8_t packet[6];
        Put16(packet, kWearPacket);
        Put16(packet + 2, m_itemIndex);
        Put16(packet + 4, m_location);
        const int length = GetPacketSize(kWearPacket);
        // Sent only if the length table also says six bytes; otherwise nothing goes out, yet the
        // box still closes.
        if (length == static_cast<int>(sizeof packet)) CConnection::GetInstance()->Send(length, packet);
    }
    CloseBox();
    return 0;
}
