// The impact of close-range skills: the flash and turning light rays of a
// heavy blow, the blast with widening rings and an explosion sphere, the
// spray of a steal and the spinning fire ring.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/EffectStrTable.h"

using namespace effect_kit;

namespace {

constexpr int kRayKind = 3, kFlashSquareKind = 4, kRingKind = 12, kSphereKind = 14;
constexpr const char* kBashWave = "effect\\EF_Bash.wav";

// The alpha reaches its maximum in six steps and the fade takes the last ten, so the life should
// be well above ten. Returns null when nothing was spawned; a caller that adjusts the result, as
// Script82 does, has to test it first.
CEffectPrimitive* FlashSquare(CEffect& effect, int life, float radius, float alphaMax) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kFlashSquareKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = life;
    p->m_flags |= 1;
    p->m_ownerOffset.y = -40.0f;
    p->m_radius = radius;
    p->m_alpha = 0.0f;
    p->m_alphaMax = alphaMax;
    p->m_alphaSpeed = alphaMax / 6.0f;
    p->m_fadeOutStart = life - 10;
    p->SetSingleTexture("effect\\alpha_down.tga");
    return p;
}

// A ray turning round the owner's place on the screen, its turn slowing down.
CEffectPrimitive* Ray(CEffect& effect, int life) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kRayKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = life;
    p->m_ownerOffset.y = -40.0f;
    p->m_heading = static_cast<float>(ActorRandom() % 360);
    p->m_turnSpeed = static_cast<float>(10 + ActorRandom() % 60) * 0.1f;
    // Two thirds of the turn speed is lost over the life. A speed of 3.0 with life 40 gives -0.05
    // a step, 2.0 in all, so the ray still turns at 1.0 when it ends.
    p->m_turnAccel = p->m_turnSpeed / static_cast<float>(life) * -0.6666667f;
    p->m_spread = static_cast<float>(5 + ActorRandom() % 25) * 0.1f;
    return p;
}

// The life is a divisor here and must not be zero. The ring loses half its widening speed over it,
// whatever its length.
CEffectPrimitive* BlastRing(CEffect& effect, int life) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = life;
    p->m_renderFlags |= 0x200;
    p->m_pitch = 90.0f;
    p->m_radiusSpeed = 1.75f;
    p->m_radiusAccel = -0.5f * 1.75f / static_cast<float>(life);
    p->m_sizeCap = 12.0f;
    p->m_alpha = 0.0f;
    // The maximum is not set in this function, so the rate builds on the value the spawned
    // primitive already holds. One fifteenth a step fills it in 15 steps; with a life of 30 that
    // is just when the fade starts.
    p->m_alphaSpeed = p->m_alphaMax * 0.0666667f;
    p->m_fadeOutStart = life - 15;
    p->SetSingleTexture("effect\\ring_yellow.tga");
    return p;
}

}  // namespace

// ProjectOwner runs on every call, even with reduced effects; following the owner, the sound and
// the primitives are skipped then.
void CEffect::Script16() {
    ProjectOwner();
    if (g_reducedEffects) return;
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave(kBashWave);
    FlashSquare(*this, 40, 100.0f, 170.0f);
    for (int n = 0; n < 20; ++n) {
        CEffectPrimitive* p = Ray(*this, 40);
        if (!p) continue;
        p->m_heightSize = static_cast<float>(20 + ActorRandom() % 40);
        p->m_heightSpeed = static_cast<float>(20 + ActorRandom() % 30) * 0.1f;
        p->m_alpha = 0.0f;
        p->m_alphaMax = 200.0f;
        p->m_alphaSpeed = 200.0f * 0.1f;
        // Integer division: 40 / 3 is 13, so the fade starts at 27.
        p->m_fadeOutStart = 40 - 40 / 3;
        p->SetSingleTexture("EFFECT\\alpha_center.tga");
    }
}

// All work happens at frame 0. One ring and the sphere last as long as the effect, the second ring
// always 30, so m_life must not be zero here because the accelerations divide by it.
void CEffect::Script17() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_MagnumBreak.wav");
    BlastRing(*this, m_life);
    if (CEffectPrimitive* p = SpawnPrimitive(kSphereKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = m_life;
        p->m_radiusSpeed = 1.15f;
        p->m_radiusAccel = -0.5f * 1.15f / static_cast<float>(p->m_life);
        p->m_turnSpeed = 3.0f;
        p->m_alpha = 0.0f;
        p->m_alphaSpeed = p->m_alphaMax * 0.0666667f;
        p->m_fadeOutStart = p->m_life - 15;
        p->SetSingleTexture("effect\\대폭발.tga");
    }
    BlastRing(*this, 30);
}

