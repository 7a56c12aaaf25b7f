// The effect anchor: one effect at a place for a number of frames.
#include "actor/world/EffectAnchor.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Checks that an anchor, itself unseen, starts its effect at launch and ends after its life in
// frames, and that a message it does not handle itself reaches the carrier, which drops the
// effect.
TEST_F(ActorTest, EffectAnchorCarriesItsEffectForItsLife) {
    struct Case {
        std::intptr_t life;
        int frames;
        std::vector<int> effectGot;
    };
    // A life of 0 becomes 300 frames; of these three, only 333 also sends the effect a position
    // message.
    const Case cases[] = {{0, 300, {}}, {10, 10, {}}, {333, 333, {AM_SET_TARGET_POS}}};
    for (const Case& c : cases) {
        host.launched.clear();
        host.objects.clear();
        CEffectAnchor anchor;
        C3dVector at{5, 6, 7};
        anchor.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 88, c.life, 2.5f);
        EXPECT_EQ(anchor.m_visible, 0);
        EXPECT_FLOAT_EQ(anchor.m_pos.y, 6.0f);
        EXPECT_EQ(anchor.m_life, c.frames);
        EXPECT_EQ(host.launched, std::vector<int>{88});
        EXPECT_EQ(host.Effect(0)->received, c.effectGot) << c.life;
        // The anchor is still alive at exactly its life and ends one frame later.
        clock.Advance(static_cast<std::uint32_t>(c.frames) * 24);
        EXPECT_TRUE(anchor.OnProcess()) << c.life;
        clock.Advance(24);
        EXPECT_FALSE(anchor.OnProcess()) << c.life;
    }
}

TEST_F(ActorTest, EffectAnchorHandsOtherMessagesToTheCarrier) {
    CEffectAnchor anchor;
    C3dVector at;
    anchor.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 88, 0, 0.0f);
    anchor.Launch(nullptr, AM_END_EFFECT, 88, 0, 0, 0.0f);
    EXPECT_FALSE(anchor.HasEffect(88));
    // Ending effect 88 takes it off the anchor and tells the effect that its owner is gone.
    EXPECT_EQ(host.Effect(0)->received, std::vector<int>{AM_OWNER_GONE});
}

}  // namespace
