// The song kinds: two thin light wedges fanning out towards the target (154),
// pairs of notes drifting off that way with wobbling headings (155), a single
// note hovering and trembling over its owner (156), and the falling pieces of
// lightning or stone with their red halo (157). All are squares or thin quads
// turned towards the camera and drawn through the primitive's triangle buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;
using primitive_kit::LiveRecords;
using primitive_kit::Age;
using primitive_kit::Rgb;

namespace {

constexpr std::int16_t kAdditive = 0;
constexpr std::int16_t kBlended = 1;

// An alpha held within 0-255.
int Clamped(int alpha) { return std::clamp(alpha, 0, 255); }

// A float angle wrapped into 0-359 (NaN and infinities count as 0).
float WrapAngle(float degrees) {
    // fmod keeps the sign of its input, so -10 stays -10 and needs a full turn added to give 350.
    // A tiny negative such as -0.000001 rounds to exactly 360 in that addition, which the last
    // test turns into 0, so the result stays below 360 and can serve as a table index.
    if (!std::isfinite(degrees)) return 0.0f;
    float v = std::fmod(degrees, 360.0f);
    if (v < 0.0f) v += 360.0f;
    return v >= 360.0f ? 0.0f : v;
}

// The new alpha into the record; one below 0 becomes 0 and switches the record off.
void StoreAlpha(EffectRing& ring, int alpha) {
    // An alpha of exactly 0 leaves the record running; it takes a step below 0 to end it. Fading
    // by 3, an alpha of 2 goes to -1 and ends at once, while 3 goes to 0 and ends one step later.
    if (alpha < 0) {
        alpha = 0;
        ring.active = 0;
    }
    // The upper limit keeps the narrowing to 16 bits from wrapping to a negative alpha.
    ring.alpha = static_cast<std::int16_t>(std::min(alpha, 32767));
}

// The square of the half-diagonal with corners at 45, 135, 225 and 315 degrees, turned towards the camera.
void FacingSquare(const CEffectPrimitive& p, float radius, C3dVector (&corner)[4]) {
    for (int k = 0; k < 4; ++k) {
        const int angle = 45 + 90 * k;
        corner[k] = {g_cosTable[angle] * radius, 0.0f, g_sinTable[angle] * radius};
    }
    // The two turning angles are read from records 0 and 1 whichever record is being drawn, so
    // those two must hold them even when they show nothing themselves.
    RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], p.m_ring[0].facing, p.m_ring[1].facing);
}

// The wedge and note colours of a variant: soft pass, main pass; a variant off the table is white.
Rgb WedgeSoft(int variant) { return variant == 1 ? Rgb{255, 89, 182} : Rgb{255, 255, 255}; }
Rgb WedgeMain(int variant) {
    if (variant == 0) return {25, 25, 255};
    if (variant == 1) return {255, 25, 25};
    return {255, 255, 255};
}
Rgb NoteMain(int variant) {
    if (variant == 0) return {50, 50, 255};
    if (variant == 1) return {255, 50, 50};
    return {255, 255, 255};
}

// A wobbling value steps towards its target, taking a new one once there.
template <class NewTarget> void Wobble(float& current, float& target, float step, NewTarget newTarget) {
    // With a target up to 180 below, the value walks down. A difference under -180 means the
    // shorter way leads down through 0: from 10 towards 350 it falls to 0, then -2, which the
    // caller wraps to 358, and from there the first branch carries it down to 350. The target less
    // 360 is compared because the value may pass the target before it has been wrapped.
    const float d = current - target;
    if (d >= 0.0f && d < 180.0f) {
        current -= step;
        if (current <= target) target = newTarget();
    } else if (d < -180.0f) {
        current -= step;
        if (current <= target - 360.0f) target = newTarget();
    } else {
        current += step;
        if (current >= target) target = newTarget();
    }
}

}  // namespace

// The wedges themselves stand still; a step changes just their alpha, and StoreAlpha ends the
// record once the fade has run out.
bool CEffectPrimitive::Process154() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        int alpha = ring.alpha;
        // Alpha climbs by 13 a step up to age 15, holds from 16 to 20 and then drops by 3 a step.
        // A wedge at 195 reaches 0 after 65 steps and is switched off in the 66th.
        if (ring.age <= 15) alpha = std::min(alpha + 13, 255);
        if (ring.age > 20) alpha -= 3;
        StoreAlpha(ring, alpha);
    }
    return true;
}

