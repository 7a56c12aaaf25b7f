// The hit sparks, bubbles and arcing particles, the ground quads and screen
// light rays, the rock spikes and rings and the owner tints with their
// afterimages and the status-icon column: what each script spawns, when and
// with which values, on seeded random draws and set frames.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "actor/ActorMsgId.h"
#include "actor/player/Afterimage.h"
#include "session/tables/EffectLifeTable.h"
#include "effect/scripts/EffectBeatCount.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "session/WindowLink.h"

namespace {

using ParticleAndQuadScripts = ScriptFamilyTest;

// An owner that keeps the messages effects send it.
class MessageOwner : public CRenderObject {
public:
    // Notes just the message number and drops the sender and arguments. The call still goes to the
    // base class, so the effect gets the same answer as it would from a plain CRenderObject.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        messages.push_back(message);
        return CRenderObject::SendMsg(sender, message, a, b, c);
    }
    std::vector<int> messages;
};

// Sets m_frame by hand before every OnProcess, so a spawn can be tied to an exact frame whatever
// the effect does to its own counter.
TEST_F(ParticleAndQuadScripts, HitSparksRepeatEveryTwentyFramesByTheRepeatCount) {
    const struct {
        int repeats;
        std::vector<int> ringFrames;
        // One repeat gives a single ring at frame 0 and no particles. Three give rings at 0, 20
        // and 40, with eight sparks of kind 5 and eight of kind 6 over the whole run.
        int sparks, thrown;
    } cases[] = {{1, {0}, 0, 0}, {3, {0, 20, 40}, 8, 8}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(81);
        effect->m_repeatCount = c.repeats;
        std::vector<int> ringFrames;
        // Runs 40 frames past the last expected ring, so a script that ignored its repeat count
        // would add rings at 60 and 80 and fail the comparison.
        for (int frame = 0; frame <= 80; ++frame) {
            const std::size_t before = OfKind(13).size();
            effect->m_frame = frame;
            effect->OnProcess();
            if (OfKind(13).size() > before) ringFrames.push_back(frame);
        }
        EXPECT_EQ(ringFrames, c.ringFrames) << c.repeats;
        EXPECT_EQ(static_cast<int>(OfKind(5).size()), c.sparks);
        EXPECT_EQ(static_cast<int>(OfKind(6).size()), c.thrown);
        const CEffectPrimitive& last = *OfKind(13).back();
        // The ring's top radius grows with the frame it was spawned on: frame 0 gives 11, frame 40
        // gives 40 * 0.1 + 11 = 15.
        EXPECT_FLOAT_EQ(last.m_topRadius, static_cast<float>(ringFrames.back()) * 0.1f + 11.0f);
        EXPECT_EQ(last.m_fadeOutStart, 8);
        EXPECT_EQ(last.m_heightSize, 2.5f);
        // The shrink rate brings a spark's size to zero exactly at the end of its life. With one
        // repeat there are no sparks and the loop checks nothing.
        for (CEffectPrimitive* p : OfKind(5)) EXPECT_FLOAT_EQ(p->m_sizeSpeed, -p->m_size / p->m_life);
    }
    // The dark sparks: one ring, two of each kind, grey.
    Clear();
    auto dark = Make(184);
    // Two ticks in a row without setting the frame: the ring must not come again on the second.
    dark->OnProcess();
    dark->OnProcess();
    ASSERT_EQ(OfKind(13).size(), 1u);
    EXPECT_EQ(OfKind(13)[0]->m_fadeOutStart, 5);
    ASSERT_EQ(OfKind(5).size(), 2u);
    ASSERT_EQ(OfKind(6).size(), 2u);
    EXPECT_EQ(OfKind(6)[1]->m_red, 20);
    EXPECT_EQ(OfKind(5)[0]->m_sizeSpeed, 0.0f);
}

