// The late script families on a fake host with seeded random draws: what
// each family spawns on which frames, the values of its ring records, and the
// defined results where a distance, count or time is 0.
#include <cmath>
#include <string>
#include <vector>

#include "session/ModeMsgId.h"
#include "tests/effect/SubEntries.h"
#include "tests/effect/scripts/LateEffectFixture.h"

namespace {

// Launches effects by id on a fake host, steps them frame by frame and compares what they leave
// behind with literal values: primitives, ring fields, sounds and mode messages. The count tests
// feed CountCase rows through one shared helper, while the later tests set a level, parameter or
// frame on the effect before its step and then read the spawned list directly. Expected values
// cover the newest effect alone, so a test can make several in turn. A script acts on the frame
// number the effect holds when the step begins, so a spawn on frame 30 shows only after 31 frames.
struct CountCase {
    int id;
    int kind;
    std::size_t count;  // primitives of the kind after the frames
    int frames;
};

// Launch by id and count the kind's primitives after the frames: one table per family.
class LateEffectCounts : public LateEffects {
protected:
    // Rows are independent: each one makes a new effect, so an id may come back with another kind
    // or another frame count. A mismatch is reported with its effect id and the remaining rows
    // still run.
    void Check(const std::vector<CountCase>& cases) {
        for (const CountCase& c : cases) {
            auto effect = Make(c.id);
            RunTo(*effect, c.frames);
            EXPECT_EQ(OfKind(c.kind).size(), c.count) << "effect " << c.id;
        }
    }
};

// The frame numbers leave room for staggered spawns. Effect 757 adds its second primitive on frame
// 10 and 939 spawns on frames 0 to 3, so a shorter run would count too few. Effect 343 spawns its
// 20 on frame 0 alone, and the 40 frames show that no more follow.
TEST_F(LateEffectCounts, RingsCylindersAndBursts) {
    Check({{343, 110, 20, 40},
           {342, 30, 2, 30},
           {564, 30, 2, 30},
           {222, 24, 1, 10},
           {224, 62, 1, 10},
           {223, 31, 1, 10},
           {261, 31, 1, 10},
           {522, 117, 4, 10},
           {239, 36, 1, 10},
           {939, 169, 4, 10},
           {318, 64, 1, 10},
           {757, 132, 2, 30}});
}

// Effect 411 needs 40 frames because its script waits for frame 35, while 462 has its 30
// primitives of the same kind within 5. Effects 411 and 226 have two rows since one launch spawns
// two kinds, and a row counts a single kind.
TEST_F(LateEffectCounts, MarksTorchesAurasAndCrosses) {
    Check({{374, 90, 2, 5},   {715, 90, 2, 5},  {802, 90, 2, 5},  {280, 50, 1, 5},  {277, 48, 1, 5},  {281, 47, 1, 5},
           {787, 133, 1, 5},  {791, 134, 3, 5}, {928, 134, 3, 5}, {689, 128, 1, 5}, {348, 82, 1, 5},  {681, 82, 4, 5},
           {710, 82, 3, 5},   {523, 82, 1, 5},  {411, 96, 30, 40}, {411, 94, 16, 40}, {462, 96, 30, 5}, {283, 49, 1, 5},
           {242, 39, 1, 5},   {517, 114, 1, 5}, {326, 67, 1, 5},  {226, 34, 1, 5},  {226, 37, 1, 5}});
}

// Effect 303 runs for 50 frames because its two slashes come on frame 40.
TEST_F(LateEffectCounts, SparksSlashesAndWaves) {
    Check({{227, 43, 20, 5}, {798, 43, 16, 5}, {807, 43, 20, 5}, {810, 43, 10, 5}, {274, 43, 30, 5},
           {495, 43, 8, 5},  {770, 43, 8, 5},  {820, 43, 8, 5},  {869, 43, 4, 5},  {627, 43, 4, 5},
           {262, 44, 20, 5}, {266, 44, 24, 5}, {889, 44, 20, 5}, {276, 44, 20, 5}, {300, 54, 2, 5},
           {303, 55, 2, 50}, {513, 112, 1, 5}, {514, 113, 1, 5}, {439, 56, 8, 5},  {512, 56, 8, 5},
           {623, 56, 8, 5},  {835, 56, 8, 5},  {340, 74, 1, 110}, {334, 71, 1, 5}, {335, 72, 1, 5},
           {304, 57, 1, 5}});
}

// The 21 primitives of 546 come between frames 40 and 120, so its 200 frames also show that
// spawning stops. The span fits one spawn in 4 frames: 80 / 4 + 1 = 21.
TEST_F(LateEffectCounts, WindBoltsAndBursts) {
    Check({{361, 86, 1, 5},  {409, 92, 8, 5},  {264, 45, 5, 5},  {275, 45, 20, 5}, {547, 119, 1, 5}, {624, 126, 5, 10},
           {553, 122, 2, 5}, {769, 122, 2, 5}, {551, 120, 1, 5}, {555, 120, 1, 5}, {552, 121, 1, 5}, {310, 59, 20, 5},
           {543, 59, 21, 200}, {546, 59, 21, 200}, {572, 59, 21, 200}, {556, 59, 1, 5}});
}

// The two rows for 518 bracket its spawn frame: nothing after 30 frames, four after 31. For 312,
// the one primitive of kind 60 and the eight of kind 59 match the nine spawn frames 0, 6, 12 up to
// 48.
TEST_F(LateEffectCounts, HealGuardAndIvy) {
    Check({{312, 60, 1, 60}, {312, 59, 8, 60}, {320, 59, 4, 60}, {314, 60, 1, 5}, {336, 61, 1, 5},
           {675, 61, 1, 5},  {496, 61, 1, 5},  {436, 104, 1, 5}, {437, 104, 1, 5}, {437, 105, 1, 5},
           {438, 106, 2, 10}, {345, 76, 1, 5}, {346, 77, 5, 5},  {394, 77, 5, 5},  {408, 91, 5, 5},
           {518, 115, 0, 30}, {518, 115, 4, 31}});
}

// A count of 0 is a real expectation here: 253 makes its circle without the primitives of kind 59
// that 313 adds, and 487 has nothing of kind 107 after its first frame.
TEST_F(LateEffectCounts, CirclesPortalsDomesAndWalls) {
    Check({{313, 60, 1, 60}, {313, 59, 8, 60}, {325, 60, 2, 60}, {325, 59, 14, 60}, {253, 60, 1, 60},
           {253, 59, 0, 60}, {316, 63, 1, 100}, {754, 63, 3, 201}, {389, 62, 1, 5}, {435, 62, 2, 5},
           {317, 60, 1, 5},  {317, 63, 1, 5},  {317, 62, 1, 5},  {561, 60, 1, 5},  {561, 62, 1, 5},
           {344, 60, 1, 5},  {321, 12, 1, 5},  {321, 65, 2, 5},  {321, 7, 3, 21},  {487, 107, 0, 1},
           {487, 107, 2, 5}, {315, 60, 1, 5},  {754, 60, 3, 70}, {883, 60, 2, 70}});
}

TEST_F(LateEffectCounts, LinesCloudsSpritesAndSmallScripts) {
    Check({{265, 42, 1, 5},  {412, 97, 1, 5},  {329, 69, 2, 5},  {388, 69, 4, 5},  {393, 69, 9, 10}, {267, 46, 1, 5},
           {606, 46, 1, 5},  {723, 46, 1, 5},  {302, 51, 1, 5},  {453, 51, 1, 5},  {604, 51, 1, 5},  {570, 5, 1, 5},
           {648, 5, 0, 30},  {648, 5, 1, 31},  {921, 5, 2, 5},   {363, 5, 1, 5},   {545, 5, 1, 5},   {339, 73, 10, 100},
           {665, 127, 1, 5}, {244, 0, 0, 5}});
}

TEST_F(LateEffects, TheCylinderRingStartsDarkAndLateOnShortLives) {
    for (int life : {40, 1000}) {  // the table's 40 and a long life
        auto effect = Make(12, life);  // two rings of type 1, alpha bases 45 and 25
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), 2u);
        // A life shorter than 56 is raised to 56, so 40 becomes 56 and 1000 stays.
        EXPECT_EQ(effect->m_life, life < 56 ? 56 : life);
        for (int n = 0; n < 2; ++n) {
            const CEffectPrimitive& p = *Spawned()[n];
            EXPECT_EQ(p.m_kind, 30);
            EXPECT_EQ(p.m_size, 8.0f);
            for (int i = 0; i < 4; ++i) {
                const EffectRing& ring = p.m_ring[i];
                EXPECT_EQ(ring.height, 20.0f - static_cast<float>(i));
                EXPECT_EQ(ring.facing, 1);
                // On the long life the first primitive's rings start at alpha 180, 135, 90 and 45,
                // and the second's at 160, 115, 70 and 25. On the short life they all start at 0.
                EXPECT_EQ(ring.alpha, life == 40 ? 0 : (n == 0 ? 45 : 25) + 45 * (3 - i)) << life;
                // A negative age delays a ring: on the short life ring 3 starts at -15, so the
                // four rings begin 5 apart.
                EXPECT_EQ(ring.age, life == 40 ? -5 * i : 0) << life;
            }
        }
    }
    auto red = Make(342);
    red->OnProcess();
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_EQ(Spawned()[0]->m_size, 10.0f);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_BeginSpell.wav"});
}