void CEffectPrimitive::Render154(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int alpha = Clamped(ring.alpha);
        const int variant = ring.segDone[0];
        const Rgb soft = WedgeSoft(variant), main = WedgeMain(variant);
        const float length = ring.segValue[0], width = ring.height;
        // The two wedges lie 25 degrees to either side of the record's direction: a tilt of 90
        // gives 65 and 115. The second angle, 90 degrees behind the first, is the way in which the
        // far end is widened.
        for (const int side : {-25, 25}) {
            const int a = WrapDegree(ring.tilt + side);
            const int b = WrapDegree(a - 90);
            const C3dVector c0{0.0f, -6.0f, 0.0f};
            const C3dVector c1{length * g_cosTable[a] + width * g_cosTable[b], -6.0f,
                               length * g_sinTable[a] + width * g_sinTable[b]};
            const C3dVector c2{length * g_cosTable[a], -6.0f, length * g_sinTable[a]};
            // The tip is passed as both first and last corner, which folds the quad into a
            // triangle. The soft pass at a quarter of the alpha goes in before the full one, so
            // alpha 200 draws 50 and then 200.
            AddQuad(count, static_cast<std::int16_t>(alpha / 4), c0, c1, c2, c0, view, kBlended, 0, 0, soft.red,
                    soft.green, soft.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
            AddQuad(count, static_cast<std::int16_t>(alpha), c0, c1, c2, c0, view, kAdditive, 0, 0, main.red,
                    main.green, main.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
    }
}

// The record carries two notes that move and fade by their own values but share one age, one speed
// in height and one active flag.
bool CEffectPrimitive::Process155() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // Slots 0-4 steer the note at pos and 5-9 the one at pointA. Within a group they are the
        // base heading, the heading's target, the heading now, the vertical angle's target and the
        // vertical angle now. Slots 12 and 13 are the two alphas.
        float* v = ring.segValue;
        for (const int k : {0, 5}) {
            // New heading targets are drawn around the base, not around the present heading, so
            // the note keeps its general direction: a base of 90 gives targets from 45 to 135.
            const float reference = v[k];
            Wobble(v[k + 2], v[k + 1], 2.0f,
                   [reference] { return reference - 45.0f + static_cast<float>(ActorRandom() % 91); });
            // Angles from 175 to 185 have a sine between about 0.09 and -0.09, so the note rises
            // or sinks by less than a tenth of its sideways step.
            Wobble(v[k + 4], v[k + 3], 1.0f, [] { return 175.0f + static_cast<float>(ActorRandom() % 11); });
        }
        // The wobble can leave angles outside the circle, and targets too: base 350 plus 45 is
        // 395, which becomes 35. Wrapping comes before the movement below and before the next
        // comparison of value and target.
        for (int i = 0; i < 10; ++i) v[i] = WrapAngle(v[i]);
        for (const int i : {12, 13}) {
            if (ring.age < 10) v[i] = std::min(v[i] + 25.0f, 255.0f);
            if (ring.age > 20) {
                v[i] -= 3.0f;
                // The negated test also catches NaN. The first of the two alphas to fall below 0
                // switches off the shared record, and the other note goes with it.
                if (!(v[i] >= 0.0f)) {
                    v[i] = 0.0f;
                    ring.active = 0;
                }
            }
        }
        const float r = ring.height;
        // The vertical part is subtracted for the first note and added for the second, so equal
        // angles send one up while the other goes down.
        ring.pos += C3dVector{r * GetCosByDegree(Whole(v[2])), -r * GetSinByDegree(Whole(v[4])),
                              r * GetSinByDegree(Whole(v[2]))};
        ring.pointA += C3dVector{r * GetCosByDegree(Whole(v[7])), r * GetSinByDegree(Whole(v[9])),
                                 r * GetSinByDegree(Whole(v[7]))};
    }
    return true;
}

void CEffectPrimitive::Render155(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector corner[4];
        FacingSquare(*this, ring.radius, corner);
        const Rgb main = NoteMain(ring.segDone[0]);
        // The positions are held by reference into the record, so this table must not outlive the
        // loop pass.
        const struct {
            const C3dVector& at;
            float alpha;
        } notes[2] = {{ring.pos, ring.segValue[12]}, {ring.pointA, ring.segValue[13]}};
        for (const auto& note : notes) {
            const int a = Clamped(Whole(note.alpha));
            // The offset is added after the square was turned, so it faces the camera about its
            // own centre. Both notes of the record reuse the same four corners.
            const C3dVector& o = note.at;
            AddQuad(count, static_cast<std::int16_t>(a / 3), corner[0] + o, corner[1] + o, corner[2] + o,
                    corner[3] + o, view, kBlended, 0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
            AddQuad(count, static_cast<std::int16_t>(a), corner[0] + o, corner[1] + o, corner[2] + o, corner[3] + o,
                    view, kAdditive, 0, 0, main.red, main.green, main.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
    }
}

// Nothing here changes the alpha or ends the record; the note follows its owner for as long as the
// record is active. Record 0 is the one that is moved.
bool CEffectPrimitive::Process156() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active == 1) {
        Age(ring);
        // The size phase takes 72 steps for a round at 5 degrees each, while the bobbing angle
        // below takes 360.
        ring.segValue[8] += 5.0f;
        if (ring.segValue[8] >= 360.0f) ring.segValue[8] -= 360.0f;
        ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + 1));
        ring.pos.y = m_pos.y - 6.0f;
        // The height swings by 3 around a point 6 above the owner, so the note floats between 3
        // and 9 above it; smaller y is higher.
        ring.pointA = {m_pos.x, m_pos.y - 6.0f + 3.0f * g_sinTable[ring.startAngle], m_pos.z};
    }
    return true;
}

