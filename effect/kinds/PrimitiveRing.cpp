// The ring-band kinds: up to four bands of quads around the primitive, each a
// circle of points on the ground with a second point over each raised by its
// height and tilt (a wall, a cone or a flat annulus). Render23 draws bands of
// 20 segments, Render36 of 10 with an offset turned by a facing angle; the
// process routines animate the ring records once per logic tick.
#include <algorithm>
#include <climits>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::LiveRecords;
using primitive_kit::Age;

namespace {

// These three are compared bit for bit in RenderBands, so a record matches only when its field was
// set to exactly that float. They work as markers, and rounding or animating the field turns the
// special case off.
constexpr std::uint32_t kLift2Bits = 0x40C00831u;   // 6.001
constexpr std::uint32_t kLift1Bits = 0x41C0020Cu;   // 24.001
constexpr std::uint32_t kOffsetBits = 0x449A5000u;  // 1234.5
constexpr int kRiseTicks = 90;

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    // Copying the bytes reads the bit pattern without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The arch over the points: 0 at both ends, 1 at point 10.
float Arch(int j) { return g_sinTable[9 * j]; }

// Corrects by one turn at most, so the input must lie from -360 to 719. That holds for an angle
// already in 0 to 359 plus a small step.
std::int16_t Wrapped(int angle) {
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
    return static_cast<std::int16_t>(angle);
}

void Turn(EffectRing& ring, int degrees) { ring.startAngle = Wrapped(ring.startAngle + degrees); }

// Alpha up by step while below the cap, down by step to 0.
void RaiseTo(EffectRing& ring, int step, int cap) {
    // An alpha already above the cap is left alone rather than pulled down; 175 with step 10 and
    // cap 180 becomes 180.
    if (ring.alpha < cap) ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + step, cap));
}
void LowerTo0(EffectRing& ring, int step) { ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - step, 0)); }
// There is no cap here: the callers limit the growth by age, by radius or by testing alpha first.
void AddAlpha(EffectRing& ring, int step) { ring.alpha = static_cast<std::int16_t>(ring.alpha + step); }

// Points not yet done rise along the arch for 90 ticks and stop at it.
void RisingArch(EffectRing& ring) {
    for (int j = 0; j < kRingEdges; ++j) {
        if (ring.segDone[j]) continue;
        const float top = ring.height * Arch(j);
        // With height 4 the middle point stands at 2 at age 30 and at 4 at age 90. Later ages skip
        // this line, so the point keeps its last value even if the height changes.
        if (ring.age <= kRiseTicks) ring.segValue[j] = top * SinT(ring.age);
        if (ring.segValue[j] > top) {
            ring.segValue[j] = top;
            ring.segDone[j] = 1;
        }
        if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
    }
}

// The phase of the swinging heights of kinds 24, 30, 50 and 169 by record.
int SwingPhase(int i, int age) {
    // In 64 bits: a record's age may be near the largest int.
    const long long phase = i < 2 ? 90LL * i + age : 2 * (45LL * i + age);
    // Records 0 and 1 advance one degree a tick and records 2 and 3 two, a quarter turn apart at
    // age 0: at age 10 the phases are 10, 100, 200 and 290. The remainder is taken before
    // narrowing so that it fits an int, and it may be negative, which the wrap settles.
    return WrapDegree(static_cast<int>(phase % 360));
}

// Scales the whole arch between 0.7 and 1.3 of its height; both ends stay on the ground.
void SwingArch(EffectRing& ring, int i) {
    const float swing = 1.0f + 0.3f * SinT(SwingPhase(i, ring.age));
    for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * Arch(j) * swing;
}

// Unlike SwingArch, this keeps the end points at full height and swings the middle by up to 30%.
// With height 10 point 10 moves between 7 and 13 while points 0 and 20 stay at 10, so a full
// circle meets at its seam.
void SwingHeights(EffectRing& ring, int i) {
    const float swing = 0.3f * SinT(SwingPhase(i, ring.age));
    for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * (1.0f + swing * Arch(j));
}

}  // namespace

