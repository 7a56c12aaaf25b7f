// The 3D model actor: the animation of each action, the return from a finished
// attack to the stand loop, the drawn heading turning toward the angle, the
// kinds by job, the mesh cap, the unlit shade of normals that are no number, and
// the fading copy it leaves, on a fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actor/model/AnimatedModelObject.h"
#include "actor/model/ModelActor.h"
#include "engine/render/Renderer.h"
#include "session/ModeMsgId.h"
#include "platform/file/Folder.h"
#include "res/format/GrannyMgr.h"
#include "tests/actor/ActorFixture.h"
#include "tests/engine/RecordingDevice.h"
#include "tools/writers/ModelWriter.h"

namespace {

constexpr char kModel[] = "column_0.gr2";
constexpr int kJob = 1288;  // the stand animations of model number 0 come from this job's file

void WriteModel(const std::string& path, const ModelFile& file) {
    const std::vector<std::uint8_t> bytes = WriteModelFile(file);
    ASSERT_TRUE(WriteDiskFile(path, bytes)) << path;
}

ModelFile Animation(float seconds) {
    ModelFile f = MakeSampleAnimation(seconds, 40.0f);
    TurnModelForDrawing(f, false);
    return f;
}

// The model (its own 2 s stand animation), a 1 s attack and a 1 s death.
class ModelActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder("data");
        MakeFolder("data\\model");
        MakeFolder("data\\model\\3dmob");
        MakeFolder("data\\model\\3dmob_bone");
        WriteModel(std::string("data\\model\\3dmob\\") + kModel, MakeStandingSampleModel("", "base", false));
        WriteModel("data\\model\\3dmob_bone\\0_attack.gr2", Animation(1.0f));
        WriteModel("data\\model\\3dmob_bone\\0_dead.gr2", Animation(1.0f));
        SetJobResNameSource([](int job) -> const char* { return job == kJob ? kModel : nullptr; });
    }
    void TearDown() override { SetJobResNameSource(m_startUpJobNames); }

    const JobResNameSource m_startUpJobNames = GetJobResNameSource();
    FakeActorHost host;
    FakeClock clock{1000};
};

TEST_F(ModelActorTest, EachActionPlaysItsAnimation) {
    const struct {
        int actionBase, playMode;
        int anim;
        bool hasFile;  // the model number has a file for this animation
    } cases[] = {
        {0, 0, 0, true},   {8, 0, 1, false},  {24, 0, 5, false}, {32, 0, 11, false}, {40, 0, 12, false},
        {48, 0, 4, false}, {64, 1, 3, true},  {80, 1, 2, true},  {88, 0, 2, true},   {16, 0, 0, true},
        {96, 0, 0, true},  {-8, 0, 0, true},
    };
    CModelActor actor(kModel);
    actor.SetJobAndSex(kJob, 0, 0);
    ASSERT_NE(actor.m_meshes.Res(), nullptr);
    for (const auto& c : cases) {
        actor.SetAction(c.actionBase, 0, c.playMode);
        EXPECT_EQ(actor.m_curAnim, c.anim) << c.actionBase;
        EXPECT_EQ(actor.m_state, c.anim) << c.actionBase;
        EXPECT_EQ(actor.m_animClock, 0.0f);
        int playing = 0;
        for (int i = 0; i < CModelActor::kAnimSlots; ++i) playing += actor.m_animControls[i] != nullptr;
        const ModelControl* control = actor.m_animControls[c.anim];
        ASSERT_EQ(control != nullptr, c.hasFile) << c.actionBase;
        EXPECT_EQ(playing, c.hasFile ? 1 : 0) << c.actionBase;
        if (control) {
            EXPECT_EQ(control->LoopCount(), c.playMode == 1 ? 1 : 0) << c.actionBase;
        }
    }
}

TEST_F(ModelActorTest, AFinishedAttackReturnsToTheStandLoop) {
    // The model runs at twice the clock: the 1 s attack ends after 500 ms;
    // a kept speed factor of 0.5 halves that again while the actor attacks.
    const struct {
        float keptFactor;
        std::uint32_t before, after;  // ms: still attacking, back to stand
    } cases[] = {{1.0f, 400, 200}, {0.5f, 200, 100}};
    for (const auto& c : cases) {
        CModelActor actor(kModel);
        actor.SetJobAndSex(kJob, 0, 0);
        actor.SetAction(80, 0, 1);
        actor.m_keptSpeedFactor = c.keptFactor;
        const C3dMatrix view;
        clock.Advance(c.before);
        if (c.keptFactor < 1.0f) actor.ProcessMotion();
        else actor.Render(view);
        EXPECT_EQ(actor.m_curAnim, 2) << c.keptFactor;
        EXPECT_EQ(actor.m_motionFinished, 0);
        clock.Advance(c.after);
        if (c.keptFactor < 1.0f) actor.ProcessMotion();
        else actor.Render(view);
        EXPECT_EQ(actor.m_curAnim, 0) << c.keptFactor;
        ASSERT_NE(actor.m_animControls[0], nullptr);
        EXPECT_EQ(actor.m_animControls[0]->LoopCount(), 0);
        EXPECT_EQ(actor.m_keptSpeedFactor, 1.0f);
    }
}

