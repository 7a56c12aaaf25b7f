// Map loading: the near models at once, the rest on the loading thread
// nearest first, the hand-over to the scene graph, the error texts, the
// object lists, and loading and unloading many times without leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "actor/player/UserPlayer.h"
#include "actor/world/GroundItem.h"
#include "actor/world/GroundSkill.h"
#include "actor/world/MapSoundSource.h"
#include "actor/world/ProximityEffect.h"
#include "engine/render/ServiceOverlays.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/Ground.h"
#include "engine/scene/RsmRes.h"
#include "engine/sound/SoundMgr.h"
#include "login/UILoadingWnd.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/BoxRecorder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIPercentGauge.h"

namespace {

// The start cell's centre in world units; the ground spans -400..399 on both axes.
constexpr float kStartX = 2.5f, kStartZ = 2.5f;

RswWriteWorld::Object Model(const std::string& name, const std::string& file, float x, float z) {
    RswWriteWorld::Object o;
    o.model.name = name;
    o.model.file = file;
    o.model.position[0] = x;
    o.model.position[2] = z;
    return o;
}

// A world file over the sample ground with the given objects.
RswWriteWorld SampleWorld(std::vector<RswWriteWorld::Object> objects) {
    RswWriteWorld w;
    w.major = 1;
    w.minor = 9;
    w.ground = "sample.gnd";
    w.attr = "sample.gat";
    w.objects = std::move(objects);
    return w;
}

std::vector<std::string> Names(const std::vector<C3dModelInstance*>& models, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < models.size(); ++i) out.push_back(models[i]->m_name);
    return out;
}

// Hands over what the thread loads until count instances are in the scene graph.
void ProcessUntil(CWorld& world, int count) {
    for (long pass = 0; world.m_handedOver < count && pass < 100000000; ++pass) {
        world.Process();
        SleepMs(0);
    }
}

bool InSceneGraph(SceneGraphNode& node, const C3dModelInstance* model, int depth) {
    if (depth >= kSceneGraphDepth) return std::find(node.m_models.begin(), node.m_models.end(), model) != node.m_models.end();
    for (auto& c : node.m_children)
        if (c && InSceneGraph(*c, model, depth + 1)) return true;
    return false;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_session.InitJobSpriteTables();  // the user's character is made with the map
        SampleMapLayout layout;
        layout.width = layout.height = 80;
        WriteSampleMapFiles(layout);
    }
    void Load(const std::string& rsw) {
        world.m_owner = &mode;
        mode.m_name = rsw;
        world.LoadMap();
    }
    void TearDown() override { world.Unload(); }

    NamingMode mode{"sample.rsw"};
    CWorld world;
};

TEST_F(WorldTest, NearModelsAtOnceTheRestNearestFirst) {
    // Distances from the start: 200 exactly loads at once, 200.0001 waits; the deferred ones come nearest first,
    // equal distances both; a missing model is skipped and never counted.
    WriteDataFile("near.rsw", WriteRsw(SampleWorld({
                                  Model("far300", "sample_crate.rsm", kStartX + 300, kStartZ),
                                  Model("edge", "sample_crate.rsm", kStartX + 200, kStartZ),
                                  Model("past", "sample_crate.rsm", kStartX + 200.0001f, kStartZ),
                                  Model("missing", "nothing.rsm", kStartX + 250, kStartZ),
                                  Model("tieA", "sample_tall.rsm", kStartX, kStartZ + 260),
                                  Model("tieB", "sample_tall.rsm", kStartX, kStartZ - 260),
                                  Model("centre", "sample_tall.rsm", kStartX, kStartZ),
                              })));
    g_session.m_isActorEffectNoticeSet = 1;
    Load("near.rsw");
    ASSERT_NE(world.GetGround(), nullptr);
    ASSERT_NE(world.m_player, nullptr);
    EXPECT_EQ(g_session.m_isActorEffectNoticeSet, 0);
    EXPECT_EQ(world.m_objects.size(), 1u);
    // The near ones, made before the thread started; the vector's length is the thread's until the hand-over.
    ASSERT_EQ(world.m_handedOver, 2);
    EXPECT_EQ(world.m_models[0]->m_name, "edge");
    ProcessUntil(world, 6);
    ASSERT_EQ(world.m_handedOver, 6);
    const auto late = Names(world.m_models, 2);
    ASSERT_EQ(late.size(), 4u);
    EXPECT_EQ(late[0], "past");
    EXPECT_EQ(std::set<std::string>(late.begin() + 1, late.begin() + 3), (std::set<std::string>{"tieA", "tieB"}));
    EXPECT_EQ(late[3], "far300");
    for (C3dModelInstance* m : world.m_models) EXPECT_TRUE(InSceneGraph(world.m_root, m, 0)) << m->m_name;
    EXPECT_EQ(world.m_pending.load(), 0);
}