void StartRing(EffectRing& ring, const RingSetUp& s) {
    // The whole record is reset first, so fields outside the set-up, such as facing, pointB and
    // the segDone modes, must be filled in after this call.
    ring = EffectRing{};
    ring.active = 1;
    ring.alpha = s.alpha;
    ring.arc = s.arc;
    ring.height = s.peak;
    ring.startAngle = s.startAngle;
    ring.tilt = s.tilt;
    ring.radius = s.radius;
}

// Walks the arc of a live record and joins neighbouring point pairs into quads, with segValue[k]
// as the slant length at point k. A tilt of 90 gives an upright wall and 0 a flat annulus. The
// face count runs on across the records, so they share one limit.
void CEffectPrimitive::RenderBands(const C3dMatrix& view, int segments, bool wide) {
    int count = 0;
    // Record 2 lends its facing to the whole primitive as the angle that turns the offsets;
    // Process60 can refresh it from the view heading.
    const int psi = WrapDegree(m_ring[2].facing);
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.arc < 0) continue;
        // A step below one degree would walk forever: such a band draws nothing.
        const int step = ring.arc / segments;
        if (step <= 0) continue;
        float y0 = 0.0f, lift = 0.0f;
        if (wide && Bits(ring.height) == kLift2Bits) lift = 2.0f;
        else if (wide && Bits(ring.height) == kLift1Bits) lift = 1.0f;
        // Up is negative y, so both edges of the band are raised by the lift.
        y0 = -lift;
        C3dVector shift;
        // The marker in pointA.y says that x and z hold an offset, which is turned about the
        // vertical axis by psi.
        if (!wide && Bits(ring.pointA.y) == kOffsetBits) {
            shift.x = ring.pointA.x * g_cosTable[psi] - ring.pointA.z * g_sinTable[psi];
            shift.z = ring.pointA.x * g_sinTable[psi] + ring.pointA.z * g_cosTable[psi];
        }
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int a = 0; a <= ring.arc && count < kPrimitiveFaceLimit; a += step) {
            // The last point of a full circle takes the start angle itself, so it lands exactly on
            // the first point.
            const int theta = ring.arc == 360 && k == segments ? WrapDegree(ring.startAngle)
                                                               : WrapDegree(ring.startAngle + a);
            const float h = ring.segValue[k];
            const float c = g_cosTable[theta], s = g_sinTable[theta];
            const float out = ring.radius + h * ct;
            const C3dVector inner = C3dVector{ring.radius * c, y0, ring.radius * s} + shift;
            const C3dVector outer = C3dVector{out * c, -(h * st + lift), out * s} + shift;
            if (k > 0)
                AddQuadPreset(count, k - 1, ring.alpha, ring.alpha, prevInner, inner, outer, prevOuter, view, 0);
            prevInner = inner;
            prevOuter = outer;
            // A step rounded down yields surplus points: arc 50 in 20 segments steps by 2 and has
            // 26. They reuse the last height, which keeps k inside segValue.
            k = std::min(k + 1, segments);
        }
    }
}

void CEffectPrimitive::Render23(const C3dMatrix& view) { RenderBands(view, kRingSegments, true); }
void CEffectPrimitive::Render36(const C3dMatrix& view) { RenderBands(view, 10, false); }

