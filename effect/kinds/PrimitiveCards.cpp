// The camera-facing card kinds: each active record is one small square turned
// towards the camera at the world point in its pointA, coloured by record
// 0's colour mode (Render33). Here are the renderer, the start of every card
// tick, the trail that records 1-3 make behind record 0, and the motes,
// returning projectiles, sparks, hovering orbs, repeating motes and arcing
// projectiles (kinds 33, 42, 45, 47, 49, 53).
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// Provides the shared tools of the camera-facing cards and steps six of their kinds. A Process
// method turns the primitive to the camera through CardStart, ages the records and changes their
// world point pointA, turn arc, alpha and pulse angle segValue[8]; Render33 then draws what it
// finds there. Record 0 sets the colour for the whole primitive. Projectile kinds use record 0 as
// the lead and ShiftCardTrail to pass its earlier states down records 1-3. Several fields change
// meaning between kinds, startAngle above all: a heading, an age limit or a bobbing angle.
struct CardColour {
    bool drawn;
    int red, green, blue;
    bool additive;
};

constexpr CardColour kNone = {false, 0, 0, 0, false};
// Colour modes 0-23 (mode 9 by its sub-mode below); modes above draw nothing.
constexpr CardColour kModes[] = {
    {true, 255, 255, 255, false}, {true, 150, 150, 250, true}, {true, 130, 130, 250, true},
    {true, 200, 200, 100, true},  {true, 255, 255, 255, false}, kNone,
    kNone,                        {true, 255, 255, 255, true},  {true, 135, 255, 135, false},
    kNone,                        {true, 250, 250, 150, true},  {true, 220, 250, 220, true},
    {true, 252, 171, 143, false}, {true, 250, 100, 100, true},  {true, 94, 0, 0, false},
    {true, 255, 200, 255, false}, {true, 0, 0, 0, false},       {true, 255, 180, 180, false},
    {true, 255, 255, 255, true},  kNone,                        kNone,
    kNone,                        kNone,                        {true, 255, 255, 255, true},
};
constexpr int kSubModeMode = 9;
constexpr CardColour kSubModes[] = {
    {true, 255, 135, 135, false}, {true, 255, 205, 135, false}, {true, 255, 255, 135, false},
    {true, 255, 255, 255, false}, {true, 135, 135, 255, false}, {true, 255, 255, 255, true},
};
constexpr int kHalfAlphaMode = 18;
constexpr int kCyclingTextureMode = 23;
constexpr float kFrozenVariant = 99.0f;

// Sub-modes count from 1, so 1 to 6 map to entries 0 to 5. A mode or sub-mode outside its table
// gives kNone, and Render33 then draws nothing.
const CardColour& ModeColour(int mode, int subMode) {
    if (mode == kSubModeMode) return subMode >= 1 && subMode <= 6 ? kSubModes[subMode - 1] : kNone;
    if (mode < 0 || mode >= static_cast<int>(sizeof kModes / sizeof kModes[0])) return kNone;
    return kModes[mode];
}

int Random() { return ActorRandom(); }

// Kind 33: a new place for a mote that has faded out.
void RespawnMote(CEffectPrimitive& p, EffectRing& ring, float v) {
    ring.age = 0;
    ring.alpha = 0;
    float x = 0.0f, z = 0.0f;
    if (v == 0.0f || v == 2.0f || v == 3.0f || v == 5.0f) {
        x = static_cast<float>(Random() % 300 - 150);
        z = static_cast<float>(Random() % 300 - 150);
        // Age 300 is past the fade-in limit of 80, so while the primitive is below the level in
        // segValue[6] the mote gets no alpha. Once startAngle is passed as well, StepMote keeps
        // moving it to a new place.
        if (v == 0.0f && p.m_pos.y > ring.segValue[6]) ring.age = 300;
    } else {
        // x and z both keep at least 25 away from the primitive, on a random side.
        x = static_cast<float>(Random() % 200 + 25);
        if (Random() % 2 == 0) x = -x;
        z = static_cast<float>(Random() % 200 + 25);
        if (Random() % 2 == 0) z = -z;
    }
    ring.pointA.x = p.m_pos.x + x;
    ring.pointA.z = p.m_pos.z + z;
    // The ground is looked up at the new x and z, so this must follow them. The mote lands 20 to
    // 24 above it; the other variants keep their old y.
    if (v == 3.0f)
        ring.pointA.y = ActorHost().GetGroundHeight(ring.pointA.x, ring.pointA.z) - 20.0f -
                        static_cast<float>(Random() % 5);
}

