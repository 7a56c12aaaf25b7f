// The worlds of the native world benchmarks (WorldTickBench, FrameBench): the
// sample map loaded by CWorld::LoadMap from the sample data (data.dpk in the
// working folder, as scripts/bench writes it), held by the game mode with its
// own actor host, camera and user player; monsters and players of the sample
// world's jobs walking along found paths and attacking each other, and 200
// kept effects of ids that spawn primitives and end by themselves (each
// relaunched on an actor just attacked when it ends, and ended after 300
// ticks at the latest, so the mix stays steady), besides the hits' own. The
// server's orders are given as the zone packets give them, at the start of
// each tick. Several worlds of a run take turns in the one game mode.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>
#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/npc/NpcActor.h"
#include "actor/player/PlayerActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/AttachedSprite.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/ResourceTypes.h"
#include "engine/math/Trig.h"
#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/View.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/box/ModalBox.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "res/file/FileSystem.h"
#include "session/Session.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/writers/CombatDataWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MapQuadTree.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

namespace world_bench {

constexpr int kEffects = 200;
constexpr int kEffectTicks = 300;  // a kept effect still running then is ended
constexpr int kTrialTicks = 120;   // an effect id qualifies when its effect ends within this
constexpr int kWarmTicks = 200;
constexpr double kTickUs = 16000.0;
constexpr std::uint32_t kFirstId = 100000;
constexpr char kMapName[] = "sample.rsw";
constexpr int kMonsterJob = 1288, kPlayerJob = 0;  // the sample world's monster and the novice

inline std::uint32_t g_now = 100000;
inline std::uint32_t BenchNow() { return g_now; }
inline int g_boxes = 0;

// The game mode on the sample map with an empty world and a camera, its actor
// host connected, answering the world's question for its map name.
class BenchGameMode : public CGameMode {
public:
    BenchGameMode() {
        m_mapName = kMapName;
        AdoptWorld(std::make_unique<CWorld>());
        m_view = std::make_unique<CView>();
        ConnectActorHost();
    }
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        if (message == MM_GET_MAP_NAME) return reinterpret_cast<std::intptr_t>(m_mapName.c_str());
        return CGameMode::SendMsg(message, a, b, c);
    }
};

// The kinds of object the tick is split by.
enum Kind { kActorKind, kEffectKind, kPrimitiveKind, kSpriteKind, kOtherKind, kKinds };
const char* const kKindNames[kKinds] = {"actors", "effects (scripts, STR)", "effect primitives",
                                        "attached sprites (numbers, marks)", "other objects"};

inline Kind KindOf(CSceneObject* object) {
    if (dynamic_cast<CGameActor*>(object)) return kActorKind;
    if (dynamic_cast<CEffect*>(object)) return kEffectKind;
    if (dynamic_cast<CEffectPrimitive*>(object)) return kPrimitiveKind;
    if (dynamic_cast<CAttachedSprite*>(object)) return kSpriteKind;
    return kOtherKind;
}

inline bool Open(const C3dAttr& grid, int x, int y) {
    const GatCell* c = grid.GetCell(x, y);
    return c && c->type != 1 && c->type != 5;
}

inline bool InWorld(const CWorld& world, const CSceneObject* object) {
    return std::find(world.m_objects.begin(), world.m_objects.end(), object) != world.m_objects.end();
}

// One world of the run: its actors, kept effects, clock and figures. The game
// mode holds the world and camera of the side that runs.
class Side {
public:
    Side(BenchGameMode& mode, int actors, std::uint32_t seed)
        : m_mode(mode), m_actorCount(actors), m_random(seed), m_world(std::make_unique<CWorld>()),
          m_view(std::make_unique<CView>()) {}
    ~Side() {
        Enter();
        m_mode.m_world->Unload();
        Leave();
    }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;