TEST_F(LateEffects, RingScriptsSpawnOnTheirFramesOnly) {
    auto heart = Make(343);
    EXPECT_EQ(SpawnFrames(*heart, 30), std::vector<int>{0});
    ASSERT_EQ(Spawned().size(), 20u);
    EXPECT_EQ(Spawned()[0]->m_ring[0].pointA.y, 1234.5f);
    EXPECT_EQ(Spawned()[0]->m_ring[0].segDone[20], 33);

    auto pulse = Make(757);
    EXPECT_EQ(SpawnFrames(*pulse, 30), (std::vector<int>{0, 10}));
    // The step of frame 99999998 runs as the new frame 0.
    pulse->m_frame = 99999998;
    // SpawnFrames lists the frame as it stood before the step, so the restarted step appears under
    // 99999998 although the script ran it as frame 0. The next spawn is on frame 10 again, as in a
    // first run.
    EXPECT_EQ(SpawnFrames(*pulse, 12), (std::vector<int>{99999998, 10}));
    // The life must stay above the frame at which the count restarts, or the effect would end
    // instead of starting over.
    EXPECT_EQ(pulse->m_life, 99999999);

    auto wide = Make(939);
    EXPECT_EQ(SpawnFrames(*wide, 10), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_GE(Spawned().size(), 4u);
    const EffectRing& last = Spawned()[3]->m_ring[3];
    EXPECT_EQ(last.pointB.x, 8.0f);
    // The radius has a random part of up to 2 either way; the extra 0.0001 allows for float
    // rounding at the ends of that range.
    EXPECT_NEAR(last.radius, 8.0f, 2.0001f);

    auto quake = Make(522);
    quake->OnProcess();
    // The quake has to be started before its parameters are set, so the order of the first two
    // messages is checked, not just their presence.
    ASSERT_GE(host.modeMsgs.size(), 2u);
    EXPECT_EQ(host.modeMsgs[0].first, MM_START_QUAKE);
    EXPECT_EQ(host.modeMsgs[1].first, MM_SET_QUAKE_PARAMS);
    ASSERT_GE(Spawned().size(), 4u);
    EXPECT_EQ(TextureName(*Spawned()[3]), "?") << "textures load by name through the manager";
}

TEST_F(LateEffects, GroundWavesTakeTheirFacingFromTheLife) {
    const struct {
        int id, life, facing;
    } cases[] = {{716, 360, 270}, {715, 99999999, 30000}, {374, 29999, 2415}, {802, 2999, 2170}};
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        // The life is checked first because the facing below is derived from it; a wrong life
        // would otherwise show up as a puzzling facing.
        ASSERT_EQ(effect->m_life, c.life) << c.id;
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), 2u) << c.id;
        EXPECT_EQ(Spawned()[0]->m_ring[0].facing, c.facing) << c.id;
        EXPECT_EQ(Spawned()[0]->m_ring[2].facing, c.facing) << c.id;
        // The second wave is compared with the first instead of with a fixed number, so only the
        // step of 1 between them matters.
        EXPECT_EQ(Spawned()[1]->m_ring[0].segValue[4], Spawned()[0]->m_ring[0].segValue[4] + 1.0f);
    }
}

