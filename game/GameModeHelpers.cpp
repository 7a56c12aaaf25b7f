// Small services of the game mode for handlers, actors and windows (actor
// factories, item-use effects, marks, pick-ups, dragged names, checks) and
// the timed requests of the frame.
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/model/ModelActor.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/PlayerActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "actor/UITitleBox.h"

namespace {

// Both paces are compared with differences of NowMs(), so they count milliseconds: 5000 between
// emblem requests, 1000 before an account name is asked for again.
constexpr std::uint32_t kEmblemPace = 5000;
constexpr std::uint32_t kAccountNamePace = 1000;
constexpr std::uint32_t kBoostColour = 0xFFFF00;
constexpr int kCommandMessage = 6, kOwnGaugeControl = 34;
constexpr int kUsableItemId = 65535;

// Status types of the six queued raises, in the queue's order: strength,
// agility, luck, intelligence, vitality, dexterity.
constexpr std::uint16_t kRaiseTypes[6] = {13, 14, 18, 16, 15, 17};

// The three zeros are the offset from the listener, so the wave has no direction. The last three
// values match those that ProcessRepeatSounds passes for sounds placed at an actor.
void PlayUnplaced(const char* wave) { CSoundMgr::PlayWave(wave, 0.0f, 0.0f, 0.0f, 250.0f, 40.0f, 1.0f); }

// Item ids first..last start main effect effect (plus id - first when stepped)
// after the wave (null: none) and the extra effect (0: none).
struct ItemEffectRow {
    // Both ends are inclusive, and a row for a single item repeats its id. PlayItemUseEffect stops
    // at the first row that fits, so ranges should not overlap: a later row would never be reached
    // for a shared id.
    int first, last;
    // 0 means no main effect: the row then gives only its wave and its extra effect.
    int effect;
    const char* wave;
    int extra;
    // When set, consecutive items take consecutive effects. The row 12028 to 12033 with base 576
    // gives 576 for the first item, 578 for 12030 and 581 for the last, so widening such a range
    // also claims further effect numbers.
    bool stepped;
};

constexpr const char* kHermit = "storm_hermit_attack.wav";
constexpr const char* kHeal = "_heal_effect.wav";

// Order matters only where ranges overlap, as the table is searched from the top. An item found in
// no row has no wave or effect, apart from 12218, which PlayItemUseEffect handles before it looks
// here.
constexpr ItemEffectRow kItemEffects[] = {
    {517, 521, 7, nullptr, 0, false},       {526, 526, 7, nullptr, 0, false},     {528, 530, 7, nullptr, 0, false},
    {536, 544, 7, nullptr, 0, false},       {551, 553, 7, nullptr, 0, false},     {562, 567, 7, nullptr, 0, false},
    {570, 572, 7, nullptr, 0, false},       {575, 577, 7, nullptr, 0, false},     {580, 581, 7, nullptr, 0, false},
    {583, 586, 7, nullptr, 0, false},       {663, 663, 7, nullptr, 0, false},     {12017, 12017, 38, nullptr, 0, false},
    {12119, 12119, 51, kHermit, 0, false},  {12121, 12121, 52, kHermit, 0, false}, {12928, 12928, 86, nullptr, 0, false},
    {12120, 12120, 147, kHermit, 0, false}, {501, 501, 204, nullptr, 0, false},   {507, 507, 204, nullptr, 0, false},
    {545, 545, 204, nullptr, 0, false},     {569, 569, 204, nullptr, 0, false},   {578, 578, 204, nullptr, 0, false},
    {598, 598, 204, nullptr, 0, false},     {14601, 14601, 204, nullptr, 0, false}, {502, 502, 205, nullptr, 0, false},
    {579, 579, 205, nullptr, 0, false},     {599, 599, 205, nullptr, 0, false},   {12574, 12574, 205, nullptr, 0, false},
    {503, 503, 206, nullptr, 0, false},     {508, 508, 206, nullptr, 0, false},   {546, 546, 206, nullptr, 0, false},
    {11500, 11500, 206, nullptr, 0, false}, {504, 504, 207, nullptr, 0, false},   {509, 509, 207, nullptr, 0, false},
    {547, 547, 207, nullptr, 0, false},     {555, 557, 207, nullptr, 0, false},   {11501, 11501, 207, nullptr, 0, false},
    {11503, 11503, 207, nullptr, 0, false}, {505, 505, 208, nullptr, 0, false},   {510, 510, 208, nullptr, 0, false},
    {11502, 11502, 208, nullptr, 0, false}, {11504, 11504, 208, nullptr, 0, false}, {506, 506, 209, nullptr, 0, false},
    {511, 511, 209, nullptr, 0, false},     {512, 513, 210, nullptr, 0, false},   {515, 516, 210, nullptr, 0, false},
    {531, 532, 210, nullptr, 0, false},     {534, 535, 210, nullptr, 0, false},   {548, 550, 210, nullptr, 0, false},
    {574, 574, 210, nullptr, 0, false},     {582, 582, 210, nullptr, 0, false},   {682, 682, 210, nullptr, 0, false},
    {12342, 12342, 210, nullptr, 0, false}, {12344, 12344, 210, nullptr, 0, false}, {514, 514, 211, nullptr, 0, false},
    {533, 533, 211, nullptr, 0, false},     {568, 568, 211, nullptr, 0, false},   {607, 607, 211, nullptr, 0, false},
    {680, 680, 211, nullptr, 0, false},     {683, 683, 211, nullptr, 0, false},   {12333, 12333, 211, nullptr, 0, false},
    {12343, 12343, 211, nullptr, 0, false}, {12345, 12345, 211, nullptr, 0, false}, {12353, 12353, 211, nullptr, 0, false},
    {645, 645, 218, nullptr, 0, false},     {14509, 14509, 218, nullptr, 0, false}, {656, 656, 219, nullptr, 0, false},
    {14510, 14510, 219, nullptr, 0, false}, {657, 657, 220, nullptr, 0, false},   {14511, 14511, 220, nullptr, 0, false},
    {684, 684, 220, nullptr, 261, false},   {12315, 12315, 338, nullptr, 0, false}, {559, 560, 363, nullptr, 0, false},
    {11701, 11701, 363, nullptr, 0, false}, {558, 558, 364, nullptr, 0, false},   {561, 561, 364, nullptr, 0, false},
    {12237, 12237, 364, nullptr, 0, false}, {554, 554, 491, kHeal, 0, false},     {12122, 12124, 491, kHeal, 0, false},
    {12195, 12198, 491, kHeal, 0, false},   {12238, 12239, 491, kHeal, 0, false}, {685, 685, 492, nullptr, 0, false},
    {662, 662, 507, "effect\\mapae.wav", 0, false}, {12262, 12262, 507, "effect\\mapae.wav", 0, false},
    {12018, 12018, 508, "effect\\itempokjuk.wav", 0, false}, {573, 573, 509, nullptr, 0, false},
    {596, 597, 509, nullptr, 0, false},     {12234, 12234, 509, nullptr, 0, false},
    {12016, 12016, 519, "effect\\fast.wav", 0, false}, {12023, 12023, 545, "effect\\qv2effect.wav", 0, false},
    {12028, 12033, 576, nullptr, 0, true},  {12041, 12045, 593, nullptr, 0, false}, {12071, 12075, 593, nullptr, 0, false},
    {12202, 12202, 593, nullptr, 0, false}, {12250, 12250, 593, nullptr, 0, false}, {12046, 12050, 594, nullptr, 0, false},
    {12076, 12080, 594, nullptr, 0, false}, {12204, 12204, 594, nullptr, 0, false}, {12252, 12252, 594, nullptr, 0, false},
    {12051, 12055, 595, nullptr, 0, false}, {12081, 12085, 595, nullptr, 0, false}, {12207, 12207, 595, nullptr, 0, false},
    {12255, 12255, 595, nullptr, 0, false}, {12056, 12060, 596, nullptr, 0, false}, {12086, 12090, 596, nullptr, 0, false},
    {12203, 12203, 596, nullptr, 0, false}, {12251, 12251, 596, nullptr, 0, false}, {12061, 12065, 597, nullptr, 0, false},
    {12091, 12095, 597, nullptr, 0, false}, {12205, 12205, 597, nullptr, 0, false}, {12253, 12253, 597, nullptr, 0, false},
    {12066, 12070, 598, nullptr, 0, false}, {12096, 12100, 598, nullptr, 0, false}, {12206, 12206, 598, nullptr, 0, false},
    {12254, 12254, 598, nullptr, 0, false}, {12118, 12118, 603, kHermit, 0, false}, {12131, 12131, 612, nullptr, 0, false},
    {14546, 14550, 682, nullptr, 0, true},  {12310, 12311, 699, nullptr, 0, false}, {12316, 12316, 705, nullptr, 0, false},
    {12317, 12317, 706, "effect\\storm.wav", 0, false}, {12318, 12318, 707, nullptr, 0, false},
    {12326, 12326, 709, "effect\\pokjuk_jap.wav", 0, false},
    // Without a main effect: the wave alone, or two extra effects.
    {522, 522, 0, kHeal, 0, false},         {523, 523, 0, "effect\\EF_Blessing.wav", 0, false},
    {12027, 12027, 0, "wraith_die.wav", 0, false}, {12034, 12034, 0, "brute_warrior_breath.wav", 0, false},
};

// The experience-boost notices shown when the user uses the item.
struct BoostRow {
    int itemId;
    int msgText;
};
// Pairs an item id with the number of its text for GetMsgString. Item 12208, for example, shows
// text 1249.
constexpr BoostRow kBoostNotices[] = {{12208, 1249}, {12312, 1386}, {14532, 1384}, {14533, 1385}};

// The actor classes by the job's resource: a 3D model (".gr2") or a sprite.
struct ActorKindRow {
    // Both functions receive the resource name; the first row whose matches returns true makes the
    // actor.
    bool (*matches)(const std::string& resName);
    CGameActor* (*make)(const std::string& resName);
};
// The sprite row accepts every name, the empty one included, so it must stay last. A kind added
// after it would never be chosen.
const ActorKindRow kActorKinds[] = {
    {[](const std::string& res) { return res.find(".gr2") != std::string::npos; },
     [](const std::string& res) -> CGameActor* { return new CModelActor(res.c_str()); }},
    {[](const std::string&) { return true; }, [](const std::string&) -> CGameActor* { return new CNpcActor; }},
};

// Keeps the text behind the pointer that GetDragItemName returns. Each successful call overwrites
// it.
std::string g_dragItemName;

}  // namespace

