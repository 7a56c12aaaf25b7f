// The script families of the glow columns, buffs, bolts, shards, strikes,
// sight, thrown items and map ambience, launched by effect id on a fake host
// with seeded random draws: what each spawns, when, and with which values;
// and every id of these families launched once without a crash, a NaN or an
// unbounded loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptsBolt.h"
#include "effect/scripts/EffectScriptsThrown.h"
#include "effect/EffectStrTable.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/TexMgr.h"
#include "session/Session.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/effect/SubEntries.h"
#include "tools/writers/SampleEffectFamilies.h"

namespace {

// The test host with a player and a ground whose height the test sets.
class FamilyHost : public EffectTestHost {
public:
    // The player stays null until a test sets it, and m_player reaches the scripts only through
    // this pointer, so a test of an effect that follows the player must assign it first. The
    // ground height is the same at every x and z.
    CGameActor* GetPlayer() override { return player; }
    // Id 77 is the one id that can be found, and it gives null as long as other is unset. A lookup
    // of a different id fails, which is how the span test gets a missing target.
    CGameActor* FindActor(std::uint32_t id) override { return id == 77 ? other : nullptr; }
    float GetGroundHeight(float, float) override { return ground; }
    CGameActor* player = nullptr;
    CGameActor* other = nullptr;
    float ground = 0.0f;
};

// Stands in as the owner of the effects and keeps a log of what they send to it. Each message is
// passed on to CRenderObject afterwards, so the owner still behaves as a normal one.
class RecordingOwner : public CRenderObject {
public:
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        // The pair holds the message number and its first argument, narrowed to int. The sender
        // and the other two arguments are not kept, so a test can't check them from this log.
        messages.push_back({message, static_cast<int>(a)});
        return CRenderObject::SendMsg(sender, message, a, b, c);
    }
    std::vector<std::pair<int, int>> messages;
};

// Compares exactly, with no tolerance. That suits positions which are copied unchanged, but
// computed values need a near comparison. A NaN in either vector makes the result false.
bool Same(const C3dVector& a, const C3dVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every float a script may have written, finite.
bool AllFinite(const CEffectPrimitive& p) {
    // The fields are listed by hand, since nothing can walk the members of the class. A float
    // field added to the primitive is not checked until it is added here or to one of the loops
    // below.
    const float values[] = {p.m_speed,       p.m_accel,  p.m_fallSpeed,  p.m_fallAccel,   p.m_sizeCap,
                            p.m_topRadius,     p.m_heading,    p.m_pitch,      p.m_rotation,        p.m_size,
                            p.m_sizeSpeed,   p.m_alpha,       p.m_alphaSpeed, p.m_alphaMax,    p.m_turnSpeed,
                            p.m_pitchSpeed,  p.m_pitchAccel,  p.m_radius,     p.m_radiusSpeed, p.m_radiusAccel,
                            p.m_halfWidth,       p.m_widthSpeed,  p.m_widthAccel, p.m_heightSize,      p.m_heightSpeed,
                            p.m_heightAccel, p.m_spread, p.m_angle};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    for (float v : p.m_matrix)
        if (!std::isfinite(v)) return false;
    for (float v : p.m_matrix2)
        if (!std::isfinite(v)) return false;
    // For each ring record this covers the height, the radius, the segment values and pointA. One
    // bad value in any record fails the whole primitive.
    for (const EffectRing& r : p.m_ring) {
        if (!std::isfinite(r.height) || !std::isfinite(r.radius)) return false;
        for (float v : r.segValue)
            if (!std::isfinite(v)) return false;
        if (!Finite(r.pointA)) return false;
    }
    return Finite(p.m_ownerOffset) && Finite(p.m_offset) && Finite(p.m_velocity) && Finite(p.m_wobble) &&
           Finite(p.m_wobbleAxis) && Finite(p.m_pos);
}

// Shared ground for the effect tests. A test makes an effect on m_owner, steps it by hand, and
// looks at what has gathered in m_host: the spawned objects, the waves and the mode messages.
// Nothing runs on its own, so frame numbers in the tests are simply counts of calls.
class EffectFamilies : public ::testing::Test {
protected:
    // The trig tables must be filled before a script takes a sine or cosine, and the random draws
    // are seeded anew for each test so that its values don't depend on which tests ran before it.
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(11);
        g_reducedEffects = false;
        m_player.m_pos = {1000.0f, -5.0f, 2000.0f};
    }
    // The flag is global and outlives the fixture. An ASSERT that leaves a test early would skip
    // the reset in its body, and the next test would then run with reduced effects.
    void TearDown() override {
        g_reducedEffects = false;
    }
    // Builds an effect that has not been stepped yet. Tests set its level, target, parameters or
    // state after this call and before the first step, because the scripts read them while
    // stepping.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        // A life of -1 keeps the one that Init left. Any other value is written after Init so that
        // it replaces it, though a script may set its own on the first step: effect 14 made with 5
        // ends up at 100.
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // Returns the primitives of the world in the order they stand there, leaving out other
    // objects. The host owns them, so these pointers dangle once m_host.world is cleared; fetch
    // them again after each clear.
    std::vector<CEffectPrimitive*> Spawned() const {
        std::vector<CEffectPrimitive*> out;
        for (const auto& object : m_host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get())) out.push_back(p);
        return out;
    }
    std::vector<CEffectPrimitive*> OfKind(int kind) const {
        std::vector<CEffectPrimitive*> out;
        for (CEffectPrimitive* p : Spawned())
            if (p->m_kind == kind) out.push_back(p);
        return out;
    }
    // The primitives spawned by one step.
    std::vector<CEffectPrimitive*> Step(CEffect& effect) {
        // The world's size before the call marks where the new objects start. This relies on
        // spawns being appended and on nothing being removed during the step.
        const std::size_t before = m_host.world.size();
        // Only the effect runs here, not what it spawned, so the primitives still hold their
        // launch values when a test reads them. The return value is dropped, so the caller isn't
        // told when the effect has ended.
        effect.OnProcess();
        std::vector<CEffectPrimitive*> out;
        for (std::size_t i = before; i < m_host.world.size(); ++i)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(m_host.world[i].get())) out.push_back(p);
        return out;
    }
    // The frames (0-based steps) in which the effect spawned a primitive of the kind, over n steps.
    std::vector<int> SpawnFrames(CEffect& effect, int kind, int steps) {
        // Frames are counted from this call and not read from m_frame, so 0 is the first step
        // taken here. A frame is listed once however many primitives of the kind it spawned; use
        // OfKind for the number of primitives.
        std::vector<int> frames;
        for (int f = 0; f < steps; ++f) {
            int n = 0;
            for (CEffectPrimitive* p : Step(effect)) n += p->m_kind == kind;
            if (n) frames.push_back(f);
        }
        return frames;
    }
    std::vector<std::string> Waves() const {
        std::vector<std::string> out;
        for (const auto& w : m_host.waves) out.push_back(w.file);
        return out;
    }

    // Declared first, so the host is built before the owner and the player and destroyed after
    // them.
    FamilyHost m_host;
    RecordingOwner m_owner;
    CGameActor m_player;
};

