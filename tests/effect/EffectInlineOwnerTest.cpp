// The inline steps of ids above 490 that flash, glow and spin their owner: the
// owner's modifier bits, colour and arguments after a step at a frame, the
// glow written by the first of two effects, the spins and their wraps.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "actor/ActorMsgId.h"
#include "tests/effect/ScriptFamilyFixture.h"

namespace {

constexpr std::uint32_t kBaseColor = 0x80112233;  // alpha 0x80; a colour no block writes
constexpr int kUntouched = 77;                     // in every argument and the step before a case

// Replaces the colour and keeps the base alpha, so a block that disturbs alpha fails:
// Rgb(0x00FF00) is 0x8000FF00.
std::uint32_t Rgb(std::uint32_t rgb) { return (kBaseColor & 0xFF000000u) | rgb; }
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Names the owner field that a case looks at. None looks at no field and lets the comparison pass.
enum class Arg { None, Pulse0, Copies2, Glow3, Step };

// What one step at one frame must leave on the owner. A case that names an argument but gives no
// value requires that the step does not write it, so it must still be 77.
struct LookCase {
    int id;
    int frame;
    std::uint32_t bits;
    std::uint32_t color;  // ARGB after the step
    Arg arg = Arg::None;
    int value = kUntouched;
};

// Sets the owner to a known look, runs an effect at a chosen frame and compares what the step
// wrote.
class EffectInlineOwner : public ScriptFamilyTest {
protected:
    void ResetOwner() {
        owner.m_lookFlags = 0;
        // Marks the owner as drawn since its last step. It is set again for each case, because a
        // step that finds it clear may keep what an earlier effect wrote.
        owner.m_lookReset = 1;
        owner.m_color = kBaseColor;
        owner.m_lookScaleIndex = owner.m_lookRingAlpha = owner.m_lookColorLevel = kUntouched;
        owner.m_lookLevel = kUntouched;
    }
    // Jumps straight to the frame without running those before it. That suits blocks that depend
    // only on the frame; a value carried from step to step needs a loop over the frames.
    void StepAt(CEffect& effect, int frame) {
        effect.m_frame = frame;
        effect.OnProcess();
    }
    int ArgOf(Arg arg) const {
        switch (arg) {
        case Arg::Pulse0: return owner.m_lookScaleIndex;
        case Arg::Copies2: return owner.m_lookRingAlpha;
        case Arg::Glow3: return owner.m_lookColorLevel;
        case Arg::Step: return owner.m_lookLevel;
        default: return kUntouched;
        }
    }
    // Every case gets a reset owner and a new effect, so the cases do not depend on their order.
    void Check(const LookCase* cases, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const LookCase& c = cases[i];
            ResetOwner();
            auto effect = Make(c.id);
            StepAt(*effect, c.frame);
            const std::string where = std::to_string(c.id) + " at frame " + std::to_string(c.frame);
            EXPECT_EQ(owner.m_lookFlags, c.bits) << where;
            EXPECT_EQ(owner.m_color, c.color) << where;
            EXPECT_EQ(ArgOf(c.arg), c.value) << where;
        }
    }
    // The owner's angle after the frames first .. last of one effect, the owner's state set per frame.
    float Spin(int id, float start, int first, int last, int (*state)(int) = nullptr) {
        owner.m_angle = start;
        auto effect = Make(id);
        // One effect runs through all the frames, both ends included, so the angle adds up. The
        // state is set before each step because the step reads it; without a state function it is
        // 0.
        for (int f = first; f <= last; ++f) {
            owner.m_state = state ? state(f) : 0;
            StepAt(*effect, f);
        }
        return owner.m_angle;
    }
};

