// The hit marks: screen-space lens flashes (ids 1, 4, 5, 183) and world-space
// bursts of a glowing band and sparks shot the way the owner faces (ids 0, 2,
// 3). Each acts at frame 0 only; the scripts that draw on the screen follow
// the owner on every call, and their flashes are placed where it is drawn.
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

namespace {

// Builds the hit marks from a few shared builders and lets the calling script adjust the result.
// LensFlash and CrossedFlash play a sound and spawn flat flashes; HitBand and HitSpark return one
// primitive, or null when the spawn fails, so callers test it before overriding fields. Rates of
// change are derived from the primitive's life, which therefore has to be set before them. A
// second call at frame 0 would spawn the whole mark again.
constexpr const char* kLens1 = "effect\\lens1.tga";
constexpr const char* kLens2 = "effect\\lens2.tga";
constexpr const char* kParticleSpr = "이팩트\\particle1.spr";
constexpr const char* kParticleAct = "이팩트\\particle1.act";
constexpr int kThrownSpark = 6;

// Turns whole hundredths into a float, so 60 and 90 give 0.60 to 1.49. The spread must not be
// zero, because it divides the random number.
float Rand01(int base, int spread) { return static_cast<float>(base + ActorRandom() % spread) * 0.01f; }

}  // namespace

// Mirrors the owner's angle: 90 stays 90, while 270 gives -90 and wraps to 270. One correction is
// enough for angles from 0 to 360; without an owner the result is 180.
int CEffect::OwnerFacing() const {
    int f = m_owner ? static_cast<int>(180.0f - m_owner->m_angle) : 180;
    if (f < 0) f += 360;
    return f;
}

void CEffect::LensFlash(int tint) {
    PlayEffectWave("effect\\EF_hit2.wav");
    for (int i = 0; i < 8; ++i) {
        const int a = 45 * i;
        CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_flags = 1;
        p->m_life = 10 + ActorRandom() % 20;
        p->m_rotation = static_cast<float>(a - 15 + ActorRandom() % 30);
        p->m_heading = p->m_rotation;
        p->m_speed = static_cast<float>(5 + ActorRandom() % 45) * 0.1f;
        // Summed over the life this takes off half the starting speed: 2.0 with a life of 20 gives
        // -0.05 per step, 1.0 in all.
        p->m_accel = -0.5f * p->m_speed / static_cast<float>(p->m_life);
        p->m_halfWidth = static_cast<float>(5 + ActorRandom() % 15);
        p->m_heightSize = static_cast<float>(20 + ActorRandom() % 20);
        // Adds up to minus the half width over the life, so the flash narrows to nothing while it
        // grows taller.
        p->m_widthSpeed = -p->m_halfWidth / static_cast<float>(p->m_life);
        p->m_heightSpeed = 1.5f;
        p->m_heightAccel = 0.25f;
        const float d = static_cast<float>(ActorRandom() % 5);
        p->m_ownerOffset = {GetSinByDegree(a) * d, -GetCosByDegree(a) * d - 20.0f, 0.0f};
        if (tint) {
            p->m_red = 120;
            p->m_green = 120;
        }
        p->m_alpha = 0.0f;
        p->m_alphaSpeed = p->m_alphaMax * 0.125f;
        p->m_ring[0].active = 0;
        p->SetSingleTexture(i % 2 == 0 ? kLens1 : kLens2);
    }
}

void CEffect::CrossedFlash(const char* wave, int widthBase, int heightBase, int heightSpread, float heightSpeed) {
    PlayEffectWave(wave);
    const int r = ActorRandom() % 360;
    for (int n = 0; n < 2; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_rotation = static_cast<float>(r + 90 * n);
        p->m_life = 17;
        p->m_ownerOffset.y = -20.0f;
        p->m_rotSpeed = -5.0f;
        // Opposes the spin: about 0.196 per step, which over 17 steps brings -5 to about -1.67, a
        // third of the start.
        p->m_rotAccel = -5.0f / 17.0f * -0.6666667f;
        p->m_halfWidth = static_cast<float>(widthBase + ActorRandom() % 5);
        p->m_heightSize = static_cast<float>(heightBase + ActorRandom() % heightSpread);
        p->m_widthSpeed = -p->m_halfWidth / 17.0f;
        p->m_heightSpeed = heightSpeed;
        p->m_heightAccel = 0.5f;
        p->m_fadeOutStart = 17 - 17 / 2;
        p->m_ring[0].active = 0;
        p->SetSingleTexture(kLens2);
    }
}

