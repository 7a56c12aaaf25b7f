// The status icon of the flare kind (mode 'b'): the seconds left of the
// user's state on a fake clock, the time bar beside the icon and its fill,
// and the icon running on every pass.
#include <vector>

#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/support/FakeClock.h"
#include "session/WindowLink.h"

namespace {

constexpr std::int16_t kState = 50;

class PrimitiveStatusIconTest : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        m_kept = WindowState().m_userStateIcons;
    }
    void TearDown() override {
        WindowState().m_userStateIcons = m_kept;
        PrimitiveFixture::TearDown();
    }
    // A 32 x 32 icon at (600, 200) as the icon column places it, with its picture and the bar's.
    CEffectPrimitive& Icon() {
        CEffectPrimitive& p = Spawn(0);
        p.m_flags = 4;
        p.m_life = 99999999;
        p.m_halfWidth = p.m_heightSize = 16.0f;
        p.m_ownerOffset = {600.0f, 200.0f, 0.0f};
        p.m_ring[0].active = 'b';
        p.m_ring[0].startAngle = kState;
        p.m_texCount = 2;
        p.AllocTextures();
        p.m_textures[0] = &m_picture;
        p.m_textures[1] = &m_bar;
        return p;
    }

    std::vector<UserStateIcon> m_kept;
    CTexture m_picture, m_bar;
};

TEST_F(PrimitiveStatusIconTest, SecondsLeftComeFromTheStatesEndTime) {
    struct Case {
        const char* name;
        std::vector<UserStateIcon> states;
        int age;
    };
    // Now is 100.5 s: the seconds are whole seconds of each time, so 120.4 s leaves 20.
    const Case cases[] = {
        {"not active", {{kState + 1, 120400}}, 999},
        {"no end", {{kState, 999999}}, 999},
        {"end 0", {{kState, 0}}, 999},
        {"ended", {{kState, 100499}}, 999},
        {"ends now", {{kState, 100500}}, 999},
        {"20 s left", {{kState + 1, 999999}, {kState, 120400}}, 20},
        {"3725 s left", {{kState, 3825999}}, 3725},
        {"under a second, same second", {{kState, 100900}}, 0},
        {"the first entry of the id", {{kState, 110000}, {kState, 999999}}, 10},
    };
    FakeClock clock(100500);
    for (const Case& c : cases) {
        WindowState().m_userStateIcons = c.states;
        CEffectPrimitive& p = Icon();
        p.m_ring[0].age = -5;
        EXPECT_TRUE(p.OnProcess());
        EXPECT_EQ(p.m_ring[0].age, c.age) << c.name;
    }
}

