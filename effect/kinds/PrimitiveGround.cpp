// The ground wave, barrier and pulsing square kinds: flat puffs that head out
// and fade (86 aimed at its target, 92 on a scripted heading), a square
// barrier of rising walls with a light running round it (90) and four
// pulsing upright squares in colour schemes (132). Their state lives in the
// four parameter records.
#include <climits>
#include <cmath>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Short;
using primitive_kit::Tick;
using primitive_kit::LiveRecords;

namespace {

// Stopping here keeps the age inside 16 bits when Process90 copies it into facing.
constexpr int kAgeCap = 29000;
// In the barrier kind, facing is the age at which the walls begin to collapse; a value above this
// one still lets a move of the owner bring the collapse forward.
constexpr int kNoCollapse = 2000;

// A whole number of a float field; huge or NaN values count as -1.
int WholeOf(float value) { return value > -1e9f && value < 1e9f ? static_cast<int>(value) : -1; }

// Up is negative y, so raising a point subtracts the height.
C3dVector Raised(const C3dVector& p, float h) { return {p.x, p.y - h, p.z}; }

}  // namespace

// Kinds 86 and 92 share this movement and differ only in whether the heading is aimed here or was
// set beforehand. A record whose age is still 0 or less waits without moving.
void CEffectPrimitive::ProcessPuffs(bool aims) {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        if (ring.age <= 0) continue;
        float& speed = ring.segValue[1];
        // The heading is taken once, at age 1, so a later move of the target doesn't bend the
        // path. The scatter is 5 degrees either way when segDone[1] is 1, otherwise 15.
        if (aims && ring.age == 1) {
            std::int16_t heading = 0;
            AngleOfVector(m_offset.x - m_pos.x, m_offset.z - m_pos.z, heading);
            const int jitter = ring.segDone[1] == 1 ? ActorRandom() % 11 - 5 : ActorRandom() % 31 - 15;
            ring.startAngle = static_cast<std::int16_t>(WrapDegree(heading + jitter));
        }
        // From alpha 0, ages 2 to 10 add up to 90; from age 11 it loses 5 a tick, reaches 0 at age
        // 28 and goes below at 29, where the record is released.
        if (ring.age >= 2 && ring.age <= 10) {
            ring.alpha = Short(ring.alpha + 10);
            speed *= 1.02f;
        } else if (ring.age >= 11) {
            ring.alpha = Short(ring.alpha - 5);
            speed *= 1.04f;
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
        ring.pointA.x += CosT(ring.startAngle) * speed;
        ring.pointA.z += SinT(ring.startAngle) * speed;
    }
}

bool CEffectPrimitive::Process86() {
    ProcessPuffs(true);
    return true;
}

bool CEffectPrimitive::Process92() {
    ProcessPuffs(false);
    return true;
}

void CEffectPrimitive::Render86(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
            // Starting at 45 degrees from the heading puts the sides, not the corners, square to
            // the direction of travel.
            const int theta = ring.startAngle + 45 + 90 * k;
            c[k] = ring.pointA + C3dVector{CosT(theta) * ring.radius, 0.0f, SinT(theta) * ring.radius};
        }
        const bool cycling = ring.segDone[1] == 1;
        // The texture changes every six ages: age 13 shows 2, age 24 is back at 0. The age test
        // keeps a waiting record with a negative age from giving a negative index.
        const int texture = cycling && ring.age >= 1 ? ring.age / 6 % 4 : 0;
        const int red = cycling ? 205 : 200;
        AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, 1, static_cast<std::uint8_t>(texture), 1, red, red,
                255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

