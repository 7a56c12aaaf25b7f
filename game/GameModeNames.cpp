// The game mode's name caches and the two paced name requests.
#include <cstring>

#include "game/GameMode.h"
#include "game/GameRequests.h"
#include "session/ModeMsgId.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"

namespace {

// Keeps names by id and requests missing ones, at most once per 2500 ms for an id unless its noted
// time is cleared. Lookups answer at once from the caches and give an empty name when none is
// held, so callers ask again later. The request times are the shared state: the Request methods
// write them, the Clear and Erase methods drop them, and the TimeSince methods read them.
constexpr std::uint32_t kNamePace = 2500;
constexpr std::uint16_t kActorNameRequest = 0x008c;
constexpr std::uint16_t kCharNameRequest = 0x00a2;

// One record of four empty strings is made on first use and not freed, so a reference to it stays
// valid for the rest of the run.
const std::vector<std::string>& EmptyNameRecord() {
    static const std::vector<std::string>* record = new std::vector<std::string>(4);
    return *record;
}

// [0..1] id  [2..9] filler  [10..13] id asked for
void SendNameRequest(std::uint16_t packetId, std::uint32_t id) {
    std::uint8_t packet[16] = {};
    packet[0] = static_cast<std::uint8_t>(packetId);
    packet[1] = static_cast<std::uint8_t>(packetId >> 8);
    FillRandomBytes(packet + 2, 8);
    std::memcpy(packet + 10, &id, 4);
    CGameMode::SendPacket(packet, GetPacketSize(packetId));
}

std::uint32_t Since(const std::map<std::uint32_t, std::uint32_t>& times, std::uint32_t id) {
    const auto it = times.find(id);
    // An id not asked for yet reports the full 2500, as if the wait were over.
    return it == times.end() ? kNamePace : NowMs() - it->second;
}

}  // namespace

// Reads the cache and sends no request, unlike GetCharName.
std::string CGameMode::GetActorName(std::uint32_t id) const {
    const auto it = m_actorNames.find(id);
    return it != m_actorNames.end() ? it->second : std::string();
}

const std::vector<std::string>& CGameMode::GetActorNameInfo(std::uint32_t id) {
    // A record still empty waits for its reply and counts as missing.
    const auto it = m_actorNameRecords.find(id);
    if (it != m_actorNameRecords.end() && !it->second.empty() && !it->second[0].empty()) return it->second;
    RequestActorName(id);
    return EmptyNameRecord();
}

void CGameMode::RequestActorName(std::uint32_t id) {
    if (id == 0) return;
    const auto it = m_actorNameRequestTimes.find(id);
    const std::uint32_t now = NowMs();
    // Asked for at 1000 ms, an id is refused at 3499 and goes out again at 3500.
    if (it != m_actorNameRequestTimes.end() && now - it->second < kNamePace) return;
    m_actorNameRequestTimes[id] = now;
    SendNameRequest(kActorNameRequest, id);
    // Four empty strings mark the record as waiting, so GetActorNameInfo treats it as missing;
    // names held before are lost here.
    m_actorNameRecords[id] = std::vector<std::string>(4);
    for (auto marked = m_markedActorIds.begin(); marked != m_markedActorIds.end(); ++marked) {
        if (*marked == id) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            m_markedActorIds.erase(marked);
            break;
        }
    }
}

std::string CGameMode::GetCharName(int charId) {
    const std::uint32_t id = static_cast<std::uint32_t>(charId);
    const auto it = m_charNames.find(id);
    if (it != m_charNames.end()) return it->second;
    RequestCharName(id);
    return std::string();
}

void CGameMode::RequestCharName(std::uint32_t id) {
    if (id == 0) return;
    const auto it = m_charNameRequestTimes.find(id);
    const std::uint32_t now = NowMs();
    if (it != m_charNameRequestTimes.end() && now - it->second < kNamePace) return;
    m_charNameRequestTimes[id] = now;
    SendNameRequest(kCharNameRequest, id);
}

void CGameMode::ClearActorNameRequest(std::uint32_t id) { m_actorNameRequestTimes.erase(id); }

void CGameMode::EraseCharNameRequest(std::uint32_t id) { m_charNameRequestTimes.erase(id); }

void CGameMode::ResolveNameWaiter(std::uint32_t id, const char* name) {
    const auto it = m_nameWaiters.find(id);
    if (it == m_nameWaiters.end()) return;
    const std::int32_t value = it->second;
    // The value is copied and the waiter removed before the message goes out, so a handler that
    // changes m_nameWaiters cannot upset this code.
    m_nameWaiters.erase(it);
    SendMsg(MM_ID_140, reinterpret_cast<std::intptr_t>(name ? name : ""), value, 0);
}

std::uint32_t CGameMode::TimeSinceActorNameRequest(std::uint32_t id) const { return Since(m_actorNameRequestTimes, id); }

std::uint32_t CGameMode::TimeSinceCharNameRequest(std::uint32_t id) const { return Since(m_charNameRequestTimes, id); }

std::uint32_t CGameMode::FindActorIdByName(const char* name) const {
    if (!name) return 0;
    // With equal names the first entry in the cache's order wins.
    for (const auto& entry : m_actorNames)
        if (entry.second == name) return entry.first;
    return 0;
}

// The leading :: picks the free function; without it the method would call itself.
std::uint8_t* CGameMode::FillRandomBytes(std::uint8_t* buffer, int n) { return ::FillRandomBytes(buffer, n); }