TEST_F(ParticleAndQuadScripts, BubblesByVariantAndScript) {
    const struct {
        int id;
        // Spawn interval in frames. Over frames 0 to 40 inclusive it gives 40 / every + 1 spawning
        // frames: 9 for an interval of 5, 5 for 9 and 14 for 3.
        int every;
        int life;
        float minSize, maxSize;
        std::vector<std::string> waves;  // over frames 0-40
    } cases[] = {
        {20, 5, 40, 0.40f, 0.89f, {"effect\\assasin_enchantpoison.wav", "effect\\EF_PoisonAttack.wav"}},
        {125, 5, 40, 0.40f, 0.89f, {"effect\\assasin_enchantpoison.wav", "effect\\EF_PoisonAttack.wav"}},
        {772, 9, 40, 40.0f / 170.0f, 89.0f / 170.0f, {}},
        {493, 3, 40, 0.20f, 0.39f, std::vector<std::string>(6, "effect\\assasin_enchantpoison.wav")},
        {171, 5, 10, 0.8f, 0.8f, {}},
    };
    // The cases share one table but not one entry point: ids under 491 run through OnProcess, the
    // others are looked up in the probe's list of steps and called directly.
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        std::vector<int> frames;
        for (int frame = 0; frame <= 40; ++frame) {
            const std::size_t before = host.world.size();
            effect->m_frame = frame;
            if (c.id < 491) effect->OnProcess();
            else
                for (const auto& step : EffectScriptProbe::HighIdSteps())
                    if (step.first == c.id) step.second(*effect);
            // Counts a frame once however many objects it added, since just the growth of the
            // world is looked at.
            if (host.world.size() > before) frames.push_back(frame);
        }
        // Must stop here when nothing was spawned, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(frames.empty()) << c.id;
        EXPECT_EQ(frames.front(), 0) << c.id;
        EXPECT_EQ(static_cast<int>(frames.size()), 40 / c.every + 1) << c.id;
        EXPECT_EQ(Waves(), c.waves) << c.id;
        for (CEffectPrimitive* p : Spawned()) {
            EXPECT_EQ(p->m_kind, 5);
            EXPECT_EQ(p->m_life, c.life) << c.id;
            // Sizes are random draws, so they are held to a range; the small margin absorbs float
            // rounding at the ends. For 171 both ends are 0.8, which makes the size fixed.
            EXPECT_GE(p->m_size, c.minSize - 1e-5f) << c.id;
            EXPECT_LE(p->m_size, c.maxSize + 1e-5f) << c.id;
            EXPECT_NEAR(p->m_matrix[4], 0.0f, 1e-5f);  // turned upright
            // In both groups the fade starts at four fifths of the life: 8 of 10 for id 171, 32 of
            // 40 for the others.
            EXPECT_EQ(p->m_fadeOutStart, c.id == 171 ? 8 : 32) << c.id;
        }
    }
}

TEST_F(ParticleAndQuadScripts, ArcingParticlesMeasureTheirWayToTheTarget) {
    // The target (30, 0, 40) lies exactly 50 from the origin (a 3-4-5 triangle), so the expected
    // radii are easy to read: the full distance for 216 and 217, half of it for 378 and zero for
    // 383. A colour of -1 means that channel is not checked.
    const struct {
        int id;
        C3dVector target;
        float radius;
        int red, blue;
        int count;
    } cases[] = {
        {216, {30.0f, 0.0f, 40.0f}, 50.0f, 250, 100, 3},
        {217, {30.0f, 0.0f, 40.0f}, 50.0f, 100, 250, 3},
        {216, {0.0f, 0.0f, 0.0f}, 0.0f, 250, 100, 3},  // the target on the effect: speed 0
        {378, {30.0f, 0.0f, 40.0f}, 25.0f, -1, 255, 3},
        {383, {30.0f, 0.0f, 40.0f}, 0.0f, -1, -1, 15},
    };
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        // The target has to be set before the first tick, since the particles' radius and speed
        // are worked out from it when they are spawned.
        effect->m_target = c.target;
        for (int frame = 0; frame < 10; ++frame) {
            effect->m_frame = frame;
            effect->OnProcess();
        }
        const auto arcs = OfKind(8);
        ASSERT_EQ(static_cast<int>(arcs.size()), c.count) << c.id;
        // Particles come in threes with these rotations, in spawn order, so the index modulo 3
        // picks the expected one. The 15 of id 383 are five such groups.
        const float spins[3] = {-90.0f, 0.0f, 90.0f};
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const CEffectPrimitive& p = *arcs[i];
            EXPECT_NEAR(p.m_radius, c.radius, 1e-3f) << c.id;
            // Speed follows from the radius: 50 gives 2 * 50 / 60, about 1.67, and 25 gives about
            // 0.83.
            EXPECT_NEAR(p.m_speed, 2.0f * c.radius / 60.0f, 1e-4f) << c.id;
            // With the target on the effect the direction has zero length, and a division by it
            // would leave NaN here. NaN compares false with everything, so it needs its own check.
            EXPECT_FALSE(std::isnan(p.m_heading)) << c.id;
            EXPECT_EQ(p.m_rotation, spins[i % 3]) << c.id;
            EXPECT_EQ(p.m_subCount, 7);
            if (c.red >= 0) {
                EXPECT_EQ(p.m_red, c.red) << c.id;
            }
            if (c.blue >= 0) {
                EXPECT_EQ(p.m_blue, c.blue) << c.id;
            }
        }
    }
    // The water ball: one particle at half the speed.
    Clear();
    auto ball = Make(117);
    ball->m_target = {0.0f, 0.0f, 40.0f};
    ball->OnProcess();
    ASSERT_EQ(OfKind(8).size(), 1u);
    EXPECT_NEAR(OfKind(8)[0]->m_speed, 1.0f, 1e-5f);
    EXPECT_EQ(OfKind(8)[0]->m_subCount, 12);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_waterball_chulung.wav"});
}

