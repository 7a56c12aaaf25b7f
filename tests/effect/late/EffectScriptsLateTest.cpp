// The newest effects: the streak, tree, radiating, ribbon and sprite-ring
// scripts with kinds of their own and the late scripts on shared kinds, run
// through their ids' dispatch on a fake clock with seeded random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleEffects.h"
#include "tools/writers/SampleFigureEffects.h"
#include "tools/writers/SampleLateEffects.h"
#include "tools/writers/SampleRadiantEffects.h"
#include "tools/writers/SampleScanEffects.h"
#include "tools/writers/SampleScriptEffects.h"

namespace {

using LateScriptTest = ScriptFamilyTest;

// Two tests walk this list: one runs and draws the ids for 61 frames, the other checks that the
// sounds they play exist in the sample files. An id added here must satisfy both.
constexpr int kLateIds[] = {831, 861, 865, 867, 871, 873, 875, 877, 882, 883, 884, 891, 892, 893,
                            895, 896, 897, 898, 900, 901, 908, 909, 910, 911, 913, 920, 923, 941};

// The frames 0 .. last of the effect, each step followed by one tick of every primitive.
void RunFrames(CEffect& effect, EffectTestHost& host, int last) {
    for (int frame = 0; frame <= last; ++frame) {
        // The frame number is set by hand, so a script sees the frames 0 to last in order with
        // none skipped, whatever the clock says.
        effect.m_frame = frame;
        effect.OnProcess();
        // This comes after the effect's step, so a primitive is ticked in the same frame that
        // spawned it. The result of the tick is dropped: a primitive that has ended stays in the
        // world and is still drawn and checked by the caller.
        for (const auto& object : host.world) object->OnProcess();
    }
}

TEST_F(LateScriptTest, EveryLateIdRunsAndDrawsOnlyFiniteFaces) {
    CRenderer renderer{PF_8888, nullptr};
    renderer.SetScreenSize(640, 480);
    renderer.SetGuardRect(0, 0, 640, 480);
    // Render is given only the view matrix, so the renderer whose lists are counted below has to
    // be installed through the global pointer first.
    g_renderer = &renderer;
    C3dMatrix view;
    view.MakeTranslation(0.0f, 0.0f, 200.0f);
    owner.m_pos = {3.0f, -2.0f, 4.0f};
    for (int id : kLateIds) {
        Clear();
        auto effect = Make(id);
        // The target lies away from the owner, so scripts that aim have a real direction and
        // distance to work with.
        effect->m_target = {40.0f, 0.0f, 30.0f};
        RunFrames(*effect, host, 60);
        // Only 920 may leave the world empty after its 61 frames. For the other ids an empty world
        // would let the checks below pass without testing anything.
        EXPECT_FALSE(host.world.empty() && id != 920) << id << " did nothing";
        for (const auto& object : host.world) {
            auto* p = dynamic_cast<CEffectPrimitive*>(object.get());
            ASSERT_NE(p, nullptr);
            // The lists are emptied before each primitive, so their summed sizes count the faces
            // of this one alone.
            renderer.ClearRenderLists();
            p->Render(view);
            std::size_t faces = 0;
            for (RenderListId list : kPrimitiveLists) faces += renderer.ListSize(list);
            // The sum is used as an index limit into m_tri in the next loop, so it must be held to
            // the array's size first, and by an assertion that stops the test.
            ASSERT_LE(faces, static_cast<std::size_t>(kPrimitiveFaces)) << id;
            for (std::size_t f = 0; f < faces; ++f) EXPECT_TRUE(IsFiniteFace(p->m_tri[f])) << id;
            EXPECT_FALSE(std::isnan(p->m_alpha)) << id;
            for (const EffectRing& ring : p->m_ring) {
                EXPECT_TRUE(std::isfinite(ring.pointA.x) && std::isfinite(ring.pointA.z)) << id;
                EXPECT_TRUE(std::isfinite(ring.radius)) << id;
            }
        }
        // Drops the primitives while the effect that spawned them still exists. Left to the next
        // Clear, they would outlive it, since the effect is destroyed at the end of this pass.
        host.world.clear();
    }
    // The renderer is a local object, so the global pointer must not keep its address after the
    // test returns.
    g_renderer = nullptr;
}

TEST_F(LateScriptTest, StreaksSpawnFortyNeedleSetsOnASphereWithTheIdsColourAndSound) {
    struct Case {
        int id;
        int colour;
        const char* wave;
    };
    // A null wave means that the id has to stay silent, which is checked as firmly as a sound is.
    const Case cases[] = {{882, 0, "effect\\LG_EXEEDBREAK.wav"},
                          {908, 1, nullptr},
                          {909, 2, "effect\\LG_BANDING.wav"},
                          {910, 3, "effect\\LG_INSPIRATION.wav"}};
    for (const Case& c : cases) {
        Clear();
        auto effect = Make(c.id);
        // Frame 0 does the spawning. Frames 1, 10 and 11 are there to catch a script that repeats
        // itself on the next frame or at an interval.
        for (int frame : {0, 1, 10, 11}) {
            effect->m_frame = frame;
            effect->OnProcess();
        }
        const std::vector<CEffectPrimitive*> needles = OfKind(159);
        ASSERT_EQ(needles.size(), 40u) << c.id;
        // Together with the count of kind 159 above, this also rules out primitives of any other
        // kind.
        EXPECT_EQ(Spawned().size(), 40u) << "only on frame 0";
        for (CEffectPrimitive* p : needles) {
            EXPECT_EQ(p->m_life, 500);
            EXPECT_EQ(p->m_renderFlags, 5);
            EXPECT_EQ(TextureName(*p, 0, "effect\\alpha_center.tga"), "effect\\alpha_center.tga");
            for (const EffectRing& ring : p->m_ring) {
                EXPECT_EQ(ring.active, 1);
                // Starting ages are spread at or below zero, so the needles do not all begin on
                // the same tick.
                EXPECT_GE(ring.age, -100);
                EXPECT_LE(ring.age, 0);
                EXPECT_EQ(ring.segDone[2], c.colour);
                // The sphere's centre lies at y -5, not at the origin. Measuring from the origin
                // would give lengths between 65 and 75 in place of a steady 70.
                const C3dVector fromCentre = ring.pointA - C3dVector{0.0f, -5.0f, 0.0f};
                EXPECT_NEAR(fromCentre.Length(), 70.0f, 0.01f);
            }
        }
        if (c.wave) {
            // Comparing the whole list demands exactly one sound, so one repeated on a later frame
            // fails too.
            EXPECT_EQ(Waves(), (std::vector<std::string>{c.wave})) << c.id;
        } else {
            EXPECT_TRUE(Waves().empty()) << c.id;
        }
    }
}

TEST_F(LateScriptTest, RadiatingFamilyCompletesTwelveDirectionsByFrameTwo) {
    struct Case {
        int id;
        int kind;
        int frames;   // frames that spawn
        int perFrame;  // primitives a frame
        int step;      // degrees between directions
        int alpha;
    };
    // With four records to a primitive, three frames of one primitive give 12 records 30 degrees
    // apart. Id 900 makes 2 * 2 * 4 = 16 records but steps by 45 degrees, so its 8 directions are
    // used twice, once by each ribbon of a pair.
    const Case cases[] = {{895, 162, 3, 1, 30, 255}, {896, 163, 3, 1, 30, 255}, {897, 164, 3, 1, 30, 255},
                          {898, 165, 3, 1, 30, 0},   {900, 166, 2, 2, 45, 205}};
    for (const Case& c : cases) {
        Clear();
        auto effect = Make(c.id, -1);
        EXPECT_EQ(SpawnFrames(*effect, 12), (c.frames == 3 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}))
            << c.id;
        const std::vector<CEffectPrimitive*> prims = OfKind(c.kind);
        ASSERT_EQ(prims.size(), static_cast<std::size_t>(c.frames * c.perFrame)) << c.id;
        // A set drops repeated angles, which lets paired ribbons count once. Its size and its
        // greatest value are checked together: for a step of 30 there must be 12 angles with 330
        // the last, so a full turn is not entered again as 360.
        std::set<int> directions;
        for (CEffectPrimitive* p : prims) {
            EXPECT_EQ(p->m_life, effect->m_life);
            for (const EffectRing& ring : p->m_ring) {
                EXPECT_EQ(ring.active, 1);
                EXPECT_EQ(ring.segValue[0], -5.0f);
                directions.insert(ring.tilt);
            }
        }
        EXPECT_EQ(directions.size(), 360u / static_cast<unsigned>(c.step)) << c.id;
        EXPECT_EQ(*directions.rbegin(), 360 - c.step) << c.id;
        EXPECT_EQ(prims[0]->m_ring[0].alpha, c.alpha) << c.id;
    }
    // The ribbons: a narrow light one and a wide deep one per direction.
    const std::vector<CEffectPrimitive*> ribbons = OfKind(166);
    // These are the primitives left by the last row of the table, 900. Moving that row up would
    // leave none here, because Clear runs at the start of each pass.
    ASSERT_GE(ribbons.size(), 2u);
    EXPECT_EQ(ribbons[0]->m_ring[0].radius, 6.0f);
    EXPECT_EQ(ribbons[1]->m_ring[0].radius, 10.5f);
    EXPECT_EQ(ribbons[1]->m_ring[0].segValue[3], 1.0f);
    EXPECT_EQ(ribbons[1]->m_ring[0].segValue[2], 0.015f);
}

