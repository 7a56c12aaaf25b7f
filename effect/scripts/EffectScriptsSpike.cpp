// Rock spikes rising out of the ground (a line running to the target, a
// triangle, a field that shakes the screen), widening rings and a blast,
// swirling rings, the slash mark in front of the owner and the bird strikes
// of the beat attack.
#include <cmath>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectBeatCount.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

// One counter shared by all effects that run Script115, not one per effect. Frame 0 sets it to 0,
// each strike that spawns raises it, and the strikes stop once it reaches m_level.
int g_beatRingCount = 0;

namespace {

constexpr int kSpikeKind = 9, kFlatRingKind = 12, kBandKind = 13, kBlastKind = 14, kGlowKind = 16;
constexpr const char* kStone = "effect\\stone.bmp";

int Rand() { return ActorRandom(); }

// Copies as many bytes as m_matrix holds, so that member must stay a real array: with a pointer,
// sizeof would give the pointer's size. Data() must supply at least that many bytes.
void SetMatrix(CEffectPrimitive& p, const C3dMatrix& m) { std::memcpy(p.m_matrix, m.Data(), sizeof p.m_matrix); }

// The spike's matrices: about x by its pitch, then about y by its heading; copied for drawing.
void AimSpike(CEffectPrimitive& p) {
    C3dMatrix m;
    // Pitch and heading must be set before this is called. The casts drop fractions, so the matrix
    // turns by whole degrees. The x turn comes first; swapping the two would tilt the spike about
    // a different axis.
    m.MakeRotationX(GetRadianByDegree(static_cast<int>(p.m_pitch)));
    m.RotateY(GetRadianByDegree(static_cast<int>(p.m_heading)));
    SetMatrix(p, m);
    std::memcpy(p.m_matrix2, p.m_matrix, sizeof p.m_matrix2);
}

// A band lying flat before the owner: the matrix about x by -90, then about y by the heading.
C3dMatrix LayBand(CEffectPrimitive& p, float heading) {
    // The full heading is stored, but the matrix uses whole degrees: 45.9 turns it by 45. The
    // matrix is returned so that callers can work out the band's motion from its rows.
    p.m_heading = heading;
    p.m_pitch = -90.0f;
    C3dMatrix m;
    m.MakeRotationX(GetRadianByDegree(-90));
    m.RotateY(GetRadianByDegree(static_cast<int>(heading)));
    SetMatrix(p, m);
    return m;
}

// The slash and strike bands' motion and size.
void FinishSlash(CEffectPrimitive& p, float radiusB, float radiusA, const char* texture) {
    p.m_speed = 0.4f;
    // The 12 is the life both callers give their band. Applied once a frame, the loss adds up to
    // 0.2 and leaves half the starting speed at the end; a change of that life needs a change here
    // too.
    p.m_accel = -0.5f * 0.4f / 12.0f;
    // Mind the argument order: the first radius goes to the top and the second to m_sizeCap.
    p.m_topRadius = radiusB;
    p.m_sizeCap = radiusA;
    p.m_heightSize = 3.5f;
    p.m_fadeOutStart = 6;
    p.SetSingleTexture(texture);
}

// A flat ring of kind 12 that widens over its life and fades.
void SpawnWideningRing(CEffect& effect, int life) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kFlatRingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = life;
    p->m_renderFlags |= 0x200;
    p->m_pitch = 90.0f;
    p->m_radiusSpeed = 1.75f;
    // Takes away half the widening speed over the whole life, from 1.75 to 0.875. A life of 30
    // gives about -0.029 a frame and 20 gives about -0.044. The life must not be 0.
    p->m_radiusAccel = -0.5f * 1.75f / static_cast<float>(life);
    p->m_sizeCap = 12.0f;
    p->m_alpha = 0.0f;
    // Reaches the primitive's own maximum opacity from 0 in 15 steps, whatever that maximum is.
    p->m_alphaSpeed = p->m_alphaMax / 15.0f;
    p->m_fadeOutStart = 10;
    p->SetSingleTexture("effect\\ring_blue.tga");
}

}  // namespace

