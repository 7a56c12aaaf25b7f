// The newest effects drawn with kinds of other families: pulsing frost
// squares, standing light bands, fireball volleys, tubes and streaks towards
// the target, the breathing ground circle under the flower cups, the
// spell-begin cylinders and the fire-wall animation.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "engine/math/Trig.h"

using namespace effect_kit;

namespace {

// Starts effects by filling primitives of several kinds once or in a few chosen frames, then
// leaves their later movement to the code of those kinds. Most scripts follow the owner, test
// m_frame and then write the ring records. The fireballs differ: they use no rings, take their
// course from m_target and set angle, speed and matrix on the primitive itself. Random draws are
// scaled into ranges so that the pieces of one effect differ in age, place and size.
constexpr int kSpriteKind = 5, kBandKind = 60, kTubeKind = 69, kStreakKind = 56, kPulseKind = 132;
constexpr int kCircleKind = 161;
constexpr int kVolleySize = 4;
constexpr float kFireballLift = -15.0f;

// A volley of the fireballs: its first frame, the n of its alpha (n - frame) x 40 and its turn off
// the target line.
struct Volley {
    int first, n, turn;
};
// Each volley lasts four frames and the windows do not overlap: 0-3, 6-9 and 12-15. Alpha falls
// within each from 200 to 80, for example (11 - 6) x 40 = 200 at frame 6 and (11 - 9) x 40 = 80 at
// frame 9.
constexpr Volley kVolleys[] = {{0, 5, 0}, {6, 11, -5}, {12, 17, 5}};

// The fireball volleys of 891 (base colour 5) and 913 (105): each volley is paler by 25 than the next.
void FireballVolley(CEffect& effect, int baseColour) {
    // Frame 5 lies in the gap between the first two volleys, so the sound has to be handled before
    // the loop, which spawns nothing then.
    if (effect.m_frame == 5) effect.PlayWaveAtListener("effect\\EF_FireBall.wav");
    for (int v = 0; v < 3; ++v) {
        const Volley& volley = kVolleys[v];
        if (effect.m_frame < volley.first || effect.m_frame >= volley.first + kVolleySize) continue;
        CEffectPrimitive* p = effect.SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
        if (!p) return;
        p->m_renderFlags = 5;
        p->m_life = 20;
        p->m_flags |= 0x20 | 0x100;
        p->m_ownerOffset = {0.0f, kFireballLift, 0.0f};
        p->FaceTo(effect.m_target.x, effect.m_target.z);
        if (volley.turn != 0) {
            // The turn can push the angle past either end of the circle: 2 - 5 = -3 becomes 357.
            p->m_angle += static_cast<float>(volley.turn);
            if (p->m_angle < 0.0f) p->m_angle += 360.0f;
            else if (p->m_angle >= 360.0f) p->m_angle -= 360.0f;
        }
        // The heading must be taken before the next line overwrites the angle it is derived from.
        // An angle of 30 gives heading -30 and angle 150; an angle of 270 gives heading -270 and
        // angle -90, wrapped to 270.
        p->m_heading = -p->m_angle;
        p->m_angle = 180.0f - p->m_angle;
        if (p->m_angle < 0.0f) p->m_angle += 360.0f;
        // Distance to the target spread over the life, so m_life has to be set first. A target 60
        // units away gives -(60 / 20) = -3; the turned volleys use the same straight distance.
        p->m_speed = -(p->GetDistance(effect.m_target.x, effect.m_target.z) / static_cast<float>(p->m_life));
        Store(p->m_matrix, RotY(static_cast<int>(p->m_heading)));
        p->SetSprRes("이팩트\\fireball.spr");
        p->m_size = 1.0f;
        p->m_frameInterval = 1;
        // The first volley gets the highest value: base 5 gives 55, 30 and 5 for red and green,
        // base 105 gives 155, 130 and 105. Blue stays at 255.
        const int c = baseColour + 25 * (2 - v);
        p->m_red = c;
        p->m_green = c;
        p->m_blue = 255;
        p->m_alpha = static_cast<float>((volley.n - effect.m_frame) * 40);
        p->SetActRes("이팩트\\fireball.act");
        p->SyncSubEntries();
        // At most one volley matches a frame, so the search can end here.
        return;
    }
}

}  // namespace

void CEffect::Script861(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0 && m_frame != 10) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kPulseKind, texture);
    if (!p) return;
    p->m_size = 1.0f;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        // Ages 0, -20, -40 and -60. The spacing is twice the 10 frames between the two primitives
        // of this script.
        ring.age = -20 * k;
        ring.arc = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.height = 10.0f;
        ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.alpha = 100;
        ring.segValue[4] = 10.0f;
        ring.segValue[3] = static_cast<float>(k);
        ring.segValue[5] = static_cast<float>(type);
    }
}

