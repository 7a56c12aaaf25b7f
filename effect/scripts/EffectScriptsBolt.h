// The spirit bolts' volley by the effect's level, shared with its tests, and
// the aim of the flying sprites, shared by the scripts that throw them.
#pragma once

class CEffectPrimitive;
struct C3dVector;

struct BoltRow {
    int count;  // bolts fired, one every 11 frames from frame 6
    int base;   // the curve of bolt k is turned by base + step x k degrees
    int step;
};

BoltRow BoltRowOfLevel(int level);

// The sprite, spawned at the effect, flies to the target within its life: lifted 15, ending within 3 of the
// target, drawn turned toward it; its heading turned by `turn` degrees from the straight line (wrapped
// into 0-360). Set m_life first.
void AimFlyingSprite(CEffectPrimitive& p, const C3dVector& target, int turn = 0);
