// The effect object on its own: life and frames, the pass without logic
// ticks, the owner's drawing modifiers, the dispatch blocks, invalid ids,
// messages and what its end tells the owner and the primitives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "effect/EffectLifeTable.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/support/BoxRecorder.h"

namespace {

// An owner or a primitive that keeps what it was told.
struct Listener : CRenderObject {
    struct Got {
        CSceneObject* sender;
        int message;
    };
    std::vector<Got> got;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t, std::intptr_t, std::intptr_t) override {
        got.push_back({sender, message});
        return 0;
    }
    int Count(int message) const {
        return static_cast<int>(std::count_if(got.begin(), got.end(), [&](const Got& g) { return g.message == message; }));
    }
};

class EffectTest : public ::testing::Test {
protected:
    // An effect of the id on the owner; life -1 keeps the table's.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // Steps until the effect ends (at most limit steps); the number of steps it ran.
    static int StepsUntilEnd(CEffect& effect, int limit) {
        for (int step = 1; step <= limit; ++step)
            if (!effect.OnProcess()) return step;
        return -1;
    }
    EffectTestHost m_host;
    Listener m_owner;
};

// Every life the effect descriptions state, by id.
const std::pair<int, std::int32_t> kStatedLives[] = {
    {12, 40}, {30, 104}, {41, 999}, {49, 50}, {53, 50}, {54, 40}, {55, 40}, {56, 40}, {57, 40}, {58, 40}, {59, 40},
    {63, 250}, {65, 999}, {66, 999}, {68, 999}, {69, 9999}, {75, 999}, {76, 999}, {77, 999}, {78, 999}, {83, 999},
    {84, 999}, {85, 999}, {88, 999}, {91, 9999}, {92, 9999}, {95, 150}, {96, 9999}, {97, 9999}, {98, 300},
    {102, 9999}, {103, 999}, {106, 9999}, {107, 9999}, {108, 9999}, {111, 9999}, {113, 9999}, {114, 9999}, {120, 250},
    {124, 9999}, {127, 9999}, {129, 9999}, {130, 9999}, {131, 9999}, {132, 1000}, {133, 9999}, {134, 9999}, {136, 80},
    {145, 32797}, {153, 999}, {154, 999}, {155, 999}, {171, 10}, {172, 100}, {173, 100}, {174, 100}, {175, 100},
    {176, 100}, {177, 100}, {178, 100}, {179, 100}, {183, 9999}, {185, 9999}, {200, 99999999}, {202, 99999999},
    {204, 100}, {205, 100}, {206, 100}, {207, 100}, {208, 100}, {209, 100}, {210, 100}, {211, 100}, {218, 199},
    {219, 199}, {221, 150}, {226, 999}, {227, 999}, {228, 999999}, {234, 999}, {244, 499}, {245, 499}, {248, 200},
    {250, 9999}, {251, 150}, {253, 100}, {254, 99999999}, {255, 999}, {256, 999}, {257, 999}, {258, 999}, {262, 300},
    {264, 300}, {265, 300}, {266, 300}, {267, 16}, {269, 300}, {270, 300}, {271, 300}, {272, 300}, {273, 300},
    {274, 300}, {275, 300}, {276, 300}, {277, 29999}, {280, 29999}, {283, 29999}, {285, 29999}, {287, 29999},
    {290, 29999}, {292, 29999}, {294, 29999}, {300, 300}, {301, 99999999}, {302, 99999}, {303, 300}, {304, 200},
    {305, 90}, {306, 90}, {307, 36000}, {308, 200}, {309, 299}, {310, 300}, {311, 300}, {312, 100}, {313, 100},
    {314, 200}, {315, 9999}, {316, 200}, {317, 9999}, {318, 9999}, {319, 9999}, {320, 100}, {321, 99999999},
    {322, 36000}, {323, 36000}, {324, 36000}, {325, 100}, {326, 340}, {327, 340}, {328, 1000}, {329, 100}, {330, 200},
    {331, 300}, {332, 300}, {333, 99999999}, {334, 99999999}, {335, 99999999}, {336, 200}, {337, 200}, {338, 200},
    {339, 100}, {340, 3000}, {341, 9999}, {342, 1000}, {343, 1000}, {344, 100}, {345, 99999999}, {346, 99999999},
    {347, 9999}, {348, 1000}, {349, 99999999}, {350, 99999999}, {351, 99999999}, {352, 99999999}, {353, 99999999},
    {354, 99999999}, {355, 99999999}, {356, 99999999}, {357, 99999999}, {358, 4000}, {359, 4000}, {360, 4000},
    {361, 300}, {362, 99999999}, {363, 100}, {364, 100}, {365, 300}, {366, 200}, {367, 60}, {368, 99999},
    {369, 99999}, {370, 19999}, {371, 200}, {372, 200}, {373, 50}, {374, 29999}, {375, 99999}, {376, 200}, {377, 200},
    {378, 200}, {379, 200}, {380, 100}, {381, 99999999}, {382, 99999999}, {383, 200}, {384, 200}, {385, 200},
    {386, 250}, {387, 200}, {388, 200}, {389, 200}, {390, 250}, {391, 150}, {392, 200}, {393, 200}, {394, 99999},
    {395, 99999999}, {396, 99999999}, {397, 99999999}, {399, 200}, {400, 200}, {401, 200}, {402, 200}, {403, 100},
    {406, 200}, {407, 200}, {408, 200}, {409, 300}, {411, 300}, {412, 300}, {413, 50}, {414, 50}, {415, 100},
    {417, 100}, {419, 99999999}, {420, 99999}, {421, 99999}, {422, 99999}, {423, 99999}, {424, 99999999}, {425, 100},
    {426, 14}, {427, 99999999}, {432, 300}, {435, 100}, {436, 200}, {437, 3000}, {438, 100}, {440, 300}, {442, 9999},
    {444, 100}, {445, 500}, {446, 35}, {447, 340}, {448, 340}, {449, 60}, {450, 999}, {453, 99999}, {457, 100},
    {458, 35}, {459, 100}, {460, 100}, {461, 100}, {462, 200}, {463, 300}, {464, 100}, {465, 1000}, {466, 50},
    {474, 99999999}, {475, 99999999}, {476, 99999999}, {477, 99999999}, {478, 99999999}, {479, 99999999},
    {480, 99999999}, {481, 99999999}, {482, 99999999}, {483, 99999999}, {484, 99999999}, {487, 200}, {488, 400},
    {495, 300}, {496, 200}, {503, 500}, {504, 999999}, {506, 100}, {512, 300}, {513, 3000}, {514, 300}, {517, 29999},
    {518, 200}, {523, 300}, {524, 300}, {525, 300}, {526, 300}, {527, 300}, {528, 300}, {529, 300}, {530, 300},
    {531, 300}, {532, 300}, {533, 300}, {534, 300}, {535, 300}, {536, 300}, {543, 500}, {546, 200}, {547, 200},
    {551, 100}, {552, 100}, {553, 200}, {554, 200}, {555, 200}, {556, 50}, {561, 2000}, {562, 99999999}, {570, 100},
    {571, 100}, {572, 300}, {576, 100}, {577, 100}, {578, 100}, {579, 100}, {580, 100}, {583, 50}, {584, 100},
    {585, 100}, {586, 99999999}, {587, 100}, {588, 100}, {589, 100}, {604, 99999}, {610, 100}, {611, 100}, {612, 100},
    {617, 9999}, {621, 200}, {623, 300}, {624, 200}, {627, 300}, {629, 999999}, {630, 100}, {631, 100}, {632, 100},
    {633, 100}, {634, 23}, {637, 200}, {638, 23}, {639, 23}, {640, 23}, {641, 23}, {642, 23}, {643, 100}, {644, 100},
    {645, 100}, {647, 100}, {648, 100}, {665, 200}, {666, 100}, {669, 70}, {673, 99999999}, {675, 200}, {676, 300},
    {678, 99999999}, {679, 99999999}, {681, 36000}, {682, 100}, {683, 100}, {684, 100}, {685, 100}, {686, 100},
    {689, 99999999}, {690, 99999999}, {691, 99999999}, {692, 99999999}, {693, 99999999}, {694, 99999999},
    {696, 99999999}, {700, 36000}, {701, 99999999}, {702, 99999999}, {703, 99999999}, {707, 100}, {710, 99999999},
    {711, 99999999}, {712, 99999999}, {713, 99999999}, {714, 99999999}, {715, 99999999}, {716, 360}, {718, 90},
    {720, 300}, {723, 100}, {726, 300}, {729, 100}, {730, 100}, {733, 300}, {735, 999999}, {736, 999999},
    {737, 999999}, {738, 999999}, {739, 23}, {740, 23}, {741, 23}, {742, 23}, {743, 23}, {752, 9999}, {753, 300},
    {754, 9999}, {755, 99999999}, {758, 99999999}, {759, 99999999}, {760, 99999999}, {761, 99999999}, {762, 99999999},
    {763, 99999999}, {764, 99999999}, {765, 99999999}, {766, 99999999}, {767, 99999999}, {769, 200}, {770, 300},
    {782, 200}, {783, 29999}, {784, 29999}, {785, 300}, {786, 100}, {787, 200}, {788, 99999999}, {789, 99999999},
    {790, 99999999}, {791, 200}, {793, 100}, {794, 300}, {796, 1999}, {797, 300}, {798, 999}, {800, 999}, {802, 2999},
    {804, 600}, {805, 40}, {806, 100}, {807, 999}, {809, 99999999}, {810, 999}, {811, 200}, {820, 300},
    {821, 99999999}, {827, 29999}, {828, 29999}, {829, 29999}, {830, 100}, {831, 100}, {832, 2000}, {833, 999999},
    {835, 300}, {836, 300}, {838, 99999999}, {839, 99999999}, {840, 100}, {841, 100}, {842, 100}, {843, 100},
    {844, 100}, {845, 100}, {846, 99999999}, {849, 500}, {851, 300}, {852, 300}, {853, 400}, {854, 300}, {856, 29999},
    {857, 1000}, {858, 300}, {859, 300}, {860, 29999}, {861, 400}, {862, 300}, {863, 300}, {864, 100}, {865, 400},
    {866, 400}, {867, 400}, {868, 400}, {869, 300}, {870, 400}, {871, 400}, {872, 400}, {873, 400}, {874, 400},
    {875, 400}, {876, 400}, {877, 400}, {878, 400}, {879, 99999999}, {880, 99999999}, {882, 500}, {883, 9999},
    {884, 500}, {889, 300}, {891, 100}, {892, 100}, {893, 300}, {895, 500}, {896, 500}, {897, 500}, {899, 999},
    {901, 500}, {902, 1000}, {903, 400}, {904, 300}, {907, 300}, {908, 500}, {909, 500}, {910, 500}, {911, 60},
    {912, 1000}, {913, 100}, {915, 140}, {916, 2000}, {917, 2000}, {918, 2000}, {919, 1000}, {920, 40}, {921, 1000},
    {922, 140}, {923, 500}, {927, 140}, {928, 200}, {929, 2000}, {931, 500}, {933, 99999999}, {935, 100},
    {940, 99999999}, {941, 500}, {943, 2000}, {944, 100}, {946, 99999999}, {947, 100}, {948, 100}, {949, 100},
    {950, 100}, {951, 100}, {952, 100}, {953, 100}, {954, 100}, {955, 100}, {956, 100}, {957, 100}, {958, 100},
};

