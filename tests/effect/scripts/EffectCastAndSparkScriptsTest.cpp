// The casting rings and letter columns, the spark sprays and storm swirls and
// the petals, ghosts, angels and rising glows: what each script spawns, when,
// with which values, on seeded random draws and set frames.
#include <set>

#include "app/script/ScriptMgr.h"
#include "effect/scripts/EffectDirection.h"
#include "session/Session.h"
#include "tests/effect/ScriptFamilyFixture.h"

namespace {

using CastAndSparkScripts = ScriptFamilyTest;

// The skill-name script for the pictures named after skills; it keeps the last id asked.
class SkillNames {
public:
    // Works on the global session, so the script manager is shared by whatever runs while this
    // object lives. Keep one object at a time and let it outlive the script calls that ask for
    // names.
    SkillNames() {
        g_session.GetScriptMgr()->Open();
        // Writes the asked id to a global before answering, which is what LastAsked reads back. Id
        // 2285 is answered with SK2285.
        static const char kScript[] = "function GetSkillIdName(id) lastSkill = id return 'SK' .. id end";
        // The length leaves out the closing zero byte of the literal, which is not part of the
        // script.
        g_session.GetScriptMgr()->RunText("skills", kScript, sizeof kScript - 1);
    }
    // Closes the manager at the end of the scope, so a test that makes no object of this class
    // does not run with these names.
    ~SkillNames() { g_session.GetScriptMgr()->Close(); }
    // Holds the id of the latest question only. If a script step asks nothing, the id of an
    // earlier step is still there.
    int LastAsked() const { return g_session.GetScriptMgr()->GetGlobalInt("lastSkill"); }
};

TEST_F(CastAndSparkScripts, CastingRingsComeInPairsAtFrameZeroWithTheirSound) {
    const struct {
        int id;
        // Values from 0 up are handed straight to Script454. With 2 the same rings appear without
        // the sound that the dispatch of 454 plays.
        int quiet;  // -1: by the id's dispatch
        int type;  // of both cylinder rings
        const char* wave;
        float height;
        int life;  // -1: the table's
    } cases[] = {
        {441, -1, 5, "effect\\EF_BeginSpell.wav", -100.0f, -1},
        {454, -1, 6, "effect\\EF_BeginSpell.wav", 0.0f, -1},
        {454, 2, 6, nullptr, 0.0f, -1},
        // Above the table's 60, with which the rings would start dark.
        {367, -1, 22, nullptr, 0.0f, 61},
    };
    // Away from the origin, so the check of the effect's x below proves that the first step moved
    // it to its owner.
    owner.m_pos = {3.0f, 0.0f, 4.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id, c.life);
        // The two ways in must give the same rings. Only the sound differs between the two rows of
        // 454.
        if (c.quiet < 0) effect->OnProcess();
        else EffectScriptProbe::Script454(*effect, c.quiet);
        // Two cylinder rings of the type, the second fainter.
        const auto rings = OfKind(30);
        ASSERT_EQ(rings.size(), 2u) << c.id;
        for (const CEffectPrimitive* ring : rings) EXPECT_EQ(ring->m_ring[0].facing, c.type) << c.id;
        // Compared by order and not by value, so the test holds for different brightnesses as long
        // as the first ring is the stronger one.
        EXPECT_GT(rings[0]->m_ring[3].alpha, rings[1]->m_ring[3].alpha) << c.id;
        ASSERT_EQ(host.waves.size(), c.wave ? 1u : 0u) << c.id;
        if (c.wave) {
            EXPECT_EQ(host.waves[0].file, c.wave);
            EXPECT_EQ(host.waves[0].offset.y, c.height);
        }
        EXPECT_EQ(effect->m_pos.x, 3.0f) << c.id;
        // Later frames only follow the owner.
        effect->m_frame = 1;
        effect->OnProcess();
        EXPECT_EQ(OfKind(30).size(), 2u) << c.id;
    }
}