// Shared by kinds 23 and 25. Records 0 to 2 turn at 3, 4 and 5 degrees a tick and rise as arches;
// record 3 does not turn, and with pillar set it goes on to pulse once it has risen. A size of 3
// leaves the first three records untouched, so they do not even age.
void CEffectPrimitive::ProcessRising(bool pillar) {
    const bool pillarOnly = m_size == 3.0f;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1 || (pillarOnly && i != 3)) continue;
        primitive_kit::Age(ring);
        if (i < 3) Turn(ring, 3 + i);
        // The closing fade is tested first and wins over the brightening in a short life. Forty
        // ticks are enough for the caps below: 180 at 5 takes 36, 100 at 3 takes 34 and 60 at 2
        // takes 30.
        if (ring.age >= m_life - 40) {
            LowerTo0(ring, i < 3 ? 5 : (pillar ? 3 : 2));
        } else if (ring.age < 20 && (pillar || ring.facing != 1)) {
            if (i < 3) RaiseTo(ring, 10, 180);
            else RaiseTo(ring, 8, pillar ? 100 : 60);
        }
        if (!pillar || i < 3) {
            RisingArch(ring);
            continue;
        }
        for (int j = 0; j < kRingEdges; ++j) {
            const float top = ring.height * Arch(j);
            if (ring.segDone[j]) {
                // Swings between 0.1 and 1.0 of the arch. Points reach this line just after age
                // 90, where the sine is still close to 1, so the pulse carries on from full height
                // without a jump.
                ring.segValue[j] = top * 0.55f + SinT(ring.age % 360) * top * 0.45f;
            } else if (ring.age > kRiseTicks) {
                ring.segDone[j] = 1;
            } else {
                ring.segValue[j] = top * SinT(ring.age);
                if (ring.segValue[j] > top) ring.segDone[j] = 1;
                if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
            }
        }
    }
}

bool CEffectPrimitive::Process23() {
    ProcessRising(false);
    return true;
}

bool CEffectPrimitive::Process25() {
    // Copying the position each tick keeps the effect on its owner, so the owner must be set
    // before this runs; Process23 stays where it was placed.
    m_pos = m_owner->m_pos;
    ProcessRising(true);
    return true;
}

bool CEffectPrimitive::Process24() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        Turn(ring, i % 2 == 0 ? 1 : 2);
        // An alpha of 80 is gone after 16 of the last 20 ticks.
        if (ring.age >= m_life - 20) LowerTo0(ring, 5);
        else if (ring.age < 100) RaiseTo(ring, 1, 80);
        SwingArch(ring, i);
    }
    return true;
}

// Each live record repeats a pass in which it widens and leans outwards, brightens while narrow,
// fades, and then jumps back to its narrow start.
void CEffectPrimitive::ProcessCylinder(bool colourCycle) {
    static constexpr float kCycleSizes[4] = {4.0f, 6.0f, 7.0f, 8.0f};
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        // The colour preset cycles with the age: 4, 6, 7 and 8 at 0, 25, 50 and 75 of each hundred.
        const int phase = ring.age % 100;
        // A negative age gives a negative remainder, which the test rejects before it can index
        // the table. The size belongs to the primitive, so when several records hit a mark in one
        // tick the last one decides.
        if (colourCycle && phase >= 0 && phase % 25 == 0) m_size = kCycleSizes[phase / 25];
        // A record set up with a negative age waits here, which lets the records start one after
        // another.
        if (ring.age <= 0) continue;
        ring.radius += 0.07f;
        ring.tilt = static_cast<std::int16_t>(ring.tilt - 1);
        if (ring.tilt < 10) {
            ring.tilt = 10;
            // Going dark at the lowest tilt also meets the restart test below once the radius has
            // reached 4.
            ring.alpha = 0;
        }
        // From 3.37 the radius needs about nine ticks to reach 4, so alpha climbs to roughly 80,
        // or 40 with facing 22, before the fade of 3 a tick begins.
        if (ring.radius < 4.0f) {
            AddAlpha(ring, ring.facing == 22 ? 5 : 10);
        } else {
            LowerTo0(ring, 3);
            // No new pass starts in the last 30 ticks, so the primitive ends dark rather than
            // partway through a pass.
            if (ring.alpha == 0 && ring.age < m_life - 30) {
                ring.radius = 3.37f;
                ring.tilt = ring.facing == 22 ? 64 : 74;
            }
        }
        SwingHeights(ring, i);
    }
}