// Records 0 and 1 are the walls, the later ones the running lights. The facing field holds the
// collapse age here rather than a camera angle, so FaceCamera would spoil it.
bool CEffectPrimitive::Process90() {
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        ring.age = ring.age < kAgeCap ? ring.age + 1 : kAgeCap;
        if (ring.age <= 0) continue;
        const float halfWidth = ring.segValue[0], mode = ring.segValue[4];
        if (i >= 2) {
            // The radius is the distance run along the perimeter, four sides of twice the half
            // width. With a half width of 20 that is 160 units, or 320 ticks a round.
            ring.radius += 0.5f;
            if (ring.radius > 8.0f * halfWidth) ring.radius -= 8.0f * halfWidth;
        }
        const bool moved = m_owner->m_pos.x != m_pos.x || m_owner->m_pos.z != m_pos.z;
        // From mode 20 on, a move of the owner in x or z after age 200 sets the collapse to the
        // present age; the walls begin to fall on the next tick, once the age has passed it.
        if (mode >= 20.0f && ring.age > 200 && moved && ring.facing > kNoCollapse)
            ring.facing = static_cast<std::int16_t>(ring.age);
        float& height = ring.segValue[2];
        // The angle runs from 90 down to 0 and its sine scales the height. Mode 0 falls over ages
        // 2415 to 2505, other modes below 10 over 2385 to 2475, modes 10 to 19 in 90 ticks from
        // facing, and the rest in 18 ticks, since one tick counts 5 degrees. Above 90 the walls
        // stand at full height; below 0 they stay flat.
        if (ring.facing < ring.age) {
            int a;
            if (mode < 10.0f) a = (mode == 0.0f ? 2505 : 2475) - ring.age;
            else if (mode < 20.0f) a = ring.facing - ring.age + 90;
            else a = (ring.facing - ring.age + 18) * 5;
            height = a > 90 ? ring.height : SinT(a > 0 ? a : 0) * ring.height;
        } else {
            // The rise follows the sine of the age: half height at age 30, full from 90 on.
            height = ring.age < 90 ? SinT(ring.age) * ring.height : ring.height;
        }
    }
    // Stored after the loop, because the test for a moved owner compares with the position of the
    // previous tick.
    m_pos = m_owner->m_pos;
    return true;
}

void CEffectPrimitive::AddWall(int& count, const EffectRing& ring, const C3dVector& a, const C3dVector& b,
                               const C3dMatrix& view, int red, int green, int blue) {
    // The height of this tick as Process90 left it; it is shared by walls and lights, so they rise
    // and fall together.
    const float h = ring.segValue[2];
    AddQuad(count, ring.alpha, a, b, Raised(b, h), Raised(a, h), view, 0, 0, 0, red, green, blue, 0.0f, 1.0f, 0.0f,
            1.0f, 0);
}

void CEffectPrimitive::Render90(const C3dMatrix& view) {
    int count = 0;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        const EffectRing& ring = m_ring[i];
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float w = ring.segValue[0], d = ring.segValue[1], length = ring.segValue[3];
        const bool blue = ring.segValue[4] >= 10.0f;
        const C3dVector c0{w, -1.0f, -d}, c1{-w, -1.0f, -d}, c2{w, -1.0f, d}, c3{-w, -1.0f, d};
        if (i < 2) {
            const int red = blue ? 100 : 200, green = blue ? 100 : 250, bl = blue ? 250 : 200;
            // The sides are given in the order and direction in which the light runs round them.
            AddWall(count, ring, c2, c0, view, red, green, bl);
            AddWall(count, ring, c0, c1, view, red, green, bl);
            AddWall(count, ring, c1, c3, view, red, green, bl);
            AddWall(count, ring, c3, c2, view, red, green, bl);
            continue;
        }
        // The light: a piece of the perimeter ending at s, cut at the corner and carried on along the next side.
        const float s = ring.radius;
        C3dVector a, b, c, e;
        float overflow = 0.0f;
        // The piece runs from s to s + length. With w = d = 20, s = 35 and length 10, z goes from
        // -15 to -25, is cut at -20, and the 5 left over run along the next side from x = 20 to
        // 15. Sides are counted as 2w, so the positions fit only while d equals w.
        if (s < 2.0f * w) {
            const float z0 = d - s;
            float z1 = z0 - length;
            if (z1 < -d) overflow = -d - z1, z1 = -d;
            a = {w, -1.0f, z0}, b = {w, -1.0f, z1}, c = c0, e = {w - overflow, -1.0f, -d};
        } else if (s < 4.0f * w) {
            const float x0 = w - (s - 2.0f * w);
            float x1 = x0 - length;
            if (x1 < -w) overflow = -w - x1, x1 = -w;
            a = {x0, -1.0f, -d}, b = {x1, -1.0f, -d}, c = c1, e = {-w, -1.0f, -d + overflow};
        } else if (s < 6.0f * w) {
            // From here on the light runs towards larger coordinates, so the signs turn round: s =
            // 4w starts at z = -d.
            const float z0 = s - 4.0f * w - d;
            float z1 = z0 + length;
            if (z1 > d) overflow = z1 - d, z1 = d;
            a = {-w, -1.0f, z0}, b = {-w, -1.0f, z1}, c = c3, e = {-w + overflow, -1.0f, d};
        } else {
            const float x0 = s - 6.0f * w - w;
            float x1 = x0 + length;
            if (x1 > w) overflow = x1 - w, x1 = w;
            a = {x0, -1.0f, d}, b = {x1, -1.0f, d}, c = c2, e = {w, -1.0f, d - overflow};
        }
        const int red = blue ? 50 : 150, green = blue ? 50 : 250;
        const int bl = blue ? 250 : 150;
        AddWall(count, ring, a, b, view, red, green, bl);
        // The carried piece is not cut again, so the length must not exceed one side.
        if (overflow > 0.0f) AddWall(count, ring, c, e, view, red, green, bl);
    }
}

