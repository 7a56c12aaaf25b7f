// Auras around the owner (cards, status marks, glowing spheres), flickering
// bursts, a safety line, flat pictures, a spark, footprints and the grand
// cross: each call spawns its primitive on the script's one frame.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

// Every script here follows one path: test m_frame, spawn a single primitive, leave if the spawn
// gave null, then fill in its EffectRing slots. Nothing keeps the pointer after that pass, so all
// the settings must be written on the spawning frame. The type argument is narrowed to a signed
// byte where it is used, and the narrowed value picks sizes, textures or ring counts. Where
// FollowOwner stands before the frame test it runs on each pass; where it stands after, it runs on
// the spawning frame alone. R supplies the random draws that keep repeated effects from looking
// alike.
constexpr int kAuraKind = 82, kDelayedAuraKind = 95, kBurstKind = 96, kFlickerKind = 94, kLineKind = 49;
constexpr int kPictureKind = 39, kSparkKind = 114, kFootKind = 67, kCrossKind = 34, kCrossBandKind = 37;

// One line of settings for Script348, looked up by type. The table fills rows by position, so the
// order of these fields is part of the data.
struct AuraRow {
    int type;
    float radius;  // below 0: scaled from the map-source size, -radius the default
    float scale;
    // Subtracted from the effect's own y to give the ring's y: with m_pos.y at 100 and a lift of
    // 30, ring.pos.y is 70.
    float lift;
    // Stored in segDone[2] as an unsigned byte, so it has to stay within 0 to 255.
    int mode;
    // Goes to segValue[10]; rows 1 and 3 are the ones that give it something other than zero.
    float value;
    int arc;  // -1: random
};
// Types are compared with a signed byte, so a new row needs a type from -128 to 127. They must
// also stay unique: the search runs to the end, and a later duplicate would win.
constexpr AuraRow kAuraRows[] = {
    {1, 8.0f, 0.0f, 30.0f, 0, 1.0f, 120},     {2, 10.0f, 0.0f, 10.0f, 2, 0.0f, 135},
    {3, 8.0f, 0.0f, 30.0f, 3, 2.0f, 155},     {4, 6.0f, 0.0f, 30.0f, 0, 0.0f, 135},
    {10, -70.0f, 0.7f, 0.0f, 10, 0.0f, -1},   {11, -70.0f, 0.7f, 0.0f, 10, 0.0f, -1},
    {12, -120.0f, 1.2f, 0.0f, 12, 0.0f, -1},  {13, -300.0f, 3.0f, 0.0f, 12, 0.0f, -1},
    {14, -30.0f, 1.0f, 0.0f, 4, 0.0f, -1},    {15, -30.0f, 1.0f, 0.0f, 15, 0.0f, -1},
    {16, -9.5f, 0.9f, 0.0f, 5, 0.0f, -1},     {17, -9.5f, 0.9f, 0.0f, 5, 0.0f, -1},
    {18, -9.0f, 0.9f, 0.0f, 5, 0.0f, -1},     {19, 8.0f, 0.0f, 30.0f, 15, 0.0f, -1},
    {20, 2.4f, 0.0f, 30.0f, 0, 0.0f, 135},    {21, 24.0f, 0.0f, 10.0f, 4, 0.0f, 90},
    {22, 4.0f, 0.0f, 30.0f, 16, 0.0f, 135},   {30, 24.0f, 0.0f, 30.0f, 19, 0.0f, 135},
};
// Stands in for each type without a row, for example 5 or 23. The search does not look at this
// row; it is the starting value that a match replaces.
constexpr AuraRow kOtherAura = {-1, 5.0f, 0.0f, 10.0f, 2, 0.0f, 135};

}  // namespace

// Sets up one aura ring from the table row for the type. The owner is followed on each pass, but
// the primitive is spawned on frame 0 only.
void CEffect::Script348(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kAuraKind, texture);
    if (!p) return;
    // Narrowing wraps large values, so 257 is looked up as type 1.
    const std::int8_t b = static_cast<std::int8_t>(type);
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    const AuraRow* row = &kOtherAura;
    for (const AuraRow& r : kAuraRows)
        if (r.type == b) row = &r;
    EffectRing& ring = effect_kit::Ring(*p, 0);
    float radius = row->radius;
    // Type 10 has radius -70 and scale 0.7: with m_param[0] at 50 the radius is 35, and with
    // m_param[0] at zero or below it is 70. Rows with a positive radius ignore m_param[0].
    if (radius < 0.0f) radius = m_param[0] > 0.0f ? row->scale * m_param[0] : -radius;
    // Applied after the size is settled, so it shrinks both cases: the default 9.5 becomes 8.075.
    // This is what sets type 17 apart in size from type 16, whose row is otherwise the same.
    if (b == 17) radius *= 0.85f;
    ring.radius = radius;
    ring.pos.y = m_pos.y - row->lift;
    ring.segDone[2] = static_cast<std::uint8_t>(row->mode);
    ring.segValue[10] = row->value;
    // A row with arc -1 gets a random arc for each spawn; the others use the table's number.
    ring.arc = static_cast<std::int16_t>(row->arc < 0 ? R(360) : row->arc);
    ring.segValue[8] = 0.0f;
    ring.alpha = 0;
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.segDone[0] = 0;
    // Type 4 is recorded as 1, so this slot alone cannot tell the two apart. Other types are kept
    // as they are, a negative one turning into its unsigned byte.
    ring.segDone[4] = static_cast<std::uint8_t>(b == 4 ? 1 : b);
}