TEST_F(LateEffects, MarkTypesChooseTexturesRadiiAndRings) {
    // Types 2, 5 and 8 replace the empty name; the radius follows the type.
    const struct {
        int id;
        float radius;
    } icons[] = {{278, 5.0f}, {281, 3.0f}, {284, 3.0f}, {288, 3.0f}, {293, 15.0f}, {289, 8.0f}, {370, 1.5f}};
    for (const auto& c : icons) {
        auto effect = Make(c.id);
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), 1u) << c.id;
        EXPECT_NE(TextureName(*Spawned()[0]), "") << c.id;
        EXPECT_EQ(Spawned()[0]->m_ring[0].radius, c.radius) << c.id;
    }
    auto marks = Make(294);  // type 4
    marks->OnProcess();
    EXPECT_EQ(Spawned()[0]->m_ring[1].active, 1);
    EXPECT_EQ(Spawned()[0]->m_ring[2].active, 0);
    EXPECT_EQ(Spawned()[0]->m_ring[3].active, 0);

    // Only a size above 0 is used; 0 and negative sizes fall back to a radius of 20.
    for (float size : {0.0f, -3.0f, 35.0f}) {
        auto torch = Make(690);
        torch->m_param[0] = size;
        torch->OnProcess();
        ASSERT_EQ(Spawned().size(), 1u);
        EXPECT_EQ(Spawned()[0]->m_ring[0].radius, size > 0.0f ? size : 20.0f);
        EXPECT_EQ(Spawned()[0]->m_texCount, 13);
        EXPECT_EQ(Spawned()[0]->m_ring[0].alpha, 130);
    }
    // A target on the effect's spot: the torch still gets a heading (180 turned by 180).
    auto still = Make(787, -1, C3dVector{10.0f, 0.0f, 20.0f});
    still->OnProcess();
    EXPECT_EQ(Spawned()[0]->m_ring[0].tilt, 0);
}

