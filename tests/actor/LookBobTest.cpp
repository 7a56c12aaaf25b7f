// The bob of a hovering sprite: the height's way by state and the offset it gives.
#include <gtest/gtest.h>

#include "actor/LookBob.h"
#include "actor/RenderObject.h"
#include "engine/math/Trig.h"

namespace {

TEST(LookBob, HeightFollowsTheStateAndTheOffsetScalesWithTheView) {
    InitTrigTables();
    const struct {
        const char* name;
        int state;
        std::uint32_t lookFlags;
        int angle, height;
        float distance;
        int angleAfter, heightAfter, offset;
    } cases[] = {
        // On a turn of 30 degrees the height climbs by one toward 20 (standing, walking, look bit 18).
        {"standing on a turn", 0, 0, 58, 5, 400.0f, 60, 6, 9},          // sin 60 x 4 + 6 = 9.46
        {"walking at the top", 1, 0, 118, 20, 400.0f, 120, 20, 23},     // stays at 20
        {"above the top", 0, 0, 118, 30, 200.0f, 120, 29, 2 * 32},      // back down toward 20
        {"look bit 18 while hit", 4, 1u << 18, 58, 5, 400.0f, 60, 6, 9},
        {"between turns", 0, 0, 60, 5, 400.0f, 62, 5, 8},              // sin 62 x 4 + 5 = 8.53
        // Sitting climbs toward 100.
        {"sitting on a turn", 6, 0, 58, 40, 800.0f, 60, 41, 22},        // 44.46 -> 44 x 0.5
        // Other states sink by one a call.
        {"dead", 3, 0, 58, 5, 400.0f, 60, 4, 7},
        {"dead at the ground", 3, 0, 58, 0, 400.0f, 60, 0, 3},
        // The angle wraps below 360; a negative value gives no offset.
        {"wrap", 0, 0, 358, 2, 400.0f, 0, 3, 3},
        {"below the ground", 2, 0, 298, 1, 400.0f, 300, 0, 0},        // sin 300 x 4 + 0 = -3.46
    };
    for (const auto& c : cases) {
        CRenderObject object;
        object.m_lookFlags = c.lookFlags;
        object.m_bobAngle = static_cast<std::int16_t>(c.angle);
        object.m_bobHeight = static_cast<std::uint8_t>(c.height);
        EXPECT_EQ(GetLookBobOffset(object, c.state, c.distance), c.offset) << c.name;
        EXPECT_EQ(object.m_bobAngle, c.angleAfter) << c.name;
        EXPECT_EQ(object.m_bobHeight, c.heightAfter) << c.name;
    }
}

}  // namespace
