// Flat world quads of the records, not turned to the camera: squares on a
// rolling wheel (44), sliding strips (56), falling tumbling squares (78) and a
// scrolling strip of five segments (79).
#include <algorithm>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using namespace primitive_kit;

namespace {

// A colour channel from a float, truncated and kept to 0..255.
int Channel(float value) { return std::clamp(Whole(value), 0, 255); }

// A remainder that is never negative; a divisor of 0 or less counts as 1.
long long Mod(long long value, long long divisor) {
    if (divisor < 1) divisor = 1;
    const long long r = value % divisor;
    // In C++ the remainder takes the sign of the dividend: -1 % 3 is -1, which becomes 2 here. The
    // reversed strip in Render79 relies on this for its texture index.
    return r < 0 ? r + divisor : r;
}

}  // namespace

bool CEffectPrimitive::Process44() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        ring.radius += ring.segValue[0];
        // Outside ages 11 to 20 the alpha only falls, so a record set up at 0 stays dark for ten
        // frames. It then gains 150 and loses it at 5 a frame, reaching 0 at age 50.
        if (ring.age >= 11 && ring.age <= 20) {
            ring.alpha = Short(ring.alpha + 15);
        } else {
            ring.alpha = Short(ring.alpha - 5);
            if (ring.alpha < 1) ring.alpha = 0;
        }
    }
    return true;
}

void CEffectPrimitive::Render44(const C3dMatrix& view) {
    struct Look {
        int red, green, blue;
        bool blend, front;
    };
    static constexpr Look kLooks[] = {{225, 225, 80, false, false},
                                      {255, 255, 255, false, false},
                                      {55, 55, 255, false, true},
                                      {200, 200, 255, true, false}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        // The byte is read as signed, so a stored 255 means -1 and swaps the near and far edge of
        // the square.
        const float sigma = static_cast<float>(static_cast<std::int8_t>(ring.segDone[1]));
        const float w = ring.segValue[1], r = ring.radius;
        const float ca = CosT(ring.arc), sa = SinT(ring.arc), cb = CosT(ring.tilt), sb = SinT(ring.tilt);
        // Turns a point of the wheel's plane by arc, then swings that plane round the vertical
        // axis by tilt. With arc 90 the point (r, 0) lands at height r in y, whatever the tilt.
        const auto place = [&](float u, float v) {
            const float x = u * ca - v * sa;
            return C3dVector{x * cb, u * sa + v * ca, x * sb};
        };
        // Values above 3 share the last look, which keeps the index inside the table.
        const Look& look = kLooks[std::min<int>(ring.segDone[0], 3)];
        AddQuad(count, Shown(ring.alpha), place(r + sigma * w, -w), place(r + sigma * w, w), place(r - sigma * w, w),
                place(r - sigma * w, -w), view, look.blend ? 1 : 0, 0, 0, look.red, look.green, look.blue, 0.0f, 1.0f,
                0.0f, 1.0f, look.front ? 1 : 0);
    }
}

bool CEffectPrimitive::Process56() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const bool fast = ring.segDone[0] > 9;
        Age(ring);
        if (ring.age <= 10) ring.alpha = Short(ring.alpha + (fast ? 20 : 12));
        // The fast strips gain speed before the position is moved, so the new speed already counts
        // in this frame.
        if (fast) ring.segValue[3] += 0.05f;
        ring.segValue[1] += ring.segValue[3];
        // A single subtraction keeps the position below 200 only while the speed stays under 200 a
        // frame.
        if (ring.segValue[1] >= 200.0f) ring.segValue[1] -= 200.0f;
        // Fast strips built up to 200 take 100 frames to vanish, slow ones built up to 120 take
        // 30.
        if (ring.age > 20) ring.alpha = Short(std::max(ring.alpha - (fast ? 2 : 4), 0));
    }
    return true;
}

void CEffectPrimitive::Render56(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int v = ring.segDone[0];
        // The tens digit selects the colour family and the ones digit the shade: 21 is family 2,
        // shade 1, which gives 205, 255, 205.
        const int family = v / 10, shade = v % 10;
        // Only 0-2, 10-12, 20-22 and 30-32 are drawn.
        if (family > 3 || shade > 2) continue;
        const int pale = 225 - 20 * shade, deep = 105 - 40 * shade;
        const int red = family == 0 ? pale : family == 1 ? 255 : family == 2 ? pale : deep;
        const int green = family == 0 ? pale : family == 1 ? 255 : family == 2 ? 255 : deep;
        const int blue = family == 0 ? 255 : family == 1 ? pale : family == 2 ? pale : 255;
        const bool front = family == 3;
        // f points along the sliding direction and e lies across it on the ground.
        const C3dVector e{CosT(ring.tilt - 90), 0.0f, SinT(ring.tilt - 90)}, f{CosT(ring.tilt), 0.0f, SinT(ring.tilt)};
        const C3dVector down{0.0f, -6.0f, 0.0f};
        const C3dVector q1 = e * (ring.segValue[0] - ring.height) + down, q2 = e * (ring.segValue[0] + ring.height) + down;
        // s1 and s2 are the two ends along the path. Subtracting radius centres the run: with
        // radius 100 the near end slides from -100 to 100.
        const float s1 = ring.segValue[1], s2 = ring.segValue[1] + ring.segValue[2];
        const C3dVector p1 = f * (s1 - ring.radius), p2 = f * (s2 - ring.radius);
        AddQuad(count, Shown(ring.alpha), q1 + p2, q1 + p1, q2 + p1, q2 + p2, view, front ? 0 : 1, 0, 0, red, green,
                blue, 0.0f, 1.0f, 0.0f, 1.0f, front ? 1 : 0);
    }
}