TEST_F(CastAndSparkScripts, LetterColumnsRiseInTwoStepsAndLengthenTheirEffect) {
    const struct {
        int set;
        float radius;
        std::uint8_t mode;
        float low[3], high[3];
        const char* first;
    } sets[] = {{0, 18.0f, 0, {-6.0f, -18.0f, -30.0f}, {6.0f, 18.0f, 30.0f}, "effect\\asura3.tga"},
                {1, 24.0f, 3, {-8.0f, -24.0f, -40.0f}, {8.0f, 24.0f, 40.0f}, "effect\\asura13.tga"}};
    for (const auto& s : sets) {
        for (int life : {200, 400}) {  // below and above the 350 the script lengthens to
            Clear();
            auto effect = Make(328, life);
            EffectScriptProbe::Script328(*effect, s.set);
            // The script raises a short life and never cuts a long one: 200 becomes 350 and 400
            // stays 400. The columns are then checked against the changed life.
            EXPECT_EQ(effect->m_life, life < 350 ? 350 : life);
            EXPECT_EQ(OfKind(30).size(), 2u);
            // Runs past both spawning steps. A total of two columns at the end also shows that
            // neither step fires twice.
            for (int frame = 1; frame <= 30; ++frame) {
                effect->m_frame = frame;
                EffectScriptProbe::Script328(*effect, s.set);
            }
            const auto columns = OfKind(68);
            ASSERT_EQ(columns.size(), 2u);
            // A lower age means a longer wait. In the first column the last picture starts at once
            // and the first waits 40 steps; in the second column the waits grow from 40 to 80.
            const int ages[2][3] = {{-40, -20, 0}, {-40, -60, -80}};
            for (int c = 0; c < 2; ++c) {
                const CEffectPrimitive& p = *columns[c];
                EXPECT_EQ(p.m_texCount, 3);
                EXPECT_EQ(p.m_renderFlags, 5);
                EXPECT_EQ(p.m_life, effect->m_life);
                // Each column has three pictures, one per record, so the fourth record stays off.
                EXPECT_EQ(p.m_ring[3].active, 0);
                for (int r = 0; r < 3; ++r) {
                    const EffectRing& ring = p.m_ring[r];
                    EXPECT_EQ(ring.active, 1);
                    EXPECT_EQ(ring.age, ages[c][r]);
                    EXPECT_EQ(ring.segDone[0], r);
                    EXPECT_EQ(ring.segDone[4], s.mode);
                    EXPECT_EQ(ring.radius, s.radius);
                    // The first column takes the negative values and the second the positive ones.
                    // For set 1, record 2 of the second column must have 40.
                    EXPECT_FLOAT_EQ(ring.segValue[0], (c == 0 ? s.low : s.high)[r]);
                }
            }
            EXPECT_EQ(TextureName(*columns[0], 0, s.first), s.first);
        }
    }
    // The soul letters: four pictures per column, the later ones waiting longer.
    Clear();
    auto soul = Make(503);
    for (int frame = 0; frame <= 25; ++frame) {
        soul->m_frame = frame;
        // The probe lists steps as pairs of an id and a function. The test picks the entry of its
        // id and calls it directly, without going through OnProcess.
        for (const auto& step : EffectScriptProbe::HighIdSteps())
            if (step.first == 503) step.second(*soul);
    }
    const auto letters = OfKind(68);
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0]->m_texCount, 4);
    // With four pictures the second column waits longer than in the sets above, already 120 steps
    // for its first record.
    EXPECT_EQ(letters[1]->m_ring[0].age, -120);
    EXPECT_EQ(letters[1]->m_ring[3].segValue[0], 4.0f);
    EXPECT_EQ(letters[0]->m_ring[2].segDone[4], 2);
    EXPECT_TRUE(host.waves.empty());
}