TEST_F(ParticleAndQuadScripts, PulseCirclesSoundAndTintByType) {
    // The last two columns are m_pendingAge and m_fadeOutStart. Types 3 and 6 use the shorter pair
    // 10 and 30, the rest 17 and 40. A null wave means that type must stay silent.
    const struct {
        int type;
        const char* wave;
        int red, green, blue;
        int change, fade;
    } cases[] = {
        {0, "effect\\hunter_detecting.wav", 255, 255, 255, 17, 40}, {1, nullptr, 255, 255, 255, 17, 40},
        {2, "effect\\priest_benedictio.wav", 255, 255, 255, 17, 40}, {3, nullptr, 255, 255, 255, 10, 30},
        {4, "effect\\cru_grand cross.wav", 255, 140, 140, 17, 40},   {5, "effect\\ANALYZE.wav", 210, 250, 210, 17, 40},
        {6, nullptr, 10, 10, 10, 10, 30},                            {7, nullptr, 250, 210, 140, 17, 40},
        {8, nullptr, 140, 255, 140, 17, 40},
    };
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(119);
        // Calls the script directly because the type is an argument of it, so one effect id can be
        // used for the whole table.
        EffectScriptProbe::Script119(*effect, c.type);
        ASSERT_EQ(OfKind(15).size(), 1u);
        const CEffectPrimitive& p = *OfKind(15)[0];
        EXPECT_EQ(p.m_life, 57);
        EXPECT_EQ(p.m_pendingAge, c.change) << c.type;
        EXPECT_EQ(p.m_fadeOutStart, c.fade) << c.type;
        EXPECT_EQ(p.m_red, c.red) << c.type;
        EXPECT_EQ(p.m_green, c.green) << c.type;
        EXPECT_EQ(p.m_blue, c.blue) << c.type;
        // The whole list is compared, so an extra or repeated sound fails as well as a missing
        // one.
        EXPECT_EQ(Waves(), c.wave ? std::vector<std::string>{c.wave} : std::vector<std::string>{}) << c.type;
    }
}

// For id 159 the levels 11, 4 and 0 give three different colours. Id 160 at level 4 has its own
// colour and does not turn, so the colour depends on both id and level.
TEST_F(ParticleAndQuadScripts, GroundMarkersColourByLevelAndRestartAt9998) {
    const struct {
        int id;
        int level;
        int red, green, blue;
        float turn;
    } cases[] = {{159, 11, 0, 250, 0, 4.5f}, {159, 4, 250, 150, 150, 4.5f}, {159, 0, 250, 250, 250, 4.5f},
                 {160, 4, 50, 50, 253, 0.0f}};
    // The height of -3 differs from the expected -2 on purpose: a marker that copied the owner's
    // height instead of using the ground's would be caught. Up is negative y, so 2 above a ground
    // of 0 is -2.
    owner.m_pos = {5.0f, -3.0f, 6.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        effect->m_level = c.level;
        effect->OnProcess();
        ASSERT_EQ(OfKind(15).size(), 1u);
        const CEffectPrimitive& p = *OfKind(15)[0];
        EXPECT_EQ(p.m_red, c.red) << c.id << " " << c.level;
        EXPECT_EQ(p.m_green, c.green) << c.id << " " << c.level;
        EXPECT_EQ(p.m_blue, c.blue) << c.id << " " << c.level;
        EXPECT_EQ(p.m_turnSpeed, c.turn);
        EXPECT_EQ(p.m_life, 9999);
        // On the ground (the fake host's is 0), 2 above it.
        EXPECT_EQ(effect->m_pos.y, -2.0f);
        EXPECT_EQ(effect->m_pos.x, 5.0f);
        // Jumps close to the end of the 9999 life instead of ticking there. The next tick must
        // fold the frame back, leave it at 1 and lay a second quad, so the marker goes on without
        // a gap.
        effect->m_frame = 9998;
        effect->OnProcess();
        EXPECT_EQ(OfKind(15).size(), 2u);
        EXPECT_EQ(effect->m_frame, 1);
    }
}

