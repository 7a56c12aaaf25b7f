// Sprite particles: the spark spray of a hit, poison bubbles, smoke, a dark
// breath, falling glitter and particles that arc from the caster to the
// target. Matrices are built from whole degrees; a rotation named after
// another multiplies it.
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

namespace {

// Spawns sprite primitives frame by frame. A script tests m_frame to pick the frames it acts on,
// asks for a primitive of one of these kinds, skips it when the spawn returns null, then fills in
// its fields. The life has to be in place first, because speeds, accelerations and fade starts are
// derived from it. For the same reason SpawnBubble runs before FinishBubble, and StartArc comes
// after life and facing are set.
constexpr int kMovingKind = 5, kFallingKind = 7, kSwingingKind = 8;
constexpr const char* kParticleSpr = "이팩트\\particle1.spr";
constexpr const char* kParticleAct = "이팩트\\particle1.act";
constexpr const char* kBubbleSpr = "이팩트\\particle3.spr";
constexpr const char* kBubbleAct = "이팩트\\particle3.act";

int Rand() { return ActorRandom(); }
// The spread is a modulus, so it must not be zero. The upper end is excluded: Hundredths(30, 30)
// gives 0.30 to 0.59.
float Hundredths(int base, int spread) { return static_cast<float>(Rand() % spread + base) * 0.01f; }

// The size comes from the destination, so m_matrix has to stay an array; for a pointer, sizeof
// would give only the pointer's own width.
void SetMatrix(CEffectPrimitive& p, const C3dMatrix& m) { std::memcpy(p.m_matrix, m.Data(), sizeof p.m_matrix); }

void SetSprite(CEffectPrimitive& p, const char* spr, const char* act) {
    p.SetSprRes(spr);
    p.SetActRes(act);
}

void SetColour(CEffectPrimitive& p, int red, int green, int blue) {
    p.m_red = red;
    p.m_green = green;
    p.m_blue = blue;
}

// An arcing particle's flight set-up, after its radius and facing: speed, rise and pitch over its life.
void StartArc(CEffectPrimitive& p, float speed, float rise, float spin) {
    // Held as a float so that the divisions below keep their fractions. The caller must have set a
    // non-zero life by now.
    const float life = static_cast<float>(p.m_life);
    p.m_heading = -p.m_angle;
    p.m_speed = speed;
    p.m_fallSpeed = rise;
    // Added once per step, this turns the rise into its opposite by the end of the life. With rise
    // 2 and life 60 it is -0.0667, so the speed is 0 after 30 steps and -2 after 60. The pitch
    // below mirrors itself the same way, from -2 to 2.
    p.m_fallAccel = -2.0f * rise / life;
    p.m_pitchSpeed = -2.0f;
    p.m_pitchAccel = 2.0f * 2.0f / life;
    p.m_rotation = spin;
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(static_cast<int>(p.m_heading)));
    SetMatrix(p, m);
    // The point one unit out along the matrix's third row, the same sum SpawnBubble makes with d
    // units.
    p.m_wobble = {m.t0 + m.m20, m.t1 + m.m21, m.t2 + m.m22};
    p.m_wobbleAxis = p.m_wobble;
}

}  // namespace

// A rising bubble of the life: turned at random, d units out when offset, then turned upright.
static CEffectPrimitive* SpawnBubble(CEffect& effect, int life, bool offset) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kMovingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = life;
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(Rand() % 360));
    if (offset) {
        const float d = static_cast<float>(Rand() % 6 + 2);
        // Worked out before MakeRotationX changes m, since the offset needs the direction of the
        // random turn alone.
        p->m_ownerOffset = {d * m.m20 + m.t0, d * m.m21 + m.t1, d * m.m22 + m.t2};
    }
    m.MakeRotationX(GetRadianByDegree(90));
    SetMatrix(*p, m);
    return p;
}

