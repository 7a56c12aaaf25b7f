// The effect primitive on a fake clock of passes: its life, the passes without
// ticks, owner following and owner loss, kinds without routines; the frame and
// fade helpers; the quad builders and presets; the ticks and drawing of the
// flare, ray, ring, rain and ring-band kinds, on a renderer without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using PrimitiveTest = PrimitiveFixture;

TEST_F(PrimitiveTest, LivesThroughItsLifeAndAgesOnlyOnTicks) {
    CEffectPrimitive& p = Spawn(17);
    int passes = 0;
    while (p.OnProcess() && passes < 1000) ++passes;
    EXPECT_EQ(passes, 100) << "drawn through the 100th tick, deleted during the 101st";

    // Passes without ticks: only the status icon (kind 0, mode 'b') and kind 16 in mode 'c' age.
    struct Case {
        int kind;
        std::uint8_t mode;
        int age;
    };
    const Case cases[] = {{17, 0, 0}, {23, 0, 0}, {0, 0, 0}, {0, 'b', 1}, {16, 'c', 1}, {16, 'b', 0}};
    m_host.ticks = 0;
    for (const Case& c : cases) {
        CEffectPrimitive& q = Spawn(c.kind);
        q.m_ring[0].active = c.mode;
        EXPECT_TRUE(q.OnProcess());
        EXPECT_EQ(q.m_age, c.age) << "kind " << c.kind << " mode " << int(c.mode);
    }
}

