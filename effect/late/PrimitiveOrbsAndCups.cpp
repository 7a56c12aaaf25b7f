// Thunder orbs with their square flashes (kind 145), the rolling bubble wave
// (146), the cross-fading ground square (148), the spell flower cups (149),
// the rising frost motes (150) and the orbiting link light (151), which draws
// nothing but launches small effects on its partner actor.
#include <algorithm>
#include <climits>
#include <cmath>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"
#include "engine/math/WholePart.h"
#include "session/Session.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Age;
using primitive_kit::Shown;
using primitive_kit::LiveRecords;

namespace {

int Rand() { return ActorRandom(); }

float SinF(float degree) { return SinT(WholePart(degree)); }

// value mod count in 0 .. count - 1; a count of 0 or less counts as 1.
int SafeMod(int value, int count) {
    // A primitive without textures would otherwise divide by zero. C++ keeps the sign of the left
    // operand, so -1 % 4 is -1 and is lifted to 3.
    if (count <= 0) return 0;
    const int m = value % count;
    return m < 0 ? m + count : m;
}

// Smaller y is higher, hence the subtraction.
C3dVector Raised(const C3dVector& p, float h) { return {p.x, p.y - h, p.z}; }

// The camera-facing square of half-diagonal s (corners at 45, 135, 225 and 315 degrees).
void FacingSquare(const EffectRing (&ring)[kRingsPerPrimitive], float s, C3dVector (&c)[4]) {
    for (int n = 0; n < 4; ++n) c[n] = {s * g_cosTable[45 + 90 * n], 0.0f, s * g_sinTable[45 + 90 * n]};
    RotateQuadCorners(c[0], c[1], c[2], c[3], ring[0].facing, ring[1].facing);
}

// The whole texture: first corner (0, 1), second (1, 1), third (1, 0), fourth (0, 0).
constexpr float kVBottom = 0.0f, kVTop = 1.0f, kULeft = 0.0f, kURight = 1.0f;
constexpr std::int16_t kAdditive = 0, kBlended = 1;

// The second pass of the flower cups by variant: colour preset and alpha factor.
struct CupPass {
    int variant;
    float preset;
    int factor;
};
// The table is searched from the front by variant, so the entries may stand in any order and gaps
// are allowed; a variant without an entry gets the pass below.
constexpr CupPass kCupPasses[] = {{0, 17.0f, 3}, {3, 18.0f, 3}, {4, 19.0f, 2}, {5, 20.0f, 2},
                                  {6, 5.0f, 2},  {7, 21.0f, 2}, {8, 22.0f, 2}, {10, 6.0f, 3}};
// A variant no effect gives draws its second pass white.
constexpr CupPass kUnknownCupPass = {-1, 5.0f, 2};
constexpr int kFlameVariant = 10;

const CupPass& CupPassOf(int variant) {
    for (const CupPass& pass : kCupPasses)
        if (pass.variant == variant) return pass;
    return kUnknownCupPass;
}

// The direction of point k at a degrees along a band; a closed band ends exactly where it began.
int RimDirection(const EffectRing& ring, int k, int a) {
    // The step between edges is a whole number of degrees, so a full circle need not land on 360
    // exactly. Giving the last edge the starting angle itself closes the seam.
    return ring.arc == 360 && k == kRingSegments ? WrapDegree(ring.startAngle) : WrapDegree(ring.startAngle + a);
}

// The launch of the link light by variant: variant 0 launches 850 and dims late.
constexpr int kLinkEffect = 850, kLinkEffectB = 932;
constexpr int kLinkLastAge = 300;

}  // namespace

// The angle moves 1 degree a step and stays within 0 to 359. After overstepping a target on the
// way up, the next one is drawn from below: at 100 it is 0 to 99.
void CEffectPrimitive::WanderAngle(float& current, float& target) {
    if (target > current) {
        current = std::min(current + 1.0f, 359.0f);
        if (current > target) {
            const int whole = WholePart(current);
            target = whole > 0 ? static_cast<float>(Rand() % whole) : 0.0f;
        }
        return;
    }
    current = std::max(current - 1.0f, 0.0f);
    if (current <= target) {
        // On the way down the next target is counted back from 359: at 100 it lies between 260 and
        // 359. At 0 there is nothing to take a remainder by, so the target becomes 359.
        const int whole = WholePart(current);
        target = whole > 0 ? static_cast<float>(359 - Rand() % whole) : 359.0f;
    }
}