TEST_F(PrimitiveStatusIconTest, TheBarStandsBesideTheIconAndItsFillShrinksFromTheTop) {
    WindowState().m_userStateIcons = {{kState, 120400}};
    FakeClock clock(100500);
    CEffectPrimitive& p = Icon();
    ASSERT_TRUE(p.OnProcess());
    ASSERT_EQ(p.m_ring[0].age, 20);
    ASSERT_EQ(Draw(p), 6);
    EXPECT_EQ(p.m_argb, 0x99FFFFFFu) << "the fill's colour stays";
    // The icon's right edge as drawn: x 615.5, top 183.5, bottom 215.5.
    struct Vertex {
        float x, y, rhw, u, v;
        std::uint32_t colour;
    };
    const Vertex bar[2][3] = {
        {{618.5f, 183.5f, 0.999991f, 0, 1, 0x993333FFu}, {622.5f, 183.5f, 0.999991f, 0, 0, 0x993333FFu},
         {622.5f, 215.5f, 0.999991f, 1, 1, 0x993333FFu}},
        {{618.5f, 183.5f, 0.999991f, 0, 1, 0x993333FFu}, {618.5f, 215.5f, 0.999991f, 0, 0, 0x993333FFu},
         {622.5f, 215.5f, 0.999991f, 1, 1, 0xFF3737FFu}},
    };
    // 20 s left: the fill starts 25 pixels below the top and ends a pixel above the bottom.
    const Vertex fill[2][3] = {
        {{619.5f, 208.5f, 0.999999f, 0, 1, 0x99FFFFFFu}, {621.5f, 208.5f, 0.999999f, 0, 0, 0x99FFFFFFu},
         {621.5f, 214.5f, 0.999999f, 1, 1, 0x99FFFFFFu}},
        {{619.5f, 208.5f, 0.999999f, 0, 1, 0x99FFFFFFu}, {619.5f, 214.5f, 0.999999f, 0, 0, 0x99FFFFFFu},
         {621.5f, 214.5f, 0.999999f, 1, 1, 0x99FFFFFFu}},
    };
    for (int f = 0; f < 4; ++f) {
        const PrimitiveFace& face = p.m_tri[2 + f];
        EXPECT_EQ(face.texture, &m_bar) << f;
        for (int i = 0; i < 3; ++i) {
            const Vertex& want = f < 2 ? bar[f][i] : fill[f - 2][i];
            const TLVertex& got = face.v[i];
            EXPECT_FLOAT_EQ(got.x, want.x) << f << " " << i;
            EXPECT_FLOAT_EQ(got.y, want.y) << f << " " << i;
            EXPECT_FLOAT_EQ(got.z, 1e-6f);
            EXPECT_FLOAT_EQ(got.rhw, want.rhw) << f << " " << i;
            EXPECT_EQ(got.tu, want.u);
            EXPECT_EQ(got.tv, want.v);
            EXPECT_EQ(got.diffuse, want.colour) << f << " " << i;
        }
    }
    // Without the bar's texture the blank one.
    p.m_texCount = 1;
    Draw(p);
    EXPECT_EQ(p.m_tri[2].texture, &g_blankTexture);
}

TEST_F(PrimitiveStatusIconTest, TheFillStartsBetweenOneAndThirtyOnePixelsDown) {
    struct Case {
        int secondsLeft;
        float k;
    };
    const Case cases[] = {{20, 25.0f}, {0, 30.0f}, {115, 1.25f}, {116, 1.0f}, {119, 1.0f}, {3725, 1.0f}, {-10, 31.0f}};
    CEffectPrimitive& p = Icon();
    ASSERT_TRUE(p.OnProcess());
    for (const Case& c : cases) {
        p.m_ring[0].age = c.secondsLeft;
        ASSERT_EQ(Draw(p), 6) << c.secondsLeft;
        EXPECT_FLOAT_EQ(p.m_tri[4].v[0].y, 183.5f + c.k) << c.secondsLeft;
        EXPECT_FLOAT_EQ(p.m_tri[4].v[2].y, 214.5f) << c.secondsLeft;
    }
    // 999: the icon alone, tinted for the next frame.
    p.m_ring[0].age = 999;
    EXPECT_EQ(Draw(p), 2);
    EXPECT_EQ(p.m_argb, 0x993333FFu);
}

TEST_F(PrimitiveStatusIconTest, TheIconRunsOnEveryPassAndKeepsItsPicture) {
    WindowState().m_userStateIcons = {{kState, 120400}};
    FakeClock clock(100500);
    m_host.ticks = 0;
    CEffectPrimitive& p = Icon();
    for (int pass = 1; pass <= 9; ++pass) {
        ASSERT_TRUE(p.OnProcess());
        EXPECT_EQ(p.m_age, pass);
        EXPECT_EQ(p.m_motion, 0) << "the second texture is the bar's, not a frame";
    }
    EXPECT_EQ(p.m_ring[0].age, 20);
    clock.Advance(5000);
    ASSERT_TRUE(p.OnProcess());
    EXPECT_EQ(p.m_ring[0].age, 15);
    EXPECT_EQ(p.m_pos.x, 600.0f);
    EXPECT_EQ(p.m_pos.y, 200.0f);
    ASSERT_EQ(Draw(p), 6);
    EXPECT_EQ(p.m_tri[0].texture, &m_picture);
}

}  // namespace