void StepMote(CEffectPrimitive& p, EffectRing& ring, float v) {
    const int age = Older(ring);
    // The texture number goes round 0 to 5, one step in 14 ticks.
    if (ring.segDone[2] == kCyclingTextureMode && age % 14 == 0)
        ring.segDone[0] = static_cast<std::uint8_t>(ring.segDone[0] >= 5 ? 0 : ring.segDone[0] + 1);
    if (v == 2.0f || v == 5.0f) {
        if (age < 80) AddAlpha(ring, 2);
    } else if (v == 3.0f) {
        if (age < 170) AddAlpha(ring, 1);
    } else if (v != 0.0f) {
        if (age < 80) AddAlpha(ring, 3);
    } else if (age < 80 && p.m_pos.y < ring.segValue[6]) {
        AddAlpha(ring, 2);
    }
    // Here startAngle is the age at which the fade-out begins. For variant 2, a mote from age 0
    // reaches 158 by age 79; with startAngle 200 it is back at 0 at age 358 and respawns.
    if (age > ring.startAngle) {
        AddAlpha(ring, -1);
        if (ring.alpha <= 0) RespawnMote(p, ring, v);
    }
    Wander(ring.segValue[0], ring.segValue[1], 1.0f, 1.0f);
    Wander(ring.segValue[2], ring.segValue[3], 1.0f, 1.0f);
    const float w0 = SinOf(ring.segValue[0]), w1 = SinOf(ring.segValue[2]);
    if (v == 3.0f) {
        ring.pointA.x += 0.015f * w0;
        ring.pointA.z += 0.015f * w1;
    } else if (v == 4.0f) {
        // Taking the absolute value makes variant 4 drift steadily towards positive x, as if in a
        // wind, while z still sways both ways.
        ring.pointA.x += 0.2f * std::fabs(w0);
        ring.pointA.z += 0.05f * w1;
    } else {
        const float k = v == 5.0f ? 0.035f : 0.05f;
        ring.pointA.x += k * w0;
        ring.pointA.z += k * w1;
    }
}

}  // namespace

void CEffectPrimitive::CardStart() {
    FaceCamera();
    // Without an owner the primitive stays at its last position.
    if (m_owner) m_pos = m_owner->m_pos;
}

EffectRing* CEffectPrimitive::StepLeadCard() {
    CardStart();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return nullptr;
    // The age advances even when null is returned, so a lead with a negative age counts its own
    // delay down.
    return Older(ring) < 1 ? nullptr : &ring;
}

void CEffectPrimitive::ShiftCardTrail(int firstLoss) {
    const int age = m_ring[0].age;
    // Going from the last card to the first hands on each state before it is overwritten; the
    // other way round, record 0 would be copied into the whole trail at once.
    for (int k = 3; k >= 1; --k) {
        // Card k joins once the lead is older than k ticks. Its active flag is not set here, so
        // Render33 shows the trail only if those records were made active beforehand.
        if (age <= k) continue;
        const EffectRing& from = m_ring[k - 1];
        EffectRing& to = m_ring[k];
        to.arc = from.arc;
        to.radius = from.radius;
        to.segValue[8] = from.segValue[8];
        to.pointA = from.pointA;
        to.segDone[0] = from.segDone[0];
        // With a lead alpha of 255 and a first loss of 150, the trail settles at 105, 80 and 55.
        to.alpha = static_cast<std::int16_t>(std::max(from.alpha - (k == 1 ? firstLoss : 25), 0));
    }
}

void CEffectPrimitive::MoveCard(EffectRing& ring) {
    // startAngle is the heading in degrees and segValue[1] the speed; the height is left to the
    // caller.
    ring.pointA.x += CosT(ring.startAngle) * ring.segValue[1];
    ring.pointA.z += SinT(ring.startAngle) * ring.segValue[1];
}