TEST_F(WorldTest, EveryFailureStopsWithItsTextAndNoMap) {
    WriteDataFile("noattr.rsw", WriteRsw([] { auto w = SampleWorld({}); w.attr = ""; w.ground = ""; return w; }()));
    WriteDataFile("badattr.rsw", WriteRsw([] { auto w = SampleWorld({}); w.attr = "absent.gat"; return w; }()));
    WriteDataFile("nognd.rsw", WriteRsw([] { auto w = SampleWorld({}); w.ground = ""; return w; }()));
    WriteDataFile("badgnd.rsw", WriteRsw([] { auto w = SampleWorld({}); w.ground = "absent.gnd"; return w; }()));
    const struct {
        const char* rsw;
        const char* text;
    } cases[] = {
        {"absent.rsw", "world\xbf\xa1 NULL\xb0\xaa\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9"},
        {"noattr.rsw", "attr \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
                       "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9"},
        {"badattr.rsw", "attr \xc6\xc4\xc0\xcf \xc0\xd0\xb1\xe2\xbf\xa1 \xbd\xc7\xc6\xd0"},
        {"nognd.rsw", "gnd \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
                      "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9"},
        {"badgnd.rsw", "ground\xbf\xa1 NULL\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9."},
    };
    for (const auto& c : cases) {
        BoxRecorder boxes;
        CWorld w;
        NamingMode m(c.rsw);
        w.m_owner = &m;
        w.LoadMap();
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.rsw;
        EXPECT_EQ(boxes.Boxes()[0].text, c.text) << c.rsw;
        EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
        EXPECT_EQ(w.GetGround(), nullptr);
        EXPECT_EQ(w.GetAttr(), nullptr);
        EXPECT_EQ(w.m_player, nullptr);
        EXPECT_TRUE(w.m_models.empty());
        w.Unload();
    }
}

TEST_F(WorldTest, SourceObjectsFromTheWorldFileSoundsOnlyWithSoundOn) {
    RswWriteWorld::Object sound, effect;
    sound.type = 3;
    sound.sound.wave = "stream.wav";
    sound.sound.position[0] = 30;
    sound.sound.cycle = 5;
    effect.type = 4;
    effect.effect.id = 12;
    effect.effect.period = 100;
    effect.effect.position[2] = -40;
    RswWriteWorld sources = SampleWorld({effect, sound, effect});
    sources.major = 2;  // sound cycles are stored from version 2.0
    sources.minor = 0;
    WriteDataFile("sources.rsw", WriteRsw(sources));
    const int kept = g_soundMode;
    for (const int soundMode : {0, 1}) {
        g_soundMode = soundMode;
        CWorld w;
        NamingMode m("sources.rsw");
        w.m_owner = &m;
        w.LoadMap();
        std::vector<std::string> kinds;
        for (CSceneObject* o : w.m_objects)
            kinds.push_back(dynamic_cast<CProximityEffect*>(o)  ? "effect"
                            : dynamic_cast<CMapSoundSource*>(o) ? "sound"
                            : o == w.m_player                   ? "player"
                                                                : "other");
        const std::vector<std::string> want =
            soundMode ? std::vector<std::string>{"effect", "effect", "sound", "player"}
                      : std::vector<std::string>{"effect", "effect", "player"};
        EXPECT_EQ(kinds, want) << "sound mode " << soundMode;
        const auto* first = dynamic_cast<CProximityEffect*>(w.m_objects.front());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->m_effectId, 12);
        EXPECT_FLOAT_EQ(first->m_pos.z, -40.0f);
        if (soundMode) {
            const auto* s = dynamic_cast<CMapSoundSource*>(*std::next(w.m_objects.begin(), 2));
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->m_waveName, "stream.wav");
            EXPECT_EQ(s->m_cycle, 5000);
        }
        w.Unload();
    }
    g_soundMode = kept;
}

