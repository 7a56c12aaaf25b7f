// The aura, circle, column, shock-ring, spark and bolt scripts: the
// primitives each id spawns on its first step and the ring records it fills,
// on a fake host whose random numbers the test seeds.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/EffectTestHost.h"

namespace {

// The members below are destroyed in reverse order, so the effect goes before the owner it was
// given in Init, and the host that holds the spawned primitives goes last. Keep that order when a
// member is added.
class EffectAura : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // The fixed seed makes the random draws of a test the same on each run, whichever tests
        // ran before it.
        SeedActorRandom(11);
    }
    // The primitives of the id's first step (before it, the effect's parameter and target are set).
    std::vector<CEffectPrimitive*> FirstStep(int id, float param = 0.0f) {
        // Clearing the world drops the primitives of the call before, so pointers from an earlier
        // FirstStep must not be used after a new one. It also makes the counts in a test belong to
        // one id alone.
        m_host.world.clear();
        m_effect = std::make_unique<CEffect>();
        m_effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        // The parameter has to be in place before OnProcess, since scripts read it on the first
        // step: 687 with 55 gets circles of radius 55.
        m_effect->m_param[0] = param;
        // The three coordinates differ from one another, so a script that swapped two axes would
        // show up where the bolt test compares the copies.
        m_effect->m_target = {1.0f, -2.0f, 3.0f};
        m_effect->OnProcess();
        std::vector<CEffectPrimitive*> out;
        // Objects of other classes in the world are passed over. The order of the world is kept,
        // so the tests can name a primitive by its index, as with the third one of 650.
        for (const auto& object : m_host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get())) out.push_back(p);
        return out;
    }
    static std::vector<int> Kinds(const std::vector<CEffectPrimitive*>& ps) {
        std::vector<int> out;
        for (const CEffectPrimitive* p : ps) out.push_back(p->m_kind);
        return out;
    }
    // Adds up the active flags, which counts the records in use as long as a flag holds only 0 or
    // 1.
    static int On(const CEffectPrimitive& p) {
        int n = 0;
        for (const EffectRing& r : p.m_ring) n += r.active;
        return n;
    }
    EffectTestHost m_host;
    CRenderObject m_owner;
    // Kept as a member and not as a local of FirstStep, because the tests go on to read its life
    // and frame and to step it again.
    std::unique_ptr<CEffect> m_effect;
};

TEST_F(EffectAura, EachIdSpawnsItsKindsOnItsFirstStepOnly) {
    // Round brackets are needed here: they give ten entries of 27, while braces would give the two
    // entries 10 and 27.
    const std::vector<int> sparks(10, 27);
    // Takes the first list by value and appends to that copy, so the ten sparks can be reused. For
    // 651 the result is two 26 and ten 27, twelve primitives in all.
    auto with = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        int id;
        std::vector<int> kinds;
    } cases[] = {
        {650, {26, 26, 28, 23}}, {651, with({26, 26}, sparks)}, {687, {26, 26, 26}}, {688, {26, 26, 26}},
        {695, with({26}, sparks)}, {201, {28}}, {398, {28}}, {680, {28}}, {881, {28, 28}}, {202, {29}},
        {362, {29}}, {678, {29}}, {692, {29}}, {703, {129, 29}}, {710, {82, 82, 82, 29}}, {711, {79, 29, 29}},
        {712, {82, 82, 82, 29}},
        {713, {130}}, {714, {130}}, {946, {130}}, {203, {35}}, {254, {35}}, {455, {35}}, {418, {99}},
        {485, {99}}, {486, {99}}, {365, {87, 88}}, {497, {87, 88}}, {498, {87, 88}}, {499, {87, 88}}, {506, {111}},
        {850, {111}}, {932, {111}}, {679, {23}},
    };
    for (const auto& c : cases) {
        const auto spawned = FirstStep(c.id);
        // Compares the order as well as the kinds, which the other tests rely on when they pick a
        // primitive by index or take the last one.
        EXPECT_EQ(Kinds(spawned), c.kinds) << c.id;
        for (const CEffectPrimitive* p : spawned) {
            EXPECT_EQ(p->m_renderFlags, 5) << c.id;
            // The primitives take over the life of the effect itself, so the check holds whatever
            // life the id has.
            EXPECT_EQ(p->m_life, m_effect->m_life) << c.id;
            EXPECT_NE(p->m_textures, nullptr) << c.id;
        }
        // A second step without a reset of the frame must add nothing. For 650 the world still
        // holds four objects afterwards.
        m_effect->OnProcess();
        EXPECT_EQ(m_host.world.size(), c.kinds.size()) << c.id;
    }
}

