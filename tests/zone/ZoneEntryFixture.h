// A game mode over an empty world whose new actors, emblem marks, lasting
// effects and launched effects are written as lines of a recorder, so entry
// handlers are checked as {packet, set-up, expected lines}.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/player/PlayerActor.h"
#include "actor/world/GroundItem.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "zone/ZoneEntryServices.h"

// A function-local static in an inline function is one shared vector across the whole test
// program. Record appends to it; SetUp and the row runner empty it, so stale lines never reach a
// comparison.
inline std::vector<std::string>& RecorderLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The attribute sits on a separate declaration because GCC rejects it after the parameters of a
// definition. It makes the compiler check the arguments from the second on against the format.
inline void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Record(const char* format, ...) {
    // vsnprintf cuts a line at 255 characters plus the terminator, so an expected line longer than
    // that could never match.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    RecorderLines().push_back(line);
}

inline const char* EntryMsgName(int message) {
    switch (message) {
    case AM_MOVE: return "AM_MOVE";
    case AM_STAND_ENTRY: return "AM_STAND_ENTRY";
    case AM_NEW_ENTRY: return "AM_NEW_ENTRY";
    case AM_MOVE_ENTRY: return "AM_MOVE_ENTRY";
    case AM_PLACED_MOVE_ENTRY: return "AM_PLACED_MOVE_ENTRY";
    case AM_NEW_ENTRY2: return "AM_NEW_ENTRY2";
    case AM_PLACED_MOVE_ENTRY2: return "AM_PLACED_MOVE_ENTRY2";
    case AM_MOVE_ENTRY2: return "AM_MOVE_ENTRY2";
    case AM_STAND_ENTRY2: return "AM_STAND_ENTRY2";
    default: return "other";
    }
}

// Tells which record layout v1 points to: ActorMoveEntryRecord for these four messages,
// ActorEntryRecord for the others. A new move entry message must be added here, or its record is
// read through the wrong type.
inline bool IsMoveForm(int message) {
    return message == AM_MOVE_ENTRY || message == AM_PLACED_MOVE_ENTRY || message == AM_PLACED_MOVE_ENTRY2 ||
           message == AM_MOVE_ENTRY2;
}

// Writes each entry message as a line, then takes the record's id and job as
// an actor would (the actor's own handling is tested with the actors).
template <typename Base>
class RecordingActor : public Base {
public:
    // Keeps the pointer without copying the text, so kind must outlive the actor; the callers pass
    // string literals.
    explicit RecordingActor(const char* kind) : m_kind(kind) {}
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t) override {
        // A plain move record is read for its path alone, so the line names the actor by the id it
        // already holds and returns before the entry handling.
        if (message == AM_MOVE) {
            const auto* m = reinterpret_cast<const ActorMoveRecord*>(v1);
            Record("%s#%u AM_MOVE start %d from %d,%d sub %d,%d to %d,%d", m_kind, this->m_id, m->m_moveStartTime,
                   m->m_srcX, m->m_srcY, m->m_srcSubX, m->m_srcSubY, m->m_dstX, m->m_dstY);
            return 0;
        }
        int id = 0, job = 0, sex = 0, shield = 0;
        if (IsMoveForm(message)) {
            const auto* r = reinterpret_cast<const ActorMoveEntryRecord*>(v1);
            id = r->m_id, job = r->m_job, sex = r->m_sex, shield = r->m_shield;
        } else {
            const auto* r = reinterpret_cast<const ActorEntryRecord*>(v1);
            id = r->m_id, job = r->m_job, sex = r->m_sex, shield = r->m_shield;
            // The record belongs to the sender, so a copy is kept for tests that check fields the
            // line does not print. Move forms leave it unchanged.
            m_lastStand = *r;
        }
        // Prints the id from the record, since a new actor's m_id is not set until the next step.
        Record("%s#%d %s appear %d job %d sex %d shield %d", m_kind, id, EntryMsgName(message), static_cast<int>(v2),
               job, sex, shield);
        // Later lines, such as the effect and emblem mark ones, read m_id from the actor, so it
        // has to be in place when SendMsg returns.
        this->m_id = static_cast<std::uint32_t>(id);
        this->m_baseJob = job;
        return 0;
    }
    const char* m_kind;
    ActorEntryRecord m_lastStand{};
};

