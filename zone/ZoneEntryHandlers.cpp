// The actor entry handlers: every stand, spawn and move entry version runs
// one entry procedure with the steps of its row; the named, oldest and NPC
// entries have their own short procedures; dropped items make ground items.
#include <array>
#include <string>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "app/config/ClientInfo.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "zone/EntryLayout.h"
#include "zone/ZoneEntryServices.h"
#include "zone/ZoneRows.h"

namespace {

// The optional steps of the entry procedure.
enum : std::uint16_t {
    kSync = 1 << 0,          // the server clock from the move's start tick
    kObjectType = 1 << 1,    // object type kept on a new actor; type 9 is never a player
    kLevel = 1 << 2,         // the level word into the actor
    kStyle = 1 << 3,         // the sign-box style word into the actor
    kGuildBefore = 1 << 4,   // a known actor's guild before its message, when it has none
    kPetGuildCheck = 1 << 5, // a known pet keeps its look while it has a guild
    kAppear = 1 << 6,        // appear effect on a new player
    kGuildOnNew = 1 << 7,    // a new actor's guild
    kTracked = 1 << 8,       // a new party or guild member is tracked
    kPositions = 1 << 9,     // a tracked actor's cell into the position maps
    kName = 1 << 10,         // the name behind the fixed part into the name cache
    kByKind = 1 << 11,       // players get the newer messages, other actors the older ones
    kGuildAfter = 1 << 12,   // the oldest move entry: the guild after the message
};

// knownMsg goes to an actor already in the world and newMsg to one just made. appearKind travels
// with newMsg; a known actor gets 0 in its place. The layout is held by reference, so it must live
// as long as the row.
struct EntryRow {
    const EntryLayout& layout;
    int knownMsg, newMsg, appearKind;
    std::uint16_t steps;
};

const EntryRow kSpawnEntry{entry_layout::kSpawn, AM_STAND_ENTRY, AM_NEW_ENTRY, 2, kGuildBefore | kAppear | kGuildOnNew};
// The second-form messages here are for players; RunEntry turns them into the first forms for
// other actors. The guild steps are absent from the spawn and stand rows that use these forms.
const EntryRow kSpawnEntry2{entry_layout::kSpawn2, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 2, kAppear | kTracked};
const EntryRow kSpawnEntry3{entry_layout::kSpawn3, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 2, kLevel | kAppear | kTracked};
const EntryRow kSpawnEntry4{entry_layout::kSpawn4, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 2,
                            kLevel | kStyle | kAppear | kTracked};
const EntryRow kStandEntry2{entry_layout::kStand2, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 0, kTracked};
const EntryRow kStandEntry3{entry_layout::kStand3, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 0, kTracked};
const EntryRow kStandEntry4{entry_layout::kStand4, AM_STAND_ENTRY2, AM_NEW_ENTRY2, 0, kStyle | kTracked};
const EntryRow kStandEntry5{entry_layout::kStand5, AM_STAND_ENTRY, AM_NEW_ENTRY, 0,
                            kObjectType | kGuildBefore | kGuildOnNew};
// kByKind makes the messages named here those of non-players: a known player gets AM_STAND_ENTRY2
// and a new one AM_NEW_ENTRY2 instead.
const EntryRow kStandEntry6{entry_layout::kStand6, AM_STAND_ENTRY, AM_NEW_ENTRY, 0,
                            kObjectType | kStyle | kGuildBefore | kGuildOnNew | kTracked | kByKind};
// Shared by the numbered move rows. kTracked marks a new actor and kPositions later refreshes its
// cell, so dropping the first would leave actors made by these rows unmarked for the second.
constexpr std::uint16_t kMoveSteps = kSync | kPetGuildCheck | kTracked | kPositions;
const EntryRow kMoveEntry2{entry_layout::kMove2, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0, kMoveSteps};
const EntryRow kMoveEntry3{entry_layout::kMove3, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0,
                           kMoveSteps | kObjectType | kLevel};
const EntryRow kMoveEntry4{entry_layout::kMove4, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0,
                           kMoveSteps | kObjectType | kLevel};
// The one row with kName. It belongs to id 0x07f7, whose stated length lets the reader find how
// far the name runs.
const EntryRow kMoveEntry5{entry_layout::kMove5, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0,
                           kMoveSteps | kObjectType | kLevel | kStyle | kName};
const EntryRow kMoveEntry6{entry_layout::kMove6, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0,
                           kMoveSteps | kObjectType | kLevel};
const EntryRow kMoveEntry7{entry_layout::kMove7, AM_MOVE_ENTRY2, AM_PLACED_MOVE_ENTRY2, 0,
                           kMoveSteps | kObjectType | kLevel | kStyle};
// The oldest versions: no clock, level, style, tracked or position steps on the stand entry.
const EntryRow kOldStandEntry{entry_layout::kOldStand, AM_STAND_ENTRY, AM_NEW_ENTRY, 0,
                              kObjectType | kGuildBefore | kGuildOnNew};
const EntryRow kOldMoveEntry{entry_layout::kOldMove, AM_MOVE_ENTRY, AM_PLACED_MOVE_ENTRY, 0,
                             kSync | kPetGuildCheck | kGuildAfter};

// Unsigned bytes matter when they are joined into words: a plain char of 0x80 or more could
// sign-extend and set the upper bits.
const std::uint8_t* Bytes(const char* packet) { return reinterpret_cast<const std::uint8_t*>(packet); }
// Little-endian: bytes 0x45 0x00 at offset 2 give 69. Valid for variable packets alone, since a
// fixed packet has other data at that offset.
std::size_t StatedLength(const char* packet) { return Bytes(packet)[2] | Bytes(packet)[3] << 8; }

// A variable packet's stated length (the dispatcher guarantees the fixed part), else the fixed size.
std::size_t PacketLength(const EntryLayout& layout, const char* packet, bool variable) {
    return variable ? StatedLength(packet) : layout.fixedSize;
}

// Accessory 2 the high half, accessory 3 the low half (never sign-extended).
int RebuiltGuildId(const EntryValues& v) {
    // With accessory 2 at 2 and accessory 3 at -1 the result is 0x0002FFFF, or 196607. Without the
    // mask the -1 would set all upper bits and wipe out the high half.
    return static_cast<int>(static_cast<std::uint32_t>(v.accessory2) << 16 |
                            (static_cast<std::uint32_t>(v.accessory3) & 0xFFFF));
}

// Both ends are excluded, so this accepts 46 to 3999. Job 45 is made as a non-player by RunEntry
// but gets no guild through this test.
bool IsGuildJob(int job) { return job > 45 && job < 4000; }

// The record's address travels as an integer parameter. The records are locals of the calling
// handler, so the address is good only until that handler returns.
void SendEntry(CGameActor& actor, int message, const void* record, int appearKind) {
    actor.SendMsg(nullptr, message, reinterpret_cast<std::intptr_t>(record), appearKind, 0);
}

// The same pointer goes into both lists, so the handlers call this once per new actor; a second
// call would list it twice.
void AddToWorld(CWorld& world, CGameActor* actor) {
    world.m_actors.push_back(actor);
    world.m_objects.push_back(actor);
}

// A pet (head 100): the user's own pet's accessory into the session; the accessory's look.
void ApplyPet(CGameActor& actor, const EntryValues& v, bool guildCheck) {
    if (v.head != 100) return;
    // The session's accessory is updated even when the guild check below leaves the look alone.
    // Accessory 0 is stored too, but does not change the look.
    if (v.id == g_session.m_petActorId) g_session.m_petAccessory = v.accessory1;
    if (v.accessory1 != 0 && (!guildCheck || actor.GetGuildId() == 0))
        actor.SetActRes(CSession::GetPetAccessoryAct(v.accessory1).c_str());
}

// The job is read from the actor and not from the packet, and RunEntry calls this after sending
// the entry message. An actor that already has an emblem window is left as it is, so repeated
// entries do not attach a second mark.
void MaybeEmblemMark(CGameMode& mode, CGameActor& actor, const EntryValues& v) {
    const int job = actor.GetJob();
    if (ActorHost().IsFreeAttackMap() && v.head != 100 && !actor.m_emblemWnd &&
        (CSession::IsPlayerJobId(job) || CSession::IsJob1285To1287(job)))
        ZoneEntryServices().AttachEmblemMark(mode, actor, v.guildId, v.emblemVersion);
}

// RunEntry calls this before the message for a known actor and after it for a new one. hasStyle
// guards the style, so a packet without that word leaves the actor's present style in place.
void StoreWords(CGameActor& actor, const EntryValues& v, std::uint16_t steps) {
    if (steps & kLevel) actor.m_level = static_cast<std::int16_t>(v.level);
    if ((steps & kStyle) && v.hasStyle) actor.m_signStyle = static_cast<std::int16_t>(v.style);
}

void CacheName(CGameMode& mode, const EntryValues& v, bool keepCached) {
    if (!v.name) return;
    // Indexing creates an empty entry for a new id, which is why an empty string counts as not
    // cached below. With keepCached a name already present wins over the packet's.
    std::string& cached = mode.m_actorNames[static_cast<std::uint32_t>(v.id)];
    if (keepCached && !cached.empty()) return;
    // The length is given explicitly, so the copy does not depend on a terminator in the packet.
    cached.assign(v.name, v.nameLength);
}

// count looks without inserting, so asking about a stranger adds no entry to either map.
bool IsTrackedId(const CGameMode& mode, int id) {
    return mode.m_partyPositions.count(id) != 0 || mode.m_guildPositions.count(id) != 0;
}

// Non-player actors take only the first forms of the stand and new entry
// messages: given the second forms they would never take their id or place.
int FirstForm(int message) {
    if (message == AM_STAND_ENTRY2) return AM_STAND_ENTRY;
    if (message == AM_NEW_ENTRY2) return AM_NEW_ENTRY;
    return message;
}

// One record of either form, filled from the values; the sex may still be cleared.
struct EntryRecords {
    // Both forms are built from the same values and isMove picks the one to send. Get returns a
    // pointer into this object, so the object must outlive the message.
    ActorEntryRecord stand;
    ActorMoveEntryRecord move;
    bool isMove;
    const void* Get() const { return isMove ? static_cast<const void*>(&move) : &stand; }
    // Clears both forms, so the caller need not know which one Get will return.
    void ClearSex() { stand.m_sex = move.m_sex = 0; }
};

// Reads the packet into values, does the steps that need no world, then splits on whether the id
// is already in sight. A known actor is updated in place; an unknown one is made as a player or
// non-player, listed in the world and sent its first message. Both paths end in ApplyEffectState.
// The order around SendEntry differs between the paths, so a step moved across it may act on other
// actor state.
void RunEntry(CGameMode& mode, const EntryRow& row, const char* packet, bool variable) {
    const EntryLayout& layout = row.layout;
    EntryValues v{};
    // A packet that cannot be read changes nothing, not even the name cache or the clock.
    if (!ReadEntry(layout, Bytes(packet), PacketLength(layout, packet, variable), &v)) return;
    // The name and the clock are taken before the world check, so they are kept even when there is
    // no world to put the actor in.
    if (row.steps & kName) CacheName(mode, v, true);
    if (row.steps & kSync) g_session.SyncServerTime(static_cast<std::uint32_t>(v.moveStartTime));
    EntryRecords records{ToStandRecord(v), ToMoveRecord(v), layout.form == EntryForm::Move};
    CWorld* world = mode.GetWorld();
    if (!world) return;
    // This id, joined from two accessory words, is the one for SetGuildEmblem. The emblem mark
    // uses v.guildId instead.
    const int guildId = RebuiltGuildId(v);
    const bool isMove = records.isMove;
    if (CGameActor* actor = world->FindActor(static_cast<std::uint32_t>(v.id))) {
        StoreWords(*actor, v, row.steps);
        // Only fills a gap: a known actor that already has a guild keeps it, and a rebuilt id of 0
        // does not clear one.
        if ((row.steps & kGuildBefore) && IsGuildJob(actor->GetJob()) && guildId != 0 && actor->GetGuildId() == 0)
            actor->SetGuildEmblem(guildId, v.shield);
        // A standing pet gets its look before the message, a moving one after it. No stand or
        // spawn row has kPetGuildCheck, so the guild test applies to moves alone.
        if (!isMove) ApplyPet(*actor, v, row.steps & kPetGuildCheck);
        // Judged by the job the actor has before this message, not by the job in the packet.
        const bool player = CSession::IsPlayerJobId(actor->GetJob());
        int message = row.knownMsg;
        if ((row.steps & kByKind) && player) message = AM_STAND_ENTRY2;
        // Runs after the kByKind choice so that it has the last word: a non-player ends with
        // AM_STAND_ENTRY even where the row names AM_STAND_ENTRY2. Move messages pass through
        // unchanged.
        if (!player) message = FirstForm(message);
        SendEntry(*actor, message, records.Get(), 0);
        // The job is asked again here because the message has been handled in between. Unlike
        // kGuildBefore, this replaces a guild the actor already has.
        if ((row.steps & kGuildAfter) && IsGuildJob(actor->GetJob()) && guildId != 0)
            actor->SetGuildEmblem(guildId, v.shield);
        if (isMove) ApplyPet(*actor, v, row.steps & kPetGuildCheck);
        MaybeEmblemMark(mode, *actor, v);
        // Stores the cell the move leads to, not the one it starts from. find is used so that only
        // members already listed are updated.
        if ((row.steps & kPositions) && actor->m_tracked) {
            const auto party = mode.m_partyPositions.find(v.id);
            if (party != mode.m_partyPositions.end()) party->second.x = v.dstX, party->second.y = v.dstY;
            const auto guild = mode.m_guildPositions.find(v.id);
            if (guild != mode.m_guildPositions.end()) guild->second.x = v.dstX, guild->second.y = v.dstY;
        }
    } else {
        const int job = static_cast<std::int16_t>(v.job);
        // Three ways to be a non-player: a job from 45 to 3999, object type 9 in rows that use the
        // type, or a companion job. Job 44 gives a player and job 45 a non-player, unless one of
        // the other two tests decides first.
        const bool nonPlayer = (job >= 45 && job < 4000) || ((row.steps & kObjectType) && v.objectType == 9) ||
                               IsCompanionJob(v.job);
        CGameActor* made = nullptr;
        if (nonPlayer) {
            // The presence flags are set before the actor is made, so they stand even if the
            // factory returns null.
            if (g_session.IsOwnHomunculus(v.id)) g_session.m_isHomunculusPresent = 1;
            if (g_session.IsOwnMercenary(v.id)) g_session.m_isMercenaryPresent = 1;
            made = ZoneEntryServices().MakeForJob(mode, v.job);
            records.ClearSex();
        } else {
            made = ZoneEntryServices().MakePlayer();
        }
        // The factory may return null for a job. The actor steps are then skipped, but
        // ApplyEffectState below is still called with the id.
        if (made) {
            // For a new pet the look is applied before the first message, for move entries too,
            // and without the guild check.
            ApplyPet(*made, v, false);
            if (row.steps & kObjectType) made->m_objectType = static_cast<std::uint8_t>(v.objectType);
            // The actor is in both world lists before it handles its first message.
            AddToWorld(*world, made);
            int message = row.newMsg;
            if ((row.steps & kByKind) && !nonPlayer) message = AM_NEW_ENTRY2;
            if (nonPlayer) message = FirstForm(message);
            SendEntry(*made, message, records.Get(), row.appearKind);
            StoreWords(*made, v, row.steps);
            // Bit 0x40 of the option word suppresses the effect, so option 0x42 shows none; so
            // does an id that IsAdminAccount accepts.
            if ((row.steps & kAppear) && !nonPlayer && !IsAdminAccount(static_cast<std::uint32_t>(v.id)) &&
                !(v.option & 0x40))
                made->LaunchEffect(344);
            // kGuildAfter sets a guild here only when the message left the actor without one;
            // kGuildOnNew below does not ask.
            if ((row.steps & kGuildAfter) && IsGuildJob(made->GetJob()) && guildId != 0 && made->GetGuildId() == 0)
                made->SetGuildEmblem(guildId, v.shield);
            MaybeEmblemMark(mode, *made, v);
            if ((row.steps & kGuildOnNew) && IsGuildJob(made->GetJob()) && guildId != 0)
                made->SetGuildEmblem(guildId, v.shield);
            // The mark is what lets a later move entry refresh this member's cell in the position
            // maps.
            if ((row.steps & kTracked) && IsTrackedId(mode, v.id)) made->SetTracked(1);
        }
    }
    // Reached by known, new and unmade actors alike, but not when the read failed or there is no
    // world.
    ZoneEntryServices().ApplyEffectState(mode, static_cast<std::uint32_t>(v.id), v.option, v.level, v.effectState);
}

// 0x07f8 and 0x07f9: the object type decides the kind; the name always replaces the cached one.
void RunNamedEntry(CGameMode& mode, const EntryLayout& layout, const char* packet, bool spawn) {
    EntryValues v{};
    if (!ReadEntry(layout, Bytes(packet), StatedLength(packet), &v)) return;
    CacheName(mode, v, false);
    CWorld* world = mode.GetWorld();
    if (!world) return;
    // Type 0 alone makes a player here. RunEntry goes by the job instead, so the two can sort the
    // same job differently.
    const bool player = v.objectType == 0;
    ActorEntryRecord record = ToStandRecord(v);
    // For a non-player the shield field carries the emblem version, the same value that goes to
    // SetGuildEmblem below.
    if (!player) record.m_shield = v.emblemVersion;
    CGameActor* actor = world->FindActor(static_cast<std::uint32_t>(v.id));
    const bool isNew = actor == nullptr;
    if (isNew) {
        actor = player ? ZoneEntryServices().MakePlayer() : ZoneEntryServices().MakeForJob(mode, v.job);
        // Ends the whole entry, so unlike RunEntry no effect state is applied for an actor that
        // could not be made.
        if (!actor) return;
        if (!player) record.m_sex = 0;
        actor->m_objectType = static_cast<std::uint8_t>(v.objectType);
    }
    // A stand entry leaves the level alone; a spawn entry sets it before the message for known and
    // new actors.
    if (spawn) actor->m_level = static_cast<std::int16_t>(v.level);
    if (player) {
        actor->m_signStyle = static_cast<std::int16_t>(v.style);
        if (isNew) {
            SendEntry(*actor, AM_NEW_ENTRY2, &record, spawn ? 2 : 0);
            if (IsTrackedId(mode, v.id)) actor->SetTracked(1);
            // A spawned player joins the world after its message, a spawned non-player before it.
            // Each new actor must take exactly one of the three AddToWorld calls in this
            // procedure.
            if (spawn) AddToWorld(*world, actor);
        } else {
            SendEntry(*actor, AM_STAND_ENTRY2, &record, 0);
        }
        if (ActorHost().IsFreeAttackMap() && !actor->m_emblemWnd)
            ZoneEntryServices().AttachEmblemMark(mode, *actor, v.guildId, v.emblemVersion);
    } else {
        // A pet is known by object type 7 here, not by head 100, and its look is applied without
        // regard to a guild.
        if (v.objectType == 7) {
            if (v.id == g_session.m_petActorId) g_session.m_petAccessory = v.accessory1;
            if (v.accessory1 != 0) actor->SetActRes(CSession::GetPetAccessoryAct(v.accessory1).c_str());
        }
        // Set for known companions as well as new ones; RunEntry does so for new ones only.
        if (v.objectType == 8 && g_session.IsOwnHomunculus(v.id)) g_session.m_isHomunculusPresent = 1;
        if (v.objectType == 9 && g_session.IsOwnMercenary(v.id)) g_session.m_isMercenaryPresent = 1;
        if (isNew) {
            if (spawn) AddToWorld(*world, actor);
            SendEntry(*actor, AM_NEW_ENTRY, &record, spawn ? 1 : 0);
        } else {
            SendEntry(*actor, AM_STAND_ENTRY, &record, 0);
        }
        // Uses the packet's job, where MaybeEmblemMark asks the actor for its own.
        if (CSession::IsJob1285To1287(v.job) && ActorHost().IsFreeAttackMap() && !actor->m_emblemWnd)
            ZoneEntryServices().AttachEmblemMark(mode, *actor, v.guildId, v.emblemVersion);
        const int guildId = RebuiltGuildId(v);
        // A new actor takes the guild at once; a known one only when it has none. No job test
        // applies here.
        if (guildId != 0 && (isNew || actor->GetGuildId() == 0)) actor->SetGuildEmblem(guildId, v.emblemVersion);
    }
    // The stand entry adds a new actor to the world last.
    if (isNew && !spawn) AddToWorld(*world, actor);
    ZoneEntryServices().ApplyEffectState(mode, static_cast<std::uint32_t>(v.id), v.option, v.level, v.effectState);
}

}  // namespace