TEST_F(ModelActorTest, TheHeadingTurnsSixDegreesATickTowardTheAngle) {
    const struct {
        float enter, later;
        int ticks;
        float facing;
    } cases[] = {
        {90, 90, 5, 90},     // entering faces 180 - angle at once
        {90, 0, 15, 174},    // a long way up: + 6 a tick
        {90, 0, 16, 180},
        {90, 0, 40, 180},    // and stays
        {0, 100, 15, 96},    // down to within 12 degrees, then stops
        {0, 100, 16, 90},
        {0, 100, 40, 90},
        {450, 450, 1, 90},   // an angle above 360 is taken modulo 360
    };
    for (const auto& c : cases) {
        CModelActor actor(kModel);
        actor.SetJobAndSex(kJob, 0, 0);
        actor.m_angle = c.enter;
        actor.OnProcess();
        actor.m_angle = c.later;
        for (int i = 1; i < c.ticks; ++i) actor.OnProcess();
        EXPECT_FLOAT_EQ(actor.m_facing, c.facing) << c.enter << " -> " << c.later << " x" << c.ticks;
    }
}

TEST_F(ModelActorTest, KindsByJob) {
    const struct {
        int job;
        int kind;
        float radius;
        bool asksEmblem;
    } cases[] = {{722, 2, 10, true}, {1181, 1, 30, false}, {1284, 1, 30, false}, {kJob, 0, 10, false}};
    for (const auto& c : cases) {
        host.modeMsgs.clear();
        CModelActor actor(kModel);
        actor.m_guildId = 42;
        actor.SetJobAndSex(c.job, 1, 0);
        EXPECT_EQ(actor.m_modelKind, c.kind) << c.job;
        EXPECT_EQ(actor.m_sex, 1);
        ASSERT_NE(actor.m_meshes.Res(), nullptr);
        EXPECT_EQ(actor.m_meshes.Res()->m_sideRadius, c.radius) << c.job;
        actor.m_meshes.Res()->m_sideRadius = actor.m_meshes.Res()->m_topRadius = 10.0f;  // the resource is shared
        const std::vector<ModeMsgRecord> expected =
            c.asksEmblem ? std::vector<ModeMsgRecord>{{MM_REQ_GUILD_0151, 42, 0, 0}} : std::vector<ModeMsgRecord>{};
        EXPECT_EQ(host.modeMsgs, expected) << c.job;
    }
}

TEST_F(ModelActorTest, AtMostThirtyMeshesAreKept) {
    ModelFile many = MakeSampleModel("");
    many.models[0].meshes.assign(31, 0);
    WriteModel("data\\model\\3dmob\\many_0.gr2", many);
    CModelActor actor("many_0.gr2");
    actor.SetJobAndSex(kJob, 0, 0);
    ASSERT_NE(actor.m_meshes.Res(), nullptr);
    EXPECT_EQ(actor.m_meshes.Res()->GetMeshCount(), 31);
    EXPECT_EQ(actor.m_meshes.MeshCount(), CModelMeshes::kMaxMeshes);
}

TEST_F(ModelActorTest, NormalsThatAreNoNumberAreDrawnUnlit) {
    // The file's floats are taken as they are: a normal that is no number takes each shade's unlit grey.
    ModelFile bad = MakeStandingSampleModel("", "base", false);
    for (ModelMesh& mesh : bad.meshes)
        for (ModelVertex& v : mesh.vertices) std::fill(v.pnt.normal, v.pnt.normal + 3, std::nanf(""));
    WriteModel("data\\model\\3dmob\\bad_0.gr2", bad);
    const struct {
        int job;
        std::uint32_t grey;
    } cases[] = {{kJob, 127}, {722, 155}};
    for (const auto& c : cases) {
        auto* device = new RecordingDevice;
        CRenderer renderer(PF_8888, device);
        renderer.SetScreenSize(640, 480);
        renderer.SetGuardRect(0, 0, 640, 480);
        g_renderer = &renderer;
        {
            CModelActor actor("bad_0.gr2");
            actor.m_id = 1;
            actor.SetJobAndSex(c.job, 0, 0);
            C3dMatrix view;
            view.t2 = 200;  // the model 200 in front of the eye
            actor.Render(view);
            renderer.DrawScene();
            const std::vector<TLVertex> drawn = device->DrawnVertices();
            EXPECT_FALSE(drawn.empty()) << c.job;
            for (const TLVertex& v : drawn) EXPECT_EQ(v.diffuse & 0xFFFFFFu, c.grey * 0x10101u) << c.job;
        }
        g_renderer = nullptr;
    }
}

