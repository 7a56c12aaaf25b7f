// The scripts of the sparkle bursts, colour bands, thunder orbs, throw
// streaks, bubble wave, counter discs, ground square, flower cups, frost motes
// and link light: what each spawns on which frames, and every effect id that
// reaches them run on a renderer with no device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "engine/render/Renderer.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"

// The scripts that no dispatch case of this branch reaches.
class BurstsAndCupsProbe {
public:
    // Both flag values get the same texture, so it never explains a difference between the two
    // runs.
    static void Script832(CEffect& e, int flag) { e.Script832("effect\\ring_white.tga", flag); }
    static void Script847(CEffect& e, int type) { e.Script847(type); }
};

namespace {

// Each test makes one effect at a time, sets m_frame by hand and calls OnProcess, then inspects
// what the effect put into host.world. Because no clock advances the frame, a test can skip frames
// or go back to an earlier one.
class BurstsAndCupsTest : public ScriptFamilyTest {
protected:
    // Frames 0 .. last of the effect and of the primitives it spawns, each drawn once a frame.
    void Run(CEffect& effect, int last) {
        // The effect runs before its primitives, so a primitive spawned on a frame is also
        // processed and drawn on that frame.
        for (int frame = 0; frame <= last; ++frame) {
            effect.m_frame = frame;
            effect.OnProcess();
            // The size is read again on every pass and the element is fetched by index, so the
            // walk stays valid if a primitive's OnProcess adds to the world.
            for (std::size_t i = 0; i < host.world.size(); ++i) {
                auto* p = dynamic_cast<CEffectPrimitive*>(host.world[i].get());
                if (!p || !p->m_owner) continue;
                // A false return means the primitive has finished. It stays in host.world, and the
                // null owner is the mark that makes both loops skip it from here on, so a finished
                // primitive is neither processed nor drawn again.
                if (!p->OnProcess()) p->m_owner = nullptr;
            }
            // Emptied once per frame, before the first draw, so the lists don't pile up faces over
            // a long run. Inside the frame they do grow, which is why each primitive is measured
            // by a difference.
            m_renderer.ClearRenderLists();
            for (std::size_t i = 0; i < host.world.size(); ++i) {
                auto* p = dynamic_cast<CEffectPrimitive*>(host.world[i].get());
                if (!p || !p->m_owner) continue;
                const std::size_t before = Faces();
                p->Render(m_view);
                const std::size_t added = Faces() - before;
                // The count has to be checked before the next loop, since it becomes the index
                // into m_tri. ASSERT only leaves Run, not the calling test, so a caller that loops
                // over effects must look at HasFatalFailure itself.
                ASSERT_LE(added, static_cast<std::size_t>(kPrimitiveFaces)) << effect.m_effectId;
                for (std::size_t f = 0; f < added; ++f) ASSERT_TRUE(IsFiniteFace(p->m_tri[f])) << effect.m_effectId;
                ASSERT_FALSE(std::isnan(p->m_alpha)) << effect.m_effectId;
            }
        }
    }
    void SetUp() override {
        ScriptFamilyTest::SetUp();
        m_renderer.SetScreenSize(640, 480);
        m_renderer.SetGuardRect(0, 0, 640, 480);
        // The global points at a member of this fixture, so TearDown has to reset it before the
        // fixture is destroyed.
        g_renderer = &m_renderer;
        // Moves the scene 200 units along z, so that primitives near the origin are not drawn at
        // the view point itself.
        m_view.MakeTranslation(0.0f, 0.0f, 200.0f);
    }
    void TearDown() override {
        // Owners are cleared first and the base TearDown runs last, so no primitive still refers
        // to an owner while the base cleans up.
        for (CEffectPrimitive* p : Spawned()) p->m_owner = nullptr;
        g_renderer = nullptr;
        ScriptFamilyTest::TearDown();
    }
    // Sums over all primitive lists, so a face is counted whichever of them its render flags send
    // it to.
    std::size_t Faces() const {
        std::size_t n = 0;
        for (RenderListId list : kPrimitiveLists) n += m_renderer.ListSize(list);
        return n;
    }
    // Passes the four floats by address inside an integer argument. The array lives only for this
    // call, so the values must be read before SendMsg returns; the tests send it before the first
    // OnProcess, where the script uses them.
    static void SetParams(CEffect& e, float size, float heading, float colour) {
        const float params[4] = {size, heading, colour, 0.0f};
        e.SendMsg(nullptr, AM_SET_EFFECT_PARAMS, reinterpret_cast<std::intptr_t>(params), 0, 0);
    }