TEST_F(CastAndSparkScripts, RisingPicturesActOnlyAtTheirFrame) {
    // Id 467: the moon picture at frame 0, large and in mode 1.
    auto moon = Make(467);
    moon->OnProcess();
    ASSERT_EQ(OfKind(68).size(), 1u);
    const CEffectPrimitive& p = *OfKind(68)[0];
    EXPECT_EQ(TextureName(p, 0, "effect\\hanmoon1.tga"), "effect\\hanmoon1.tga");
    EXPECT_EQ(p.m_ring[0].radius, 18.0f);
    EXPECT_EQ(p.m_ring[0].segDone[4], 1);
    // A single picture needs one record only, so the next one must be off.
    EXPECT_EQ(p.m_ring[1].active, 0);
    // Ten calls a tick with the frames 1 + 30 k: one picture every 30 ticks, small and in mode 4.
    const SkillNames names;
    Clear();
    auto icons = Make(803);
    std::vector<int> frames;
    for (int frame = 0; frame < 300; ++frame) {
        // The count before the ten calls shows whether this tick spawned anything, and the check
        // for one more shows that no two calls answered to the same frame.
        const std::size_t before = host.world.size();
        icons->m_frame = frame;
        // A call acts only when the effect's frame equals the one passed in. At frame 31 that is
        // the call with k = 1, and the other nine do nothing.
        for (int k = 0; k < 10; ++k) EffectScriptProbe::Script467(*icons, "", 1 + 30 * k, 0);
        if (host.world.size() != before) {
            EXPECT_EQ(host.world.size(), before + 1);
            frames.push_back(frame);
        }
    }
    // Frame 0 is missing from the list because the first call waits for frame 1.
    EXPECT_EQ(frames, (std::vector<int>{1, 31, 61, 91, 121, 151, 181, 211, 241, 271}));
    for (CEffectPrimitive* icon : OfKind(68)) {
        EXPECT_EQ(icon->m_ring[0].radius, 5.0f);
        EXPECT_EQ(icon->m_ring[0].segValue[0], 1.0f);
        EXPECT_EQ(icon->m_ring[0].segDone[4], 4);
    }
}

TEST_F(CastAndSparkScripts, TheRandomSkillPictureIsAlwaysOfTheTwoRanges) {
    const SkillNames names;
    std::set<int> asked;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // A new seed per round gives a different draw, yet the same 300 draws on each run of the
        // test.
        SeedActorRandom(seed);
        auto effect = Make(803);
        // Has to match the frame passed in the call below, or the script would spawn nothing and
        // ask for no name.
        effect->m_frame = 31;
        EffectScriptProbe::Script467(*effect, "", 31, 0);
        const int skill = names.LastAsked();
        EXPECT_TRUE((skill >= 9 && skill <= 20) || (skill >= 80 && skill <= 92)) << skill;
        asked.insert(skill);
    }
    // The set drops repeats, so 25 entries together with the range check mean that each id from 9
    // to 20 and from 80 to 92 came up at least once.
    EXPECT_EQ(asked.size(), 12u + 13u);
    // Type 2 always shows the picture of skill 2285.
    auto fixed = Make(808);
    // The frame matches the call again. Without that LastAsked would still return the id of the
    // last random round.
    fixed->m_frame = 61;
    EffectScriptProbe::Script467(*fixed, "", 61, 2);
    EXPECT_EQ(names.LastAsked(), 2285);
}

