// The scripts that build ring walls: the generic ring effect of a spell's
// start and the light pillars, the swaying rings, the flame ring wall and
// the ring aura. Each spawns one ring primitive on its first step.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"

namespace {

constexpr int kRingKind = 23, kPillarKind = 25, kSwayKind = 108, kFlameKind = 118;
// The style that asks for the throbbing pillar.
constexpr std::int8_t kPillarStyle = '!';
constexpr std::int32_t kRingEffectMinLife = 70;

constexpr RingSetUp kGenericRings[kRingsPerPrimitive] = {{180, 315, 25.0f, 0, 70, 4.5f},
                                                         {180, 315, 22.0f, 90, 57, 5.0f},
                                                         {180, 315, 19.0f, 180, 45, 5.5f},
                                                         {70, 360, 250.0f, 0, 89, 4.0f}};
constexpr RingSetUp kFlameRings[kRingsPerPrimitive] = {{0, 315, 25.0f, 0, 70, 2.4f},
                                                       {0, 315, 22.0f, 90, 57, 2.7f},
                                                       {0, 315, 19.0f, 180, 45, 3.0f},
                                                       {0, 360, 30.0f, 0, 90, 2.2f}};
constexpr RingSetUp kSwayRings[2][kRingsPerPrimitive] = {
    {{0, 315, 27.0f, 0, 85, 4.5f}, {0, 315, 28.0f, 90, 80, 5.0f}, {0, 315, 29.0f, 180, 70, 5.5f},
     {0, 315, 30.0f, 270, 75, 5.0f}},
    {{0, 315, 30.0f, 90, 50, 5.5f}, {0, 315, 29.0f, 180, 55, 6.0f}, {0, 315, 28.0f, 270, 65, 6.5f},
     {0, 315, 27.0f, 0, 60, 6.0f}}};
constexpr RingSetUp kAuraRings[3] = {
    {120, 315, 15.0f, 0, 55, 3.9f}, {120, 315, 13.0f, 90, 50, 4.1f}, {120, 315, 11.0f, 180, 45, 4.3f}};

}  // namespace

// Returns null when no primitive could be made, so callers test the result before touching it. The
// life is copied from the effect at this moment; a script that changes m_life has to do so before
// calling. The render flags start at 5, and callers wanting others overwrite them afterwards.
CEffectPrimitive* CEffect::SpawnRingPrimitive(int kind, const char* texture) {
    CEffectPrimitive* p = SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    p->SetSingleTexture(texture);
    return p;
}

// There is no frame check here, so each call adds another primitive. The life is raised first
// because SpawnRingPrimitive copies it: an effect with 40 left becomes 70, and so does its ring.
void CEffect::AddRingEffect(const char* texture, int type) {
    if (m_life < kRingEffectMinLife) m_life = kRingEffectMinLife;
    FollowOwner();
    std::int8_t style = static_cast<std::int8_t>(type);
    const int kind = style == kPillarStyle ? kPillarKind : kRingKind;
    // The pillar style only selects the kind. Without this reset its character code, 33, would end
    // up as the primitive's size.
    if (style == kPillarStyle) style = 0;
    CEffectPrimitive* p = SpawnRingPrimitive(kind, texture);
    if (!p) return;
    p->m_size = static_cast<float>(style);
    for (int r = 0; r < kRingsPerPrimitive; ++r) StartRing(p->m_ring[r], kGenericRings[r]);
}

void CEffect::Script488(const char* texture, int type, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSwayKind, texture);
    if (!p) return;
    p->m_size = static_cast<float>(static_cast<std::int8_t>(type));
    // Only the low byte of mode counts, and just the value 1 picks the second table row; 0, 2 or a
    // negative mode all use the first.
    const int variant = static_cast<std::int8_t>(mode) == 1 ? 1 : 0;
    for (int r = 0; r < kRingsPerPrimitive; ++r) {
        EffectRing& ring = p->m_ring[r];
        StartRing(ring, kSwayRings[variant][r]);
        // Copied after StartRing, so pointB keeps the tilt and height the ring begins with.
        ring.pointB.x = static_cast<float>(ring.tilt);
        ring.pointB.y = ring.height;
    }
}

void CEffect::Script537(const char* texture, int unused) {
    (void)unused;
    // This test comes before FollowOwner, so the owner's position is taken once, on the first
    // step, and the sound is played once.
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_FireWall.wav");
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kFlameKind, texture);
    if (!p) return;
    p->m_size = 13.0f;
    for (int r = 0; r < kRingsPerPrimitive; ++r) StartRing(p->m_ring[r], kFlameRings[r]);
}

void CEffect::Script200(const char* texture, int type) {
    FollowOwner();
    // Near the end of the endless life the frame counter goes back to 0. That has to happen before
    // the test below, which then passes again and spawns a fresh primitive carrying the renewed
    // life.
    if (m_frame == 99999998) {
        m_frame = 0;
        m_life = 99999999;
    }
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRingKind, texture);
    if (!p) return;
    p->m_size = type == 1 ? 7.0f : 4.0f;
    // The aura table has three rows, fewer than a primitive has rings, so this loop must not run
    // to kRingsPerPrimitive.
    for (int r = 0; r < 3; ++r) StartRing(p->m_ring[r], kAuraRings[r]);
}
