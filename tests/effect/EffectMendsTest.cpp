// Lives the scripts rely on, the rising ring of effect 773, the flasher's
// alpha keys, record ages held at the top of their range and quad alphas
// clamped where the quad is made.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "session/tables/EffectLifeTable.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"

namespace {

TEST(EffectLives, IdsWhoseScriptsLastKeepTheirLives) {
    const struct {
        int id;
        std::int32_t life;
    } cases[] = {
        {164, 999999999},                                                     // the icon column
        {201, 99999999}, {398, 99999999}, {680, 99999999}, {881, 99999999},  // endless circles
        {200, 99999999}, {397, 99999999}, {679, 99999999}, {880, 99999999},  // their siblings
        {159, 9999},     {160, 9999},                                         // markers folding at 9998
        {295, 999},      {296, 999},                                          // chat outbursts
        {439, 300},      {512, 300},      {623, 300},      {835, 300},        // paired lines
        {105, 100},                                                           // stated nowhere
    };
    for (const auto& c : cases) EXPECT_EQ(EffectLifeOf(c.id), c.life) << c.id;
}

using EffectMends = ScriptFamilyTest;

TEST_F(EffectMends, Effect773RisesAsType0) {
    auto effect = Make(773);
    effect->OnProcess();
    const auto rings = OfKind(31);
    ASSERT_EQ(rings.size(), 1u);
    for (const EffectRing& ring : rings[0]->m_ring) EXPECT_EQ(ring.facing, 0);
}

// At age 40 the flash is set to 200 under a ceiling of 120, so it shows at 120 from there on.
TEST_F(EffectMends, TheFlashersAlphaKeysSetAlphaThenCeiling) {
    auto effect = Make(99);
    effect->OnProcess();
    const auto quads = OfKind(15);
    ASSERT_EQ(quads.size(), 1u);
    CEffectPrimitive& flash = *quads[0];
    while (flash.m_age < 41) ASSERT_TRUE(flash.OnProcess());
    EXPECT_EQ(flash.m_alphaMax, 120.0f);
    EXPECT_LE(flash.m_alpha, 200.0f);
    EXPECT_GE(flash.m_alpha, 120.0f);
}

using PrimitiveMends = PrimitiveFixture;

// Kinds whose records age on every tick: an age at the top of its range stays there (no overflow).
TEST_F(PrimitiveMends, RecordAgesStopAtTheTop) {
    for (int kind : {23, 24, 31, 36, 41, 50, 51, 57, 60, 63, 65, 107, 108, 113, 118}) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = INT_MAX;
        for (EffectRing& ring : p.m_ring) {
            ring.active = 1;
            ring.age = INT_MAX;
        }
        p.OnProcess();
        for (const EffectRing& ring : p.m_ring) EXPECT_GE(ring.age, 0) << kind;
    }
}

// A raw alpha above 255 draws opaque, a negative one transparent: not their low 8 bits.
TEST_F(PrimitiveMends, QuadAlphasAreClampedWhereTheQuadIsMade) {
    CEffectPrimitive& p = Spawn(24);
    const C3dVector a{-5.0f, -5.0f, 0.0f}, b{5.0f, -5.0f, 0.0f}, c{5.0f, 5.0f, 0.0f}, d{-5.0f, 5.0f, 0.0f};
    const struct {
        std::int16_t alpha;
        std::uint32_t shown;
    } cases[] = {{300, 255}, {256, 255}, {255, 255}, {128, 128}, {0, 0}, {-1, 0}};
    for (const auto& k : cases) {
        m_renderer.ClearRenderLists();
        int count = 0;
        p.AddQuad(count, k.alpha, a, b, c, d, m_view, 1, 0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        ASSERT_EQ(count, 2) << k.alpha;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse >> 24, k.shown) << k.alpha;
        EXPECT_EQ(p.m_tri[1].v[2].diffuse >> 24, k.shown) << k.alpha;
    }
}

}  // namespace
