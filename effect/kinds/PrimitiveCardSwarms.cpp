// Four camera-facing cards a record: glitter cards circling the primitive at
// radius 20 with a jitter (kind 27), card swarms that fall, rise or hover in
// their record's style (kind 29) and bubbles rising from a spot (kind 80).
// The cards of a record sit in pos, pointA, pointC and pointB, relative to
// the primitive.
#include <cstdlib>
#include <utility>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// Moves and draws groups of four cards whose positions are kept relative to the primitive. A
// Process method advances the wandering angles and then the cards; the Render methods build one
// camera-turned square per record and add each card's position to it. Alpha comes from a card's
// height or its fade counter, not from the record's alpha. Negative y is up, and outside the
// hovering style a card below y = 0 is left undrawn, so a random positive y on a restart works as
// a delay.
constexpr int kCards = 4;
constexpr float kOrbitRadius = 20.0f;
constexpr float kJitter = 2.5f;
constexpr std::uint8_t kGreenTint = 2;

// The drift signs (x, z) of cards 0-3.
constexpr float kSigns[kCards][2] = {{1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}};
// Style 14: cards 0-2 drift alike.
constexpr float kFallingSigns[kCards][2] = {{1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}};

// These are values of segDone[0]. Other values take the default movement, though 0, 1, 3 and 10
// have colours of their own.
enum SwarmStyle { kScattered = 11, kFalling = 14, kHovering = 15, kStraight = 16 };

// The card drifts by its two wandering angles, scaled.
void Drift(EffectRing& ring, int card, const float (&signs)[kCards][2], float scale) {
    C3dVector& at = *CardPoint(ring, card);
    // A card owns four floats from segValue[4 * card]: the x angle, its Wander partner, the z
    // angle and its partner. WanderAll advances these same 16 floats, so it has to run before the
    // cards drift.
    at.x += scale * signs[card][0] * SinOf(ring.segValue[4 * card]);
    at.z += scale * signs[card][1] * SinOf(ring.segValue[4 * card + 2]);
}

void WanderAll(EffectRing& ring, float up, float down) {
    for (int pair = 0; pair < 2 * kCards; ++pair) Wander(ring.segValue[2 * pair], ring.segValue[2 * pair + 1], up, down);
}

void MoveSwarmCard(EffectRing& ring, int card) {
    C3dVector& at = *CardPoint(ring, card);
    switch (ring.segDone[0]) {
    case kFalling:
        if (at.y > -40.0f) Drift(ring, card, kFallingSigns, 0.1f);
        // Height is speed here: the card sinks by it until it passes y = 0, then starts again 40
        // above.
        if (at.y > 0.0f) at = {0.0f, -40.0f, 0.0f};
        at.y += ring.height;
        break;
    case kStraight:
        if (at.y > 0.0f) at = {static_cast<float>(ActorRandom() % 35 - 17), -40.0f, 0.0f};
        at.y += ring.height;
        break;
    case kHovering: {
        Drift(ring, card, kSigns, 0.1f);
        int u = std::abs(Whole(at.x));
        // z is looked at when x is less than 10 from the centre. Up to a distance of 10 the card
        // drifts without fading.
        if (u < 10) u = std::abs(Whole(at.z));
        if (u <= 10) break;
        std::uint8_t& fade = ring.segDone[1 + card];
        // The counter climbs by 5 to 115, then the card returns to the centre with the counter at
        // 0, 24 ticks in all. SwarmAlpha turns this into a fall from 255 to 25.
        if (fade + 5 > 119) {
            fade = 0;
            at.x = at.z = 0.0f;
        } else {
            fade = static_cast<std::uint8_t>(fade + 5);
        }
        break;
    }
    case kScattered:
        if (at.y < 0.0f) Drift(ring, card, kSigns, 0.15f);
        // Card 0 climbs 20 higher than the others. The restart height of 0 to 99 staggers the
        // cards: at y = 40 and a speed of 0.5, one needs 80 ticks to reach y = 0.
        if (at.y < (card == 0 ? -50.0f : -30.0f)) {
            at.x = static_cast<float>(ActorRandom() % 15 - 8);
            at.z = static_cast<float>(ActorRandom() % 15 - 8);
            at.y = static_cast<float>(ActorRandom() % 100);
        }
        at.y -= ring.height;
        break;
    default:
        if (at.y < 0.0f) Drift(ring, card, kSigns, 0.15f);
        if (at.y < -30.0f) at = {0.0f, static_cast<float>(ActorRandom() % 100), 0.0f};
        at.y -= ring.height;
        break;
    }
}

// The alpha of a swarm card by its record's style and its height y.
int SwarmAlpha(const EffectRing& ring, int card, float y) {
    const int style = ring.segDone[0];
    if (style == kHovering) return AlphaOf(255.0f - 2.0f * ring.segDone[1 + card]);
    if (style <= 1 || style == kScattered) {
        const float top = style == kScattered && card == 0 ? -40.0f : -20.0f;
        // Alpha falls from 250 at the top to 0 ten units higher, at -30, or at -50 for card 0.
        // These are the restart heights in MoveSwarmCard, so a card is faded out before it jumps.
        return y < top ? AlphaOf((y - top) * 25.0f + 250.0f) : 250;
    }
    if (style == kFalling || style == kStraight) {
        // The last ten units fade out towards the ground: y = -5 gives 75 and y = 0 gives 0.
        if (y > -10.0f) return AlphaOf((y + 10.0f) * -15.0f + 150.0f);
        return y >= -40.0f ? 100 : 0;
    }
    // The other styles hold 50 between -4 and -0.5. Both ramps meet that value at their ends; y =
    // -6 gives 20 and y = -0.25 gives 25.
    if (y < -4.0f) return AlphaOf((y + 4.0f) * 15.0f + 50.0f);
    return y > -0.5f ? AlphaOf(-100.0f * y) : 50;
}