// Kind 145: thunder orbs.

bool CEffectPrimitive::Process145() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    // Record 0 does double duty. As the orb it uses alpha, pointA and slots 0 to 8; as the first
    // flash it uses arc, height, tilt, startAngle, slot 12, pointB and pointC. Keep the two sets
    // apart when adding a value.
    EffectRing& orb = m_ring[0];
    // Without the orb the flashes stand still as well, since they are stepped further down in this
    // method.
    if (orb.active != 1) return true;
    Age(orb);
    if (orb.age < 201) orb.alpha = Shown(orb.alpha + 1);
    for (int i = 0; i < 6; i += 2) WanderAngle(orb.segValue[i], orb.segValue[i + 1]);
    // The orbit moves on 1 degree at even ages alone, so a round takes 720 steps.
    if (orb.age % 2 == 0) {
        orb.segValue[6] += 1.0f;
        if (orb.segValue[6] >= 360.0f) orb.segValue[6] -= 360.0f;
    }
    const float w = orb.segDone[0] == 0 ? 1.0f : 0.5f;
    orb.pointA = {w * SinF(orb.segValue[0]), w * SinF(orb.segValue[4]), w * SinF(orb.segValue[2])};
    orb.pointA.x += 7.0f * SinF(orb.segValue[6]);
    orb.pointA.z += 7.0f * CosT(WholePart(orb.segValue[6]));
    orb.pointA.y += orb.segValue[7];
    orb.segValue[8] += static_cast<float>(5 + Rand() % 5);
    if (orb.segValue[8] >= 360.0f) orb.segValue[8] -= 360.0f;
    for (int r = 0; r < kRingsPerPrimitive; ++r) {
        EffectRing& flash = m_ring[r];
        // The orb was aged above, so its record is passed over here; otherwise it would age twice
        // in a step.
        if (r > 0) Age(flash);
        if (flash.age <= 0) continue;
        flash.arc = static_cast<std::int16_t>(flash.arc + 1 > 359 ? flash.arc + 1 - 360 : flash.arc + 1);
        flash.height *= 1.02f;
        // The flash grows by 2 percent a step: from 3 it passes 6 in the 36th. From there tilt,
        // its alpha, drops by 3, and after 67 steps from 200 it falls below 1. The flash then
        // starts again small, at full alpha and in a new direction.
        if (flash.height > 6.0f) {
            flash.tilt = static_cast<std::int16_t>(flash.tilt - 3);
            if (flash.tilt < 1) {
                flash.height = 3.0f;
                flash.startAngle = static_cast<std::int16_t>(Rand() % 360);
                flash.tilt = 200;
            }
        }
        // The drawn height beats between 0.8 and 1.0 of the growing one, with arc as the phase: a
        // height of 5 shows as 4 to 5.
        flash.segValue[12] = flash.height * 0.9f + SinT(flash.arc) * flash.height * 0.1f;
        if (flash.segValue[12] < 0.0f) flash.segValue[12] = 0.0f;
    }
    return true;
}