TEST_F(EffectInlineOwner, FlashesTintOnEvenFramesOfTheirWindowAndTurnWhiteOnOdd) {
    // The frames sit at the edges of each window. 538 is green with 0x9 at 0 and 30, white with
    // only 0x8 at 1, and leaves the owner alone at 31. For 505 the odd frame 35 is still white
    // while 36 is untouched, although it is even, so its window ends at 35.
    const LookCase cases[] = {
        {538, 0, 0x9, Rgb(0x00FF00)},   {538, 1, 0x8, Rgb(kWhite)},     {538, 30, 0x9, Rgb(0x00FF00)},
        {538, 31, 0, kBaseColor},       {493, 80, 0x1, Rgb(0xFF00FF)},  {493, 81, 0, kBaseColor},
        {496, 9, 0, kBaseColor},        {496, 10, 0x1, Rgb(0xFAFAFA)},  {500, 2, 0x9, Rgb(0x0000FF)},
        {502, 140, 0x9, Rgb(0xFAFA64)}, {502, 141, 0, kBaseColor},      {505, 35, 0, Rgb(kWhite)},
        {505, 36, 0, kBaseColor},       {521, 50, 0x9, Rgb(0xFF0000)},  {599, 4, 0, kBaseColor},
        {599, 5, 0, Rgb(kWhite)},      {599, 6, 0x1, Rgb(0xFAFA64)},   {768, 0, 0x9, Rgb(0xFF00FF)},   {777, 60, 0x9, Rgb(0x9B9BFF)},
        {779, 59, 0x8, Rgb(kWhite)},    {782, 10, 0x1, Rgb(0xFAFA00)},  {786, 90, 0x1, Rgb(0xFAFAFA)},
        {791, 6, 0x9, Rgb(0x0000FF)},   {928, 40, 0x9, Rgb(0x0000FF)},  {928, 41, 0, kBaseColor},
        {799, 6, 0x1, Rgb(0x0000FF)},
        // Darkened without the tint bit.
        {812, 6, 0, Rgb(0x000000)},     {812, 7, 0, Rgb(kWhite)},       {812, 61, 0, kBaseColor},
        // The phase modifier from frame 21 on, its step always written; the colour without bit 0x1.
        {602, 20, 0, kBaseColor},       {602, 21, 0x2000, Rgb(kWhite), Arg::Step, 21},
        {602, 300, 0x2000, Rgb(0xFA3232), Arg::Step, 300},
    };
    Check(cases, std::size(cases));
}

TEST_F(EffectInlineOwner, SteadyFlashesTintEveryStepOfTheirWindow) {
    // Neighbouring odd and even frames give the same tint here. 750 drops its bit after frame 10
    // but still writes the colour at 11. 934 is on at 12 and 33, whose remainders by 4 are 0 and
    // 1, and off at 10 with remainder 2; 9 and 36 have remainders that would be on, so they lie
    // outside its window.
    const LookCase cases[] = {
        {512, 19, 0, kBaseColor},       {512, 20, 0x8, Rgb(0xFFFF96)},  {835, 21, 0x8, Rgb(0xFFFF96)},
        {835, 101, 0, kBaseColor},      {720, 5, 0x1, Rgb(0xCDCD00)},   {720, 11, 0, kBaseColor},
        {733, 10, 0x1, Rgb(0x9B9BFF)},  {750, 10, 0x1, Rgb(0x9B9BFF)},  {750, 11, 0, Rgb(0x9B9BFF)},
        {750, 41, 0, kBaseColor},
        // The ring flashes keep their phase step in every step.
        {886, 0, 0x1009, Rgb(0x0000FF), Arg::Step, 0},   {886, 31, 0x1000, kBaseColor, Arg::Step, 31},
        {936, 30, 0x1009, Rgb(0xFF0000), Arg::Step, 30}, {937, 5, 0x1009, Rgb(0xFFFF00), Arg::Step, 5},
        {938, 5, 0x1009, Rgb(0x502800), Arg::Step, 5},
        // Two frames of four, no colour.
        {934, 9, 0, kBaseColor},        {934, 10, 0, kBaseColor},       {934, 12, 0x9, kBaseColor},
        {934, 33, 0x9, kBaseColor},     {934, 36, 0, kBaseColor},
    };
    Check(cases, std::size(cases));
}