TEST_F(LateEffects, AuraTypesTakeTheMapSizeOrTheirDefault) {
    // For 681 the radii are 1.2, 3, 0.7 and 0.7 times the size: size 40 gives 48, 120, 28 and 28,
    // and size 0 gives the values of a size of 100. The radii and modes are listed in spawn order.
    const struct {
        int id;
        float size;
        std::vector<float> radii;
        std::vector<int> modes;
    } cases[] = {{681, 40.0f, {48.0f, 120.0f, 28.0f, 28.0f}, {12, 13, 11, 10}},
                 {681, 0.0f, {120.0f, 300.0f, 70.0f, 70.0f}, {12, 13, 11, 10}},
                 {710, 10.0f, {9.0f, 9.0f, 9.0f * 0.85f}, {18, 16, 17}},
                 {712, 0.0f, {9.0f, 9.5f, 9.5f * 0.85f}, {18, 16, 17}},
                 {676, 0.0f, {6.0f}, {1}},
                 {523, 0.0f, {8.0f}, {1}}};
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        effect->m_param[0] = c.size;
        effect->OnProcess();
        const auto auras = OfKind(82);
        ASSERT_EQ(auras.size(), c.radii.size()) << c.id;
        for (std::size_t k = 0; k < auras.size(); ++k) {
            EXPECT_NEAR(auras[k]->m_ring[0].radius, c.radii[k], 1e-4f) << c.id;
            EXPECT_EQ(auras[k]->m_ring[0].segDone[4], c.modes[k]) << c.id;
        }
    }
    auto early = Make(411, 30);  // a life that ends before frame 35
    RunTo(*early, 40);
    EXPECT_TRUE(Spawned().empty()) << "type 0 waits for frame 35";

    // The vector carries an angle in x here, not a place. It is cut towards zero, so 135.7 gives
    // 135 and -135.7 gives -135, where rounding down would give -136.
    for (float angle : {135.7f, -135.7f, 0.0f}) {
        auto foot = Make(326, -1, C3dVector{angle, 0.0f, 0.0f});
        foot->OnProcess();
        ASSERT_FALSE(Spawned().empty()) << angle;
        EXPECT_EQ(Spawned()[0]->m_ring[0].startAngle, static_cast<int>(angle));
        EXPECT_EQ(Spawned()[0]->m_renderFlags, 1);
    }
}

