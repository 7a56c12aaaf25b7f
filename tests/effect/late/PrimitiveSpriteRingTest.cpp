// The sprite ring kind: four places of a ring drifting out, each layer of the
// ACT frame drawn plainly and widened behind as a glow, coloured by scheme.
// It reads a sprite written into the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/actor/ActorFixture.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tools/writers/SpriteWriter.h"

namespace {

using SpriteRingKindTest = PrimitiveFixture;

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

// Runs the same four records once per colour scheme: ten ticks check the motion, then one render
// is captured as quads, in which a layer's plain copy comes first and its glow second.
TEST_F(SpriteRingKindTest, SpriteRingDriftsOutAndDrawsEachLayerWithAWiderGlow) {
    // One 8 x 8 layer tinted (0x80, 0xC0, 0x40).
    ActWriterDoc doc;
    ActWriterMotion motion;
    ActWriterClip clip;
    // The red byte is the lowest here, so 0xFF40C080 is alpha 255, red 0x80, green 0xC0, blue
    // 0x40, and comes out as 0x80C040 in the quad's colour.
    clip.rgba = 0xFF40C080u;
    motion.clips.push_back(clip);
    motion.attach.push_back({0, 0, 0});
    doc.actions.assign(1, {motion});
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = 0xFFFFFF;
    WriteDataFile("qvp_sprite_ring.spr", WriteSpr(0x201, {{8, 8, std::vector<std::uint8_t>(64, 1)}}, {}, palette));
    WriteDataFile("qvp_sprite_ring.act", WriteAct(doc));
    // The lambda below captures nothing, so it reaches the local vector through this static
    // pointer.
    static std::vector<SpriteQuad>* sink = nullptr;
    std::vector<SpriteQuad> quads;
    sink = &quads;
    SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int) { sink->push_back(q); });

    struct Case {
        std::uint8_t scheme;
        std::uint32_t mainRgb, glowRgb;
    };
    // Scheme 0 keeps the layer's tint on the main copy only, 1 replaces it on both copies, and 4
    // keeps it on both.
    const Case cases[] = {{0, 0x80C040, 0x803737}, {1, 0x3737FF, 0x3737FF}, {4, 0x80C040, 0x80C040}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(167);
        p.SetSprRes("qvp_sprite_ring.spr");
        p.SetActRes("qvp_sprite_ring.act");
        ASSERT_NE(p.GetSprRes(), nullptr);
        p.m_flags = 0x200;
        p.m_loop = 1;
        p.m_life = 1000;
        for (int k = 0; k < 4; ++k) {
            EffectRing& ring = p.m_ring[k];
            // Record 3 stays inactive to show that this stops the drift but not the drawing: 4
            // records x 2 copies give the 8 quads expected below.
            ring.active = k == 3 ? 0 : 1;
            ring.startAngle = static_cast<std::int16_t>(90 * k);
            ring.segValue[0] = 0.3f;
            // Places record k on a circle of radius 5 at 90 * k degrees; record 0 starts at x = 5
            // and reaches 8 after ten ticks.
            ring.pointA = {5.0f * g_cosTable[90 * k], -5.0f, 5.0f * g_sinTable[90 * k]};
            ring.segDone[0] = c.scheme;
        }
        p.SyncSubEntries();
        Ticks(p, 10);
        EXPECT_FLOAT_EQ(p.m_ring[0].pointA.x, 5.0f + 0.3f * 10.0f) << "out by 0.3 a tick";
        EXPECT_FLOAT_EQ(p.m_ring[3].pointA.z, 5.0f * g_sinTable[270]) << "an inactive record holds still";
        // The vector is shared by all the cases, so quads left from the previous scheme would
        // break the count and the indices 0 and 1.
        quads.clear();
        m_renderer.ClearRenderLists();
        p.Render(m_view);
        ASSERT_EQ(quads.size(), 8u) << "each of the four records, drawn and glowing";
        const SpriteQuad& main = quads[0];
        const SpriteQuad& glow = quads[1];
        EXPECT_EQ(main.color & 0xFFFFFFu, c.mainRgb) << int{c.scheme};
        EXPECT_EQ(glow.color & 0xFFFFFFu, c.glowRgb) << int{c.scheme};
        // Integer division truncates 216.75 to 216.
        EXPECT_EQ(main.color >> 24, 255u * 85 / 100) << "0.85 of the layer's alpha";
        EXPECT_EQ(glow.color >> 24, 127u) << "half the layer's alpha";
        EXPECT_FLOAT_EQ(glow.top, main.top - 4.0f);
        EXPECT_FLOAT_EQ(glow.bottom, main.bottom + 4.0f);
        EXPECT_FLOAT_EQ(std::fabs(glow.right - glow.left), std::fabs(main.right - main.left) + 8.0f);
        EXPECT_LT(glow.topRhw, main.topRhw + 0.0002f);
        EXPECT_GT(glow.topRhw, main.topRhw) << "just behind the main copy";
    }
    // The hook writes to a vector local to this test, so it is removed before that vector is
    // destroyed.
    SetSpriteQuadSink(nullptr);
}

}  // namespace