bool CEffectPrimitive::Process30() {
    ProcessCylinder(false);
    return true;
}

bool CEffectPrimitive::Process139() {
    ProcessCylinder(true);
    return true;
}

bool CEffectPrimitive::Process31() {
    m_pos = m_owner->m_pos;
    // An acceleration of 99 selects the slow variant, which turns and widens less but flattens
    // further, to a tilt of 30 instead of 40.
    const bool slow = m_accel == 99.0f;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        Turn(ring, slow ? 3 : 5);
        ring.radius += slow ? 0.1f : 0.3f;
        ring.tilt = static_cast<std::int16_t>(std::max(ring.tilt - 1, slow ? 30 : 40));
        // Facing is a variant number here, not an angle. It sets the brightness gained in the
        // first ten ticks, 100 for variant 1 and 200 otherwise, and then the fade: 200 at 8 a tick
        // lasts 25 ticks.
        if (ring.age <= 10) AddAlpha(ring, ring.facing == 1 ? 10 : 20);
        else LowerTo0(ring, ring.facing == 2 ? 8 : (ring.facing == 3 || ring.facing == 4 ? 5 : 2));
        const float swing = 1.0f + 0.15f * SinT(WrapDegree(static_cast<int>((90LL * i + ring.age) % 360)));
        for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * Arch(j) * swing;
    }
    return true;
}

namespace {

// Kinds 36 and 169: a record ages, widens and sinks; at its floor it goes dark.
void SinkRing(EffectRing& ring) {
    Age(ring);
    ring.radius += 0.04f;
    ring.tilt = static_cast<std::int16_t>(ring.tilt - 1);
    if (ring.tilt < 10) {
        ring.tilt = 10;
        ring.alpha = 0;
    }
}

}  // namespace

bool CEffectPrimitive::Process36() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        SinkRing(ring);
        // From 2.14 the radius takes about nine ticks to reach 2.5, gaining some 160 alpha. At 2 a
        // tick that would need 80 ticks to fade, so it is the tilt floor that ends the pass, on
        // tick 65.
        if (ring.radius < 2.5f) {
            AddAlpha(ring, 20);
        } else {
            LowerTo0(ring, 2);
            if (ring.alpha == 0) {
                ring.radius = 2.14f;
                ring.tilt = 74;
            }
        }
        SwingHeights(ring, i);
    }
    return true;
}

bool CEffectPrimitive::Process41() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        primitive_kit::Age(ring);
        Turn(ring, 1);
        if (ring.facing == 1 && ring.age > 250) LowerTo0(ring, 1);
        if (ring.age >= 800) ring.height = std::max(ring.height - 1.0f, 0.0f);
        // The band is hidden until age 200, rises along a sine for 90 ticks, with half height at
        // 230, and then stands at full height. From age 800 the height itself shrinks by 1 a tick
        // until the band is flat.
        float h = 0.0f;
        if (ring.age > 290) h = ring.height;
        else if (ring.age >= 200) h = ring.height * SinT(ring.age - 200);
        h = std::max(h, 0.0f);
        for (float& value : ring.segValue) value = h;
    }
    return true;
}

bool CEffectPrimitive::Process50() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        // Facing serves as the phase of the radius, which moves between 2 and 4 once in 360 ticks.
        ring.facing = Wrapped(ring.facing + 1);
        ring.radius = 3.0f + SinT(ring.facing);
        Turn(ring, 3);
        SwingArch(ring, i);
    }
    return true;
}