TEST_F(LateEffects, SlashesAndLinesAimAtTheTarget) {
    auto shortLived = Make(303, 40);
    RunTo(*shortLived, 100);
    EXPECT_TRUE(Spawned().empty()) << "a slash of life 40 never reaches frame 40";

    // Headings are whole degrees seen from the effect at x 10, z 20: 0 points along +x and the
    // angle grows towards +z. The last row puts the target on the effect itself, where no
    // direction exists, and the defined result is 180.
    const struct {
        C3dVector target;
        int heading;
    } cases[] = {// The table's cosine of 90 is a little above 0: straight ahead along z is 91.
                 {{20.0f, 0.0f, 20.0f}, 0}, {{10.0f, 0.0f, 30.0f}, 91}, {{0.0f, 0.0f, 20.0f}, 180},
                 {{10.0f, 0.0f, 10.0f}, 269}, {{10.0f, 0.0f, 20.0f}, 180}};
    for (const auto& c : cases) {
        auto slash = Make(303, -1, c.target);
        // 41 frames are needed for the step of frame 40 to run.
        RunTo(*slash, 41);
        ASSERT_EQ(Spawned().size(), 2u);
        EXPECT_EQ(Spawned()[0]->m_ring[0].tilt, c.heading);
        EXPECT_EQ(Spawned()[0]->m_renderFlags, 513);
        // The two slashes lean equally far to opposite sides, 45 degrees apart.
        EXPECT_EQ(Spawned()[0]->m_ring[3].segValue[0], -22.5f);
        EXPECT_EQ(Spawned()[1]->m_ring[3].segValue[0], 22.5f);
    }
    const struct {
        int id, base;
        const char* texture;
    } lines[] = {{439, 0, "effect\\line3.tga"}, {512, 10, "effect\\line3y.tga"}, {623, 20, "effect\\line3y.tga"}};
    for (const auto& c : lines) {
        auto line = Make(c.id);
        line->OnProcess();
        ASSERT_EQ(Spawned().size(), 8u);
        for (std::size_t k = 0; k < 8; ++k) {
            const EffectRing& ring = Spawned()[k]->m_ring[0];
            const float sweep = ring.segValue[0];
            // The calls alternate sides: -15 .. -25, then 15 .. 25.
            if (k % 2 == 0) EXPECT_TRUE(sweep <= -15.0f && sweep >= -25.0f) << c.id;
            else EXPECT_TRUE(sweep >= 15.0f && sweep <= 25.0f) << c.id;
            // The value is a random draw from three numbers starting at the effect's base, so 512
            // gives 10, 11 or 12.
            EXPECT_TRUE(ring.segDone[0] >= c.base && ring.segDone[0] <= c.base + 2) << c.id;
            // The offset is 20 in x and 40 in z, an angle of about 63.4 degrees, which the integer
            // heading holds as 64.
            EXPECT_EQ(ring.tilt, 64) << "towards (30, 60) from (10, 20)";
        }
    }
}

