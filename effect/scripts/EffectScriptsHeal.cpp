// Healing and teleport columns with rising sparkles, guard shields, auras
// bound to the owner, wings, winding ivy and a burst of light. Every script
// here follows the owner on every pass.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

// Each script follows the owner first and only then tests the frame, so the effect keeps up with
// the owner on passes that spawn nothing. Most spawn one primitive on frame 0 and shape its rings
// through SetWall or by direct fields. Script312 goes on to add sparkles, Script438 spawns a
// second time and Script518 waits for a later frame. Slots that are not used are switched off,
// either all at once before the setup or one by one.
constexpr int kColumnKind = 60, kGuardKind = 61, kHalfAuraKind = 104, kCrossAuraKind = 105,
              kBandAuraKind = 106;
constexpr int kWingKind = 76, kIvyKind = 77, kFireIvyKind = 91, kLightBurstKind = 115;
// 513 is 0x201, two flag bits together. It is assigned to m_renderFlags whole, so it replaces what
// was there.
constexpr std::int32_t kOverlayFlags = 513;


// Shared setup for Script336 and Script496, which differ in sound, textures, height and mode. The
// caller must do the frame test, because each call plays the wave and spawns a shield.
void GuardShield(CEffect& e, const char* wave, const char* texture, const char* second, float height, int mode) {
    e.PlayEffectWave(wave);
    CEffectPrimitive* p = effect_kit::Spawn(e, kGuardKind, texture);
    if (!p) return;
    effect_kit::SetTextures(*p, {texture, second});
    p->m_size = 11.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.height = height;
    ring.alpha = 0;
    ring.radius = 1.0f;
    ring.segValue[0] = 0.0f;
    ring.segDone[0] = static_cast<std::uint8_t>(mode);
}

}  // namespace


// Raises two nested rings on frame 0, then sends up sparkles on later frames. Type 1 gives the
// narrower m_size and a random height.
void CEffect::Script312(const char* texture, int type) {
    FollowOwner();
    const std::int8_t a = static_cast<std::int8_t>(type);
    if (m_frame == 0) {
        CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
        if (!p) return;
        p->m_size = a == 1 ? 5.0f : 9.0f;
        for (int k = 0; k < 2; ++k) {
            EffectRing& ring = effect_kit::Ring(*p, k);
            effect_kit::SetWall(ring, 360, 40.0f, R(360), 0, 0.0f, 90);
            // The fields set after SetWall refine what it wrote, and the radii follow further
            // down; the order must stay this way.
            ring.pointA.y = 0.0f;
            effect_kit::ClearSegments(ring);
        }
        p->m_ring[2].active = p->m_ring[3].active = 0;
        EffectRing& inner = p->m_ring[0];
        EffectRing& outer = p->m_ring[1];
        if (a == 1) {
            inner.facing = outer.facing = 30;
            // One draw is assigned to both rings, so they stay equally tall. Two draws would let
            // one stick out above the other.
            inner.height = outer.height = 40.0f + static_cast<float>(R(20));
            inner.radius = 4.5f + static_cast<float>(R(100)) * 0.005f;
            // Keeps the outer ring 0.2 outside the inner one whatever the inner radius came to;
            // the other branch has the same gap, 4.6 against 4.8.
            outer.radius = inner.radius + 0.2f;
        } else {
            inner.facing = outer.facing = 60;
            inner.radius = 4.6f;
            outer.radius = 4.8f;
        }
        PlayEffectWave("_heal_effect.wav");
        // Leaves before the sparkle test, which frame 0 would otherwise pass as a multiple of 6.
        return;
    }
    if (a != 0 && a != 1) return;
    // Type 0 sparkles on frames 6 to 48, eight in all; type 1 stops after frame 24, with four.
    if (m_frame > (a == 0 ? 50 : 25) || m_frame % 6 != 0) return;
    effect_kit::HealSparkle(*this, a == 1, 2.0f, a == 0 ? 0.3f : 0.4f, a == 0 ? 0 : 1);
}

void CEffect::Script314(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_Teleportation.wav");
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    constexpr float kHeight[4] = {180.0f, 70.0f, 45.0f, 20.0f};
    constexpr int kStart[4] = {270, 180, 90, 0}, kFacing[4] = {58, 60, 60, 60};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        // Going outward the rings get shorter and lean more: radii 1.8, 2.0, 2.2 and 2.4 go with
        // tilts 90, 88, 86 and 84.
        effect_kit::SetWall(ring, 360, kHeight[k], kStart[k], 0, 1.8f + 0.2f * static_cast<float>(k), 90 - 2 * k);
        ring.facing = static_cast<std::int16_t>(kFacing[k]);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}


void CEffect::Script336(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    // Only type 2 passes a mode of 2; every other type gets 0. Mode 1 is the one Script496 uses.
    GuardShield(*this, "effect\\kyrie_guard.wav", texture, "effect\\guardK2.tga", 7.8f,
                static_cast<std::int8_t>(type) == 2 ? 2 : 0);
}

void CEffect::Script496(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    GuardShield(*this, "effect\\black_maximize_power_sword_bic.wav", texture, "effect\\a01.bmp", 10.0f, 1);
}

