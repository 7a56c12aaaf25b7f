// The records of the login flow: server entries, characters and the billing
// block, as the account and character servers send them. Types and their
// readers only.
#pragma once
#include <cstdint>

class ByteReader;

// One entry of the server list (32 bytes on the wire).
//   [0..3] IPv4 a.b.c.d  [4..5] port  [6..25] name  [26..27] users
//   [28..29] state word  [30..31] property word
struct ServerEntry {
    std::uint8_t ip[4];
    std::uint16_t port;
    char name[21];  // 20 on the wire, always terminated here
    std::uint16_t userCount;
    std::uint16_t state;  // 0 normal, 1 maintenance, 2 adults, 3 paid, 4 free
    std::uint16_t property;  // 1: new server
};
constexpr int kServerEntrySize = 32;
bool ReadServerEntry(ByteReader& r, ServerEntry* out);

// One character of the character server (112 bytes on the wire).
struct CHARACTER_INFO {
    std::int32_t charId;
    std::int32_t baseExp;
    std::int32_t money;
    std::int32_t jobExp;
    std::int32_t jobLevel;
    std::int32_t bodyState;
    std::int32_t healthState;
    std::int32_t effectState;
    std::int32_t virtue;
    std::int32_t honour;
    std::int16_t statusPoints;
    std::int32_t hp;
    std::int32_t maxHp;
    std::int16_t sp;
    std::int16_t maxSp;
    std::int16_t walkSpeed;
    std::int16_t job;
    std::int16_t hairStyle;
    std::int16_t weapon;
    std::int16_t baseLevel;
    std::int16_t skillPoints;
    std::int16_t headBottom;
    std::int16_t shield;
    std::int16_t headTop;
    std::int16_t headMid;
    std::int16_t hairColor;
    std::int16_t clothesColor;
    char name[25];  // 24 on the wire, always terminated here
    std::uint8_t stats[6];  // Str, Agi, Vit, Int, Dex, Luk
    std::uint8_t slot;
    std::uint8_t renameFlag;
};
constexpr int kCharInfoSize = 112;
bool ReadCharInfo(ByteReader& r, CHARACTER_INFO* out);

// The billing block of the character list (20 bytes on the wire; the three
// 32-bit values arrive in network byte order and are kept in host order).
struct BillingInfo {
    std::uint8_t flag;
    std::uint32_t type;  // 100 .. 800
    std::uint32_t time1;
    std::uint32_t time2;
    std::uint8_t rest[7];
};
constexpr int kBillingInfoSize = 20;
bool ReadBillingInfo(ByteReader& r, BillingInfo* out);