TEST_F(LateEffects, WindScriptsFollowTheirCountsAndFrames) {
    // The level is the number of primitives, so level 0 must spawn none. At level 5 the side marks
    // alternate as 0, 1, 0, 1, 0.
    for (int level : {0, 5}) {
        auto effect = Make(621);
        effect->m_level = level;
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), static_cast<std::size_t>(level));
        for (int k = 0; k < level; ++k) EXPECT_EQ(Spawned()[k]->m_ring[0].segDone[2], k % 2);
    }
    auto late = Make(546);
    const std::vector<int> frames = SpawnFrames(*late, 200);
    ASSERT_EQ(frames.size(), 21u);
    EXPECT_EQ(frames.front(), 40);
    EXPECT_EQ(frames.back(), 120);

    for (float lift : {0.0f, 3.0f}) {
        auto swirl = Make(552);
        swirl->m_velocity = C3dVector{1.0f, lift, 2.0f};
        swirl->OnProcess();
        ASSERT_FALSE(Spawned().empty()) << lift;
        const CEffectPrimitive& p = *Spawned()[0];
        // The third ring's radius depends on whether the effect has any vertical velocity: 3.8
        // without, 2.8 with. The velocity's y also becomes the primitive's offset from its owner.
        EXPECT_FLOAT_EQ(p.m_ring[2].radius, lift == 0.0f ? 3.8f : 2.8f);
        EXPECT_EQ(p.m_ring[3].active, 0);
        EXPECT_EQ(p.m_ownerOffset.y, lift);
    }
    // The kick's sound rises at the listener: 5 - frame up to frame 50, then -50.
    auto kick = Make(553);
    RunTo(*kick, 70);
    ASSERT_EQ(host.waves.size(), 5u);
    // Solving 5 - frame for the first four heights gives frames 5, 20, 35 and 50. The fifth sound
    // comes after frame 50, where the height is held at -50. Up is negative y.
    const float heights[5] = {0.0f, -15.0f, -30.0f, -45.0f, -50.0f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(host.waves[k].offset.y, heights[k]);
        EXPECT_EQ(host.waves[k].offset.x, 0.0f);
    }

    auto around = Make(556);
    around->OnProcess();
    ASSERT_FALSE(Spawned().empty());
    const C3dVector& at = Spawned()[0]->m_ring[0].pointA;
    // The point is drawn at random within 4 units of the default target at x 30, z 60, on both
    // ground axes, while its height is fixed.
    EXPECT_NEAR(at.x, 30.0f, 4.0f);
    EXPECT_EQ(at.y, -11.0f);
    EXPECT_NEAR(at.z, 60.0f, 4.0f);
}

TEST_F(LateEffects, HealColumnsSparkleOnTheirFrames) {
    auto heal = Make(312);
    EXPECT_EQ(SpawnFrames(*heal, 100), (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48}));
    EXPECT_EQ(Waves(), std::vector<std::string>{"_heal_effect.wav"});

    auto circle = Make(325);
    // Three series overlap: frames 0 and 1, then 6 to 48 in steps of 6, which is eight, and 2 to
    // 47 in steps of 9, which is six. That gives the 2 primitives of kind 60 and 14 of kind 59 in
    // the count table. A change to either step shifts both tests.
    EXPECT_EQ(SpawnFrames(*circle, 100),
              (std::vector<int>{0, 1, 2, 6, 11, 12, 18, 20, 24, 29, 30, 36, 38, 42, 47, 48}));
    EXPECT_EQ(Waves().size(), 1u);

    auto ivy = Make(346);
    ivy->OnProcess();
    ASSERT_EQ(Spawned().size(), 5u);
    // The tilts interleave: 9 degrees between primitives and 45 between the rings of one. The 20
    // rings thus cover 0 to 171 degrees in even steps of 9 with no two alike.
    for (int k = 0; k < 5; ++k)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(Spawned()[k]->m_ring[b].tilt, 9 * k + 45 * b);

    auto portal = Make(316);
    RunTo(*portal, 200);
    // The sound plays on frames 0, 14, 28 and so on to 196, which is 15 times within 200 frames.
    EXPECT_EQ(Waves().size(), 15u) << "a portal sound every 14 frames";
}

TEST_F(LateEffects, TheIvyLineToItsOwnSpotHasNoSlope) {
    const struct {
        C3dVector target;
        float length, slope;
    } cases[] = {{{13.0f, -8.0f, 24.0f}, 5.0f, 2.0f / 5.0f * -8.0f}, {{10.0f, -8.0f, 20.0f}, 0.0f, 0.0f}};
    for (int id : {265, 412})
        for (const auto& c : cases) {
            auto effect = Make(id, -1, c.target);
            effect->m_level = 5;
            effect->OnProcess();
            ASSERT_FALSE(Spawned().empty()) << id;
            const EffectRing& ring = Spawned()[0]->m_ring[0];
            EXPECT_FLOAT_EQ(ring.height, c.length);
            EXPECT_FLOAT_EQ(ring.segValue[2], c.slope);
            EXPECT_FLOAT_EQ(ring.radius, 4.0f);
        }
    // The hit clouds towards their own spot blow along 180 degrees, with finite points.
    auto cloud = Make(388, -1, C3dVector{10.0f, 0.0f, 20.0f});
    cloud->OnProcess();
    ASSERT_FALSE(Spawned().empty());
    for (const EffectRing& ring : Spawned()[0]->m_ring) {
        EXPECT_EQ(ring.startAngle, 180);
        // A direction normalised over a distance of 0 would give NaN, which then spreads into the
        // points and the radius.
        EXPECT_TRUE(std::isfinite(ring.pointA.x) && std::isfinite(ring.radius));
    }
}