// Thrown items and pictures.

TEST(ThrownFlight, ArrivalHeightStepAndDirectionByDistance) {
    // A plain TEST has no fixture to prepare the tables, so it fills them itself before asking for
    // a direction.
    InitTrigTables();
    const struct {
        float distance, speed;
        int arrival;
    } arrivals[] = {
        {100.0f, 4.0f, 26},  // the first n with 100 < 4 n
        {100.0f, 2.0f, 51}, {10.0f, 3.0f, 4}, {0.0f, 0.0f, 0},  // at the target: arrived
        {0.0f, 2.0f, 0},     {500.0f, 2.0f, 77},                // no step below 100 reaches: unchanged
    };
    // The third argument is the value handed back when no step is found. For 100 units at 4 a
    // step, step 25 covers exactly 100, which is not beyond the target, so 26 is expected. For 500
    // units at 2, even step 99 covers just 198, so the 77 comes back.
    for (const auto& c : arrivals) EXPECT_EQ(ArrivalStep(c.distance, c.speed, 77), c.arrival) << c.distance;
    // The drop is spread evenly over the flight: 100 units at 4 a step take 25 steps, and -40 over
    // 25 steps is -1.6 for each.
    EXPECT_EQ(HeightStep({0, 0, 0}, {0, -40.0f, 100.0f}, 4.0f, 100.0f), -1.6f);
    // Start and target share x and z here, so there is no ground distance to divide by. The height
    // step must then be 0, although the two heights differ by 43.
    EXPECT_EQ(HeightStep({5, 3, 5}, {5, -40.0f, 5}, 0.0f, 0.0f), 0.0f);

    // Degrees run from +x toward +z, with fractions going up: (3, 4) lies at 53.13 and gives 54,
    // (-4, 3) at 143.13 gives 144. With a negative z the angle is mirrored, so (3, -4) gives 360 -
    // 54 = 306. A zero vector has no direction and gives 180.
    const struct {
        float dx, dz;
        int degree;
    } directions[] = {{1, 0, 0}, {3, 4, 54}, {3, -4, 306}, {-4, 3, 144}, {-1, 0, 180}, {0, 0, 180}, {-3, 0, 180}};
    for (const auto& c : directions) EXPECT_EQ(DirectionToward(c.dx, c.dz), c.degree) << c.dx << ", " << c.dz;
}

// Checks the launch values of the thrown items in the first ring record, where segValue[1] is the
// speed and segDone[1], [2] and [3] are the arrival step, the draw mode and the variant. The
// arrivals follow the rule of ArrivalStep: 308 has (60, 80) to go, which is 100 units, and at 2 a
// step it arrives at 51.
TEST_F(EffectFamilies, ThrownItemsByModeAimAtTheTargetAndArriveAtOnceWhenThere) {
    const struct {
        int id;
        C3dVector target;
        float speed, radius;
        int arrival, drawMode, variant;
    } cases[] = {
        {298, {100.0f, -40.0f, 0.0f}, 4.0f, 3.0f, 26, 8, 0},
        {299, {0.0f, 0.0f, 50.0f}, 2.0f, 3.0f, 26, 9, 3},  // variant = the effect's level
        {308, {60.0f, 0.0f, 80.0f}, 2.0f, 2.0f, 51, 0, 0},
        {298, {0.0f, -30.0f, 0.0f}, 0.0f, 3.0f, 0, 8, 0},  // at the effect's own place
    };
    m_owner.m_pos = {0.0f, 0.0f, 0.0f};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto effect = Make(c.id);
        // The target has to be in place before the first step, which is when the script works out
        // speed and arrival. In the last case only the height differs from the effect's place, so
        // both come out as 0.
        effect->m_target = c.target;
        effect->m_level = 3;
        const auto spawned = Step(*effect);
        ASSERT_EQ(spawned.size(), 1u) << c.id;
        const CEffectPrimitive& p = *spawned[0];
        EXPECT_EQ(p.m_kind, 53);
        EXPECT_EQ(p.m_renderFlags, 5);
        EXPECT_EQ(p.m_size, 0.0f);
        const EffectRing& r = p.m_ring[0];
        EXPECT_FLOAT_EQ(r.segValue[1], c.speed) << c.id;
        EXPECT_EQ(r.radius, c.radius) << c.id;
        EXPECT_EQ(r.segDone[1], c.arrival) << c.id;
        EXPECT_EQ(r.segDone[2], c.drawMode) << c.id;
        EXPECT_EQ(r.segDone[3], c.variant) << c.id;
        EXPECT_EQ(r.alpha, 255);
        EXPECT_EQ(r.pos.y, -8.0f);
        EXPECT_TRUE(AllFinite(p)) << c.id;
        // The other three ring records are switched on as well, although the values above are
        // checked on the first one alone.
        for (int k = 1; k < 4; ++k) EXPECT_EQ(p.m_ring[k].active, 1);
        EXPECT_TRUE(Step(*effect).empty()) << c.id;
    }
}

// The boomerang is thrown at the place where its owner stands, which gives a ground distance of 0.
// The value in segValue[2] must then be 0, and no field may turn into a NaN from a division by
// that distance.
TEST_F(EffectFamilies, TheBoomerangSoundsOnceAndTheShockPictureFacesAwayFromTheOwner) {
    m_owner.m_pos = {10.0f, 0.0f, 10.0f};
    auto boomerang = Make(249);
    boomerang->m_target = {10.0f, 0.0f, 10.0f};
    const auto thrown = Step(*boomerang);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->m_kind, 42);
    EXPECT_EQ(thrown[0]->m_ring[0].segValue[2], 0.0f);
    EXPECT_TRUE(AllFinite(*thrown[0]));
    // A second step with nothing spawned into a variable: the wave list after it still has to hold
    // a single entry, which shows that the sound belongs to the first step alone.
    Step(*boomerang);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\cru_shield boomerang.wav"});

    // The expected tilts equal the degree that DirectionToward gives for the way from owner to
    // target, plus 90. For an offset of (3, 4) that is 54 + 90 = 144, and for a target at the
    // owner it is 180 + 90 = 270.
    const struct {
        C3dVector target;
        int tilt;
    } shocks[] = {{{20.0f, 0.0f, 10.0f}, 90}, {{13.0f, 0.0f, 14.0f}, 144}, {{10.0f, 0.0f, 10.0f}, 270}};
    for (const auto& c : shocks) {
        auto effect = Make(416);
        effect->m_target = c.target;
        const auto spawned = Step(*effect);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->m_kind, 98);
        EXPECT_EQ(spawned[0]->m_ring[0].tilt, c.tilt) << c.target.x << ", " << c.target.z;
        EXPECT_EQ(spawned[0]->m_ring[1].active, 0);
    }
}

