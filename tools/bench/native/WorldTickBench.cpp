// One logic tick of the world, built natively with optimisation: 300 actors
// (monsters and players) walking along found paths on a generated 80 x 80
// attribute grid (the sample map's size) and attacking each other, with 200
// effects alive (ids whose scripts spawn primitives, relaunched as they end)
// and whatever they spawn. The world's own Process runs the tick; a second
// contender runs the same loop with the time of each object kind summed, so
// the heaviest steps can be named. Passes alternate between the two; the
// orders of the scripted server (moves, attacks, relaunched effects) are
// given between ticks and timed apart. Prints microseconds per tick as
// min / median / max and as a share of the 16 ms tick.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/NullActorHost.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/PlayerActor.h"
#include "actor/world/AttachedSprite.h"
#include "effect/Effect.h"
#include "effect/EffectLifeTable.h"
#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "game/GameWorldObjects.h"
#include "game/World.h"
#include "platform/box/ModalBox.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "tools/bench/native/BenchPasses.h"

namespace {

constexpr int kSide = 80;  // attribute cells: twice the sample map's 40 ground cells
constexpr int kActors = 300;
constexpr int kEffects = 200;
constexpr int kWarmTicks = 400;
constexpr int kPasses = 2000;
constexpr double kTickUs = 16000.0;
constexpr std::uint32_t kFirstId = 100000;

std::uint32_t g_now = 100000;
std::uint32_t BenchNow() { return g_now; }
int g_boxes = 0;

// The game mode's side of the actor host, over a world without a mode: objects go into
// the world's list, effects are real ones, actors are looked up in the world.
class WorldHost : public CNullActorHost {
public:
    explicit WorldHost(CWorld& world) : m_world(&world) { SetActorHost(this); }
    ~WorldHost() override { SetActorHost(nullptr); }
    void Use(CWorld& world) { m_world = &world; }

    CGameActor* FindActor(std::uint32_t id) override { return m_world->FindActor(id); }
    void AddWorldObject(CSceneObject* object) override {
        if (object) m_world->m_objects.push_back(object);
    }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        return effect;
    }
    int GetEffectLife(int effectId) override { return EffectLifeOf(effectId); }
    void ExtendEffectLife(CSceneObject* object, int frames) override {
        if (auto* effect = dynamic_cast<CEffect*>(object)) effect->m_life += frames;
    }
    CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) override {
        return ::CreateAttachedSprite(m_world, kind, pos, ownerId);
    }
    CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) override {
        return ::CreateMsgBalloon(m_world, pos, colour, ownerId);
    }
    CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) override {
        return ::CreateEmotion(m_world, pos, number, ownerId);
    }
    void DeleteWorldObject(CSceneObject* object) override { m_world->DeleteObject(object); }
    std::vector<std::uint32_t> GetActorIds() override {
        std::vector<std::uint32_t> ids;
        for (const CGameActor* actor : m_world->m_actors) ids.push_back(actor->m_id);
        return ids;
    }

private:
    CWorld* m_world;
};

// The kinds of object the tick is split by.
enum Kind { kActorKind, kEffectKind, kPrimitiveKind, kSpriteKind, kOtherKind, kKinds };
const char* const kKindNames[kKinds] = {"actors", "effects (scripts, STR)", "effect primitives",
                                        "attached sprites (numbers, marks)", "other objects"};

Kind KindOf(CSceneObject* object) {
    if (dynamic_cast<CGameActor*>(object)) return kActorKind;
    if (dynamic_cast<CEffect*>(object)) return kEffectKind;
    if (dynamic_cast<CEffectPrimitive*>(object)) return kPrimitiveKind;
    if (dynamic_cast<CAttachedSprite*>(object)) return kSpriteKind;
    return kOtherKind;
}

// One in twelve cells blocked and the sample map's raised block, from a fixed seed.
void MakeGrid(C3dAttr& grid, std::mt19937& random) {
    grid.m_width = grid.m_height = kSide;
    grid.m_cells.assign(static_cast<std::size_t>(kSide) * kSide, GatCell{});
    for (GatCell& c : grid.m_cells)
        if (random() % 12 == 0) c.type = 1;
    for (int y = 52; y <= 67; ++y)
        for (int x = 52; x <= 67; ++x) grid.m_cells[static_cast<std::size_t>(y) * kSide + x].type = 1;
}

