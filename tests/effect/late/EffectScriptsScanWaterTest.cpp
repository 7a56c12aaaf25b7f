// The scripts of the scan arcs, spiral column, light pillars, orbs, staff
// blasts, rocket fists, cloak, ice sticks, water panel, bubble rings, ground
// decals and repeating rings: what each spawns on which frames, the records
// it fills and a run of every id on a recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/render/Renderer.h"
#include "tests/effect/ScriptFamilyFixture.h"

namespace {

using ScanWaterScripts = ScriptFamilyTest;
using Probe = EffectScriptProbe;

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(ScanWaterScripts, ScanArcsSweepBothWaysFromTheOwnersDirection) {
    owner.m_angle = 30.0f;
    auto e = Make(794, -1);
    EXPECT_EQ(SpawnFrames(*e, 3), std::vector<int>{0});
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\INFRAREDSCAN.wav"});
    ASSERT_EQ(OfKind(135).size(), 2u);
    // The spawn order is part of the check: the first arc carries direction 0 in facing and the
    // second direction 1, with the same alphas.
    for (int d = 0; d < 2; ++d) {
        const CEffectPrimitive& p = *OfKind(135)[static_cast<std::size_t>(d)];
        EXPECT_EQ(p.m_life, 300);
        EXPECT_EQ(p.m_renderFlags, 5);
        // The leading record is by far the brightest, and the three behind it step down by 30.
        const int alphas[] = {250, 110, 80, 50};
        for (int i = 0; i < 4; ++i) {
            const EffectRing& ring = p.m_ring[i];
            EXPECT_EQ(ring.facing, d);
            EXPECT_EQ(ring.tilt, 300);
            EXPECT_EQ(ring.alpha, alphas[i]);
            EXPECT_FLOAT_EQ(ring.pointB.y, 20.0f);
            EXPECT_LE(ring.pointB.x, 0.1f);
        }
    }
}

TEST_F(ScanWaterScripts, PillarsTakeTheirPresetHeightsAndPlaceByType) {
    struct Case {
        int id;  // 0: Script804's table through effect 804
        // Used only to pick the lowest starting age allowed: 50 for type 12, 60 for the others.
        int type;
        // A negative size marks a preset picked at random, for which any of three sizes is
        // accepted.
        float size;
        int alpha;
        float height3;
    };
    // 718 passes 11, 800 passes 3, 899 passes 12 (its preset one of 4, 40, 41).
    const Case cases[] = {{718, 11, 5.0f, 50, 120.0f}, {800, 3, 6.0f, 150, 120.0f}, {899, 12, -1.0f, 130, 120.0f}};
    for (const Case& c : cases) {
        Clear();
        auto e = Make(c.id, -1);
        e->OnProcess();
        const auto pillars = OfKind(137);
        ASSERT_FALSE(pillars.empty()) << c.id;
        const CEffectPrimitive& p = *pillars[0];
        if (c.size > 0.0f) EXPECT_FLOAT_EQ(p.m_size, c.size) << c.id;
        else EXPECT_TRUE(p.m_size == 4.0f || p.m_size == 40.0f || p.m_size == 41.0f) << p.m_size;
        EXPECT_EQ(p.m_ring[3].alpha, c.alpha) << c.id;
        EXPECT_FLOAT_EQ(p.m_ring[3].height, c.height3) << c.id;
        for (const EffectRing& ring : p.m_ring) {
            EXPECT_EQ(ring.arc, 360);
            EXPECT_EQ(ring.tilt, 90);
            EXPECT_GE(ring.age, c.type == 12 ? 50 : 60);
            EXPECT_LT(ring.age, 100);
            EXPECT_GE(ring.radius, 0.15f);
            EXPECT_LE(ring.radius, 0.3f + 1e-6f);
        }
        // Later frames spawn no pillars.
        const std::size_t before = OfKind(137).size();
        e->OnProcess();
        // Compared with the count before the step, because the table does not say how many pillars
        // an id spawns.
        EXPECT_EQ(OfKind(137).size(), before);
    }
    // Effect 804: pillars round the target, quakes on frames 0, 40 and 80, four staff blasts.
    Clear();
    auto e = Make(804, -1);
    // The target is set away from the effect, so the offset between the two is not zero and can be
    // checked in pointC below.
    e->m_target = {50.0f, 0.0f, -20.0f};
    e->m_param[0] = 0.0f;
    // The pillars come on frame 0 and one staff blast on each of the four frames. The quakes on 40
    // and 80 send messages and add no object, so those frames are not listed.
    EXPECT_EQ(SpawnFrames(*e, 100), (std::vector<int>{0, 25, 50, 75}));
    // Seven pillar scripts a step, each spawning on frame 0.
    ASSERT_EQ(OfKind(137).size(), 7u);
    const CEffectPrimitive& p = *OfKind(137)[0];
    // pointC is the target as seen from the effect, not a place in the world, hence the
    // subtraction of the effect's own position.
    EXPECT_FLOAT_EQ(p.m_ring[0].pointC.x, 50.0f - e->m_pos.x);
    EXPECT_FLOAT_EQ(p.m_ring[0].pointC.z, -20.0f - e->m_pos.z);
    EXPECT_EQ(host.modeMsgs.size(), 3u);
    const auto staffs = OfKind(140);
    ASSERT_EQ(staffs.size(), 4u);
    EXPECT_EQ(staffs[0]->m_texCount, 8);
    EXPECT_FLOAT_EQ(staffs[0]->m_ring[0].radius, 30.0f);
    EXPECT_FLOAT_EQ(staffs[0]->m_ring[0].pointA.y, -45.0f);
    EXPECT_EQ(staffs[0]->m_ring[0].arc, 120);
    EXPECT_EQ(staffs[0]->m_ring[0].segDone[4], 4);
    // The order counts: two opening sounds, then one for each of the four blasts.
    const std::vector<std::string> waves = {"effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav",
                                            "effect\\wl_tetravortex.wav", "effect\\wl_tetravortex.wav",
                                            "effect\\wl_tetravortex.wav", "effect\\wl_tetravortex.wav"};
    EXPECT_EQ(Waves(), waves);
    // Another type loads no texture array.
    Clear();
    auto other = Make(804);
    // The probe calls the script directly, past the dispatch by id, so a type can be passed that
    // effect 804 itself is not shown to use here. It has its own arc, 135 in place of 120.
    Probe::Script804B(*other, 2);
    ASSERT_EQ(OfKind(140).size(), 1u);
    EXPECT_EQ(OfKind(140)[0]->m_textures, nullptr);
    EXPECT_EQ(OfKind(140)[0]->m_ring[0].arc, 135);
}

TEST_F(ScanWaterScripts, SnowShowersEveryEighthFrameUpToFrame96) {
    auto e = Make(726, -1);
    // Frames 0, 8, ... 96 make 96 / 8 + 1 = 13 showers. The run goes on to 130 to show that they
    // stop.
    EXPECT_EQ(SpawnFrames(*e, 130).size(), 13u);
    const auto snow = OfKind(59);
    ASSERT_EQ(snow.size(), 13u);
    EXPECT_EQ(snow[0]->m_texCount, 2);
    for (const EffectRing& ring : snow[0]->m_ring) {
        EXPECT_EQ(ring.segDone[2], 1);
        // Up is negative y, so at most y - 6 means at least 6 above the effect.
        EXPECT_LE(ring.pointA.y, e->m_pos.y - 6.0f);
        EXPECT_GE(ring.segValue[2], 0.1f - 1e-6f);
    }
    // Thirteen showers share one sound.
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\t_에너지방출.wav"});
}

TEST_F(ScanWaterScripts, OrbsConeAndTheSpiralColumnFillTheirRecords) {
    struct Case {
        float count;
        std::size_t orbs;
    };
    // The number of orbs travels in the target's x as a float. It is cut to a whole number, so 0.9
    // gives none, and held between 0 and 5, so 7 gives 5 and -4 gives none. NaN must be turned
    // away before the conversion, which C++ leaves undefined for it.
    for (const Case& c : {Case{0.9f, 0}, Case{3.0f, 3}, Case{7.0f, 5}, Case{-4.0f, 0}, Case{NAN, 0}}) {
        Clear();
        auto e = Make(805);
        e->m_target.x = c.count;
        Probe::SpawnOrbitingOrbs(*e, 10);
        ASSERT_EQ(OfKind(138).size(), c.orbs) << c.count;
        for (CEffectPrimitive* p : OfKind(138)) {
            EXPECT_EQ(p->m_texCount, 2);
            EXPECT_EQ(p->m_ring[0].segDone[0], 10);
            EXPECT_LT(p->m_ring[0].segValue[6], 360.0f);
        }
    }
    // A life of 60 or less staggers the cone's records; a longer one keeps the alphas.
    for (int life : {40, 61}) {
        Clear();
        auto e = Make(805, life);
        Probe::Script805(*e, 25);
        ASSERT_EQ(OfKind(139).size(), 1u);
        const CEffectPrimitive& p = *OfKind(139)[0];
        // A short life is raised to 56 and a longer one is kept: 40 becomes 56, and 61 stays.
        EXPECT_EQ(e->m_life, std::max(life, 56));
        for (int k = 0; k < 4; ++k) {
            // The given 25 is the alpha of the last record, and each one before it has 45 more:
            // 160, 115, 70, 25. In the staggered case all four start clear, with ages of 0, -5,
            // -10 and -15.
            EXPECT_EQ(p.m_ring[k].alpha, life <= 60 ? 0 : 25 + 45 * (3 - k));
            EXPECT_EQ(p.m_ring[k].age, life <= 60 ? -5 * k : 0);
            EXPECT_FLOAT_EQ(p.m_ring[k].height, 20.0f - static_cast<float>(k));
        }
    }
    Clear();
    // Placed before the effect is made, so the column can take its start from the owner.
    owner.m_pos = {4.0f, -1.0f, 9.0f};
    auto column = Make(796, -1);
    column->OnProcess();
    ASSERT_EQ(OfKind(136).size(), 1u);
    const CEffectPrimitive& p = *OfKind(136)[0];
    EXPECT_EQ(p.m_life, 1999);
    EXPECT_EQ(p.m_ring[0].arc, 45);
    EXPECT_FLOAT_EQ(p.m_ring[0].pointA.z, 9.0f);
    EXPECT_EQ(p.m_ring[1].active, 0);
}

TEST_F(ScanWaterScripts, RocketFistsFlyFourTimesAndTheCloakDarkensTheOwner) {
    for (int id : {806, 935}) {
        Clear();
        auto e = Make(id, -1);
        e->m_target = {40.0f, 0.0f, 0.0f};
        EXPECT_EQ(SpawnFrames(*e, 20), (std::vector<int>{0, 2, 4, 6})) << id;
        const auto fists = OfKind(5);
        ASSERT_EQ(fists.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const CEffectPrimitive& p = *fists[static_cast<std::size_t>(k)];
            EXPECT_EQ(p.m_life, 20);
            // 40 units in 20 ticks is 2 a tick, negative for flight towards the target as with the
            // fireballs.
            EXPECT_NEAR(p.m_speed, -2.0f, 1e-4f);
            EXPECT_TRUE(p.m_flags & 0x100u);
            // All four fists carry 0x100, but 0x200 belongs to the first alone.
            EXPECT_EQ((p.m_flags & 0x200u) != 0, k == 0);
            if (id == 935) {
                // The alphas run 200, 120, 40 and -40. The last is stored below zero as it stands,
                // with no floor applied at the spawn.
                EXPECT_FLOAT_EQ(p.m_alpha, 200.0f - 80.0f * static_cast<float>(k));
            } else if (k > 0) {
                // The later fists have 60, 40 and 20. The first does not follow this rule, so it
                // is left out.
                EXPECT_FLOAT_EQ(p.m_alpha, 80.0f - 20.0f * static_cast<float>(k));
            }
            EXPECT_EQ(p.m_renderFlags, id == 935 ? 5 : 1);
        }
    }
    Clear();
    auto cloak = Make(809, -1);
    cloak->OnProcess();
    // The top byte, 0x32, is 50 of 255, and the three colour bytes are 0.
    EXPECT_EQ(owner.m_color, 0x32000000u);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\assasin_cloaking.wav"});

    Clear();
    owner.m_pos = {0.0f, -5.0f, 0.0f};
    auto sticks = Make(811, -1);
    sticks->OnProcess();
    ASSERT_EQ(OfKind(141).size(), 1u);
    const CEffectPrimitive& p = *OfKind(141)[0];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.m_ring[i].age, -10 * i);
        // The sticks come from the top down: y is -35, -25, -15 and -5, while the ages of 0, -10,
        // -20 and -30 hold each lower one back ten ticks more.
        EXPECT_FLOAT_EQ(p.m_ring[i].pos.y, -5.0f - static_cast<float>(30 - 10 * i));
        EXPECT_EQ(p.m_ring[i].arc, 215);
    }
}