TEST_F(EffectAura, TheLastingOnesStartAgainAtTheirLastFrame) {
    for (int id : {201, 202, 713, 650}) {
        FirstStep(id);
        // One below 99999999, the life that the endless ids are given again. The world is cleared
        // as well, so whatever is in it after the step was spawned by the restart.
        m_effect->m_frame = 99999998;
        m_host.world.clear();
        m_effect->OnProcess();
        const bool endless = id != 650;
        EXPECT_EQ(m_host.world.empty(), !endless) << id;
        // The step ends by advancing the frame by one. An endless id goes back to 0, spawns again
        // and ends at 1, while 650 just moves on from 99999998 to 99999999.
        EXPECT_EQ(m_effect->m_frame, endless ? 1 : 99999999) << id;
        if (endless) {
            EXPECT_EQ(m_effect->m_life, 99999999) << id;
        }
    }
}

TEST_F(EffectAura, MagicCirclesByType) {
    const struct {
        int id;
        // Goes to FirstStep as the effect's parameter. It sets the radius for 687, and 688 with 0
        // has a radius of 40.
        float param;
        int index;
        float size, radius;
        int startAngle, alpha;
        float turn, type;
    } cases[] = {
        {650, 0.0f, 0, 110.0f, 30.0f, 0, 200, -0.5f, 0.0f},    {650, 0.0f, 1, 110.0f, 30.0f, 358, 50, -0.4f, 1.0f},
        {651, 0.0f, 0, 110.0f, 40.0f, 0, 200, -0.5f, 2.0f},    {651, 0.0f, 1, 110.0f, 40.0f, 358, 50, -0.4f, 3.0f},
        {687, 55.0f, 0, 111.0f, 55.0f, 0, 250, -0.5f, 4.0f},   {687, 55.0f, 1, 111.0f, 55.0f, 0, 250, -0.5f, 14.0f},
        {688, 0.0f, 1, 111.0f, 40.0f, 0, 250, -0.5f, 14.0f},   {695, 0.0f, 0, 112.0f, 30.0f, 0, 250, -0.5f, 5.0f},
    };
    for (const auto& c : cases) {
        const auto spawned = FirstStep(c.id, c.param);
        // Stops the test before the index is used on a list that is too short.
        ASSERT_GT(spawned.size(), static_cast<std::size_t>(c.index)) << c.id;
        const CEffectPrimitive& p = *spawned[static_cast<std::size_t>(c.index)];
        const EffectRing& r = p.m_ring[0];
        EXPECT_EQ(p.m_size, c.size) << c.id << " " << c.index;
        EXPECT_EQ(On(p), 1) << c.id;
        EXPECT_EQ(r.radius, c.radius) << c.id << " " << c.index;
        EXPECT_EQ(r.startAngle, c.startAngle) << c.id << " " << c.index;
        EXPECT_EQ(r.alpha, c.alpha) << c.id << " " << c.index;
        EXPECT_EQ(r.segValue[0], c.turn) << c.id << " " << c.index;
        // The record has no field of its own for the circle's type, which sits in segValue[4]
        // beside the turn in segValue[0]. The two circles of 687 differ only here among the
        // checked values, with 4 and 14.
        EXPECT_EQ(r.segValue[4], c.type) << c.id << " " << c.index;
    }
}