TEST(EffectLifeTable, EveryStatedLifeIsTakenExactly) {
    for (const auto& stated : kStatedLives) EXPECT_EQ(EffectLifeOf(stated.first), stated.second) << stated.first;
    std::set<int> zeros;
    for (int id = 0; id < kEffectLifeCount; ++id) {
        EXPECT_GE(g_effectLifeTable[id], 0) << id;
        if (g_effectLifeTable[id] == 0) zeros.insert(id);
    }
    EXPECT_EQ(zeros, (std::set<int>{161, 184, 198}));
    // The weather, map ambience and fireworks last until the weather controller or the map ends them.
    for (int weather : {162, 163, 229, 230, 233, 297, 301, 333, 515, 516, 592, 697, 698, 945})
        EXPECT_EQ(EffectLifeOf(weather), 99999999) << weather;
    // The sight effects' intervals.
    EXPECT_EQ(EffectLifeOf(22), 270);
    EXPECT_EQ(EffectLifeOf(33), 200);
    for (int outside : {-1, kEffectLifeCount, 60000}) EXPECT_EQ(EffectLifeOf(outside), 0) << outside;
}

TEST_F(EffectTest, InitTakesTheOwnerTheTableAndTheOffset) {
    m_owner.m_pos = {10.0f, -3.0f, 20.0f};
    m_owner.m_angle = 135.0f;
    CEffect effect;
    effect.Init(&m_owner, 145, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(effect.m_effectId, 145);
    EXPECT_EQ(effect.m_owner, &m_owner);
    EXPECT_EQ(effect.m_pos.x, 10.0f);
    EXPECT_EQ(effect.m_pos.z, 20.0f);
    EXPECT_EQ(effect.m_direction, 135.0f);
    EXPECT_EQ(effect.m_life, g_effectLifeTable[145]);
    EXPECT_EQ(effect.m_target.x, 1.0f);
    EXPECT_EQ(effect.m_target.y, 2.0f);
    EXPECT_EQ(effect.m_target.z, 3.0f);
    EXPECT_EQ(effect.m_frame, 0);
}

TEST_F(EffectTest, AnEffectRunsItsLifeInStepsAndAtLeastOnce) {
    const struct {
        int id, life, steps;
    } cases[] = {
        {105, 0, 1}, {105, 1, 1}, {105, 3, 3}, {310, 5, 5}, {600, 2, 2},
        // Ids past the table have no life entry: one step, no error.
        {1000, kUnlistedEffectLife, 1},
    };
    for (const auto& c : cases) {
        auto effect = Make(c.id, c.life);  // short lives, so that the count of steps shows
        EXPECT_EQ(StepsUntilEnd(*effect, 10), c.steps) << c.id << " life " << c.life;
        EXPECT_EQ(effect->m_frame, c.steps) << c.id;
    }
}

TEST_F(EffectTest, APassWithoutTicksStepsOnlyTheAlwaysStepIds) {
    const struct {
        int id;
        bool steps;
    } cases[] = {{105, false}, {37, true}, {470, true}, {300, false}, {312, true}, {530, true}, {600, false},
                 {940, true}};
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        m_host.ticks = 0;
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        EXPECT_EQ(effect->m_frame, c.steps ? 2 : 0) << c.id;
        m_host.ticks = 3;
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        EXPECT_EQ(effect->m_frame, c.steps ? 3 : 1) << c.id;
    }
}