void CEffectPrimitive::Render156(const C3dMatrix& view) {
    static const C3dVector kShifts[4] = {{0.2f, 0.0f, 0.0f}, {-0.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -0.2f}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        float phase = ring.segValue[8];
        // The phase becomes a table index, so a value outside the circle, or NaN, falls back to 0.
        if (!(phase >= 0.0f && phase < 360.0f)) phase = 0.0f;
        // The size swings by a twentieth: a radius of 10 runs between 9.5 and 10.5.
        const float r = ring.radius + 0.05f * ring.radius * g_sinTable[static_cast<int>(phase)];
        C3dVector k[4];
        int angle = WrapDegree(ring.arc);
        for (int n = 0; n < 4; ++n) {
            // The next corner lies 85 to 100 degrees after the last one, rolled afresh on each
            // draw; this is what makes the note tremble. Drawing therefore uses up three values of
            // ActorRandom per record shown.
            if (n > 0) angle = WrapDegree(angle + 85 + ActorRandom() % 16);
            k[n] = {r * g_cosTable[angle], 0.0f, r * g_sinTable[angle]};
        }
        RotateQuadCorners(k[0], k[1], k[2], k[3], m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& corner : k) corner += ring.pointA;
        const int alpha = Clamped(ring.alpha);
        const std::uint8_t texture = ring.segDone[0];
        AddQuad(count, static_cast<std::int16_t>(alpha), k[1], k[0], k[3], k[2], view, kBlended, texture, 1, 255, 255,
                255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        const Rgb copy = ring.segDone[1] == 1 ? Rgb{5, 5, 255} : Rgb{255, 255, 255};
        // Four half-strength copies, moved by 0.2 along x and z after the turn, blur the outline
        // into a glow.
        for (const C3dVector& s : kShifts)
            AddQuad(count, static_cast<std::int16_t>(alpha / 2), k[1] + s, k[0] + s, k[3] + s, k[2] + s, view,
                    kAdditive, texture, 1, copy.red, copy.green, copy.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

// A piece falls until its height reaches 0, then stays where it is and fades out.
bool CEffectPrimitive::Process157() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        int alpha = ring.alpha;
        if (ring.age < 10) alpha += 25;
        alpha = std::min(alpha, 255);
        // Above the ground y is negative and grows by the fall speed. The last step may overshoot:
        // -0.5 with a speed of 2 rests at 1.5. From then on alpha loses 15 a step, so 255 reaches
        // 0 after 17 steps and the 18th ends the record.
        if (ring.pointA.y >= 0.0f) alpha -= 15;
        else ring.pointA.y += ring.height;
        const int arc = WrapDegree(ring.arc);
        // The place on the ground is worked out anew from direction and distance, so whatever was
        // in x and z before is overwritten.
        ring.pointA.x = g_cosTable[arc] * ring.segValue[0];
        ring.pointA.z = g_sinTable[arc] * ring.segValue[0];
        StoreAlpha(ring, alpha);
        if (ring.arc >= 360) ring.arc = static_cast<std::int16_t>(ring.arc - 360);
    }
    return true;
}

void CEffectPrimitive::Render157(const C3dMatrix& view) {
    static const Rgb kShades[3] = {{255, 255, 255}, {255, 160, 160}, {255, 90, 90}};
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector corner[4];
        FacingSquare(*this, ring.radius, corner);
        const auto a = static_cast<std::int16_t>(Clamped(ring.alpha));
        const C3dVector& o = ring.pointA;
        // A shade above 2 has no entry in the table; such a piece shows its red halo alone.
        if (ring.segDone[0] <= 2) {
            const Rgb& c = kShades[ring.segDone[0]];
            AddQuad(count, a, corner[0] + o, corner[1] + o, corner[2] + o, corner[3] + o, view, kAdditive, 0, 0, c.red,
                    c.green, c.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
        // Scaling comes before the offset, so the halo grows by a tenth around the piece's own
        // centre.
        AddQuad(count, a, corner[0] * 1.1f + o, corner[1] * 1.1f + o, corner[2] * 1.1f + o, corner[3] * 1.1f + o, view,
                kAdditive, 0, 0, 255, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
}