TEST_F(ParticleAndQuadScripts, PanelCrossesFaceTheOwner) {
    owner.m_angle = 90.0f;  // facing 90
    for (int id : {114, 137}) {
        Clear();
        auto effect = Make(id, 50);  // a life apart from the 9999 that the script sets
        effect->OnProcess();
        EXPECT_EQ(effect->m_life, 9999);
        const auto panels = OfKind(15);
        ASSERT_EQ(panels.size(), 4u);
        // Distance of each panel from the centre of the cross; id 137 is half as wide as 114.
        const float spacing = id == 114 ? 5.0f : 2.5f;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const CEffectPrimitive& p = *panels[i];
            // Measures the length of the offset, not its parts, so the check holds whichever way
            // the owner's angle turns the cross.
            EXPECT_NEAR(std::hypot(p.m_ownerOffset.x, p.m_ownerOffset.z), spacing, 1e-4f) << id;
            // Panels alternate between two headings a quarter turn apart, which makes the cross.
            // With the owner at 90 these are 180 and 90.
            EXPECT_EQ(p.m_heading, i % 2 == 0 ? 180.0f : 90.0f) << id;
            EXPECT_EQ(p.m_flipInterval, 50);
            // 35 frames before the end of the 9999 life.
            EXPECT_EQ(p.m_fadeOutStart, 9964);
            EXPECT_EQ(p.m_alpha, id == 114 ? 0.0f : 180.0f);
        }
    }
}

TEST_F(ParticleAndQuadScripts, ThunderSlidesToTheTargetInTwentyTicks) {
    // The second target lies on the effect itself, the case where the distance is zero and a
    // heading could come out as NaN.
    for (const C3dVector& target : {C3dVector{0.0f, 0.0f, 40.0f}, C3dVector{0.0f, 0.0f, 0.0f}}) {
        Clear();
        auto effect = Make(93);
        effect->m_target = target;
        effect->OnProcess();
        const auto quads = OfKind(15);
        ASSERT_EQ(quads.size(), 2u);
        for (CEffectPrimitive* p : quads) {
            // The target is straight along z, so its z is the whole distance: 40 over 20 ticks is
            // 2 a tick, with a negative sign. The zero target gives speed 0.
            EXPECT_FLOAT_EQ(p->m_speed, -target.z / 20.0f);
            EXPECT_FALSE(std::isnan(p->m_heading));
        }
        EXPECT_EQ(quads[1]->m_texCount, 6);
    }
    // The flashes every 20 frames and the ball at 10.
    Clear();
    auto flashes = Make(452);
    const std::vector<int> frames = SpawnFrames(*flashes, 45);
    EXPECT_EQ(frames, (std::vector<int>{0, 10, 20, 40}));
    ASSERT_GE(OfKind(15).size(), 2u);
    EXPECT_EQ(OfKind(15)[1]->m_life, 300);
    EXPECT_EQ(OfKind(15)[1]->m_texCount, 5);
}

TEST_F(ParticleAndQuadScripts, LightRaysAndGlows) {
    // The frame is set before a single tick, because id 40 has its rays at frame 30 while the
    // others have theirs at 0.
    const struct {
        int id;
        int frame;
        int rays, life;
        std::vector<int> kinds;  // the other kinds spawned
    } cases[] = {{99, 0, 20, 70, {15}}, {215, 0, 20, 40, {}}, {98, 0, 20, 80, {7, 7, 7, 7}}, {40, 30, 20, 35, {4}}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id);
        effect->m_frame = c.frame;
        effect->OnProcess();
        const auto rays = OfKind(3);
        ASSERT_EQ(static_cast<int>(rays.size()), c.rays) << c.id;
        std::vector<int> others;
        // Keeps the spawn order, so the comparison checks the order of the other primitives as
        // well as their kinds and number.
        for (CEffectPrimitive* p : Spawned())
            if (p->m_kind != 3) others.push_back(p->m_kind);
        EXPECT_EQ(others, c.kinds) << c.id;
        for (CEffectPrimitive* p : rays) {
            EXPECT_EQ(p->m_life, c.life) << c.id;
            EXPECT_EQ(p->m_ownerOffset.y, -40.0f);
            EXPECT_LT(p->m_turnAccel, 0.0f);
            // Headings are random, so just the half-open range of one full turn is checked.
            EXPECT_GE(p->m_heading, 0.0f);
            EXPECT_LT(p->m_heading, 360.0f);
        }
    }
    // The smoke of id 215 at frame 35, the adrenaline life of 300.
    MessageOwner smoker;
    auto smoke = Make(215, -1, &smoker);
    smoke->m_frame = 35;
    smoke->OnProcess();
    // Counts the one message and ignores whatever else the effect may send its owner.
    EXPECT_EQ(std::count(smoker.messages.begin(), smoker.messages.end(), AM_SMOKE), 1);
    auto rush = Make(98, 50);  // a life apart from the 300 that the script sets
    rush->OnProcess();
    EXPECT_EQ(rush->m_life, 300);
}