// Frame 0 aims at the target and fixes the step. After that m_travel moves one step per call, and
// every third frame plants a spike at the point reached, until m_state becomes 1.
void CEffect::Script123() {
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_FrostDiver.wav");
        FaceTo(m_target.x, m_target.z);
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(static_cast<int>(-m_angle)));
        // This is the point (0, 0, 2) put through the matrix: a step of length 2 along the
        // heading. FaceTo has to run first, because m_angle is read for the matrix.
        m_velocity = {2.0f * m.m20 + m.t0, 2.0f * m.m21 + m.t1, 2.0f * m.m22 + m.t2};
        // An extra step before the first spike, so it doesn't stand at the starting point. With
        // m_travel starting at 0, the spikes come 2, 8, 14 and 20 units out.
        m_travel = {m_travel.x - m_velocity.x, m_travel.y - m_velocity.y, m_travel.z - m_velocity.z};
    }
    if (m_state == 0 && m_frame % 3 == 0) {
        // The walking point, not the caster, reaches the target. Spikes stand 6 apart, so the line
        // can step over the 2.5 circle: it also stops once it has walked as far as the target lies.
        const float leftX = m_target.x - (m_pos.x + m_travel.x), leftZ = m_target.z - (m_pos.z + m_travel.z);
        const float walked = std::sqrt(m_travel.x * m_travel.x + m_travel.z * m_travel.z);
        // For a target 17 away, the points at 14 and 20 both miss it by about 3, outside the
        // circle, but 20 walked is past 17 and ends the line. The spike of this frame is still
        // planted, since only the state changes here.
        if (std::sqrt(leftX * leftX + leftZ * leftZ) <= 2.5f || walked >= GetDistance(m_target.x, m_target.z))
            m_state = 1;
        if (CEffectPrimitive* p = SpawnPrimitive(kSpikeKind, 0.0f, 0.0f, 0.0f)) {
            p->m_flags |= 1;
            p->m_life = 40;
            p->m_ownerOffset = {m_travel.x, 20.0f + m_travel.y, m_travel.z};
            // Two draws are thrown away. Removing them would shift every later number taken from
            // the same random sequence.
            Rand();
            Rand();
            // Size 0.60 to 0.99; below, the heading is 0 to 359 and the pitch 75 to 104, so spikes
            // lean to either side of upright.
            p->m_size = static_cast<float>(Rand() % 40 + 60) * 0.01f;
            p->m_heightSize = 10.0f;
            p->m_heading = static_cast<float>(Rand() % 360);
            p->m_pitch = static_cast<float>(Rand() % 30 + 75);
            AimSpike(*p);
            p->m_speed = 3.0f;
            // Comes to -0.15. Applied once a frame, it brings the speed of 3 to 0 after 20 frames
            // and to -3 at the end of the 40-frame life, so the spike goes back the way it came.
            p->m_accel = -2.0f * 3.0f / 40.0f;
            p->m_randInterval = 6;
            p->m_fadeOutStart = 30;
            p->SetSingleTexture(kStone);
        }
    }
    // Runs on every call, also on frames without a spike and after the line has ended. Three steps
    // of 2 make the gap of 6 between spikes.
    m_travel = {m_travel.x - m_velocity.x, m_travel.y - m_velocity.y, m_travel.z - m_velocity.z};
}

// Plants three long-lived spikes at the corners of a triangle. The effect's own life is raised to
// 1000 to match theirs, and they fade over the last 10 frames.
void CEffect::Script132() {
    if (m_frame != 0) return;
    m_life = 1000;
    static const float kOffsets[3][3] = {{0.0f, 40.0f, -12.0f}, {12.0f, 40.0f, 6.0f}, {-12.0f, 40.0f, 6.0f}};
    // As turns these equal 0, 240 and 120 degrees, so the spikes lean 120 degrees apart.
    static const float kHeadings[3] = {720.0f, 600.0f, 480.0f};
    for (int n = 0; n < 3; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kSpikeKind, 0.0f, 0.0f, 0.0f);
        // A failed spawn loses only this spike; the other corners are still tried.
        if (!p) continue;
        p->m_flags |= 1;
        p->m_renderFlags |= 0x200;
        p->m_life = 1000;
        p->m_ownerOffset = {kOffsets[n][0], kOffsets[n][1], kOffsets[n][2]};
        p->m_size = 0.9f;
        p->m_heightSize = 25.0f;
        p->m_heading = kHeadings[n];
        p->m_pitch = 75.0f;
        AimSpike(*p);
        p->m_speed = 3.5f;
        p->m_accel = 0.001f;
        p->m_randInterval = 10;
        p->m_fadeOutStart = 990;
        p->SetSingleTexture(kStone);
    }
}