void CEffectPrimitive::Render145(const C3dMatrix& view) {
    const EffectRing& orb = m_ring[0];
    if (orb.active != 1 || orb.alpha <= 0) return;
    int count = 0;
    const std::int16_t alpha = Shown(orb.alpha);
    const float pulse = SinF(orb.segValue[8]) * orb.radius * 0.05f;
    // The inner square has half the radius but the same pulse in absolute size.
    const float sizes[2] = {orb.radius + pulse, 0.5f * orb.radius + pulse};
    static constexpr int kOrbColour[2][3] = {{68, 42, 255}, {155, 155, 255}};
    for (int n = 0; n < 2; ++n) {
        C3dVector c[4];
        // The corners start at 0 degrees here, so the orb's squares stand on a tip, unlike those
        // of FacingSquare.
        for (int i = 0; i < 4; ++i) c[i] = {sizes[n] * g_cosTable[90 * i], 0.0f, sizes[n] * g_sinTable[90 * i]};
        RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& corner : c) corner = corner + orb.pointA;
        AddQuad(count, alpha, c[0], c[1], c[2], c[3], view, kAdditive, 0, 0, kOrbColour[n][0], kOrbColour[n][1],
                kOrbColour[n][2], kVBottom, kVTop, kULeft, kURight, 0);
    }
    static constexpr int kFlashShade[kRingsPerPrimitive] = {105, 35, 75, 5};
    for (int r = 0; r < kRingsPerPrimitive; ++r) {
        EffectRing& flash = m_ring[r];
        const int a = flash.startAngle;
        const float h = flash.segValue[12], f = 0.5f * h;
        // The lower edge is h wide and lies half of h below the orb's centre. Raising it by h
        // gives an upright square centred on the orb. It stands in the flash's own direction and
        // is not turned to the camera.
        flash.pointC = C3dVector{f * CosT(a), 0.5f * h, f * SinT(a)} + orb.pointA;
        flash.pointB = C3dVector{f * CosT(a + 180), 0.5f * h, f * SinT(a + 180)} + orb.pointA;
        if (!(h > 0.0f)) continue;
        const int v = kFlashShade[r];
        // For a flash tilt is the alpha and no angle.
        AddQuad(count, Shown(flash.tilt), flash.pointC, flash.pointB, Raised(flash.pointB, h),
                Raised(flash.pointC, h), view, kAdditive, 1, 0, v, v, 255, kVBottom, kVTop, kULeft, kURight, 0);
    }
}

// Kind 146: the bubble wave.

bool CEffectPrimitive::Process146() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int old = ring.age;
        Age(ring);
        // A record with a negative age counts down to its start and neither moves nor changes
        // shape.
        if (old < 0) continue;
        const int b = ring.startAngle;
        // The drift has length 1 a step and points 15 degrees behind the band's start.
        ring.pointB.x += CosT(b - 15);
        ring.pointB.z += SinT(b - 15);
        if (ring.startAngle > 359) ring.startAngle = static_cast<std::int16_t>(ring.startAngle - 360);
        if (ring.age > 9) {
            ring.alpha = static_cast<std::int16_t>(ring.alpha - 10);
            // The end of a fade starts the next round: the age returns to 0, the radius shrinks by
            // 0.4 and the tilt drops by 20. A tilt of 100 goes to 80, 60 and 40, so the third fade
            // switches the record off.
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.age = 0;
                ring.radius -= 0.4f;
                ring.tilt = static_cast<std::int16_t>(ring.tilt - 20);
                if (ring.tilt <= 40) {
                    ring.tilt = 40;
                    ring.active = 0;
                }
            }
        } else {
            ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + 25, 250));
        }
        for (int j = 0; j < kRingEdges; ++j) {
            // The profile climbs from 0.4 at the first edge to 0.9 at edge 5, is 1 from 6 to 14
            // and falls again from 0.9 at 15, so the wave tapers at both ends.
            float g = 1.0f;
            if (j <= 5) g = 0.4f + 0.1f * static_cast<float>(j);
            else if (j >= 15) g = 0.4f + 0.1f * static_cast<float>(20 - j);
            ring.segValue[j] = g * ring.height;
            // During the first 15 ages the height grows along a sine: at age 5 it is half, since
            // 30 degrees has sine 0.5, and at 15 the factor is 1, so the change to the plain
            // height shows no jump.
            if (ring.age <= 15) ring.segValue[j] = SinT(6 * ring.age) * g * ring.height;
            if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
        }
    }
    return true;
}