bool CEffectPrimitive::Process57() {
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        Turn(ring, 5 - i);
        if (ring.age <= 0) continue;
        // segDone[0] marks the closing fade here rather than a finished point, and segDone[1]
        // holds the peak height; the point loop below therefore does not test them.
        if (ring.segDone[0] == 1) {
            LowerTo0(ring, 10);
        } else {
            if (ring.age >= kRiseTicks) ring.segDone[0] = 1;
            else if (ring.age >= 68) LowerTo0(ring, 1);
            // The byte is read as signed, so 251 stands for -5. Twice the age makes the band reach
            // its peak at 45 and return to 0 at 90, the tick on which the closing fade is switched
            // on.
            ring.height = static_cast<float>(static_cast<std::int8_t>(ring.segDone[1])) * SinT(primitive_kit::DegreeTimes(2, ring.age));
        }
        // Records 0 and 1 swing at one degree a tick and records 2 and 3 at three, with starts 90
        // degrees apart.
        const long long turn = i < 2 ? 90LL * i + ring.age : 3 * (30LL * i + ring.age);
        const int phase = WrapDegree(static_cast<int>(turn % 360));
        const float swing = SinT(phase) * ring.height * 0.3f;
        for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height + swing * Arch(j);
    }
    return true;
}

bool CEffectPrimitive::Process60() {
    constexpr std::uint8_t kFacingMode = 33;
    if (m_ring[0].segDone[0] == kFacingMode) {
        const float longitude = ActorHost().GetViewHeading();
        // The range test comes before the conversion because turning a NaN or an out-of-range
        // float into an int is undefined.
        const int whole = longitude > -1e6f && longitude < 1e6f ? static_cast<int>(longitude) : 0;
        // RenderBands reads this as the turn of the offsets, so they follow the view heading.
        m_ring[2].facing = static_cast<std::int16_t>(WrapDegree(360 - whole));
    }
    m_pos = m_owner->m_pos;
    static constexpr int kWave[kRingsPerPrimitive] = {4, 3, 2, 2};
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        // The mode of point 0 doubles as the mode of the whole record and picks its turning speed;
        // modes other than 1, 2 and 3 do not turn.
        const int mode = ring.segDone[0];
        if (mode == 1) Turn(ring, i + 8);
        else if (mode == 2) Turn(ring, i < 2 ? i + 4 : i + 2);
        else if (mode == 3) Turn(ring, i + 6);
        // Facing is the age at which the fade starts; a negative value means no fade.
        if (ring.facing >= 0 && ring.age >= ring.facing) LowerTo0(ring, 2);
        else if (ring.age < 16) RaiseTo(ring, mode == 2 ? 3 : (mode == 3 ? 2 : 5), 180);
        const float rise = ring.age <= kRiseTicks ? SinT(ring.age) : 1.0f;
        for (int j = 0; j < kRingEdges; ++j) {
            const int pointMode = ring.segDone[j];
            float& value = ring.segValue[j];
            if (pointMode == 0 || pointMode == kFacingMode) {
                // A wave of 34 degrees a point runs round the band between half and full height,
                // and kWave sets its speed in degrees a tick.
                value = ring.height * (0.75f + 0.25f * SinT(WrapDegree(34 * j + primitive_kit::DegreeTimes(kWave[i], ring.age)))) * rise;
                if (value < 0.0f) value = 0.0f;
            } else if (pointMode == 1 || pointMode == 3) {
                value = ring.height * rise;
            } else if (pointMode == 2) {
                // One rise and fall: the sine peaks near age 22 and is back at 0 at 45, after
                // which the point stays down.
                value = ring.age <= 45 ? ring.height * SinT(4 * ring.age) : 0.0f;
            }
        }
    }
    return true;
}