TEST_F(LateScriptTest, TreeAndSpriteRingStartFromTheOwner) {
    // The three coordinates differ from each other and from zero, so a mixed-up axis or a position
    // left unset shows.
    owner.m_pos = {7.0f, -12.0f, 9.0f};
    auto tree = Make(883, -1);
    tree->OnProcess();
    ASSERT_EQ(OfKind(160).size(), 1u);
    const CEffectPrimitive& picture = *OfKind(160)[0];
    EXPECT_EQ(picture.m_life, 9999);
    EXPECT_EQ(picture.m_ring[0].pos.y, -12.0f);
    EXPECT_EQ(picture.m_ring[0].pointA.x, 7.0f);
    EXPECT_EQ(picture.m_ring[0].arc, 135);
    EXPECT_EQ(picture.m_ring[0].segDone[4], 30);
    // The tree is a single picture, so the record after the first has to be off.
    EXPECT_EQ(picture.m_ring[1].active, 0);

    struct Case {
        int id;
        std::uint8_t scheme;
    };
    for (const Case& c : {Case{901, 0}, Case{923, 1}, Case{941, 4}}) {
        Clear();
        auto effect = Make(c.id, -1);
        // One primitive comes on each of two frames, and their four records apiece make up the
        // eight angles collected below.
        EXPECT_EQ(SpawnFrames(*effect, 5), (std::vector<int>{0, 1})) << c.id;
        const std::vector<CEffectPrimitive*> rings = OfKind(167);
        ASSERT_EQ(rings.size(), 2u);
        std::set<int> angles;
        for (CEffectPrimitive* p : rings) {
            EXPECT_EQ(p->m_life, 500);
            // The mask tests this one bit and leaves the other flags free.
            EXPECT_EQ(p->m_flags & 0x200u, 0x200u);
            EXPECT_EQ(p->m_frameInterval, 4);
            EXPECT_EQ(p->m_loop, 0);
            for (const EffectRing& ring : p->m_ring) {
                angles.insert(ring.startAngle);
                EXPECT_EQ(ring.segDone[0], c.scheme);
                // x and z change with the angle, so only their joint length can be compared with
                // the fixed distance of 5.
                EXPECT_NEAR(std::hypot(ring.pointA.x, ring.pointA.z), 5.0f, 1e-4f);
                EXPECT_EQ(ring.pointA.y, -5.0f);
            }
            EXPECT_EQ(p->m_sub[0].pos.x, owner.m_pos.x) << "the trail starts at the owner";
        }
        // Eight records fill eight different angles, so this equality also proves that no angle is
        // used twice.
        EXPECT_EQ(angles, (std::set<int>{0, 45, 90, 135, 180, 225, 270, 315})) << c.id;
    }
}