    void Enter() {
        m_mode.m_world.swap(m_world);
        m_mode.m_view.swap(m_view);
        m_mode.m_world->m_owner = &m_mode;
        m_mode.m_view->SetWorld(m_mode.m_world.get());
        g_now = m_now;
        g_pathFinder.SetAttr(m_mode.m_world->m_attr);
    }
    void Leave() {
        m_now = g_now;
        m_mode.m_world.swap(m_world);
        m_mode.m_view.swap(m_view);
    }

    // The map loaded, the camera set on the user player, the actors placed, then warm ticks.
    bool Setup(const std::vector<int>& effectIds) {
        m_effectIds = &effectIds;
        Enter();
        CWorld& world = *m_mode.m_world;
        world.LoadMap();
        world.WaitForModelThread();
        const C3dAttr* attr = world.m_attr;
        if (!world.GetGround() || !attr || !world.m_player) {
            std::fprintf(stderr, "WorldTickBench: the sample map does not load (data.dpk in the working folder?)\n");
            Leave();
            return false;
        }
        // The path finder takes the loaded cells, as the game mode's entry gives them: Enter above ran
        // before the load, and the warm ticks' moves would find no path.
        g_pathFinder.SetAttr(attr);
        m_mode.m_view->Reset();
        m_mode.SetupCamera();
        for (int i = 0; i < m_actorCount; ++i) {
            CGameActor* actor = nullptr;
            // Half monsters, half players, of the sample world's jobs.
            if (i % 2) {
                actor = new CNpcActor;
                actor->SetJob(kMonsterJob);
            } else {
                actor = new CPlayerActor;
                actor->SetJob(kPlayerJob);
            }
            actor->m_id = kFirstId + static_cast<std::uint32_t>(i);
            actor->m_moveSpeed = 120 + static_cast<int>(m_random() % 80);
            int x = 0, y = 0;
            do {
                x = static_cast<int>(m_random() % static_cast<std::uint32_t>(attr->m_width));
                y = static_cast<int>(m_random() % static_cast<std::uint32_t>(attr->m_height));
            } while (!Open(*attr, x, y));
            actor->m_cellX = x;
            actor->m_cellY = y;
            world.CellToWorld(x, y, actor->m_pos.x, actor->m_pos.z);
            world.m_objects.push_back(actor);
            world.m_actors.push_back(actor);
        }
        bool ok = true;
        for (int t = 0; t < kWarmTicks && ok; ++t) ok = Tick();
        ClearFigures();
        Leave();
        return ok;
    }

    // The figures are of the timed ticks: those of the ticks so far are dropped.
    void ClearFigures() {
        TakeBookkeeping();
        m_orderSeconds.clear();
        m_objects.clear();
        for (auto& kind : m_mix) kind.clear();
    }

    // The game mode's world work of one 16 ms tick.
    bool Tick() {
        g_now += 16;
        g_frameTickCount = 1;  // as the game mode's update counts the whole ticks of the pass
        if (!Orders()) return false;
        CWorld& world = *m_mode.m_world;
        world.Process();
        if (CGround* ground = world.GetGround()) ground->UpdateWater();
        m_mode.m_view->Process();
        Count();
        return true;
    }

    // The seconds of the benchmark's own bookkeeping since the last call.
    double TakeBookkeeping() {
        const double s = m_bookkeeping;
        m_bookkeeping = 0;
        return s;
    }

    // The game mode's drawing of one frame: the view's culling, sorting and faces of the ground, models,
    // sprites and effects, then the windows, and the scene handed to the device.
    bool Frame() {
        if (!g_renderer) return false;
        g_renderer->ClearBackground();
        g_pickTree.Clear();
        m_mode.m_view->Render();
        windowMgr.DrawBackgroundBitmap();
        windowMgr.DrawWindows();
        if (g_renderer->DrawScene()) g_renderer->ShowFrame(true);
        return true;
    }