TEST_F(EffectInlineOwner, ModifiersSetTheirBitsAndArguments) {
    // The values show how each argument follows the frame. 542 gives a third of it, so 150 gives
    // 50. 544 fits an eighth, rounded down and held at 25: 15 gives 1, 16 gives 2, 200 and 999
    // give 25. 667 gives eight times the frame, so 24 gives 192. 543 at 26 sets its bit but leaves
    // the argument at 77.
    const LookCase cases[] = {
        {540, 0, 0x10, kBaseColor, Arg::Pulse0, 45},   {540, 15, 0x10, kBaseColor, Arg::Pulse0, 0},
        {540, 16, 0, kBaseColor, Arg::Pulse0},         {542, 150, 0x4000, kBaseColor, Arg::Glow3, 50},
        {542, 151, 0, kBaseColor, Arg::Glow3},         {543, 25, 0x4000, kBaseColor, Arg::Glow3, 25},
        {543, 26, 0x4000, kBaseColor, Arg::Glow3},     {543, 151, 0x4000, kBaseColor, Arg::Glow3, 24},
        {543, 175, 0x4000, kBaseColor, Arg::Glow3, 0}, {543, 176, 0x4000, kBaseColor, Arg::Glow3},
        {543, 200, 0, kBaseColor, Arg::Glow3},         {544, 15, 0x40000, kBaseColor, Arg::Glow3, 1},
        {544, 16, 0x40000, kBaseColor, Arg::Glow3, 2}, {544, 200, 0x40000, kBaseColor, Arg::Glow3, 25},
        {544, 999, 0x40000, kBaseColor, Arg::Glow3, 25},
        {548, 16, 0x40000, kBaseColor, Arg::Glow3, 48}, {549, 2, 0x4000, kBaseColor, Arg::Glow3, 6},
        {549, 17, 0, kBaseColor, Arg::Glow3},          {550, 30, 0, kBaseColor, Arg::Step},
        {550, 31, 0x2000, kBaseColor, Arg::Step, 31},  {550, 51, 0, kBaseColor, Arg::Step},
        {625, 4, 0x4000, kBaseColor, Arg::Glow3, 20},  {625, 5, 0, kBaseColor, Arg::Glow3},
        {626, 8, 0x40000, kBaseColor, Arg::Glow3, 20}, {655, 199, 0x80000, kBaseColor, Arg::Copies2, 199},
        {655, 250, 0x80000, kBaseColor, Arg::Copies2, 200}, {656, 39, 0x80000, kBaseColor, Arg::Copies2, 5},
        {656, 40, 0, kBaseColor, Arg::Copies2},        {667, 24, 0x2, kBaseColor, Arg::Copies2, 192},
        {667, 25, 0x2, kBaseColor, Arg::Copies2, 200}, {823, 3, 0x100000, kBaseColor},
        {907, 1, 0x2, kBaseColor, Arg::Copies2},       {907, 2, 0, kBaseColor, Arg::Copies2},
        // The cloak: alpha 50, the colour kept.
        {744, 7, 0, 0x32112233},
    };
    Check(cases, std::size(cases));
}

// 542 at frame 30 would write 10 and 625 at frame 4 would write 20, yet both must leave the 30
// already there. Only 549 replaces it, with its 6.
TEST_F(EffectInlineOwner, OfTwoGlowsInOneStepTheFirstWritesUnlessTheSecondAlwaysWrites) {
    struct Pair {
        int first, firstFrame, second, secondFrame;
        int glow;
    };
    // 542 at frame 90 writes 30; a second set-if-clear glow leaves it, a plain set overwrites it.
    const Pair pairs[] = {{542, 90, 542, 30, 30}, {542, 90, 625, 4, 30}, {542, 90, 549, 2, 6}};
    for (const Pair& p : pairs) {
        // Done once per pair and not between the two steps, since the second effect has to find
        // the first one's bit still set.
        ResetOwner();
        auto a = Make(p.first);
        auto b = Make(p.second);
        StepAt(*a, p.firstFrame);
        StepAt(*b, p.secondFrame);
        EXPECT_EQ(owner.m_lookFlags, 0x4000u) << p.second;
        EXPECT_EQ(owner.m_lookColorLevel, p.glow) << p.second;
    }
}