// The caster stands at the origin and never moves; the walking point starts 2 units out and lays a
// spike every 6 units. The line ends with the first spike within 2.5 of the target, or past it when
// the stride steps over that circle (41: spikes at 38 and 44, each 3 off), and never runs on for the
// rest of its life.
TEST_F(ParticleAndQuadScripts, TheSpikeLineWalksToTheTargetAndStopsThere) {
    // Spikes fall at 2, 8, 14 and so on. For 60 the tenth is at 56, still 4 short, and the
    // eleventh at 62 is 2 past, inside the circle. For 30 the sixth, at 32, ends the line. A
    // target at 2 or at the origin is reached by the first spike.
    const struct {
        C3dVector target;
        int spikes;
    } cases[] = {{{2.0f, 0.0f, 0.0f}, 1},  {{0.0f, 0.0f, 0.0f}, 1}, {{60.0f, 0.0f, 0.0f}, 11},
                 {{41.0f, 0.0f, 0.0f}, 8}, {{0.0f, 0.0f, 30.0f}, 6}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(123);
        effect->m_target = c.target;
        // Ticks until the effect reports its end, so the run covers the whole life and spikes laid
        // after the target was reached would be counted too.
        while (effect->OnProcess()) {
        }
        EXPECT_EQ(effect->m_frame, EffectLifeOf(123));
        const auto spikes = OfKind(9);
        ASSERT_EQ(static_cast<int>(spikes.size()), c.spikes) << c.target.x << " " << c.target.z;
        // One sound for the whole line, however many spikes it has.
        EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_FrostDiver.wav"});
        for (std::size_t i = 1; i < spikes.size(); ++i) {
            // Each spike 6 units (2 a tick, every 3 ticks) further along.
            const float step = std::hypot(spikes[i]->m_ownerOffset.x - spikes[i - 1]->m_ownerOffset.x,
                                          spikes[i]->m_ownerOffset.z - spikes[i - 1]->m_ownerOffset.z);
            EXPECT_NEAR(step, 6.0f, 1e-3f);
        }
        const CEffectPrimitive& last = *spikes.back();
        const float away = std::hypot(c.target.x - last.m_ownerOffset.x, c.target.z - last.m_ownerOffset.z);
        // The widest miss in the table is the 41 case, whose last spike at 44 is 3 off; the extra
        // hundredth is for float rounding.
        EXPECT_LE(away, 3.01f) << c.target.x << " " << c.target.z;
    }
}

TEST_F(ParticleAndQuadScripts, SpikeFieldsAndTriangles) {
    auto field = Make(142);
    field->OnProcess();
    ASSERT_EQ(OfKind(9).size(), 25u);
    EXPECT_EQ(field->m_life, 150);
    ASSERT_EQ(host.modeMsgs.size(), 1u);
    EXPECT_EQ(host.modeMsgs[0].first, MM_START_QUAKE);
    for (CEffectPrimitive* p : OfKind(9)) {
        // Life is a random draw from 140 up to but not including 170, while the height range below
        // includes both ends.
        EXPECT_GE(p->m_life, 140);
        EXPECT_LT(p->m_life, 170);
        EXPECT_GE(p->m_heightSize, 9.1f - 1e-5f);
        EXPECT_LE(p->m_heightSize, 15.0f + 1e-5f);
        // The two matrices must match byte for byte, which is stricter than comparing floats
        // within a tolerance.
        EXPECT_EQ(std::memcmp(p->m_matrix, p->m_matrix2, sizeof p->m_matrix), 0);
    }
    EXPECT_EQ(OfKind(9)[1]->m_ownerOffset.x, -5.0f);
    EXPECT_EQ(OfKind(9)[1]->m_ownerOffset.z, -10.0f);
    Clear();
    auto triangle = Make(132, 10);  // a life apart from the 1000 that the script sets
    triangle->OnProcess();
    EXPECT_EQ(triangle->m_life, 1000);
    ASSERT_EQ(OfKind(9).size(), 3u);
    EXPECT_EQ(OfKind(9)[2]->m_ownerOffset.x, -12.0f);
}