// The bubble's speed and size set, the rest of its look.
static void FinishBubble(CEffectPrimitive& p, float speed, float size) {
    p.m_speed = speed;
    // Over the whole life this takes away half the speed: 0.4 with life 40 gives -0.005 a step and
    // leaves 0.2 at the end.
    p.m_accel = -0.5f * speed / static_cast<float>(p.m_life);
    p.m_size = size;
    p.m_rotSpeed = 3.0f;
    p.m_alpha = 0.0f;
    // A tenth of the ceiling a step, so full alpha takes ten steps. The ceiling is read as the
    // primitive already has it.
    p.m_alphaSpeed = p.m_alphaMax * 0.1f;
    p.m_fadeOutStart = p.m_life - p.m_life / 5;
    SetSprite(p, kBubbleSpr, kBubbleAct);
}

void CEffect::Script81() {
    // Acts on every twentieth frame, m_repeatCount times: a count of 3 gives frames 0, 20 and 40,
    // a count of 0 nothing.
    if (m_frame % 20 != 0 || m_frame >= m_repeatCount * 20) return;
    const int h = OwnerFacing();
    if (CEffectPrimitive* ring = HitBand(h, "effect\\ring_yellow.tga")) {
        ring->m_topRadius = static_cast<float>(m_frame) * 0.1f + 11.0f;
        ring->m_sizeCap = static_cast<float>(m_frame) * 0.1f + 6.0f;
        ring->m_heightSize = 2.5f;
        ring->m_heightSpeed = 0.0f;
        ring->m_heightAccel = 0.0f;
        ring->m_fadeOutStart = ring->m_life - ring->m_life / 2;
    }
    // The first round is the band alone, so a repeat count of 1 throws no sparks.
    if (m_frame < 20) return;
    for (int n = 0; n < 4; ++n) {
        CEffectPrimitive* p = HitSpark(kMovingKind, h + Rand() % 80 - 40, 60, 90);
        // Brings the size down to zero just as the life ends.
        if (p) p->m_sizeSpeed = -p->m_size / static_cast<float>(p->m_life);
    }
    for (int n = 0; n < 4; ++n) {
        // 140 to 219 degrees from the facing, opposite the first four, which spread from -40 to
        // 39.
        CEffectPrimitive* p = HitSpark(6, h + Rand() % 80 + 140, 60, 90);
        if (!p) continue;
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
        SetMatrix(*p, m);
        p->m_sizeSpeed = -p->m_size / static_cast<float>(p->m_life);
    }
}

void CEffect::Script180() {
    if (m_frame != 0) return;
    const int h = OwnerFacing();
    if (CEffectPrimitive* ring = HitBand(h, "effect\\ring_blue.tga")) {
        ring->m_life = 10;
        ring->m_topRadius = 10.0f;
        ring->m_sizeCap = 5.0f;
        ring->m_heightSize = 3.5f;
        ring->m_heightSpeed = 0.0f;
        ring->m_heightAccel = 0.0f;
        ring->m_fadeOutStart = 5;
    }
    for (int n = 0; n < 2; ++n)
        if (CEffectPrimitive* p = HitSpark(kMovingKind, h + Rand() % 80 - 40, 60, 90)) SetColour(*p, 20, 20, 20);
    for (int n = 0; n < 2; ++n) {
        CEffectPrimitive* p = HitSpark(6, h + Rand() % 80 + 140, 60, 90);
        if (!p) continue;
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
        SetMatrix(*p, m);
        SetColour(*p, 20, 20, 20);
    }
}

void CEffect::Script20(int variant) {
    // Only the low byte counts, so 256 behaves as 0.
    variant = static_cast<std::int8_t>(variant);
    if (variant == 0 && m_frame == 0) {
        PlayEffectWave("effect\\assasin_enchantpoison.wav");
        PlayEffectWave("effect\\EF_PoisonAttack.wav");
    }
    if (m_frame % (variant == 1 ? 9 : 5) != 0) return;
    CEffectPrimitive* p = SpawnBubble(*this, 40, true);
    if (!p) return;
    // Drawn in a statement of its own because C++ leaves the evaluation order of arguments open;
    // this way the speed takes its random number before the size.
    const float speed = Hundredths(30, 30);
    const float size = variant == 1 ? static_cast<float>(Rand() % 50 + 40) / 170.0f : Hundredths(40, 50);
    FinishBubble(*p, speed, size);
}