TEST_F(PrimitiveTest, FollowersStayOnTheirEffectAndAllEndWithIt) {
    CEffectPrimitive& follower = Spawn(23);
    CEffectPrimitive& free = Spawn(17);
    EXPECT_EQ(follower.m_pos.x, 0.0f);
    m_effect.m_pos = {30.0f, -4.0f, 7.0f};
    m_host.ticks = 0;
    follower.OnProcess();
    free.OnProcess();
    EXPECT_EQ(follower.m_pos.x, 30.0f);
    EXPECT_EQ(follower.m_pos.z, 7.0f);
    EXPECT_EQ(free.m_pos.x, 0.0f);

    // Init keeps the offset apart from the position; other messages change nothing.
    CEffectPrimitive& offset = Spawn(17);
    offset.Init(&m_effect, 17, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(offset.m_pos.x, 30.0f);
    EXPECT_EQ(offset.m_offset.z, 3.0f);
    offset.SendMsg(nullptr, AM_END_EFFECT, 0, 0, 0);
    EXPECT_EQ(offset.m_owner, &m_effect);
    offset.SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
    EXPECT_FALSE(offset.OnProcess()) << "without ticks too";
    m_host.ticks = 1;
    follower.SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
    EXPECT_FALSE(follower.OnProcess());
}

TEST_F(PrimitiveTest, AKindWithoutRoutinesIsReportedOnceAndLivesItsLife) {
    for (int kind : {83, 170, -5}) {
        m_trace.clear();
        CEffectPrimitive& p = Spawn(kind);
        int passes = 0;
        while (p.OnProcess() && passes < 1000) ++passes;
        EXPECT_EQ(passes, 100);
        EXPECT_EQ(Draw(p), 0);
        int reports = 0;
        for (const std::string& line : m_trace)
            reports += line == "Illegal Effect PrimitiveId " + std::to_string(kind) + "\n";
        EXPECT_EQ(reports, 1) << "kind " << kind;
    }
}

TEST_F(PrimitiveTest, TextureFramesStepLoopOrEnd) {
    struct Case {
        int interval, count;
        std::uint8_t loop;
        int ages;
        int frame;
        bool goesOn;
    };
    const Case cases[] = {
        {4, 3, 0, 8, 3, false},  // 1 at age 0, 2 at age 4, runs out at age 8
        {4, 3, 1, 8, 0, true},   // wraps to 0 at age 8
        {0, 3, 1, 5, 0, true},   // an interval of 0 counts as 1: a step each age
        {-3, 2, 1, 3, 0, true},  // so does a negative one
        {1, 0, 1, 4, 0, true},   // a texture count of 0 wraps as 1
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(17);
        p.m_frameInterval = c.interval;
        p.m_texCount = c.count;
        p.m_loop = c.loop;
        bool goesOn = true;
        for (p.m_age = 0; p.m_age <= c.ages && goesOn; ++p.m_age) goesOn = p.StepTextureFrame();
        EXPECT_EQ(p.m_motion, c.frame) << "interval " << c.interval << " count " << c.count;
        EXPECT_EQ(goesOn, c.goesOn) << "interval " << c.interval << " count " << c.count;
    }
}

TEST_F(PrimitiveTest, FadesFollowKeysPingPongTheOwnerAndTheirOwnEnd) {
    // Ping-pong between floor 50 and ceiling 150.
    CEffectPrimitive& pong = Spawn(17);
    pong.m_flags = 0x80;
    pong.m_alpha = 100.0f;
    pong.m_alphaSpeed = 10.0f;
    pong.m_alphaMax = 150.0f;
    pong.m_alphaMin = 50.0f;
    std::vector<int> seen;
    for (int i = 0; i < 17; ++i) {
        pong.UpdateFade();
        seen.push_back(static_cast<int>(pong.m_alpha));
    }
    EXPECT_EQ(seen, (std::vector<int>{110, 120, 130, 140, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 60, 70}));

    // Keys at exact ages only.
    CEffectPrimitive& keys = Spawn(17);
    keys.m_useAlphaKeys = 1;
    keys.m_alphaKeyTimes = {0.0f, 10.5f, 20.0f};
    keys.m_alphaKeyValues = {30.0f, 60.0f, 90.0f};
    keys.m_alphaKeyMax = {200.0f, 200.0f, 200.0f};
    keys.m_age = 0;
    keys.UpdateFade();
    EXPECT_EQ(keys.m_alpha, 30.0f);
    for (keys.m_age = 1; keys.m_age <= 20; ++keys.m_age) keys.UpdateFade();
    EXPECT_EQ(keys.m_alpha, 30.0f) << "a key time that is not whole never applies";

    struct Case {
        const char* name;
        int life, age, fadeOutStart, ownerLife, ownerFrame;
        float alphaAfterOne;
    };
    const Case cases[] = {
        {"owner has 20 frames left", 100, 40, -1, 60, 40, 200.0f - 10.0f},
        {"owner ends this frame", 100, 40, -1, 40, 40, 0.0f},
        {"owner past its life", 100, 40, -1, 30, 40, 0.0f},
        {"own fade over 10 ticks", 100, 90, 90, 100000, 0, 200.0f - 20.0f},
        {"own fade at the end of life", 100, 100, 100, 100000, 0, 0.0f},
        {"own fade after the end of life", 100, 120, 120, 100000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(17);
        p.m_life = c.life;
        p.m_age = c.age;
        p.m_fadeOutStart = c.fadeOutStart;
        p.m_alpha = 200.0f;
        m_effect.m_life = c.ownerLife;
        m_effect.m_frame = c.ownerFrame;
        p.UpdateFade();
        EXPECT_FLOAT_EQ(p.m_alpha, c.alphaAfterOne) << c.name;
        EXPECT_FALSE(std::isnan(p.m_alphaSpeed)) << c.name;
    }
    m_effect.m_life = 100000;
    m_effect.m_frame = 0;

    // The packed alpha is truncated.
    CEffectPrimitive& packed = Spawn(17);
    packed.m_alpha = 254.9f;
    packed.m_alphaMax = 255.0f;
    packed.UpdateFade();
    EXPECT_EQ(packed.m_argb >> 24, 254u);
}

// What the world's loop has a primitive fetch before its step: the first
// record and the sub entries' block table, then the trail entries in use
// within the first block, and nothing for a trail of one or one not made.
TEST_F(PrimitiveTest, PrefetchNamesTheFirstRecordThenTheTrailEntriesInUse) {
    const void* lines[CEffectPrimitive::kPrefetchLines];
    CEffectPrimitive& p = Spawn(17);
    ASSERT_EQ(p.PrefetchAddresses(0, lines), 3);
    EXPECT_EQ(lines[0], static_cast<const void*>(&p.m_ring[0]));
    EXPECT_EQ(lines[1], static_cast<const void*>(reinterpret_cast<const char*>(&p.m_ring[0]) + 64));
    EXPECT_EQ(lines[2], static_cast<const void*>(&p.m_sub));

    const struct {
        int subCount;
        bool made;
        std::size_t entries;  // fetched from the first block
    } cases[] = {{4, false, 0}, {1, true, 0}, {2, true, 2}, {7, true, 7}, {10, true, 10}, {1000, true, 10}};
    for (const auto& c : cases) {
        CEffectPrimitive& q = Spawn(17);
        ASSERT_EQ(q.m_sub.BlockOf(0), nullptr);
        if (c.made) q.m_sub[0].alpha = 1.0f;
        q.m_subCount = c.subCount;
        const int n = q.PrefetchAddresses(1, lines);
        const std::size_t bytes = c.entries * sizeof(PrimitiveSubEntry);
        ASSERT_EQ(static_cast<std::size_t>(n), (bytes + 63) / 64) << c.subCount;
        const auto* block = reinterpret_cast<const char*>(q.m_sub.BlockOf(0));
        for (int i = 0; i < n; ++i) {
            const auto* line = static_cast<const char*>(lines[i]);
            EXPECT_EQ(line, block + 64 * i) << c.subCount;
            EXPECT_LT(line, block + bytes) << c.subCount;
        }
    }
}

TEST_F(PrimitiveTest, ATrailFadesAndShrinksAlongItsEntries) {
    CEffectPrimitive& p = Spawn(17);
    p.m_subCount = 4;
    p.m_alpha = 200.0f;
    p.m_size = 8.0f;
    for (int i = 0; i < 4; ++i) p.PushTrail();
    const float alphas[] = {200, 150, 100, 50}, sizes[] = {8, 7, 6, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p.m_sub[k].alpha, alphas[k]);
        EXPECT_FLOAT_EQ(p.m_sub[k].size, sizes[k]);
    }
    p.m_subCount = 1000;  // more than there are: the fifty entries are the limit
    p.PushTrail();
    p.SyncSubEntries();
    EXPECT_EQ(p.m_sub[49].alpha, 200.0f);
}

TEST_F(PrimitiveTest, QuadBuildersFillTheBufferAndPickPresets) {
    CEffectPrimitive& p = Spawn(17);
    int count = 0;
    const C3dVector a{-1, 0, 0}, b{1, 0, 0}, c{1, -1, 0}, d{-1, -1, 0};
    for (int i = 0; i < 256; ++i)
        p.AddQuad(count, 300, a, b, c, d, m_view, 0, 0, 0, 10, 20, 30, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(count, 510);
    EXPECT_EQ(Faces(), 510u);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0xFF0A141Eu) << "the alpha of 300 held at 255";
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    EXPECT_EQ(p.m_tri[0].texture, static_cast<CTexture*>(&g_blankTexture)) << "no textures: the blank one";

    struct Case {
        float size;
        int strip;
        std::uint32_t colour;
        BlendFactor dest;
        float u0, u1, top;
    };
    const Case cases[] = {
        {5.9f, 20, 0x80FFFFFFu, BLEND_ONE, 20.0f / 21.0f, 1.0f, 1.0f},
        {100.0f, 100, 0x80FAFAFFu, BLEND_INVSRCALPHA, 0.35f, 0.45f, 0.9f},
        {-1.0f, 101, 0x80FFFFFFu, BLEND_ONE, 0.45f, 0.55f, 1.0f},
        {3.0f, 0, 0x50FFFFFFu, BLEND_INVSRCALPHA, 0.0f, 1.0f / 21.0f, 1.0f},
        {1e30f, 102, 0x80FFFFFFu, BLEND_ONE, 0.55f, 0.65f, 1.0f},
        {NAN, 1, 0x80FFFFFFu, BLEND_ONE, 1.0f / 21.0f, 2.0f / 21.0f, 1.0f},
    };
    for (const Case& k : cases) {
        p.m_size = k.size;
        int n = 0;
        p.AddQuadPreset(n, k.strip, 128, 0, a, b, c, d, m_view, 7);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, k.colour) << k.size;
        EXPECT_EQ(p.m_tri[0].destBlend, k.dest) << k.size;
        EXPECT_FLOAT_EQ(p.m_tri[0].v[0].tu, k.u0) << k.size;
        EXPECT_FLOAT_EQ(p.m_tri[0].v[1].tu, k.u1) << k.size;
        EXPECT_FLOAT_EQ(p.m_tri[0].v[0].tv, k.top) << k.size;
    }
}