TEST_F(ParticleAndQuadScripts, RingsBlastsAndSlashes) {
    // This id runs through the probe's list of steps, like the high ids in the bubble test, and is
    // stepped once.
    auto blast = Make(942);
    for (const auto& step : EffectScriptProbe::HighIdSteps())
        if (step.first == 942) step.second(*blast);
    std::vector<int> kinds;
    for (CEffectPrimitive* p : Spawned()) kinds.push_back(p->m_kind);
    // The order matters here: the check after it takes index 2 to be the second primitive of kind
    // 12.
    ASSERT_EQ(kinds, (std::vector<int>{12, 14, 12}));
    EXPECT_EQ(Spawned()[2]->m_life, 20);
    ASSERT_EQ(host.waves.size(), 1u);
    EXPECT_EQ(host.waves[0].offset.x, 0.0f);

    Clear();
    auto swirl = Make(140);
    // A new one every 25 frames. The first lives 100 frames with no cap speed, the second lives
    // 60, so the first spawn is a case of its own.
    EXPECT_EQ(SpawnFrames(*swirl, 80), (std::vector<int>{0, 25, 50, 75}));
    ASSERT_GE(Spawned().size(), 2u);
    EXPECT_EQ(Spawned()[0]->m_life, 100);
    EXPECT_EQ(Spawned()[0]->m_sizeCapSpeed, 0.0f);
    EXPECT_EQ(Spawned()[1]->m_life, 60);

    // The switch changes the texture; the number of rings and their sizes are the same for both
    // values.
    for (int textureSwitch : {0, 1}) {
        Clear();
        auto rings = Make(138);
        EffectScriptProbe::Script138(*rings, textureSwitch);
        ASSERT_EQ(OfKind(13).size(), 3u);
        EXPECT_EQ(OfKind(13)[2]->m_topRadius, 6.0f);
        EXPECT_EQ(OfKind(13)[0]->m_heightSize, 27.5f);
        const char* texture = textureSwitch ? "effect\\ring_white.tga" : "effect\\magic_red.tga";
        EXPECT_EQ(TextureName(*OfKind(13)[0], 0, texture), texture);
    }

    Clear();
    // With the owner at 0 the expected heading of the mark is 180.
    owner.m_angle = 0.0f;
    auto slash = Make(122);
    slash->OnProcess();
    ASSERT_EQ(OfKind(13).size(), 1u);
    const CEffectPrimitive& mark = *OfKind(13)[0];
    EXPECT_EQ(mark.m_heading, 180.0f);
    // The offset is random: x lies within 0 to 2, y within -11 to -1, which is above the owner as
    // up is negative.
    EXPECT_GE(mark.m_ownerOffset.x, 0.0f);
    EXPECT_LE(mark.m_ownerOffset.x, 2.0f);
    EXPECT_GE(mark.m_ownerOffset.y, -11.0f);
    EXPECT_LE(mark.m_ownerOffset.y, -1.0f);
}

// Rings start at frame 36 and come every 3 frames until their number reaches the level: level 3
// gives 36, 39 and 42, level 0 none. The ten primitives of kind 16 and both sounds do not depend
// on the level.
TEST_F(ParticleAndQuadScripts, BeatStrikesCountTheirRingsUpToTheLevel) {
    const struct {
        int level;
        std::vector<int> frames;
    } cases[] = {{0, {}}, {3, {36, 39, 42}}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(115);
        effect->m_level = c.level;
        std::vector<int> frames;
        for (int frame = 0; frame < 60; ++frame) {
            const std::size_t before = OfKind(13).size();
            effect->m_frame = frame;
            effect->OnProcess();
            if (OfKind(13).size() > before) frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.frames) << c.level;
        EXPECT_EQ(OfKind(16).size(), 10u);
        // The count is a global and not a field of the effect. It must stop at the level although
        // the loop runs on to frame 59.
        EXPECT_EQ(g_beatRingCount, c.level);
        EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\hunter_blitzbeat_1st.wav", "effect\\hunter_blitzbeat.wav"}));
    }
}

