// Launching, holding and ending carried effects, and the world cursor.
#include "actor/EffectCarrier.h"
#include "actor/WorldCursor.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Exercises a CEffectCarrier through direct LaunchEffect calls and through messages, then checks
// both sides: the carrier's list and held slots, and the fake effects the host collected in launch
// order, whose received lists show what they were told. AM_OWNER_GONE is how an ended effect
// learns that its carrier let go of it, whether through a message, a new hold or the carrier's
// destruction. The last test drives CWorldCursor by messages and ticks.
struct LaunchCase {
    int id;
    bool effectsOn;
    int playerObject;
    bool launched;
};

TEST_F(ActorTest, LaunchEffectFollowsTheOptionTheAlwaysListAndThePlayerRule) {
    const LaunchCase cases[] = {
        {35, false, 0, true},     {61, false, 0, false},   {61, true, 0, true},     {478, false, 0, true},
        {718, false, 0, true},    {60000, true, 0, true},  {60001, true, 0, false}, {-1, true, 0, false},
        {166, true, 0, false},    {166, true, 1, true},
    };
    for (const LaunchCase& c : cases) {
        CEffectCarrier carrier;
        carrier.m_isPlayerObject = c.playerObject;
        host.showEffects = c.effectsOn;
        EXPECT_EQ(carrier.LaunchEffect(c.id) != nullptr, c.launched) << c.id;
        EXPECT_EQ(carrier.HasEffect(c.id), c.launched) << c.id;
    }
}