TEST_F(CastAndSparkScripts, SparkWindowsAndTheirRecordValues) {
    const struct {
        int id;
        int kind;
        // The frames on which the id spawns. An empty list, as for 428, means that it must spawn
        // nothing in the 40 frames.
        std::vector<int> frames;
        int minAge, maxAge;
        float peak;
        int minAlpha, maxAlpha;
        float trail;
    } cases[] = {
        {434, 100, {0, 1}, -10, 0, 0.1f, 125, 175, 3.0f},
        {431, 100, {0, 1, 2, 3, 4}, -70, -30, 0.07f, 125, 245, 4.0f},
        {428, 100, {}, 0, 0, 0.0f, 0, 0, 0.0f},
        {429, 100, {6, 7, 8, 9}, -30, 0, 0.05f, 125, 245, 4.0f},
        {430, 100, {0, 1, 2}, -45, -25, 0.06f, 125, 245, 3.0f},
        {330, 70, {0, 1, 2, 3}, -25, 0, 0.1f, 125, 175, 0.0f},
        {376, 70, {0, 1, 2, 3}, -25, 0, 0.1f, 125, 175, 0.0f},
    };
    // Both x and z are set and differ, so the start point in the records can be told apart from
    // the origin and from a swap of the two axes.
    owner.m_pos = {10.0f, -2.0f, 20.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        EXPECT_EQ(SpawnFrames(*effect, 40), c.frames) << c.id;
        for (CEffectPrimitive* p : Spawned()) {
            // Other primitives of the same script are not held to these values.
            if (p->m_kind != c.kind) continue;
            EXPECT_EQ(p->m_renderFlags, 5) << c.id;
            EXPECT_EQ(TextureName(*p, 0, "effect\\white02.bmp"), "effect\\white02.bmp");
            for (const EffectRing& ring : p->m_ring) {
                EXPECT_EQ(ring.active, 1) << c.id;
                EXPECT_GE(ring.age, c.minAge) << c.id;
                EXPECT_LE(ring.age, c.maxAge) << c.id;
                // The peak is stored in the record's height and the trail length in pointB.y,
                // neither of which says so by its name.
                EXPECT_FLOAT_EQ(ring.height, c.peak) << c.id;
                EXPECT_GE(ring.alpha, c.minAlpha) << c.id;
                EXPECT_LE(ring.alpha, c.maxAlpha) << c.id;
                EXPECT_GE(ring.tilt, 0) << c.id;
                // A drawn angle must be brought into the range from 0 to 359 before it is stored.
                EXPECT_LT(ring.tilt, 360) << c.id;
                EXPECT_EQ(ring.pointB.y, c.trail) << c.id;
                EXPECT_EQ(ring.pointA.x, 10.0f) << c.id;
                EXPECT_EQ(ring.pointA.z, 20.0f) << c.id;
            }
        }
    }
}

TEST_F(CastAndSparkScripts, TheShortSparksStartTenStepsAdvanced) {
    auto effect = Make(434);
    effect->OnProcess();
    ASSERT_FALSE(Spawned().empty());
    const EffectRing& ring = Spawned()[0]->m_ring[0];
    // Ten steps of 6 make 60, so the spark appears already on its way instead of at its start
    // point.
    EXPECT_EQ(ring.segValue[0], 60.0f);
    // The three trail entries hold the phases of the last three steps.
    EXPECT_EQ(ring.segValue[1], 60.0f);
    // The entry two steps back: 60 less twice 6 is 48. The entry after it lies past the three of
    // the trail and stays 0.
    EXPECT_EQ(ring.segValue[3], 48.0f);
    EXPECT_EQ(ring.segValue[4], 0.0f);
}