TEST_F(LateScriptTest, FireballVolleysFadeByFrameAndTurnOffTheTargetLine) {
    struct Case {
        int frame;
        int alpha;
        int colour891, colour913;
    };
    // Volleys begin on frames 0, 6 and 12. Within one, alpha falls from 200 to 80 in three frames,
    // or 40 a frame, and then starts again at 200. The colour drops by 25 from volley to volley:
    // 55, 30, 5 for 891 and 155, 130, 105 for 913.
    const Case cases[] = {{0, 200, 55, 155}, {3, 80, 55, 155}, {6, 200, 30, 130},
                          {9, 80, 30, 130},  {12, 200, 5, 105}, {15, 80, 5, 105}};
    for (int id : {891, 913}) {
        for (const Case& c : cases) {
            Clear();
            auto effect = Make(id, -1);
            // Straight along one axis at a distance of 100, so the speed is easily worked out: 100
            // / 20 ticks = 5, with the minus sign for flight towards the target.
            effect->m_target = {0.0f, 0.0f, 100.0f};
            effect->m_frame = c.frame;
            effect->OnProcess();
            ASSERT_EQ(OfKind(5).size(), 1u) << id << " " << c.frame;
            const CEffectPrimitive& p = *OfKind(5)[0];
            EXPECT_EQ(p.m_alpha, static_cast<float>(c.alpha)) << c.frame;
            EXPECT_EQ(p.m_red, id == 891 ? c.colour891 : c.colour913) << c.frame;
            EXPECT_EQ(p.m_blue, 255);
            EXPECT_EQ(p.m_life, 20);
            EXPECT_NEAR(p.m_speed, -5.0f, 1e-3f) << "the distance of 100 in 20 ticks";
        }
        // The middle and last volleys leave 5 degrees to either side of the first.
        std::vector<float> headings;
        // A new effect is made for each frame, so the one fireball found belongs to that volley
        // and no earlier one can be picked up in its place.
        for (int frame : {0, 6, 12}) {
            Clear();
            auto effect = Make(id, -1);
            effect->m_target = {0.0f, 0.0f, 100.0f};
            effect->m_frame = frame;
            effect->OnProcess();
            ASSERT_FALSE(OfKind(5).empty()) << id << " frame " << frame;
            headings.push_back(OfKind(5)[0]->m_heading);
        }
        // Brings the difference of two headings into the range above -180 up to 180, so a pass
        // through north does not matter. From 358 to 3 the plain difference is -355, and adding
        // 360 gives the true turn of 5.
        auto turn = [](float from, float to) {
            float d = to - from;
            while (d > 180.0f) d -= 360.0f;
            while (d <= -180.0f) d += 360.0f;
            return d;
        };
        EXPECT_FLOAT_EQ(turn(headings[0], headings[1]), 5.0f);
        EXPECT_FLOAT_EQ(turn(headings[0], headings[2]), -5.0f);
        // Frames 4, 10 and 16 come four after the start of a volley, just past its last fireball.
        // Frame 5 spawns nothing either but plays the one sound.
        for (int frame : {4, 5, 10, 16}) {
            Clear();
            auto effect = Make(id, -1);
            effect->m_frame = frame;
            effect->OnProcess();
            EXPECT_TRUE(OfKind(5).empty()) << frame;
            EXPECT_EQ(Waves().size(), frame == 5 ? 1u : 0u) << frame;
        }
    }
}