// Sends at most one raise per status on each call, so a count of 3 needs three calls to drain.
// While the user is dead nothing is sent and the counts stay as they are.
void CGameMode::SendQueuedStatusRaises() {
    if (m_isDead) return;
    for (int stat = 0; stat < 6; ++stat) {
        if (m_pendingStatRaise[stat] == 0) continue;
        // [0..1] 0x00bb  [2..3] status type  [4] amount 1
        std::uint8_t packet[5] = {0xbb, 0x00};
        // The index into m_pendingStatRaise must follow the order of kRaiseTypes. For index 0 the
        // type is 13, and the finished packet reads bb 00 0d 00 01.
        PutLe(packet + 2, 2, kRaiseTypes[stat]);
        packet[4] = 1;
        // The length comes from the packet table rather than from the array, so the two have to
        // agree on 5 bytes.
        SendPacket(packet, GetPacketSize(0x00bb));
        --m_pendingStatRaise[stat];
    }
}

// Plays each sound whose time has come. A sound with actor id 0 has no place in the world; the
// others are heard from where their actor stands at that moment.
void CGameMode::ProcessRepeatSounds() {
    const std::uint32_t now = NowMs();
    for (RepeatSoundInfo& sound : m_repeatSounds) {
        if (now < sound.nextTime) continue;
        if (sound.actorId == 0) {
            PlayUnplaced(sound.waveName.c_str());
        } else if (const CGameActor* actor = m_world ? m_world->FindActor(sound.actorId) : nullptr) {
            // The offset is the user's position minus the actor's: a user at x 100 and an actor at
            // x 130 give -30. Without a user the offset stays zero and the sound plays as if
            // unplaced.
            const CUserPlayer* user = m_world->m_player;
            const float x = user ? user->m_pos.x - actor->m_pos.x : 0.0f;
            const float z = user ? user->m_pos.z - actor->m_pos.z : 0.0f;
            CSoundMgr::PlayWave(sound.waveName.c_str(), x, 0.0f, z, 250.0f, 40.0f, 1.0f);
        }
        // The timer also moves on when the actor was not found, so the sound is skipped for that
        // turn and tried again an interval later. Counting from now means missed turns are not
        // made up: with an interval of 2000, a sound due at 10000 but played at 10030 is next due
        // at 12030.
        sound.nextTime = now + static_cast<std::uint32_t>(sound.interval);
    }
}