TEST_F(EffectAura, TurningBandsAndTheBlueRingAura) {
    const struct {
        int id;
        int index;
        float size, radius;
        int alpha;
    } bands[] = {{650, 2, 4.0f, 46.0f, 25}, {201, 0, 4.0f, 15.0f, 200}, {680, 0, 15.0f, 15.0f, 200},
                 {881, 0, 17.0f, 15.0f, 200}, {881, 1, 18.0f, 24.0f, 200}};
    for (const auto& b : bands) {
        const auto spawned = FirstStep(b.id);
        ASSERT_GT(spawned.size(), static_cast<std::size_t>(b.index)) << b.id;
        const CEffectPrimitive& p = *spawned[static_cast<std::size_t>(b.index)];
        EXPECT_EQ(p.m_size, b.size) << b.id;
        EXPECT_EQ(On(p), 2) << b.id;
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(p.m_ring[r].radius, b.radius) << b.id;
            // The two halves of a band face each other: record 0 has tilt 0 and record 1 has tilt
            // 180.
            EXPECT_EQ(p.m_ring[r].tilt, 180 * r) << b.id;
            EXPECT_EQ(p.m_ring[r].alpha, b.alpha) << b.id;
            EXPECT_EQ(p.m_ring[r].segValue[0], -1.0f) << b.id;
        }
    }
    const auto spawned = FirstStep(650);
    ASSERT_GE(spawned.size(), 4u);
    // The fourth primitive of 650 is the one of kind 23. It comes from a new first step, because
    // the loop above has since replaced the world with that of 881.
    const CEffectPrimitive& aura = *spawned[3];
    EXPECT_EQ(aura.m_size, 0.0f);
    EXPECT_EQ(On(aura), 3);
    const float radii[3] = {12.9f, 13.1f, 13.3f};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(aura.m_ring[r].radius, radii[r]);
        EXPECT_EQ(aura.m_ring[r].alpha, 50);
        EXPECT_EQ(aura.m_ring[r].facing, 1);
        EXPECT_EQ(aura.m_ring[r].arc, 315);
    }
}

TEST_F(EffectAura, LightColumnsPerRecord) {
    const struct {
        int id;
        int kind, records, mode;
        float radius;
    } cases[] = {{203, 35, 1, 0, 3.5f}, {455, 35, 2, 1, 3.5f}, {254, 35, 4, 0, 3.5f},
                 {418, 99, 2, 2, 2.0f}, {485, 99, 2, 1, 2.0f}, {486, 99, 2, 0, 2.0f}};
    for (const auto& c : cases) {
        const auto spawned = FirstStep(c.id);
        ASSERT_FALSE(spawned.empty()) << c.id;
        const CEffectPrimitive& p = *spawned[0];
        EXPECT_EQ(p.m_texCount, 5) << c.id;
        EXPECT_EQ(On(p), c.records) << c.id;
        for (int k = 0; k < c.records; ++k) {
            const EffectRing& r = p.m_ring[k];
            EXPECT_EQ(r.radius, c.radius) << c.id;
            EXPECT_EQ(r.segDone[4], c.mode) << c.id;
            // The four start heights lie in the order pos, pointA, pointC, pointB, with C before
            // B. Index g must follow this order to match the value groups below.
            const float starts[4] = {r.pos.y, r.pointA.y, r.pointC.y, r.pointB.y};
            for (int g = 0; g < 4; ++g) {
                // segValue holds four groups of four: a fixed 10, a base angle or height step, a
                // draw from 0 to 4 and a draw of at most 359. Group 2 is therefore entries 8 to
                // 11.
                EXPECT_EQ(r.segValue[4 * g], 10.0f) << c.id;
                // Kind 35 gives 70, 130, 190 and 250 for the four groups, and kind 99 gives 40,
                // 80, 120 and 160.
                const float base = c.kind == 35 ? 70.0f + 60.0f * g : 40.0f * (g + 1);
                EXPECT_EQ(r.segValue[4 * g + 1], base) << c.id << " " << g;
                EXPECT_GE(r.segValue[4 * g + 2], 0.0f);
                EXPECT_LE(r.segValue[4 * g + 2], 4.0f);
                EXPECT_LE(r.segValue[4 * g + 3], 359.0f);
                EXPECT_LE(starts[g], 0.0f);
                EXPECT_GE(starts[g], -9.0f);
            }
        }
        // A filled record has 10 in this entry, so 0 shows that the script left the remaining
        // records alone.
        for (int k = c.records; k < kRingsPerPrimitive; ++k) EXPECT_EQ(p.m_ring[k].segValue[0], 0.0f) << c.id;
    }
}