// The last argument tells whether the packet states its own length. With false the layout's fixed
// size bounds the read, and the bytes at offset 2 are not taken as a length.
void CGameMode::OnActorSpawnEntry(const char* p) { RunEntry(*this, kSpawnEntry, p, false); }
void CGameMode::OnActorSpawnEntry2(const char* p) { RunEntry(*this, kSpawnEntry2, p, false); }
void CGameMode::OnActorSpawnEntry3(const char* p) { RunEntry(*this, kSpawnEntry3, p, false); }
void CGameMode::OnActorSpawnEntry4(const char* p) { RunEntry(*this, kSpawnEntry4, p, false); }
void CGameMode::OnActorStandEntry2(const char* p) { RunEntry(*this, kStandEntry2, p, false); }
void CGameMode::OnActorStandEntry3(const char* p) { RunEntry(*this, kStandEntry3, p, false); }
void CGameMode::OnActorStandEntry4(const char* p) { RunEntry(*this, kStandEntry4, p, false); }
void CGameMode::OnActorStandEntry5(const char* p) { RunEntry(*this, kStandEntry5, p, true); }
void CGameMode::OnActorStandEntry6(const char* p) { RunEntry(*this, kStandEntry6, p, true); }
void CGameMode::OnActorMoveEntry2(const char* p) { RunEntry(*this, kMoveEntry2, p, false); }
void CGameMode::OnActorMoveEntry3(const char* p) { RunEntry(*this, kMoveEntry3, p, false); }
// 0x02ec (67 bytes, no name, no style) and 0x07f7 (its length at offset 2, the name from offset 69).
void CGameMode::OnActorMoveEntry4(const char* p) {
    // The id is the first word of the packet, low byte first: 0xf7 0x07 gives 0x07f7. It must pick
    // the row and the length rule together, as 0x02ec has no length word.
    const bool named = (Bytes(p)[0] | Bytes(p)[1] << 8) == 0x07f7;
    RunEntry(*this, named ? kMoveEntry5 : kMoveEntry4, p, named);
}
void CGameMode::OnActorMoveEntry6(const char* p) { RunEntry(*this, kMoveEntry6, p, true); }
void CGameMode::OnActorMoveEntry7(const char* p) { RunEntry(*this, kMoveEntry7, p, true); }
void CGameMode::OnActorStandEntry(const char* p) { RunEntry(*this, kOldStandEntry, p, false); }
void CGameMode::OnActorMoveEntry(const char* p) { RunEntry(*this, kOldMoveEntry, p, false); }
void CGameMode::OnNamedSpawnEntry(const char* p) { RunNamedEntry(*this, entry_layout::kNamedSpawn, p, true); }
void CGameMode::OnNamedStandEntry(const char* p) { RunNamedEntry(*this, entry_layout::kNamedStand, p, false); }