// Records 0 to 2 are the rings and record 3 is not animated: its facing holds the style and its
// age the total running time. The separate counter is needed because a ring sets its own age back
// to 0 at each restart.
bool CEffectPrimitive::Process63() {
    m_pos = m_owner->m_pos;
    const int style = m_ring[3].facing;
    for (int i = 0; i < 3; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        // Advanced with record 0 alone, or the counter would run up to three times too fast.
        if (i == 0) primitive_kit::Age(m_ring[3]);
        if (ring.age <= 0) continue;
        const int counter = m_ring[3].age;
        if (style == 3) {
            // Style 3 contracts: from 14 it takes 28 ticks to reach 7, then loses 7 alpha a tick,
            // and it starts over until the counter passes 1400.
            ring.radius -= 0.25f;
            if (ring.radius < 7.0f) {
                if (ring.radius < 0.0f) ring.radius = 0.0f;
                ring.alpha = static_cast<std::int16_t>(ring.alpha - 7);
                if (ring.alpha < 0) {
                    ring.alpha = 0;
                    if (counter <= 1400) {
                        ring.age = 0;
                        ring.radius = 14.0f;
                    } else {
                        ring.active = 0;
                    }
                }
            }
        } else {
            // The other styles expand from 0 and start to fade beyond 7. Styles 1 and 4 end with
            // the first pass that finishes after counter 120, the rest after 1400.
            ring.radius += 0.5f;
            if (ring.radius > 7.0f) {
                ring.alpha = static_cast<std::int16_t>(ring.alpha - (style == 4 ? 5 : 15));
                if (ring.alpha < 0) {
                    ring.alpha = 0;
                    if (counter > 120 && (style == 1 || style == 4)) {
                        ring.active = 0;
                    } else if (counter <= 1400) {
                        ring.age = 0;
                        ring.radius = 0.0f;
                    } else {
                        ring.active = 0;
                    }
                }
            }
        }
        // A ring restarted above has age 0 and gets its first step in the same tick, so ten steps
        // of 24 bring it to 240 by age 9.
        if (style == 3) {
            if (ring.age < 20) RaiseTo(ring, 12, 240);
        } else if (style == 4) {
            if (ring.age < 10) RaiseTo(ring, 4, 40);
        } else if (ring.age < 10) {
            RaiseTo(ring, 24, 240);
        }
        // Grows to full height over ten ticks, with about 0.71 of it at age 5.
        const float h = ring.age <= 10 ? ring.height * SinT(9 * ring.age) : ring.height;
        for (float& value : ring.segValue) value = h;
    }
    return true;
}

namespace {

// Points not yet done take the band's height, never below 0.
void FlatUndone(EffectRing& ring) {
    for (int j = 0; j < kRingEdges; ++j)
        if (!ring.segDone[j]) ring.segValue[j] = std::max(ring.height, 0.0f);
}

// The whole part of a float, 0 for one out of range.
int Whole(float value) { return value > -1e6f && value < 1e6f ? static_cast<int>(value) : 0; }

}  // namespace

bool CEffectPrimitive::Process65() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        primitive_kit::Age(ring);
        ring.radius -= 0.05f;
        // Written as a negation so that a NaN radius also restarts the band.
        if (!(ring.radius > 0.0f)) {
            ring.radius = 10.0f;
            ring.alpha = 0;
        }
        // The band stands up as it closes in: flat at radius 10, 45 degrees at 5 and nearly
        // upright near 0. The height equals the radius, so it shortens along with it.
        ring.tilt = static_cast<std::int16_t>(Whole(90.0f - 9.0f * ring.radius));
        ring.height = ring.radius;
        if (ring.age >= m_life - 40) LowerTo0(ring, 3);
        else if (ring.alpha < 70) AddAlpha(ring, 1);
        FlatUndone(ring);
    }
    return true;
}

