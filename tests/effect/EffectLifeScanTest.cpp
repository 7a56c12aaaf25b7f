// Every effect id launched on an actor of the program's game mode with a life
// and an animation that never end, stepped as the mode's pass steps its world:
// the last frame on which the effect still does something (spawns, plays a
// sound, sends the game mode a message such as a quake, sends, tints or marks
// its owner, folds its frame counter back, or ends itself). For every id whose
// life the effect descriptions do not state, the table's life keeps the effect
// alive to that frame (a script that acts on to the end of the watch repeats
// while it lives and is bounded by its life), and an effect that an actor
// carries while a state is on lasts. A stated life is taken as stated even
// when it cuts its script short (the cases are kept in the test's record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/PlayerActor.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "effect/EffectStrTable.h"
#include "engine/render/Renderer.h"
#include "engine/render/StrRes.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "tests/effect/EffectGameModeFixture.h"
#include "tests/effect/StatedLives.h"
#include "tests/support/ForwardingActorHost.h"
#include "tools/writers/EffectWriter.h"

namespace {

constexpr int kShards = 16;
constexpr int kHorizon = 1000;      // frames each id is watched
constexpr int kEndlessFrom = 700;   // a script still acting this late goes on for good
constexpr std::int32_t kUnbounded = 99999999;
constexpr std::uint32_t kUntinted = 0x01020304;  // the owner's colour before each pass
constexpr int kPlayerOnly = 166;                 // the shadow tint, carried by players alone

// The game mode's own host, with the sounds, mode messages and new world objects counted.
class WatchingHost : public ForwardingActorHost {
public:
    using ForwardingActorHost::ForwardingActorHost;
    void PlayWave(const char* fileName, const C3dVector& offset) override {
        ++acts;
        ForwardingActorHost::PlayWave(fileName, offset);
    }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        ++acts;
        return ForwardingActorHost::SendModeMsg(message, a, b, c);
    }
    void AddWorldObject(CSceneObject* object) override {
        ++acts;
        ForwardingActorHost::AddWorldObject(object);
    }
    int acts = 0;
};

// An actor that counts what it is told, but the end of its effects; a player for the effects that
// only a player carries.
template <class Base> class Listening : public Base {
public:
    explicit Listening(int& told) : m_told(told) {}
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        if (message != AM_EFFECT_ENDED) ++m_told;
        return Base::SendMsg(sender, message, a, b, c);
    }

private:
    int& m_told;
};

// An animation of one layer that plays on past the watch.
std::unique_ptr<CStrRes> LongClip() {
    StrWriteClip clip;
    clip.layers.resize(2);
    clip.layers[1].textures = {"t.bmp"};
    StrWriteKey first, last;
    first.frame = 0;
    last.frame = kHorizon + 10;
    clip.layers[1].keys = {first, last};
    const std::vector<std::uint8_t> bytes = WriteStr(clip);
    auto res = std::make_unique<CStrRes>();
    res->LoadFromMemory("long.str", bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return res;
}

struct Watched {
    int lastAct = -1;   // the last frame that did something
    int foldAt = -1;    // the frame whose step set the counter back
    int endAt = -1;     // the frame whose step ended the effect
    bool Endless() const { return foldAt >= 0 || lastAct >= kEndlessFrom; }
};

class EffectLifeScan : public EffectGameModeFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EffectGameModeFixture::SetUp();
        SeedActorRandom(61);
        m_host = std::make_unique<WatchingHost>(ActorHost());
        SetActorHost(m_host.get());
        g_session.GetScriptMgr()->Open();
        static const char kScript[] = "function GetSkillIdName(id) return 'SK' .. id end";
        g_session.GetScriptMgr()->RunText("skills", kScript, sizeof kScript - 1);
    }
    void TearDown() override {
        g_session.GetScriptMgr()->Close();
        EffectGameModeFixture::TearDown();
        m_host.reset();
    }

    // An actor standing alone in a fresh world of the mode: a player where only a player carries the id.
    CGameActor* FreshOwner(int id) {
        FreshWorld();
        CWorld& world = World();
        m_told = 0;
        CGameActor* owner = id == kPlayerOnly ? static_cast<CGameActor*>(new Listening<CPlayerActor>(m_told))
                                              : new Listening<CGameActor>(m_told);
        owner->m_id = 7001;
        owner->m_pos = {12.0f, 0.0f, -4.0f};
        world.m_objects.push_back(owner);
        world.m_actors.push_back(owner);
        return owner;
    }

    // The id on a fresh actor in a fresh world with the life (kUnbounded: one that never ends) and an
    // animation longer than the watch, watched for kHorizon passes of one logic tick each.
    Watched Watch(int id, std::int32_t life) {
        CGameActor* owner = FreshOwner(id);
        SeedActorRandom(61 + static_cast<std::uint32_t>(id));
        Watched seen;
        auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        if (!effect) return seen;
        if (FindEffectStr(id)) effect->TakeStr(CResHandle(m_clip.get()));
        effect->m_life = life;
        effect->m_level = 10;
        for (int pass = 0; pass < kHorizon; ++pass) {
            const int acts = m_host->acts, told = m_told, frame = effect->m_frame;
            owner->m_color = kUntinted;
            owner->m_lookFlags = 0;
            World().Process();
            m_mode.GetView()->Process();
            const bool alive = owner->HasEffectObject(effect);
            const bool folded = alive && effect->m_frame != frame + 1;
            if (!alive || folded || m_host->acts != acts || m_told != told || owner->m_color != kUntinted ||
                owner->m_lookFlags != 0)
                seen.lastAct = pass;
            if (folded && seen.foldAt < 0) seen.foldAt = pass;
            if (!alive) {
                seen.endAt = pass;
                break;
            }
        }
        return seen;
    }

    // Whether the effect of the id with the life is still alive two passes after the frame its life
    // would end it at: its script folds its counter back first.
    bool FoldsBeforeItsLife(int id, std::int32_t life) {
        CGameActor* owner = FreshOwner(id);
        auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        if (!effect) return false;
        effect->m_life = life;
        World().Process();
        effect->m_frame = std::max(effect->m_frame, life - 2);
        for (int pass = 0; pass < 2; ++pass) World().Process();
        return owner->HasEffectObject(effect);
    }

    std::unique_ptr<WatchingHost> m_host;
    std::unique_ptr<CStrRes> m_clip = LongClip();
    int m_told = 0;  // what the owner was told
};