bool Open(const C3dAttr& grid, int x, int y) {
    const GatCell* c = grid.GetCell(x, y);
    return c && c->type != 1 && c->type != 5;
}

// Effect ids whose first 40 steps spawn primitives and that are still running at step 10,
// tried on an actor of a scratch world.
std::vector<int> PrimitiveEffectIds(WorldHost& host) {
    std::vector<int> ids;
    for (int id = 0; id < 960; ++id) {
        CWorld scratch;
        host.Use(scratch);
        auto* owner = new CNpcActor;
        owner->m_id = 1;
        owner->SetJob(1002);
        owner->m_pos = {100.0f, 0.0f, 100.0f};
        scratch.m_objects.push_back(owner);
        scratch.m_actors.push_back(owner);
        CSceneObject* effect = owner->LaunchEffect(id);
        int steps = 0;
        for (; effect && steps < 40; ++steps) {
            bool alive = false;
            for (CSceneObject* o : scratch.m_objects)
                if (o == effect) alive = true;
            if (!alive) break;
            g_now += 16;
            scratch.Process();
        }
        int primitives = 0;
        for (CSceneObject* o : scratch.m_objects) primitives += dynamic_cast<CEffectPrimitive*>(o) != nullptr;
        if (primitives > 0 && steps >= 10) ids.push_back(id);
        scratch.ClearObjects();
    }
    return ids;
}

class Bench {
public:
    Bench() : m_host(m_world), m_random(20261217) {}
    ~Bench() {
        g_pathFinder.SetAttr(nullptr);
        m_world.ClearObjects();
    }

    bool Setup() {
        m_effectIds = PrimitiveEffectIds(m_host);
        m_host.Use(m_world);
        if (m_effectIds.empty()) {
            std::fprintf(stderr, "no effect id spawns primitives natively\n");
            return false;
        }
        MakeGrid(m_attr, m_random);
        g_pathFinder.SetAttr(&m_attr);
        for (int i = 0; i < kActors; ++i) {
            CGameActor* actor = nullptr;
            if (i % 2) {
                actor = new CNpcActor;
                actor->SetJob(1002 + static_cast<int>(m_random() % 30));
            } else {
                actor = new CPlayerActor;
                actor->SetJob(static_cast<int>(m_random() % 12));
            }
            actor->m_id = kFirstId + static_cast<std::uint32_t>(i);
            actor->m_moveSpeed = 120 + static_cast<int>(m_random() % 80);
            int x = 0, y = 0;
            do {
                x = static_cast<int>(m_random() % kSide);
                y = static_cast<int>(m_random() % kSide);
            } while (!Open(m_attr, x, y));
            actor->m_cellX = x;
            actor->m_cellY = y;
            m_host.CellToWorld(x, y, &actor->m_pos.x, &actor->m_pos.z);
            m_world.m_objects.push_back(actor);
            m_world.m_actors.push_back(actor);
            m_actors.push_back(actor);
        }
        Orders();
        for (int t = 0; t < kWarmTicks; ++t) {
            g_now += 16;
            m_world.Process();
            Orders();
        }
        return true;
    }

    // The world's own tick.
    bool WholeTick() {
        g_now += 16;
        m_world.Process();
        return Orders();
    }

    // The same loop as the world's, each object's step timed into its kind.
    bool SplitTick() {
        g_now += 16;
        double sums[kKinds] = {};
        int counts[kKinds] = {};
        for (auto it = m_world.m_objects.begin(); it != m_world.m_objects.end();) {
            CSceneObject* object = *it;
            const Kind kind = KindOf(object);
            ++counts[kind];
            const auto start = std::chrono::steady_clock::now();
            // Read before the step: an ended object is deleted below.
            const int detail = kind == kPrimitiveKind ? static_cast<CEffectPrimitive*>(object)->m_kind
                               : kind == kEffectKind  ? static_cast<CEffect*>(object)->m_effectId
                                                      : 0;
            const bool alive = object->OnProcess();
            const double spent = BenchSeconds(start);
            sums[kind] += spent;
            if (kind == kPrimitiveKind) m_byPrimitiveKind[detail] += spent;
            if (kind == kEffectKind) m_byEffectId[detail] += spent;
            if (alive) {
                ++it;
                continue;
            }
            const auto gone = std::chrono::steady_clock::now();
            m_world.RemoveFromActorList(object);
            delete object;
            it = m_world.m_objects.erase(it);
            m_removal += BenchSeconds(gone);
        }
        for (int k = 0; k < kKinds; ++k) {
            m_kindSeconds[k].push_back(sums[k]);
            m_kindCounts[k].push_back(counts[k]);
        }
        m_removalSeconds.push_back(m_removal);
        m_removal = 0;
        return Orders();
    }

