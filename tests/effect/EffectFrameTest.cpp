// The blue ring aura of the magic-circle effect and the glowing band and
// sparks of a hit burst on the real device: stepped on a fake clock, drawn from a fixed
// camera, read back, checked for their colours and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <direct.h>
#include <string>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleEffects.h"

namespace {

// Each file under "data\", its folders made first.
void WriteSampleEffects() {
    for (const auto& f : MakeSampleEffectFiles()) {
        const std::string path = "data\\" + f.first;
        for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1))
            _mkdir(path.substr(0, slash).c_str());
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(f.second.data(), 1, f.second.size(), out);
            std::fclose(out);
        }
    }
}

// Looking at the origin from above and in front (50 degrees down), from the distance.
C3dMatrix Camera(float distance) {
    const float c = GetCosByDegree(50), s = GetSinByDegree(50);
    C3dMatrix view;
    view.m00 = 1; view.m01 = 0; view.m02 = 0;
    view.m10 = 0; view.m11 = s; view.m12 = c;
    view.m20 = 0; view.m21 = -c; view.m22 = s;
    view.t0 = 0; view.t1 = 0; view.t2 = distance;
    return view;
}

// Pixels of the blue wall over black; of the band's glow.
bool Blue(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, b = p & 0xFF;
    return b >= 20 && b > 2 * r;
}
bool Lit(std::uint32_t p) { return (p & 0xFF) >= 20; }
// The sparks' pale yellow.
bool Spark(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 120 && g > 100 && b < r - 20;
}

TEST(EffectFrame, TheRingAuraAndTheHitBandAndSparksReachTheFrame) {
    InitTrigTables();
    SeedActorRandom(1);
    g_reducedEffects = false;
    WriteSampleEffects();
    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    {
        EffectTestHost host;
        CRenderObject auraOwner, bandOwner;
        auraOwner.m_pos = {-22.0f, 0.0f, 0.0f};
        bandOwner.m_pos = {22.0f, 0.0f, 0.0f};
        bandOwner.m_angle = 90.0f;
        CEffect aura;
        aura.Init(&auraOwner, 650, 0.0f, 0.0f, 0.0f);
        // The walls rise for 45 ticks.
        for (int tick = 0; tick < 45; ++tick) {
            aura.OnProcess();
            for (const auto& object : host.world) object->OnProcess();
        }
        const std::size_t auraParts = host.world.size();
        CEffect burst;
        burst.Init(&bandOwner, 0, 0.0f, 0.0f, 0.0f);
        burst.OnProcess();
        // The band and its four sparks, four ticks on.
        ASSERT_EQ(host.world.size(), auraParts + 5);
        for (int tick = 0; tick < 4; ++tick)
            for (std::size_t i = auraParts; i < host.world.size(); ++i) host.world[i]->OnProcess();
        EXPECT_EQ(static_cast<CEffectPrimitive*>(host.world[auraParts].get())->m_kind, 13);

        // The distance at which the scene spans most of the frame's width.
        float sx = 0, sy = 0, rhw = 0;
        g_renderer->ProjectPoint({40.0f, 0.0f, 0.0f}, Camera(100.0f), sx, sy, rhw);
        const C3dMatrix view = Camera(100.0f * (sx - 320.0f) / 280.0f);

        g_3dDevice.Clear(0xFF000000);
        for (const auto& object : host.world) object->Render(view);
        ASSERT_TRUE(g_renderer->DrawScene());
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        EXPECT_TRUE(WriteArtifact("effect-frame-aura-and-band.bmp", WriteBmp24(frame.width, frame.height, frame.pixels)));

        int blueLeft = 0, litRight = 0, sparks = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const std::uint32_t p = frame.At(x, y);
                if (x < frame.width / 2) {
                    blueLeft += Blue(p);
                } else {
                    litRight += Lit(p);
                    sparks += Spark(p);
                }
            }
        EXPECT_GT(blueLeft, 400) << "the ring aura's walls are missing";
        EXPECT_GT(litRight, 200) << "the hit band is missing";
        EXPECT_GT(sparks, 10) << "the hit sparks are missing";
    }
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