void CEffect::Script142() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wizard_earthspike.wav");
    Quake(true);
    // Must come before the loop, which builds the spikes' lives from the raised value.
    m_life += 50;
    // Steps of 5 from -10 to 10 on both axes give a grid of 25 spikes.
    for (int z = -10; z <= 10; z += 5)
        for (int x = -10; x <= 10; x += 5) {
            CEffectPrimitive* p = SpawnPrimitive(kSpikeKind, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            // The life varies from 10 below the effect's to 19 above it: an effect life of 150
            // gives 140 to 169.
            p->m_life = m_life + Rand() % 30 - 10;
            // Drawn here but used for the height further down. Moving it would change which random
            // number each field receives.
            const int c = Rand();
            // Assigned, not added with |= as in the other spikes, so flags set at spawn are
            // dropped.
            p->m_flags = 1 | 2;
            p->m_ownerOffset = {static_cast<float>(x), 10.0f, static_cast<float>(z)};
            p->m_size = static_cast<float>(Rand() % 50 + 300) * 0.01f;
            // Gives a height of 9.1 to 15.0.
            p->m_heightSize = static_cast<float>(c % 60 + 1) * 0.1f + 9.0f;
            p->m_heading = static_cast<float>(Rand() % 360);
            p->m_pitch = static_cast<float>(Rand() % 20 + 80);
            AimSpike(*p);
            p->m_nextVelocity.y = -1.0f;
            p->m_nextVelocityAccel.y = -0.01f;
            p->m_speed = 1.0f;
            p->m_accel = 0.01f;
            p->m_pendingAge = 11;
            p->m_nextSpeed = -1.2f;
            p->m_nextAccel = 0.0f;
            p->m_randInterval = 14;
            p->SetSingleTexture(kStone);
        }
}