// From height 10 the square passes 20 on the 36th tick and then starts to fade; a starting alpha
// of 200, at 3 a tick, reaches 0 on the 102nd, when the height is about 75.
bool CEffectPrimitive::Process132() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        if (ring.age <= 0) continue;
        ring.arc = static_cast<std::int16_t>(WrapDegree(ring.arc + 1));
        ring.height *= 1.02f;
        if (ring.height > 20.0f) {
            ring.alpha = Short(ring.alpha - 3);
            if (ring.alpha <= 0) {
                // Schemes below 2 start over without end at alpha 200. The others start over at
                // 100 until the age passes 300, and are released at the end of the fade after
                // that.
                const bool repeats = ring.segValue[5] < 2.0f;
                if (repeats || ring.age <= 300) {
                    ring.height = 10.0f;
                    ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
                    ring.alpha = repeats ? 200 : 100;
                } else {
                    ring.alpha = 0;
                    ring.active = 0;
                }
            }
        }
        // The sine moves the drawn size between 80% and 100% of the height, so a height of 20
        // shows as 16 to 20 while it grows.
        const float drawn = SinT(ring.arc) * ring.height * 0.1f + ring.height * 0.9f;
        ring.segValue[2] = drawn < 0.0f ? 0.0f : drawn;
    }
    return true;
}

void CEffectPrimitive::Render132(const C3dMatrix& view) {
    static constexpr int kLevels[] = {105, 5, 55, 155};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        const float e = ring.segValue[2];
        // The size test is written in the negative so that a NaN is refused as well as 0.
        if (ring.active != 1 || ring.alpha <= 0 || ring.age <= 0 || !(e > 0.0f)) continue;
        // WholeOf turns a NaN or huge value into -1, which picks the first level and the default
        // blue scheme instead of reaching the table.
        const int level = WholeOf(ring.segValue[3]), scheme = WholeOf(ring.segValue[5]);
        // A level outside 0..3 takes the first level's value.
        const int v = level >= 0 && level <= 3 ? kLevels[level] : kLevels[0];
        int red = v, green = v, blue = 255;
        // The level sets the weaker channels and the scheme picks the channels raised to 255:
        // level 1 with scheme 2 gives 5, 255, 5. Scheme 8 is plain grey, except that level 3 makes
        // it white.
        switch (scheme) {
        case 2: green = 255; blue = v; break;
        case 4: red = green = 255; blue = v; break;
        case 5: red = 255; blue = v; break;
        case 6: red = 255; break;
        case 7: green = 255; break;
        case 8: blue = v; if (level == 3) red = green = blue = 255; break;
        default: break;
        }
        const bool onTop = scheme >= 2 && scheme <= 8;
        const float half = e * 0.5f, lift = half - ring.segValue[4];
        // The two lower corners are opposite points on a circle of diameter e, and the upper ones
        // lie e higher, which makes a square centred segValue[4] above the origin. With e = 20 and
        // segValue[4] = 10, y runs from 0 to -20.
        const C3dVector p{CosT(ring.startAngle) * half, lift, SinT(ring.startAngle) * half};
        const C3dVector q{CosT(ring.startAngle + 180) * half, lift, SinT(ring.startAngle + 180) * half};
        AddQuad(count, ring.alpha, p, q, Raised(q, e), Raised(p, e), view, 0, 0, 0, red, green, blue, 0.0f, 1.0f,
                0.0f, 1.0f, onTop ? 1 : 0);
    }
}