TEST_F(ModelActorTest, TheSampleMonsterLooksLikeABodyFromEveryCameraTurn) {
    // The sample data's model monster under the game's default camera (45 degrees down, 300 away), the
    // camera turned all the way round: on the screen it stands upright and is about as wide as a body,
    // never a thin strip seen edge-on.
    WriteModel("data\\model\\3dmob\\creature_0.gr2", MakeSampleCreatureModel("stone.bmp"));
    auto* device = new RecordingDevice;
    CRenderer renderer(PF_8888, device);
    renderer.SetScreenSize(640, 480);
    renderer.SetGuardRect(0, 0, 640, 480);
    g_renderer = &renderer;
    for (int turn = 0; turn < 360; turn += 45) {
        for (const float angle : {0.0f, 135.0f}) {
            CModelActor actor("creature_0.gr2");
            actor.m_id = 1;
            actor.SetJobAndSex(kJob, 0, 0);
            actor.m_angle = angle;
            actor.OnProcess();
            C3dMatrix x, y, r;
            x.MakeRotationX(-45.0f * 3.14159265f / 180.0f);
            y.MakeRotationY(static_cast<float>(turn) * 3.14159265f / 180.0f);
            MatrixMultiply(r, x, y);
            const C3dVector eye = C3dVector{0, 0, 0} - C3dVector{r.m20, r.m21, r.m22} * 300.0f;
            C3dMatrix view;
            view.MakeLookAt(eye, {0, 0, 0}, {0, 1, 0});
            device->calls.clear();
            device->drawn.clear();
            actor.Render(view);
            renderer.DrawScene();
            const std::vector<TLVertex> drawn = device->DrawnVertices();
            ASSERT_FALSE(drawn.empty()) << turn;
            float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
            for (const TLVertex& v : drawn) {
                left = std::min(left, v.x), right = std::max(right, v.x);
                top = std::min(top, v.y), bottom = std::max(bottom, v.y);
            }
            const float w = right - left, h = bottom - top;
            EXPECT_GT(h, 20.0f) << turn << " " << angle;
            EXPECT_GT(w, 0.3f * h) << "a strip at turn " << turn << " angle " << angle << ": " << w << " x " << h;
            EXPECT_LT(w, 1.5f * h) << turn << " " << angle;
            // Standing on its feet: the feet at the position's projected point, the head above it (the
            // model is drawn 2 units aside of the position).
            float sx = 0, sy = 0, rhw = 0;
            renderer.ProjectPoint({0, 0, 0}, view, sx, sy, rhw);
            const float unit = rhw * renderer.m_vScale;
            EXPECT_NEAR(bottom, sy, 0.3f * h + 3 * unit) << turn << " " << angle;
            EXPECT_GT(sy - top, 0.7f * h - 3 * unit) << turn << " " << angle;
            EXPECT_NEAR((left + right) / 2, sx, 0.35f * w + 3 * unit) << turn << " " << angle;
        }
    }
    g_renderer = nullptr;
}

TEST_F(ModelActorTest, TheFadingCopyPlaysTheDeathOnceAndFadesOut) {
    CModelActor actor(kModel);
    actor.SetJobAndSex(kJob, 0, 0);
    actor.m_pos = {10, -1, 20};
    actor.m_facing = 135;
    actor.LeaveFadingCopy();
    ASSERT_EQ(host.objects.size(), 1u);
    auto* copy = dynamic_cast<CAnimatedModelObject*>(host.objects[0].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_modelName, kModel);
    EXPECT_EQ(copy->m_facing, 135.0f);
    EXPECT_EQ(copy->m_pos.z, 20.0f);
    ASSERT_NE(copy->m_control, nullptr);
    EXPECT_EQ(copy->m_control->LoopCount(), 1);

    const struct {
        int tick;
        int alpha;
        bool lives;
    } cases[] = {{1, 255, true}, {355, 255, true}, {356, 244, true}, {500, 100, true}, {599, 1, true}, {600, 0, false}};
    int tick = 0;
    for (const auto& c : cases) {
        bool lives = true;
        while (tick < c.tick) {
            clock.Advance(16);
            lives = copy->OnProcess();
            ++tick;
        }
        EXPECT_EQ(copy->m_alpha, c.alpha) << c.tick;
        EXPECT_EQ(lives, c.lives) << c.tick;
    }
}

}  // namespace