TEST_F(ScanWaterScripts, WaterPanelBubbleRingsAndDecalsTakeTheirParameters) {
    struct PanelCase {
        float size, facing;
        float radius;
        int startAngle;
    };
    // Bad parameters fall back instead of being used: 19.9 is too small and gives a radius of 40,
    // and a facing of 360 gives 0. Good ones are kept, with 90.5 cut to 90. NaN takes both
    // fallbacks, which a plain "too small" comparison would miss, since any ordering test on NaN
    // is false.
    for (const PanelCase& c : {PanelCase{19.9f, 360.0f, 40.0f, 0}, PanelCase{25.0f, 90.5f, 25.0f, 90},
                               PanelCase{NAN, NAN, 40.0f, 0}}) {
        Clear();
        auto e = Make(821, -1);
        e->m_param[0] = c.size;
        e->m_param[1] = c.facing;
        e->OnProcess();
        ASSERT_EQ(OfKind(142).size(), 1u);
        const CEffectPrimitive& p = *OfKind(142)[0];
        EXPECT_EQ(p.m_texCount, 117);
        EXPECT_FLOAT_EQ(p.m_ring[0].radius, c.radius);
        EXPECT_EQ(p.m_ring[0].startAngle, c.startAngle);
        EXPECT_EQ(p.m_ring[0].alpha, 230);
    }
    struct RingCase {
        int id;
        int kind;
        float radius;
        int texCount;
    };
    // The two ids differ in kind and radius only, so one set of checks serves both.
    for (const RingCase& c : {RingCase{830, 144, 4.1f, 27}, RingCase{880, 158, 3.5f, 27}}) {
        Clear();
        auto e = Make(c.id, 40);  // a life below the 100 that the script raises it to
        e->OnProcess();
        EXPECT_EQ(e->m_life, 100);
        const auto rings = OfKind(c.kind);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_FLOAT_EQ(rings[0]->m_size, 4.0f);
        EXPECT_EQ(rings[0]->m_texCount, c.texCount);
        for (int k = 0; k < 4; ++k) {
            // The alphas fall from the first record to the last: 180, 135, 90, 45.
            EXPECT_EQ(rings[0]->m_ring[k].alpha, 45 + 45 * (3 - k));
            EXPECT_FLOAT_EQ(rings[0]->m_ring[k].radius, c.radius);
            EXPECT_FLOAT_EQ(rings[0]->m_ring[k].height, 30.0f - static_cast<float>(k));
        }
    }
    Clear();
    auto pair = Make(830);
    // Called directly, without the frame logic of effect 830, so exactly one pair is spawned.
    Probe::Script830Pair(*pair);
    ASSERT_EQ(OfKind(144).size(), 2u);
    EXPECT_FLOAT_EQ(OfKind(144)[1]->m_size, 0.0f);

    // Three torches 120 degrees apart, and rings on every hundredth frame.
    Clear();
    auto torches = Make(829, -1);
    // The torches appear on frame 0 only, which is why three decals remain after 250 frames, while
    // the rings come once on each of the three frames listed.
    EXPECT_EQ(SpawnFrames(*torches, 250), (std::vector<int>{0, 100, 200}));
    const auto decals = OfKind(143);
    ASSERT_EQ(decals.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(decals[static_cast<std::size_t>(k)]->m_ring[0].startAngle, 120 * k);
        EXPECT_EQ(decals[static_cast<std::size_t>(k)]->m_texCount, 13);
    }
    const auto rings = OfKind(63);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_FLOAT_EQ(rings[0]->m_size, 6.0f);
    EXPECT_EQ(rings[0]->m_ring[2].age, -20);
    EXPECT_EQ(rings[0]->m_ring[3].facing, 4);
    // A still water decal faces 45 degrees for a facing out of 0-359.
    for (float facing : {360.0f, -1.0f, 200.0f}) {
        Clear();
        auto water = Make(838, -1);
        // 360 is the first value past the top of the range and -1 lies below it, so both fall back
        // to 45. 200 is inside and comes through unchanged.
        water->m_param[1] = facing;
        water->OnProcess();
        ASSERT_EQ(OfKind(143).size(), 1u);
        EXPECT_EQ(OfKind(143)[0]->m_ring[0].startAngle, facing == 200.0f ? 200 : 45);
        EXPECT_FLOAT_EQ(OfKind(143)[0]->m_ring[0].segValue[2], 1.0f);
        EXPECT_EQ(OfKind(143)[0]->m_texCount, 51);
    }
}

