// Key-frame tracks: bracketing, holding the last key, slerp, single keys and
// the file form.
#include "engine/scene/KeyTrack.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

C3dMatrix Marked() {
    C3dMatrix m;
    m.m00 = 77;  // shows whether the destination was written
    return m;
}

TEST(KeyTrack, PositionBracketsAndHoldsTheLastKey) {
    CPosKeyTrack track;
    C3dMatrix m = Marked();
    // An empty track still writes its destination: it gives the identity.
    track.GetMatrix(3, m);
    EXPECT_TRUE(m.IsIdentity());
    track.AddKey(0, 0, 0, 0);
    track.AddKey(10, 10, 20, 30);
    track.AddKey(20, 0, 0, 0);
    // At frame 15 the keys at 10 and 20 are blended halfway, 10 to 0 giving 5. Frame -10 carries
    // the first span on backwards, while frames past the last key hold it.
    const struct {
        int frame;
        float x, y;
    } cases[] = {{0, 0, 0}, {5, 5, 10}, {10, 10, 20}, {15, 5, 10}, {-10, -10, -20}, {20, 0, 0}, {99, 0, 0}};
    for (const auto& c : cases) {
        m = Marked();
        track.GetMatrix(c.frame, m);
        EXPECT_EQ(m.m00, 1.0f) << c.frame;
        EXPECT_FLOAT_EQ(m.t0, c.x) << c.frame;
        EXPECT_FLOAT_EQ(m.t1, c.y) << c.frame;
    }
}

// Two keys on frame 10 make a span of no length, by which a blend factor cannot be divided. The
// position must stay finite on both sides of it, and at frame 5 be exactly that of the first key.
TEST(KeyTrack, EqualAndFallingFramesDoNotDivideByZero) {
    CPosKeyTrack track;
    track.AddKey(10, 1, 0, 0);
    track.AddKey(10, 2, 0, 0);
    track.AddKey(30, 3, 0, 0);
    for (int frame : {0, 5, 10, 20, 40}) {
        C3dMatrix m = Marked();
        track.GetMatrix(frame, m);
        EXPECT_TRUE(std::isfinite(m.t0)) << frame;
        EXPECT_EQ(m.m00, 1.0f);
    }
    C3dMatrix m;
    track.GetMatrix(5, m);
    EXPECT_EQ(m.t0, 1.0f);
}

TEST(KeyTrack, SingleKeysHoldAtEveryFrame) {
    CPosKeyTrack pos;
    pos.AddKey(7, 1, 2, 3);
    CScaleKeyTrack scale;
    scale.AddKey(0, 2, 3, 4, 0, 1, 0, 0);
    CRotKeyTrack rot;
    rot.AddKey(3, 0, 1, 0, 3.141592f / 2);
    C3dMatrix first, m;
    // The rotation at a frame far before the key serves as the measure for the others.
    rot.GetMatrix(-50, first);
    for (int frame : {-5, 0, 7, 1000}) {
        pos.GetMatrix(frame, m);
        EXPECT_EQ(m.t2, 3.0f);
        scale.GetMatrix(frame, m);
        EXPECT_EQ(m.m11, 3.0f);
        rot.GetMatrix(frame, m);
        EXPECT_EQ(m.m02, first.m02);
    }
}

// A scale holds the latest key at or before the frame: still 1 at frame 5, 3 from frame 10. Before
// the first key it holds that key, where a position would extend the span backwards.
TEST(KeyTrack, ScaleWithSeveralKeysStepsWithoutBlending) {
    CScaleKeyTrack scale;
    scale.AddKey(0, 1, 1, 1, 0, 1, 0, 0);
    scale.AddKey(10, 3, 3, 3, 0, 1, 0, 0);
    const struct {
        int frame;
        float s;
    } cases[] = {{-1, 1}, {5, 1}, {10, 3}, {50, 3}};
    for (const auto& c : cases) {
        C3dMatrix m = Marked();
        scale.GetMatrix(c.frame, m);
        EXPECT_EQ(m.m00, c.s) << c.frame;
    }
}

TEST(KeyTrack, RotationIdentityShortcutSlerpAndShortArc) {
    CRotKeyTrack same;
    // Records take a quaternion in the order x, y, z, w after the frame, where AddKey takes an
    // axis and an angle.
    same.AddKeyRecord({0, 0, 0, 0, 1.0f});
    same.AddKeyRecord({10, 0, 0, 0, 1.0f});
    same.AddKeyRecord({20, 0, 0, 0, 1.0f});
    C3dMatrix m = Marked();
    same.GetMatrix(5, m);
    EXPECT_TRUE(m.IsIdentity());

    const RotKey a{0, 0, 0, 0, 0.9999999f}, b{10, 0, 0, 0, 0.9999999f};
    const RotKey r = QuatSlerp(0.5f, a, b, 0);
    EXPECT_FLOAT_EQ(r.qw, 0.9999999f);  // near-equal keys blend linearly

    // 90 degrees about y against its negated form: the shorter arc is no turn at all.
    const float h = std::sqrt(0.5f);
    const RotKey p{0, 0, h, 0, h}, q{10, 0, -h, 0, -h};
    // The dot of the two is -1, so a plain halfway blend would cancel to zero; one has to be
    // negated first.
    const RotKey mid = QuatSlerp(0.5f, p, q, 0);
    EXPECT_NEAR(mid.qy, h, 1e-5);
    EXPECT_NEAR(mid.qw, h, 1e-5);

    const RotKey id{0, 0, 0, 0, 1}, quarter{10, 0, h, 0, h};
    const RotKey half = QuatSlerp(0.5f, id, quarter, 0);  // 45 degrees
    // A quaternion holds half the turn, so 45 degrees about y shows as the sine and cosine of pi /
    // 8.
    EXPECT_NEAR(half.qy, std::sin(3.141592f / 8), 1e-5);
    EXPECT_NEAR(half.qw, std::cos(3.141592f / 8), 1e-5);

    CRotKeyTrack track;
    track.AddKeyRecord(id);
    track.AddKeyRecord(quarter);
    m = Marked();
    track.GetMatrix(10, m);  // at the last key: held
    C3dMatrix want;
    want.SetFromQuaternion(0, h, 0, h);
    EXPECT_FLOAT_EQ(m.m02, want.m02);
    EXPECT_FLOAT_EQ(m.m20, want.m20);
}

TEST(KeyTrack, LoadAppendsAfterHeldKeysAndRefusesShortRecords) {
    const std::uint8_t one[] = {1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0};
    CPosKeyTrack track;
    track.AddKey(0, 5, 5, 5);
    ByteReader r(one, sizeof one);
    ASSERT_TRUE(track.Load(r));
    ASSERT_EQ(track.Keys().size(), 2u);
    EXPECT_EQ(track.Keys()[0].x, 5.0f);
    EXPECT_EQ(track.Keys()[1].frame, 9);
    EXPECT_EQ(track.Keys()[1].x, 1.0f);
    // One byte short of a full record: the load fails and the two keys already held stay.
    ByteReader shortRead(one, sizeof one - 1);
    EXPECT_FALSE(track.Load(shortRead));
    EXPECT_EQ(track.Keys().size(), 2u);
    // Four bytes with no record behind them must be refused without leaving any key.
    const std::uint8_t lying[] = {0xFF, 0xFF, 0xFF, 0x7F};
    ByteReader lie(lying, sizeof lying);
    CRotKeyTrack rot;
    EXPECT_FALSE(rot.Load(lie));
    EXPECT_TRUE(rot.Keys().empty());
}

}  // namespace
