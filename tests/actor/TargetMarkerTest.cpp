// The ground target marker: its size from the skill's area, its cells around
// the target cell, the turning texture coordinates and its end time.
#include "actor/world/TargetMarker.h"
#include "tests/actor/ActorFixture.h"

namespace {

class TargetMarkerTest : public ActorTest {};

TEST_F(TargetMarkerTest, TheAreaAndItsBorderAreCovered) {
    struct Case {
        int skill;
        int side;
    };
    const Case cases[] = {{2213, 32}, {85, 13}, {21, 7}, {11, 5}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        host.decals.clear();
        CGroundTargetMarker marker;
        marker.SendMsg(nullptr, AM_SET_TARGET_POS, 100, 50, 0);
        marker.SendMsg(nullptr, AM_MARKER_CELLS, c.skill, 0, 0);
        EXPECT_EQ(marker.m_size, c.side);
        marker.Render(C3dMatrix{});
        ASSERT_EQ(host.decals.size(), static_cast<std::size_t>(c.side * c.side));
        const int k = c.side / 2;
        EXPECT_EQ(host.decals.front().x, 100 - k);
        EXPECT_EQ(host.decals.front().y, 50 - k);
        EXPECT_EQ(host.decals.back().x, 100 - k + c.side - 1);
        EXPECT_EQ(host.decals.back().y, 50 - k + c.side - 1);
        EXPECT_EQ(host.decals.front().texture, "effect\\magic_target.tga");
        EXPECT_FLOAT_EQ(marker.m_decalAngle, 0.5f / static_cast<float>(c.side));
    }
}

TEST_F(TargetMarkerTest, TheDecalTurnsAndPulses) {
    CGroundTargetMarker marker;
    marker.SendMsg(nullptr, AM_MARKER_CELLS, 11, 0, 0);  // 5 x 5
    marker.Render(C3dMatrix{});
    // At angle 0 the texture lies straight: corner (i, j) has u = j / size, v = i / size.
    const auto& first = host.decals[1 * 5 + 2];
    const float straight[8] = {0.4f, 0.2f, 0.6f, 0.2f, 0.4f, 0.4f, 0.6f, 0.4f};
    for (int n = 0; n < 8; ++n) EXPECT_NEAR(first.uv[n], straight[n], 1e-6f) << n;
    EXPECT_EQ(first.colour, 0x80FFFFFFu);
    host.decals.clear();
    marker.m_decalAngle = 3.14159265f / 2.0f;
    marker.Render(C3dMatrix{});
    // A quarter turn: u = (h + a) / size, v = (h - b) / size about the centre h.
    const auto& turned = host.decals[1 * 5 + 2];
    EXPECT_NEAR(turned.uv[0], 0.2f, 1e-5f);
    EXPECT_NEAR(turned.uv[1], 0.6f, 1e-5f);
    EXPECT_EQ(turned.colour >> 24, 168u);
}

TEST_F(TargetMarkerTest, ItLivesUntilItsEndTime) {
    CGroundTargetMarker marker;
    marker.SendMsg(nullptr, AM_SET_KIND, 77, 0, 0);
    marker.SendMsg(nullptr, AM_MARKER_VALUE, NowMs() + 1000, 0, 0);
    EXPECT_EQ(marker.m_casterId, 77);
    clock.Advance(1000);
    EXPECT_TRUE(marker.OnProcess());
    clock.Advance(1);
    EXPECT_FALSE(marker.OnProcess());
}

}  // namespace