    // Between ticks, as the zone packets would: idle actors are sent walking or attacking,
    // and the effects are topped up to kEffects.
    bool Orders() {
        const auto start = std::chrono::steady_clock::now();
        const std::uint32_t server = g_session.GetServerTime();
        m_actors.assign(m_world.m_actors.begin(), m_world.m_actors.end());
        for (CGameActor* actor : m_actors) {
            if (actor->m_state != 0 || m_random() % 8) continue;
            if (m_random() % 2) {
                int x = 0, y = 0;
                do {
                    x = actor->m_cellX + static_cast<int>(m_random() % 21) - 10;
                    y = actor->m_cellY + static_cast<int>(m_random() % 21) - 10;
                } while (!Open(m_attr, x, y));
                const ActorMoveRecord move{static_cast<std::int32_t>(server), actor->m_cellX, actor->m_cellY, 8, 8, x,
                                           y};
                actor->SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
                ++m_moves;
            } else {
                const CGameActor* target = m_actors[m_random() % m_actors.size()];
                if (target == actor) continue;
                ActionRecord a{};
                a.m_damage = 10 + static_cast<int>(m_random() % 500);
                a.m_actionType = m_random() % 4 ? 0 : 10;  // one in four critical
                a.m_targetId = static_cast<std::int32_t>(target->m_id);
                a.m_startTime = static_cast<std::int32_t>(server);
                a.m_count = 1;
                a.m_spare1 = a.m_spare2 = -1;
                a.m_attackMotion = 432;
                a.m_attackedMotion = 288;
                actor->SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&a), 0, 0);
                ++m_attacks;
            }
        }
        // The kept effects still in the world; those that ended are relaunched on a random actor.
        m_live.clear();
        for (CSceneObject* o : m_world.m_objects)
            if (dynamic_cast<CEffect*>(o)) m_live.insert(o);
        m_pool.erase(std::remove_if(m_pool.begin(), m_pool.end(), [&](CSceneObject* e) { return !m_live.count(e); }),
                     m_pool.end());
        while (m_pool.size() < static_cast<std::size_t>(kEffects)) {
            CGameActor* owner = m_actors[m_random() % m_actors.size()];
            CSceneObject* effect = owner->LaunchEffect(m_effectIds[m_random() % m_effectIds.size()]);
            if (!effect) break;
            m_pool.push_back(effect);
            ++m_relaunched;
        }
        m_orderSeconds.push_back(BenchSeconds(start));
        m_fewestActors = std::min(m_fewestActors, m_world.m_actors.size());
        return m_pool.size() == static_cast<std::size_t>(kEffects) && !m_actors.empty();
    }

    void Report(const BenchContender& whole) const {
        const BenchSpread t = Spread(whole.seconds);
        std::printf("%zu ticks of the world's Process (%d actors, %d kept effects of %zu ids that spawn primitives, "
                    "besides the hits' own), interleaved with %zu ticks timed by object kind\n",
                    whole.seconds.size(), kActors, kEffects, m_effectIds.size(), m_kindSeconds[0].size());
        std::printf("  tick             %9.1f / %9.1f / %9.1f us   %5.2f / %5.2f / %5.2f %% of 16 ms (target 10 %%)\n",
                    t.min * 1e6, t.median * 1e6, t.max * 1e6, t.min * 1e6 / kTickUs * 100,
                    t.median * 1e6 / kTickUs * 100, t.max * 1e6 / kTickUs * 100);
        std::printf("  steps of the tick, us min / median / max, objects per tick (median):\n");
        std::vector<std::pair<double, std::string>> order;
        auto line = [&](const std::string& name, const std::vector<double>& s, double count) {
            const BenchSpread b = Spread(s);
            std::printf("    %-36s %8.1f / %8.1f / %8.1f   %6.0f\n", name.c_str(), b.min * 1e6, b.median * 1e6,
                        b.max * 1e6, count);
            order.push_back({b.median, name});
        };
        for (int k = 0; k < kKinds; ++k) {
            std::vector<double> c(m_kindCounts[k].begin(), m_kindCounts[k].end());
            line(kKindNames[k], m_kindSeconds[k], Spread(c).median);
        }
        line("removing ended objects", m_removalSeconds, 0);
        std::sort(order.rbegin(), order.rend());
        std::printf("  heaviest: %s, then %s, then %s\n", order[0].second.c_str(), order[1].second.c_str(),
                    order[2].second.c_str());
        PrintTop("primitive kinds", m_byPrimitiveKind);
        PrintTop("effect ids", m_byEffectId);
        const BenchSpread o = Spread(m_orderSeconds);
        std::printf("  outside the tick: server orders (moves with path search, attacks, relaunches) %.1f / %.1f / "
                    "%.1f us; in all %d moves, %d attacks, %d effects launched\n",
                    o.min * 1e6, o.median * 1e6, o.max * 1e6, m_moves, m_attacks, m_relaunched);
        if (g_boxes)
            std::printf("  note: %d message boxes answered at once (the skill name scripts are not loaded here)\n",
                        g_boxes);
        if (m_fewestActors < static_cast<std::size_t>(kActors))
            std::printf("  note: actors left the world; as few as %zu remained\n", m_fewestActors);
    }