TEST_F(EffectTest, AStepWithTicksClearsTheOwnersDrawnModifiers) {
    const struct {
        int ticks;
        std::uint8_t shown;
        std::uint32_t flagsAfter;
    } cases[] = {{1, 1, 0}, {1, 0, 0x4001}, {0, 1, 0x4001}};
    for (const auto& c : cases) {
        auto effect = Make(37);  // steps on passes without ticks too
        m_owner.m_lookFlags = 0x4001;
        m_owner.m_lookReset = c.shown;
        m_host.ticks = c.ticks;
        effect->OnProcess();
        EXPECT_EQ(m_owner.m_lookFlags, c.flagsAfter) << c.ticks << " " << int{c.shown};
        EXPECT_EQ(m_owner.m_lookReset, c.flagsAfter == 0 ? 0 : c.shown) << c.ticks;
    }
}

// Ids come from the server: no box inside the logic tick (the trace reports them).
TEST_F(EffectTest, IdsWithoutACaseEndAtTheirFirstStepWithoutABox) {
    for (int id : {19, 243, -1}) {
        BoxRecorder boxes;
        auto effect = Make(id);
        EXPECT_FALSE(effect->OnProcess()) << id;
        EXPECT_EQ(effect->m_frame, 0) << id;
        EXPECT_TRUE(boxes.Texts().empty()) << id;
    }
}

