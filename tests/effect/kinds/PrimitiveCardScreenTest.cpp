// Flat squares, glitter cards, the orbiting glow and the cross of rising walls
// through the real device under Wine: each frame kept as an artifact and
// looked at for the pixels it should light.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/kinds/CardFixture.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/ui/ScreenShot.h"

namespace {

// Pixels with any channel brighter than the floor.
int LitPixels(const Readback& frame, int floor) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // The top byte is ignored, and a channel equal to the floor does not count: with a
            // floor of 60 a pixel needs at least 61 in one channel.
            const std::uint32_t p = frame.At(x, y);
            n += static_cast<int>((p >> 16) & 0xFF) > floor || static_cast<int>((p >> 8) & 0xFF) > floor ||
                 static_cast<int>(p & 0xFF) > floor;
        }
    return n;
}

// Renders one primitive at a time with a fixed camera. Spawn builds it, Tick advances it, and Shot
// draws it, saves the picture and counts its lit pixels.
class CardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // A fixed seed makes the random orbit angles of the glitter scene the same on each run.
        SeedActorRandom(52);
        m_effect.Init(&m_owner, 12, 0.0f, 0.0f, 0.0f);
        m_effect.m_life = 100000;
        m_host.latitude = -30.0f;
    }
    void TearDown() override { m_prim.reset(); }
    // Replaces m_prim and so destroys the previous primitive. References to it or its records are
    // dead after the next call, which is why each scene finishes before the next Spawn.
    CEffectPrimitive& Spawn(int kind) {
        m_prim = std::make_unique<CEffectPrimitive>();
        m_prim->Init(&m_effect, kind, 0.0f, 0.0f, 0.0f);
        m_prim->m_life = 100000;
        m_prim->m_renderFlags = 5;
        return *m_prim;
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) m_prim->OnProcess();
    }
    int Shot(ScreenShot& shot, const char* name) {
        C3dMatrix view;
        view.MakeLookAt({0.0f, -90.0f, -200.0f}, {0.0f, -10.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // Without this, faces queued by the previous scene could add to the pixel count of this
        // one.
        g_renderer->ClearRenderLists();
        m_prim->Render(view);
        Readback frame;
        // A failed capture gives -1, which is below every threshold used here and so fails the
        // scene's check.
        if (!shot.Take(name, &frame)) return -1;
        return LitPixels(frame, 60);
    }

    // Members are destroyed in reverse order, so the primitive goes before the effect it was
    // given, and the effect before its owner.
    EffectTestHost m_host;
    CRenderObject m_owner;
    CEffect m_effect;
    std::unique_ptr<CEffectPrimitive> m_prim;
};

TEST_F(CardScreenTest, SquaresCardsGlowAndWallsShow) {
    ScreenShot shot;
    ASSERT_TRUE(shot.Start(640, 480));

    CEffectPrimitive& square = Spawn(88);
    square.m_size = 102.0f;
    for (int r = 0; r < 2; ++r) {
        square.m_ring[r].active = 1;
        square.m_ring[r].alpha = 200;
        square.m_ring[r].radius = 12.0f + 6.0f * static_cast<float>(r);
        square.m_ring[r].segValue[0] = -0.5f;
    }
    Tick(10);
    EXPECT_GT(Shot(shot, "effect-cards-1-squares.bmp"), 2000) << "the ground squares never showed";

    CEffectPrimitive& glitter = Spawn(27);
    for (EffectRing& ring : glitter.m_ring) {
        ring.active = 1;
        ring.radius = 1.5f;
        for (int k = 4; k < 8; ++k) ring.segValue[k] = static_cast<float>(ActorRandom() % 360);
        // Only the heights are set, because the tick works out x and z from the orbit angles.
        // Negative y is above the ground, where these cards are drawn.
        ring.pos.y = ring.pointA.y = ring.pointC.y = ring.pointB.y = -4.0f;
    }
    Tick(3);
    EXPECT_GT(Shot(shot, "effect-cards-2-glitter.bmp"), 150) << "the glitter cards never showed";

    CEffectPrimitive& glow = Spawn(32);
    EffectRing& ball = glow.m_ring[0];
    ball.active = 1;
    ball.alpha = 200;
    ball.radius = 2.0f;
    ball.segDone[0] = 21;
    ball.segValue[7] = -15.0f;
    Tick(3);
    EXPECT_GT(Shot(shot, "effect-cards-3-glow.bmp"), 100) << "the orbiting glow never showed";

    CEffectPrimitive& cross = Spawn(34);
    StartGrandCross(cross, 1.0f, 60, 40.0f);
    Tick(45);
    EXPECT_GT(Shot(shot, "effect-cards-4-cross.bmp"), 2000) << "the walls never rose";
    // After 45 ticks the value is 40 times the sine of 45 degrees, about 28.3.
    EXPECT_NEAR(cross.m_ring[0].segValue[0], 40.0f * g_sinTable[45], 1e-3f);
}

}  // namespace