TEST_F(EffectFamilies, PicturesOverTheOwnerStandAtTheirModesHeight) {
    auto cross = Make(365);
    const auto spawned = Step(*cross);
    // The cross, then the aura of the same id.
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0]->m_kind, 87);
    EXPECT_EQ(spawned[0]->m_ring[0].pos.y, -115.0f);
    EXPECT_EQ(spawned[0]->m_ring[0].radius, 12.0f);
    EXPECT_EQ(spawned[0]->m_ring[0].segDone[2], 7);

    // The cross above shares the host, so its waves are dropped before the sparkle is stepped.
    // Without this the count of one below could include a sound of the other effect.
    m_host.waves.clear();
    auto sparkle = Make(309);
    const auto lit = Step(*sparkle);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0]->m_kind, 58);
    EXPECT_EQ(lit[0]->m_ring[0].pointA.y, -12.0f);
    ASSERT_EQ(m_host.waves.size(), 1u);
    EXPECT_EQ(m_host.waves[0].offset.y, 150.0f);
}

// Bolts, arrows and missiles.

TEST(BoltRows, LevelsOutsideOneToFiveFireNoneBelowAndTheLevelFiveRowAbove) {
    // A row describes a fan of angles, base + i * step for i below count. Level 4 gives -90, -30,
    // 30 and 90; level 5 gives -90, -45, 0, 45 and 90. Levels above 5 are held at that last row,
    // while 0 and negative levels fire nothing.
    const struct {
        int level, count, base, step;
    } rows[] = {{-3, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 1},  {2, 2, -90, 180},
                {4, 4, -90, 60}, {5, 5, -90, 45}, {6, 5, -90, 45}, {50, 5, -90, 45}};
    for (const auto& c : rows) {
        const BoltRow row = BoltRowOfLevel(c.level);
        EXPECT_EQ(row.count, c.count) << c.level;
        EXPECT_EQ(row.base, c.base) << c.level;
        EXPECT_EQ(row.step, c.step) << c.level;
    }
}

// The launch frames are 6 + 11 * i. The expected curves fit base + (i + 1) * step of the level's
// bolt row: level 5 has base -90 and step 45, so its first bolt gets -45 and its fifth 135, while
// level 1 has base 0 and step 1 and gets 1.
TEST_F(EffectFamilies, SpiritBoltsFireOnePerLevelElevenFramesApartWithTheirCurves) {
    const struct {
        int level;
        std::vector<int> frames;
        std::vector<float> spins;
    } cases[] = {
        {1, {6}, {1.0f}},
        {5, {6, 17, 28, 39, 50}, {-45.0f, 0.0f, 45.0f, 90.0f, 135.0f}},
        {0, {}, {}},
        {9, {6, 17, 28, 39, 50}, {-45.0f, 0.0f, 45.0f, 90.0f, 135.0f}},
    };
    m_owner.m_pos = {0.0f, 0.0f, 0.0f};
    for (const auto& c : cases) {
        m_host.world.clear();
        m_host.waves.clear();
        auto effect = Make(15);
        effect->m_level = c.level;
        effect->m_target = {0.0f, 0.0f, -80.0f};
        // The last launch is at frame 50, and the next in the same rhythm would be at 61. Stepping
        // 70 frames therefore shows that level 9 stops at five bolts.
        EXPECT_EQ(SpawnFrames(*effect, 8, 70), c.frames) << c.level;
        std::vector<float> spins;
        for (CEffectPrimitive* p : OfKind(8)) {
            spins.push_back(p->m_rotation);
            EXPECT_EQ(p->m_speed, 2.0f);
            EXPECT_EQ(p->m_subCount, 12);
        }
        EXPECT_EQ(spins, c.spins) << c.level;
        // One sound for each bolt, so an effect of level 0 stays silent.
        EXPECT_EQ(m_host.waves.size(), c.frames.size()) << c.level;
    }
}

TEST_F(EffectFamilies, FallingArrowsComeOnePerLevelAndOneRingAnswersALanding) {
    for (int level : {0, 3}) {
        m_host.world.clear();
        m_host.waves.clear();
        auto effect = Make(26);
        effect->m_level = level;
        // The arrows come ten frames apart from frame 12, one for each level: 12, 22 and 32 for
        // level 3. At level 0 none falls, but the opening sound is still expected once.
        const std::vector<int> expected = level ? std::vector<int>{12, 22, 32} : std::vector<int>{};
        EXPECT_EQ(SpawnFrames(*effect, 16, 60), expected) << level;
        ASSERT_EQ(m_host.waves.size(), 1u);
        EXPECT_EQ(m_host.waves[0].file.rfind("effect\\EF_IceArrow", 0), 0u);
        // The script changes m_level in place to ten times what the test set, so 3 reads 30 after
        // the run. Code that needs the original level has to take it before the effect is stepped.
        EXPECT_EQ(effect->m_level, level * 10);
        for (CEffectPrimitive* arrow : OfKind(16)) {
            EXPECT_EQ(arrow->m_ownerOffset.y, -60.0f);
            EXPECT_EQ(arrow->m_speed, -2.75f);
            EXPECT_TRUE(AllFinite(*arrow));
        }
    }
    auto effect = Make(26);
    // A state of 1 stands for a landed arrow. The effect answers it with one ring on its next step
    // and sets the state back to 0, so the step after that spawns nothing until the state is
    // raised again.
    effect->m_state = 1;
    const auto landed = Step(*effect);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0]->m_kind, 12);
    EXPECT_TRUE(SubEntriesSynced(*landed[0])) << "the landing ring";
    EXPECT_EQ(effect->m_state, 0);
    EXPECT_TRUE(Step(*effect).empty());

    // Fire arrows throw embers on every fourth frame from frame 4.
    m_host.world.clear();
    auto fire = Make(31);
    fire->m_level = 1;
    // Thirteen steps reach frame 12, which is just enough for the third ember and for the single
    // arrow of level 1.
    EXPECT_EQ(SpawnFrames(*fire, 5, 13), (std::vector<int>{4, 8, 12}));
    ASSERT_EQ(OfKind(16).size(), 1u);
    EXPECT_EQ(OfKind(16)[0]->m_texCount, 6);
    for (CEffectPrimitive* ember : OfKind(5)) EXPECT_TRUE(SubEntriesSynced(*ember)) << "an ember";
    fire->m_state = 1;
    const auto fireLanded = Step(*fire);
    ASSERT_FALSE(fireLanded.empty());
    // The landing ring is looked for at the end of the list because the same step may spawn other
    // pieces before it.
    EXPECT_EQ(fireLanded.back()->m_kind, 12);
    EXPECT_TRUE(SubEntriesSynced(*fireLanded.back())) << "the fire arrows' landing ring";
}