void CEffectPrimitive::Render146(const C3dMatrix& view) {
    int count = 0;
    // The bands are moved by the drift of record 0, whatever their own pointB holds, so the wave
    // stays together.
    const C3dVector drift = m_ring[0].pointB;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.age <= 0 || ring.arc < 0) continue;
        // A step below one degree would walk forever: such an arc draws nothing.
        const int step = ring.arc / kRingSegments;
        if (step <= 0) continue;
        const int slot = SafeMod(ring.age, m_texCount);
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int a = 0; a <= ring.arc && count < kPrimitiveFaceLimit; a += step) {
            const int theta = RimDirection(ring, k, a);
            const float c = g_cosTable[theta], s = g_sinTable[theta], h = ring.segValue[k];
            // The lower edge takes three quarters of the drift and the upper edge the whole, so
            // the band leans further over the longer it travels.
            const C3dVector inner{ring.radius * c - 0.75f * drift.x, 0.0f, ring.radius * s - 0.75f * drift.z};
            // The height is split by the tilt into a part outwards and a part upwards: near 90
            // degrees the band is a wall, near 0 it lies flat.
            const C3dVector outer{ring.radius * c + h * ct * c - drift.x, -(h * st), ring.radius * s + h * ct * s - drift.z};
            // The first edge has no predecessor, so quads begin with the second one. m_size hands
            // the colour preset to AddQuadPreset and must be set before the call.
            if (k > 0) {
                m_size = ring.pointC.x;
                AddQuadPreset(count, k - 1, Shown(ring.alpha), ring.alpha, prevInner, inner, outer, prevOuter, view,
                              static_cast<std::uint8_t>(slot));
            }
            prevInner = inner;
            prevOuter = outer;
            // The step is rounded down, so the walk can take more steps than the band has
            // segments. Holding k at the last edge keeps the index into segValue in range.
            k = std::min(k + 1, kRingSegments);
        }
    }
}

// Kind 148: the cross-fading ground square.

bool CEffectPrimitive::Process148() {
    // Here the records merely age; the drawing derives the cross-fade from that age, and nothing
    // in this step ends the square.
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : m_ring)
        if (ring.active == 1) Age(ring);
    return true;
}

void CEffectPrimitive::Render148(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        // The size lies between 0.8 and 1.0 of the radius, depending on the sine of the tilt.
        const float s = 0.8f * ring.radius + 0.1f * ring.radius * (1.0f + SinT(ring.tilt));
        // The corners are written into the record's own four points, so what those held before is
        // lost with each draw.
        C3dVector* corners[4] = {&ring.pos, &ring.pointA, &ring.pointB, &ring.pointC};
        int a = WrapDegree(ring.startAngle);
        for (C3dVector* corner : corners) {
            *corner = {s * g_cosTable[a], ring.segValue[0], s * g_sinTable[a]};
            a += 90;
            if (a > 359) a -= 360;
        }
        // The value climbs and falls once in 256 ages: age 127 gives 254, 128 gives 255 and 255
        // gives 1. The second texture gets what is left to 255, so one fades in as the other fades
        // out.
        int v = 2 * SafeMod(ring.age, 256);
        if (v > 255) v = 511 - v;
        AddQuad(count, static_cast<std::int16_t>(v), ring.pos, ring.pointA, ring.pointB, ring.pointC, view, kBlended, 0,
                0, 255, 255, 255, kVBottom, kVTop, kULeft, kURight, 0);
        AddQuad(count, static_cast<std::int16_t>(255 - v), ring.pos, ring.pointA, ring.pointB, ring.pointC, view,
                kBlended, 1, 0, 255, 255, 255, kVBottom, kVTop, kULeft, kURight, 0);
    }
}

// Kind 149: the spell flower cups.

bool CEffectPrimitive::Process149() {
    m_pos = m_owner->m_pos;
    // The index is needed besides the record, since it sets the phase of the swaying further down.
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Age(ring);
        if (ring.age <= 0) continue;
        ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + 3));
        if (ring.age < 30) ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + 3, 100));
        // This follows the rise, so in a short life both can act in the same step. The alpha stops
        // at 0 and the record stays active.
        if (ring.age > m_life - 46) ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - 2, 0));
        // The first two cups sway once in 360 ages, a quarter turn apart. The other two sway twice
        // as fast: at age 30 cup 1 stands at 120 and cup 3 at 2 * (135 + 30) = 330.
        const int phase = i < 2 ? WrapDegree(90 * i + ring.age % 360) : WrapDegree(2 * ((45 * i + ring.age % 360) % 360));
        const float swing = 0.3f * SinT(phase);
        // The swell follows a half sine along the rim: nothing at edge 0 and the full amount at
        // edge 10. With height 10 and the phase at 90, edge 10 reaches 13.
        for (int k = 0; k < kRingEdges; ++k) ring.segValue[k] = ring.height * (1.0f + swing * g_sinTable[9 * k]);
    }
    return true;
}