TEST_F(EffectAura, ShockRingsWaitTheirDelay) {
    const struct {
        int id;
        float size;
        int age;
    } cases[] = {{365, 1.0f, -28}, {497, 101.0f, -16}, {498, 102.0f, -16}, {499, 1.0f, -16}};
    for (const auto& c : cases) {
        // The shock ring is the id's kind-88 primitive (365 and 497 draw a cross before it).
        const auto spawned = FirstStep(c.id);
        // Searched by kind and not by index, so the test does not depend on what the id spawns
        // before the ring.
        const auto ring = std::find_if(spawned.begin(), spawned.end(),
                                       [](const CEffectPrimitive* s) { return s->m_kind == 88; });
        ASSERT_NE(ring, spawned.end()) << c.id;
        const CEffectPrimitive& p = **ring;
        EXPECT_EQ(p.m_size, c.size) << c.id;
        EXPECT_EQ(On(p), 1) << c.id;
        // The negative age is the delay: 365 starts at -28 and the other three at -16. The ring
        // has alpha 0 at this point, so it starts out dark.
        EXPECT_EQ(p.m_ring[0].age, c.age) << c.id;
        EXPECT_EQ(p.m_ring[0].radius, 15.0f) << c.id;
        EXPECT_EQ(p.m_ring[0].segValue[0], -5.0f) << c.id;
        EXPECT_EQ(p.m_ring[0].alpha, 0) << c.id;
    }
}