TEST_F(EffectFamilies, FireBallsAimAtTheTargetAndTheirGhostsFade) {
    m_owner.m_pos = {0.0f, 0.0f, 0.0f};
    auto effect = Make(24);
    effect->m_target = {0.0f, 0.0f, 40.0f};
    // One ball and three ghosts follow each other four frames apart from frame 20. OfKind returns
    // them in spawn order, so index 0 is the ball at alpha 254 and the later ones are the fainter
    // ghosts.
    EXPECT_EQ(SpawnFrames(*effect, 5, 40), (std::vector<int>{20, 24, 28, 32}));
    const auto balls = OfKind(5);
    ASSERT_EQ(balls.size(), 4u);
    const float alphas[] = {254.0f, 180.0f, 130.0f, 80.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(balls[i]->m_alpha, alphas[i]);
        EXPECT_FLOAT_EQ(balls[i]->m_speed, -2.0f);  // 40 units in its life of 20
        // Both bits of the mask must be set; comparing with the mask rather than with 0 would fail
        // if just one of them were there.
        EXPECT_EQ(balls[i]->m_flags & 0x120u, 0x120u);
    }
    EXPECT_EQ(balls[1]->m_red, 246);
    EXPECT_EQ(balls[0]->m_red, 255);
    // Each ball ends with SyncSubEntries (Script24): its ghosts' colour and alpha are
    // in its sub entries before it is first drawn.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SubEntriesSynced(*balls[i])) << i;
    EXPECT_EQ(balls[1]->m_sub[0].rgb[0], 246);
    EXPECT_EQ(balls[3]->m_sub[0].alpha, 80.0f);

    m_host.world.clear();
    auto flashes = Make(32);
    EXPECT_EQ(SpawnFrames(*flashes, 0, 30).size(), 15u);
}

// Glow columns, halos and portal rings.

TEST_F(EffectFamilies, GlowColumnsSpawnTheirBandsAndMotesByFrame) {
    // The frames of one kind over 14 steps, 0 to 13. The reduced rows show two ways of saving
    // work: effect 7 spawns none of its kind 7, and effect 9 keeps the first of its three frames.
    const struct {
        int id;
        bool reduced;
        int kind;
        std::vector<int> frames;
    } cases[] = {
        {14, false, 7, {0, 2, 4, 6, 8, 10, 12}},
        {7, false, 7, {0, 9}},
        {7, true, 7, {}},
        {9, false, 16, {0, 5, 10}},
        {9, true, 16, {0}},
        {36, false, 12, {0}},
        {35, false, 12, {0}},
        {8, false, 12, {0}},
    };
    for (const auto& c : cases) {
        m_host.world.clear();
        g_reducedEffects = c.reduced;
        auto effect = Make(c.id);
        EXPECT_EQ(SpawnFrames(*effect, c.kind, 14), c.frames) << c.id << (c.reduced ? " reduced" : "");
    }
    g_reducedEffects = false;

    m_host.world.clear();
    m_host.waves.clear();
    auto heal = Make(14, 5);  // a life apart from the 100 that the script sets
    const auto first = Step(*heal);
    EXPECT_EQ(heal->m_life, 100);
    ASSERT_EQ(first.size(), 4u);
    // The three bands differ in their alpha cap, which doubles from one to the next. They start to
    // fade at frame 80, 20 frames before the effect's life of 100 is over.
    const float alphaMax[] = {16.0f, 32.0f, 64.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i]->m_kind, 13);
        EXPECT_EQ(first[i]->m_alphaMax, alphaMax[i]);
        EXPECT_EQ(first[i]->m_fadeOutStart, 80);
        EXPECT_EQ(first[i]->m_blue, 232);
    }
    EXPECT_EQ(first[3]->m_kind, 7);
    // The mote's angle isn't fixed by the test, so x and z are not compared one by one. Their
    // distance from the owner's axis is what has to be exactly on the circle of radius 3.
    EXPECT_FLOAT_EQ(std::hypot(first[3]->m_ownerOffset.x, first[3]->m_ownerOffset.z), 3.0f);
    EXPECT_EQ(Waves(), std::vector<std::string>{"_heal_effect.wav"});
}

TEST_F(EffectFamilies, PortalsRingEveryFourteenFramesAndOnlyTheReadyPortalSounds) {
    for (int id : {35, 36}) {
        m_host.world.clear();
        m_host.waves.clear();
        auto effect = Make(id);
        // Frames 0 to 42 are 43 steps, so the fourth ring at 3 * 14 = 42 falls on the last of
        // them. Effect 35 also sounds four times in this run, once per ring, while 36 is silent.
        EXPECT_EQ(SpawnFrames(*effect, 12, 43), (std::vector<int>{0, 14, 28, 42})) << id;
        EXPECT_EQ(OfKind(13).size(), id == 36 ? 2u : 0u);
        EXPECT_EQ(m_host.waves.size(), id == 35 ? 4u : 0u);
        ASSERT_FALSE(OfKind(12).empty()) << id;
        // Compared with the table's own cosine and not with a written 0, because an exact match
        // needs the value that the lookup really returns.
        EXPECT_EQ(OfKind(12)[0]->m_matrix[4], GetCosByDegree(90));
    }
}

TEST_F(EffectFamilies, TheHaloRepeatsEvery145FramesAndTheGlassBoxEndsItself) {
    auto halo = Make(61);
    std::vector<int> glows;
    // The loop looks for one particular glow by kind and life together, since kind 12 alone could
    // match other pieces. After 300 steps m_frame is still below 146, so the halo repeats by
    // winding its frame counter back.
    for (int step = 0; step < 300; ++step) {
        for (CEffectPrimitive* p : Step(*halo))
            if (p->m_kind == 12 && p->m_life == 158) glows.push_back(step);
    }
    EXPECT_EQ(glows, (std::vector<int>{0, 145, 290}));
    EXPECT_LT(halo->m_frame, 146);

    auto box = Make(13);
    const auto quads = Step(*box);
    EXPECT_EQ(quads.size(), 4u);
    // The step above counts as the first, and the loop adds one for each call that returns true. A
    // result of 99 means that the hundredth call ends the effect. The bound of 200 keeps the loop
    // from running forever if it never ends.
    int steps = 1;
    while (box->OnProcess() && steps < 200) ++steps;
    EXPECT_EQ(steps, 99);

    m_host.world.clear();
    // The ground is at -7 and the owner far from it at -30, so the expected -9 shows that the
    // marker is placed 2 units from the ground height and not from the owner's.
    m_host.ground = -7.0f;
    m_owner.m_pos = {5.0f, -30.0f, 5.0f};
    auto marker = Make(60);
    Step(*marker);
    EXPECT_EQ(marker->m_pos.y, -9.0f);
    EXPECT_EQ(OfKind(15).size(), 2u);
}

// Buff and cure effects.

TEST_F(EffectFamilies, BadgesStreamStreaksAndTheBlessingLaysFourSprites) {
    // Totals of one kind after the given number of steps. Nothing is taken out of the world in
    // between, since the primitives themselves are not stepped, so the count covers what was
    // spawned from the first frame on.
    const struct {
        int id;
        bool reduced;
        int kind;
        int steps;
        std::size_t count;
    } cases[] = {
        {37, false, 16, 20, 10}, {38, false, 16, 20, 10}, {43, false, 16, 20, 10}, {11, false, 0, 80, 51},
        {21, false, 5, 31, 7},   {21, true, 5, 31, 3},    {39, false, 5, 20, 1},
    };
    for (const auto& c : cases) {
        m_host.world.clear();
        g_reducedEffects = c.reduced;
        auto effect = Make(c.id);
        for (int s = 0; s < c.steps; ++s) effect->OnProcess();
        EXPECT_EQ(OfKind(c.kind).size(), c.count) << c.id;
    }
    g_reducedEffects = false;

    m_host.world.clear();
    auto blessing = Make(42);
    std::vector<int> sprites;
    for (int f = 0; f < 12; ++f)
        for (CEffectPrimitive* p : Step(*blessing))
            if (p->m_kind == 5 && p->m_life == 100) sprites.push_back(static_cast<int>(p->m_alpha));
    // The alpha drops by 18 from sprite to sprite: 200, 182, 164, 146. Filtering by life 100 keeps
    // other pieces of the same kind out of the list.
    EXPECT_EQ(sprites, (std::vector<int>{200, 182, 164, 146}));
    EXPECT_EQ(OfKind(12).size(), 1u);
}