// Asks again for account names still waiting for an answer, then copies the names already known
// into the matching records of the prohibition log.
void CGameMode::ResendAccountNameRequests() {
    auto& requests = g_session.m_accountNameRequests;
    if (requests.empty()) return;
    const std::uint32_t now = NowMs();
    // The count is taken before sending, so requests added during the loop wait for the next call.
    // The second test in the loop ends it if the list has become shorter meanwhile.
    const std::size_t count = requests.size();
    for (std::size_t i = 0; i < count && i < requests.size(); ++i) {
        // Each request carries the time it was last sent. The test is strict: after exactly 1000
        // ms it still waits, after 1001 it is sent again.
        if (now - requests[i].second <= kAccountNamePace) continue;
        SendMsg(MM_REQ_PKT_01DF, requests[i].first, 0, 0);
        requests[i].second = now;
    }
    // The record's field is fixed: a longer name from the server is cut there and keeps its terminator.
    for (ChatBanRecord& record : g_session.m_prohibitionLog)
        for (const auto& name : g_session.m_accountNames)
            if (name.first == record.m_actorId) SetChatBanText(record.m_accountName, name.second.c_str());
}

// Asks for one emblem at a time. The front entry is not removed here, so the same id is requested
// again at each pace until something else changes the queue.
void CGameMode::ProcessEmblemRequests() {
    const std::uint32_t now = NowMs();
    // With a last request at 20000, the next one goes out at 25001 at the earliest.
    if (m_emblemRequests.empty() || !(now > m_lastEmblemRequestTime + kEmblemPace)) return;
    SendMsg(MM_REQ_GUILD_0151, m_emblemRequests.front(), 0, 0);
    m_lastEmblemRequestTime = now;
}