private:
    // The five that took the most time over all split ticks, in microseconds per tick.
    void PrintTop(const char* what, const std::map<int, double>& by) const {
        std::vector<std::pair<double, int>> top;
        for (const auto& e : by) top.push_back({e.second, e.first});
        std::sort(top.rbegin(), top.rend());
        const double ticks = static_cast<double>(std::max<std::size_t>(1, m_kindSeconds[0].size()));
        std::printf("  heaviest %s (us per tick, mean):", what);
        for (std::size_t i = 0; i < top.size() && i < 5; ++i)
            std::printf(" %d: %.1f%s", top[i].second, top[i].first * 1e6 / ticks, i + 1 < 5 ? "," : "");
        std::printf("\n");
    }

    CWorld m_world;
    WorldHost m_host;
    std::mt19937 m_random;
    C3dAttr m_attr;
    std::vector<CGameActor*> m_actors;
    std::vector<int> m_effectIds;
    std::vector<CSceneObject*> m_pool;  // the kept effects
    std::unordered_set<CSceneObject*> m_live;
    std::vector<double> m_kindSeconds[kKinds];
    std::vector<int> m_kindCounts[kKinds];
    std::vector<double> m_removalSeconds;
    std::map<int, double> m_byPrimitiveKind, m_byEffectId;
    std::vector<double> m_orderSeconds;
    double m_removal = 0;
    int m_moves = 0, m_attacks = 0, m_relaunched = 0;
    std::size_t m_fewestActors = kActors;
};

}  // namespace

int main() {
    SetClockSource(BenchNow);
    InitTrigTables();
    SeedActorRandom(1);
    g_session.SetServerTime(50000);
    SetTraceSink([](const std::string&) {});
    SetModalBoxSink([](const ModalBoxRequest&) {
        ++g_boxes;
        return 1;
    });
    int result = 0;
    {
        Bench bench;
        if (!bench.Setup()) return 1;
        std::vector<BenchContender> contenders(2);
        contenders[0].name = "world tick";
        contenders[0].run = [&] { return bench.WholeTick(); };
        contenders[1].name = "tick by object kind";
        contenders[1].run = [&] { return bench.SplitTick(); };
        if (RunBenchPasses(contenders, kPasses / 2)) bench.Report(contenders[0]);
        else result = 1;
    }
    SetModalBoxSink(nullptr);
    SetTraceSink(nullptr);
    SetClockSource(nullptr);
    return result;
}