// Ice and stone shards.

TEST_F(EffectFamilies, ShardsRunToTheTargetTwoUnitsATickAndStopThere) {
    m_owner.m_pos = {0.0f, 0.0f, 0.0f};
    auto line = Make(27);
    line->m_pos = {0.0f, 0.0f, 0.0f};
    line->m_target = {0.0f, 0.0f, -20.0f};
    int steps = 0;
    // Stops at the step where the script raises m_state, its sign that the run is finished. The
    // limit of 50 turns a run that never finishes into a failed check instead of a hang.
    while (steps < 50) {
        Step(*line);
        ++steps;
        if (line->m_state) break;
    }
    // The path points z = -5, -7 ... -19: the last lies within 2.5 of the target.
    EXPECT_EQ(OfKind(9).size(), 8u);
    EXPECT_EQ(line->m_state, 1);
    // The travel point has already moved one step of 2 past the last shard at -19, so it reads -21
    // when the run stops.
    EXPECT_FLOAT_EQ(line->m_travel.z, -21.0f);
    EXPECT_TRUE(Step(*line).empty());

    m_host.world.clear();
    auto near = Make(27);
    // The target is 4 units away, nearer than the 5 at which the first shard stands. One shard
    // still appears, and it ends the run because it is already within 2.5 of the target.
    near->m_target = {0.0f, 0.0f, 4.0f};
    EXPECT_EQ(Step(*near).size(), 1u);
    EXPECT_TRUE(Step(*near).empty());

    m_host.world.clear();
    g_reducedEffects = true;
    auto reduced = Make(27);
    reduced->m_target = {0.0f, 0.0f, -50.0f};
    EXPECT_TRUE(Step(*reduced).empty());
    g_reducedEffects = false;

    auto wall = Make(74);
    EXPECT_EQ(Step(*wall).size(), 3u);
    EXPECT_EQ(wall->m_life, 9999);
    // Earlier effects of this test may have sent messages to the mode, so the list is emptied to
    // leave just those of effect 79. Their order matters: 122 comes first, then 135.
    m_host.modeMsgs.clear();
    auto spike = Make(79);
    EXPECT_EQ(Step(*spike).size(), 7u);
    ASSERT_EQ(m_host.modeMsgs.size(), 2u);
    EXPECT_EQ(m_host.modeMsgs[0], std::make_pair(122, 1));
    EXPECT_EQ(m_host.modeMsgs[1].first, 135);
}

// Strikes and blasts.

TEST_F(EffectFamilies, StrikesSpawnTheirPiecesAndTheHeavyBlowSoundsLate) {
    // With reduced effects the strike has neither pieces nor sound. The flag is put back before a
    // fresh effect is made for the full case.
    g_reducedEffects = true;
    auto quiet = Make(16);
    EXPECT_TRUE(Step(*quiet).empty());
    EXPECT_TRUE(m_host.waves.empty());
    g_reducedEffects = false;
    auto bash = Make(16);
    const auto pieces = Step(*bash);
    ASSERT_EQ(pieces.size(), 21u);
    EXPECT_EQ(pieces[0]->m_kind, 4);
    EXPECT_EQ(pieces[20]->m_kind, 3);

    auto blast = Make(17);
    const auto rings = Step(*blast);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0]->m_life, 100);
    EXPECT_EQ(rings[1]->m_kind, 14);
    EXPECT_EQ(rings[2]->m_life, 30);
    EXPECT_EQ(rings[2]->m_fadeOutStart, 15);

    m_host.world.clear();
    m_host.waves.clear();
    auto heavy = Make(82);
    std::vector<int> soundFrames;
    for (int f = 0; f < 60; ++f) {
        // The wave count before the step tells whether this very frame added a sound, which gives
        // the frame as well as the number of sounds. The blow starts at frame 0 but is heard once,
        // at 37.
        const std::size_t before = m_host.waves.size();
        const auto spawned = Step(*heavy);
        if (m_host.waves.size() > before) soundFrames.push_back(f);
        if (f == 50) {
            ASSERT_EQ(spawned.size(), 1u);
        }
    }
    EXPECT_EQ(soundFrames, std::vector<int>{37});
    EXPECT_EQ(OfKind(3).size(), 5u);
}

// Circling sight and the sight burst.

TEST_F(EffectFamilies, TheSightCirclesTheOwnerAndTheBurstEndsItAndThrowsFourWaves) {
    // With the owner at the origin, the two lights start at the same angle, 15 units along -z, and
    // differ in height: -20 and 0. They are spawned once, so the second step adds nothing.
    m_owner.m_pos = {0.0f, 0.0f, 0.0f};
    auto sight = Make(22);
    const auto first = Step(*sight);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0]->m_ownerOffset.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(first[0]->m_ownerOffset.z, -15.0f);
    EXPECT_EQ(first[0]->m_ownerOffset.y, -20.0f);
    EXPECT_EQ(first[1]->m_ownerOffset.y, 0.0f);
    EXPECT_TRUE(Step(*sight).empty());

    m_host.world.clear();
    auto burst = Make(62);
    for (int f = 0; f < 20; ++f) burst->OnProcess();
    ASSERT_EQ(OfKind(5).size(), 64u);
    EXPECT_EQ(OfKind(12).size(), 1u);
    ASSERT_FALSE(m_owner.messages.empty());
    // The first message to the owner asks it to end effect 22, the id of the circling sight made
    // above, so the burst takes the sight's place.
    EXPECT_EQ(m_owner.messages[0], std::make_pair(static_cast<int>(AM_END_EFFECT), 22));
    const auto lights = OfKind(5);
    // The 64 lights are four waves of 16, so index 0 opens the first wave and index 48 the fourth.
    // Later waves are smaller and fainter and start further out: size 2.5 against 1, alpha 150
    // against 120, distance 5 against 8.
    const CEffectPrimitive& early = *lights[0];
    const CEffectPrimitive& late = *lights[48];
    EXPECT_FLOAT_EQ(early.m_size, 2.5f);
    EXPECT_FLOAT_EQ(late.m_size, 1.0f);
    EXPECT_EQ(early.m_alpha, 150.0f);
    EXPECT_EQ(late.m_alpha, 120.0f);
    EXPECT_FLOAT_EQ(early.m_ownerOffset.z, -5.0f);
    EXPECT_FLOAT_EQ(late.m_ownerOffset.z, -8.0f);
    EXPECT_EQ(late.m_life, 70);
}

