// Selection lists, the NPC's text input, the server's sounds, account names,
// the whole friend list and the packet-encryption notice.
#include "zone/handlers/SelectionLists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/box/ErrorBox.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Message number that gives the list window its context value.
constexpr int kListContextMsg = 27;
constexpr int kListIds = 7;
// A friend record is two 4-byte ids and a 24-byte name, which makes the 32.
constexpr std::size_t kWaveField = 24, kNameField = 24, kFriendRecord = 32;
enum : int { kPlayOnce = 0, kRepeat = 1, kStopRepeat = 2 };

// Null means that CSoundMgr::PlayWave is used.
WavePlayer g_wavePlayer = nullptr;

// All waves of this handler go through here, so a player that was set replaces the sound manager
// for single and repeated sounds alike. The height is fixed at 0.
void Play(const char* name, float x, float z) {
    (g_wavePlayer ? g_wavePlayer : &CSoundMgr::PlayWave)(name, x, 0.0f, z, 250.0f, 40.0f, 1.0f);
}

// A text that fills its field has no closing zero, so the scan is bounded by n: 24 bytes without a
// zero give 24 characters, and the byte after the field is not read.
std::string Field(const char* at, std::size_t n) {
    std::size_t used = 0;
    while (used < n && at[used]) ++used;
    return std::string(at, used);
}

// A wave the server names is a plain file of the sound folder: no folder, drive or parent parts.
bool IsPlainWaveName(const std::string& name) {
    // "a.wav" passes, while "..\a.wav", "x/a.wav" and "c:a.wav" fail on their separator or colon.
    // An empty name fails too.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

namespace zone {
// Applies to later plays; null brings back the sound manager.
void SetWavePlayer(WavePlayer player) { g_wavePlayer = player; }
}  // namespace zone

// [2..29] seven ids (0: empty)
void CGameMode::OnSelectList(const char* packet) {
    UIWindow* list = nullptr;
    for (int i = 0; i < kListIds; ++i) {
        const std::uint32_t id = U32At(packet, 2 + 4 * static_cast<std::size_t>(i));
        // An empty slot is skipped and does not end the list: 5, 0, 7 adds 5 and 7.
        if (id == 0) continue;
        // The window is made at the first id that is not 0, so a packet of empty slots opens
        // nothing.
        if (!list && !(list = windowMgr.MakeWindow(WID_ITEMLIST99))) return;
        list->SendMsg(nullptr, UM_ADDITEM, static_cast<std::intptr_t>(id), 0, 0);
    }
}

// [2..3] length  [4..7] context value  [8..] i16 ids
void CGameMode::OnSelectList2(const char* packet) {
    const std::size_t count = RecordCount(packet, 8, 2);
    // Without ids no window is made, and the context value is dropped.
    if (count == 0) return;
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMLIST99);
    if (!list) return;
    // The context value goes to the window ahead of the ids.
    list->SendMsg(nullptr, kListContextMsg, static_cast<std::intptr_t>(U32At(packet, 4)), 0, 0);
    for (std::size_t i = 0; i < count; ++i)
        list->SendMsg(nullptr, UM_ADDITEM, static_cast<std::intptr_t>(I16At(packet, 8 + 2 * i)), 0, 0);
}

// [2..5] NPC id (0: none)
void CGameMode::OnNpcInputText(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    // An id other than 0 must belong to an actor in the current world, or no input opens. Id 0
    // skips this test and works without a world.
    if (id != 0 && !(m_world && m_world->FindActor(id))) return;
    if (UIWindow* input = windowMgr.MakeWindow(WID_NPCINPUTSTR))
        input->SendMsg(nullptr, UM_SETNAID, static_cast<std::intptr_t>(id), 0, 0);
}

// [2..25] wave name  [26] action  [27..30] interval in ms  [31..34] source actor id (0: none)
void CGameMode::OnSound(const char* packet) {
    const std::string name = Field(packet + 2, kWaveField);
    const std::uint32_t interval = U32At(packet, 27), sourceId = U32At(packet, 31);
    switch (U8At(packet, 26)) {
    case kPlayOnce: {
        if (!IsPlainWaveName(name)) return;
        const CGameActor* source = m_world ? m_world->FindActor(sourceId) : nullptr;
        const CUserPlayer* user = m_world ? m_world->m_player : nullptr;
        // The position is the user's minus the source's: a user at x 100 and a source at x 80 give
        // 20. If either actor is missing, the wave plays without an offset.
        if (source && user) Play(name.c_str(), user->m_pos.x - source->m_pos.x, user->m_pos.z - source->m_pos.z);
        else Play(name.c_str(), 0.0f, 0.0f);
        return;
    }
    case kRepeat: {
        if (!IsPlainWaveName(name)) return;
        // One record per wave and source: a repeat asked again restarts it.
        auto it = std::find_if(m_repeatSounds.begin(), m_repeatSounds.end(), [&](const RepeatSoundInfo& s) {
            return s.waveName == name && s.actorId == sourceId;
        });
        // The iterator from insert points at the new record, so the lines below fill a found
        // record and a new one in the same way.
        if (it == m_repeatSounds.end()) it = m_repeatSounds.insert(m_repeatSounds.end(), RepeatSoundInfo{});
        it->waveName = name;
        it->actorId = sourceId;
        it->interval = static_cast<std::int32_t>(interval);
        // The wave plays at once and the next time is one interval away: asked at 10000 with 3000,
        // it is due at 13000.
        it->nextTime = NowMs() + interval;
        Play(name.c_str(), 0.0f, 0.0f);
        return;
    }
    case kStopRepeat: {
        // A stop goes by the wave name alone and takes out the first record that matches; the
        // source id is not compared. An unknown name changes nothing.
        const auto it = std::find_if(m_repeatSounds.begin(), m_repeatSounds.end(),
                                     [&](const RepeatSoundInfo& s) { return s.waveName == name; });
        if (it != m_repeatSounds.end()) m_repeatSounds.erase(it);
        return;
    }
    default: return;
    }
}

// [2..5] account id  [6..29] account name
void CGameMode::OnAccountName(const char* packet) {
    const auto id = static_cast<std::int32_t>(U32At(packet, 2));
    g_session.m_accountNames.emplace_back(id, Field(packet + 6, kNameField));
    g_session.RemovePairsById(id);
}

// [2..3] length  [4..] records of 32: account id, character id, name[24]
void CGameMode::OnFriendList(const char* packet) {
    // The packet holds the whole list, so the old one goes first; a packet without records leaves
    // the user with no friends.
    g_session.ClearFriends();
    const std::size_t count = RecordCount(packet, 4, kFriendRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* record = packet + 4 + kFriendRecord * i;
        GroupMemberInfo member;
        member.valid = 1;
        member.accountId = I32At(record, 0);
        member.charId = I32At(record, 4);
        member.name = Field(record + 8, kNameField);
        // The record has no room for an online state, so friends are entered as offline.
        member.offline = 1;
        g_session.AddOrUpdateFriend(member);
    }
    // One redraw after the loop covers all the records, and also the case of an emptied list.
    g_session.RefreshMessengerWndFriend();
}

void CGameMode::OnNoPacketEncryption(const char*) { ErrorMsg("No Packet Encryption !!!"); }

// The packet is accepted and has no effect.
void CGameMode::OnIgnoredLooks(const char*) {}