    CRenderer m_renderer{PF_8888, nullptr};
    C3dMatrix m_view;
};

TEST_F(BurstsAndCupsTest, SparkleBurstsComeEveryFourFramesToFrame20WithTheTypesSoundAndSpread) {
    struct Case {
        int id;
        const char* wave;  // null: none
        float waveHeight;
        int records;
        // Largest distance from the owner allowed on x and on z, each axis taken separately.
        float spread;
        int style;
        int life;  // the table's, which the bursts take
    };
    const Case cases[] = {{331, "_heal_effect.wav", -40.0f, 4, 3.0f, 11, 300},
                          {332, "effect\\흡기.wav", -80.0f, 4, 3.0f, 1, 300},
                          {785, nullptr, 0.0f, 2, 9.0f, 11, 300},
                          {793, nullptr, 0.0f, 4, 3.0f, 18, 100}};
    for (const Case& c : cases) {
        Clear();
        // Placed away from the origin on every axis, so a script that ignored the owner's position
        // would miss the ranges checked below.
        owner.m_pos = {100.0f, -2.0f, 50.0f};
        auto effect = Make(c.id);
        // Running on to frame 40 shows that the bursts stop after frame 20 and not merely that
        // they reach it.
        EXPECT_EQ(SpawnFrames(*effect, 40), (std::vector<int>{0, 4, 8, 12, 16, 20})) << c.id;
        if (c.wave) {
            ASSERT_EQ(host.waves.size(), 1u) << c.id;
            EXPECT_EQ(host.waves[0].file, c.wave);
            EXPECT_FLOAT_EQ(host.waves[0].offset.y, c.waveHeight);
        } else {
            EXPECT_TRUE(host.waves.empty()) << c.id;
        }
        for (CEffectPrimitive* p : OfKind(59)) {
            EXPECT_EQ(p->m_life, c.life) << c.id;
            EXPECT_EQ(p->m_texCount, 2);
            EXPECT_EQ(p->m_renderFlags, 5);
            // All four records are checked for position, style and the segValue range, also those
            // that are not active: effect 785 activates two, yet its other two must be filled in
            // the same way.
            for (int k = 0; k < 4; ++k) {
                const EffectRing& r = p->m_ring[k];
                EXPECT_EQ(r.active, k < c.records ? 1 : 0) << c.id;
                EXPECT_LE(std::fabs(r.pointA.x - 100.0f), c.spread) << c.id;
                EXPECT_LE(std::fabs(r.pointA.z - 50.0f), c.spread) << c.id;
                // The owner's y of -2 less 6.
                EXPECT_FLOAT_EQ(r.pointA.y, -8.0f);
                EXPECT_EQ(r.segDone[2], c.style) << c.id;
                EXPECT_GE(r.segValue[2], 0.2f - 1e-6f);
                EXPECT_LE(r.segValue[2], 0.39f + 1e-6f);
            }
        }
    }
}

TEST_F(BurstsAndCupsTest, TheSparkleShotAddsItsCueAtFrame1AndTheStormArc) {
    auto effect = Make(753);
    // Five frames are enough for two bursts at the four-frame step, on frames 0 and 4, which gives
    // the two primitives of kind 59 expected below.
    for (int frame = 0; frame <= 4; ++frame) {
        effect->m_frame = frame;
        effect->OnProcess();
    }
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\흡기.wav", "effect\\샤프슈팅.wav"}));
    EXPECT_EQ(OfKind(59).size(), 2u);
    EXPECT_EQ(OfKind(103).size(), 1u);
}

TEST_F(BurstsAndCupsTest, ColourBandsRiseOnEvenFramesInTheirScriptsColours) {
    // Effect 813 through its dispatch; 847 (types 1 and 2) called directly.
    struct Case {
        int type;  // -1: effect 813
        float lift;
        float accel;
    };
    for (const Case& c : {Case{-1, 20.0f, 0.015f}, Case{1, 5.0f, -0.015f}, Case{2, 5.0f, -0.015f}}) {
        Clear();
        owner.m_pos = {10.0f, 0.0f, 20.0f};
        auto effect = Make(c.type < 0 ? 813 : 847);
        std::vector<int> frames;
        for (int frame = 0; frame <= 6; ++frame) {
            const std::size_t before = host.world.size();
            effect->m_frame = frame;
            if (c.type < 0) effect->OnProcess();
            else BurstsAndCupsProbe::Script847(*effect, c.type);
            // A frame counts as a spawning frame when the world grew during it, whatever kind was
            // added.
            if (host.world.size() > before) frames.push_back(frame);
        }
        EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6})) << c.type;
        for (CEffectPrimitive* p : OfKind(16)) {
            EXPECT_EQ(p->m_life, 50);
            EXPECT_EQ(p->m_fadeOutStart, 30);
            EXPECT_FLOAT_EQ(p->m_alphaSpeed, 10.0f);
            EXPECT_FLOAT_EQ(p->m_alphaMax, 200.0f);
            EXPECT_FLOAT_EQ(p->m_accel, c.accel);
            EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -c.lift);
            // The offset is measured as a distance in the ground plane, so the bands start in a
            // ring 3 to 9 units around the owner and never right on it.
            const float d = std::hypot(p->m_ownerOffset.x, p->m_ownerOffset.z);
            EXPECT_GE(d, 3.0f - 1e-3f);
            EXPECT_LE(d, 9.0f + 1e-3f);
            EXPECT_GE(p->m_halfWidth, 3.0f - 1e-6f);
            EXPECT_LE(p->m_halfWidth, 8.9f + 1e-5f);
            EXPECT_EQ(p->m_ring[0].active, 0);
            EXPECT_EQ(p->m_texCount, 1);
            if (c.type < 0) {
                // For effect 813 each channel is 140 or 255 independently of the others. The two
                // types of 847 instead hold one channel at 255 and keep the other two equal: blue
                // is held for type 2, red for type 1.
                for (int v : {p->m_red, p->m_green, p->m_blue}) EXPECT_TRUE(v == 140 || v == 255) << v;
            } else if (c.type == 2) {
                EXPECT_EQ(p->m_red, p->m_green);
                EXPECT_EQ(p->m_blue, 255);
            } else {
                EXPECT_EQ(p->m_red, 255);
                EXPECT_EQ(p->m_green, p->m_blue);
            }
        }
    }
}