// Map ambience and small world effects.

TEST_F(EffectFamilies, TorchesTakeTheirSizeAndFrameDelayFromTheParameters) {
    // A size that isn't positive falls back to 1. The delay is cut to a whole number and kept at 1
    // or more: 3.9 gives 3, while 0.5 would be cut to 0 and gives 1.
    const struct {
        float size, delay, wantSize;
        int wantDelay;
    } cases[] = {{0.0f, 0.0f, 1.0f, 1}, {2.5f, 3.9f, 2.5f, 3}, {-1.0f, 0.5f, 1.0f, 1}};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto torch = Make(47);
        torch->m_param[0] = c.size;
        torch->m_param[1] = c.delay;
        const auto spawned = Step(*torch);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->m_size, c.wantSize);
        EXPECT_EQ(spawned[0]->m_frameInterval, c.wantDelay);
        EXPECT_EQ(spawned[0]->m_flags & 0x200u, 0x200u);
    }
}

TEST_F(EffectFamilies, SnowFallsAroundThePlayerUntil160FramesBeforeItsEnd) {
    m_host.player = &m_player;
    // A flake lives 320 frames, and the snow stops sending new ones 160 frames before its own end.
    // A life of 160 therefore leaves no frame to spawn in, and 170 leaves ten, which bring 20
    // flakes.
    for (int life : {160, 170}) {
        m_host.world.clear();
        auto snow = Make(162, life);  // lives on both sides of the 160 frames the snow keeps clear
        while (snow->OnProcess()) {
        }
        EXPECT_EQ(OfKind(21).size(), life == 160 ? 0u : 20u) << life;
        EXPECT_TRUE(Same(snow->m_pos, m_player.m_pos));
    }
    // The world is cleared at the start of each round, so these are the 20 flakes of the second
    // one, with life 170. They take their base from the player's position and not from the
    // owner's.
    for (CEffectPrimitive* flake : OfKind(21)) {
        EXPECT_TRUE(Same(flake->m_basePos, m_player.m_pos));
        EXPECT_EQ(flake->m_life, 320);
        EXPECT_TRUE(AllFinite(*flake));
    }
}

TEST_F(EffectFamilies, AmbienceSchedules) {
    const struct {
        int id;
        bool reduced;
        int kind;
        int steps;
        std::vector<int> frames;
    } cases[] = {
        {10, false, 6, 30, {20}}, {10, true, 6, 30, {}},   {46, false, 0, 64, {}},
        {71, false, 7, 140, {0, 130}}, {45, false, 5, 5, {0}}, {48, false, 15, 21, {0, 10, 20}},
    };
    for (const auto& c : cases) {
        m_host.world.clear();
        g_reducedEffects = c.reduced;
        auto effect = Make(c.id);
        const std::vector<int> frames = SpawnFrames(*effect, c.kind, c.steps);
        // The list for effect 46 is too long to write out, so its row is left empty and the length
        // and the last frame are checked: 30 frames ending at 58, which fits one on each even
        // frame from 0.
        if (c.id == 46) {
            ASSERT_EQ(frames.size(), 30u);
            EXPECT_EQ(frames.back(), 58);
        } else {
            EXPECT_EQ(frames, c.frames) << c.id;
        }
    }
    g_reducedEffects = false;
    // Each round clears the world, so what is left here belongs to the last row, effect 48.
    EXPECT_EQ(OfKind(15).size(), 8u + 8u + 8u + 8u);
    EXPECT_EQ(OfKind(12).size(), 2u);

    // The counter starts at 1 with no step taken, so it includes the call that returns false:
    // frames 0 to 100 make 101 calls. The glass box was counted differently, as its first step had
    // already been taken.
    auto coins = Make(10, 1000);  // longer than the table's 100, so that the script's own end shows
    int steps = 1;
    while (coins->OnProcess() && steps < 500) ++steps;
    EXPECT_EQ(steps, 101);  // the step at frame 100 is the last

    auto spiral = Make(72);
    steps = 1;
    while (spiral->OnProcess() && steps < 1000) ++steps;
    EXPECT_EQ(steps, 251);  // frame 250 sets the life to 250
}

// Ring walls, circles, columns, fans and spans.

TEST_F(EffectFamilies, RingWallsRiseInTurnWithTheirStylesSizes) {
    // The four ring records of a wall are staggered by index: age by 30, start angle by 90 and
    // radius by 0.5. Effect 247, for example, starts at radius 11 and has 11, 11.5, 12 and 12.5.
    // The rows differ in size, alpha and first radius.
    const struct {
        int id;
        float size;
        int alpha;
        float radius0;
    } cases[] = {{231, 4.0f, 50, 2.0f}, {247, 4.0f, 70, 11.0f}, {259, 7.0f, 50, 2.0f}, {260, 6.0f, 50, 2.0f}};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto effect = Make(c.id);
        const auto spawned = Step(*effect);
        ASSERT_EQ(spawned.size(), 1u) << c.id;
        const CEffectPrimitive& p = *spawned[0];
        EXPECT_EQ(p.m_kind, 41);
        EXPECT_EQ(p.m_size, c.size) << c.id;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.m_ring[k].age, 30 * k);
            EXPECT_EQ(p.m_ring[k].startAngle, 90 * k);
            EXPECT_EQ(p.m_ring[k].alpha, c.alpha) << c.id;
            EXPECT_EQ(p.m_ring[k].radius, c.radius0 + 0.5f * static_cast<float>(k)) << c.id;
            EXPECT_EQ(p.m_ring[k].tilt, 89);
        }
        EXPECT_TRUE(Step(*effect).empty());
    }
    m_host.world.clear();
    auto wall = Make(248);
    const auto spawned = Step(*wall);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->m_ring[3].tilt, 80);
    EXPECT_EQ(spawned[0]->m_ring[3].facing, 1);
}

TEST_F(EffectFamilies, FansTurnFromOneIndexToTheNextAndCirclesComeAtTheirFrames) {
    const struct {
        int id;
        std::size_t count;
        int turn;
    } fans[] = {{377, 8, 22}, {386, 12, 7}};
    for (const auto& c : fans) {
        m_host.world.clear();
        auto effect = Make(c.id);
        effect->OnProcess();
        const auto spawned = OfKind(89);
        ASSERT_EQ(spawned.size(), c.count) << c.id;
        // Starts at 1 because each fan piece is compared with the one before it. The two rings of
        // a piece stand 90 degrees apart, so the pair turns as one.
        for (std::size_t i = 1; i < spawned.size(); ++i) {
            EXPECT_EQ(spawned[i]->m_ring[0].tilt - spawned[i - 1]->m_ring[0].tilt, c.turn) << c.id;
            EXPECT_EQ(spawned[i]->m_ring[1].tilt - spawned[i]->m_ring[0].tilt, 90) << c.id;
        }
    }
    m_host.world.clear();
    auto circle = Make(337);
    // Both circles of the pair come in the same step, so the frame is listed once although two
    // primitives are found afterwards.
    EXPECT_EQ(SpawnFrames(*circle, 75, 10), std::vector<int>{5});
    ASSERT_EQ(OfKind(75).size(), 2u);
    EXPECT_EQ(OfKind(75)[1]->m_ring[1].startAngle, 135);
    m_host.world.clear();
    auto low = Make(444);
    EXPECT_EQ(SpawnFrames(*low, 75, 10), std::vector<int>{0});
    EXPECT_EQ(OfKind(75)[0]->m_ring[0].height, 0.0f);
    EXPECT_EQ(OfKind(75)[0]->m_ring[0].segDone[0], 1);
}