// A player to copy, with the saved colour an AM_SAVE_COLOR would leave.
class AfterimageScripts : public ScriptFamilyTest {
protected:
    void SetUp() override {
        ScriptFamilyTest::SetUp();
        // Moves the player off the origin; the base set-up has to run first.
        player.m_pos = {1.0f, 0.0f, 1.0f};
    }
    // A tint effect on the player with its colour; life -1 keeps the table's.
    std::unique_ptr<CEffect> Tint(int id, float red, float green, float blue, int life = -1) {
        // Passes m_pos as a colour: these scripts read x, y and z as red, green and blue from 0 to
        // 255, and a negative red selects a special mode.
        auto effect = Make(id, life, &player);
        effect->m_pos = {red, green, blue};
        return effect;
    }
    int Copies() const {
        int n = 0;
        // The world can hold other objects, so copies are told apart by their type at run time.
        for (const auto& object : host.world) n += dynamic_cast<CPlayerAfterimage*>(object.get()) != nullptr;
        return n;
    }
    // Steps the tint effect over frames first .. last (m_pos is its colour, not a place: no owner follows).
    void Run(CEffect& effect, int first, int last) {
        for (int frame = first; frame <= last; ++frame) {
            effect.m_frame = frame;
            effect.OnProcess();
        }
    }
    CPlayerActor player;
};

TEST_F(AfterimageScripts, CopiesByIntervalAndLife) {
    // A short life changes the rate. Id 166 makes 8 copies in 40 frames with the table's life, but
    // with a life of 30 it makes one on each of frames 0 to 28, so 29. Id 792 goes from 2 to 40 in
    // the same way, while 824 makes one copy in both cases.
    const struct {
        int id, life;  // -1: the table's
        int copies;    // over frames 0-39
    } cases[] = {{166, -1, 8}, {166, 30, 29}, {792, -1, 2}, {792, 41, 40}, {925, -1, 8}, {824, -1, 1}, {824, 30, 1}};
    for (const auto& c : cases) {
        Clear();
        auto effect = Tint(c.id, 200.0f, 100.0f, 50.0f, c.life);
        const int life = effect->m_life;
        // Stops two short of the life when that comes before frame 39: a life of 30 ends the run
        // at frame 28, a life of 41 at frame 39.
        if (c.id < 491) Run(*effect, 0, std::min(39, life - 2));
        else
            for (int frame = 0; frame <= std::min(39, life - 2); ++frame) {
                effect->m_frame = frame;
                for (const auto& step : EffectScriptProbe::HighIdSteps())
                    if (step.first == c.id) step.second(*effect);
            }
        EXPECT_EQ(Copies(), c.copies) << c.id << " life " << life;
        // The mask drops the alpha byte; 0xC86432 is (200, 100, 50), the tint that was set.
        EXPECT_EQ(player.m_color & 0xFFFFFF, 0xC86432u) << c.id;
    }
    // The copy takes the preset colour at alpha 180.
    Clear();
    auto one = Tint(166, 200.0f, 100.0f, 50.0f);
    one->OnProcess();
    ASSERT_EQ(Copies(), 1);
    // The top byte 0xB4 is the alpha of 180; the rest is the tint unchanged.
    EXPECT_EQ(static_cast<CPlayerAfterimage*>(host.world[0].get())->m_color, 0xB4C86432u);
}

TEST_F(AfterimageScripts, TheFlickerAndThePlainTintMakeNoCopy) {
    // A red of -1 is not a colour but selects the flicker, and -2 below selects the plain tint.
    auto flicker = Tint(166, -1.0f, 0.0f, 0.0f);
    std::set<std::uint32_t> colours;
    for (int frame = 0; frame < 200; ++frame) {
        flicker->m_frame = frame;
        flicker->OnProcess();
        colours.insert(player.m_color & 0xFFFFFF);
    }
    // A set keeps each colour once, so equality shows that both (250, 250, 250) and (250, 200,
    // 200) came up within 200 frames and nothing else did.
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0xFAFAFA, 0xFAC8C8}));
    auto plain = Tint(166, -2.0f, 0.0f, 0.0f);
    plain->OnProcess();
    EXPECT_EQ(player.m_color & 0xFFFFFF, 0xFAFAC8u);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(AfterimageScripts, ASavedColourIsAveragedIntoTheTintAndTheCopies) {
    // The saved colour sits in elements 1 to 3 as red, green and blue and counts while
    // m_colorLocked is set.
    player.m_colorLocked = 1;
    player.m_overrideColor[1] = 100;
    player.m_overrideColor[2] = 0;
    player.m_overrideColor[3] = 250;
    // Blue is 51 so that its average is not whole: (51 + 250) / 2 = 150.5, which must be cut to
    // 150 and not rounded up to 151.
    auto effect = Tint(166, 200.0f, 100.0f, 51.0f);
    effect->OnProcess();
    EXPECT_EQ(player.m_color & 0xFFFFFF, 0x963296u);  // (150, 50, 150)
    ASSERT_EQ(Copies(), 1);
    EXPECT_EQ(static_cast<CPlayerAfterimage*>(host.world[0].get())->m_color & 0xFFFFFF, 0x963296u);
    // The frame folds back at 9998 and the copies go on.
    effect->m_frame = 9998;
    effect->OnProcess();
    EXPECT_EQ(effect->m_frame, 1);
    EXPECT_EQ(Copies(), 2);
}