TEST_F(CastAndSparkScripts, ElectricSparksSpreadFromTheirBaseAngles) {
    const struct {
        int id;
        int first, last;
        // How far above the owner the sparks start. Up is negative y, so with the owner at -10 a
        // lift of 5 gives -15.
        float lift;
        std::int16_t arc;
    } cases[] = {{432, 20, 23, 0.0f, 0}, {888, 11, 14, 0.0f, 0}, {781, 0, 3, 5.0f, 3}};
    // A height other than 0 shows that the start point is taken from the owner before the lift is
    // applied.
    owner.m_pos = {0.0f, -10.0f, 0.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        std::vector<int> frames;
        for (int frame = 0; frame <= 30; ++frame) {
            const std::size_t before = host.world.size();
            effect->m_frame = frame;
            if (c.id == 432) effect->OnProcess();
            else
                for (const auto& step : EffectScriptProbe::HighIdSteps())
                    if (step.first == c.id) step.second(*effect);
            if (host.world.size() > before) {
                // A spawning frame adds two primitives at once, which together cover the circle of
                // angles checked below.
                EXPECT_EQ(host.world.size(), before + 2) << c.id;
                frames.push_back(frame);
            }
        }
        EXPECT_EQ(frames.front(), c.first) << c.id;
        // First and last frame bound the window, for 432 from 20 to 23, within the 31 frames that
        // are run.
        EXPECT_EQ(frames.back(), c.last) << c.id;
        std::set<int> angles;
        ASSERT_GE(Spawned().size(), 2u) << c.id;
        // Only the pair from the first spawning frame is looked at. Later pairs would add the same
        // angles to the set and hide a missing one.
        for (int i = 0; i < 2; ++i) {
            const CEffectPrimitive& p = *Spawned()[i];
            EXPECT_EQ(p.m_kind, 101);
            for (const EffectRing& ring : p.m_ring) {
                angles.insert(ring.tilt);
                EXPECT_EQ(ring.pointA.y, -10.0f - c.lift) << c.id;
                EXPECT_EQ(ring.arc, c.arc) << c.id;
                EXPECT_GE(ring.pointB.x, 0.0f);
                // The small margin allows for rounding in a float draw that reaches the upper end.
                EXPECT_LE(ring.pointB.x, 0.1f + 1e-6f);
            }
        }
        // The records of the pair must spread evenly, one direction per 45 degrees. A doubled
        // angle would leave the set short of eight.
        EXPECT_EQ(angles, (std::set<int>{0, 45, 90, 135, 180, 225, 270, 315})) << c.id;
    }
}

TEST_F(CastAndSparkScripts, TheGroundDirectionSearch) {
    // Only the direction counts and not the length. A negative dz mirrors the result about the x
    // axis: 46 becomes 360 - 46 = 314, and 91 becomes 269.
    const struct {
        float dx, dz;
        int angle;
    } cases[] = {
        {1.0f, 0.0f, 0},
        {-1.0f, 0.0f, 180},
        // The table's angles are a little short of the true ones (its pi is 3.141592), so each cosine is a
        // little high: 45 degrees is found at 46 and straight along z at 91.
        {1.0f, 1.0f, 46},
        {1.0f, -1.0f, 314},
        {0.0f, 5.0f, 91},
        {0.0f, -5.0f, 269},
        // A zero vector has its defined answer and no NaN.
        {0.0f, 0.0f, 180},
        {-0.0f, -0.0f, 180},
    };
    // The function depends on its two arguments alone here, so no effect or world is set up.
    for (const auto& c : cases) EXPECT_EQ(GroundDirection(c.dx, c.dz), c.angle) << c.dx << ", " << c.dz;
}

TEST_F(CastAndSparkScripts, AimedSparksTurnTowardTheTarget) {
    // Electric sparks toward the target; a target on the effect gives the defined 180.
    const struct {
        C3dVector target;
        int angle;
    } cases[] = {{{10.0f, 0.0f, 0.0f}, 0}, {{-3.0f, 0.0f, 0.0f}, 180}, {{0.0f, 0.0f, 0.0f}, 180}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(433);
        // Set between Make and the step, because the sparks take their angle from the target when
        // they are spawned.
        effect->m_target = c.target;
        effect->OnProcess();
        const auto sparks = OfKind(102);
        ASSERT_EQ(sparks.size(), 2u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(sparks[0]->m_ring[k].tilt, c.angle);
            // Neighbouring records start half a turn apart, so the values run 0, 180, 0, 180.
            EXPECT_EQ(sparks[0]->m_ring[k].segValue[0], k % 2 ? 180.0f : 0.0f);
            // Guards the third case: dividing a zero vector by its length would give NaN, which
            // would then spread into the values computed from it.
            EXPECT_FALSE(std::isnan(sparks[0]->m_ring[k].pointB.x));
        }
        // The sparks are spawned once, so a further step must leave the two there are.
        effect->OnProcess();
        EXPECT_EQ(OfKind(102).size(), 2u);
    }
    // Sparks from the target: within 60 degrees of the way from the target to the effect.
    Clear();
    auto from = Make(430);
    from->m_target = {-10.0f, 0.0f, 0.0f};
    from->OnProcess();
    ASSERT_FALSE(OfKind(100).empty());
    const CEffectPrimitive& p = *OfKind(100)[0];
    EXPECT_EQ(p.m_offset.x, -10.0f);
    // The way from the target at x -10 to the effect is 0 degrees, and the spread reaches to both
    // sides of it. An angle of -20 is stored as 340, so the allowed range is split at the wrap.
    for (const EffectRing& ring : p.m_ring) EXPECT_TRUE(ring.tilt <= 60 || ring.tilt >= 300) << ring.tilt;
}