TEST_F(PrimitiveTest, AnglesOfVectorsAndTurnedCorners) {
    struct Case {
        float x, z;
        int angle;
    };
    const Case cases[] = {{1, 0, 0}, {-1, 0, 180}, {0, 0, 180}, {0, 1, 91}, {0, -1, 269}, {1, 1, 46}};
    for (const Case& c : cases) {
        std::int16_t angle = -1;
        AngleOfVector(c.x, c.z, angle);
        EXPECT_EQ(angle, c.angle) << c.x << ", " << c.z;
    }
    for (std::int16_t yaw : {90, 450, -270}) {
        C3dVector v{1, 0, 0}, w, x, y;
        RotateQuadCorners(v, w, x, y, yaw, 0);
        EXPECT_NEAR(v.x, 0.0f, 1e-5f) << yaw;
        EXPECT_NEAR(v.z, 1.0f, 1e-5f) << yaw;
    }
}

TEST_F(PrimitiveTest, ScreenKindsMoveGrowAndDrawOnTheirTicks) {
    // Kind 0: heading 90 at speed 2 moves 2 pixels right a tick; red cycles, green is clamped.
    CEffectPrimitive& flare = Spawn(0);
    flare.m_heading = 90.0f;
    flare.m_speed = 2.0f;
    flare.m_red = flare.m_green = 250;
    flare.m_redSpeed = flare.m_greenSpeed = 10;
    std::vector<float> xs;
    std::vector<int> reds, greens;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(flare.OnProcess());
        xs.push_back(flare.m_pos.x);
        reds.push_back(flare.m_red);
        greens.push_back(flare.m_green);
    }
    EXPECT_NEAR(xs[1] - xs[0], 2.0f, 1e-4f);
    EXPECT_NEAR(xs[2] - xs[1], 2.0f, 1e-4f);
    EXPECT_EQ(reds, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(greens, (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(Draw(flare), 2);

    // Kind 3 with flag 1: a ray that shrank away stays at length 0.
    CEffectPrimitive& ray = Spawn(3);
    ray.m_flags = 1;
    ray.m_heightSize = 5.0f;
    ray.m_heightSpeed = -4.0f;
    for (int i = 0; i < 5; ++i) ray.OnProcess();
    EXPECT_EQ(ray.m_heightSize, 0.0f);
    EXPECT_EQ(Draw(ray), 1);

    // Kind 4: 36-degree segments give 10 of them; a cap of 20 at radius 50 spans 30 to 50.
    struct RingCase {
        float spread;
        int faces;
    };
    const RingCase rings[] = {{36.0f, 20}, {0.5f, 0}, {0.0f, 0}, {-36.0f, 0}, {400.0f, 0}, {1.0f, 512}};
    for (const RingCase& r : rings) {
        CEffectPrimitive& ring = Spawn(4);
        ring.m_spread = r.spread;
        ring.m_radius = 49.0f;
        ring.m_radiusSpeed = 1.0f;
        ring.m_sizeCap = 20.0f;
        ring.OnProcess();
        EXPECT_EQ(ring.m_size, 20.0f);
        EXPECT_EQ(Draw(ring), r.faces) << "spread " << r.spread;
    }

    // Kind 20: falls 5 a tick and draws one untextured face.
    CEffectPrimitive& rain = Spawn(20);
    rain.OnProcess();
    rain.OnProcess();
    EXPECT_EQ(rain.m_pos.y, 10.0f);
    EXPECT_EQ(Draw(rain), 1);
    EXPECT_EQ(rain.m_tri[0].texture, nullptr);
}

TEST_F(PrimitiveTest, RingBandsDrawTheirSegmentsAndAnimateByKind) {
    struct BandCase {
        int kind;
        std::int16_t arc;
        int faces;
    };
    // Closed bands: 20 quads (Render23) or 10 (Render36); arc 315 steps 15 degrees to 21 quads;
    // an arc below one step draws nothing, as does a negative one.
    const BandCase bands[] = {{23, 360, 40}, {23, 315, 42}, {23, 19, 0}, {23, -20, 0}, {36, 360, 20}, {36, 9, 0}};
    for (const BandCase& b : bands) {
        CEffectPrimitive& p = Spawn(b.kind);
        StartRing(p.m_ring[0], {180, b.arc, 25.0f, 7, 70, 4.5f});
        for (float& v : p.m_ring[0].segValue) v = 5.0f;
        EXPECT_EQ(Draw(p), b.faces) << "kind " << b.kind << " arc " << b.arc;
    }

    // Kind 23 at size 3 animates only record 3.
    CEffectPrimitive& pillar = Spawn(23);
    pillar.m_size = 3.0f;
    for (EffectRing& r : pillar.m_ring) StartRing(r, {0, 360, 20.0f, 0, 90, 4.0f});
    for (int i = 0; i < 30; ++i) pillar.OnProcess();
    EXPECT_EQ(pillar.m_ring[0].age, 0);
    EXPECT_EQ(pillar.m_ring[3].age, 30);
    EXPECT_EQ(pillar.m_ring[3].alpha, 60);
    EXPECT_FLOAT_EQ(pillar.m_ring[3].segValue[10], 20.0f * g_sinTable[30]);

    // Kind 30 waits while its record's age is negative.
    CEffectPrimitive& cylinder = Spawn(30);
    StartRing(cylinder.m_ring[0], {0, 360, 10.0f, 0, 74, 3.37f});
    cylinder.m_ring[0].age = -5;
    for (int i = 0; i < 5; ++i) cylinder.OnProcess();
    EXPECT_EQ(cylinder.m_ring[0].alpha, 0);
    EXPECT_FLOAT_EQ(cylinder.m_ring[0].radius, 3.37f);
    cylinder.OnProcess();
    EXPECT_EQ(cylinder.m_ring[0].alpha, 10);

    // Kind 36's alpha has no cap while its radius is small.
    CEffectPrimitive& small = Spawn(36);
    StartRing(small.m_ring[0], {0, 360, 10.0f, 0, 74, 1.0f});
    for (int i = 0; i < 8; ++i) small.OnProcess();
    EXPECT_EQ(small.m_ring[0].alpha, 160);
    for (int i = 0; i < 8; ++i) small.OnProcess();
    EXPECT_GT(small.m_ring[0].alpha, 255);

    // A height of exactly 6.001 lifts Render23's band by 2, not Render36's.
    for (int kind : {23, 36}) {
        CEffectPrimitive& p = Spawn(kind);
        StartRing(p.m_ring[0], {180, 360, 6.001f, 0, 90, 4.0f});
        Draw(p);
        CEffectPrimitive& flat = Spawn(kind);
        StartRing(flat.m_ring[0], {180, 360, 6.0f, 0, 90, 4.0f});
        Draw(flat);
        if (kind == 23) EXPECT_NE(p.m_tri[0].v[0].y, flat.m_tri[0].v[0].y);
        else EXPECT_EQ(p.m_tri[0].v[0].y, flat.m_tri[0].v[0].y);
    }
}

TEST_F(PrimitiveTest, FurtherRingBandsKeepTheirCycles) {
    // Kind 139: colour preset 4 at age 100, 6 at 125, 7 at 150, 8 at 175.
    CEffectPrimitive& cycle = Spawn(139);
    cycle.m_life = 1000;
    StartRing(cycle.m_ring[0], {0, 360, 10.0f, 0, 74, 3.37f});
    std::vector<float> sizes;
    for (int age = 1; age <= 175; ++age) {
        cycle.OnProcess();
        if (age >= 100 && age % 25 == 0) sizes.push_back(cycle.m_size);
    }
    EXPECT_EQ(sizes, (std::vector<float>{4.0f, 6.0f, 7.0f, 8.0f}));

    // Kind 65 restarts when its radius reaches 0: flat at radius 10, tilt 81 at radius 1.
    CEffectPrimitive& funnel = Spawn(65);
    StartRing(funnel.m_ring[0], {0, 360, 0.0f, 0, 0, 1.05f});
    funnel.OnProcess();
    EXPECT_EQ(funnel.m_ring[0].tilt, 81);
    for (int i = 0; i < 20; ++i) funnel.OnProcess();
    EXPECT_EQ(funnel.m_ring[0].tilt, 0) << "restarted at radius 10, flat";
    EXPECT_FLOAT_EQ(funnel.m_ring[0].height, funnel.m_ring[0].radius);

    // Kind 107 ends a record on its first wrap after age 50.
    CEffectPrimitive& cone = Spawn(107);
    cone.m_life = 1000;
    StartRing(cone.m_ring[0], {0, 360, 0.0f, 0, 90, 3.0f});
    int wrapAge = 0;
    for (int i = 0; i < 200 && cone.m_ring[0].active == 1; ++i) {
        cone.OnProcess();
        wrapAge = cone.m_ring[0].age;
    }
    EXPECT_EQ(cone.m_ring[0].active, 0);
    EXPECT_NEAR(wrapAge, 100, 1);

    // Kind 63 in style 1 repeats its rings until the counter passes 120, then lets them end.
    CEffectPrimitive& rings = Spawn(63);
    rings.m_life = 1000;
    for (int r = 0; r < 3; ++r) StartRing(rings.m_ring[r], {0, 360, 5.0f, 0, 90, 0.0f});
    rings.m_ring[1].age = -10;
    rings.m_ring[2].age = -20;
    rings.m_ring[3].facing = 1;
    int restarts = 0;
    for (int i = 0; i < 400; ++i) {
        const int before = rings.m_ring[0].age;
        rings.OnProcess();
        restarts += rings.m_ring[0].age < before;
    }
    EXPECT_GT(restarts, 0);
    EXPECT_EQ(rings.m_ring[0].active + rings.m_ring[1].active + rings.m_ring[2].active, 0);

    // Kind 60 with point modes 2: full height at age 22-23, then 0 after age 45.
    CEffectPrimitive& quick = Spawn(60);
    StartRing(quick.m_ring[0], {0, 360, 10.0f, 0, 90, 3.0f});
    quick.m_ring[0].facing = -1;
    for (auto& mode : quick.m_ring[0].segDone) mode = 2;
    float peak = 0.0f;
    for (int i = 0; i < 46; ++i) {
        quick.OnProcess();
        peak = std::max(peak, quick.m_ring[0].segValue[5]);
    }
    EXPECT_NEAR(peak, 10.0f, 0.05f);
    EXPECT_EQ(quick.m_ring[0].segValue[5], 0.0f);
}

TEST_F(PrimitiveTest, SpriteParticlesMoveBounceDriftAndEnd) {
    // Kind 5 with a move delay of 10 stays at its spawn offset for 11 ticks, then moves.
    CEffectPrimitive& late = Spawn(5);
    late.m_moveDelay = 10;
    late.m_speed = 1.0f;
    for (int i = 0; i < 11; ++i) late.OnProcess();
    EXPECT_EQ(late.m_offset.z, 0.0f);
    late.OnProcess();
    EXPECT_EQ(late.m_offset.z, 1.0f) << "along the z row of its matrix";

    // Kind 5 with flag 0x100 ends within 3 units of its effect's target.
    CEffectPrimitive& homing = Spawn(5);
    homing.m_flags = 0x100 | 0x1;
    homing.m_speed = 1.0f;
    homing.m_life = 1000;
    m_effect.m_target = {0.0f, 0.0f, 10.0f};
    int ticks = 0;
    while (homing.OnProcess() && ticks < 100) ++ticks;
    EXPECT_EQ(ticks, 6) << "ends at z 7, 3 short of the target";

    // Kind 6 thrown up bounces with two thirds of its speed, with a coin sound only when asked.
    for (int sound : {0, 1}) {
        m_host.waves.clear();
        CEffectPrimitive& coin = Spawn(6);
        coin.m_fallSpeed = -3.0f;
        coin.m_fallAccel = 0.5f;
        coin.m_bounceSound = sound;
        // Up for 6 ticks, down for 6: at the 12th tick it is 3 below the ground, falling at 3.
        for (int i = 0; i < 11; ++i) coin.OnProcess();
        EXPECT_FLOAT_EQ(coin.m_fallSpeed, 2.5f);
        coin.OnProcess();
        EXPECT_FLOAT_EQ(coin.m_fallSpeed, -2.0f) << "two thirds of 3, upward";
        ASSERT_EQ(m_host.waves.size(), sound ? 1u : 0u);
        if (sound) {
            EXPECT_EQ(m_host.waves[0].file.rfind("effect\\EF_Coin", 0), 0u);
        }
    }

    // Kind 40 comes back 200 above the owner within a 300 x 300 square once it falls below it.
    CEffectPrimitive& petal = Spawn(40);
    petal.m_ring[0].active = 1;
    petal.m_ring[0].height = 5.0f;
    petal.m_ring[0].pos = {0.0f, -2.0f, 0.0f};
    petal.OnProcess();
    EXPECT_EQ(petal.m_ring[0].pos.y, -200.0f);
    EXPECT_LE(std::fabs(petal.m_ring[0].pos.x), 150.0f);
    EXPECT_LE(std::fabs(petal.m_ring[0].pos.z), 150.0f);

    // The billboard draws one copy per sub-entry, newest first.
    std::vector<SpriteQuad> quads;
    static std::vector<SpriteQuad>* sink = nullptr;
    sink = &quads;
    SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int) { sink->push_back(q); });
    CEffectPrimitive& none = Spawn(5);
    none.m_subCount = 5;
    none.Render(m_view);
    EXPECT_TRUE(quads.empty()) << "no sprite: nothing to draw";
    SetSpriteQuadSink(nullptr);
}

