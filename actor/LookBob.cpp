/*
 * Keeps a turning angle and a slowly moving height in the object and turns them into a pixel
 * offset. Both advance once per call, so the call rate sets the speed.
 */
#include "actor/LookBob.h"

#include "actor/RenderObject.h"
#include "engine/math/Trig.h"

namespace {

constexpr std::uint32_t kLookBob = 1u << 18;

void StepToward(std::uint8_t& height, int target) {
    if (height < target) ++height;
    else if (height > target) --height;
}

}  // namespace

std::int16_t GetLookBobOffset(CRenderObject& object, int state, float viewDistance) {
    object.m_bobAngle = static_cast<std::int16_t>((object.m_bobAngle + 2) % 360);
    // Starting from 0, the angle meets a multiple of 30 on one call in 15.
    const bool onTurn = object.m_bobAngle % 30 == 0;
    if (state == 0 || state == 1 || (object.m_lookFlags & kLookBob)) {
        if (onTurn) StepToward(object.m_bobHeight, 20);
    } else if (state == 6) {
        if (onTurn) StepToward(object.m_bobHeight, 100);
    } else if (object.m_bobHeight > 0) {
        --object.m_bobHeight;
    }
    const int v = static_cast<int>(GetSinByDegree(object.m_bobAngle) * 4.0f + static_cast<float>(object.m_bobHeight));
    if (v < 0 || viewDistance <= 0.0f) return 0;
    // Angle 90 and height 20 give v = 24: 24 pixels at distance 400, 48 at 200.
    return static_cast<std::int16_t>(400.0f / viewDistance * static_cast<float>(v));
}