class RecordingServices : public CZoneEntryServices {
public:
    // The registration is one global pointer, so two of these objects must not be alive together:
    // the first destroyed would unregister the other.
    RecordingServices() { SetZoneEntryServices(this); }
    ~RecordingServices() override { SetZoneEntryServices(nullptr); }
    CGameActor* MakePlayer() override { return new RecordingActor<CPlayerActor>("player"); }
    CGameActor* MakeForJob(CGameMode&, int job) override {
        // Written before the failure check, so a row whose factory fails still shows that it was
        // asked. MakePlayer writes no such line.
        Record("factory job %d", job);
        return factoryFails ? nullptr : new RecordingActor<CGameActor>("npc");
    }
    void AttachEmblemMark(CGameMode&, CGameActor& actor, int guildId, int emblemVersion) override {
        Record("emblem mark #%u guild %d version %d", actor.m_id, guildId, emblemVersion);
    }
    void ApplyEffectState(CGameMode&, std::uint32_t id, int option, int level, int effectState) override {
        Record("effects #%u option %d level %d bits %d", id, option, level, effectState);
    }
    bool factoryFails = false;
};

class RecordingHost : public CNullActorHost {
public:
    RecordingHost() { SetActorHost(this); }
    ~RecordingHost() override { SetActorHost(nullptr); }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector&) override {
        // The cast holds only while the owner is a CGameActor, which is needed to read its id.
        Record("effect %d on #%u", effectId, static_cast<CGameActor*>(owner)->m_id);
        return nullptr;
    }
    bool IsFreeAttackMap() override { return freeAttack; }
    bool freeAttack = false;
};

class ZoneEntryTest : public ::testing::Test {
protected:
    // Also called by the row runner between rows, so it must fully renew the session fields and
    // the world. The -1 ids keep packet id 7 from matching the user's own companions.
    void SetUp() override {
        RecorderLines().clear();
        g_session.m_homunId = -1;
        g_session.m_merId = -1;
        g_session.m_petActorId = -1;
        g_session.m_petAccessory = 0;
        g_session.m_isHomunculusPresent = g_session.m_isMercenaryPresent = 0;
        auto world = std::make_unique<CWorld>();
        m_mode.AdoptWorld(std::move(world));
    }
    void TearDown() override { World().ClearObjects(); }

public:
    CWorld& World() { return *m_mode.GetWorld(); }
    CGameMode& Mode() { return m_mode; }
    RecordingHost& Host() { return m_host; }
    RecordingServices& Services() { return m_services; }
    // An actor already in sight.
    template <typename Base = CGameActor>
    RecordingActor<Base>* AddKnown(std::uint32_t id, int job, const char* kind = "npc") {
        auto* actor = new RecordingActor<Base>(kind);
        actor->m_id = id;
        actor->m_baseJob = job;
        // Both lists get the actor directly, without a message, so adding it leaves no line in the
        // recorder.
        World().m_actors.push_back(actor);
        World().m_objects.push_back(actor);
        return actor;
    }
    void Dispatch(const std::vector<std::uint8_t>& packet) {
        EXPECT_TRUE(m_mode.DispatchZonePacket(reinterpret_cast<const char*>(packet.data()),
                                              static_cast<int>(packet.size())));
    }
    // One line per actor of the world after the handler: what the steps left on it.
    void RecordActors() {
        for (CGameActor* a : World().m_actors)
            Record("#%u type %d guild %d/%d level %d style %d tracked %d", a->m_id, a->m_objectType, a->GetGuildId(),
                   a->GetEmblemVersion(), a->m_level, a->m_signStyle, a->m_tracked);
    }

    // Declared before m_mode so that both hooks are registered before the mode is built and stay
    // registered until after it is destroyed.
    RecordingServices m_services;
    RecordingHost m_host;
    CGameMode m_mode;
};