bool CEffectPrimitive::Process78() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        ring.tilt = static_cast<std::int16_t>(WrapDegree(ring.tilt + 2));
        ring.pointA.y += ring.radius;
        // The fade begins within 10 units of the ground level y = 0, while the square keeps
        // falling.
        if (ring.pointA.y > -10.0f) {
            ring.alpha = Short(ring.alpha - 10);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                // arc counts finished falls. Starting from 0, the first and second end drop the
                // square again from a random place, and the third does not, so there are three
                // falls.
                ring.arc = Short(ring.arc + 1);
                if (ring.arc < 3) {
                    ring.pointA.x = static_cast<float>(RandMod(101) - 50);
                    ring.pointA.z = static_cast<float>(RandMod(101) - 50);
                    ring.pointA.y = static_cast<float>(-RandMod(50) - 110);
                    // Going back to age 0 is what lets the brightening below run again for the
                    // next fall.
                    ring.age = 0;
                }
            }
        }
        if (ring.age < 60) ring.alpha = Short(std::min(ring.alpha + 5, 250));
    }
    return true;
}

void CEffectPrimitive::Render78(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const float g = ring.height, ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector corner[4];
        for (int k = 0; k < 4; ++k) {
            const int phi = ring.startAngle + 90 * k;
            // tilt swings the square round a line through pointA parallel to the x axis, so
            // corners at phi 0 and 180 stay in place while the others tumble.
            corner[k] = ring.pointA + C3dVector{g * CosT(phi), g * SinT(phi) * ct, g * SinT(phi) * st};
        }
        AddQuad(count, Shown(ring.alpha), corner[0], corner[1], corner[2], corner[3], view, 0, 0, 0,
                Channel(ring.segValue[0]), Channel(ring.segValue[1]), Channel(ring.segValue[2]), 0.0f, 1.0f, 0.0f,
                1.0f, 0);
    }
}

bool CEffectPrimitive::Process79() {
    for (EffectRing& ring : m_ring)
        if (ring.active > 0) Age(ring);
    return true;
}

void CEffectPrimitive::Render79(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int variant = ring.segDone[1];
        const bool reversed = variant == 1 || variant == 10;
        long long n = Whole(ring.height);
        long long offset = 40, cycle = 0;
        // A step of less than one tick shows one still segment.
        if (n < 1) {
            n = 1;
        } else {
            // n is the number of ticks per step, and three steps make a full round of the three
            // textures.
            cycle = Mod(ring.age, 3 * n);
            // Progress within the step on a scale of 0 to 39: with n 20 and age 25 it is 5 * 40 /
            // 20 = 10.
            offset = Mod(ring.age, n) * 40 / n;
        }
        if (reversed) offset = 40 - offset;
        const float o = static_cast<float>(offset), cut = o * 0.025f;
        const float w = ring.radius / 2.0f, z0 = ring.pointA.z;
        const int red = variant == 10 ? 255 : variant == 1 ? 55 : 255;
        const int green = reversed ? 55 : 255;
        const bool blend = !reversed;
        const int segments = n == 1 ? 1 : 5;
        for (int j = 0; j < segments; ++j) {
            // Neighbouring segments share an edge value, so no gap opens between them. Edges
            // spaced 40 apart make the jump back to offset 0 invisible, because the textures move
            // on by one at that moment.
            float ya = o - ring.segValue[j], yb = o - ring.segValue[j + 1];
            if (ring.segDone[2] > 10) {
                const float scale = 10.0f / static_cast<float>(ring.segDone[2]);
                ya *= scale;
                yb *= scale;
            }
            const long long step = cycle / n;
            const auto texture = static_cast<std::uint8_t>(Mod(reversed ? j % 3 - step : j % 3 + step, 3));
            float v0 = 0.0f, v1 = 1.0f;
            if (j == 0) {
                // The leading segment loses the fraction that has scrolled out and the last one
                // shows only that fraction: at offset 10 they show three quarters and one quarter.
                // The texture range is cut alike, so the picture is clipped and not squeezed.
                ya -= (ya - yb) * cut;
                v0 = cut;
            } else if (j == 4) {
                yb = (1.0f - cut) * (ya - yb) + yb;
                v1 = cut;
            }
            const bool turned = ring.segDone[0] == 1;
            const auto at = [&](float side, float y) {
                // Turned strips spread their width along z and use pointA.z as their x position.
                return turned ? C3dVector{z0, y, side} : C3dVector{side, y, z0};
            };
            AddQuad(count, Shown(ring.alpha), at(-w, yb), at(w, yb), at(w, ya), at(-w, ya), view, blend ? 1 : 0,
                    texture, 0, red, green, 255, v0, v1, 0.0f, 1.0f, 0);
        }
    }
}