// A script that acts on to the end of the watch without folding repeats for as long as it lives:
// its life bounds it. Any other is covered by a life with which the effect is still alive at the
// script's last act, or ends itself there (a life that ends it one step earlier shows the same).
bool Covers(const Watched& unbounded, const Watched& withLife) {
    if (unbounded.foldAt < 0 && unbounded.lastAct >= kEndlessFrom) return true;
    if (withLife.endAt < 0) return true;
    const bool ownEnd = unbounded.endAt >= 0 && unbounded.endAt == unbounded.lastAct;
    return withLife.endAt >= unbounded.lastAct - (ownEnd ? 1 : 0);
}

// The effects an actor carries while a numbered state is on, ending them when it goes off: they last
// as long as the state, whatever their scripts do after their first frames.
constexpr int kStateEffects[] = {166, 203, 254, 367, 368, 369, 382, 394, 396, 418, 419, 420, 424, 427, 453, 474, 544,
                                 586, 601, 604, 617, 655, 667, 744, 752, 755, 788, 789, 792, 809, 823, 833, 879, 925,
                                 940};

TEST_P(EffectLifeScan, EveryUnstatedLifeCoversItsScript) {
    const std::map<int, std::int32_t> stated(std::begin(kStatedLives), std::end(kStatedLives));
    const std::set<int> held(std::begin(kStateEffects), std::end(kStateEffects));
    const int first = GetParam() * kEffectLifeCount / kShards;
    const int last = (GetParam() + 1) * kEffectLifeCount / kShards;
    std::ostringstream cut;  // stated lives shorter than their scripts, kept as stated
    for (int id = first; id < last; ++id) {
        const Watched seen = Watch(id, kUnbounded);
        const std::int32_t life = EffectLifeOf(id);
        const Watched withLife = Watch(id, life);
        const bool covered = Covers(seen, withLife);
        if (stated.count(id)) {
            if (!covered) cut << id << ":" << life << "<" << seen.lastAct << " ";
            continue;
        }
        EXPECT_TRUE(covered) << "effect " << id << " lives " << life << " but acts at frame " << seen.lastAct
                             << (seen.endAt >= 0 ? ", ending there" : "")
                             << (seen.foldAt >= 0 ? ", folding at " + std::to_string(seen.foldAt) : "");
        if (held.count(id))
            EXPECT_TRUE(life == kUnbounded || FoldsBeforeItsLife(id, life))
                << "effect " << id << " is carried for a state but lives " << life;
    }
    RecordProperty("stated_lives_cut_short", cut.str());
}

INSTANTIATE_TEST_SUITE_P(Shards, EffectLifeScan, ::testing::Range(0, kShards));

}  // namespace
