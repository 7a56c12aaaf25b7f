/*
 * Decodes the fixed-size records of the login servers from a byte stream into host structs. Each
 * reader cuts a sub-reader of the record's exact size, fills a zeroed local in wire order and
 * copies it to out only when no read failed, so a failure leaves the caller's struct as it was.
 */
#include "login/LoginRecords.h"

#include "res/core/ByteReader.h"
#include <cstring>
#include <string_view>

namespace {

// Cuts the text to N - 1 bytes and then terminates it, so a full 20-byte name still fits whole in
// name[21].
template <std::size_t N> void CopyField(ByteReader& r, std::size_t width, char (&out)[N]) {
    static_assert(N > 0, "field");
    const std::string_view text = r.Str(width);
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n) std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// Reverses the four bytes: a value read as 0x64000000 becomes 0x00000064, which is 100.
std::uint32_t FromNetwork(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

}  // namespace

bool ReadServerEntry(ByteReader& r, ServerEntry* out) {
    ByteReader e = r.Sub(kServerEntrySize);
    ServerEntry s{};
    e.Bytes(s.ip, 4);
    s.port = e.U16();
    CopyField(e, 20, s.name);
    s.userCount = e.U16();
    s.state = e.U16();
    s.property = e.U16();
    if (e.Failed()) return false;
    *out = s;
    return true;
}

bool ReadCharInfo(ByteReader& r, CHARACTER_INFO* out) {
    ByteReader e = r.Sub(kCharInfoSize);
    CHARACTER_INFO c{};
    c.charId = e.I32();
    c.baseExp = e.I32();
    c.money = e.I32();
    c.jobExp = e.I32();
    c.jobLevel = e.I32();
    c.bodyState = e.I32();
    c.healthState = e.I32();
    c.effectState = e.I32();
    c.virtue = e.I32();
    c.honour = e.I32();
    c.statusPoints = e.I16();
    c.hp = e.I32();
    c.maxHp = e.I32();
    c.sp = e.I16();
    c.maxSp = e.I16();
    c.walkSpeed = e.I16();
    c.job = e.I16();
    c.hairStyle = e.I16();
    c.weapon = e.I16();
    c.baseLevel = e.I16();
    c.skillPoints = e.I16();
    c.headBottom = e.I16();
    c.shield = e.I16();
    c.headTop = e.I16();
    c.headMid = e.I16();
    c.hairColor = e.I16();
    c.clothesColor = e.I16();
    CopyField(e, 24, c.name);
    e.Bytes(c.stats, 6);
    c.slot = e.U8();
    c.renameFlag = e.U8();
    // The fields above take 110 bytes; these two bring the record to kCharInfoSize.
    e.Skip(2);
    if (e.Failed()) return false;
    *out = c;
    return true;
}

bool ReadBillingInfo(ByteReader& r, BillingInfo* out) {
    ByteReader e = r.Sub(kBillingInfoSize);
    BillingInfo b{};
    b.flag = e.U8();
    b.type = FromNetwork(e.U32());
    b.time1 = FromNetwork(e.U32());
    b.time2 = FromNetwork(e.U32());
    // One flag byte, three 32-bit values and these seven bytes make up the 20.
    e.Bytes(b.rest, sizeof b.rest);
    if (e.Failed()) return false;
    *out = b;
    return true;
}
