// The newest effects with kinds of their own: gathering streaks, the rising
// tree picture, the blue rays, blades, tile streams and spiral arms around
// the owner, the curved ribbons and the sprite ring with its glow.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "engine/math/Trig.h"

using namespace effect_kit;

namespace {

// Starts these effects by spawning primitives and filling their ring records; nothing here moves
// or draws them, so the records are the whole hand-over to the code of each kind. The scripts
// follow the owner first, then spawn only in the opening one to three frames, with m_frame as the
// guard. Where an effect radiates, its circle is built over several frames, four directions per
// primitive. The slots of segValue and segDone depend on the kind: segValue[0] is the ground lift
// for a streak but 0.3 for the sprite ring.
constexpr int kNeedleKind = 159, kTreeKind = 160, kRayKind = 162, kBladeKind = 163, kTileKind = 164;
constexpr int kArmKind = 165, kRibbonKind = 166, kSpriteRingKind = 167;
constexpr int kStreaksPerStep = 40;
constexpr float kNeedleSphere = 70.0f;
constexpr float kGroundLift = -5.0f;

// The id's streak colour and the sound of its frame 10 (null: none).
struct StreakRow {
    int id;
    int colour;
    const char* wave;
};
// The first row doubles as the fallback for an id that is not listed, so its colour and sound also
// serve unknown ids.
constexpr StreakRow kStreakRows[] = {
    {882, 0, "effect\\LG_EXEEDBREAK.wav"},
    {908, 1, nullptr},
    {909, 2, "effect\\LG_BANDING.wav"},
    {910, 3, "effect\\LG_INSPIRATION.wav"},
};

// The four directions of the frame's primitive, step degrees apart, flat at the owner's feet.
void StartRadiating(CEffectPrimitive& p, int frame, int step) {
    for (EffectRing& ring : p.m_ring) ring.active = 0;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p.m_ring[k];
        ring.active = 1;
        ring.age = 0;
        // Only a starting value: the arm and ribbon scripts replace it afterwards, so they must
        // write their alpha after this function has run.
        ring.alpha = 255;
        // Frame and slot together number the directions: at step 30, frame 1 and k 2 give (4 + 2)
        // x 30 = 180 degrees. Three frames at step 30 or two at step 45 fill the circle exactly
        // once, so the step and the frame limit of the caller have to change together.
        ring.tilt = static_cast<std::int16_t>((4 * frame + k) * step);
        ring.startAngle = 0;
        ring.segValue[0] = kGroundLift;
        ring.segValue[1] = 0.0f;
    }
}

}  // namespace

void CEffect::GatherStreaks() {
    const StreakRow* row = &kStreakRows[0];
    for (const StreakRow& r : kStreakRows)
        if (r.id == m_effectId) row = &r;
    if (!row->wave) {
        if (m_frame == 0) FollowOwner();
    } else if (m_frame == 10) {
        FollowOwner();
        PlayEffectWave(row->wave);
    }
    // Script882 spawns at frame 0 alone, so in later frames these calls do no more than follow the
    // owner.
    Repeat(kStreaksPerStep, [this, row] { Script882("effect\\alpha_center.tga", row->colour, 0); });
}

void CEffect::Script882(const char* texture, int colour, int unused) {
    (void)unused;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kNeedleKind, texture);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.segValue[4] = 0.0f;
        // Ages run from 0 down to -100, so the streaks of one burst do not all share the same
        // starting age.
        ring.age = -(ActorRandom() % 101);
        ring.radius = 4.0f;
        ring.alpha = 0;
        ring.tilt = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.segValue[0] = kGroundLift;
        ring.segValue[1] = 0.5f;
        ring.segDone[0] = 0;
        ring.segDone[1] = 0;
        ring.segDone[2] = static_cast<std::uint8_t>(colour);
        // Both angles come from a remainder of 360, which keeps them valid as table indices
        // without wrapping.
        const int t = ring.tilt, s = ring.startAngle;
        // A random point on a sphere of radius 70 whose centre is shifted by the ground lift. With
        // tilt 0 and start angle 90 it is (0, 70 - 5, 0) = (0, 65, 0).
        ring.pointA = {kNeedleSphere * g_cosTable[t] * g_cosTable[s], kNeedleSphere * g_cosTable[t] * g_sinTable[s] + ring.segValue[0],
                       kNeedleSphere * g_sinTable[t]};
    }
}

void CEffect::Script883(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kTreeKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    // The tree needs one record only; the loop before has switched the others off.
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.radius = 36.0f;
    ring.pos.y = m_pos.y;
    ring.segDone[2] = 19;
    ring.segValue[10] = 0.0f;
    ring.arc = 135;
    ring.segValue[8] = 0.0f;
    ring.alpha = 0;
    // The spot is copied in world coordinates, x and z here and y in pos, so FollowOwner has to
    // run before these lines.
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
    ring.segDone[0] = 0;
    ring.segDone[4] = static_cast<std::uint8_t>(type);
}