TEST_F(CastAndSparkScripts, StormSwirlsByType) {
    const struct {
        int id;
        int type;
        float radius, peak, height;
        std::uint8_t speed, fade;
    } cases[] = {
        {435, 0, 2.0f, 40.0f, 50.0f, 10, 0},  {459, 1, 2.0f, 40.0f, 50.0f, 10, 0}, {465, 2, 2.0f, 40.0f, 50.0f, 10, 10},
        {796, 10, 0.0f, 14.0f, 70.0f, 14, 1}, {753, 8, 2.0f, 40.0f, 50.0f, 10, 0},
    };
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        // The rows with ids from 491 up call the script function directly and pass the type by
        // hand, while the lower ids get their type from their own dispatch.
        if (c.id < 491) effect->OnProcess();
        else EffectScriptProbe::Script435(*effect, c.type);
        const auto swirls = OfKind(103);
        ASSERT_EQ(swirls.size(), 1u) << c.id;
        const EffectRing& ring = swirls[0]->m_ring[0];
        EXPECT_EQ(ring.segDone[4], c.type) << c.id;
        EXPECT_EQ(ring.radius, c.radius) << c.id;
        // The names cross over here: the record's height holds the peak, and the height of the
        // table goes to segValue[0].
        EXPECT_EQ(ring.height, c.peak) << c.id;
        EXPECT_EQ(ring.segValue[0], c.height) << c.id;
        EXPECT_EQ(ring.segDone[0], c.speed) << c.id;
        // Nonzero only for types 2 and 10, with 10 and 1.
        EXPECT_EQ(ring.segDone[5], c.fade) << c.id;
        EXPECT_EQ(swirls[0]->m_ring[1].active, 0);
        EXPECT_EQ(TextureName(*swirls[0], 0, "effect\\storm2.tga"), "effect\\storm2.tga");
    }
}

TEST_F(CastAndSparkScripts, PetalsFallOnEvenFramesAndTheWeatherPetalsRestart) {
    const struct {
        int id;
        int last;
        float minSize, maxSize;
        std::uint8_t variant;
    } cases[] = {{163, 298, 0.22f, 0.27f, 0}, {333, 198, 0.35f, 0.40f, 1}};
    owner.m_pos = {100.0f, 0.0f, 100.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        const std::vector<int> frames = SpawnFrames(*effect, 400);
        // One petal on each even frame from 0 to the last: 298 / 2 + 1 is 150 petals for 163, and
        // 198 / 2 + 1 is 100 for 333. The run of 400 frames goes past both ends, so it also shows
        // that the petals stop.
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(c.last / 2 + 1)) << c.id;
        EXPECT_EQ(frames.back(), c.last);
        for (int f : frames) EXPECT_EQ(f % 2, 0);
        for (CEffectPrimitive* p : Spawned()) {
            EXPECT_EQ(p->m_kind, 40);
            EXPECT_GE(p->m_size, c.minSize - 1e-6f);
            EXPECT_LE(p->m_size, c.maxSize + 1e-6f);
            const EffectRing& ring = p->m_ring[0];
            EXPECT_EQ(ring.segDone[0], c.variant);
            EXPECT_EQ(ring.pos.y, -200.0f);
            // The petals are spread up to 150 to either side of the owner at 100, which gives -50
            // up to but not including 250.
            EXPECT_GE(ring.pos.x, -50.0f);
            EXPECT_LT(ring.pos.x, 250.0f);
            EXPECT_EQ(p->m_alpha, 200.0f);
            EXPECT_EQ(p->m_ring[1].active, 0);
        }
    }
    Clear();
    auto weather = Make(163);
    // The last frame before the life runs out. The weather effect must start over from 0, drop one
    // petal there, since 0 is even, and end the step at frame 1.
    weather->m_frame = 99999998;
    weather->OnProcess();
    EXPECT_EQ(weather->m_life, 99999999);
    EXPECT_EQ(weather->m_frame, 1);
    EXPECT_EQ(Spawned().size(), 1u);
}

