// Random draws taken in the order the effects use them, checked where the
// order of argument and operand evaluation differs from the native build's:
// the Windows build's compiler takes a call's arguments from the right, so a
// call or an expression that makes two draws shows its order only there. A
// fixed seed gives the draws; the test takes them in order itself.
#include <gtest/gtest.h>

#include <cstdint>

#include "actor/ActorHost.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"

namespace {

using EffectDrawOrder = ScriptFamilyTest;

// The single band's start angle is drawn before its alpha.
TEST_F(EffectDrawOrder, TheSingleBandDrawsItsStartAngleFirst) {
    SeedActorRandom(77);
    const int angle = ActorRandom() % 360;
    const int alpha = ActorRandom() % 100;
    ASSERT_NE(angle, alpha);
    SeedActorRandom(77);
    auto effect = Make(239);
    effect->OnProcess();
    const auto bands = OfKind(36);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->m_ring[0].startAngle, angle);
    EXPECT_EQ(bands[0]->m_ring[0].alpha, alpha);
}

using PrimitiveDrawOrder = PrimitiveFixture;

// The blue shard draws its red before its green, each 40-50, on every draw; the faces it hands over carry
// the colour.
TEST_F(PrimitiveDrawOrder, TheBlueShardDrawsRedBeforeGreen) {
    CEffectPrimitive& shard = Spawn(9);
    shard.m_ring[0].segDone[0] = 3;
    shard.m_size = 2.0f;
    shard.m_heightSize = 6.0f;
    for (std::uint32_t seed : {77u, 5u, 1234u}) {
        SeedActorRandom(seed);
        const std::uint32_t red = 40 + ActorRandom() % 11;
        const std::uint32_t green = 40 + ActorRandom() % 11;
        if (red == green) continue;
        SeedActorRandom(seed);
        const int faces = Draw(shard);
        ASSERT_GT(faces, 0) << seed;
        const std::uint32_t argb = 0xFF000000u | red << 16 | green << 8 | 0xFFu;
        EXPECT_EQ(shard.m_argb, argb) << seed;
        // The faces handed to the renderer, in the primitive's own buffer.
        for (int i = 0; i < faces; ++i) EXPECT_EQ(shard.m_tri[i].v[0].diffuse, argb) << seed << " face " << i;
    }
}

}  // namespace