void CEffect::Script493() {
    // The gaps between sounds widen: 5, 6, 7, 8 and then 14 frames.
    switch (m_frame) {
    case 0:
    case 5:
    case 11:
    case 18:
    case 26:
    case 40: PlayEffectWave("effect\\assasin_enchantpoison.wav"); break;
    default: break;
    }
    if (m_frame % 3 != 0) return;
    CEffectPrimitive* p = SpawnBubble(*this, 40, true);
    if (!p) return;
    const float speed = Hundredths(30, 30);
    FinishBubble(*p, speed, Hundredths(20, 20));
}

void CEffect::Script171() {
    if (m_frame % 5 != 0) return;
    CEffectPrimitive* p = SpawnBubble(*this, 10, false);
    if (!p) return;
    FinishBubble(*p, static_cast<float>(Rand() % 20 + 20) * 0.0125f, 0.8f);
    // Set after FinishBubble, which puts the alpha at 0. With ten frames to live, the bubble
    // starts out partly visible.
    p->m_alpha = 70.0f;
    p->m_fadeOutStart = 8;
}

void CEffect::Script373() {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kMovingKind, m_target.x, m_target.y, m_target.z);
    if (!p) return;
    p->m_life = m_life;
    p->m_rotSpeed = 0.75f;
    C3dMatrix m;
    m.MakeRotationX(GetRadianByDegree(Rand() % 30 + 75));
    m.RotateY(GetRadianByDegree(Rand() % 360));
    SetMatrix(*p, m);
    p->m_ownerOffset.y = -9.0f;
    p->m_speed = static_cast<float>(Rand() % 3 + 3) * 0.1f;
    p->m_size = 1.5f;
    p->m_fadeOutStart = p->m_life - p->m_life / 3;
    SetSprite(*p, "이팩트\\굴뚝연기.spr", "이팩트\\굴뚝연기.act");
}

void CEffect::Script212() {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kMovingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 65;
    p->m_renderFlags |= 0x200;
    p->m_ownerOffset.y = -20.0f;
    p->m_size = 0.8f;
    p->m_frameInterval = 1;
    // Red keeps the value it had, so the sprite's tint has no other channel left.
    p->m_green = 0;
    p->m_blue = 0;
    p->m_fadeOutStart = 60;
    SetSprite(*p, "이팩트\\DarkBreath.spr", "이팩트\\DarkBreath.act");
}

void CEffect::Script100() {
    if (m_frame == 0) PlayEffectWave("effect\\hunter_removetrap.wav");
    if (m_frame != 0 && m_frame != 7) return;
    for (int n = 0; n < 12; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kFallingKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 50;
        p->m_radiusSpeed = 0.2f;
        p->m_fallSpeed = -2.0f;
        // 0.080 to 0.089 a step against a start of -2, so the direction reverses after 23 to 25 of
        // the 50 steps, at a slightly different moment for each draw.
        p->m_fallAccel = static_cast<float>(Rand() % 10) * 0.001f + 0.08f;
        p->m_heading = static_cast<float>(Rand() % 360);
        p->m_size = 0.8f;
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
        SetMatrix(*p, m);
        p->m_fadeOutStart = 35;
        SetSprite(*p, kParticleSpr, kParticleAct);
    }
}

