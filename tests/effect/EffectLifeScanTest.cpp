// Every effect id launched on an actor of the program's game mode with a life
// and an animation that never end, stepped as the mode's pass steps its world:
// the last frame of each kind of act the effect does (spawns a primitive of a
// kind or another world object of a class, plays a sound, sends the game mode
// a message such as a quake, tells its owner a message, tints or marks its
// owner, folds its frame counter back, or ends itself). A kind of act that
// goes on to the end of the watch repeats while the effect lives and is
// bounded by its life; every other kind is a one-off act of the script (the
// arrows of a volley beside its embers, a ring after the last landing). For
// every id whose life the effect descriptions do not state, the table's life
// keeps the effect alive to the last one-off act and for as long as what those
// acts spawn shows (a primitive ends with its effect): to the end of each
// primitive that ends by itself, and past the spawn of each that lasts as long
// as its effect. An effect that an actor carries while a state is on lasts.
// A stated life is taken as stated even when it cuts its script short (the
// cases are kept in the test's record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/PlayerActor.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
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
constexpr int kEndlessFrom = 700;   // a kind of act still done this late goes on for good
constexpr std::int32_t kUnbounded = 99999999;
constexpr std::uint32_t kUntinted = 0x01020304;  // the owner's colour before each pass
constexpr int kPlayerOnly = 166;                 // the shadow tint, carried by players alone

// A sound's name with its numbers taken out: the scripts that pick one of a numbered set at random
// repeat one kind of act.
std::string SoundKind(const char* fileName) {
    std::string kind = "sound ";
    for (const char* c = fileName; c && *c; ++c) {
        const bool digit = std::isdigit(static_cast<unsigned char>(*c)) != 0;
        if (!digit || kind.back() != '#') kind += digit ? '#' : *c;
    }
    return kind;
}

// The game mode's own host, with the kinds of act of its sounds, mode messages and new world objects kept.
class WatchingHost : public ForwardingActorHost {
public:
    using ForwardingActorHost::ForwardingActorHost;
    void PlayWave(const char* fileName, const C3dVector& offset) override {
        acts.push_back(SoundKind(fileName));
        ForwardingActorHost::PlayWave(fileName, offset);
    }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        acts.push_back("mode message " + std::to_string(message));
        return ForwardingActorHost::SendModeMsg(message, a, b, c);
    }
    void AddWorldObject(CSceneObject* object) override {
        const auto* primitive = dynamic_cast<const CEffectPrimitive*>(object);
        if (primitive)
            acts.push_back("primitive of kind " + std::to_string(primitive->m_kind));
        else
            acts.push_back(std::string("world object ") + (object ? typeid(*object).name() : "null"));
        added.push_back({object, primitive ? primitive->m_owner : nullptr, acts.back()});
        ForwardingActorHost::AddWorldObject(object);
    }
    // A new world object as it was when added: it may be gone by the end of the pass.
    struct Added {
        const CSceneObject* object;
        const CSceneObject* owner;  // a primitive's effect, else null
        std::string kind;
    };
    std::vector<std::string> acts;  // of the pass
    std::vector<Added> added;       // in the pass
};

// An actor that keeps the kinds of act of what it is told, but the end of its effects; a player for the
// effects that only a player carries. It holds the watched effect by a handle that it clears once it no
// longer carries the effect: the world's deletion of the effect tells it so (the effect's end), as does
// ending it, so the handle never reaches a deleted effect.
template <class Base> class Listening : public Base {
public:
    Listening(std::vector<std::string>& told, CEffect*& watched) : m_told(told), m_watched(watched) {}
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        if (message != AM_EFFECT_ENDED) m_told.push_back("owner told " + std::to_string(message));
        const std::intptr_t answer = Base::SendMsg(sender, message, a, b, c);
        if (m_watched && !this->HasEffectObject(m_watched)) m_watched = nullptr;
        return answer;
    }

