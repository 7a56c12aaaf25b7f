// The whole-degree direction of a vector in the ground plane, searched in the
// start-up cosine table as the spark scripts aim.
#pragma once

// The first degree e of 0..180 whose table cosine is at most dx / length, 360 - e when dz is
// negative; 180 when none qualifies and for the zero vector. Needs the trig tables.
int GroundDirection(float dx, float dz);