// A block whose step reports an end, as an STR step does once its animation is over.
struct EndingBlocks : CEffect {
    bool ProcessIdBlock300() override { return false; }
    bool ProcessIdBlock491() override { return false; }
};

TEST_F(EffectTest, TheBlocksResultDoesNotEndTheEffect) {
    for (int id : {300, 373, 491, 958}) {
        EndingBlocks effect;
        effect.Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        effect.m_life = 4;
        EXPECT_EQ(StepsUntilEnd(effect, 10), 4) << id;
    }
}

TEST_F(EffectTest, PresetsSetTheLevelTheColourOrTheLife) {
    const struct {
        std::intptr_t a, b, c;
        int level, life;
        C3dVector pos;
    } cases[] = {
        {60, 0, 0, 50, 9, {1, 1, 1}},
        {50, 0, 0, 50, 9, {1, 1, 1}},
        {7, 243, 100, 7, 9, {1, 1, 1}},
        {0xFFFF, 128, 0, 0, 9, {250, 150, 150}},
        {0xFFFF, 250, 0, 0, 9, {200, 200, 0}},
        {0xFFFF, 169, 0, 0, 9, {180, 180, 250}},
        {0xFFFF, 243, 100, 0, 100, {250, 250, 250}},
        {0xFFFF, 824, 0, 0, 9, {250, 250, 250}},
        {0xFFFF, 5, 0, 0, 9, {1, 1, 1}},
        {0xFFFE, 128, 0, 0, 9, {-1, -1, -1}},
        {0xFFFE, 130, 0, 0, 9, {-2, -2, -2}},
        {0xFFFE, 169, 0, 0, 9, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        auto effect = Make(105, 9);  // a life apart from the 100 that preset 243 sets
        effect->m_pos = {1, 1, 1};
        effect->SendMsg(nullptr, AM_EFFECT_PRESET, c.a, c.b, c.c);
        EXPECT_EQ(effect->m_level, c.level) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_life, c.life) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.x, c.pos.x) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.y, c.pos.y) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.z, c.pos.z) << c.a << " " << c.b;
    }
}