void CEffect::Script18() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_Steal.wav");
    for (int n = 0; n < 10; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(6, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_heading = static_cast<float>(ActorRandom() % 360);
        p->m_pitch = static_cast<float>(ActorRandom() % 100 - 50);
        // The pitched matrix only serves to place the sprite. The matrix stored in the primitive
        // further down is built again from the heading alone.
        C3dMatrix m = RotY(static_cast<int>(p->m_heading));
        m.RotateX(GetRadianByDegree(static_cast<int>(p->m_pitch)));
        const float d = static_cast<float>(4 + ActorRandom() % 4);
        p->m_wobble = Around(m, d);
        p->m_ownerOffset = {p->m_wobble.x, p->m_wobble.y - 10.0f, p->m_wobble.z};
        Store(p->m_matrix, RotY(static_cast<int>(p->m_heading)));
        p->m_life = m_life;
        const float life = static_cast<float>(p->m_life);
        p->m_speed = Percent(50, ActorRandom() % 50);
        p->m_accel = -0.5f * p->m_speed / life;
        p->m_fallSpeed = -Percent(60, ActorRandom() % 90);
        // Turns the vertical motion round at half life: a fall speed of -0.9 with life 30 gains
        // 0.06 a step and ends at +0.9, so the sprite rises first and then drops.
        p->m_fallAccel = -2.0f * p->m_fallSpeed / life;
        p->m_size = Percent(100, ActorRandom() % 100);
        // Shrinks the sprite to nothing exactly at the end of its life.
        p->m_sizeSpeed = -p->m_size / life;
        p->m_fadeOutStart = p->m_life - p->m_life / 3;
        SetSprite(*p, "이팩트\\particle7.spr", "이팩트\\particle7.act");
    }
}

void CEffect::Script50() {
    ProjectOwner();
    FollowOwner();
    // Drawn on every call though only frame 0 uses it. Moving it below the test would change how
    // many numbers are taken from ActorRandom.
    const int r = ActorRandom();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 30;
    p->m_ownerOffset.y = -20.0f;
    p->m_halfWidth = p->m_heightSize = 10.0f;
    p->m_widthSpeed = p->m_heightSpeed = 5.7f;
    p->m_rotation = static_cast<float>(r % 360);
    p->m_rotSpeed = -18.0f;
    // Comes to +0.24 a step, so over 30 steps the spin slows from -18 to -10.8.
    p->m_rotAccel = -18.0f / 30.0f * -0.4f;
    p->m_fadeOutStart = 30 - 30 / 2;
    p->m_ring[0].active = 0;
    p->SetSingleTexture("effect\\FireRing.tga");
}

// Runs in three stages on the frame count: flash and rays at 0, the blow's sound at 37, the ring
// at 50. The effect has to live past frame 50 for the ring to appear.
void CEffect::Script82() {
    ProjectOwner();
    if (m_frame == 0) {
        // The radius shrinks by a twentieth of 370, or 18.5, a step and so closes to zero at the
        // end of the 20-step life.
        if (CEffectPrimitive* flash = FlashSquare(*this, 20, 370.0f, 130.0f))
            flash->m_radiusSpeed = -370.0f * 0.05f;
        for (int n = 0; n < 5; ++n) {
            CEffectPrimitive* p = Ray(*this, 20);
            if (!p) continue;
            p->m_randInterval = -1;
            if (m_owner) {
                // For these rays m_velocity carries the owner's ground position and not a speed: x
                // holds x and y holds z. Without an owner it keeps its spawned value.
                p->m_velocity.x = m_owner->m_pos.x;
                p->m_velocity.y = m_owner->m_pos.z;
            }
            p->m_heightSize = static_cast<float>(350 + ActorRandom() % 30);
            // Negative, unlike in Script16: these rays start long, at 350 to 379, and draw in by
            // 15.0 to 17.9 a step.
            p->m_heightSpeed = -static_cast<float>(150 + ActorRandom() % 30) * 0.1f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 150.0f;
            p->m_alphaSpeed = 150.0f * 0.1f;
            p->m_fadeOutStart = 20 - 20 / 3;
            p->SetSingleTexture("EFFECT\\alpha_center.tga");
        }
    }
    FollowOwner();
    if (m_frame == 37) PlayEffectWave(kBashWave);
    if (m_frame != 50) return;
    CEffectPrimitive* p = SpawnPrimitive(15, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 30;
    p->m_rotation = 90.0f;
    p->m_widthSpeed = p->m_heightSpeed = 1.5f;
    p->m_widthAccel = p->m_heightAccel = 0.15f;
    p->m_ownerOffset.y = -7.0f;
    p->m_alpha = 150.0f;
    p->m_fadeOutStart = 20;
    p->m_pendingAge = 15;
    p->m_nextWidthSpeed = p->m_nextHeightSpeed = 0.5f;
    // Spends the second speed of 0.5 in 15 steps, which is what remains of the life of 30 after
    // the pending age of 15.
    p->m_nextWidthAccel = p->m_nextHeightAccel = -0.0333333f;
    p->SetSingleTexture("effect\\ring_liner.tga");
}
