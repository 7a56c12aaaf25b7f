// Packet ids of the account, character and zone servers, by direction:
// CA client to account server, AC its answers; CH and HC the same for the
// character server; CZ and ZC for the zone server; SC any server to the
// client. Types only. Lengths come from the packet-length table.
#pragma once
#include <cstdint>

enum PacketId : std::uint16_t {
    // client to account server
    PACKET_CA_LOGIN = 0x0064,
    PACKET_CA_REPLY_PCROOM_SWITCH = 0x01BF,
    PACKET_CA_REQ_HASH = 0x01DB,
    PACKET_CA_LOGIN_HASH = 0x01DD,
    PACKET_CA_LOGIN_HASH2 = 0x01FA,
    PACKET_CA_LOGIN_HASH3 = 0x027C,
    PACKET_CA_LOGIN_ENC = 0x02B0,

    // account server to client
    PACKET_AC_ACCEPT_LOGIN = 0x0069,
    PACKET_AC_REFUSE_LOGIN = 0x006A,
    PACKET_AC_NOTIFY_BILLING = 0x01B5,
    PACKET_AC_ASK_PCROOM_SWITCH = 0x01BE,
    PACKET_AC_NO_ENCRYPTION = 0x01C7,
    PACKET_AC_ACK_HASH = 0x01DC,
    PACKET_AC_NOTICE_TEXT = 0x01F1,
    PACKET_AC_EVENT_RESULT = 0x023D,
    PACKET_AC_REFUSE_LOGIN2 = 0x083E,

    // client to character server
    PACKET_CH_ENTER = 0x0065,
    PACKET_CH_SELECT_CHAR = 0x0066,
    PACKET_CH_MAKE_CHAR = 0x0067,
    PACKET_CH_DELETE_CHAR = 0x0068,
    PACKET_CH_DELETE_CHAR2 = 0x01FB,
    PACKET_CH_SELECT_INTEGRATION = 0x028C,
    PACKET_CH_REQ_CHANGE_NAME = 0x028D,
    PACKET_CH_CONFIRM_CHANGE_NAME = 0x028F,

    // character server to client
    PACKET_HC_ACCEPT_ENTER = 0x006B,
    PACKET_HC_REFUSE_ENTER = 0x006C,
    PACKET_HC_ACCEPT_MAKECHAR = 0x006D,
    PACKET_HC_REFUSE_MAKECHAR = 0x006E,
    PACKET_HC_ACCEPT_DELETECHAR = 0x006F,
    PACKET_HC_REFUSE_DELETECHAR = 0x0070,
    PACKET_HC_NOTIFY_ZONESVR = 0x0071,
    PACKET_HC_BLOCK_CHARACTER = 0x020D,
    PACKET_HC_CHARLIST_INTEGRATION = 0x028B,
    PACKET_HC_ACK_CHANGE_NAME_CHECK = 0x028E,
    PACKET_HC_ACK_CHANGE_NAME = 0x0290,
    PACKET_HC_REFUSE_SELECTCHAR = 0x02CA,
    PACKET_HC_CHARLIST = 0x0448,

    // client to zone server
    PACKET_CZ_ENTER = 0x0436,

    // zone server to client
    PACKET_ZC_ACCEPT_ENTER = 0x0073,
    PACKET_ZC_REFUSE_ENTER = 0x0074,
    PACKET_ZC_ACCEPT_ENTER2 = 0x02EB,

    // any server to client
    PACKET_SC_NOTIFY_BAN = 0x0081,

    // not tied to one server
    PACKET_PING = 0x0187,
    PACKET_DEFINE_CHECK = 0x07FF,
};