bool CEffectPrimitive::Process107() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        primitive_kit::Age(ring);
        ring.radius += 0.1f;
        if (!(ring.radius < 13.0f)) {
            ring.radius = 3.0f;
            ring.alpha = 0;
            // A pass from 3 to 13 takes 100 ticks; a record older than 50 ticks when it gets there
            // is finished, while a younger one goes round again.
            if (ring.age > 50) ring.active = 0;
        }
        // The height goes up and then down across the pass, peaking at radius 8. At radius 10 the
        // value 7 is folded to 3 and doubled to 6, with a tilt of 55.
        ring.height = ring.radius - 3.0f;
        if (ring.height > 5.0f) {
            ring.height = 10.0f - (ring.radius - 3.0f);
            if (ring.alpha > 0) LowerTo0(ring, 2);
        } else {
            AddAlpha(ring, 2);
        }
        ring.height *= 2.0f;
        ring.tilt = static_cast<std::int16_t>(Whole(90.0f - 5.0f * (ring.radius - 3.0f)));
        FlatUndone(ring);
    }
    return true;
}

bool CEffectPrimitive::Process108() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        primitive_kit::Age(ring);
        // Turning by 0 changes nothing but brings the start angle back into range.
        Turn(ring, 0);
        ring.tilt = static_cast<std::int16_t>(WrapDegree(ring.tilt));
        // pointB.y keeps the base height, so the swing of 2.5 does not add up; it repeats every 90
        // ticks.
        ring.height = ring.pointB.y + 2.5f * SinT(4 * (ring.age % 90));
        if (ring.age > 110) LowerTo0(ring, 1);
        else if (ring.age < 20) RaiseTo(ring, 5, 180);
        for (int j = 0; j < kRingEdges; ++j) {
            if (ring.segDone[j]) continue;
            const float top = ring.height * Arch(j);
            // Past age 90 the point still follows the swinging height, unlike in RisingArch, where
            // it stays at its last value.
            ring.segValue[j] = ring.age > kRiseTicks ? top : top * SinT(ring.age);
            if (ring.segValue[j] > top) {
                ring.segValue[j] = top;
                ring.segDone[j] = 1;
            }
            if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
        }
    }
    return true;
}

bool CEffectPrimitive::Process113() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        primitive_kit::Age(ring);
        Turn(ring, 4);
        if (ring.age <= 30) RaiseTo(ring, 8, 160);
        // The ring closes in while it rises: 100 ticks take 20 off the radius.
        ring.radius -= 0.2f;
        RisingArch(ring);
    }
    return true;
}

bool CEffectPrimitive::Process118() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        primitive_kit::Age(ring);
        // A fresh draw each tick makes the turning uneven, and record 3 turns more slowly than the
        // others.
        Turn(ring, i == 3 ? 2 + ActorRandom() % 2 : 4 + ActorRandom() % 3);
        // From the cap of 80 the fade needs six ticks, so the band is dark by age 45, halfway
        // through its rise.
        if (ring.age > 39) LowerTo0(ring, 15);
        else if (ring.age < 20) RaiseTo(ring, 5, 80);
        // The growth compounds: over 40 ticks record 3 becomes about 2.7 times as tall and the
        // others about 1.2 times.
        ring.height *= i == 3 ? 1.025f : 1.005f;
        for (int j = 0; j < kRingEdges; ++j) {
            if (ring.age > kRiseTicks) {
                ring.segDone[j] = 1;
                continue;
            }
            const float top = ring.height * Arch(j);
            ring.segValue[j] = top * SinT(ring.age);
            if (ring.segValue[j] > top) ring.segDone[j] = 1;
            if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
        }
    }
    return true;
}

bool CEffectPrimitive::Process169() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        SinkRing(ring);
        // pointB.x keeps the starting radius. The first unit of widening lasts about 25 ticks,
        // enough for 20 steps of 10 to reach the cap of 200; after that the ring fades until the
        // tilt floor darkens it and it starts again.
        if (ring.pointB.x + 1.0f > ring.radius) {
            RaiseTo(ring, 10, 200);
        } else {
            LowerTo0(ring, 2);
            if (ring.alpha == 0) {
                ring.radius = ring.pointB.x;
                ring.tilt = 74;
            }
        }
        SwingHeights(ring, i);
    }
    return true;
}