// 0x007c: always made by the actor factory; a new actor starts translucent.
void CGameMode::OnNpcSpawnEntry(const char* p) {
    EntryValues v{};
    // The read comes first and the world test second; either failing leaves everything untouched.
    if (!ReadEntry(entry_layout::kOldNpcSpawn, Bytes(p), entry_layout::kOldNpcSpawn.fixedSize, &v) || !m_world) return;
    ActorEntryRecord record = ToStandRecord(v);
    const int guildId = RebuiltGuildId(v);
    CGameActor* actor = m_world->FindActor(static_cast<std::uint32_t>(v.id));
    if (actor) {
        SendEntry(*actor, AM_STAND_ENTRY, &record, 0);
        // The guild follows the message here, and a known actor keeps one it already has. The
        // new-actor branch sets it without that test.
        if (IsGuildJob(actor->GetJob()) && guildId != 0 && actor->GetGuildId() == 0)
            actor->SetGuildEmblem(guildId, v.shield);
    } else {
        actor = ZoneEntryServices().MakeForJob(*this, v.job);
        if (!actor) return;
        record.m_sex = 0;
        actor->m_objectType = static_cast<std::uint8_t>(v.objectType);
        AddToWorld(*m_world, actor);
        SendEntry(*actor, AM_NEW_ENTRY, &record, 1);
        if (IsGuildJob(actor->GetJob()) && guildId != 0) actor->SetGuildEmblem(guildId, v.shield);
    }
    // Reached by both branches, after the message. This handler does not call ApplyEffectState.
    actor->m_level = static_cast<std::int16_t>(v.level);
}