TEST_F(EffectInlineOwner, TheWarmGlowHoldsTwentyFiveFromFrame26To150) {
    // Reset only once. From frame 26 to 150 the step does not write the level, so the 25 seen
    // there is the one left by frame 25.
    ResetOwner();
    auto effect = Make(543);
    for (int f = 0; f <= 176; ++f) {
        owner.m_lookReset = 1;  // drawn between steps
        StepAt(*effect, f);
        // Rises by one a frame to 25, holds, then falls from 24 at frame 151 to 0 at 175 and stays
        // there.
        const int expected = f <= 25 ? f : (f <= 150 ? 25 : (f <= 175 ? 175 - f : 0));
        ASSERT_EQ(owner.m_lookColorLevel, expected) << f;
        ASSERT_EQ(owner.m_lookFlags, 0x4000u) << f;
    }
}

TEST_F(EffectInlineOwner, TheFlickerTakesAFreshRandomColourEveryStep) {
    auto effect = Make(805);
    std::uint32_t last = 0;
    for (int f = 1; f <= 6; ++f) {
        ResetOwner();
        SeedActorRandom(100 + f);
        // The three draws happen from left to right, so they give red, green and blue in that
        // order.
        const std::uint32_t red = ActorRandom() % 256, green = ActorRandom() % 256, blue = ActorRandom() % 256;
        // Seeded again so the step draws the same three numbers. It must make them its first draws
        // and in the same order, or the expected colour is wrong.
        SeedActorRandom(100 + f);
        StepAt(*effect, f);
        EXPECT_EQ(owner.m_color, (kBaseColor & 0xFF000000u) | red << 16 | green << 8 | blue) << f;
        // The bit is set at frames 1, 5 and 6 and clear at 2, 3 and 4, while the colour is written
        // in all six.
        EXPECT_EQ(owner.m_lookFlags, f % 5 <= 1 ? 0x1u : 0u) << f;
        EXPECT_NE(owner.m_color, last) << f;
        last = owner.m_color;
    }
}

TEST_F(EffectInlineOwner, TheStandingSpinSpeedsUpAndWrapsOnce) {
    // 16 x 12 + 15 x 18 + 10 x 24 + 10 x 48 = 1182 degrees: 102 after three wraps.
    EXPECT_FLOAT_EQ(Spin(501, 0.0f, 0, 50), 102.0f);
    EXPECT_FLOAT_EQ(Spin(775, 0.0f, 0, 50), 102.0f);
    // 355 + 12 = 367, which wraps to 7.
    EXPECT_FLOAT_EQ(Spin(501, 355.0f, 0, 0), 7.0f);
    // Exactly 360 is kept by the spins, taken off by the cast spin.
    EXPECT_FLOAT_EQ(Spin(501, 348.0f, 0, 0), 360.0f);
    // 348 + 12 is exactly 360 in both cases; here it becomes 0.
    EXPECT_FLOAT_EQ(Spin(837, 348.0f, 0, 0), 0.0f);
    // 100 steps of 12 make 1200 degrees, and 120 remain after three turns, so this spin never
    // speeds up.
    EXPECT_FLOAT_EQ(Spin(837, 0.0f, 0, 99), 120.0f);
}

TEST_F(EffectInlineOwner, TheSpinStopsWhileTheOwnerWalksAndResumesAtTheFramesSpeed) {
    // State 1 stands for walking, at frames 10 to 19 only. The speed at frame 20 comes from the
    // frame number and not from the steps actually spun, or it would still be 12.
    auto walksFrom10To19 = [](int f) { return f >= 10 && f <= 19 ? 1 : 0; };
    // 10 x 12, nothing while walking, then frame 20's 18.
    EXPECT_FLOAT_EQ(Spin(501, 0.0f, 0, 20, walksFrom10To19), 138.0f);
    EXPECT_FLOAT_EQ(Spin(775, 0.0f, 0, 20, walksFrom10To19), 138.0f);
    // State 2 tells the two ids apart: 501 stands still, while 775 goes on turning, 6 x 12 = 72.
    auto stateTwo = [](int) { return 2; };
    EXPECT_FLOAT_EQ(Spin(501, 0.0f, 0, 5, stateTwo), 0.0f);
    EXPECT_FLOAT_EQ(Spin(775, 0.0f, 0, 5, stateTwo), 72.0f);
}