// Every id of these scripts, once: steps, ticks and draws without a crash, a NaN or an endless loop.
TEST_F(ScanWaterScripts, EveryIdRunsAndDrawsFinitely) {
    CRenderer renderer{PF_8888, nullptr};
    renderer.SetScreenSize(640, 480);
    g_renderer = &renderer;
    C3dMatrix view;
    view.MakeTranslation(0.0f, 0.0f, 200.0f);
    const int ids[] = {718, 726, 794, 796, 800, 804, 806, 809, 811, 821, 822, 827, 828, 829, 830, 838, 880, 899, 935};
    for (int id : ids) {
        Clear();
        // Seeding by id gives an id the same random numbers wherever it stands in the list, so a
        // failure can be repeated with that id alone.
        SeedActorRandom(static_cast<std::uint32_t>(id));
        owner.m_pos = {3.0f, -2.0f, 4.0f};
        auto e = Make(id, -1);
        e->m_target = {30.0f, -2.0f, 10.0f};
        // The loop ends when the effect reports that it is done. The limit of 260 steps covers
        // those that would run on, and is long enough for the rings to repeat on frames 100 and
        // 200.
        for (int step = 0; step < 260 && e->OnProcess(); ++step) {
            // The index is not advanced in the loop header because the body may erase the current
            // object.
            for (std::size_t i = 0; i < host.world.size();) {
                if (!host.world[i]->OnProcess()) {
                    // Erasing moves the next object into slot i, so the loop continues with the
                    // same index. Advancing here would skip that object's tick.
                    host.world.erase(host.world.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                // Drawing on one step in twenty, starting with step 0, samples the primitives at
                // different ages without rendering all 260 steps.
                if (step % 20 == 0) {
                    renderer.ClearRenderLists();
                    host.world[i]->Render(view);
                }
                ++i;
            }
        }
        // Ended primitives were erased above, so this looks at those still alive after the last
        // step.
        for (CEffectPrimitive* p : Spawned()) {
            EXPECT_TRUE(Finite(p->m_pos)) << id;
            for (const EffectRing& ring : p->m_ring) EXPECT_TRUE(std::isfinite(ring.radius)) << id;
            EXPECT_FALSE(std::isnan(p->m_alpha)) << id;
        }
        EXPECT_TRUE(Finite(e->m_pos)) << id;
    }
    renderer.ClearRenderLists();
    // The global pointer must be let go before the local renderer is destroyed at the end of the
    // test.
    g_renderer = nullptr;
}

}  // namespace
