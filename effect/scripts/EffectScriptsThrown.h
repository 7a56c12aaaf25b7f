// The flight values of the thrown objects, shared with their tests.
#pragma once
#include "engine/math/Vector.h"

// The distance in the ground plane.
float GroundDistance(const C3dVector& from, const C3dVector& to);
// The height change per step of an object moving speed per step over the distance; 0 at distance 0.
float HeightStep(const C3dVector& from, const C3dVector& to, float speed, float distance);
// The first step n (0-99) with distance < n x speed; 0 (arrived) at distance 0; else unchanged.
int ArrivalStep(float distance, float speed, int unchanged);
// The first whole degree 0-180 whose cosine is at most dx / length, 360 minus it when dz is negative;
// 180 when none qualifies or the vector has no length.
int DirectionToward(float dx, float dz);