TEST_F(EffectInlineOwner, TheWhirlRisesFallsAndStopsAfterFrame45) {
    // 8 x 12 + 8 x 18 + 5 x 24 + 5 x 48 + 7 x 24 + 5 x 18 + 8 x 12 = 954 degrees: 234 after two wraps.
    EXPECT_FLOAT_EQ(Spin(890, 0.0f, 0, 45), 234.0f);
    // The 35 steps after frame 45 add nothing, and the last line shows the same for an effect that
    // starts at 46.
    EXPECT_FLOAT_EQ(Spin(890, 0.0f, 0, 80), 234.0f);
    EXPECT_FLOAT_EQ(Spin(890, 100.0f, 46, 80), 100.0f);
}

TEST_F(EffectInlineOwner, CuesPlayAtTheirFrameFromTheOwnerOrTheEffect) {
    struct Cue {
        // The frame is the only one at which the sound may start; the frame after it must be
        // silent.
        int id, frame;
        const char* wave;
        bool follows;  // the effect takes the owner's place for the cue
    };
    const Cue cues[] = {
        {501, 0, "effect\\EF_BeginSpell.wav", true},       {502, 0, "effect\\EF_BeginSpell.wav", true},
        {505, 0, "effect\\priest_suffragium.wav", false}, {599, 5, "effect\\EF_BeginSpell.wav", false},
        {602, 20, "effect\\ef_hit6.wav", true},           {744, 0, "effect\\assasin_cloaking.wav", false},
        {750, 0, "effect\\ac_concentration.wav", false},  {775, 0, "effect\\EF_BeginSpell.wav", true},
        {799, 6, "effect\\wl_stasis.wav", false},         {805, 0, "effect\\EF_BeginSpell.wav", false},
        {823, 1, "effect\\manhole.wav", false},
    };
    for (const Cue& c : cues) {
        // The effect is made with the owner at the origin and the owner is then moved, so an
        // m_pos.x of 5 means the effect took the owner's place and 0 means it kept its own.
        owner.m_pos = C3dVector{};
        auto effect = Make(c.id);
        owner.m_pos = C3dVector{5.0f, 0.0f, 7.0f};
        Clear();
        // The frame after the cue is stepped first and must not play it, which rules out a cue
        // that fires at any frame from its own onwards.
        StepAt(*effect, c.frame + 1);
        const auto before = Waves();
        EXPECT_EQ(std::count(before.begin(), before.end(), c.wave), 0) << c.id;
        StepAt(*effect, c.frame);
        const auto waves = Waves();
        EXPECT_EQ(std::count(waves.begin(), waves.end(), c.wave), 1) << c.id;
        // The place is not checked for these two ids, so their last column has no effect.
        if (c.id != 799 && c.id != 805) {
            EXPECT_EQ(effect->m_pos.x, c.follows ? 5.0f : 0.0f) << c.id;
        }
    }
}

TEST_F(EffectInlineOwner, TheCloakingEffectStaysShown) {
    // The effect itself stays shown while it cloaks the owner.
    auto cloak = Make(744);
    // Hidden first, so the value 1 afterwards can only come from the step.
    cloak->m_visible = 0;
    StepAt(*cloak, 3);
    EXPECT_EQ(cloak->m_visible, 1);
}

TEST_F(EffectInlineOwner, AnOwnerGoneLeavesNothingToTouch) {
    for (int id : {493, 501, 540, 543, 602, 744, 750, 805, 837, 886, 890}) {
        auto effect = Make(id);
        // The owner is taken away by message here, the way an effect learns that it is gone.
        effect->SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
        for (int f : {0, 10, 30}) {
            effect->m_frame = f;
            // The block is called directly, so its own owner checks are what is tested. It must
            // return true at each frame, even though there is nothing left to tint or turn.
            EXPECT_TRUE(effect->ProcessIdBlock491()) << id;
        }
    }
}

}  // namespace