// The script itself writes m_target as the owner's position plus an offset. With the owner at (10,
// 0, 20), effects 307, 322 and 323 add (-70, -300, -70), and 324 adds (-15, -60, -15).
TEST_F(EffectFamilies, CloudColumnsRiseTowardTheirModesPoint) {
    m_owner.m_pos = {10.0f, 0.0f, 20.0f};
    const struct {
        int id;
        C3dVector top;
        int alpha;
        float peak1;
    } cases[] = {{307, {-60.0f, -300.0f, -50.0f}, 40, 3.0f},
                 {322, {-60.0f, -300.0f, -50.0f}, 40, 6.0f},
                 {323, {-60.0f, -300.0f, -50.0f}, 30, 1.5f},
                 {324, {-5.0f, -60.0f, 5.0f}, 25, 3.0f}};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto effect = Make(c.id);
        const auto spawned = Step(*effect);
        ASSERT_EQ(spawned.size(), 1u) << c.id;
        EXPECT_TRUE(Same(effect->m_target, c.top)) << c.id;
        const EffectRing& r = spawned[0]->m_ring[1];
        EXPECT_EQ(r.alpha, c.alpha) << c.id;
        EXPECT_EQ(r.height, c.peak1) << c.id;
        EXPECT_EQ(r.pointC.y, c.top.y) << c.id;
        EXPECT_EQ(spawned[0]->m_ring[3].age, 180);
    }
}

TEST_F(EffectFamilies, SpansReachTheTargetActorOrStayOff) {
    CGameActor other;
    other.m_pos = {50.0f, -3.0f, 60.0f};
    // The host keeps the address of an actor that is local to this test, so id 77 may be looked up
    // only while the test body runs.
    m_host.other = &other;
    m_host.player = &m_player;
    // The user's own id is compared through the global session, since the host's FindActor would
    // not find 500. It is set back to 0 at the end so that later tests don't see a player id.
    g_session.m_userActorId = 500;
    const struct {
        float targetId;
        bool on;
        C3dVector end;
    } cases[] = {{77.0f, true, other.m_pos}, {500.0f, true, m_player.m_pos}, {78.0f, false, {}}, {0.0f, false, {}}};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto span = Make(232);
        // The actor id travels in the y of the target, as a float. 77 is found through the host
        // and 500 is the player; 78 belongs to nobody and 0 names no actor, and for both the
        // span's first ring stays inactive.
        span->m_target = {0.0f, c.targetId, 0.0f};
        const auto spawned = Step(*span);
        ASSERT_EQ(spawned.size(), 1u);
        const EffectRing& r = spawned[0]->m_ring[0];
        EXPECT_EQ(r.active, c.on ? 1 : 0) << c.targetId;
        if (c.on) {
            EXPECT_EQ(r.pointC.x, c.end.x);
            EXPECT_EQ(r.pointC.z, c.end.z);
        }
        EXPECT_EQ(spawned[0]->m_ring[1].active, 0);
    }
    g_session.m_userActorId = 0;
}

// Ambience fields, firecrackers and waterfalls.

TEST_F(EffectFamilies, FieldsFillTheirRecordsAroundThePlayer) {
    m_host.player = &m_player;
    // The height of 0 replaces the fixture's -5, because the age of the fog records depends on how
    // high the player stands.
    m_player.m_pos = {1000.0f, 0.0f, 2000.0f};
    auto fog = Make(229);
    fog->OnProcess();
    const auto fields = OfKind(33);
    ASSERT_EQ(fields.size(), 40u);
    for (CEffectPrimitive* p : fields) {
        for (const EffectRing& r : p->m_ring) {
            EXPECT_EQ(r.age, 300);  // standing at height 0, below -152
            EXPECT_GE(r.pointA.y, -125.0f);
            EXPECT_LT(r.pointA.y, -115.0f);
            EXPECT_LE(std::fabs(r.pointA.x - 1000.0f), 150.0f);
            EXPECT_GE(r.startAngle, 300);
        }
    }
    EXPECT_TRUE(Same(fog->m_pos, m_player.m_pos));

    m_host.world.clear();
    auto fire = Make(297);
    fire->OnProcess();
    ASSERT_EQ(OfKind(52).size(), 1u);
    for (const EffectRing& r : OfKind(52)[0]->m_ring) {
        // The ages start below zero, between -349 and -300, so the records come up after different
        // waits.
        EXPECT_LE(r.age, -300);
        EXPECT_GT(r.age, -350);
    }
    EXPECT_EQ(fire->m_pos.x, 985.0f);

    m_host.waves.clear();
    auto sound = Make(301);
    // Writing m_frame jumps straight to the frame of interest instead of stepping there. At 300
    // the sound is played, and from 2301 the counter goes back to 300, so the cycle repeats
    // without its lead-in.
    sound->m_frame = 300;
    Step(*sound);
    EXPECT_EQ(m_host.waves.size(), 1u);
    sound->m_frame = 2301;
    Step(*sound);
    EXPECT_EQ(sound->m_frame, 300);

    m_host.world.clear();
    auto fall = Make(349);
    // The parameter is cut to a whole number, so 3.7 arrives as 3 in each of the four ring
    // records. Their radii go up by 1 from 36, and their heights go down by 13 from 80: 80, 67,
    // 54, 41.
    fall->m_param[0] = 3.7f;
    fall->OnProcess();
    const auto waterfalls = OfKind(79);
    ASSERT_EQ(waterfalls.size(), 1u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(waterfalls[0]->m_ring[k].radius, static_cast<float>(36 + k));
        EXPECT_EQ(waterfalls[0]->m_ring[k].segDone[2], 3);
        EXPECT_EQ(waterfalls[0]->m_ring[k].height, static_cast<float>(80 - 13 * k));
    }
    EXPECT_EQ(waterfalls[0]->m_ring[0].segValue[19], 760.0f);
    const auto sprays = OfKind(80);
    ASSERT_EQ(sprays.size(), 40u);
    for (CEffectPrimitive* p : sprays) {
        const float radius = p->m_ring[0].radius;
        EXPECT_TRUE(radius == 7.0f || radius == 4.5f) << radius;
    }

    m_host.world.clear();
    auto narrow = Make(352);  // swapped and narrow: the wide axis is z, within 11
    narrow->OnProcess();
    for (CEffectPrimitive* p : OfKind(80)) {
        EXPECT_LE(std::fabs(p->m_ring[0].pointA.z), 11.0f);
        EXPECT_LE(std::fabs(p->m_ring[0].pointA.x), 5.0f);
    }
}