// Finds the actor, shows the boost notice if it is the user's own, then plays the item's wave and
// effects on it. An actor that cannot be found ends the call before anything is shown or played.
void CGameMode::PlayItemUseEffect(int itemId, std::uint32_t actorId) {
    CGameActor* target = nullptr;
    // The session keeps the user's id as a signed number, so the unsigned id is converted before
    // the comparison.
    if (static_cast<std::int32_t>(actorId) == g_session.m_userActorId) {
        target = m_world ? m_world->m_player : nullptr;
        if (!target) return;
        for (const BoostRow& row : kBoostNotices)
            if (row.itemId == itemId) windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(row.msgText)),
                                                        kBoostColour, 7, 0);
    } else {
        target = m_world ? m_world->FindActor(actorId) : nullptr;
        if (!target) return;
    }
    // This item starts two effects side by side and plays no wave. They are launched without first
    // ending running ones, unlike the main effect of a table row.
    if (itemId == 12218) {
        target->LaunchEffect(375);
        target->LaunchEffect(440);
        return;
    }
    for (const ItemEffectRow& row : kItemEffects) {
        if (itemId < row.first || itemId > row.last) continue;
        if (row.wave) PlayUnplaced(row.wave);
        // The extra effect is launched before the main one and without the restart below. Item 684
        // is the one row using it: 261 first, then 220.
        if (row.extra) target->LaunchEffect(row.extra);
        if (row.effect == 0) return;
        // For item 14548 in the stepped row that begins at 14546 with 682, this gives 684.
        const int effect = row.stepped ? row.effect + (itemId - row.first) : row.effect;
        // A repeated use restarts the effect rather than stacking it.
        for (int guard = 0; target->HasEffect(effect) && guard < 64; ++guard)
            target->SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0);
        // The loop above ends every running copy of the effect first, but gives up after 64 tries,
        // so an effect that does not go away cannot hang the game.
        target->LaunchEffect(effect);
        return;
    }
}