void CEffect::Script884(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = 16.0f;
    const float heights[] = {74.0f, 77.0f, 80.0f}, radii[] = {1.3f, 1.0f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        EffectRing& ring = p->m_ring[k];
        // Resets the whole record to its defaults, so it must come before the assignments below,
        // or it would wipe them.
        ring = EffectRing{};
        ring.height = heights[k];
        ring.radius = radii[k];
        ring.active = 1;
        ring.arc = 360;
        ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.tilt = 90;
        ring.facing = 3080;
    }
    // Only three bands are filled, so the fourth record is switched off explicitly.
    p->m_ring[3].active = 0;
}

void CEffect::Script891() { FireballVolley(*this, 5); }

void CEffect::Script913() { FireballVolley(*this, 105); }

void CEffect::Script892() {
    FollowOwner();
    if (m_frame == 10) PlayEffectWave("effect\\EF_hit2.wav");
    if (m_frame == 20) PlayEffectWave("effect\\EF_hit4.wav");
    // The sounds at frames 10 and 20 stand above this test because it ends every frame after the
    // second.
    if (m_frame != 0 && m_frame != 1) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kTubeKind, "effect\\cloud11.tga");
    if (!p) return;
    p->m_size = 0.0f;
    p->m_offset = m_target;
    const float dx = m_target.x - m_pos.x, dz = m_target.z - m_pos.z;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = -(ActorRandom() % 20);
        AngleOfVector(dx, dz, ring.startAngle);
        ring.alpha = 0;
        // Scatters the start by -3 to 2.94 around the effect on x, and likewise on z below.
        ring.pointA.x = m_pos.x + static_cast<float>(ActorRandom() % 100) * 0.06f - 3.0f;
        ring.pointA.y = m_pos.y;
        ring.pointA.z = m_pos.z + static_cast<float>(ActorRandom() % 100) * 0.06f - 3.0f;
        ring.segValue[1] = static_cast<float>(ActorRandom() % 100) * 0.15f;
        // Moves the start back along the heading by 0 to 14.85 units. The table lookup needs
        // startAngle, so AngleOfVector has to come earlier in the loop.
        ring.pointA.x -= g_cosTable[ring.startAngle] * ring.segValue[1];
        ring.pointA.z -= g_sinTable[ring.startAngle] * ring.segValue[1];
        // Both ends begin at the same point, after the scatter and the shift back, so the tube
        // starts with no length.
        ring.pointB = {ring.pointA.x, m_pos.y, ring.pointA.z};
        ring.height = 0.25f;
        ring.segValue[0] = static_cast<float>(ActorRandom() % 100) * 0.04f + 8.0f;
        ring.radius = static_cast<float>(ActorRandom() % 100) * 0.2f + 20.0f;
        ring.segValue[4] = 4.0f;
    }
}

void CEffect::Script893(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kStreakKind, "effect\\line3.tga");
    if (!p) return;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = 0;
        ring.radius = 100.0f;
        const int side = ActorRandom() % 11;
        // The type picks the sign: 0 gives -15 to -25, anything else 15 to 25. The draw is made
        // once, outside the choice.
        ring.segValue[0] = static_cast<float>(type == 0 ? -15 - side : 15 + side);
        ring.segValue[1] = static_cast<float>(ActorRandom() % 200);
        ring.height = static_cast<float>(ActorRandom() % 4) * 0.1f + 0.3f;
        ring.segValue[2] = static_cast<float>(ActorRandom() % 31 + 20);
        ring.segDone[0] = static_cast<std::uint8_t>(ActorRandom() % 3 + 30);
        ring.segValue[3] = static_cast<float>(ActorRandom() % 21) * 0.1f + 1.5f;
        AngleOfVector(m_target.x - m_pos.x, m_target.z - m_pos.z, ring.tilt);
        ring.alpha = 0;
    }
}

void CEffect::Script831B(const char* texture, int type) {
    (void)type;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kCircleKind, texture);
    if (!p) return;
    p->m_size = 18.0f;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = k < 2 ? 1 : 0;
        // Only two circles are used, half a turn apart; the remaining records are just switched
        // off.
        if (k >= 2) continue;
        ring.radius = 24.0f;
        ring.age = 0;
        ring.alpha = 200;
        ring.segValue[0] = -1.0f;
        ring.tilt = static_cast<std::int16_t>(k == 0 ? 0 : 180);
    }
}

void CEffect::Script911() {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_BeginSpell.wav", -100.0f);
    AddCylinderRing(45, "effect\\ring_white.tga", 15);
    AddCylinderRing(25, "effect\\ring_white.tga", 15);
}

bool CEffect::Script920() { return StepStr(0.0f, -80.0f, 0.0f); }