void CEffectPrimitive::Render149(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.arc < 0) continue;
        const int step = ring.arc / kRingSegments;
        // A step of 0 would leave the loop below at the same angle, so an arc with fewer degrees
        // than segments is left out.
        if (step <= 0) continue;
        // facing holds the cup's variant for this kind, while FacingSquare reads the same field as
        // a turning angle, so a camera-facing square cannot be added here without moving one of
        // them.
        const int variant = ring.facing;
        const CupPass& pass = CupPassOf(variant);
        // The flame shows a picture for three ages, so age 7 is picture 2 if there are that many;
        // the other cups change with each age. Without textures the picture is 0.
        const int frame = variant == kFlameVariant ? SafeMod(ring.age / 3, m_texCount) : SafeMod(ring.age, m_texCount);
        const auto texture = static_cast<std::uint8_t>(std::min(frame, 255));
        const std::int16_t white = Shown(ring.alpha);
        const std::int16_t coloured = Shown(ring.alpha * pass.factor);
        // The cup's foot breathes by 1 either way as the start angle turns, once in 120 steps.
        const float w = ring.radius + SinT(ring.startAngle);
        const float ce = CosT(ring.tilt), se = SinT(ring.tilt);
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int theta = 0; theta <= ring.arc && count < kPrimitiveFaceLimit; theta += step) {
            const int b = RimDirection(ring, k, theta);
            const float cb = g_cosTable[b], sb = g_sinTable[b], l = ring.segValue[k];
            const C3dVector inner{w * cb, 0.0f, w * sb};
            const C3dVector outer{(w + l * ce) * cb, -l * se, (w + l * ce) * sb};
            if (k > 0) {
                // The flame has the coloured pass alone. The others get a white one first, and
                // since both passes share m_size it has to be set again for every quad.
                if (variant != kFlameVariant) {
                    m_size = 0.0f;
                    AddQuadPreset(count, k - 1, white, ring.alpha, prevInner, inner, outer, prevOuter, view, texture);
                }
                m_size = pass.preset;
                AddQuadPreset(count, k - 1, coloured, ring.alpha, prevInner, inner, outer, prevOuter, view, texture);
            }
            prevInner = inner;
            prevOuter = outer;
            k = std::min(k + 1, kRingSegments);
        }
    }
}

// Kind 150: rising frost and water motes.

C3dVector CEffectPrimitive::NewMote(float f, int heading, bool narrow) {
    // The mote is placed in a flat box, wider in x than in z, which is then turned by the heading.
    // y is 0 or more, so it starts at or below the ground, where it is not drawn, and the
    // differing depths spread out the moments at which motes appear.
    const float x = static_cast<float>(narrow ? Rand() % 25 - 12 : Rand() % 45 - 22) * f;
    const float y = static_cast<float>(Rand() % 30) * f;
    const float z = static_cast<float>(Rand() % 11 - 5) * f;
    const float c = CosT(heading), s = SinT(heading);
    return {x * c - z * s, y, x * s + z * c};
}

bool CEffectPrimitive::Process150() {
    FaceCamera();
    // The drift signs of M0-M3 on x and z.
    static constexpr float kSign[4][2] = {{1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}};
    for (EffectRing& ring : LiveRecords(m_ring)) {
        // The tilt is a scale in tenths here: 10 means 1.0. It stretches both the box of new motes
        // and the height at which they are replaced.
        const float f = static_cast<float>(ring.tilt) * 0.1f;
        // Eight pairs of angle and target, two pairs for each mote: mote m reads its x drift at 4m
        // and its z drift at 4m + 2.
        for (int j = 0; j < 16; j += 2) WanderAngle(ring.segValue[j], ring.segValue[j + 1]);
        // The order must match the rows of kSign and the groups in segValue; pointC comes before
        // pointB.
        C3dVector* motes[4] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
        for (int m = 0; m < 4; ++m) {
            C3dVector& mote = *motes[m];
            // Sideways drift starts once the mote is above the ground. Beyond 8 scaled units it is
            // replaced by a new one below, and the rise that follows applies to that one too.
            if (mote.y < 0.0f) {
                mote.x += kSign[m][0] * 0.01f * SinF(ring.segValue[4 * m]);
                mote.z += kSign[m][1] * 0.01f * SinF(ring.segValue[4 * m + 2]);
                if (mote.y < -8.0f * f) mote = NewMote(f, ring.arc, m == 0 && ring.segDone[12] != 0);
            }
            mote.y -= ring.height;
        }
    }
    return true;
}