// Chooses the class by the job's resource name through kActorKinds. The actor is newly allocated
// and not stored here, so the caller takes it over.
CGameActor* CGameMode::CreateActorForJob(int job) {
    const char* res = g_session.GetJobResName(job);
    // A std::string must not be built from a null pointer. A job without a resource name becomes
    // an empty string and so gets a sprite actor.
    const std::string resName = res ? res : "";
    for (const ActorKindRow& kind : kActorKinds)
        if (kind.matches(resName)) return kind.make(resName);
    // Not reached while the last row of kActorKinds accepts every name.
    return nullptr;
}

// Chooses by job number alone, without looking at the resource, so it never makes a CModelActor.
// The player test comes first and wins over the ranges below.
CGameActor* CGameMode::CreateActorByJob(int job) {
    if (IsPlayerJob(job)) return new CPlayerActor;
    // Jobs below 45 and job 1000 itself fall outside both ranges. Unless they are player jobs the
    // result is null, which callers have to check.
    if ((job >= 45 && job <= 999) || job > 1000) return new CNpcActor;
    return nullptr;
}

bool CGameMode::IsPickupPending(std::uint32_t id) const {
    for (std::uint32_t pending : m_pendingPickups)
        if (pending == id) return true;
    return false;
}

// Duplicates are kept on purpose of the count: each request adds an entry, and ClearPickupPending
// takes away one at a time.
void CGameMode::AddPickupPending(std::uint32_t id) { m_pendingPickups.push_back(id); }

// The first entry only: an id requested twice stays pending once more.
void CGameMode::ClearPickupPending(std::uint32_t id) {
    for (auto it = m_pendingPickups.begin(); it != m_pendingPickups.end(); ++it)
        if (*it == id) {
            // Erasing invalidates the iterator, so the function must leave the loop at once.
            m_pendingPickups.erase(it);
            return;
        }
}

// Type 1 looks the name up in the inventory, type 2 in the equipment slots, and other types use
// the name stored with the drag. Null means there is no name to show. The returned text lasts
// until the next successful call, so a caller that needs it longer must copy it.
const char* CGameMode::GetDragItemName() const {
    const DragInfo& drag = m_dragInfo;
    if (drag.m_dragType == 1 || drag.m_dragType == 2) {
        // An inventory entry can be gone while its drag is still recorded, so its presence is
        // tested before it is read.
        if (drag.m_dragType == 1 && !g_session.HasInventoryItem(drag.m_dragIndex)) return nullptr;
        const ItemInfo item = drag.m_dragType == 1 ? g_session.GetInventoryItem(drag.m_dragIndex)
                                                   : g_session.GetEquipSlotItem(drag.m_dragSlot);
        if (item.m_itemName.empty()) return nullptr;
        // The item is a local copy that ends with this block, so its name is moved to storage that
        // outlives the call.
        g_dragItemName = item.m_itemName;
        return g_dragItemName.c_str();
    }
    if (drag.m_dragName.empty()) return nullptr;
    g_dragItemName = drag.m_dragName;
    return g_dragItemName.c_str();
}