void CEffect::Script436(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kHalfAuraKind, texture);
    if (!p) return;
    p->m_renderFlags = kOverlayFlags;
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    // Hands the ring's own start angle and tilt back in, so that SetWall changes the other values
    // and keeps these two.
    effect_kit::SetWall(ring, 180, 8.0f, ring.startAngle, 0, 8.0f, ring.tilt);
}

void CEffect::Script437(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kCrossAuraKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    // The cross aura keeps the default life of a primitive.
    p->m_renderFlags = kOverlayFlags;
    // SpawnPrimitive takes no texture, unlike SpawnRingPrimitive, so it has to be set here.
    p->SetSingleTexture(texture);
    p->m_size = 100.0f;
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        // Tilts of 0, 45, 90 and 135 space the four full circles evenly; a further step to 180
        // would fall back on the first plane.
        effect_kit::SetWall(ring, 360, 8.0f, ring.startAngle, 0, 8.0f, 45 * i);
        ring.segValue[0] = 20.0f;
    }
}

void CEffect::Script438(const char* texture) {
    FollowOwner();
    // Two separate primitives are made, the second four frames behind the first with the same
    // settings.
    if (m_frame != 0 && m_frame != 4) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandAuraKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    effect_kit::AllRingsOff(*p);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        effect_kit::SetWall(ring, 360, 8.0f, ring.startAngle, 0, 8.0f, 45 * i);
        ring.segValue[0] = 10.0f;
        // Gives the rings 0, 22, 44 and 66, so each starts with a different value.
        ring.segValue[1] = 22.0f * static_cast<float>(i);
    }
}

void CEffect::Script345(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kWingKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    p->m_ring[2].active = p->m_ring[3].active = 0;
    for (int k = 0; k < 2; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        // Both wings get identical values, so only the slot number tells left from right.
        effect_kit::SetWall(ring, 0, 10.0f, 0, 200, 2.0f, 0);
        ring.segValue[0] = -8.0f;
    }
}

// Winds four strands around the owner, each with a random height, start and length. Mode 1 only
// enlarges m_size.
void CEffect::Script346(const char* texture, int start, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kIvyKind, texture);
    if (!p) return;
    p->m_size = static_cast<std::int8_t>(mode) == 1 ? 10.0f : 4.0f;
    effect_kit::AllRingsOff(*p);
    for (int b = 0; b < 4; ++b) {
        EffectRing& ring = effect_kit::Ring(*p, b);
        ring.height = 4.0f + static_cast<float>(R(11)) * 0.2f;
        ring.radius = 14.0f;
        ring.segValue[0] = -14.0f;
        ring.startAngle = static_cast<std::int16_t>(R(360));
        // Strands are spread 45 degrees apart from start. The sum is not wrapped: a start of 300
        // gives 435 for the last one.
        ring.tilt = static_cast<std::int16_t>(start + 45 * b);
        ring.alpha = 100;
        // Each strand covers at least half a turn; a draw of 40 makes it 220 degrees.
        ring.arc = static_cast<std::int16_t>(180 + R(91));
        ring.segValue[1] = static_cast<float>(3 + R(4));
    }
}

// Built like Script346 but tighter, with radius 5 in place of 14, and starting from alpha 0 in
// place of 100.
void CEffect::Script408(const char* texture, int start, int mode) {
    (void)mode;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kFireIvyKind, texture);
    if (!p) return;
    p->m_size = 10.0f;
    effect_kit::AllRingsOff(*p);
    for (int b = 0; b < 4; ++b) {
        // The negative draw differs from ring to ring, so the four strands are unlikely to start
        // in step.
        EffectRing& ring = effect_kit::Ring(*p, b, -R(20));
        ring.height = 2.0f + static_cast<float>(R(11)) * 0.2f;
        ring.radius = 5.0f;
        ring.segValue[0] = -10.0f;
        ring.startAngle = static_cast<std::int16_t>(R(360));
        ring.tilt = static_cast<std::int16_t>(start + 45 * b);
        ring.alpha = 0;
        ring.arc = static_cast<std::int16_t>(180 + R(91));
        ring.segValue[1] = static_cast<float>(3 + R(4));
    }
}

void CEffect::Script518(const char* texture) {
    FollowOwner();
    // Nothing but following the owner happens until frame 30, when the burst is spawned once.
    if (m_frame != 30) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kLightBurstKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    // Each row names three segValue slots: a full-turn angle, a half-turn angle and a fixed 230.
    // No slot appears twice, and slot 15 is left for the separate draw below.
    constexpr int kSets[3][3] = {{0, 2, 12}, {4, 6, 13}, {8, 10, 14}};
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.height = 1.0f;
        ring.radius = 2.5f + static_cast<float>(R(6)) * 0.1f;
        ring.age = 0;
        ring.pos = ring.pointA = ring.pointC = C3dVector{0.0f, 0.0f, 0.0f};
        for (const auto& set : kSets) {
            ring.segValue[set[0]] = static_cast<float>(R(360));
            ring.segValue[set[1]] = static_cast<float>(R(180));
            ring.segValue[set[2]] = 230.0f;
        }
        ring.segValue[15] = static_cast<float>(1 + R(3));
    }
}
