// The flat-square kinds: for each active record one textured square lying on
// the ground round the primitive, turned by the record's start angle and
// breathing with its tilt (Render26). m_size picks the colour, the blend and
// whether the square turns; the process routines turn, pulse or fade the
// records (kinds 26, 28, 39, 67, 88 and 161).
#include <cstdint>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// Keeps flat textured squares moving and draws them from the primitive's ring records. The process
// routines leave their results in the records and m_pos, and Render26 reads them from there.
// m_size is an exact key into the look table and also decides whether a square obeys its start
// angle, so a new size affects colour and motion together. The tilt field is no slope here: its
// sine sets how large the square is.
struct SquareLook {
    float size;
    int red, green, blue;
    bool normal;
    bool onTop;
    int quads;
};

constexpr SquareLook kLooks[] = {
    {101.0f, 255, 0, 0, false, false, 2},   {102.0f, 255, 255, 0, false, false, 1},
    {111.0f, 55, 55, 255, false, false, 1}, {112.0f, 105, 225, 105, false, false, 1},
    {100.0f, 255, 255, 255, false, false, 2}, {110.0f, 255, 255, 255, true, false, 1},
    {113.0f, 5, 5, 255, false, true, 1},    {114.0f, 155, 5, 5, false, true, 1},
    {15.0f, 35, 255, 35, false, false, 1},  {17.0f, 105, 105, 255, false, false, 1},
    {18.0f, 35, 35, 255, false, false, 1},  {0.0f, 255, 255, 255, true, false, 1},
};
// LookOf falls back to this entry when no table size matches exactly, for example 103.
constexpr SquareLook kOtherLook = {-1.0f, 255, 255, 255, false, false, 1};

const SquareLook& LookOf(float size) {
    for (const SquareLook& look : kLooks)
        if (look.size == size) return look;
    return kOtherLook;
}

// The square turns with its start angle only for these sizes and variants.
bool Turns(float size, float variant) {
    return size == 100.0f || size >= 110.0f || size == 0.0f || (size == 4.0f && variant == 4.0f);
}

void FollowOwner(CEffectPrimitive& p) {
    if (p.m_owner) p.m_pos = p.m_owner->m_pos;
}

}  // namespace

void CEffectPrimitive::Render26(const C3dMatrix& view) {
    const SquareLook& look = LookOf(m_size);
    int count = 0;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        const EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        // Squares that do not turn are fanned out by record index, at 0, 23, 46 degrees and so on,
        // so that records of one primitive do not cover each other exactly.
        const int a = Turns(m_size, ring.segValue[4]) ? ring.startAngle : 23 * i;
        // The sine moves s between 0.8 and 1.0 of the radius: radius 10 gives 10 at tilt 90 and 8
        // at tilt 270. It is the distance from centre to corner, not half a side.
        const float s = 0.8f * ring.radius + 0.1f * ring.radius * (1.0f + SinT(ring.tilt));
        C3dVector c[4];
        for (int n = 0; n < 4; ++n) c[n] = {s * CosT(a + 90 * n), ring.segValue[0], s * SinT(a + 90 * n)};
        for (int q = 0; q < look.quads; ++q)
            AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, look.normal ? 1 : 0, 0, 0, look.red, look.green,
                    look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.onTop ? 1 : 0);
    }
}

bool CEffectPrimitive::Process26() {
    FollowOwner(*this);
    Turn(m_ring[0].startAngle, m_ring[0].segValue[4] == 14.0f ? -1 : 1);
    StepTextureFrame();
    return true;
}

bool CEffectPrimitive::Process28() {
    Turn(m_ring[0].tilt, 3);
    Turn(m_ring[1].tilt, 3);
    StepTextureFrame();
    return true;
}

bool CEffectPrimitive::Process39() {
    FollowOwner(*this);
    for (int i = 0; i < 2; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        if (ring.segValue[4] == 4.0f) Turn(ring.startAngle, 6);
        // A step of 3 degrees completes one breath in 120 calls, a step of 1 in 360.
        Turn(ring.tilt, ring.segValue[4] == 2.0f ? 1 : 3);
    }
    return true;
}

bool CEffectPrimitive::Process67() {
    FollowOwner(*this);
    EffectRing& ring = m_ring[0];
    const int age = Older(ring);
    if (age > 0 && age % 2 == 1) LowerAlpha(ring, 1);
    return true;
}

bool CEffectPrimitive::Process88() {
    FollowOwner(*this);
    for (EffectRing& ring : m_ring) {
        // Read as a signed byte, so values of 128 and more count as off, just like 0.
        if (static_cast<std::int8_t>(ring.active) <= 0) continue;
        const int age = Older(ring);
        if (age <= 0) continue;
        // Ten brightening frames add up to 60 for size 113 and 20 for the others, while the growth
        // of 7 percent a frame nearly doubles the radius.
        if (age <= 10) AddAlpha(ring, m_size == 113.0f ? 6 : 2);
        else LowerAlpha(ring, 1);
        ring.radius *= 1.07f;
    }
    return true;
}

bool CEffectPrimitive::Process161() {
    for (int i = 0; i < 2; ++i) {
        EffectRing& ring = m_ring[i];
        const int age = Older(ring);
        Turn(ring.tilt, 3);
        // Widened to 64 bits so that subtracting 25 cannot overflow. With a life of 100 the fade
        // starts at age 76; a life below 25 fades from the start.
        if (static_cast<long long>(age) > static_cast<long long>(m_life) - 25) LowerAlpha(ring, 8);
    }
    return true;
}