void CEffectPrimitive::DirectionTo(const C3dVector& from, const C3dVector& to, std::int16_t& direction) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    // Two points with the same x and z give no direction, so the old one stands. Process42 relies
    // on this when the card is exactly above or below home.
    if (dx == 0.0f && dz == 0.0f) return;
    AngleOfVector(dx, dz, direction);
}

void CEffectPrimitive::Render33(const C3dMatrix& view) {
    const CardColour& colour = ModeColour(m_ring[0].segDone[2], m_ring[0].segDone[3]);
    if (!colour.drawn) return;
    const bool half = m_ring[0].segDone[2] == kHalfAlphaMode;
    int count = 0;
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        float& pulse = ring.segValue[8];
        if (pulse >= 360.0f || pulse < 0.0f) pulse = 0.0f;
        // The pulse swings the size by 5 percent either way. This is the distance from centre to
        // corner, not half the side.
        const float s = ring.radius + SinOf(pulse) * ring.radius * 0.05f;
        C3dVector c[4];
        for (int n = 0; n < 4; ++n) {
            c[n] = {s * CosT(ring.arc + 90 * n), 0.0f, s * SinT(ring.arc + 90 * n)};
            // The shift comes before the rotation, so it turns with the card and moves it sideways
            // as the camera sees it.
            if (ring.segValue[9] == 10.0f) c[n].x += 4.0f;
        }
        // The corners are turned while still centred on the origin and moved to the world point
        // afterwards; in the other order the card would swing round the world's origin.
        RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& corner : c) corner += ring.pointA;
        const auto alpha = static_cast<std::int16_t>(half ? ring.alpha / 2 : ring.alpha);
        // The flag is inverted: an additive colour passes 0.
        AddQuad(count, alpha, c[0], c[1], c[2], c[3], view, colour.additive ? 0 : 1, ring.segDone[0], 1, colour.red,
                colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process33() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const float v = ring.segValue[7];
        // A variant of 99 or more stays where it is and does not age, but still pulses.
        if (v < kFrozenVariant) StepMote(*this, ring, v);
        TurnFloat(ring.segValue[8], 1.0f);
    }
    return true;
}

bool CEffectPrimitive::Process42() {
    EffectRing* lead = StepLeadCard();
    if (!lead) return true;
    EffectRing& ring = *lead;
    const int age = ring.age;
    const int mode = ring.segDone[2];
    if (mode == 1 && age <= 10) RaiseAlpha(ring, 25, 255);
    if (mode == 1 || age % 3 == 0) ShiftCardTrail(150);
    Turn(ring.arc, -15);
    if (age == 1) DirectionTo(ring.pointA, m_offset, ring.startAngle);
    std::uint8_t& state = ring.segDone[1];
    if (state == 0) {
        // Age times speed is the distance flown, compared with the range in height. At speed 4 and
        // range 100 the outward flight ends at age 26.
        if (static_cast<float>(age) * ring.segValue[1] > ring.height) {
            if (mode == 1) {
                // Mode 1 does not come back: it speeds up threefold, veers by up to 44 degrees to
                // either side and goes straight to the fading state.
                state = 2;
                ring.segValue[1] *= 3.0f;
                const int veer = Random() % 45;
                Turn(ring.startAngle, Random() % 2 == 0 ? veer : -veer);
            } else {
                state = 1;
            }
        }
        ring.pointA.y += ring.segValue[2];
    } else if (state == 1) {
        // home starts as the present heading, so if DirectionTo leaves it alone the card counts as
        // facing home.
        std::int16_t home = ring.startAngle;
        DirectionTo(ring.pointA, m_pos, home);
        // The accepted window is nine whole degrees wide, more than the step of 5, so the turn
        // lands in it instead of stepping across.
        if (ring.startAngle > home + 4 || ring.startAngle < home - 4) Turn(ring.startAngle, 5);
        else state = 2;
    } else if (state == 2) {
        LowerAlpha(ring, 12);
        ring.pointA.y -= ring.segValue[2];
    }
    MoveCard(ring);
    return true;
}