TEST_F(ActorTest, LaunchRotatesTheOffsetAndKeepsTheHistoryNewestFirst) {
    CEffectCarrier carrier;
    // The history is read through a static getter and may hold ids from earlier tests. Eight
    // launches plus the ninth fill all eight entries read below and push id 1 out of them.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8}) carrier.LaunchEffect(id);
    // At 90 degrees the cosine is 0 and the sine 1, so x' = 0*10 - 1*0 = 0 and z' = 0*0 + 1*10 =
    // 10, while y stays at -3.
    auto* effect = static_cast<FakeEffect*>(carrier.LaunchEffect(9, 10.0f, -3.0f, 0.0f, 90));
    ASSERT_NE(effect, nullptr);
    // x' = cos a x - sin a z, z' = cos a z + sin a x.
    EXPECT_NEAR(effect->offset.x, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(effect->offset.y, -3.0f);
    EXPECT_NEAR(effect->offset.z, 10.0f, 1e-5);
    const std::uint16_t* history = CEffectCarrier::GetLaunchHistory();
    EXPECT_EQ(std::vector<int>(history, history + 8), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(host.objects.size(), 9u);
}

TEST_F(ActorTest, HoldEffectRestartsAndKeepsOneHeldEffect) {
    CEffectCarrier carrier;
    carrier.SendMsg(nullptr, AM_HOLD_EFFECT, 40, 7, 0);
    carrier.SendMsg(nullptr, AM_HOLD_EFFECT, 40, 8, 0);
    int carried = 0;
    for (const auto& e : carrier.m_effects) carried += e.effect && e.id == 40;
    EXPECT_EQ(carried, 1);
    ASSERT_NE(carrier.m_heldEffectA, nullptr);
    const auto* held = static_cast<FakeEffect*>(carrier.m_heldEffectA);
    EXPECT_EQ(held->received, (std::vector<int>{AM_HELD_EFFECT_PARAM}));
    // The earlier copies were told their owner is gone.
    for (std::size_t i = 0; i + 1 < host.objects.size(); ++i)
        EXPECT_EQ(host.Effect(i)->received.back(), AM_OWNER_GONE) << i;

    carrier.SendMsg(nullptr, AM_HOLD_EFFECT2, 41, 1, 0);
    CSceneObject* b = carrier.m_heldEffectB;
    // The second slot ignores a repeated hold, unlike AM_HOLD_EFFECT above, which ends the old
    // copy and launches a new one.
    carrier.SendMsg(nullptr, AM_HOLD_EFFECT2, 41, 2, 0);
    EXPECT_EQ(carrier.m_heldEffectB, b);  // launched only once
    // The message carries no id; the carrier finds effect 41 through its held slot and also drops
    // it from the list.
    carrier.SendMsg(nullptr, AM_END_HELD_EFFECT2, 0, 0, 0);
    EXPECT_EQ(carrier.m_heldEffectB, nullptr);
    EXPECT_FALSE(carrier.HasEffect(41));
}

TEST_F(ActorTest, EndEffectEndsOneAtATimeAndIgnoresUnknownIds) {
    CEffectCarrier carrier;
    carrier.LaunchEffect(50);
    carrier.LaunchEffect(50);
    carrier.LaunchEffect(51);
    carrier.SendMsg(nullptr, AM_END_EFFECT, 99, 0, 0);
    EXPECT_EQ(carrier.m_effects.size(), 3u);
    carrier.SendMsg(nullptr, AM_END_EFFECT, 50, 0, 0);
    EXPECT_TRUE(carrier.HasEffect(50));
    carrier.SendMsg(nullptr, AM_END_EFFECT, 50, 0, 0);
    EXPECT_FALSE(carrier.HasEffect(50));
    EXPECT_EQ(host.Effect(0)->received, (std::vector<int>{AM_OWNER_GONE}));

    // The query value is both input and output: an id the carrier holds is overwritten with -1,
    // and an id it lacks is left as it was.
    std::int32_t query = 51;
    carrier.SendMsg(nullptr, AM_QUERY_EFFECT, reinterpret_cast<std::intptr_t>(&query), 0, 0);
    EXPECT_EQ(query, -1);
    query = 50;
    carrier.SendMsg(nullptr, AM_QUERY_EFFECT, reinterpret_cast<std::intptr_t>(&query), 0, 0);
    EXPECT_EQ(query, 50);

    // An effect that ends itself leaves the list.
    carrier.SendMsg(host.Effect(2), AM_EFFECT_ENDED, 0, 0, 0);
    // The ended effect is identified by the sender, here the third one launched, since all message
    // values are 0.
    EXPECT_FALSE(carrier.HasEffect(51));
}

TEST_F(ActorTest, ACarrierThatGoesEndsItsEffects) {
    {
        // The inner scope runs the carrier's destructor, while the host keeps the effects alive
        // for the check after it.
        CEffectCarrier carrier;
        carrier.SendMsg(nullptr, AM_HOLD_EFFECT, 60, 0, 0);
        carrier.LaunchEffect(61);
    }
    for (const auto& object : host.objects)
        EXPECT_EQ(static_cast<FakeEffect*>(object.get())->received.back(), AM_OWNER_GONE);
}

TEST_F(ActorTest, WorldCursorIsPlacedColouredAndHiddenOnTheThirdTick) {
    host.ground = -4.0f;
    CWorldCursor cursor;
    EXPECT_EQ(cursor.m_visible, 0);
    EXPECT_EQ(cursor.m_isCursor, 1);
    const float xz[2] = {12.0f, 34.0f};
    cursor.SendMsg(nullptr, AM_CURSOR_PLACE, reinterpret_cast<std::intptr_t>(xz), 1, 0);
    EXPECT_EQ(cursor.m_visible, 1);
    EXPECT_EQ(cursor.m_color, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(cursor.m_pos.y, -4.0f);
    EXPECT_FLOAT_EQ(cursor.m_pos.z, 34.0f);
    // The count is in ticks: the cursor survives two and goes on the third. A count of 0, sent at
    // the end, hides it without any tick.
    cursor.SendMsg(nullptr, AM_CURSOR_HIDE_AFTER, 3, 0, 0);
    EXPECT_TRUE(cursor.OnProcess());
    EXPECT_TRUE(cursor.OnProcess());
    EXPECT_EQ(cursor.m_visible, 1);
    EXPECT_TRUE(cursor.OnProcess());
    EXPECT_EQ(cursor.m_visible, 0);
    cursor.SendMsg(nullptr, AM_CURSOR_PLACE, reinterpret_cast<std::intptr_t>(xz), 0, 0);
    EXPECT_EQ(cursor.m_color, 0xFFFFFFFFu);
    cursor.SendMsg(nullptr, AM_CURSOR_HIDE_AFTER, 0, 0, 0);
    EXPECT_EQ(cursor.m_visible, 0);
}

}  // namespace