// Spawns one third of a twelve-direction circle in each of the frames 0 to 2 and returns null in
// other frames or when no primitive is made. Radius and height are not set here: each caller adds
// them to the returned primitive, which already has its directions.
CEffectPrimitive* CEffect::RadiatingPrimitive(int kind, const char* texture) {
    FollowOwner();
    if (m_frame < 0 || m_frame > 2) return nullptr;
    CEffectPrimitive* p = SpawnRingPrimitive(kind, texture);
    if (p) StartRadiating(*p, m_frame, 30);
    return p;
}

void CEffect::Script895(const char* texture, int a, int b) {
    (void)a, (void)b;
    if (CEffectPrimitive* p = RadiatingPrimitive(kRayKind, texture))
        for (EffectRing& ring : p->m_ring) ring.radius = 100.0f;
}

void CEffect::Script896(const char* texture, int a, int b) {
    (void)a, (void)b;
    if (CEffectPrimitive* p = RadiatingPrimitive(kBladeKind, texture))
        for (EffectRing& ring : p->m_ring) ring.radius = 50.0f;
}

void CEffect::Script897(const char* texture, int a, int b) {
    (void)a, (void)b;
    if (CEffectPrimitive* p = RadiatingPrimitive(kTileKind, texture))
        for (EffectRing& ring : p->m_ring) {
            ring.radius = 100.0f;
            ring.height = 15.0f;
        }
}

void CEffect::Script898(const char* texture, int a, int b) {
    (void)a, (void)b;
    if (CEffectPrimitive* p = RadiatingPrimitive(kArmKind, texture))
        for (EffectRing& ring : p->m_ring) {
            ring.radius = 0.0f;
            ring.segValue[10] = 0.0f;
            ring.height = 15.0f;
            // Replaces the 255 that StartRadiating stored, so the arms begin invisible.
            ring.alpha = 0;
        }
}

void CEffect::Script900(const char* texture, int a, int b) {
    (void)a, (void)b;
    FollowOwner();
    if (m_frame < 0 || m_frame > 1) return;
    // The narrow light ribbons, then the wide deep ones of the same directions.
    const struct {
        float halfWidth;
        std::int16_t alpha;
        float speed, wide;
    } widths[] = {{6.0f, 205, 0.01f, 0.0f}, {10.5f, 255, 0.015f, 1.0f}};
    // Both widths are spawned in the same frame with the same directions, so each narrow ribbon
    // lies with a wide one. Two frames of four directions at 45 degrees make eight pairs.
    for (const auto& width : widths) {
        CEffectPrimitive* p = SpawnRingPrimitive(kRibbonKind, texture);
        // A failed spawn ends the whole frame, so the wide ribbons are not tried when the narrow
        // ones fail.
        if (!p) return;
        StartRadiating(*p, m_frame, 45);
        for (EffectRing& ring : p->m_ring) {
            ring.segValue[9] = 0.0f;
            ring.radius = width.halfWidth;
            ring.alpha = width.alpha;
            ring.segValue[2] = width.speed;
            ring.segValue[3] = width.wide;
        }
    }
}

void CEffect::Script901(int type) {
    FollowOwner();
    if (m_frame < 0 || m_frame > 1) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteRingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    p->m_ownerOffset.y = 0.0f;
    p->m_renderFlags = 5;
    p->m_flags |= 0x200;
    p->m_frameInterval = 4;
    p->m_loop = 0;
    const bool second = type == 20;
    SetSprite(*p, second ? "이팩트\\m_ef05.spr" : "이팩트\\m_ef03.spr", second ? "이팩트\\m_ef05.act" : "이팩트\\m_ef03.act");
    // Types 9 and 10 have schemes of their own; the others, 20 included, share scheme 4. The
    // sprite is chosen separately, by type 20 alone.
    const std::uint8_t scheme = type == 9 ? 0 : (type == 10 ? 1 : 4);
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        ring.startAngle = static_cast<std::int16_t>((4 * m_frame + k) * 45);
        ring.segValue[0] = 0.3f;
        // Places the sprite 5 units from the centre and 5 along negative y. Frame 0 with k 2 gives
        // 90 degrees and so (0, -5, 5); the largest angle is 7 x 45 = 315, within the table.
        ring.pointA = {5.0f * g_cosTable[ring.startAngle], -5.0f, 5.0f * g_sinTable[ring.startAngle]};
        ring.segDone[0] = scheme;
    }
    p->SyncSubEntries();
}
