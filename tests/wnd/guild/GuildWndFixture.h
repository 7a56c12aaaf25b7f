// What the guild window tests share: the windows made by the manager on a
// 640 x 480 screen with the recording mode current, every mode message
// also handed to a game mode whose packets are kept, the guild store filled
// by the zone dispatcher from packets built here, and the user "Ardent".
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/script/ScriptMgr.h"
#include "game/GameMode.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "ui/WndInfo.h"

namespace guildtest {

using socialtest::RecordingMode;
using socialtest::SentMsg;
using Bytes = std::vector<std::uint8_t>;

// A packet built field by field, little-endian.
class Packet {
public:
    explicit Packet(std::uint16_t id, bool variable = false) : m_variable(variable) {
        U16(id);
        if (variable) U16(0);
    }
    Packet& U8(std::uint8_t v) { return Put(v, 1); }
    Packet& U16(std::uint16_t v) { return Put(v, 2); }
    Packet& U32(std::uint32_t v) { return Put(v, 4); }
    // The text in a field of n bytes, zero-padded (cut at n, no terminator then).
    Packet& Text(const std::string& s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) m_bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    Bytes Done() const {
        Bytes out = m_bytes;
        if (m_variable) {
            out[2] = static_cast<std::uint8_t>(out.size());
            out[3] = static_cast<std::uint8_t>(out.size() >> 8);
        }
        return out;
    }

private:
    Packet& Put(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    bool m_variable;
    Bytes m_bytes;
};

// 0x01b6: guild 77 "Blue Lions" of the master, members 8 of 16, tendencies.
Bytes GuildInfoPacket(const std::string& master, std::int32_t tendencyX = 50, std::int32_t tendencyY = -50);
// 0x016c: the user's guild, emblem version 0, rights word 0x11, master flag.
Bytes MyGuildPacket(bool master);
// 0x014e: the page rights.
Bytes RightsPacket(std::uint32_t rights);
// 0x0154: members named as given (account 100 + i, character 200 + i, position
// i % 3, online on even i).
Bytes MembersPacket(const std::vector<std::string>& names);
// 0x0166: position names 0 .. n - 1.
Bytes PositionNamesPacket(const std::vector<std::string>& names);
// 0x0160: positions 0 .. n - 1 with rank i + 1, rights of position 1 both, pay
// rate 5 i.
Bytes PositionsPacket(int n);
// 0x014c: relations (kind, guild id, name).
struct Relation {
    std::uint32_t kind, guildId;
    std::string name;
};
Bytes RelationsPacket(const std::vector<Relation>& relations);
// 0x0163: expelled (name, reason).
Bytes ExpelPacket(const std::vector<std::pair<std::string, std::string>>& records);

class GuildWndFixture : public socialtest::SocialWndFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The packet through the zone dispatcher; false when it was refused.
    bool Dispatch(const Bytes& packet);
    // The body with the recording mode current; the packets its messages made.
    std::vector<Bytes> Packets(std::function<void()> body);
    static Bytes Head(std::uint16_t id) { return {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)}; }

public:
    // Fixed-size request bytes: the id, then the fields.
    static Bytes Request(std::uint16_t id, const std::vector<std::uint32_t>& words);

protected:
    CGameMode m_game;
    static std::vector<Bytes>& Sent();
};

inline Bytes GuildInfoPacket(const std::string& master, std::int32_t tendencyX, std::int32_t tendencyY) {
    Packet p(0x01b6);
    p.U32(77).U32(3).U32(8).U32(16).U32(45).U32(1200).U32(5000).U32(9);
    p.U32(static_cast<std::uint32_t>(tendencyX)).U32(static_cast<std::uint32_t>(tendencyY)).U32(0);
    p.Text("Blue Lions", 24).Text(master, 24).Text("north keep", 16).U32(123456);
    return p.Done();
}

inline Bytes MyGuildPacket(bool master) {
    return Packet(0x016c).U32(77).U32(0).U32(0x11).U8(master ? 1 : 0).Text("", 28).Done();
}

inline Bytes RightsPacket(std::uint32_t rights) { return Packet(0x014e).U32(rights).Done(); }

inline Bytes MembersPacket(const std::vector<std::string>& names) {
    Packet p(0x0154, true);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        p.U32(100 + n).U32(200 + n).U16(1).U16(0).U16(1).U16(1).U16(static_cast<std::uint16_t>(10 + n));
        p.U32(1000 * (n + 1)).U32(i % 2 == 0 ? 1 : 0).U32(n % 3).Text("memo", 50).Text(names[i], 24);
    }
    return p.Done();
}

inline Bytes PositionNamesPacket(const std::vector<std::string>& names) {
    Packet p(0x0166, true);
    for (std::size_t i = 0; i < names.size(); ++i) p.U32(static_cast<std::uint32_t>(i)).Text(names[i], 24);
    return p.Done();
}

inline Bytes PositionsPacket(int n) {
    Packet p(0x0160, true);
    for (int i = 0; i < n; ++i)
        p.U32(static_cast<std::uint32_t>(i))
            .U32(i == 1 ? 0x11 : 0)
            .U32(static_cast<std::uint32_t>(i + 1))
            .U32(static_cast<std::uint32_t>(5 * i));
    return p.Done();
}

inline Bytes RelationsPacket(const std::vector<Relation>& relations) {
    Packet p(0x014c, true);
    for (const Relation& r : relations) p.U32(r.kind).U32(r.guildId).Text(r.name, 24);
    return p.Done();
}

inline Bytes ExpelPacket(const std::vector<std::pair<std::string, std::string>>& records) {
    Packet p(0x0163, true);
    for (const auto& r : records) p.Text(r.first, 24).Text("acct", 24).Text(r.second, 40);
    return p.Done();
}

inline std::vector<Bytes>& GuildWndFixture::Sent() {
    static std::vector<Bytes> sent;
    return sent;
}

inline void GuildWndFixture::SetUp() {
    SocialWndFixture::SetUp();
    g_guildInfo.Reset();
    SetDefaultWndInfo(WndInfoKind::Guild, &GUILDWNDINFO);
    g_session.SetPlayerName("Ardent");
    // The user is the first member of MembersPacket.
    g_session.m_charId = 200;
    g_session.m_accountId = 100;
    static const char kScript[] = "function GetSkillIdName(id) return 'GD_RALLY' end\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("guild windows", kScript, sizeof kScript - 1));
    g_session.m_isPartyLeader = 0;
    Sent().clear();
    SetGamePacketSink([](const std::uint8_t* data, int length) { Sent().emplace_back(data, data + length); });
    RecordingMode::OnSent() = [this](const SentMsg& m) { m_game.SendMsg(m.message, m.a, m.b, m.c); };
}

inline void GuildWndFixture::TearDown() {
    RecordingMode::OnSent() = nullptr;
    SetGamePacketSink(nullptr);
    g_guildInfo.Reset();
    SocialWndFixture::TearDown();
}

inline bool GuildWndFixture::Dispatch(const Bytes& packet) {
    return m_game.DispatchZonePacket(reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size()));
}

inline std::vector<Bytes> GuildWndFixture::Packets(std::function<void()> body) {
    Sent().clear();
    WithMode(std::move(body));
    return Sent();
}

inline Bytes GuildWndFixture::Request(std::uint16_t id, const std::vector<std::uint32_t>& words) {
    Bytes out = Head(id);
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return out;
}

}  // namespace guildtest