    // The same tick with the world's loop of objects timed by object kind.
    bool SplitTick() {
        g_now += 16;
        g_frameTickCount = 1;
        if (!Orders()) return false;
        CWorld& world = *m_mode.m_world;
        double sums[kKinds] = {};
        int counts[kKinds] = {};
        for (auto it = world.m_objects.begin(); it != world.m_objects.end();) {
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
            world.RemoveFromActorList(object);
            if (object == static_cast<CSceneObject*>(world.m_player)) world.m_player = nullptr;
            delete object;
            it = world.m_objects.erase(it);
        }
        if (CGround* ground = world.GetGround()) ground->UpdateWater();
        m_mode.m_view->Process();
        for (int k = 0; k < kKinds; ++k) {
            m_kindSeconds[k].push_back(sums[k]);
            m_kindCounts[k].push_back(counts[k]);
        }
        Count();
        return true;
    }

    // As the zone packets would: idle actors are sent walking or attacking, the kept effects that ended are
    // relaunched on a fighting actor and those past kEffectTicks are ended.
    bool Orders() {
        const auto start = std::chrono::steady_clock::now();
        CWorld& world = *m_mode.m_world;
        const C3dAttr& attr = *world.m_attr;
        const std::uint32_t server = g_session.GetServerTime();
        m_actors.clear();
        for (CGameActor* actor : world.m_actors)
            if (actor->m_id >= kFirstId) m_actors.push_back(actor);
        if (m_actors.size() < static_cast<std::size_t>(m_actorCount) / 2) return false;
        for (CGameActor* actor : m_actors) {
            if (actor->m_state != 0 || m_random() % 8) continue;
            if (m_random() % 2) {
                int x = 0, y = 0;
                do {
                    x = actor->m_cellX + static_cast<int>(m_random() % 21) - 10;
                    y = actor->m_cellY + static_cast<int>(m_random() % 21) - 10;
                } while (!Open(attr, x, y));
                const ActorMoveRecord move{static_cast<std::int32_t>(server), actor->m_cellX, actor->m_cellY, 8, 8, x,
                                           y};
                actor->SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
                ++m_moves;
            } else {
                CGameActor* target = m_actors[m_random() % m_actors.size()];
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
                m_targets.push_back(target);
                ++m_attacks;
            }
        }
        // The kept effects still in the world (the benchmark's own bookkeeping); one past its time ends on its
        // next step.
        auto since = std::chrono::steady_clock::now();
        m_live.clear();
        for (CSceneObject* o : world.m_objects)
            if (dynamic_cast<CEffect*>(o)) m_live.insert(o);
        m_pool.erase(std::remove_if(m_pool.begin(), m_pool.end(),
                                    [&](const std::pair<CSceneObject*, int>& e) { return !m_live.count(e.first); }),
                     m_pool.end());
        double own = BenchSeconds(since);
        for (auto& kept : m_pool)
            if (++kept.second == kEffectTicks) {
                auto* effect = static_cast<CEffect*>(kept.first);
                effect->m_life = std::min(effect->m_life, effect->m_frame + 1);
                ++m_ended;
            }
        // Relaunched on the actors just attacked, as a skill's hit effect lands on its target; without
        // actors on the user player.
        while (!m_effectIds->empty() && m_pool.size() < static_cast<std::size_t>(kEffects)) {
            CGameActor* owner = nullptr;
            since = std::chrono::steady_clock::now();
            while (!m_targets.empty() && !owner) {
                CGameActor* t = m_targets.back();
                m_targets.pop_back();
                if (std::find(world.m_actors.begin(), world.m_actors.end(), t) != world.m_actors.end()) owner = t;
            }
            own += BenchSeconds(since);
            if (!owner && !m_actors.empty()) owner = m_actors[m_random() % m_actors.size()];
            if (!owner) owner = world.m_player;
            if (!owner) break;
            CSceneObject* effect = owner->LaunchEffect((*m_effectIds)[m_random() % m_effectIds->size()]);
            if (!effect) break;
            m_pool.push_back({effect, 0});
            ++m_relaunched;
        }
        m_targets.clear();
        m_orderSeconds.push_back(BenchSeconds(start) - own);
        m_bookkeeping += own;
        m_fewestActors = std::min(m_fewestActors, m_actors.size());
        return m_effectIds->empty() || m_pool.size() == static_cast<std::size_t>(kEffects);
    }