TEST_F(EffectTest, Preset243EndsTheEffectWhenItsFramesReachTheGivenLife) {
    auto effect = Make(105, 99999999);  // a long life that the preset shortens
    effect->SendMsg(nullptr, AM_EFFECT_PRESET, 0xFFFF, 243, 100);
    EXPECT_EQ(StepsUntilEnd(*effect, 1000), 100);
}

TEST_F(EffectTest, MessagesSetTargetVelocityParametersAndLife) {
    auto effect = Make(105);
    const float target[3] = {1.0f, 2.0f, 3.0f}, velocity[3] = {4.0f, 5.0f, 6.0f};
    const float params[4] = {7.0f, 8.0f, 9.0f, 10.0f};
    effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(target), 0, 0);
    EXPECT_EQ(effect->m_target.z, 3.0f);
    EXPECT_EQ(effect->m_velocity.x, 0.0f);
    effect->SendMsg(nullptr, AM_SET_TARGET_POS, 0, reinterpret_cast<std::intptr_t>(velocity), 0);
    EXPECT_EQ(effect->m_target.z, 3.0f);
    EXPECT_EQ(effect->m_velocity.y, 5.0f);
    effect->SendMsg(nullptr, AM_SET_EFFECT_PARAMS, reinterpret_cast<std::intptr_t>(params), 0, 0);
    EXPECT_EQ(effect->m_param[3], 10.0f);
    effect->SendMsg(nullptr, AM_HELD_EFFECT_PARAM, 2, 0, 0);
    EXPECT_EQ(StepsUntilEnd(*effect, 10), 2);
}

TEST_F(EffectTest, DroppingPrimitives) {
    Listener a, b, stranger;
    auto effect = Make(105);
    effect->m_primitives = {&a, &b};
    effect->SendMsg(&stranger, AM_DROP_PRIMITIVES, 0, 0, 0);
    EXPECT_EQ(effect->m_primitives, (std::vector<CSceneObject*>{&a, &b}));
    effect->SendMsg(&a, AM_DROP_PRIMITIVES, 0, 0, 0);
    EXPECT_EQ(effect->m_primitives, (std::vector<CSceneObject*>{&b}));
    EXPECT_TRUE(a.got.empty());
    effect->SendMsg(nullptr, AM_DROP_PRIMITIVES, 1, 0, 0);
    EXPECT_TRUE(effect->m_primitives.empty());
    EXPECT_EQ(b.Count(AM_OWNER_GONE), 1);
}

TEST_F(EffectTest, TheEndTellsThePrimitivesAndTheOwnerOnce) {
    Listener a, b;
    auto effect = Make(105);
    effect->m_primitives = {&a, &b};
    CEffect* sender = effect.get();
    effect.reset();
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].message, AM_OWNER_GONE);
    EXPECT_EQ(a.got[0].sender, nullptr);
    EXPECT_EQ(b.Count(AM_OWNER_GONE), 1);
    ASSERT_EQ(m_owner.got.size(), 1u);
    EXPECT_EQ(m_owner.got[0].message, AM_EFFECT_ENDED);
    EXPECT_EQ(m_owner.got[0].sender, sender);
}

TEST_F(EffectTest, AnEffectWhoseOwnerIsGoneEndsAndTellsNoOne) {
    auto effect = Make(105);
    EXPECT_TRUE(effect->OnProcess());
    effect->SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_EQ(effect->m_frame, 1);
    effect.reset();
    EXPECT_TRUE(m_owner.got.empty());

    CEffect ownerless;
    ownerless.Init(nullptr, 105, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(ownerless.OnProcess());
}

}  // namespace
