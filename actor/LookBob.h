// The bob of a hovering sprite: an angle that turns by 2 degrees a call and a
// height that climbs toward the state's level or sinks to 0.
#pragma once
#include <cstdint>

class CRenderObject;

// Advances the object's bob by one call and gives its offset in screen pixels (0 when negative).
std::int16_t GetLookBobOffset(CRenderObject& object, int state, float viewDistance);