TEST_F(BurstsAndCupsTest, ThunderOrbsSpreadEvenlyByTheUntruncatedCountUpToFive) {
    struct Case {
        float count;
        std::vector<float> angles;
    };
    // The step is 360 divided by the count as given, before the cap of five. A count of 7 gives
    // 360 / 7 = 51.43 degrees, so the five orbs end at 205.71 and leave a gap; dividing by the
    // capped 5 would give 72. A count of 0.9 holds no whole orb, and negative or NaN counts must
    // spawn nothing either.
    const Case cases[] = {{3.0f, {0.0f, 120.0f, 240.0f}},
                          {7.0f, {0.0f, 51.428f, 102.857f, 154.286f, 205.714f}},
                          {0.9f, {}},
                          {-3.0f, {}},
                          {std::numeric_limits<float>::quiet_NaN(), {}}};
    for (const Case& c : cases) {
        Clear();
        auto effect = Make(833);
        effect->m_target.x = c.count;
        effect->OnProcess();
        // A second frame follows so that the count also proves nothing more is spawned after frame
        // 0.
        effect->m_frame = 1;
        effect->OnProcess();
        const auto orbs = OfKind(145);
        ASSERT_EQ(orbs.size(), c.angles.size()) << c.count;
        for (std::size_t k = 0; k < orbs.size(); ++k) {
            EXPECT_NEAR(orbs[k]->m_ring[0].segValue[6], c.angles[k], 1e-2f);
            EXPECT_EQ(orbs[k]->m_texCount, 2);
            for (int r = 0; r < 4; ++r) {
                // The rings start 20 frames apart: ages 0, -20, -40 and -60.
                EXPECT_EQ(orbs[k]->m_ring[r].age, -20 * r);
                EXPECT_EQ(orbs[k]->m_ring[r].tilt, 200);
            }
        }
    }
}