    void Report(const BenchContender& ticks) const {
        const BenchSpread t = Spread(ticks.seconds);
        std::printf("%d actors: %zu turns\n", m_actorCount, ticks.seconds.size());
        std::printf("  tick             %9.1f / %9.1f / %9.1f us   %5.2f / %5.2f / %5.2f %% of 16 ms\n", t.min * 1e6,
                    t.median * 1e6, t.max * 1e6, t.min * 1e6 / kTickUs * 100, t.median * 1e6 / kTickUs * 100,
                    t.max * 1e6 / kTickUs * 100);
        const BenchSpread o = Spread(m_orderSeconds);
        std::printf("  of it the server's orders %.1f / %.1f / %.1f us; in all %d moves, %d attacks, %d effects "
                    "launched, %d ended at %d ticks\n",
                    o.min * 1e6, o.median * 1e6, o.max * 1e6, m_moves, m_attacks, m_relaunched, m_ended,
                    kEffectTicks);
        std::vector<double> objects(m_objects.begin(), m_objects.end()), prims(m_mix[kPrimitiveKind].begin(), m_mix[kPrimitiveKind].end());
        const BenchSpread ob = Spread(objects), pr = Spread(prims);
        std::printf("  objects in the world %.0f / %.0f / %.0f, of them primitives %.0f / %.0f / %.0f (first half "
                    "median %.0f, second half %.0f)\n",
                    ob.min, ob.median, ob.max, pr.min, pr.median, pr.max, HalfMedian(m_mix[kPrimitiveKind], 0),
                    HalfMedian(m_mix[kPrimitiveKind], 1));
        std::printf("  the world's mix per tick, median of the first half / second half of the ticks:");
        for (int k = 0; k < kKinds; ++k)
            std::printf("%s %s %.0f / %.0f", k ? "," : "", kKindNames[k], HalfMedian(m_mix[k], 0), HalfMedian(m_mix[k], 1));
        std::printf("\n");
        if (m_fewestActors < static_cast<std::size_t>(m_actorCount))
            std::printf("  note: actors left the world; as few as %zu remained\n", m_fewestActors);
        if (m_kindSeconds[0].empty()) return;
        std::printf("  steps of the world's loop, us min / median / max, objects per tick (median):\n");
        std::vector<std::pair<double, std::string>> order;
        for (int k = 0; k < kKinds; ++k) {
            const BenchSpread b = Spread(m_kindSeconds[k]);
            std::vector<double> c(m_kindCounts[k].begin(), m_kindCounts[k].end());
            std::printf("    %-36s %8.1f / %8.1f / %8.1f   %6.0f\n", kKindNames[k], b.min * 1e6, b.median * 1e6,
                        b.max * 1e6, Spread(c).median);
            order.push_back({b.median, kKindNames[k]});
        }
        std::sort(order.rbegin(), order.rend());
        std::printf("  heaviest: %s, then %s, then %s\n", order[0].second.c_str(), order[1].second.c_str(),
                    order[2].second.c_str());
        PrintTop("primitive kinds", m_byPrimitiveKind);
        PrintTop("effect ids", m_byEffectId);
    }

private:
    void Count() {
        const auto start = std::chrono::steady_clock::now();
        int counts[kKinds] = {};
        for (CSceneObject* o : m_mode.m_world->m_objects) ++counts[KindOf(o)];
        m_objects.push_back(static_cast<int>(m_mode.m_world->m_objects.size()));
        for (int k = 0; k < kKinds; ++k) m_mix[k].push_back(counts[k]);
        m_bookkeeping += BenchSeconds(start);
    }
    static double HalfMedian(const std::vector<int>& v, int half) {
        const std::size_t mid = v.size() / 2;
        std::vector<double> h(v.begin() + (half ? mid : 0), half ? v.end() : v.begin() + mid);
        return Spread(h).median;
    }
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