CEffectPrimitive* CEffect::HitBand(int facing, const char* texture) {
    CEffectPrimitive* p = SpawnPrimitive(13, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 15;
    p->m_heading = static_cast<float>(facing);
    p->m_pitch = -90.0f;
    C3dMatrix m;
    // Tilt first, then turn to the facing; rotations do not commute, so swapping the two lines
    // would point the band elsewhere.
    m.MakeRotationX(GetRadianByDegree(-90));
    m.RotateY(GetRadianByDegree(facing));
    std::memcpy(p->m_matrix, m.Data(), sizeof p->m_matrix);
    p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    p->m_speed = 0.7f;
    p->m_accel = -0.5f * 0.7f / 15.0f;
    p->m_topRadius = 1.5f;
    p->m_sizeCap = 1.5f;
    p->m_heightSpeed = 0.5f;
    p->m_heightAccel = 0.2f;
    // 15 - 5 = 10. A caller that changes m_life afterwards has to set this again, as Script0 does.
    p->m_fadeOutStart = p->m_life - p->m_life / 3;
    p->SetSingleTexture(texture);
    return p;
}

CEffectPrimitive* CEffect::HitSpark(int kind, int heading, int speedBase, int speedSpread) {
    CEffectPrimitive* p = SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_heading = static_cast<float>(heading);
    p->m_pitch = static_cast<float>(ActorRandom() % 100 - 50);
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(heading));
    m.RotateX(GetRadianByDegree(static_cast<int>(p->m_pitch)));
    std::memcpy(p->m_matrix, m.Data(), sizeof p->m_matrix);
    const float d = static_cast<float>(4 + ActorRandom() % 4);
    // The third matrix row serves as the spark's direction: the start lies 4 to 7 units along it,
    // and the owner offset is the same point moved by -10 in y.
    p->m_wobble = {d * m.m20 + m.t0, d * m.m21 + m.t1, d * m.m22 + m.t2};
    p->m_ownerOffset = {p->m_wobble.x, p->m_wobble.y - 10.0f, p->m_wobble.z};
    // The thrown sparks draw their life before their speed, and their rise before their size.
    const bool thrown = kind == kThrownSpark;
    if (thrown) p->m_life = 6 + ActorRandom() % 24;
    p->m_speed = Rand01(speedBase, speedSpread);
    if (!thrown) p->m_life = 6 + ActorRandom() % 24;
    p->m_accel = -0.5f * p->m_speed / static_cast<float>(p->m_life);
    if (thrown) {
        p->m_fallSpeed = -Rand01(30, 90);
        // Reverses the vertical speed over the life: -0.6 with a life of 12 gives +0.1 per step
        // and ends at +0.6.
        p->m_fallAccel = -2.0f * p->m_fallSpeed / static_cast<float>(p->m_life);
    }
    p->m_size = Rand01(60, 100);
    p->m_fadeOutStart = 0;
    p->SetSprRes(kParticleSpr);
    p->SetActRes(kParticleAct);
    p->m_subCount = 3;
    p->SyncSubEntries();
    return p;
}

void CEffect::Script0() {
    if (m_frame != 0) return;
    const int f = OwnerFacing();
    if (CEffectPrimitive* band = HitBand(f, "effect\\ring_blue.tga")) {
        band->m_life = 10;
        band->m_topRadius = 10.0f;
        band->m_sizeCap = 5.0f;
        band->m_heightSize = 3.5f;
        band->m_heightSpeed = 0.0f;
        band->m_heightAccel = 0.0f;
        band->m_fadeOutStart = 10 - 10 / 2;
    }
    // Reduced effects keep the band and drop all the sparks.
    if (g_reducedEffects) return;
    for (int n = 0; n < 2; ++n) HitSpark(5, f + ActorRandom() % 80 - 40, 60, 90);
    for (int n = 0; n < 2; ++n) {
        // Thrown backward: up, falling back and bouncing.
        CEffectPrimitive* p = HitSpark(kThrownSpark, f + 140 + ActorRandom() % 80, 60, 90);
        if (!p) continue;
        // Rebuilds the matrix from the heading alone, dropping the pitch HitSpark put in; the
        // start offset still comes from the pitched matrix.
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
        std::memcpy(p->m_matrix, m.Data(), sizeof p->m_matrix);
    }
}

void CEffect::Script1(int tint) {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) LensFlash(tint);
}

void CEffect::Script2() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_hit3.wav");
    const int f = OwnerFacing();
    HitBand(f, kLens2);
    if (CEffectPrimitive* outer = HitBand(f, kLens2)) {
        outer->m_topRadius = 4.0f;
        outer->m_heightSpeed = 0.25f;
    }
    for (int n = 0; n < 8; ++n) {
        CEffectPrimitive* p = HitSpark(5, f + ActorRandom() % 80 - 40, 80, 120);
        // Brings the spark to zero size at the end of its life: 1.2 over 12 steps is -0.1 each.
        if (p) p->m_sizeSpeed = -p->m_size / static_cast<float>(p->m_life);
    }
}

void CEffect::Script3() {
    ProjectOwner();
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_hit4.wav");
    const int f = OwnerFacing();
    if (CEffectPrimitive* band = HitBand(f, kLens2)) {
        band->m_topRadius = 4.0f;
        band->m_sizeCap = 0.5f;
        band->m_heightSpeed = 0.25f;
        band->m_heightAccel = 0.15f;
    }
    for (int n = 0; n < 5; ++n) {
        CEffectPrimitive* p = HitSpark(5, f + ActorRandom() % 80 - 40, 60, 90);
        if (p) p->m_sizeSpeed = -p->m_size / static_cast<float>(p->m_life);
    }
}

void CEffect::Script4() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) CrossedFlash("effect\\EF_hit5.wav", 20, 30, 10, 2.5f);
}

void CEffect::Script5() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) CrossedFlash("effect\\EF_hit6.wav", 10, 15, 5, 1.7f);
}