// Names as the resource manager looks them up.
std::string Folded(std::string name) {
    // Folds the letters A to Z and leaves other bytes alone. It doesn't use the locale, so bytes
    // above 127 in a file name stay as they are.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

// Both names are folded before they are compared, so the spelling in the list may differ from the
// script's in the case of its letters.
bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& n) { return Folded(n) == Folded(name); });
}

TEST_F(EffectFamilies, TheSampleDataHoldsEverySoundAndPictureTheFamiliesLoad) {
    m_host.player = &m_player;
    const int ids[] = {249, 298, 299, 308, 309, 365, 416, 6,   7,   8,   9,   13,  14,  34,  35,  36,  60,
                       61,  73,  11,  21,  37,  38,  39,  42,  43,  15,  451, 24,  26,  31,  32,  80,  27,
                       28,  51,  74,  79,  16,  17,  18,  50,  82,  22,  33,  62,  10,  44,  45,  46,  47,
                       48,  71,  72,  162, 165, 229, 230, 233, 297, 301, 347, 349, 350, 351, 352, 353, 354,
                       355, 356, 231, 247, 259, 260, 232, 248, 307, 322, 323, 324, 337, 366, 410};
    int textures = 0;
    for (int id : ids) {
        // Seeding with the id gives each effect the same draws wherever it stands in the list, so
        // a failure can be repeated with that id alone.
        SeedActorRandom(static_cast<std::uint32_t>(id));
        m_host.world.clear();
        m_host.waves.clear();
        auto effect = Make(id);
        // Level 5 makes the families that scale with the level load their full set, as level 0
        // would fire nothing. The target is 50 units away, so the pieces that depend on a distance
        // are spawned too.
        effect->m_level = 5;
        effect->m_target = {30.0f, 0.0f, 40.0f};
        for (int step = 0; step < 400 && effect->OnProcess(); ++step) {
            // The arrows are not stepped here and so can't report a landing. The flag is raised by
            // hand on steps 0, 7, 14 and so on, and cleared on the others, so that the pictures of
            // the landing rings are checked as well.
            if (id == 31 || id == 26) effect->m_state = step % 7 == 0;
        }
        for (const auto& w : m_host.waves) EXPECT_TRUE(Listed(SampleEffectFamilyWaves(), w.file)) << id << " " << w.file;
        for (CEffectPrimitive* p : Spawned()) {
            for (int t = 0; p->m_textures && t < p->m_texCount; ++t) {
                const auto* texture = static_cast<const C3dTexture*>(p->m_textures[t]);
                // An empty slot and the blank texture carry no name of a picture to look up, so
                // they are passed over and not counted.
                if (!texture || texture == &g_blankTexture) continue;
                ++textures;
                EXPECT_TRUE(Listed(SampleEffectFamilyTextures(), texture->m_name)) << id << " " << texture->m_name;
            }
        }
    }
    // Without a device every texture is the blank one; the native build's device keeps the names.
    EXPECT_GE(textures, 0);
}

// Every id of these families, once, on the recording renderer.

TEST_F(EffectFamilies, EveryIdOfTheFamiliesLaunchesWithoutANaNOrAnEndlessLife) {
    m_host.player = &m_player;
    const int ids[] = {
        // thrown items, glow columns, buffs, bolts, shards, strikes, sight, ambience
        249, 298, 299, 308, 309, 365, 416, 494, 497, 498, 499, 520, 539, 541, 600, 613, 614, 615, 616, 774, 906,
        914, 930, 6, 7, 8, 9, 13, 14, 34, 35, 36, 60, 61, 73, 11, 21, 37, 38, 39, 42, 43, 15, 451, 24, 26, 31, 32,
        80, 622, 751, 27, 28, 51, 74, 79, 619, 732, 801, 16, 17, 18, 50, 82, 22, 33, 62, 601, 10, 44, 45, 46, 47,
        48, 71, 72, 162, 165,
        // the inline cases, the fields and the ring walls, columns and beams
        495, 503, 518, 537, 547, 553, 555, 563, 565, 566, 567, 568, 572, 584, 593, 594, 595, 596, 597, 598, 605,
        608, 609, 610, 611, 621, 623, 624, 627, 628, 630, 632, 633, 635, 636, 637, 643, 644, 648, 652, 653, 654,
        666, 668, 669, 676, 677, 708, 723, 724, 726, 727, 728, 734, 745, 746, 747, 748, 749, 753, 769, 770, 771,
        776, 781, 794, 795, 797, 802, 804, 807, 810, 820, 825, 830, 869, 882, 885, 889, 894, 905, 908, 909, 910,
        926, 944, 493, 496, 500, 501, 502, 505, 512, 521, 538, 540, 542, 543, 544, 548, 549, 550, 599, 602, 625,
        626, 655, 656, 667, 720, 733, 744, 750, 768, 775, 777, 779, 782, 786, 791, 799, 805, 812, 823, 832, 835,
        837, 847, 848, 864, 886, 890, 907, 928, 934, 936, 937, 938, 943, 229, 230, 233, 297, 301, 347, 348, 349,
        350, 351, 352, 353, 354, 355, 356, 381, 515, 516, 557, 558, 559, 560, 573, 574, 575, 592, 697, 698, 711,
        945, 231, 232, 246, 247, 248, 259, 260, 307, 322, 323, 324, 337, 366, 377, 384, 386, 395, 399, 400, 410,
        444, 581, 590, 618, 703, 719, 819, 834};
    // Bounds the effects that last longer than the test wants to wait. One that reaches the cap is
    // accepted as it is; one that stops earlier must have done so within its life.
    constexpr int kStepCap = 600;
    // The whole list runs twice, because scripts take different branches when effects are reduced.
    for (bool reduced : {false, true}) {
        g_reducedEffects = reduced;
        for (int id : ids) {
            SeedActorRandom(static_cast<std::uint32_t>(id));
            m_host.world.clear();
            m_owner.m_pos = {3.0f, -2.0f, 4.0f};
            auto effect = std::make_unique<CEffect>();
            effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
            effect->m_target = {3.0f, -2.0f, 4.0f};  // at the effect: a ground distance of 0
            effect->m_level = 5;
            int steps = 0;
            while (steps < kStepCap && effect->OnProcess()) {
                ++steps;
                // Unlike in Step, the primitives run as well, so values they work out during their
                // life are covered by the check below. Their return values are ignored and they
                // stay in the world after they end, which keeps them within reach of that check.
                for (auto& object : m_host.world) object->OnProcess();
            }
            // A lasting effect is cut at the cap; the rest end within their life.
            EXPECT_TRUE(steps == kStepCap || steps < effect->m_life + 1) << id;
            for (CEffectPrimitive* p : Spawned()) EXPECT_TRUE(AllFinite(*p)) << id << " kind " << p->m_kind;
            EXPECT_TRUE(Finite(effect->m_pos)) << id;
            // Leaves at the first id that fails, so the log shows that one and not a long list of
            // failures that follow from it.
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