    BenchGameMode& m_mode;
    const int m_actorCount;
    std::mt19937 m_random;
    std::unique_ptr<CWorld> m_world;  // held here while another side runs
    std::unique_ptr<CView> m_view;
    std::uint32_t m_now = 100000;
    const std::vector<int>* m_effectIds = nullptr;
    std::vector<CGameActor*> m_actors, m_targets;
    std::vector<std::pair<CSceneObject*, int>> m_pool;  // the kept effects and their ticks
    std::unordered_set<CSceneObject*> m_live;
    std::vector<double> m_kindSeconds[kKinds];
    std::vector<int> m_kindCounts[kKinds];
    std::map<int, double> m_byPrimitiveKind, m_byEffectId;
    std::vector<double> m_orderSeconds;
    double m_bookkeeping = 0;  // seconds, since TakeBookkeeping
    std::vector<int> m_objects;
    std::vector<int> m_mix[kKinds];  // objects of each kind, tick by tick
    int m_moves = 0, m_attacks = 0, m_relaunched = 0, m_ended = 0;
    std::size_t m_fewestActors = static_cast<std::size_t>(-1);
};

// Effect ids whose first 40 steps spawn primitives, still running at step 10 and ended by themselves within
// kTrialTicks, tried one at a time on a monster in a world of the sample map.
inline std::vector<int> EndingPrimitiveEffectIds(BenchGameMode& mode) {
    std::vector<int> ids;
    Side scratch(mode, 0, 1);
    static const std::vector<int> none;
    if (!scratch.Setup(none)) return ids;
    scratch.Enter();
    CWorld& world = *mode.m_world;
    auto* owner = new CNpcActor;
    owner->m_id = 1;
    owner->SetJob(kMonsterJob);
    world.CellToWorld(world.m_attr->m_width / 2, world.m_attr->m_height / 2, owner->m_pos.x, owner->m_pos.z);
    world.m_objects.push_back(owner);
    world.m_actors.push_back(owner);
    for (int id = 0; id < 960; ++id) {
        CSceneObject* effect = owner->LaunchEffect(id);
        int steps = 0, primitives = 0;
        g_frameTickCount = 1;
        for (; effect && InWorld(world, effect) && steps < kTrialTicks; ++steps) {
            g_now += 16;
            world.Process();
            if (steps < 40)
                for (CSceneObject* o : world.m_objects) primitives += dynamic_cast<CEffectPrimitive*>(o) != nullptr;
        }
        const bool ended = !effect || !InWorld(world, effect);
        if (primitives > 0 && steps >= 10 && ended) ids.push_back(id);
        // What the effect left behind goes before the next id.
        for (int t = 0; t < kEffectTicks && world.m_objects.size() > 2; ++t) {
            g_now += 16;
            world.Process();
        }
    }
    scratch.Leave();
    return ids;
}


// The clock, tables, skill script, resource types and the sample data's archive; false without data.dpk.
inline bool Start() {
    SetClockSource(BenchNow);
    InitTrigTables();
    SeedActorRandom(1);
    SetTraceSink([](const std::string&) {});
    // Answered at once; each new text is named once.
    SetModalBoxSink([](const ModalBoxRequest& box) {
        static std::set<std::string> seen;
        if (seen.insert(box.text).second) std::fprintf(stderr, "box: %s\n", box.text.c_str());
        ++g_boxes;
        return 1;
    });
    RegisterResourceTypes();
    if (!g_fileSystem.AddArchive("data.dpk")) {
        std::fprintf(stderr, "no data.dpk in the working folder (scripts/bench writes it)\n");
        return false;
    }
    LoadMsgStringTable();
    // The skill script the client loads at start-up: effects ask it for skill names.
    g_session.GetScriptMgr()->LoadFile(kSampleSkillScript);
    g_session.InitJobSpriteTables();
    g_session.SetServerTime(50000);
    return true;
}

inline void Finish() {
    SetModalBoxSink(nullptr);
    SetTraceSink(nullptr);
    SetClockSource(nullptr);
}

}  // namespace world_bench