TEST_F(EffectAura, SparkGroupsByType) {
    const struct {
        int id;
        int records;
        float size, radius, speed;
        int mode, modeB;
        float lowHeight, highHeight;
    } cases[] = {
        {202, 4, 0.0f, 0.8f, 0.15f, 0, 0, 0.0f, 99.0f},    {362, 4, 0.0f, 2.4f, 0.15f, 1, 0, 0.0f, 99.0f},
        {678, 4, 7.0f, 0.8f, 0.15f, 0, 0, 0.0f, 99.0f},    {692, 1, 0.0f, 3.2f, 0.6f, 11, 0, 0.0f, 99.0f},
        {703, 4, 0.0f, 2.4f, 0.15f, 14, 0, -70.0f, -40.0f}, {710, 4, 0.0f, 2.4f, 0.15f, 15, 5, 0.0f, 0.0f},
        {711, 4, 0.0f, 2.4f, 0.15f, 16, 0, -79.0f, -40.0f}, {712, 2, 0.0f, 0.8f, 0.15f, 15, 7, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // The spark group is the last primitive spawned, for 703 after one of kind 129. The
        // returned list is gone after this line, but the reference stays good because the host's
        // world holds the primitive until the next FirstStep.
        const CEffectPrimitive& p = *FirstStep(c.id).back();
        EXPECT_EQ(p.m_size, c.size) << c.id;
        EXPECT_EQ(On(p), c.records) << c.id;
        EXPECT_EQ(p.m_ring[c.records - 1].active, 1) << c.id;
        // Runs over the inactive records too: 712 switches on only two, yet the script writes the
        // same radius, speed and modes into the rest.
        for (const EffectRing& r : p.m_ring) {
            EXPECT_EQ(r.radius, c.radius) << c.id;
            EXPECT_EQ(r.height, c.speed) << c.id;
            EXPECT_EQ(r.segDone[0], c.mode) << c.id;
            EXPECT_EQ(r.segDone[5], c.modeB) << c.id;
            // Where both limits are equal the height is fixed, so 710 and 712 must have exactly 0
            // at all four points.
            for (float h : {r.pos.y, r.pointA.y, r.pointC.y, r.pointB.y}) {
                EXPECT_GE(h, c.lowHeight) << c.id;
                EXPECT_LE(h, c.highHeight) << c.id;
            }
            // Only the ghosts and type 6 drift; type 6 sideways only.
            const float drift = c.id == 692 ? 8.0f : c.id == 711 ? 17.0f : 0.0f;
            // A drift of 0 asks for x to be exactly 0. Only 692 may also move along z, which is
            // why it is left out of the next check.
            EXPECT_LE(std::abs(r.pos.x), drift) << c.id;
            if (c.id != 692) {
                EXPECT_EQ(r.pos.z, 0.0f) << c.id;
            }
            for (int a = 0; a < 16; ++a) EXPECT_LT(r.segValue[a], 360.0f) << c.id;
        }
    }
    const CEffectPrimitive& fours = *FirstStep(703).back();
    // These two points hold the ends of the range of 703, -40 for the first and -70 for the last.
    EXPECT_EQ(fours.m_ring[2].pos.y, -40.0f);
    EXPECT_EQ(fours.m_ring[2].pointB.y, -70.0f);
}

TEST_F(EffectAura, SparksOfKind130AndBoltsCopyTheTarget) {
    const struct {
        int id;
        int records, type, tail;
    } sparks[] = {{713, 4, 0, 8}, {714, 1, 1, 8}, {946, 4, 2, 10}};
    for (const auto& s : sparks) {
        const auto spawned = FirstStep(s.id);
        ASSERT_FALSE(spawned.empty()) << s.id;
        const CEffectPrimitive& p = *spawned[0];
        EXPECT_EQ(On(p), s.records) << s.id;
        const EffectRing& r = p.m_ring[0];
        EXPECT_EQ(r.segDone[0], s.type) << s.id;
        EXPECT_EQ(r.segDone[5], s.tail) << s.id;
        EXPECT_EQ(r.radius, 2.4f) << s.id;
        if (s.type == 1) {
            EXPECT_EQ(r.pos.x, 0.0f);
        }
        EXPECT_LE(std::abs(r.pointA.x), 20.0f) << s.id;
    }
    const struct {
        int id;
        // Equal limits ask for one exact value, 0 for 506 and 4 for 850. For 932 the value is
        // drawn between 1 and 3.
        float lowTail, highTail;
    } bolts[] = {{506, 0.0f, 0.0f}, {850, 4.0f, 4.0f}, {932, 1.0f, 3.0f}};
    for (const auto& b : bolts) {
        const auto spawned = FirstStep(b.id);
        ASSERT_FALSE(spawned.empty()) << b.id;
        const CEffectPrimitive& p = *spawned[0];
        EXPECT_EQ(On(p), 2) << b.id;
        for (int k = 0; k < 2; ++k) {
            const EffectRing& r = p.m_ring[k];
            EXPECT_EQ(r.height, 0.07f) << b.id;
            EXPECT_GE(r.radius, 1.0f) << b.id;
            EXPECT_LE(r.radius, 2.0f) << b.id;
            // A bolt record keeps three copies of the target that FirstStep set, and both records
            // must have them.
            for (const C3dVector& copy : {r.pos, r.pointA, r.pointC}) {
                EXPECT_EQ(copy.x, 1.0f) << b.id;
                EXPECT_EQ(copy.y, -2.0f) << b.id;
                EXPECT_EQ(copy.z, 3.0f) << b.id;
            }
            EXPECT_GE(r.segValue[15], b.lowTail) << b.id;
            EXPECT_LE(r.segValue[15], b.highTail) << b.id;
        }
    }
}

TEST_F(EffectAura, SparksOfKind27SinkByTheirDepth) {
    for (int id : {651, 695}) {
        const auto spawned = FirstStep(id);
        // The ten sparks come after the circles, so they start at index 2 for 651, which has two
        // circles, and at index 1 for 695, which has one.
        const std::size_t first = spawned.size() - 10;
        for (std::size_t i = first; i < spawned.size(); ++i) {
            // The depth grows by 2 from spark to spark. The first has depth 2 and y -4, the tenth
            // has depth 20 and y -40.
            const float depth = static_cast<float>(2 * (i - first + 1));
            for (const EffectRing& r : spawned[i]->m_ring) {
                EXPECT_EQ(r.active, 1);
                EXPECT_EQ(r.pos.y, -2.0f * depth) << id;
                EXPECT_EQ(r.pointB.y, -2.0f * depth) << id;
                EXPECT_EQ(r.segDone[1], id == 695 ? 2 : 0) << id;
            }
        }
    }
}

}  // namespace