TEST_F(LateEffects, SpheresComeFromTheOffsetCount) {
    const struct {
        int type;
        float count;
        std::vector<float> angles;
        std::vector<int> marks;
    } cases[] = {{0, 3.9f, {0, 72, 144}, {0, 0, 0}},
                 {0, 12.0f, {0, 72, 144, 216, 288}, {21, 21, 20, 20, 20}},
                 {3, 4.0f, {0, 90, 180, 270}, {1, 1, 1, 1}},
                 {0, 0.5f, {}, {}},
                 {0, -7.0f, {}, {}},
                 {0, NAN, {}, {}}};
    for (const auto& c : cases) {
        auto effect = Make(c.type == 3 ? 629 : 228, -1, C3dVector{c.count, 0.0f, 0.0f});
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), c.angles.size()) << c.count;
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_FLOAT_EQ(Spawned()[i]->m_ring[0].segValue[6], c.angles[i]) << c.count;
            EXPECT_EQ(Spawned()[i]->m_ring[0].segDone[0], c.marks[i]) << c.count;
        }
    }
}

TEST_F(LateEffects, TheBeatRingsOfOneEffectStopAtTen) {
    auto effect = Make(339);
    std::vector<int> frames = SpawnFrames(*effect, 100);
    // Ten spawns from frame 27 to 54 fit a step of 3: 27 + 9 * 3 = 54.
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.front(), 27);
    EXPECT_EQ(frames.back(), 54);
    // A spawn frame that runs again counts on and spawns no eleventh strip.
    effect->m_frame = 54;
    effect->OnProcess();
    ASSERT_EQ(Spawned().size(), 10u);
    // The strips turn, lower and widen as the frames go on.
    const EffectRing& first = Spawned()[0]->m_ring[1];
    // The expected values work out as a height of 18.6, a start angle of 21 and a tilt of 58.
    EXPECT_FLOAT_EQ(first.height, 20.0f - 0.7f * 2.0f);
    EXPECT_EQ(first.startAngle, 6 * 2 + 9);
    EXPECT_EQ(first.tilt, 2 * (35 - 4 - 2));
    EXPECT_EQ(Waves(), (std::vector<std::string>{"shellhorn_attack.wav", "effect\\EF_MagnumBreak.wav"}));
}

TEST_F(LateEffects, SmallScriptsSizesAndMessages) {
    // Only sizes above 1 are used, so 1 itself, 0 and -2 all give the default of 50, while 1.5 is
    // kept.
    for (float size : {1.0f, 0.0f, -2.0f, 1.5f, 300.0f, 1.0e30f}) {
        auto storm = Make(665);
        storm->m_param[0] = size;
        storm->OnProcess();
        ASSERT_FALSE(Spawned().empty()) << size;
        const EffectRing& ring = Spawned()[0]->m_ring[0];
        const float r = size > 1.0f ? size : 50.0f;
        EXPECT_EQ(ring.pos.y, -r);
        // The ring keeps only the low byte of the whole radius, so 300 is stored as 44. The huge
        // size is left out because converting 1e30 to int is undefined.
        if (r < 1000.0f) {
            EXPECT_EQ(ring.segDone[4], static_cast<int>(r) & 0xFF) << size;
        }
    }
    auto chat = Make(295);
    RunTo(*chat, 10);
    // Ten frames must send the message once, not once a frame.
    ASSERT_EQ(host.modeMsgs.size(), 1u);
    EXPECT_EQ(host.modeMsgs[0].first, MM_REQ_PKT_00F3);
    EXPECT_EQ(host.modeMsgs[0].second, 1);
}