// The three red or blue arcs from the effect to its target.
static void TargetArcs(CEffect& effect, int red, int green, int blue) {
    static const float kSpins[3] = {-90.0f, 0.0f, 90.0f};
    for (float spin : kSpins) {
        CEffectPrimitive* p = effect.SpawnPrimitive(kSwingingKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 60;
        p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
        p->m_radius = p->GetDistance(effect.m_target.x, effect.m_target.z);
        p->FaceTo(effect.m_target.x, effect.m_target.z);
        // Sixty steps at this speed add up to twice the radius; a radius of 30 gives 1 a step.
        StartArc(*p, 2.0f * p->m_radius / static_cast<float>(p->m_life), 2.0f, spin);
        SetColour(*p, red, green, blue);
        p->m_size = 1.7f;
        SetSprite(*p, kParticleSpr, kParticleAct);
        // The count is set before SyncSubEntries, which comes last, once position, motion and look
        // are settled.
        p->m_subCount = 7;
        p->SyncSubEntries();
    }
}

void CEffect::Script216() {
    if (m_frame == 0) TargetArcs(*this, 250, 100, 100);
}

void CEffect::Script217() {
    if (m_frame == 0) TargetArcs(*this, 100, 100, 250);
}

void CEffect::Script378() {
    if (m_frame != 0) return;
    static const float kSpins[3] = {-90.0f, 0.0f, 90.0f};
    for (float spin : kSpins) {
        CEffectPrimitive* p = SpawnPrimitive(kSwingingKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 60;
        // Starts the arc at the target: with the effect at x 10 and the target at 30, the offset
        // is 20.
        p->m_ownerOffset = {m_target.x - m_pos.x, -10.0f, m_target.z - m_pos.z};
        // Measured to the midpoint, so the radius is half the way and the doubled speed below
        // covers the whole way in one life.
        p->m_radius = p->GetDistance((m_pos.x + m_target.x) * 0.5f, (m_pos.z + m_target.z) * 0.5f);
        // The target mirrored through the effect: 2 * 10 - 30 is -10. Seen from the effect, that
        // is the direction leading from the target towards the effect, so these arcs run the
        // opposite way to those of TargetArcs.
        p->FaceTo(2.0f * m_pos.x - m_target.x, 2.0f * m_pos.z - m_target.z);
        StartArc(*p, 2.0f * p->m_radius / static_cast<float>(p->m_life), 2.0f, spin);
        const int red = Rand() % 81 + 160;
        const int green = Rand() % 81 + 160;
        SetColour(*p, red, green, 255);
        p->m_size = static_cast<float>(Rand() % 6) * 0.1f + 1.5f;
        SetSprite(*p, kParticleSpr, kParticleAct);
        p->m_subCount = 7;
        p->SyncSubEntries();
    }
}

void CEffect::Script383() {
    if (m_frame > 4) return;
    static const float kSpins[3] = {-90.0f, 0.0f, 90.0f};
    for (float spin : kSpins) {
        CEffectPrimitive* p = SpawnPrimitive(kSwingingKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 60;
        p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
        p->m_radius = p->GetDistance(m_pos.x, m_pos.z);
        const float z = m_pos.z + static_cast<float>(Rand() % 7 - 3);
        const float x = m_pos.x + static_cast<float>(Rand() % 7 - 3);
        p->FaceTo(x, z);
        StartArc(*p, 2.0f * p->m_radius / static_cast<float>(p->m_life), 2.0f, spin);
        const int red = Rand() % 81 + 160;
        const int blue = Rand() % 81 + 160;
        SetColour(*p, red, 255, blue);
        p->m_size = static_cast<float>(Rand() % 6) * 0.1f + 1.0f;
        SetSprite(*p, kParticleSpr, kParticleAct);
        p->m_subCount = 7;
        p->SyncSubEntries();
    }
}

void CEffect::Script117() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wizard_waterball_chulung.wav");
    CEffectPrimitive* p = SpawnPrimitive(kSwingingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 40;
    p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    p->m_radius = p->GetDistance(m_target.x, m_target.z);
    p->FaceTo(m_target.x, m_target.z);
    // No doubling here: 40 steps add up to the radius once. The higher rise of 3.5 changes by
    // -0.175 a step.
    StartArc(*p, p->m_radius / static_cast<float>(p->m_life), 3.5f, 0.0f);
    p->m_size = 0.75f;
    SetSprite(*p, "이팩트\\Waterball.spr", "이팩트\\Waterball.act");
    p->m_subCount = 12;
    p->SyncSubEntries();
}