TEST_F(LateScriptTest, SharedKindScriptsSetTheirRecords) {
    // The frost squares: a set on frame 0 and again on frame 10, staggered by 20 ticks, in the id's scheme.
    auto frost = Make(871, -1);
    EXPECT_EQ(SpawnFrames(*frost, 30), (std::vector<int>{0, 10}));
    ASSERT_FALSE(OfKind(132).empty());
    // OfKind returns a temporary list, but the primitive itself belongs to the world, so the
    // reference holds until the next Clear. The checks on it have to come before that.
    const CEffectPrimitive& squares = *OfKind(132)[0];
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(squares.m_ring[k].age, -20 * k);
        // Each record carries its own index here, 0 to 3, next to its starting age of 0, -20, -40
        // or -60.
        EXPECT_EQ(squares.m_ring[k].segValue[3], static_cast<float>(k));
        EXPECT_EQ(squares.m_ring[k].segValue[5], 5.0f);
    }
    EXPECT_EQ(TextureName(squares, 0, "effect\\freeze_a.bmp"), "effect\\freeze_a.bmp");

    // The standing bands: three records, the fourth off.
    Clear();
    auto bands = Make(884, -1);
    bands->OnProcess();
    ASSERT_EQ(OfKind(60).size(), 1u);
    const CEffectPrimitive& band = *OfKind(60)[0];
    EXPECT_EQ(band.m_size, 16.0f);
    EXPECT_EQ(band.m_ring[2].height, 80.0f);
    EXPECT_EQ(band.m_ring[0].radius, 1.3f);
    EXPECT_EQ(band.m_ring[1].tilt, 90);
    EXPECT_EQ(band.m_ring[1].facing, 3080);
    // Only three bands stand, so the last record must be switched off and not merely left blank.
    EXPECT_EQ(band.m_ring[3].active, 0);

    // The tubes towards the target start up to 15 behind the owner, within 3 to the side.
    Clear();
    auto tubes = Make(892, -1);
    // The target lies along x, so a start behind the owner shows as negative x, and z holds
    // nothing but the sideways spread.
    tubes->m_target = {100.0f, 0.0f, 0.0f};
    EXPECT_EQ(SpawnFrames(*tubes, 25), (std::vector<int>{0, 1}));
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"}));
    for (CEffectPrimitive* p : OfKind(69)) {
        EXPECT_EQ(p->m_offset.x, 100.0f);
        for (const EffectRing& ring : p->m_ring) {
            EXPECT_EQ(ring.startAngle, 0);
            // The two offsets add up at the far end: 14.85 back and 3 of spread give -17.85. The
            // small extra allows for float rounding.
            EXPECT_GE(ring.pointA.x, -3.0f - 14.85f - 1e-3f);
            EXPECT_LE(ring.pointA.x, 3.0f);
            EXPECT_LE(std::fabs(ring.pointA.z), 3.0f);
            EXPECT_GE(ring.radius, 20.0f);
        }
    }

    // The streaks: four of each variant on frame 0, the variants on opposite sides.
    Clear();
    auto streaks = Make(893, -1);
    streaks->OnProcess();
    const std::vector<CEffectPrimitive*> lines = OfKind(56);
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const EffectRing& ring : lines[i]->m_ring) {
            const float side = ring.segValue[0];
            // The variants are spawned in turn, so an even index must lie on the negative side and
            // an odd one on the positive, both between 15 and 25 out.
            EXPECT_TRUE(i % 2 == 0 ? side <= -15.0f && side >= -25.0f : side >= 15.0f && side <= 25.0f) << side;
            // These are variants of the sliding strip kind, whose own test shows 30 and 32 drawn
            // with additive blending.
            EXPECT_GE(ring.segDone[0], 30);
            EXPECT_LE(ring.segDone[0], 32);
        }

    // The breathing circle under the flower cups: two records in opposite phases.
    Clear();
    auto circle = Make(831, -1);
    circle->OnProcess();
    ASSERT_EQ(OfKind(161).size(), 1u);
    const CEffectPrimitive& ground = *OfKind(161)[0];
    EXPECT_EQ(ground.m_size, 18.0f);
    EXPECT_EQ(ground.m_ring[1].tilt, 180);
    EXPECT_EQ(ground.m_ring[2].active, 0);
    EXPECT_EQ(TextureName(ground, 0, "effect\\cir0002.bmp"), "effect\\cir0002.bmp");

    // The spell-begin cylinders: the sound 100 above, two white rings.
    Clear();
    auto begin = Make(911, -1);
    begin->OnProcess();
    ASSERT_EQ(host.waves.size(), 1u);
    EXPECT_EQ(host.waves[0].file, "effect\\EF_BeginSpell.wav");
    EXPECT_EQ(host.waves[0].offset.y, -100.0f);
    ASSERT_EQ(OfKind(30).size(), 2u);
    for (const CEffectPrimitive* ring : OfKind(30)) EXPECT_EQ(ring->m_ring[0].facing, 15);
}