// Fills the same ring fields as Script348, with fixed numbers in place of a table row.
void CEffect::DelayedAuraScript(const char* texture) {
    // The test stands ahead of FollowOwner, so the owner is followed on frame 35 alone, just
    // before m_pos is read for the ring.
    if (m_frame != 35) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kDelayedAuraKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 22.0f;
    ring.segValue[8] = 0.0f;
    ring.alpha = 0;
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.pos.y = m_pos.y - 8.0f;
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.arc = 135;
    ring.segDone[0] = 0;
    ring.segDone[2] = 2;
    ring.segValue[10] = 0.0f;
}

// Scatters one ring for type 0 or four for type 1 around the centre, each with its own random
// size, age and place.
void CEffect::Script411(const char* texture, int type) {
    const std::int8_t t = static_cast<std::int8_t>(type);
    // Type 0 waits for frame 35 and type 1 starts at once; any other type is itself the frame
    // number, so type 12 spawns on frame 12.
    const int frame = t == 0 ? 35 : t == 1 ? 0 : t;
    if (m_frame != frame) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBurstKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    if (t != 0 && t != 1) return;
    const int rings = t == 0 ? 1 : 4;
    for (int k = 0; k < rings; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        if (t == 0) {
            ring.height = 0.1f + static_cast<float>(R(16)) * 0.01f;
            ring.radius = 3.0f + static_cast<float>(R(11)) * 0.1f;
        } else {
            ring.height = 0.08f + static_cast<float>(R(11)) * 0.005f;
            ring.radius = 2.0f + static_cast<float>(R(11)) * 0.05f;
        }
        // Each ring draws its own age at or below zero, so the four rings of type 1 are unlikely
        // to run in step.
        ring.age = -R(26);
        ring.alpha = 0;
        ring.pos.y = static_cast<float>(-R(8));
        // One angle serves both x and z, which puts the ring on a circle of radius reach. For type
        // 0 an angle of 90 gives x 0 and z 2.5; two separate draws would leave the circle.
        const int a = R(360);
        const float reach = t == 0 ? 2.5f : 3.5f;
        ring.pos.x = reach * GetCosByDegree(a);
        ring.pos.z = reach * GetSinByDegree(a);
        for (int s = 0; s < 4; ++s) ring.segValue[s] = static_cast<float>(R(360));
        ring.segDone[0] = t == 0 ? 1 : 2;
    }
}

// Spreads all of the primitive's rings over a quarter turn that begins at the given angle, 4 units
// from the centre.
void CEffect::Script411B(const char* texture, int angle) {
    if (m_frame != 35) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kFlickerKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.radius = 2.5f + static_cast<float>(R(11)) * 0.2f;
        ring.alpha = 0;
        int j = static_cast<std::int16_t>(angle) + R(90);
        // Brings the sum back under a full turn: 300 plus a draw of 80 is 380, which becomes 20.
        // One subtraction is enough for sums up to 719.
        if (j > 359) j -= 360;
        ring.age = -R(11);
        // The tilt uses the same angle as the position below, so each ring is turned to match the
        // side it stands on.
        ring.tilt = static_cast<std::int16_t>(j);
        ring.height = 0.03f;
        ring.pos.x = 4.0f * GetCosByDegree(j);
        ring.pos.y = 0.0f;
        ring.pos.z = 4.0f * GetSinByDegree(j);
        ring.pointA.y = -4.0f;
        for (int s = 0; s < 4; ++s) ring.segValue[s] = static_cast<float>(R(360));
    }
}

void CEffect::Script283(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kLineKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    effect_kit::AllRingsOff(*p);
    // Type 1 makes a single ring with a radius from 3.0 in steps of a tenth; other types make two,
    // from 5.0 in whole steps.
    const int rings = t == 1 ? 1 : 2;
    for (int k = 0; k < rings; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k, R(11));
        ring.radius = t == 1 ? 3.0f + static_cast<float>(R(20)) * 0.1f : static_cast<float>(R(6)) + 5.0f;
        ring.segValue[8] = 0.0f;
        ring.alpha = 0;
        ring.pointA.x = m_pos.x;
        ring.pointA.z = m_pos.z;
        ring.pos.y = t == 1 ? m_pos.y - 5.0f : m_pos.y;
        ring.arc = 45;
        ring.segDone[0] = 0;
        ring.segDone[2] = 2;
        ring.segValue[7] = 0.0f;
        ring.segDone[1] = static_cast<std::uint8_t>(t);
    }
}

