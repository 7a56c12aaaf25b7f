// The dispatcher of ids 0-299 and 374-490: that each id's first step runs the
// scripts it calls, which ids end with their animation,
// the sounds at their frames and the owner's tints and drawing modifiers, all
// on a fake host whose logic ticks the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"

namespace {

// "0, 2-9, 11" -> the ids.
std::vector<int> Ids(const char* list) {
    // An item without a dash is one id, since substr(0, npos) takes the whole item. stoi skips the
    // blank after a comma. A leading minus would be taken for the dash and leave an empty text, on
    // which stoi throws, so the tests put negative ids in plain brace lists.
    std::vector<int> ids;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const std::size_t dash = item.find('-');
        const int first = std::stoi(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        // Both ends count: "0-299, 374-490" gives 300 + 117 = 417 ids. A range written backwards
        // adds nothing.
        for (int id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

// The fixture that the cases share: the fake host, one owner for the effects that Make launches,
// and the trace lines kept since the last clear. The effects are locals of the test bodies, so
// they are gone before the owner and the host they point to.
class EffectDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // Every case starts from the same draws and tables, whatever ran before it in the process.
        InitTrigTables();
        // The generator is shared by the process, so a fixed seed keeps a case's draws from
        // depending on which cases ran earlier or in what order.
        SeedActorRandom(1);
        SetTraceSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture's address. It is taken out before m_trace is destroyed, or a
        // later trace line would be written into a dead object.
        SetTraceSink(nullptr);
    }
    // Launches the id on the shared owner with zero offsets. A negative life keeps the one Init
    // chose; zero or more replaces it after Init, which would otherwise overwrite it.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // Whether one step reached a case of the id: no invalid-id or illegal-kind report.
    bool StepSpawns(CEffect& effect) {
        // Only this step's reports may count, so lines left by an earlier id of the same test are
        // dropped first.
        m_trace.clear();
        effect.OnProcess();
        return !Traced("Invalid Effect Id") && !Traced("Illegal Effect PrimitiveId");
    }
    // Matches any part of a line: "Invalid Effect Id 2" would also be found in a report of id 243.
    // The callers therefore clear m_trace before the step they ask about.
    bool Traced(const std::string& line) const {
        for (const std::string& t : m_trace)
            if (t.find(line) != std::string::npos) return true;
        return false;
    }
    EffectTestHost m_host;
    CRenderObject m_owner;
    std::vector<std::string> m_trace;
};

TEST_F(EffectDispatch, EveryIdOfTheTableHasACaseButTwo) {
    std::vector<int> ids = Ids("0-299, 374-490");
    for (int id : ids) {
        m_trace.clear();
        // The effect of the previous pass was destroyed at the end of its loop body, so its
        // objects can go now. The world must be empty before the launch for the check below to
        // speak of this id alone.
        m_host.world.clear();
        auto effect = Make(id);
        const bool goesOn = effect->OnProcess();
        if (id == 19 || id == 243) {
            // Reported once a program run (an earlier case may have launched them): they end at once, empty.
            EXPECT_FALSE(goesOn) << id;
            // The ending step leaves the frame counter where it was, so a frame of 0 shows that
            // the effect never moved on.
            EXPECT_EQ(effect->m_frame, 0) << id;
            EXPECT_TRUE(m_host.world.empty()) << id;
        } else {
            // What the step returns is not looked at here: a known id may end on its first step
            // too, for example when its animation is not found.
            EXPECT_FALSE(Traced("Invalid Effect Id " + std::to_string(id))) << id;
        }
    }
}

TEST_F(EffectDispatch, InvalidIdsEndAtOnceAndAreReportedOncePerId) {
    // An id below -9000 is launched by no other case, and by this one once a run: its report is this run's.
    static int unused = -9000;
    // The static lasts as long as the process: the first run takes -9001, and a repeat within the
    // same process goes on to -9002, which has not been reported yet either.
    const int fresh = --unused;
    for (int id : {19, 243, -7, fresh}) {
        m_trace.clear();
        // Three launches tell the two rules apart: each one ends at once, but together they leave
        // at most one line.
        for (int launch = 0; launch < 3; ++launch) {
            auto effect = Make(id);
            EXPECT_FALSE(effect->OnProcess()) << id;
            EXPECT_EQ(effect->m_frame, 0) << id;
        }
        int lines = 0;
        // Compares the whole line with its line break, so an id whose digits begin with the same
        // figures cannot be counted. Each match adds 1.
        for (const std::string& t : m_trace) lines += t == "Invalid Effect Id " + std::to_string(id) + "\n";
        // None is allowed as well as one, because an earlier case may have used up the report of a
        // fixed id. Only the fresh id can be held to exactly one.
        EXPECT_LE(lines, 1) << id;
        if (id == fresh) EXPECT_EQ(lines, 1);
    }
}

TEST_F(EffectDispatch, IdsOutsideTheLifeTableLiveOneStepAndShowNothing) {
    // -1 tries the low side of the table and the other three the high side; all must get the same
    // fallback of one life and no animation name.
    for (int id : {960, 1000, 60000, -1}) {
        CEffect effect;
        effect.Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(effect.m_life, 1) << id;
        EXPECT_EQ(effect.GetStr(), nullptr) << id;
        EXPECT_FALSE(effect.OnProcess()) << id;
    }
}

TEST_F(EffectDispatch, ScriptsNamedAfterTheirIds) {
    for (int id : Ids("224, 265, 412")) {
        auto effect = Make(id);
        EXPECT_TRUE(StepSpawns(*effect)) << id;
    }
    for (int id : Ids("228, 267, 453")) {
        auto effect = Make(id);
        EXPECT_TRUE(StepSpawns(*effect)) << id;
    }
    for (int id : Ids("475-484")) {
        auto effect = Make(id);
        EXPECT_TRUE(StepSpawns(*effect)) << id;
    }
}

TEST_F(EffectDispatch, ScriptsWithTheirArgumentsOnTheFirstStep) {
    // A row passes when the first step reports neither an unknown id nor an illegal kind; the text
    // in calls is printed with a failure to tell what the id launches.
    const struct {
        int id;
        const char* calls;
    } cases[] = {
        {222, "Script222(effect\\ring_black.tga)"},
        {252, "Script222(effect\\ring_yellow.tga)"},
        {223, "Script223(effect\\ring_white.tga, 2)"},
        {225, "Script223(effect\\ring_red.tga, 0)"},
        {236, "Script223(effect\\ring_blue.tga, 0)"},
        {237, "Script223(effect\\magic_green.tga, 0)"},
        {238, "Script223(effect\\ring_white.tga, 0)"},
        {263, "Script223(effect\\ring_yellow.tga, 1)"},
        {226, "Script226(0, 0); Script226B(0)"},
        {450, "Script226(0, 1); Script226B(1)"},
        {239, "Script239(effect\\ring_red.tga, 0, null, 0)"},
        {240, "Script239(effect\\ring_blue.tga, 0, null, 0)"},
        {241, "Script239(effect\\magic_green.tga, 0, null, 0)"},
        {242, "Script242(effect\\aaa copy.bmp, 1)"},
        {404, "Script242(effect\\spiderweb.tga, 2)"},
        {261, "Script261(effect\\ring_yellow.tga, 0)"},
        {262, "Script262(effect\\alpha_center.tga, 0) x20"},
        {266, "Script262(effect\\lens1.tga, 1) x24"},
        {264, "Script264() x5"},
        {276, "Script276(effect\\lens2.tga, 2) x20"},
        {277, "Script277(effect\\ring_blue.tga, 0)"},
        {287, "Script277(effect\\ring_red.tga, 1)"},
        {290, "Script277(effect\\ring_red.tga, 0)"},
        {292, "Script277(effect\\magic_green.tga, 2)"},
        {294, "Script277(effect\\safeline.bmp, 4)"},
        {278, "Script278(effect\\zz.bmp, 1)"},
        {279, "Script278(effect\\pocket.bmp, 3)"},
        {282, "Script278(effect\\twirl.bmp, 7)"},
        {286, "Script278(effect\\melody_b.bmp, 0)"},
        {289, "Script278(effect\\idun_apple.bmp, 6)"},
        {291, "Script278(effect\\melody_a.bmp, 0)"},
        {293, "Script278(effect\\kiss.bmp, 4)"},
        {281, "Script278(, 2)"},
        {284, "Script278(, 5)"},
        {288, "Script278(, 8)"},
        {280, "Script280(effect\\twirl.bmp, 8)"},
        {285, "Script280(effect\\twirl.bmp, 4)"},
        {283, "Script283(effect\\safeline.bmp, 0)"},
        {295, "Script295(1)"},
        {296, "Script295(0)"},
        {374, "Script374(effect\\alpha_down.tga, 0); Script374(effect\\alpha_down.tga, 1)"},
        {381, "Script348(effect\\thunder_center.bmp, 0)"},
        {394, "Script346(effect\\fire_ivy.bmp, 0, 1); Script346(effect\\fire_ivy.bmp, 9, 1); "
              "Script346(effect\\fire_ivy.bmp, 18, 1); Script346(effect\\fire_ivy.bmp, 27, 1); "
              "Script346(effect\\fire_ivy.bmp, 36, 1)"},
        {405, "Script318(effect\\ring_white.tga, 2)"},
        {411, "Script411(effect\\whitelight.tga, 0) x30; Script411B(effect\\peong1.tga, 0); "
              "Script411B(effect\\peong2.tga, 90); Script411B(effect\\peong3.tga, 180); "
              "Script411B(effect\\peong2.tga, 270)"},
        {436, "Script436(effect\\white02.bmp)"},
        {437, "Script436(effect\\white02.bmp); Script437(effect\\ring_blue.tga)"},
        {439, "Script439(0); Script439(1); Script439(0); Script439(1); Script439(0); Script439(1); Script439(0); "
              "Script439(1)"},
        {447, "Script326(effect\\foot_l2.tga, 1)"},
        {448, "Script326(effect\\foot_r2.tga, 1)"},
        {487, "Script487(effect\\ring_black.tga)"},
        // Inline cases that call scripts on their first step.
        {12, "AddCylinderRing(45, effect\\ring_yellow.tga, 1); AddCylinderRing(25, effect\\ring_yellow.tga, 1)"},
        {58, "AddCylinderRing(45, effect\\ring_white.tga, 0); AddCylinderRing(25, effect\\ring_white.tga, 0)"},
        {219, ""},
        {244, "Script244()"},
        {227, "Script227(0) x20"},
        {253, "Script253(effect\\ring_blue.tga, 2)"},
        {274, "Script274(effect\\coin_a.bmp) x30"},
        {275, "Script264() x20"},
        {389, "Script389(0)"},
        {402, "Script389(1)"},
        {409, "Script409(0); Script409(45); Script409(90); Script409(135); Script409(180); Script409(225); "
              "Script409(270); Script409(315)"},
        {435, "Script389(2); Script389(3)"},
        {459, "Script389(2); Script389(3)"},
        {460, "Script389(2); Script389(3)"},
        {461, "Script389(2); Script389(3)"},
        {464, "Script389(2); Script389(3)"},
        {465, "Script389(2); Script389(3)"},
        {438, "Script438(effect\\cloud11.tga)"},
        {462, "Script411(effect\\whitelight.tga, 1) x30"},
        {105, ""},
        {161, ""},
        {198, ""},
        {443, ""},
        {489, ""},
        {490, ""},
    };
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        EXPECT_TRUE(StepSpawns(*effect)) << c.id << ": " << c.calls;
    }
}

TEST_F(EffectDispatch, AnimatedCasesEndWithTheirAnimationOrHoldIt) {
    // Without their files the animation is over at once.
    for (int id : Ids("23, 25, 29, 52, 64, 70, 109, 110, 126, 135, 139, 141, 143, 144, 146-152, 156-158, 167-169, "
                      "181, 182, 186-195, 197, 199, 213, 214, 235, 268, 30, 41, 49, 65, 66, 68, 69, 75-78, 83-85, "
                      "88, 91, 92, 95-97, 102, 103, 106-108, 111, 113, 124, 127, 129, 131, 153-155, 204-211, 234, "
                      "245, 255-258, 269-273, 133, 134, 183, 185, 218, 219, 248, 251")) {
        auto effect = Make(id);
        EXPECT_FALSE(effect->OnProcess()) << id;
        // The step that finds the animation over returns before the frame is counted, so the
        // counter still reads 0.
        EXPECT_EQ(effect->m_frame, 0) << id;
    }
    for (int id : Ids("136, 391, 406, 407, 130, 250, 390, 440, 145, 244, 392")) {
        auto effect = Make(id);
        EXPECT_TRUE(effect->OnProcess()) << id;
        // The second step shows that the effect outlives its first one although it has no
        // animation to play.
        EXPECT_TRUE(effect->OnProcess()) << id;
    }
}

TEST_F(EffectDispatch, SoundsComeAtTheirFrames) {
    const struct {
        int id, frame;
        const char* wave;
        float height;
    } cases[] = {
        {84, 60, "effect\\priest_impositio.wav", 0.0f},   {85, 15, "effect\\priest_lexaeterna.wav", 0.0f},
        {75, 0, "effect\\priest_gloria.wav", 1.0f},       {204, 0, "_heal_effect.wav", -80.0f},
        {255, 10, "_enemy_hit_wind1.wav", -150.0f},       {269, 6, "effect\\복호격.wav", 0.0f},
        {130, 0, "effect\\knight_twohandquicken.wav", 0}, {227, 35, "effect\\rog_intimidate.wav", 0.0f},
        {275, 20, "effect\\rog_back stap.wav", 0.0f},     {401, 20, "effect\\EF_NapalmBeat.wav", 0.0f},
        {413, 5, "effect\\T_내려찍기.wav", 0.0f},          {415, 25, "effect\\EF_hit4.wav", 0.0f},
        {12, 0, "effect\\EF_BeginSpell.wav", 0.0f},       {460, 5, "frost_colossus_attack.wav", 0.0f},
    };
    for (const auto& c : cases) {
        m_host.waves.clear();
        auto effect = Make(c.id);
        // The animated ones need no animation to sound: each frame is stepped in turn, whatever a step returns.
        for (int frame = 0; frame < c.frame; ++frame) {
            // The frame is set by hand because an effect whose animation is missing ends without
            // advancing it, and would otherwise stay at frame 0 for good.
            effect->m_frame = frame;
            effect->OnProcess();
        }
        // Earlier frames may have sounded already, so the check is on growth. For id 413, frames
        // 0-4 are stepped first, and the step at frame 5 must add exactly one sound.
        const std::size_t before = m_host.waves.size();
        effect->m_frame = c.frame;
        effect->OnProcess();
        // An assertion that stops the test, since back() on an empty list is undefined.
        ASSERT_EQ(m_host.waves.size(), before + 1) << c.id;
        EXPECT_EQ(m_host.waves.back().file, c.wave) << c.id;
        EXPECT_EQ(m_host.waves.back().offset.y, c.height) << c.id;
    }
}

TEST_F(EffectDispatch, TheBogSoundsOnAboutOneLaunchInTwelveAndOnlyAtItsStart) {
    // A seed of its own fixes the 1200 launches, so the count comes out the same on every run and
    // the bounds below cannot fail by chance.
    SeedActorRandom(4848);
    int sounded = 0;
    for (int launch = 0; launch < 1200; ++launch) {
        m_host.waves.clear();
        auto effect = Make(95);
        effect->OnProcess();
        // Taken after the first step and before the frame moves, so only sounds made at the start
        // are counted.
        sounded += static_cast<int>(m_host.waves.size());
        // A step at a later frame must not bring the launch's total above one.
        effect->m_frame = 5;
        effect->OnProcess();
        EXPECT_LE(m_host.waves.size(), 1u);
    }
    // One in twelve of 1200 launches is about 100; the bounds leave half of that on either side.
    EXPECT_GT(sounded, 50);
    EXPECT_LT(sounded, 150);
}

TEST_F(EffectDispatch, QuakesAtTheirFrames) {
    const struct {
        int id;
        std::vector<int> frames;
        int kind;  // 0: 650 ms, 1: 200 ms
    } cases[] = {{92, {40}, 0}, {102, {35}, 0}, {183, {3, 7, 9}, 1}, {380, {30}, 0}, {387, {30}, 0}};
    for (const auto& c : cases) {
        m_host.modeMsgs.clear();
        auto effect = Make(c.id);
        std::vector<int> seen;
        // Every frame from 0 to 60 is forced in turn, even after the effect has ended, so a quake
        // at a frame not listed is caught as well as a missing one.
        for (int frame = 0; frame <= 60; ++frame) {
            effect->m_frame = frame;
            const std::size_t before = m_host.modeMsgs.size();
            effect->OnProcess();
            // A longer list means this frame sent a message. Id 183 must end with seen as 3, 7, 9,
            // in that order and with nothing between.
            if (m_host.modeMsgs.size() > before) {
                seen.push_back(frame);
                EXPECT_EQ(m_host.modeMsgs.back().second, c.kind) << c.id;
            }
        }
        EXPECT_EQ(seen, c.frames) << c.id;
    }
}

TEST_F(EffectDispatch, ModifiersAndTintsOfTheOwnerByFrame) {
    struct Case {
        int id, frame;
        std::uint32_t flags;
        int step, arg;  // -1: not looked at
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {375, 0, 0x8, -1, -1, 0xFFFFFF},      {382, 9, 0x4, -1, -1, 0xFFFFFF},
        {376, 9, 0x0, -1, -1, 0xFFFFFF},      {376, 10, 0x8, -1, -1, 0xFF7832},
        {379, 5, 0x0, -1, -1, 0xC8C8FF},      {385, 40, 0x1, -1, -1, 0xC89632},
        {396, 3, 0x9, -1, -1, 0xFF59B6},      {413, 20, 0x20, 3, -1, 0xFFFFFF},
        {414, 18, 0x0, -1, -1, 0xFFFFFF},     {414, 4, 0x40, 8, -1, 0xFFFFFF},
        {420, 30, 0x10, -1, 30, 0xFFFFFF},    {421, 2, 0x10, -1, 45, 0xFFFFFF},
        {422, 50, 0x400, -1, 0, 0xFFFFFF},    {424, 250, 0x800, -1, 200, 0xFFFFFF},
        {426, 7, 0x2000, 7, -1, 0xFFFFFF},    {445, 40, 0x10000, 5, -1, 0xFFFFFF},
        {446, 10, 0x20040, 21, 10, 0xFFFFFF}, {449, 60, 0x4000, -1, 0, 0xFFFFFF},
        {474, 0, 0x2, -1, -1, 0xFFFFFF},      {488, 150, 0x800, -1, 150, 0xFFFFFF},
        {488, 260, 0x800, -1, 140, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // Flags, levels and colour stay on the owner after a step, so each row gets a new one and
        // no row sees what the row before it left.
        CRenderObject owner;
        auto effect = std::make_unique<CEffect>();
        effect->Init(&owner, c.id, 0.0f, 0.0f, 0.0f);
        effect->m_frame = c.frame;
        // Marks the last step's bits as drawn, so that the modifier may write its values in this
        // step.
        owner.m_lookReset = 1;
        effect->OnProcess();
        EXPECT_EQ(owner.m_lookFlags, c.flags) << c.id << " frame " << c.frame;
        if (c.step >= 0) {
            EXPECT_EQ(owner.m_lookLevel, c.step) << c.id << " frame " << c.frame;
        }
        if (c.arg >= 0) {
            // The row's flags choose the field that arg is compared with, tested in this order. Id
            // 446 has 0x20040: the bits 0x10, 0x400 and 0x4000 are clear and 0x20000 is set, so
            // its 10 is the colour level. Id 424 has 0x800 and falls through to the ring alpha,
            // 200.
            const int arg = c.flags & 0x10 ? owner.m_lookScaleIndex : c.flags & 0x400 ? owner.m_lookGrowIndex
                          : c.flags & 0x4000 ? owner.m_lookColorLevel : c.flags & 0x20000 ? owner.m_lookColorLevel
                                                                          : owner.m_lookRingAlpha;
            EXPECT_EQ(arg, c.arg) << c.id << " frame " << c.frame;
        }
        // The mask drops the top byte, so a row tells only the tint: 0xFF7832 is red 255, green
        // 120, blue 50, and 0xFFFFFF is no tint.
        EXPECT_EQ(owner.m_color & 0xFFFFFF, c.rgb) << c.id << " frame " << c.frame;
    }
}

TEST_F(EffectDispatch, AModifierStillSetWaitsWithItsValueExceptTheOneThatAlwaysWrites) {
    for (int id : {413, 425}) {
        CRenderObject owner;
        CEffect effect;
        effect.Init(&owner, id, 0.0f, 0.0f, 0.0f);
        effect.m_frame = 40;
        owner.m_lookReset = 0;  // the bits of the last step were not drawn yet
        // Each id finds its own bit still set, with a level of 5 that neither would have written.
        // Id 413 must leave the 5 alone, while id 425 must put its 10 over it.
        owner.m_lookFlags = id == 413 ? 0x20 : 0x1000;
        owner.m_lookLevel = 5;
        effect.OnProcess();
        EXPECT_EQ(owner.m_lookLevel, id == 413 ? 5 : 10) << id;
    }
}

TEST_F(EffectDispatch, TheDoubleKickTurnsItsOwnerBy750DegreesInWrappedSteps) {
    m_owner.m_angle = 0.0f;
    auto effect = Make(387);
    float turned = 0.0f, last = m_owner.m_angle;
    // The loop goes on after the turning is done, so a total above 750 would show that it did not
    // stop.
    for (int frame = 0; frame < 200; ++frame) {
        effect->OnProcess();
        float step = m_owner.m_angle - last;
        // The angle wraps, so a step over the full turn looks negative: from 350 to 20 is -330,
        // and adding 360 gives the true 30. This holds as long as one step is less than a whole
        // turn.
        if (step < 0.0f) step += 360.0f;
        turned += step;
        last = m_owner.m_angle;
        EXPECT_LE(m_owner.m_angle, 360.0f);
    }
    // Two whole turns and 30 degrees. The comparison is exact, so the steps must add up without
    // rounding.
    EXPECT_EQ(turned, 750.0f);
}

TEST_F(EffectDispatch, TheSuicideAnimationStandsAtTheTargetWhileTheOwnerStays) {
    m_owner.m_pos = {1.0f, 0.0f, 1.0f};
    auto effect = Make(185);
    const float target[3] = {40.0f, -3.0f, 50.0f};
    // The target travels as the address of its three floats, cast to the integer argument of the
    // message. It is sent before the first step so that the step already knows it.
    effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(target), 0, 0);
    effect->OnProcess();
    // The owner keeps its own 1, 1 although the target lies at 40, 50: only the animation is
    // placed there.
    EXPECT_EQ(m_owner.m_pos.x, 1.0f);
    EXPECT_EQ(m_owner.m_pos.z, 1.0f);
}

TEST_F(EffectDispatch, InlinePrimitivesStartAtTheEffectAndFollowTheirSetUp) {
    // Set before the launch, so that the start position checked below can only have come from the
    // owner.
    m_owner.m_pos = {10.0f, -2.0f, 30.0f};
    auto effect = Make(63);
    effect->OnProcess();
    // The effect's list and the world must each hold one entry before the first is read; both
    // checks stop the test otherwise.
    ASSERT_EQ(effect->m_primitives.size(), 1u);
    ASSERT_EQ(m_host.world.size(), 1u);
    auto* p = dynamic_cast<CEffectPrimitive*>(m_host.world[0].get());
    ASSERT_NE(p, nullptr);
    // The effect's last primitive and the world's object are one and the same, not two copies, so
    // what the effect sets up is what the world draws.
    EXPECT_EQ(p, effect->m_lastPrimitive);
    EXPECT_EQ(p->m_kind, 14);
    EXPECT_EQ(p->m_pos.x, 10.0f);
    EXPECT_EQ(p->m_pos.z, 30.0f);
    EXPECT_EQ(p->m_life, 250);
    EXPECT_EQ(p->m_radius, 13.5f);
    EXPECT_EQ(p->m_ownerOffset.y, -10.0f);
    EXPECT_EQ(p->m_alpha, 100.0f);
    ASSERT_NE(p->m_textures, nullptr);
    // Only the first step spawns.
    effect->OnProcess();
    // A second primitive here would mean that the spawning is not tied to the first frame.
    EXPECT_EQ(effect->m_primitives.size(), 1u);
}

}  // namespace