TEST_F(CastAndSparkScripts, GhostsAndBatsFlyOutForTenFrames) {
    const struct {
        int id;
        std::uint8_t variant;
        float firstHeight;
    } cases[] = {{358, 1, 30.0f}, {359, 1, 30.0f}, {360, 2, 250.0f}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        // One flyer per frame for the first ten of the 20 frames, so the index of a flyer below is
        // also the frame it came from.
        EXPECT_EQ(SpawnFrames(*effect, 20), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << c.id;
        const auto flyers = OfKind(84);
        ASSERT_EQ(flyers.size(), 10u);
        // The height depends on when a flyer starts: the first has 30, or 250 for the bats of 360,
        // and the tenth has 3.
        EXPECT_EQ(flyers[0]->m_ring[0].segValue[1], c.firstHeight) << c.id;
        EXPECT_EQ(flyers[9]->m_ring[0].segValue[1], 3.0f) << c.id;
        EXPECT_EQ(flyers[1]->m_ring[0].segDone[0], c.variant) << c.id;
        // Numbers the three ids from 0, so 358 stores 0, 359 stores 1 and 360 stores 2.
        EXPECT_EQ(flyers[1]->m_ring[0].segDone[2], c.id - 358) << c.id;
        EXPECT_EQ(flyers[1]->m_frameInterval, 2);
        // Masked because only this one bit matters here. Other flags may be set beside it.
        EXPECT_EQ(flyers[1]->m_renderFlags & 0x200, 0x200);
        EXPECT_EQ(flyers[1]->m_size, 1.5f);
    }
}

TEST_F(CastAndSparkScripts, TheAngelsPartsWingsAndRingPulses) {
    const struct {
        int part;
        int sprites;
        int circles;
    } cases[] = {{0, 1, 2}, {1, 7, 0}, {2, 1, 0}, {10, 1, 2}, {11, 7, 0}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(338);
        // Runs a hundred frames, so the counts below are totals. A part that spawned again on a
        // later frame would exceed them.
        for (int frame = 0; frame < 100; ++frame) {
            effect->m_frame = frame;
            EffectScriptProbe::Script338(*effect, c.part);
        }
        ASSERT_EQ(OfKind(85).size(), static_cast<std::size_t>(c.sprites)) << c.part;
        const auto circles = OfKind(75);
        ASSERT_EQ(circles.size(), static_cast<std::size_t>(c.circles)) << c.part;
        // Only parts 0 and 10 have the two circles, and the list is empty for the other parts, so
        // it must not be indexed for them.
        if (c.circles) {
            EXPECT_EQ(circles[0]->m_ring[1].startAngle, 90);
            EXPECT_EQ(circles[1]->m_ring[1].startAngle, 135);
            EXPECT_EQ(circles[1]->m_size, 4.0f);
        }
        const EffectRing& first = OfKind(85)[0]->m_ring[0];
        EXPECT_EQ(first.segDone[0], c.part);
        // The parts from 10 up sit 10 lower than the others, at -30 instead of -40, because up is
        // negative y.
        EXPECT_EQ(first.pointA.y, c.part >= 10 ? -30.0f : -40.0f) << c.part;
        EXPECT_EQ(OfKind(85)[0]->m_renderFlags, c.part == 10 ? 0x201 : 5) << c.part;
        // Only the parts with seven sprites have an entry with index 6.
        if (c.sprites == 7) {
            EXPECT_EQ(OfKind(85)[6]->m_ring[0].segDone[1], 18);
        }
    }
}

TEST_F(CastAndSparkScripts, RisingGlowsOnEvenFramesWiderFromTypeTwo) {
    const struct {
        int id;
        int type;
        const char* wave;
        float minWidth, maxWidth;
    } cases[] = {{456, 0, "effect\\EF_IncAgility.wav", 2.0f, 11.9f},
                 {777, 2, "effect\\EF_IncAgility.wav", 4.0f, 13.9f},
                 {779, 3, "effect\\소울 체인지.wav", 4.0f, 13.9f}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        // Ten frames hold the five even ones 0, 2, 4, 6 and 8, which gives the five glows.
        for (int frame = 0; frame < 10; ++frame) {
            effect->m_frame = frame;
            if (c.id < 491) effect->OnProcess();
            else
                for (const auto& step : EffectScriptProbe::HighIdSteps())
                    if (step.first == c.id) step.second(*effect);
        }
        // The sound must come exactly once. A list with one name fails both when it is missing and
        // when it plays again on a later frame.
        EXPECT_EQ(Waves(), std::vector<std::string>{c.wave}) << c.id;
        const auto glows = OfKind(16);
        ASSERT_EQ(glows.size(), 5u) << c.id;
        for (CEffectPrimitive* p : glows) {
            EXPECT_EQ(p->m_life, 50);
            EXPECT_EQ(p->m_fadeOutStart, 30);
            EXPECT_EQ(p->m_alphaMax, 60.0f);
            // The width is drawn over a span of 9.9 that starts at 2, or at 4 from type 2 on. The
            // margins take up the rounding of the sum.
            EXPECT_GE(p->m_halfWidth, c.minWidth - 1e-5f) << c.id;
            EXPECT_LE(p->m_halfWidth, c.maxWidth + 1e-5f) << c.id;
            // The distance on the ground, without y. The glows keep at least 2 away from the
            // owner's middle and at most 8.
            const float d = std::hypot(p->m_ownerOffset.x, p->m_ownerOffset.z);
            EXPECT_GE(d, 2.0f - 1e-4f);
            EXPECT_LE(d, 8.0f + 1e-4f);
            EXPECT_NEAR(p->m_matrix[4], 0.0f, 1e-5f);  // upright: turned 90 degrees about x
        }
    }
}

TEST_F(CastAndSparkScripts, SwirlingPetalsSoundFromFrameTwelveToFifteen) {
    auto effect = Make(618);
    for (int frame = 0; frame < 30; ++frame) {
        // The step is called directly, so the test sets the frame itself to take the script
        // through 0 to 29.
        effect->m_frame = frame;
        for (const auto& step : EffectScriptProbe::HighIdSteps())
            if (step.first == 618) step.second(*effect);
    }
    ASSERT_EQ(host.waves.size(), 4u);
    // Compares the first 18 characters only, the backslash counting as one, so the rest of the
    // file name may differ from sound to sound.
    for (const auto& w : host.waves) EXPECT_EQ(w.file.compare(0, 18, "effect\\EF_FireArro"), 0) << w.file;
    const auto petals = OfKind(124);
    ASSERT_EQ(petals.size(), 20u);
    for (CEffectPrimitive* p : petals) {
        const EffectRing& ring = p->m_ring[0];
        // The petals start on a circle of radius 8. Their angles are not checked, and the margin
        // covers the rounding of the sine and cosine values.
        EXPECT_NEAR(std::hypot(ring.pos.x, ring.pos.z), 8.0f, 1e-3f);
        EXPECT_EQ(p->m_alpha, 250.0f);
    }
}

}  // namespace
