// Effect primitives through the real device under Wine: falling rain streaks,
// sinking snow-flake sprites and a ring effect's four rising bands, each frame kept as an artifact and
// looked at for the pixels it should light.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/actor/ActorFixture.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/ui/ScreenShot.h"
#include "tools/writers/ActorSpriteWriter.h"

namespace {

// Pixels brighter than the black background in every channel.
int LitPixels(const Readback& frame, int floor) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = frame.At(x, y);
            // The comparison is strict and needs all three channels: with a floor of 120, 0x797979
            // counts, while 0x787878 and a pure blue 0x0000FF do not.
            n += static_cast<int>((p >> 16) & 0xFF) > floor && static_cast<int>((p >> 8) & 0xFF) > floor &&
                 static_cast<int>(p & 0xFF) > floor;
        }
    return n;
}

// Holds one effect and the primitives attached to it. m_prims is declared last, so it is destroyed
// before the effect its entries point to.
class PrimitiveScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(51);
        m_effect.Init(&m_owner, 12, 0.0f, 0.0f, 0.0f);
        // Primitives fade out as their owner nears its end, so the effect gets a life far beyond
        // the ticks run here.
        m_effect.m_life = 100000;
    }
    void TearDown() override {
        for (auto& p : m_prims) p->m_owner = nullptr;
    }
    CEffectPrimitive& Spawn(int kind, const C3dVector& at) {
        // Each primitive has its own heap allocation, so a returned reference survives growth of
        // the vector; it dangles after m_prims.clear().
        m_prims.push_back(std::make_unique<CEffectPrimitive>());
        CEffectPrimitive& p = *m_prims.back();
        p.Init(&m_effect, kind, 0.0f, 0.0f, 0.0f);
        p.m_pos = at;
        p.m_life = 100000;
        return p;
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i)
            for (auto& p : m_prims) p->OnProcess();
    }
    bool Shot(ScreenShot& shot, const C3dMatrix& view, const char* name, Readback& frame) {
        // Emptied first, so a shot shows only the primitives now in m_prims and not the faces of
        // the shot before.
        g_renderer->ClearRenderLists();
        for (auto& p : m_prims) p->Render(view);
        return shot.Take(name, &frame);
    }

    EffectTestHost m_host;
    CRenderObject m_owner;
    CEffect m_effect;
    std::vector<std::unique_ptr<CEffectPrimitive>> m_prims;
};

TEST_F(PrimitiveScreenTest, RainFallsSnowSinksAndTheRingEffectRises) {
    ScreenShot shot;
    ASSERT_TRUE(shot.Start(640, 480));
    C3dMatrix view;
    // Moves the scene 120 along z: spawn depths of -50 to 49 land at 70 to 169, all in front of
    // the eye.
    view.MakeTranslation(0.0f, 0.0f, 120.0f);

    for (int i = 0; i < 400; ++i) {
        // Braces evaluate left to right, so a given seed yields the same layout. Positive y is
        // down: rain starting at -50 to 29 falls 5 a tick and is at -30 to 49 after four ticks.
        const C3dVector at{static_cast<float>(ActorRandom() % 90 - 45), static_cast<float>(ActorRandom() % 80 - 50),
                           static_cast<float>(ActorRandom() % 100 - 50)};
        Spawn(20, at);
    }
    Tick(4);
    Readback rain;
    ASSERT_TRUE(Shot(shot, view, "effect-primitive-1-rain.bmp", rain));
    const int rainPixels = LitPixels(rain, 120);
    EXPECT_GT(rainPixels, 400) << "the rain streaks never showed";
    m_prims.clear();

    // Snow: flake sprites anchored where they were spawned, sinking.
    const SolidSprite flake = WriteSolidSprite(4, 4, 0xFFFFFF, 1, 1, 0, 0);
    WriteDataFile("qvp_snow_flake.spr", flake.spr);
    WriteDataFile("qvp_snow_flake.act", flake.act);
    for (int i = 0; i < 300; ++i) {
        const C3dVector at{static_cast<float>(ActorRandom() % 90 - 45), static_cast<float>(ActorRandom() % 80 - 50),
                           static_cast<float>(ActorRandom() % 100 - 50)};
        CEffectPrimitive& p = Spawn(21, at);
        p.m_basePos = at;
        p.SetSprRes("qvp_snow_flake.spr");
        p.SetActRes("qvp_snow_flake.act");
        p.m_flags = 0x400;
        p.m_velocity = {0.0f, 0.5f, 0.0f};
        p.m_size = 1.0f;
        p.m_alpha = 254.0f;
        // Carries the alpha into the sub-entries, so it has to follow the assignment of m_alpha.
        p.SyncSubEntries();
    }
    // Stops here if the sprite did not load, before that could pass for a drawing failure in the
    // pixel count.
    ASSERT_NE(m_prims.back()->GetSprRes(), nullptr);
    Tick(4);
    Readback snow;
    ASSERT_TRUE(Shot(shot, view, "effect-primitive-2-snow.bmp", snow));
    const int snowPixels = LitPixels(snow, 150);
    EXPECT_GT(snowPixels, 300) << "the snow flakes never showed";
    EXPECT_FLOAT_EQ(m_prims.back()->m_offset.y, 2.0f) << "sinking half a unit a tick";
    m_prims.clear();

    // The ring effect's set-up: three leaning walls and a tall faint one, white (no texture).
    CEffectPrimitive& ring = Spawn(23, {0.0f, 10.0f, 0.0f});
    ring.m_renderFlags = 5;
    // At size 3 this kind animates only record 3; at 0 record 0 rises too, which the last check
    // relies on.
    ring.m_size = 0.0f;
    ring.m_life = 200;
    // Arc is second, height third, tilt fifth and radius last. An arc of 315 makes 21 quads of 15
    // degrees, a closed one 20.
    const RingSetUp walls[] = {{180, 315, 25.0f, 0, 70, 4.5f},
                               {180, 315, 22.0f, 90, 57, 5.0f},
                               {180, 315, 19.0f, 180, 45, 5.5f},
                               {70, 360, 250.0f, 0, 89, 4.0f}};
    // The table needs at least kRingsPerPrimitive rows, since the loop is bounded by that
    // constant.
    for (int r = 0; r < kRingsPerPrimitive; ++r) StartRing(ring.m_ring[r], walls[r]);
    // Looking down at it from the side, as the game's camera does.
    view.MakeLookAt({0.0f, -60.0f, -110.0f}, {0.0f, -20.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    Tick(45);
    Readback rising;
    ASSERT_TRUE(Shot(shot, view, "effect-primitive-3-ring.bmp", rising));
    const int ringPixels = LitPixels(rising, 60);
    EXPECT_GT(ringPixels, 400) << "the ring's bands never showed";
    // The height follows the sine of the age in degrees: 25 x sin 45 is about 17.7, so half of the
    // 90 ticks already gives some 71 percent of the full height.
    EXPECT_FLOAT_EQ(ring.m_ring[0].segValue[10], 25.0f * g_sinTable[45]) << "half-way up its rise";
}

}  // namespace