// Type 3 stands out with a far larger m_size and a start angle of 225. Type 1 and all unlisted
// types share the default case.
void CEffect::Script242(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kPictureKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    switch (t) {
    case 2: ring.radius = 12.0f; ring.alpha = 100; p->m_size = 5.0f; ring.startAngle = 0; break;
    case 3: ring.radius = 10.0f; ring.alpha = 250; p->m_size = 111.0f; ring.startAngle = 225; break;
    case 4: ring.radius = 12.0f; ring.alpha = 200; p->m_size = 4.0f; ring.startAngle = 0; break;
    default: ring.radius = 7.0f; ring.alpha = 100; p->m_size = 5.0f; ring.startAngle = 0; break;
    }
    ring.tilt = static_cast<std::int16_t>(R(360));
    ring.segValue[0] = -2.0f;
    // Keeps the type with the ring as a float, since the switch's choice is not recorded anywhere
    // else.
    ring.segValue[4] = static_cast<float>(t);
}

void CEffect::Script517(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkKind, texture);
    if (!p) return;
    p->m_size = 5.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 1.6f;
    // Tilt and start angle are separate draws, so one does not follow from the other.
    ring.tilt = static_cast<std::int16_t>(R(360));
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.alpha = 0;
    ring.segValue[0] = -12.0f;
    ring.segDone[0] = static_cast<std::uint8_t>(R(31));
}

void CEffect::Script326(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kFootKind, texture);
    if (!p) return;
    const bool wide = static_cast<std::int8_t>(type) == 1;
    // Assigned, not combined, so any flags set during the spawn are replaced.
    p->m_renderFlags = 1;
    p->m_size = wide ? 100.0f : 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = wide ? 6.0f : 5.0f;
    ring.tilt = 0;
    // The anchor hands the walking direction over in the target's x.
    const float angle = m_target.x;
    // Converting a float outside the 16-bit range is undefined, so such values fall back to 0, as
    // does NaN, which fails both comparisons. 90.7 becomes 90 and 40000 becomes 0.
    ring.startAngle = angle > -32768.0f && angle < 32768.0f ? static_cast<std::int16_t>(angle) : 0;
    ring.alpha = 150;
    ring.segValue[0] = -0.2f;
}

// Builds the cross from four walls, each with its own start angle and corner. The wave is played
// before the spawn, so it sounds even if no primitive is made.
void CEffect::Script226(int mode, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    PlayEffectWave("effect\\cru_grand cross.wav");
    const std::int8_t f = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kCrossKind, f == 0 ? "effect\\ring_white.tga" : "effect\\ring_black.tga");
    if (!p) return;
    p->m_size = f == 0 ? 1.0f : 12.0f;
    // The starts lie a quarter turn apart and match the 90 handed to SetWall, so the four walls
    // together make one full round.
    constexpr int kStart[4] = {180, 90, 0, 270};
    constexpr int kCorner[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        effect_kit::SetWall(ring, 90, 120.0f, kStart[k], static_cast<std::int16_t>(mode), 19.9f, 90);
        ring.segDone[4] = static_cast<std::uint8_t>(f);
        // The corner offsets are signed but the slots are unsigned bytes: -23 is stored as 233. A
        // reader has to cast back to a signed byte to recover the sign.
        ring.segDone[0] = static_cast<std::uint8_t>(static_cast<std::int8_t>(kCorner[k][0]));
        ring.segDone[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(kCorner[k][1]));
    }
}

void CEffect::Script226B(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const std::int8_t f = static_cast<std::int8_t>(type);
    CEffectPrimitive* p =
        SpawnRingPrimitive(kCrossBandKind, f == 0 ? "effect\\ring_yellow.tga" : "effect\\ring_black.tga");
    if (!p) return;
    p->m_size = 1.0f;
    for (int k = 0; k < 2; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        ring.height = 60.0f;
        // The two bands start at 0 and 90 degrees, a quarter turn apart.
        ring.startAngle = static_cast<std::int16_t>(90 * k);
        ring.alpha = 0;
        ring.segValue[0] = 24.0f;
        ring.segValue[1] = 3.2f;
        ring.segValue[2] = 0.0f;
    }
    // AllRingsOff is not called here, so the two unused slots are switched off by hand.
    p->m_ring[2].active = 0;
    p->m_ring[3].active = 0;
}