private:
    std::vector<std::string>& m_told;
    CEffect*& m_watched;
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
    std::map<std::string, int> lastOf;  // the last frame of each kind of act
    // For each kind of primitive the effect spawned, the pass of each one's spawn and the pass whose
    // step ended it (after which it no longer shows; -1 while it still shows at the end of the watch).
    std::map<std::string, std::vector<std::pair<int, int>>> shown;
    int foldAt = -1;    // the frame whose step set the counter back
    int endAt = -1;     // the frame whose step ended the effect
    void Saw(const std::string& kind, int pass) { lastOf[kind] = pass; }
    // An act still done late in the watch goes on for good; the effect's own end never repeats.
    static bool Repeats(const std::string& kind, int last) { return kind != kEnd && last >= kEndlessFrom; }
    static constexpr const char* kEnd = "its own end";
    // The last frame of the kinds of act that do not repeat (-1: none), and the kind.
    std::pair<int, std::string> LastOneOff() const {
        std::pair<int, std::string> last{-1, ""};
        for (const auto& [kind, pass] : lastOf)
            if (!Repeats(kind, pass) && pass > last.first) last = {pass, kind};
        return last;
    }
    // The pass that the effect must live to for what its one-off acts spawned to show as it would
    // (-1: nothing), and the kind: a primitive that ends by itself lives out its span to its end; one that
    // lasts as long as its effect (or ends with the script's own end, as the script means it to) shows
    // at least in the pass that spawned it, so its effect lives on to the next.
    std::pair<int, std::string> LastShown() const {
        std::pair<int, std::string> last{-1, ""};
        for (const auto& [kind, spans] : shown) {
            const auto seen = lastOf.find(kind);
            if (seen == lastOf.end() || Repeats(kind, seen->second)) continue;
            for (const auto& [from, to] : spans) {
                int needed = to >= 0 && to != endAt ? to : from + 1;
                if (endAt >= 0) needed = std::min(needed, endAt);
                if (needed > last.first) last = {needed, kind};
            }
        }
        return last;
    }
    std::string RepeatingKinds() const {
        std::string kinds;
        for (const auto& [kind, pass] : lastOf)
            if (Repeats(kind, pass)) kinds += (kinds.empty() ? "" : ", ") + kind;
        return kinds;
    }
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
        m_told.clear();
        m_watched = nullptr;
        CGameActor* owner = id == kPlayerOnly ? static_cast<CGameActor*>(new Listening<CPlayerActor>(m_told, m_watched))
                                              : new Listening<CGameActor>(m_told, m_watched);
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
        m_watched = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        if (!m_watched) return seen;
        const CSceneObject* const effect = m_watched;  // compared only, never followed
        // The effect's primitives in the world, with their kind and the pass that spawned them.
        std::map<const CSceneObject*, std::pair<std::string, int>> shown;
        std::vector<const CSceneObject*> present;
        if (FindEffectStr(id)) m_watched->TakeStr(CResHandle(m_clip.get()));
        m_watched->m_life = life;
        m_watched->m_level = 10;
        for (int pass = 0; pass < kHorizon; ++pass) {
            const int frame = m_watched->m_frame;
            m_host->acts.clear();
            m_host->added.clear();
            m_told.clear();
            owner->m_color = kUntinted;
            owner->m_lookFlags = 0;
            World().Process();
            m_mode.GetView()->Process();
            const bool alive = m_watched != nullptr;
            const bool folded = alive && m_watched->m_frame != frame + 1;
            for (const std::string& kind : m_host->acts) seen.Saw(kind, pass);
            for (const std::string& kind : m_told) seen.Saw(kind, pass);
            if (owner->m_color != kUntinted) seen.Saw("owner tinted", pass);
            if (owner->m_lookFlags != 0) seen.Saw("owner's look set", pass);
            if (folded) seen.Saw("frame counter folded back", pass);
            if (folded && seen.foldAt < 0) seen.foldAt = pass;
            // A primitive of the effect that leaves the world, or whose place a new one of the pass took,
            // ended in this pass.
            const auto ended = [&](auto it) {
                seen.shown[it->second.first].push_back({it->second.second, pass});
                return shown.erase(it);
            };
            for (const WatchingHost::Added& a : m_host->added) {
                if (const auto old = shown.find(a.object); old != shown.end()) ended(old);
                if (a.owner && a.owner == effect) shown[a.object] = {a.kind, pass};
            }
            present.assign(World().m_objects.begin(), World().m_objects.end());
            std::sort(present.begin(), present.end());
            for (auto it = shown.begin(); it != shown.end();)
                it = std::binary_search(present.begin(), present.end(), it->first) ? std::next(it) : ended(it);
            if (!alive) {
                seen.Saw(Watched::kEnd, pass);
                seen.endAt = pass;
                break;
            }
        }
        for (const auto& [object, spawned] : shown) seen.shown[spawned.first].push_back({spawned.second, -1});
        return seen;
    }

    // Whether the effect of the id with the life is still alive two passes after the frame its life
    // would end it at: its script folds its counter back first.
    bool FoldsBeforeItsLife(int id, std::int32_t life) {
        CGameActor* owner = FreshOwner(id);
        m_watched = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        if (!m_watched) return false;
        m_watched->m_life = life;
        World().Process();
        if (!m_watched) return false;
        m_watched->m_frame = std::max(m_watched->m_frame, life - 2);
        for (int pass = 0; pass < 2; ++pass) World().Process();
        return m_watched != nullptr;
    }

    std::unique_ptr<WatchingHost> m_host;
    std::unique_ptr<CStrRes> m_clip = LongClip();
    std::vector<std::string> m_told;  // the kinds of act the owner was told in the pass
    CEffect* m_watched = nullptr;     // the effect while the owner carries it
};