TEST_F(PrimitiveTest, RingsConesAndSpheresGrowTurnAndKeepToTheBuffer) {
    // Kind 12: a disc until its radius passes the cap of 10, then a ring of that width.
    for (std::uint32_t flags : {0u, 1u}) {
        CEffectPrimitive& ring = Spawn(12);
        ring.m_flags = flags;
        ring.m_sizeCap = 10.0f;
        ring.m_radius = 8.0f;
        ring.m_radiusSpeed = 1.0f;
        ring.m_pitch = 90.0f;
        for (int i = 0; i < 5; ++i) ring.OnProcess();
        EXPECT_EQ(ring.m_size, flags ? 13.0f : 10.0f) << flags;
        ring.m_subCount = 50;
        ring.SyncSubEntries();
        EXPECT_EQ(Draw(ring), 512) << "fifty rings of 20 faces would need 1000";
    }

    // Kind 13 turns twice its turn speed a tick and stops growing at its ceiling; kind 18 turns once and draws nothing.
    for (int kind : {13, 18}) {
        CEffectPrimitive& cone = Spawn(kind);
        cone.m_turnSpeed = 2.0f;
        cone.m_heightSpeed = 30.0f;
        cone.m_sizeCap = 4.0f;
        cone.m_topRadius = 6.0f;
        for (int i = 0; i < 5; ++i) cone.OnProcess();
        EXPECT_EQ(cone.m_heading, kind == 13 ? 20.0f : 10.0f);
        EXPECT_EQ(cone.m_heightSize, 100.0f);
        EXPECT_EQ(Draw(cone), kind == 13 ? 20 : 0);
    }

    // Kind 13 with flag 1 closes its top by a tenth a tick from the fade start (the speed is set after that
    // tick's step, so nine steps follow before the end).
    CEffectPrimitive& closing = Spawn(13);
    closing.m_flags = 1;
    closing.m_topRadius = 10.0f;
    closing.m_fadeOutStart = closing.m_life - 9;
    while (closing.OnProcess()) {
    }
    EXPECT_NEAR(closing.m_topRadius, 1.0f, 1e-4f);

    // Kind 14: a step of 45 gives 4 rows of 8 patches, 64 faces; above 180 nothing.
    struct SphereCase {
        float spread;
        int faces;
    };
    for (const SphereCase& c : {SphereCase{45.0f, 64}, SphereCase{36.0f, 100}, SphereCase{200.0f, 0}, SphereCase{0.2f, 0}}) {
        CEffectPrimitive& sphere = Spawn(14);
        sphere.m_spread = c.spread;
        sphere.m_radius = 5.0f;
        sphere.OnProcess();
        EXPECT_EQ(Draw(sphere), c.faces) << c.spread;
    }
}