// 0x02f3..0x02f9: a ground item with a toss, as the decoded dropped-item packet.
void CGameMode::OnGroundItemDrop3(const char* p) {
    GroundItemDrop drop{};
    // The stated length bounds the read, and a drop that cannot be decoded makes no item. A
    // decoded one goes through OnGroundItemDrop2.
    if (!ReadGroundItemDrop3(Bytes(p), StatedLength(p), &drop)) return;
    OnGroundItemDrop2(static_cast<int>(drop.objectId), drop.itemId, drop.identified, drop.count, drop.x, drop.y,
                      drop.subX, drop.subY);
}

namespace {

// Every id of a family runs the family's handler.
struct EntryIds {
    // The range includes both ends: 0x0301 to 0x0307 stands for seven ids.
    std::uint16_t first, last;
    ZoneHandler handler;
    std::uint16_t fixedSize;
};
// For variable packets the size is the least the dispatcher must deliver. For the others the
// handler reads up to the layout's fixedSize, so the layout must not ask for more than the size
// given here.
constexpr EntryIds kEntryIds[] = {
    {0x0078, 0x0078, &CGameMode::OnActorStandEntry, 55},
    {0x007b, 0x007b, &CGameMode::OnActorMoveEntry, 60},
    {0x007c, 0x007c, &CGameMode::OnNpcSpawnEntry, 44},
    {0x0079, 0x0079, &CGameMode::OnActorSpawnEntry, 53},
    {0x01d9, 0x01d9, &CGameMode::OnActorSpawnEntry2, 53},
    {0x022b, 0x022b, &CGameMode::OnActorSpawnEntry3, 57},
    {0x02ed, 0x02ed, &CGameMode::OnActorSpawnEntry4, 59},
    {0x01d8, 0x01d8, &CGameMode::OnActorStandEntry2, 54},
    {0x022a, 0x022a, &CGameMode::OnActorStandEntry3, 58},
    {0x02ee, 0x02ee, &CGameMode::OnActorStandEntry4, 60},
    {0x0301, 0x0307, &CGameMode::OnActorStandEntry5, 57},
    {0x0389, 0x03b2, &CGameMode::OnActorStandEntry6, 59},
    {0x01da, 0x01da, &CGameMode::OnActorMoveEntry2, 60},
    {0x022c, 0x022c, &CGameMode::OnActorMoveEntry3, 65},
    {0x02ec, 0x02ec, &CGameMode::OnActorMoveEntry4, 67},
    {0x07f7, 0x07f7, &CGameMode::OnActorMoveEntry4, 69},
    {0x02fa, 0x0300, &CGameMode::OnActorMoveEntry6, 67},
    {0x035f, 0x0388, &CGameMode::OnActorMoveEntry7, 69},
    {0x02f3, 0x02f9, &CGameMode::OnGroundItemDrop3, static_cast<std::uint16_t>(kGroundItemDrop3Size)},
    {0x07f8, 0x07f8, &CGameMode::OnNamedSpawnEntry, 62},
    {0x07f9, 0x07f9, &CGameMode::OnNamedStandEntry, 63},
};

// Sums the inclusive ranges, 16 single ids and 105 in the five families, for 121 rows. Computing
// it keeps the array size in step when a family is added.
constexpr std::size_t CountIds() {
    std::size_t n = 0;
    for (const EntryIds& ids : kEntryIds) n += static_cast<std::size_t>(ids.last - ids.first + 1);
    return n;
}

// Writes one row per id with the family's handler and size. It must walk the ranges as CountIds
// does; since the result is constexpr, a write past the end would fail to compile.
constexpr std::array<ZoneHandlerRow, CountIds()> ExpandRows() {
    std::array<ZoneHandlerRow, CountIds()> rows{};
    std::size_t i = 0;
    for (const EntryIds& ids : kEntryIds)
        for (int id = ids.first; id <= ids.last; ++id) rows[i++] = ZoneHandlerRow{static_cast<std::uint16_t>(id), ids.handler, ids.fixedSize};
    return rows;
}

// Built at compile time, so the rows exist before any run-time initialisation of other sources.
constexpr std::array<ZoneHandlerRow, CountIds()> kEntryRows = ExpandRows();

}  // namespace

// A const object at namespace scope is private to its source by default; the extern declaration in
// ZoneRows.h is what makes this one visible to the dispatch table.
const ZoneRowGroup g_zoneRowsEntries{kEntryRows.data(), kEntryRows.size()};