// Two widening rings with lives of 30 and 20 frames start together with a blast. Each spawn is
// checked by itself, so a failed blast doesn't hold back the second ring.
void CEffect::Script942() {
    if (m_frame != 0) return;
    PlayWaveAtListener("effect\\wizard_waterball_chulung.wav");
    SpawnWideningRing(*this, 30);
    if (CEffectPrimitive* p = SpawnPrimitive(kBlastKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 30;
        p->m_radiusSpeed = 1.15f;
        // Halves the widening speed over the 30-frame life, from 1.15 to 0.575.
        p->m_radiusAccel = -0.5f * 1.15f / 30.0f;
        p->m_turnSpeed = 3.0f;
        p->m_alpha = 0.0f;
        p->m_alphaSpeed = p->m_alphaMax / 15.0f;
        p->m_fadeOutStart = 10;
        p->SetSingleTexture("effect\\ice.tga");
    }
    SpawnWideningRing(*this, 20);
}

// Adds a band on every 25th frame for as long as the effect runs. The frame 0 band lasts as long
// as the effect; later ones live 60 frames, so up to three of them overlap.
void CEffect::Script140() {
    if (m_frame % 25 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_turnSpeed = 1.5f;
    p->m_turnAccel = 0.03f;
    p->m_sizeCap = 7.5f;
    p->m_heightSize = 7.5f;
    p->m_alpha = 240.0f;
    if (m_frame == 0) {
        p->m_life = m_life;
        p->m_topRadius = 11.0f;
        // The last tenth of the life is the fade: a life of 200 starts it at 180. A life below 10
        // loses the tenth to integer division, and the start equals the life.
        p->m_fadeOutStart = p->m_life - p->m_life / 10;
    } else {
        p->m_life = 60;
        p->m_topRadius = 10.5f;
        // Both radii get the same speed and acceleration, which keeps them 3 apart. The shrinking
        // slows to nothing after 40 steps and then turns into widening.
        p->m_sizeCapSpeed = p->m_topRadiusSpeed = -0.12f;
        p->m_sizeCapAccel = p->m_topRadiusAccel = 0.003f;
        p->m_fadeOutStart = 30;
    }
    p->SetSingleTexture("effect\\ring_yellow.tga");
}

void CEffect::Script138(int textureSwitch) {
    if (m_frame != 0) return;
    // Compares the low byte only, so 257 also selects white.
    const bool white = static_cast<std::int8_t>(textureSwitch) == 1;
    static const float kHeights[3] = {27.5f, 15.5f, 7.5f};
    for (int k = 1; k <= 3; ++k) {
        CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = m_life;
        p->m_turnSpeed = -3.0f;
        // Top radii are 4, 5 and 6 over lower values of 2.5, 3.5 and 4.5. With the heights above,
        // the narrowest band is the tallest.
        p->m_topRadius = static_cast<float>(k) + 3.0f;
        p->m_sizeCap = static_cast<float>(k) + 1.5f;
        p->m_heightSize = kHeights[k - 1];
        p->m_rotSpeed = -0.5f;
        p->m_alpha = 240.0f;
        p->SetSingleTexture(white ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
    }
}

void CEffect::Script122() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\assasin_sonicblow.wav");
    // All three draws happen before the spawn, so a failed spawn uses up as many random numbers as
    // a successful one. The third is thrown away.
    const int b = Rand();
    const int c = Rand();
    Rand();
    CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 12;
    const C3dMatrix m = LayBand(*p, static_cast<float>(OwnerFacing()));
    // This is the point (0, -2, 0) put through the matrix. The next statement adds it to the
    // offset once, so the band starts one step along its path.
    p->m_velocity = {m.t0 - 2.0f * m.m10, m.t1 - 2.0f * m.m11, m.t2 - 2.0f * m.m12};
    p->m_offset = {p->m_offset.x + p->m_velocity.x, p->m_offset.y + p->m_velocity.y,
                   p->m_offset.z + p->m_velocity.z};
    // The division is on integers, so the offsets are whole: x is 0, 1 or 2 and y runs from -11 to
    // -1. With b = 27 and c = 27, x is 8 / 4 = 2 and y is 8 / 2 - 11 = -7.
    p->m_ownerOffset = {static_cast<float>((b % 10 + 1) / 4), static_cast<float>((c % 20 + 1) / 2 - 11), 0.0f};
    FinishSlash(*p, 7.0f, 4.0f, "effect\\magic_red.tga");
}

void CEffect::Script115() {
    if (m_frame == 5) PlayEffectWave("effect\\hunter_blitzbeat_1st.wav");
    if (m_frame == 30) PlayEffectWave("effect\\hunter_blitzbeat.wav");
    FollowOwner();
    // Read afresh on each call, so strikes follow an owner who turns; without an owner the heading
    // is 0.
    const float heading = m_owner ? m_owner->m_angle : 0.0f;
    if (m_frame == 0) {
        g_beatRingCount = 0;
        for (int n = 0; n < 10; ++n) {
            CEffectPrimitive* p = SpawnPrimitive(kGlowKind, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            p->m_life = 20;
            p->m_renderFlags |= 0x200;
            p->m_heading = heading;
            C3dMatrix m;
            m.MakeRotationY(GetRadianByDegree(static_cast<int>(heading)));
            SetMatrix(*p, m);
            // One angle feeds both the sine and the cosine, which puts the glow on a circle of
            // radius 3.5. Two separate draws would scatter the glows off it.
            const int a = Rand() % 360;
            p->m_velocity = {15.0f * m.m20 + m.t0, 15.0f * m.m21 + m.t1, 15.0f * m.m22 + m.t2};
            p->m_offset = {p->m_offset.x + p->m_velocity.x, p->m_offset.y + p->m_velocity.y,
                           p->m_offset.z + p->m_velocity.z};
            p->m_ownerOffset = {3.5f * GetSinByDegree(a), -7.0f, -3.5f * GetCosByDegree(a)};
            p->m_speed = -1.2f;
            p->m_accel = -0.1f;
            // Gives 2.0 to 5.9.
            p->m_halfWidth = static_cast<float>(Rand() % 40 + 20) * 0.1f;
            p->m_heightSize = 0.2f;
            p->m_widthSpeed = 0.1f;
            p->m_widthAccel = -0.01f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 250.0f;
            p->m_pendingAge = 10;
            p->m_nextSpeed = -0.3f;
            p->m_nextAccel = 0.001f;
            // Takes the opacity from 0 to its maximum of 250 in two steps.
            p->m_alphaSpeed = 125.0f;
            p->m_fadeOutStart = 18;
            p->SetSingleTexture("effect\\ac_center2.tga");
            p->m_ring[0].active = 0;
        }
    }
    // Strikes begin at frame 36 and come every third frame until m_level have spawned: a level of
    // 5 uses frames 36, 39, 42, 45 and 48, and a level of 0 gives none.
    if (m_frame < 36 || m_frame % 3 != 0 || g_beatRingCount >= m_level) return;
    const int c = Rand();
    const int d = Rand() % 20;
    Rand();
    CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 12;
    const C3dMatrix m = LayBand(*p, heading);
    // As in Script122, but with one unit of the third row added: the point (0, -2, 1) put through
    // the matrix.
    p->m_velocity = {m.t0 - 2.0f * m.m10 + m.m20, m.t1 - 2.0f * m.m11 + m.m21, m.t2 - 2.0f * m.m12 + m.m22};
    p->m_offset = {p->m_offset.x + p->m_velocity.x, p->m_offset.y + p->m_velocity.y,
                   p->m_offset.z + p->m_velocity.z};
    // Whole offsets again: x is 0 to 2 and y is -12 to -2.
    p->m_ownerOffset = {static_cast<float>((c % 10 + 1) / 5), static_cast<float>((d + 1) / 2 - 12), 0.0f};
    FinishSlash(*p, 1.5f, 0.5f, "effect\\magic_green.tga");
    // Counted only after the spawn has succeeded, so a failed strike is tried again three frames
    // later.
    ++g_beatRingCount;
}