TEST_F(BurstsAndCupsTest, ThrowStreaksAndTheBubbleWaveAimAtTheTarget) {
    for (int id : {836, 904}) {
        Clear();
        auto effect = Make(id);
        // A target straight along negative x lies at heading 180, the value expected in the tilt
        // of every streak ring.
        effect->m_target = {-10.0f, 0.0f, 0.0f};
        effect->OnProcess();
        effect->m_frame = 1;
        effect->OnProcess();
        const auto streaks = OfKind(56);
        ASSERT_EQ(streaks.size(), 8u) << id;
        for (std::size_t i = 0; i < streaks.size(); ++i) {
            EXPECT_EQ(streaks[i]->m_renderFlags, 0x201);
            for (const EffectRing& r : streaks[i]->m_ring) {
                EXPECT_EQ(r.tilt, 180);
                // Streaks alternate sides, even ones negative and odd ones positive. Multiplying
                // by the side folds both into the single range 15 to 25 and fails if a sign is
                // swapped.
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                EXPECT_GE(side * r.segValue[0], 15.0f);
                EXPECT_LE(side * r.segValue[0], 25.0f);
                EXPECT_GE(r.segDone[0], 10);
                EXPECT_LE(r.segDone[0], 12);
            }
        }
    }
    for (int flag : {0, 1}) {
        Clear();
        // The id is matched to the flag, but the script is called directly, so the flag reaches it
        // from here and not from the dispatch.
        auto effect = Make(flag ? 943 : 832);
        effect->m_target = {-10.0f, 0.0f, 0.0f};
        BurstsAndCupsProbe::Script832(*effect, flag);
        effect->m_frame = 1;
        BurstsAndCupsProbe::Script832(*effect, flag);
        const auto waves = OfKind(146);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_EQ(waves[0]->m_texCount, 13);
        EXPECT_EQ(TextureName(*waves[0], 12, "effect\\W_bubble26.tga"), "effect\\W_bubble26.tga");
        for (int k = 0; k < 4; ++k) {
            const EffectRing& r = waves[0]->m_ring[k];
            EXPECT_EQ(r.age, -8 * k);
            EXPECT_EQ(r.startAngle, 15);  // 180 + 195 - 360
            // The four rings flatten in steps of five: 70, 65, 60, 55.
            EXPECT_EQ(r.tilt, 70 - 5 * k);
            EXPECT_FLOAT_EQ(r.pointC.x, flag ? 7.0f : 0.0f);
        }
    }
}

TEST_F(BurstsAndCupsTest, CounterDiscsAndTheGroundSquareTakeTheirVariantAndParameters) {
    struct Disc {
        int id;
        int variant;
        float radius;
    };
    const Disc discs[] = {{758, 5, 13.0f}, {767, 5, 13.0f}, {859, 6, 21.0f}, {862, 7, 21.0f}, {879, 7, 21.0f}};
    for (const Disc& d : discs) {
        Clear();
        auto effect = Make(d.id);
        effect->OnProcess();
        // Frame 5 is processed as well, so a disc that was spawned repeatedly would show up as a
        // second primitive.
        effect->m_frame = 5;
        effect->OnProcess();
        const auto prims = OfKind(147);
        ASSERT_EQ(prims.size(), 1u) << d.id;
        EXPECT_EQ(prims[0]->m_ring[0].segDone[4], d.variant) << d.id;
        EXPECT_FLOAT_EQ(prims[0]->m_ring[0].radius, d.radius) << d.id;
        EXPECT_EQ(prims[0]->m_ring[1].active, 0);
    }
    struct Square {
        float size, angle;
        float radius;
        int startAngle;
    };
    // A size under 5 or NaN falls back to 20, while exactly 5 is kept. An angle is accepted from 0
    // up to but not including 360 and loses its fraction, so 90.5 becomes 90 and 359.9 becomes
    // 359; 360 and -1 are outside and become 45 instead of being wrapped.
    const Square squares[] = {{0.0f, 0.0f, 20.0f, 0},    {4.9f, 360.0f, 20.0f, 45}, {5.0f, -1.0f, 5.0f, 45},
                              {30.0f, 90.5f, 30.0f, 90}, {std::numeric_limits<float>::quiet_NaN(), 359.9f, 20.0f, 359}};
    for (const Square& s : squares) {
        Clear();
        auto effect = Make(839);
        SetParams(*effect, s.size, s.angle, 0.0f);
        effect->OnProcess();
        const auto prims = OfKind(148);
        ASSERT_EQ(prims.size(), 1u);
        const EffectRing& r = prims[0]->m_ring[0];
        EXPECT_FLOAT_EQ(r.radius, s.radius) << s.size;
        EXPECT_EQ(r.startAngle, s.startAngle) << s.angle;
        EXPECT_FLOAT_EQ(r.segValue[0], -2.0f);
        EXPECT_EQ(prims[0]->m_texCount, 2);
    }
}