TEST_F(PrimitiveTest, ShardsFlyStopAndTurnAndRibbonsTrailASpiral) {
    // Kind 9 with flag 1 and a stop age of 20 moves for 20 ticks and then hangs while it fades.
    CEffectPrimitive& shard = Spawn(9);
    shard.m_flags = 1;
    shard.m_randInterval = 20;
    shard.m_speed = 1.0f;
    shard.m_fadeOutStart = 20;
    for (int i = 0; i < 30; ++i) shard.OnProcess();
    EXPECT_FLOAT_EQ(shard.m_offset.z, 21.0f);
    EXPECT_LT(shard.m_alpha, 254.0f);
    EXPECT_EQ(Draw(shard), 4);

    // Flag 2: no fade; 30 ticks before its end it takes the y parts of its next velocity.
    CEffectPrimitive& turning = Spawn(9);
    turning.m_flags = 2;
    turning.m_alphaSpeed = -5.0f;
    turning.m_nextVelocity = {0.0f, 3.0f, 0.0f};
    for (int i = 0; i < 71; ++i) turning.OnProcess();
    EXPECT_EQ(turning.m_alpha, 254.0f);
    EXPECT_EQ(turning.m_speed, 3.0f);

    // Kind 117 alternates between its next speed and 1.18 every three ticks.
    CEffectPrimitive& pulse = Spawn(117);
    pulse.m_nextSpeed = 0.5f;
    pulse.m_nextAccel = 0.0f;
    std::vector<float> speeds;
    for (int i = 0; i < 9; ++i) {
        pulse.OnProcess();
        speeds.push_back(pulse.m_speed);
    }
    EXPECT_FLOAT_EQ(speeds[3], 0.5f);
    EXPECT_FLOAT_EQ(speeds[5], 1.19f);

    // A ribbon of 30 entries turning 12 degrees a tick lays one full turn: 60 faces.
    CEffectPrimitive& ribbon = Spawn(10);
    ribbon.m_subCount = 30;
    ribbon.m_turnSpeed = 12.0f;
    ribbon.m_radius = 20.0f;
    ribbon.m_size = 4.0f;
    ribbon.m_fadeOutStart = 0;
    for (int i = 0; i < 30; ++i) ribbon.OnProcess();
    EXPECT_FLOAT_EQ(ribbon.m_heading, 360.0f);
    EXPECT_EQ(Draw(ribbon), 60);
    EXPECT_LT(ribbon.m_sub[29].alpha, ribbon.m_sub[0].alpha);
}