TEST_F(LateEffects, SpriteEffectsSpawnOnTheirFrameAndRestart) {
    auto triple = Make(648);
    EXPECT_EQ(SpawnFrames(*triple, 60), std::vector<int>{30});
    EXPECT_EQ(Waves().size(), 1u);

    auto endless = Make(586);
    RunTo(*endless, 5);
    // The restart frame is set by hand, as reaching it by steps would take far too long. The step
    // then runs as frame 0 and spawns a second sprite beside the first.
    endless->m_frame = 99999998;
    endless->OnProcess();
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_EQ(Spawned()[1]->m_loop, 1);
    EXPECT_EQ(Spawned()[1]->m_frameInterval, 4);

    // The script spawns two sprites with different settings, so their order in the list matters to
    // the checks below.
    auto breeze = Make(921);
    breeze->OnProcess();
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_EQ(Spawned()[0]->m_frameInterval, 3);
    EXPECT_EQ(Spawned()[1]->m_frameInterval, 2);
    EXPECT_EQ(Spawned()[1]->m_action, 4);
    EXPECT_EQ(Spawned()[1]->m_renderFlags, 5);

    auto fire = Make(583);
    fire->OnProcess();
    EXPECT_EQ(Spawned()[0]->m_flags, 0u);
    EXPECT_EQ(Spawned()[0]->m_alpha, 220.0f);
    EXPECT_EQ(Spawned()[0]->m_renderFlags, 1 | 0x200);
}

// Both sprite scripts end their spawn with SyncSubEntries (Script570, Script363): the sprite's sub
// entries hold its size, colour and alpha before it is first drawn.
TEST_F(LateEffects, SpriteScriptsStoreTheSpritesStateInItsSubEntries) {
    const struct {
        int id;
        int frame;  // the spawn frame
        std::size_t sprites;
        int red, green, blue;  // of the last sprite
    } cases[] = {
        {570, 0, 1, 255, 255, 255},  {583, 0, 1, 255, 255, 255}, {648, 30, 1, 255, 255, 255},
        {912, 0, 1, 85, 255, 85},    {921, 0, 2, 155, 155, 155}, {363, 0, 1, 255, 255, 255},
        {364, 0, 1, 255, 255, 255},  {509, 0, 1, 255, 255, 255}, {519, 0, 1, 255, 255, 255},
        {545, 0, 1, 255, 255, 255},
    };
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        // One frame more than the spawn frame, so that the step which spawns the sprite has run
        // and the entries are read right after it.
        RunTo(*effect, c.frame + 1);
        const auto sprites = OfKind(5);
        ASSERT_EQ(sprites.size(), c.sprites) << c.id;
        for (const CEffectPrimitive* sprite : sprites) EXPECT_TRUE(SubEntriesSynced(*sprite)) << c.id;
        // The colour is checked on the last sprite only, which for 921 is the second of its two;
        // the check that the entries are in step covers them all.
        EXPECT_EQ(sprites.back()->m_sub[0].rgb[0], c.red) << c.id;
        EXPECT_EQ(sprites.back()->m_sub[0].rgb[1], c.green) << c.id;
        EXPECT_EQ(sprites.back()->m_sub[0].rgb[2], c.blue) << c.id;
        EXPECT_EQ(sprites.back()->m_sub[0].size, sprites.back()->m_size) << c.id;
    }
}

TEST_F(LateEffects, AfterimageEffectsTintTheOwnerAndNeverEndByAge) {
    auto effect = Make(617);
    effect->OnProcess();
    // The first step moves the effect from x 10, z 20 to x 155, z 255.
    EXPECT_EQ(effect->m_pos.x, 155.0f);
    EXPECT_EQ(effect->m_pos.z, 255.0f);
    effect->m_frame = 9998;
    EXPECT_TRUE(effect->OnProcess());
    // The step from frame 9998 leaves 1 and not 9999: the count goes back to 0 and then takes its
    // usual advance. The true result above means that the effect lives on.
    EXPECT_EQ(effect->m_frame, 1);
}

}  // namespace