TEST_F(BurstsAndCupsTest, FlowerCupsPlayTheSpellSoundAndLiveAtLeast120) {
    struct Case {
        int id;
        int variant;
        int expectedLife;  // from the table's 100 or 400
        int textures;
    };
    const Case cases[] = {{831, 0, 120, 27}, {840, 3, 120, 27}, {845, 8, 120, 27}, {903, 10, 400, 4}};
    for (const Case& c : cases) {
        Clear();
        auto effect = Make(c.id);
        effect->OnProcess();
        // The script raises the effect's own life, not just that of the cup: a table value of 100
        // becomes 120, while 400 is already above the minimum and stays.
        EXPECT_EQ(effect->m_life, c.expectedLife) << c.id;
        const auto cups = OfKind(149);
        ASSERT_EQ(cups.size(), 1u) << c.id;
        EXPECT_EQ(cups[0]->m_life, c.expectedLife);
        EXPECT_EQ(cups[0]->m_texCount, c.textures);
        for (const EffectRing& r : cups[0]->m_ring) {
            EXPECT_EQ(r.facing, c.variant);
            EXPECT_EQ(r.arc, 360);
        }
        EXPECT_EQ(cups[0]->m_ring[0].tilt, 75);
        EXPECT_EQ(cups[0]->m_ring[3].startAngle, 90);
        ASSERT_FALSE(host.waves.empty());
        EXPECT_EQ(host.waves[0].file, "effect\\EF_BeginSpell.wav");
        EXPECT_FLOAT_EQ(host.waves[0].offset.y, -100.0f);
    }
}

TEST_F(BurstsAndCupsTest, FrostMotesReadSizeHeadingAndColourFromTheParameters) {
    struct Case {
        float size, heading, colour;
        int tilt, arc;
        int red, green, blue;
    };
    // The colour packs three two-digit decimal values: 995000 reads as 99, 50, 00, and 1234567
    // drops its leading 1 and reads as 23, 45, 67. The heading wraps into 0 to 359, so 450 becomes
    // 90 and -90 becomes 270. A size of 0 or NaN falls back to 10.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, 10, 0, 0, 0, 0},
                          {25.0f, 450.0f, 995000.0f, 25, 90, 99, 50, 0},
                          {12.0f, -90.0f, 1234567.0f, 12, 270, 23, 45, 67},
                          {std::numeric_limits<float>::quiet_NaN(), 1e30f, -5.0f, 10, 47, 0, 0, 0}};
    for (const Case& c : cases) {
        Clear();
        auto effect = Make(846);
        SetParams(*effect, c.size, c.heading, c.colour);
        effect->OnProcess();
        const auto motes = OfKind(150);
        ASSERT_EQ(motes.size(), 40u) << c.size;
        int water = 0;
        for (CEffectPrimitive* p : motes) {
            // The size scales in tenths. Size 25 gives a factor of 2.5, so a radius must be 17.5
            // or 11.25 and the height at most 72.5.
            const float f = static_cast<float>(c.tilt) * 0.1f;
            const bool isWater = std::fabs(p->m_ring[0].radius - 7.0f * f) < 1e-4f;
            if (isWater) ++water;
            else EXPECT_NEAR(p->m_ring[0].radius, 4.5f * f, 1e-4f);
            for (const EffectRing& r : p->m_ring) {
                EXPECT_EQ(r.tilt, c.tilt) << c.size;
                // For a heading as large as 1e30 the exact remainder is not compared; only the
                // range 0 to 359 below must hold.
                if (c.heading < 1e9f) {
                    EXPECT_EQ(r.arc, c.arc) << c.heading;
                }
                EXPECT_GE(r.arc, 0);
                EXPECT_LT(r.arc, 360);
                if (c.colour >= 0.0f) {
                    EXPECT_EQ(r.segDone[10], c.red);
                    EXPECT_EQ(r.segDone[11], c.green);
                    EXPECT_EQ(r.segDone[12], c.blue);
                }
                EXPECT_LE(r.pos.y, 29.0f * f + 1e-3f);
                EXPECT_GE(r.pos.y, 0.0f);
            }
        }
        // The mix of the two radii varies, so this only requires that not all 40 motes have the
        // larger one.
        EXPECT_LT(water, 40);
        // Only frame 0 spawns.
        effect->m_frame = 1;
        effect->OnProcess();
        EXPECT_EQ(OfKind(150).size(), 40u);
    }
}