struct SwarmColour {
    // quads is how often the same square is drawn: 2 lays it over itself for a stronger look, 0
    // hides the card. Cards 1 to 3 of the scattered style are moved but not shown.
    int red, green, blue, quads;
};

SwarmColour SwarmColourOf(const EffectRing& ring, int card) {
    switch (ring.segDone[0]) {
    case 0: return {255, 255, 255, 2};
    case 1: return {80, 80, 255, 2};
    case 3: return {255, 255, 55, 1};
    case 10:
    case kFalling: return {255, 255, 255, 1};
    case kScattered: return {155, 155, 155, card == 0 ? 1 : 0};
    case kHovering:
        // segDone[5] picks the tint; it lies just past segDone[1] to segDone[4], which hold the
        // fade counters.
        if (ring.segDone[5] == 7) return {250, 70, 100, 1};
        if (ring.segDone[5] == 8) return {250, 250, 10, 1};
        return {70, 120, 100, 1};
    default: return {70, 120, 100, 1};
    }
}

}  // namespace

bool CEffectPrimitive::Process27() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Wander(ring.segValue[0], ring.segValue[1], 1.0f, 1.0f);
        Wander(ring.segValue[2], ring.segValue[3], 1.0f, 1.0f);
        const float s0 = SinOf(ring.segValue[0]), s2 = SinOf(ring.segValue[2]);
        for (int k = 0; k < kCards; ++k) {
            // Each card has its own orbit angle in segValue[4] to segValue[7], one turn in 360
            // ticks, while the two wandering angles are shared by the record's cards.
            float& orbit = ring.segValue[4 + k];
            orbit -= 1.0f;
            if (orbit < 0.0f) orbit += 360.0f;
            const int o = Whole(orbit);
            C3dVector& at = *CardPoint(ring, k);
            // x and z are computed afresh each tick, so the jitter below stays within 2.5 on
            // either axis instead of adding up as it does in Drift.
            at.x = kOrbitRadius * SinT(o);
            at.z = kOrbitRadius * CosT(o);
            if (at.y >= 0.0f) continue;
            at.x += kJitter * kSigns[k][0] * s0;
            at.z += kJitter * kSigns[k][1] * s2;
        }
    }
    return true;
}

void CEffectPrimitive::Render27(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector square[4];
        CameraSquare(square, ring.radius, 45, m_ring[0].facing, m_ring[1].facing);
        const bool green = ring.segDone[1] == kGreenTint;
        for (int k = 0; k < kCards; ++k) {
            const C3dVector& at = *CardPoint(ring, k);
            const float y = square[0].y + at.y;
            // Written as a negation, the test also skips a height that is not a number.
            if (!(y <= 0.0f)) continue;
            // Alpha thins out with height: y = -11 gives 90, and nothing is left at about -33.5.
            const int alpha = y < -1.0f ? AlphaOf((y + 1.0f) * 4.0f + 130.0f) : (green ? 150 : 130);
            const int rb = green ? 155 : 255;
            AddQuad(count, static_cast<std::int16_t>(alpha), square[0] + at, square[1] + at, square[2] + at,
                    square[3] + at, view, 0, 0, 0, rb, 255, rb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

bool CEffectPrimitive::Process29() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        WanderAll(ring, 3.0f, 2.0f);
        for (int k = 0; k < kCards; ++k) MoveSwarmCard(ring, k);
    }
    return true;
}

bool CEffectPrimitive::Process80() {
    // Unlike CardStart, this does not copy the owner's position into m_pos.
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        WanderAll(ring, 1.0f, 1.0f);
        for (int k = 0; k < kCards; ++k) {
            C3dVector& at = *CardPoint(ring, k);
            if (at.y < 0.0f) Drift(ring, k, kSigns, 0.01f);
            if (at.y < -8.0f) {
                // The new place lies in a band 11 deep along z, and 25 or 45 wide along x
                // depending on segDone[12]. The swap below turns the band to run along z.
                at.x = static_cast<float>(ring.segDone[12] ? ActorRandom() % 25 - 12 : ActorRandom() % 45 - 22);
                at.y = static_cast<float>(ActorRandom() % 30);
                at.z = static_cast<float>(ActorRandom() % 11 - 5);
                if (ring.segDone[11] == 1) std::swap(at.x, at.z);
            }
            at.y -= ring.height;
        }
    }
    return true;
}

void CEffectPrimitive::Render29(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector square[4];
        CameraSquare(square, ring.radius, 45, m_ring[0].facing, m_ring[1].facing);
        for (int k = 0; k < kCards; ++k) {
            const C3dVector& at = *CardPoint(ring, k);
            const float y = square[0].y + at.y;
            // Hovering cards are drawn at any height, because their alpha comes from the fade
            // counter.
            if (ring.segDone[0] != kHovering && !(y <= 0.0f)) continue;
            const SwarmColour colour = SwarmColourOf(ring, k);
            const auto alpha = static_cast<std::int16_t>(SwarmAlpha(ring, k, y));
            for (int q = 0; q < colour.quads; ++q)
                AddQuad(count, alpha, square[0] + at, square[1] + at, square[2] + at, square[3] + at, view, 0, 0, 0,
                        colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