// The boxes of a version 2.1 world file, one 48-byte record per node in
// pre-order (max, min, half size, centre), replace the computed heights.
TEST_F(WorldTest, AStoredSceneGraphGivesEveryNodeItsBoxes) {
    RswWriteWorld stored = SampleWorld({Model("crate", "sample_crate.rsm", kStartX, kStartZ)});
    stored.major = 2;
    stored.minor = 1;
    for (int i = 0; i < 1365; ++i) {
        const float k = static_cast<float>(i);
        stored.sceneNodes.push_back({k + 10, k + 1000, k + 20, k - 10, -k - 1000, k - 20, 7, 1000 + k, 9, k, 0.5f, -k});
    }
    WriteDataFile("stored.rsw", WriteRsw(stored));
    Load("stored.rsw");
    ASSERT_NE(world.GetGround(), nullptr);
    // Pre-order: the root is record 0, its child 0 record 1, that child's child 0 record 2, ...
    // a depth-5 subtree holds 341 records, so the root's child 1 is record 342.
    struct Case {
        std::vector<int> path;
        int record;
    };
    const Case cases[] = {
        {{}, 0}, {{0}, 1}, {{0, 0, 0, 0, 0}, 5}, {{0, 0, 0, 0, 1}, 6}, {{1}, 342}, {{3, 3, 3, 3, 3}, 1364}};
    for (const Case& c : cases) {
        const SceneGraphNode* node = &world.m_root;
        for (int child : c.path) node = node->m_children[child].get();
        ASSERT_NE(node, nullptr);
        const float k = static_cast<float>(c.record);
        SCOPED_TRACE(c.record);
        EXPECT_FLOAT_EQ(node->m_max.x, k + 10);
        EXPECT_FLOAT_EQ(node->m_max.y, k + 1000);
        EXPECT_FLOAT_EQ(node->m_max.z, k + 20);
        EXPECT_FLOAT_EQ(node->m_min.x, k - 10);
        EXPECT_FLOAT_EQ(node->m_min.y, -k - 1000);
        EXPECT_FLOAT_EQ(node->m_min.z, k - 20);
        EXPECT_FLOAT_EQ(node->m_halfSize.x, 7);
        EXPECT_FLOAT_EQ(node->m_halfSize.y, 1000 + k);
        EXPECT_FLOAT_EQ(node->m_halfSize.z, 9);
        EXPECT_FLOAT_EQ(node->m_centre.x, k);
        EXPECT_FLOAT_EQ(node->m_centre.y, 0.5f);
        EXPECT_FLOAT_EQ(node->m_centre.z, -k);
        EXPECT_EQ(node->m_dirty, 0);
    }
    // The early model still went into the leaves.
    ASSERT_FALSE(world.m_models.empty());
    EXPECT_TRUE(InSceneGraph(world.m_root, world.m_models[0], 0));
    world.Unload();

    // Another version computes the heights: the root keeps the build's range.
    WriteDataFile("computed.rsw", WriteRsw(SampleWorld({})));
    Load("computed.rsw");
    EXPECT_FLOAT_EQ(world.m_root.m_max.y, 1000000);
    EXPECT_FLOAT_EQ(world.m_root.m_min.y, -1000000);
}