TEST_F(BurstsAndCupsTest, LinkLightsCarryThePartnerIdAndTheirVariants) {
    struct Case {
        int id;
        std::vector<int> variants;
    };
    for (const Case& c : {Case{849, {0}}, Case{931, {2, 1}}}) {
        Clear();
        auto effect = Make(c.id);
        // The partner id travels in the y of the target and must arrive unchanged in segValue[10].
        effect->m_target = {0.0f, 4321.0f, 0.0f};
        effect->OnProcess();
        effect->m_frame = 1;
        effect->OnProcess();
        const auto lights = OfKind(151);
        ASSERT_EQ(lights.size(), c.variants.size());
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const EffectRing& r = lights[i]->m_ring[0];
            // The order counts: effect 931 has to spawn variant 2 before variant 1.
            EXPECT_EQ(r.segDone[0], c.variants[i]);
            EXPECT_FLOAT_EQ(r.segValue[10], 4321.0f);
            EXPECT_FLOAT_EQ(r.radius, 2.5f);
            EXPECT_FLOAT_EQ(r.pointB.x, 5.0f);
            EXPECT_EQ(lights[i]->m_ring[1].active, 0);
        }
    }
}

TEST_F(BurstsAndCupsTest, EveryEffectIdOfTheseFamiliesRunsOnARendererWithoutFault) {
    std::vector<int> ids = {331, 332, 753, 785, 793, 813, 814, 815, 816, 817, 818, 864, 847, 848, 833, 836, 904,
                            832, 943, 859, 862, 879, 839, 831, 840, 841, 842, 843, 844, 845, 903, 846, 849, 931};
    for (int id = 758; id <= 767; ++id) ids.push_back(id);
    for (int id : ids) {
        Clear();
        auto effect = Make(id);
        effect->m_target = {3.0f, 0.0f, 5.0f};
        Run(*effect, 130);
        // A fatal failure inside Run returns only to this loop, so it is checked here to stop
        // before the next id.
        if (HasFatalFailure()) return;
    }
    // The flashing ids tint the owner on even frames 4 .. last and whiten it on odd ones.
    struct Flash {
        int id;
        int last;
        std::uint32_t rgb;
        int kind;
    };
    // Each row gives the last tinting frame, the tint as 0xRRGGBB and the kind of primitive the
    // effect must have spawned.
    const Flash flashes[] = {{832, 52, 0x0505FF, 146}, {943, 52, 0x37FF37, 146}, {847, 90, 0xFF59B6, 16},
                             {848, 90, 0xB659FF, 16},  {864, 90, 0xB659FF, 16}};
    for (const Flash& f : flashes) {
        Clear();
        owner.SetColor(255, 255, 255, 255);
        auto effect = Make(f.id);
        // Frames before the window, one even and one odd, must leave the owner white.
        for (int frame : {0, 3}) {
            effect->m_frame = frame;
            effect->OnProcess();
            EXPECT_EQ(owner.m_color & 0xFFFFFFu, 0xFFFFFFu) << f.id << " " << frame;
        }
        // Both ends of the window are tested, and both are even: 4 and 52, or 4 and 90.
        for (int frame : {4, f.last}) {
            effect->m_frame = frame;
            effect->OnProcess();
            EXPECT_EQ(owner.m_color & 0xFFFFFFu, f.rgb) << f.id << " " << frame;
            EXPECT_NE(owner.m_lookFlags & 0x1u, 0u) << f.id;
        }
        // Goes back to an odd frame inside the window, after the tint of the last one, so the
        // white seen here must have been set by the script.
        effect->m_frame = 5;
        effect->OnProcess();
        EXPECT_EQ(owner.m_color & 0xFFFFFFu, 0xFFFFFFu) << f.id;
        // Two past the last frame is even again, so only the end of the window can stop the tint.
        // The owner gets the odd colour 1, 2, 3 first, which shows that the script writes neither
        // the tint nor white.
        effect->m_frame = f.last + 2;
        owner.SetColor(255, 1, 2, 3);
        effect->OnProcess();
        EXPECT_EQ(owner.m_color & 0xFFFFFFu, 0x010203u) << f.id;
        // Bit 0x8 must be set for the bubble wave ids 832 and 943 and stay clear for the colour
        // bands.
        EXPECT_EQ((owner.m_lookFlags & 0x8u) != 0, f.kind == 146) << f.id;
        EXPECT_FALSE(OfKind(f.kind).empty()) << f.id;
        // The owner is shared by all rows, so flags left by one would otherwise satisfy or break
        // the checks of the next.
        owner.m_lookFlags = 0;
    }
}

}  // namespace