bool CEffectPrimitive::Process45() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int age = Older(ring);
        if (age < 1) continue;
        Turn(ring.arc, -5);
        if (age == 1) {
            DirectionTo(m_pos, m_offset, ring.startAngle);
            // The spray spreads from 30 degrees on one side of the target direction to 29 on the
            // other.
            Turn(ring.startAngle, Random() % 60 - 30);
        } else if (age <= 10) {
            AddAlpha(ring, 15);
        } else {
            AddAlpha(ring, -3);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
        // segValue[2] is added here but subtracted in Process59, so a positive value sends these
        // sparks down.
        ring.pointA.y += ring.segValue[2];
        MoveCard(ring);
    }
    return true;
}

bool CEffectPrimitive::Process47() {
    CardStart();
    EffectRing& lead = m_ring[0];
    if (lead.active != 1) return true;
    if (Older(lead) % 6 == 0) {
        // Last to first again, as in ShiftCardTrail, but each copy grows by 0.5 and loses 50: a
        // lead of radius 4 and alpha 200 leaves 4.5 at 150, 5 at 100 and 5.5 at 50.
        for (int k = 3; k >= 1; --k) {
            EffectRing& to = m_ring[k];
            if (to.active != 1) continue;
            const EffectRing& from = m_ring[k - 1];
            to.arc = from.arc;
            to.radius = from.radius + 0.5f;
            to.segValue[8] = from.segValue[8];
            to.pointA = from.pointA;
            to.segDone[0] = from.segDone[0];
            to.alpha = static_cast<std::int16_t>(std::max(from.alpha - 50, 0));
            to.segDone[2] = 2;
            to.segValue[7] = 0.0f;
        }
    }
    TurnFloat(lead.segValue[8], 5.0f);
    Turn(lead.startAngle, 1);
    lead.pointA.x = m_pos.x;
    lead.pointA.z = m_pos.z;
    lead.pos.y = m_pos.y - 6.0f;
    // The orb bobs between 3 and 9 above the primitive. startAngle is the angle of the bob, one
    // swing in 360 ticks.
    lead.pointA.y = lead.pos.y + 3.0f * SinT(lead.startAngle);
    if (lead.segDone[2] == 7) Turn(lead.arc, 10);
    return true;
}

bool CEffectPrimitive::Process49() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int age = Older(ring);
        if (age <= 10) {
            AddAlpha(ring, 25);
        } else {
            AddAlpha(ring, -5);
            // Instead of ending, the mote starts over from the primitive's present height, 5
            // higher if segDone[1] is set. From alpha 0, ten gains of 25 and fifty losses of 5
            // make a cycle of 60 ticks.
            if (ring.alpha <= 0) {
                ring.alpha = 0;
                ring.age = 0;
                ring.pointA.y = ring.segDone[1] ? m_pos.y - 5.0f : m_pos.y;
            }
            ring.pointA.y -= 0.2f;
        }
        TurnFloat(ring.segValue[8], 5.0f);
        if (ring.segDone[1] == 1) Turn(ring.arc, 5);
    }
    return true;
}

bool CEffectPrimitive::Process53() {
    CardStart();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    const int age = Older(ring);
    if (age % 2 != 0) ShiftCardTrail(150);
    const int mode = ring.segDone[2];
    Turn(ring.arc, mode == 15 ? 45 : 10);
    if (age == 1) DirectionTo(ring.pointA, m_offset, ring.startAngle);
    // A flight time of 0 counts as one tick.
    const int flight = std::max<int>(ring.segDone[1], 1);
    const float f = static_cast<float>(age) / static_cast<float>(flight);
    // With a flight of 40 the arc peaks at age 20 and comes down at 40, and the fade starts at 43.
    // The card stands still from then on.
    if (f > 1.05f) {
        LowerAlpha(ring, 20);
        return true;
    }
    // pos.y carries the steady climb or fall without the arc. Adding the arc to pointA.y itself
    // would pile it up from tick to tick.
    ring.pos.y += ring.segValue[2];
    const float scale = mode == 0 ? 10.0f : mode == 15 ? 1.0f : 30.0f;
    const int phase = Whole(std::min(f, 1.0f) * 180.0f);
    ring.pointA.y = ring.pos.y - SinT(phase) * scale;
    MoveCard(ring);
    return true;
}