// The frame to which a life must keep the effect: the last one-off act of its script (its repeating
// acts are bounded by the life, whatever it is), or one step earlier when that act is the effect
// ending itself (a life that ends it there shows the same); the end of what its one-off acts spawn,
// as each lives out its own span (a primitive ends with its effect); and a script that
// folds its counter back means to outlive the fold, so at least its first fold. -1 when every act
// repeats.
int NeededUpTo(const Watched& unbounded) {
    const int last = unbounded.LastOneOff().first;
    const int needed = unbounded.endAt >= 0 && last == unbounded.endAt ? last - 1 : last;
    return std::max({needed, unbounded.LastShown().first, unbounded.foldAt});
}

// A life covers the script when the effect is still alive at its last one-off act and as long as
// what those acts spawned shows.
bool Covers(const Watched& unbounded, const Watched& withLife) {
    return withLife.endAt < 0 || withLife.endAt >= NeededUpTo(unbounded);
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
            if (!covered) cut << id << ":" << life << "<" << NeededUpTo(seen) << " ";
            continue;
        }
        const auto [lastFrame, lastKind] = seen.LastOneOff();
        const auto [shownTo, shownKind] = seen.LastShown();
        EXPECT_TRUE(covered) << "effect " << id << " lives " << life << " but its last one-off act, "
                             << (lastKind.empty() ? "none" : lastKind) << ", comes at frame " << lastFrame
                             << (shownTo >= 0 ? "; its " + shownKind + " needs it to frame " + std::to_string(shownTo)
                                              : "")
                             << (seen.foldAt >= 0 ? "; it folds first at " + std::to_string(seen.foldAt) : "")
                             << "; repeating: " << seen.RepeatingKinds();
        if (held.count(id))
            EXPECT_TRUE(life == kUnbounded || FoldsBeforeItsLife(id, life))
                << "effect " << id << " is carried for a state but lives " << life;
    }
    RecordProperty("stated_lives_cut_short", cut.str());
}

INSTANTIATE_TEST_SUITE_P(Shards, EffectLifeScan, ::testing::Range(0, kShards));

}  // namespace