TEST_F(LateScriptTest, TheSampleDataHoldsWhatTheLateEffectsLoad) {
    // The makers' lists are merged by name, so a file needed by a late effect may come from any of
    // them.
    std::set<std::string> files;
    for (const auto& make : {MakeSampleEffectFiles, MakeSampleScriptEffectFiles, MakeSampleEffectFamilyFiles,
                             MakeLateEffectFiles, MakeSampleScanEffectFiles, MakeSampleFigureEffectFiles,
                             MakeSampleRadiantEffectFiles})
        for (const auto& file : make()) files.insert(file.first);
    std::set<std::string> waves;
    for (int id : kLateIds) {
        Clear();
        auto effect = Make(id);
        // The scripts alone are stepped, and the primitives get no ticks, as only the sounds that
        // the scripts ask for are wanted here.
        for (int frame = 0; frame <= 30; ++frame) {
            effect->m_frame = frame;
            effect->OnProcess();
        }
        // Copied out before the next pass clears the recorded sounds.
        for (const std::string& wave : Waves()) waves.insert(wave);
    }
    // Their own sounds and those of the scripts of other families they call.
    EXPECT_GE(waves.size(), 7u);
    // Scripts name a sound without its top folder, so "effect\\LG_BANDING.wav" has to be looked up
    // as "wav\\effect\\LG_BANDING.wav". The lower limit on the count above keeps this loop from
    // passing on an empty set.
    for (const std::string& wave : waves) EXPECT_TRUE(files.count("wav\\" + wave)) << wave;
    // The .str animation is listed among the textures because it is stored in the same folder.
    for (const char* texture : {"alpha_center.tga", "ef_epitree.tga", "shockwave_c.bmp", "cloud11.tga", "line3.tga",
                                "cir0002.bmp", "white02.bmp", "freeze_a.bmp", "Firewall_per.str"})
        EXPECT_TRUE(files.count(std::string("texture\\effect\\") + texture)) << texture;
    // A sprite needs its images and its actions, so three names stand for six files.
    for (const char* sprite : {"m_ef03", "m_ef05", "fireball"})
        for (const char* ext : {".spr", ".act"})
            EXPECT_TRUE(files.count(std::string("sprite\\이팩트\\") + sprite + ext)) << sprite << ext;
}

}  // namespace