// Records the loading percentages the window manager hands to window 7.
class PercentLog : public UIWindow {
public:
    static std::vector<int>& Log() {
        static std::vector<int> log;
        return log;
    }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d) override {
        if (message == 17) Log().push_back(static_cast<int>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

// p = 100 k / N after each of the N model objects, sent only when it changes.
TEST_F(WorldTest, MapLoadSendsEachNewPercentageToTheLoadingWindow) {
    struct Case {
        int models;
        std::vector<int> percents;
    };
    const Case cases[] = {
        {0, {}},
        {3, {33, 66, 100}},
        {7, {14, 28, 42, 57, 71, 85, 100}},
        {150, {}},  // filled below: every value 0..100 once (100 / 150 is 0)
    };
    for (const Case& c : cases) {
        std::vector<RswWriteWorld::Object> objects;
        for (int i = 0; i < c.models; ++i) objects.push_back(Model("far", "sample_crate.rsm", kStartX + 300, kStartZ));
        const std::string name = "percent" + std::to_string(c.models) + ".rsw";
        WriteDataFile(name, WriteRsw(SampleWorld(objects)));
        windowMgr.KeepWindow(WID_LOADING, new PercentLog);
        windowMgr.MakeWindow(WID_LOADING);
        PercentLog::Log().clear();
        Load(name);
        std::vector<int> want = c.percents;
        if (c.models == 150)
            for (int p = 0; p <= 100; ++p) want.push_back(p);
        EXPECT_EQ(PercentLog::Log(), want) << c.models;
        world.Unload();
        windowMgr.RemoveAllWindows();
    }

    // The program's own loading window shows the last percentage.
    WriteDataFile("percent2.rsw", WriteRsw(SampleWorld({Model("a", "sample_crate.rsm", kStartX + 300, kStartZ),
                                                        Model("b", "sample_crate.rsm", kStartX + 300, kStartZ)})));
    auto* loading = dynamic_cast<UILoadingWnd*>(windowMgr.MakeWindow(WID_LOADING));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->m_gauge, nullptr);
    Load("percent2.rsw");
    EXPECT_FLOAT_EQ(loading->m_gauge->m_percent, 100.0f);
    windowMgr.RemoveAllWindows();
}

TEST_F(WorldTest, CellTestsAndSnappingAcrossTheNearestFreeEdge) {
    // Attribute cells of 5 units; the block (type 1) spans x, z -140..-60, the pond (type 3) -360..-280.
    WriteDataFile("cells.rsw", WriteRsw(SampleWorld({Model("centre", "sample_crate.rsm", kStartX, kStartZ)})));
    Load("cells.rsw");
    ASSERT_NE(world.GetAttr(), nullptr);
    const struct {
        C3dVector at;
        int cell;
    } tests[] = {
        {{-100, 0, -100}, 3}, {{-300, 0, -300}, 5}, {{40, 1, 40}, 1}, {{40, -1, 40}, 0}, {{40, 0, 40}, 0},
    };
    for (const auto& t : tests) EXPECT_EQ(world.TestCell(t.at), t.cell) << t.at.x << " " << t.at.y;
    // The block's ground is raised to -20 (heights grow downward); cell types are not looked at.
    EXPECT_EQ(world.TestPosition({-100, -21, -100}), 0);
    EXPECT_EQ(world.TestPosition({-100, -19, -100}), 1);

    const struct {
        C3dVector from, to;
    } snaps[] = {
        {{2, 0, 2.5f}, {-0.5f, 0, 2.5f}},       // x edge nearer
        {{3, 0, 1}, {3, 0, -0.5f}},             // z edge nearer
        {{1, 0, 4}, {-0.5f, 0, 4}},             // a tie moves along x
        {{-141, 0, -98}, {-141, 0, -100.5f}},   // across x would enter the block: along z instead
    };
    for (const auto& s : snaps) {
        C3dVector p = s.from;
        world.SnapToCellEdge(p);
        EXPECT_FLOAT_EQ(p.x, s.to.x) << s.from.x << " " << s.from.z;
        EXPECT_FLOAT_EQ(p.z, s.to.z) << s.from.x << " " << s.from.z;
    }

    // A blocking volume box around the start: the point inside is pushed out of it.
    ASSERT_EQ(world.m_models.size(), 1u);
    C3dModelInstance* crate = world.m_models[0];
    RsmVolumeBox box;
    box.size = {4, 4, 4};
    crate->CopySourceList({box});
    crate->m_dirty = true;
    C3dVector inside{kStartX + 1, -1, kStartZ + 1};
    EXPECT_EQ(world.TestPosition(inside), 2);
    world.AdjustPos(inside);
    EXPECT_EQ(world.TestPosition(inside), 0);
    crate->m_blockType = 1;  // only block type 0 blocks
    C3dVector passes{kStartX + 1, -1, kStartZ + 1};
    EXPECT_EQ(world.TestPosition(passes), 0);
    world.AdjustPos(passes);
    EXPECT_FLOAT_EQ(passes.x, kStartX + 1);
}

// Answers its OnProcess from a flag and counts the calls.
struct Probe : CGameActor {
    bool keep = true;
    int* calls = nullptr;
    bool OnProcess() override {
        ++*calls;
        return keep;
    }
};

TEST_F(WorldTest, ObjectListsFindRemoveAndDropFinishedObjects) {
    EXPECT_EQ(g_teamScoreA, -1);
    EXPECT_EQ(g_teamScoreB, -1);
    int calls = 0;
    Probe* a[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = new Probe;
        a[i]->m_id = 100 + i;
        a[i]->calls = &calls;
        world.m_objects.push_back(a[i]);
        world.m_actors.push_back(a[i]);
    }
    EXPECT_EQ(world.FindActor(101), a[1]);
    EXPECT_FALSE(world.RemoveActor(999));
    EXPECT_EQ(world.m_actors.size(), 3u);
    a[0]->keep = false;
    world.Process();
    EXPECT_EQ(calls, 3);  // the next object still processed
    EXPECT_EQ(world.FindActor(100), nullptr);
    EXPECT_EQ(world.m_objects.size(), 2u);
    EXPECT_EQ(world.m_actors.size(), 2u);
    EXPECT_TRUE(world.RemoveActor(102));
    EXPECT_EQ(world.m_objects.size(), 1u);
    EXPECT_EQ(world.FindActor(102), nullptr);
    EXPECT_TRUE(world.RemoveFromActorList(a[1]));
    EXPECT_FALSE(world.RemoveFromActorList(a[1]));
    EXPECT_EQ(world.m_objects.size(), 1u);  // still owned by the object list
}

// Entries of a folder of the process's own (its threads, its open files); -1 when it cannot be read.
int CountEntries(const char* folder) {
    std::error_code error;
    int n = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++n;
    return error ? -1 : n;
}
int CountThreads() { return CountEntries("/proc/self/task"); }
int CountHandles() { return CountEntries("/proc/self/fd"); }

TEST(WorldStress, LoadAndUnloadFiftyTimesLeaksNoThreadOrHandle) {
    SampleMapLayout layout;
    layout.models = 300;
    WriteSampleMapFiles(layout);
    NamingMode mode("sample.rsw");
    const auto cycle = [&](int i) {
        CWorld world;
        world.m_owner = &mode;
        world.LoadMap();
        ASSERT_NE(world.GetGround(), nullptr);
        ASSERT_GT(world.m_handedOver, 0);
        // Every other time the map is left while the thread may still be loading.
        if (i % 2) {
            ProcessUntil(world, layout.models);
            ASSERT_EQ(world.m_handedOver, layout.models);
        }
        world.Unload();
        EXPECT_TRUE(world.m_models.empty());
    };
    cycle(0);
    cycle(1);
    const int threads = CountThreads();
    const int handles = CountHandles();
    ASSERT_GT(threads, 0);
    ASSERT_GT(handles, 0);
    for (int i = 2; i < 50; ++i) cycle(i);
    EXPECT_EQ(CountThreads(), threads);
    // A leak of one file per load would show as 48.
    EXPECT_LE(CountHandles(), handles + 4);
}

}  // namespace