// Refuses on maps carrying any of the three flags, then asks whether at least one item of the
// fixed id kUsableItemId is held. Without a world only the second test counts.
bool CGameMode::IsSelectedItemUsable() const {
    if (m_world && (m_world->m_isPvpMap || m_world->m_isFreeAttackMap || m_world->m_mapFlag3)) return false;
    return g_session.GetInventoryItemById(kUsableItemId).m_num >= 1;
}

// An inventory entry with a count of 0 does not count as having the item, and the search goes on
// past it.
bool CGameMode::HasItemId(int itemId) const {
    for (const ItemInfo& item : g_session.m_inventory)
        if (item.GetItemId() == itemId && item.m_num > 0) return true;
    return false;
}

// Either window may be absent, and each is handled on its own. The messenger window is told
// through a command message that carries the user's actor id.
void CGameMode::RefreshOwnHpGauge() {
    if (m_ownGaugeWnd) m_ownGaugeWnd->Invalidate();
    if (UIWindow* messenger = windowMgr.GetWindow(WID_MESSENGERGROUP))
        messenger->SendMsg(nullptr, kCommandMessage, kOwnGaugeControl, g_session.m_userActorId, 0);
}

// A nonzero flag or a modal box already held suppresses both the message and the quit request.
void CGameMode::ReportConnectFailure(int flag) {
    if (flag || windowMgr.IsModalBoxHeld()) return;
    windowMgr.ErrorMsg(GetMsgString(1), 1, 0, 1, 0, "message");
    SendMsg(MM_QUIT, 0, 0, 0);
}

namespace {
// Marks are not put over administrators, nor, unless the user is one, over hidden actors.
bool MayMark(const CGameActor& actor) {
    // This test comes first, so even an administrator sees no marks over other administrators.
    if (IsAdminAccount(actor.m_id)) return false;
    if (IsAdminAccount(static_cast<std::uint32_t>(g_session.m_userActorId))) return true;
    return !IsOptionCloak(actor.m_option) && !IsOptionHide(actor.m_option) && !IsOptionHide2(actor.m_option);
}

// Sets the window up before handing it to the window manager, then records it in the actor's slot.
// The slot is a reference, and callers must make sure it is empty, as an earlier pointer would be
// overwritten.
void AttachMark(UIWindow*& slot, UIWindow* mark, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    mark->SendMsg(nullptr, UM_SETWNDINFO, a, b, c);
    windowMgr.AddWindow(mark);
    slot = mark;
}
}  // namespace

void CGameMode::AttachEmblemMark(CGameActor* actor, int guildId, int emblemVersion) {
    // A guild id of 0 gets no mark. An actor that already has an emblem window keeps it, so a new
    // guild or emblem version changes nothing here until the slot is cleared.
    if (!actor || guildId == 0 || actor->m_emblemWnd || !MayMark(*actor)) return;
    AttachMark(actor->m_emblemWnd, new UIEmblemMarkWnd, actor->m_id, guildId, emblemVersion);
}

void CGameMode::AttachBattlefieldMark(CGameActor* actor) {
    // The filled slot prevents a second mark when this is called repeatedly for the same actor.
    if (!actor || actor->m_battleMarkWnd || !MayMark(*actor)) return;
    AttachMark(actor->m_battleMarkWnd, new UIBattlefieldMarkWnd, actor->m_id, 0, 0);
}

// Returns a pointer into the stored entry, not a copy, or null when the id has no mark. It must
// not be used after that entry is removed from m_npcMarks.
const std::int16_t* CGameMode::FindNpcMark(std::uint32_t id) const {
    const auto it = m_npcMarks.find(id);
    return it == m_npcMarks.end() ? nullptr : it->second.values;
}