// Every kind built here, with every field a script may set at 0, negative or huge: it runs and draws
// without a crash or hang, hands the renderer only finite faces and keeps its alpha a number.
TEST_F(PrimitiveTest, EveryKindSurvivesHostileParameters) {
    const float values[] = {0.0f, -1.0f, -370.0f, 1e30f, -1e30f, 3e9f};
    for (int kind = -2; kind < kPrimitiveKindCount + 2; ++kind) {
        if (kind >= 0 && kind < kPrimitiveKindCount && !CEffectPrimitive::KindEntry(kind)) continue;
        for (float v : values) {
            CEffectPrimitive& p = Spawn(kind);
            const int iv = v > 1e9f ? 2000000000 : (v < -1e9f ? -2000000000 : static_cast<int>(v));
            for (float* f : {&p.m_heading, &p.m_speed, &p.m_accel, &p.m_radius, &p.m_radiusSpeed, &p.m_spread,
                             &p.m_heightSize, &p.m_heightSpeed, &p.m_halfWidth, &p.m_size, &p.m_sizeCap,
                             &p.m_rotation, &p.m_rotSpeed, &p.m_alphaSpeed, &p.m_turnSpeed, &p.m_widthSpeed})
                *f = v;
            p.m_frameInterval = p.m_texCount = p.m_randInterval = p.m_pendingAge = p.m_fadeOutStart = iv;
            p.m_flags = 0xFFFFFFFFu;
            p.m_motion = iv;
            p.m_life = 150;
            for (int r = 0; r < kRingsPerPrimitive; ++r) {
                EffectRing& ring = p.m_ring[r];
                ring.active = r == 3 ? 'b' : 1;
                ring.arc = static_cast<std::int16_t>(iv);
                ring.startAngle = ring.tilt = ring.facing = static_cast<std::int16_t>(iv);
                ring.alpha = static_cast<std::int16_t>(iv);
                ring.age = iv;
                ring.height = ring.radius = v;
                for (float& s : ring.segValue) s = v;
                for (std::uint8_t& b : ring.segDone) b = static_cast<std::uint8_t>(iv);
                ring.pointA = {v, v, v};
            }
            p.m_offset = {v, v, v};
            int passes = 0;
            while (p.OnProcess() && passes < 400) {
                ++passes;
                if (passes % 25 != 0) continue;
                m_renderer.ClearRenderLists();
                p.Render(m_view);
                const std::size_t faces = Faces();
                ASSERT_LE(faces, static_cast<std::size_t>(kPrimitiveFaces)) << kind;
                for (std::size_t f = 0; f < faces; ++f) ASSERT_TRUE(IsFiniteFace(p.m_tri[f])) << kind << " " << v;
                ASSERT_FALSE(std::isnan(p.m_alpha)) << kind << " " << v;
            }
            EXPECT_LE(passes, 150) << "kind " << kind << " value " << v << " outlived its life";
        }
    }
}

}  // namespace
