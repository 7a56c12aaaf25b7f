// More camera-facing card kinds, drawn by Render33: a pulsing glow, sparks
// flying up and out, a falling object that lands with a screen quake, a
// projectile that leaves effects behind, a straight projectile, drifting item
// icons and a rising or falling card with a trail (kinds 58, 59, 87, 97, 116,
// 123, 127).
#include <algorithm>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "session/ModeMsgId.h"

using namespace primitive_kit;

namespace {

// Steps seven kinds of camera-facing cards, writing position, turn, alpha and texture into the
// records for Render33 to draw. Kinds 87, 97, 116 and 127 move record 0 as a lead card, and
// records 1-3 follow as its trail. The trail is shifted before the lead moves, so it shows where
// the lead was. Kinds 87 and 127 keep the lead's offset in pos and rebuild pointA from m_pos; the
// others change pointA directly or leave it alone.
constexpr int kLandingStage = 4;
constexpr int kLeftBehindEffect = 416;

void AskQuake() { ActorHost().SendModeMsg(MM_START_QUAKE, 0, 0, 0); }

// The two ages at which record i of kind 59 flashes its second texture.
bool FlashAge(int i, int age) {
    // Record 0 flashes at ages 35 and 36, record 3 at 14 and 15, so higher records flash sooner.
    const int first = 35 - 7 * i;
    return age == first || age == first + 1;
}

// Kinds 87 and 127: the lead card a tick older, its trail every tick, fading in up to age 10.
EffectRing* StepTrailedCard(CEffectPrimitive& p) {
    // Null means the lead is inactive or its age is still below 1; the callers then leave the tick
    // at once.
    EffectRing* ring = p.StepLeadCard();
    if (!ring) return nullptr;
    p.ShiftCardTrail(100);
    if (ring->age <= 10) AddAlpha(*ring, 20);
    return ring;
}

}  // namespace

bool CEffectPrimitive::Process58() {
    CardStart();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    const int age = Older(ring);
    TurnFloat(ring.segValue[8], 3.0f);
    if (age <= 20) AddAlpha(ring, 4);
    if (age >= 101) LowerAlpha(ring, 1);
    return true;
}

bool CEffectPrimitive::Process59() {
    CardStart();
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        const int age = Older(ring);
        // A record given a negative age waits here, which lets the sparks of one primitive start
        // one after another.
        if (age <= 0) continue;
        Turn(ring.arc, -5);
        if (age == 1) ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        if (age >= 2 && age <= 10) {
            AddAlpha(ring, 15);
        } else if (age > 10) {
            if (ring.segDone[1] == 1) ring.segDone[0] = FlashAge(i, age) ? 1 : 0;
            // The nine ticks of ages 2 to 10 add 135; from alpha 0, the loss of 3 then ends the
            // record at age 56.
            AddAlpha(ring, -3);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
        ring.pointA.y -= ring.segValue[2];
        MoveCard(ring);
    }
    return true;
}

bool CEffectPrimitive::Process87() {
    EffectRing* lead = StepTrailedCard(*this);
    if (!lead) return true;
    EffectRing& ring = *lead;
    const int age = ring.age;
    std::uint8_t& stage = ring.segDone[4];
    // This stage ignores the age: the card falls until it is within 60 of the primitive's height
    // and its turn lies between 250 and 280, so it lands at nearly the same angle whatever its
    // starting height.
    if (stage == kLandingStage) {
        Turn(ring.arc, -15);
        ring.pos.y += ring.segValue[1];
        ring.pointA = m_pos + ring.pos;
        if (ring.pos.y >= -60.0f && ring.arc >= 250 && ring.arc <= 280) {
            stage = 0;
            AskQuake();
        }
    } else if (age > 32) {
        if (age == 33 && stage == 0) AskQuake();
        LowerAlpha(ring, 5);
    } else {
        // Stage 0 moves up to age 32 and then quakes. Other stages stop at age 24 and hold, yet
        // pointA is still rebuilt below, so the held card follows the primitive.
        if (stage == 0 || age <= 24) {
            Turn(ring.arc, -15);
            ring.pos.y += ring.segValue[1];
        }
        ring.pointA = m_pos + ring.pos;
    }
    return true;
}

bool CEffectPrimitive::Process97() {
    EffectRing* lead = StepLeadCard();
    if (!lead) return true;
    EffectRing& ring = *lead;
    const int age = ring.age;
    const bool fast = ring.segDone[2] == 1;
    if (fast && age <= 10) RaiseAlpha(ring, 25, 255);
    if (fast || age % 3 == 0) ShiftCardTrail(150);
    Turn(ring.arc, -15);
    // The heading is set before the first MoveCard, so the first step already goes towards
    // m_offset.
    if (age == 1) DirectionTo(ring.pointA, m_offset, ring.startAngle);
    MoveCard(ring);
    if (age % 4 != 0) return true;
    CGameActor* player = ActorHost().GetPlayer();
    if (!player) return true;
    if (CSceneObject* effect = player->LaunchEffect(kLeftBehindEffect, 0.0f, 0.0f, 0.0f)) {
        // The message carries the address of this local array, so the coordinates must be read
        // before SendMsg returns.
        const float at[3] = {ring.pointA.x, ring.pointA.y, ring.pointA.z};
        effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(at), 0, 0);
    }
    return true;
}

bool CEffectPrimitive::Process116() {
    EffectRing* lead = StepLeadCard();
    if (!lead) return true;
    EffectRing& ring = *lead;
    const int age = ring.age;
    if (age % 3 == 0) ShiftCardTrail(150);
    Turn(ring.arc, -15);
    if (age <= 5) RaiseAlpha(ring, 45, 255);
    if (age > 14) LowerAlpha(ring, 10);
    MoveCard(ring);
    return true;
}

bool CEffectPrimitive::Process123() {
    CardStart();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        const int age = Older(ring);
        if (age < 50) AddAlpha(ring, 5);
        // startAngle is an age here, not a heading. If it is 30, gain and loss cancel out from age
        // 31 to 49.
        if (age > ring.startAngle) AddAlpha(ring, -5);
        Wander(ring.segValue[0], ring.segValue[1], 1.0f, 1.0f);
        Wander(ring.segValue[2], ring.segValue[3], 1.0f, 1.0f);
        ring.pointA.x += 0.1f * SinOf(ring.segValue[0]);
        ring.pointA.z += 0.1f * SinOf(ring.segValue[2]);
        TurnFloat(ring.segValue[8], 1.0f);
        Turn(ring.arc, 1);
    }
    return true;
}

bool CEffectPrimitive::Process127() {
    EffectRing* lead = StepTrailedCard(*this);
    if (!lead) return true;
    EffectRing& ring = *lead;
    const int age = ring.age;
    // The byte is read as signed, so 255 means -1 and the fade starts at once. The lead stops
    // while the trail keeps shifting, which draws the trail cards in onto it.
    if (age >= static_cast<std::int8_t>(ring.segDone[4])) {
        LowerAlpha(ring, 10);
        return true;
    }
    Turn(ring.arc, -15);
    ring.pos.y += ring.segValue[1];
    ring.pointA = m_pos + ring.pos;
    return true;
}