TEST_F(ParticleAndQuadScripts, TheStatusIconColumn) {
    SessionWindowState& link = WindowState();
    // The window state is shared beyond this test, so the player's state list is copied here and
    // put back at the end.
    const std::vector<UserStateIcon> kept = link.m_userStateIcons;
    // Three states with icons of kind 0, one of them twice (12 and 42: the next case).
    std::vector<int> withIcons;
    for (int state = 0; state < 300 && withIcons.size() < 3; ++state)
        if (state != 12 && state != 42 && GetStateIconTexture(state, 0)) withIcons.push_back(state);
    ASSERT_EQ(withIcons.size(), 3u);
    link.m_userStateIcons.clear();
    for (int s : withIcons) link.m_userStateIcons.push_back({s});
    // The second state is listed again; a repeat must not give a fourth icon.
    link.m_userStateIcons.push_back({withIcons[1]});
    auto effect = Make(164);
    effect->OnProcess();
    const auto icons = OfKind(0);
    ASSERT_EQ(icons.size(), 3u);
    // Without a renderer the screen is 0 wide and 0 high: every icon starts a new column.
    EXPECT_EQ(icons[0]->m_ownerOffset.x, -45.0f - 32.0f);
    EXPECT_EQ(icons[1]->m_ownerOffset.x, -90.0f - 32.0f);
    EXPECT_EQ(icons[2]->m_ownerOffset.y, 185.0f);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The primitive carries its state number in startAngle, which ties each icon to the state
        // it shows, in list order.
        EXPECT_EQ(icons[i]->m_ring[0].startAngle, withIcons[i]);
        EXPECT_EQ(icons[i]->m_texCount, 2);
        EXPECT_EQ(icons[i]->m_ring[0].active, 'b');
        EXPECT_EQ(icons[i]->m_flags, 4u);
    }
    // The shown list is closed by -1, so with three icons the entry at index 3 must be the end
    // mark.
    EXPECT_EQ(link.m_stateIconOrder[2], withIcons[2]);
    EXPECT_EQ(link.m_stateIconOrder[3], -1);
    // A new preset drops the column and builds it again.
    effect->m_level = 1;
    effect->m_frame = 50;
    effect->OnProcess();
    // Three and not six: the old icons have to be gone before the new ones are added.
    EXPECT_TRUE(effect->m_primitives.size() == 3u);
    link.m_userStateIcons = kept;
}

// State 42 is shown as state 12 (Script164): alone it takes 12's icon and place in the
// shown list, and with 12 the two show one icon, whichever comes first.
TEST_F(ParticleAndQuadScripts, StateFortyTwoIsShownAsStateTwelve) {
    SessionWindowState& link = WindowState();
    const std::vector<UserStateIcon> kept = link.m_userStateIcons;
    int kind = -1;  // 12's icon kind
    // Takes the first of the kinds 0 to 4 for which state 12 has a texture, so the test does not
    // depend on which kind that is.
    for (int k = 0; k <= 4 && kind < 0; ++k)
        if (GetStateIconTexture(12, k)) kind = k;
    ASSERT_GE(kind, 0);
    ASSERT_NE(GetStateIconTexture(42, kind), nullptr) << "42 has an icon of its own, so only the rule hides it";
    // Covers 42 alone, then both states in each order, since a rule that looked just at earlier
    // entries could pass one order and fail the other.
    const std::vector<int> cases[] = {{42}, {12, 42}, {42, 12}};
    for (const std::vector<int>& states : cases) {
        Clear();
        link.m_userStateIcons.clear();
        for (int s : states) link.m_userStateIcons.push_back({s});
        auto effect = Make(164);
        effect->OnProcess();
        const auto icons = OfKind(0);
        ASSERT_EQ(icons.size(), 1u) << states.size() << " states, the first " << states[0];
        EXPECT_EQ(icons[0]->m_ring[0].startAngle, 12) << states[0];
        EXPECT_EQ(TextureName(*icons[0], 0, GetStateIconTexture(12, kind)), GetStateIconTexture(12, kind));
        // The shown list holds 12 even when 42 was the state given, and the end mark follows at
        // once.
        EXPECT_EQ(link.m_stateIconOrder[0], 12) << states[0];
        EXPECT_EQ(link.m_stateIconOrder[1], -1) << states[0];
    }
    link.m_userStateIcons = kept;
}

}  // namespace