void CEffectPrimitive::Render150(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const int red = WholePart(ring.segDone[10] * 2.57f), green = WholePart(ring.segDone[11] * 2.57f),
                  blue = WholePart(ring.segDone[12] * 2.57f);
        C3dVector c[4];
        FacingSquare(m_ring, ring.radius, c);
        for (const C3dVector* mote : {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB}) {
            const float y = mote->y;
            // Motes still under the ground are left out.
            if (!(y <= 0.0f)) continue;
            // Most of the way alpha is 50. Below half a unit it fades in with the height, 25 at y
            // -0.25, and beyond 4 units it fades out by 15 a unit, 35 at -5. Both slopes meet 50
            // at their borders, so there is no jump.
            int a = 50;
            if (y < -4.0f) a = WholePart(std::floor((y + 4.0f) * 15.0f + 50.0f));
            if (y > -0.5f) a = WholePart(std::floor(-100.0f * y));
            AddQuad(count, Shown(a), c[0] + *mote, c[1] + *mote, c[2] + *mote, c[3] + *mote, view, kAdditive, 0, 0,
                    red, green, blue, kVBottom, kVTop, kULeft, kURight, 0);
        }
    }
}

// Kind 151: the orbiting link light.

bool CEffectPrimitive::Process151() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        const int variant = ring.segDone[0];
        float& intensity = ring.segValue[13];
        // The strength gains 20 a step up to age 10. Variant 0 starts to dim after age 270 and the
        // others after 90, by 5 a step, so 200 lasts another 40 steps.
        if (ring.age <= 10) intensity += 20.0f;
        else if (ring.age > (variant == 0 ? 270 : 90)) intensity = std::max(intensity - 5.0f, 0.0f);
        // The distance grows by 0.05 a step, but just its whole part is used, so the circle widens
        // by 1 about every 20 steps.
        ring.pointB.x += 0.05f;
        const float n = static_cast<float>(WholePart(ring.pointB.x));
        // A round takes 60 ages at 6 degrees each; variant 1 counts down and so circles the other
        // way.
        int m = ring.age % 60;
        if (variant == 1) m = 60 - m;
        ring.pos = {g_sinTable[6 * m] * n, -25.0f, g_cosTable[6 * m] * n};
    }
    return true;
}

void CEffectPrimitive::Render151(const C3dMatrix&) {
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector c[4];
        FacingSquare(m_ring, ring.radius, c);
        // The square is built for this height test alone and is not drawn. A light below the
        // ground, at its last age or without strength launches nothing.
        if (!(ring.pos.y + c[0].y <= 0.0f) || ring.age >= kLinkLastAge || WholePart(ring.segValue[13]) <= 0) continue;
        const float id = ring.segValue[10];
        // The partner is looked up anew on each draw from an id kept as a float, and a draw
        // without a partner is passed over.
        CGameActor* partner = ActorOfFloatId(m_owner, id);
        if (!partner) continue;
        // The launch happens in the drawing pass, once per live record and call, so the number of
        // effects follows the number of draws and not the age.
        CSceneObject* launched = partner->LaunchEffect(ring.segDone[0] == 0 ? kLinkEffect : kLinkEffectB);
        if (!launched) continue;
        // The message carries the address of this local copy, which is gone after the loop pass,
        // so a receiver that needs the point later has to copy its values.
        C3dVector point = ring.pos;
        launched->SendMsg(this, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&point), 0, 0);
    }
}
