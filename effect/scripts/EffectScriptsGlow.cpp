// The lasting light around an actor or a spot: heal columns with rising
// motes, halos, the teleport and warp-portal bands with their widening
// ground rings, the glass box and the lock-on marker.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/EffectStrTable.h"

using namespace effect_kit;

namespace {

// The scripts read m_frame as their clock: some spawn on frame 0 and then do nothing more, others
// add rings or motes whenever the frame divides evenly by a step. Bands, rings, quads and motes
// get their life, speeds and fade times at the spawn, and no script touches them on a later pass.
// HealBand and ColumnMote build the columns of Script7 and Script14, while PortalGroundRing serves
// Script35 and Script36. Accelerations are mostly worked out from the life, so a change to one
// calls for a look at the other. Random values come from ActorRandom, whose draws are used in
// sequence.
constexpr int kMoteKind = 7, kRingKind = 12, kBandKind = 13, kQuadKind = 15, kRisingQuadKind = 16;
constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kParticle1Spr = "이팩트\\particle1.spr";
constexpr const char* kParticle1Act = "이팩트\\particle1.act";

// The radius is used for both ends of the band, and alphaMax also fixes how fast the band fades
// in.
struct BandSetUp {
    float radius, height, alphaMax;
};

// A band of equal radii fading in over 30 ticks and out over the last 20, turning.
CEffectPrimitive* HealBand(CEffect& effect, const BandSetUp& setUp, float turn) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 100;
    p->m_turnSpeed = turn;
    p->m_topRadius = p->m_sizeCap = setUp.radius;
    p->m_heightSize = setUp.height;
    p->m_alpha = 0.0f;
    p->m_alphaMax = setUp.alphaMax;
    // Whatever the peak, it is reached in 30 ticks: an alphaMax of 90 rises by 3 a tick. Bands
    // spawned together therefore peak together.
    p->m_alphaSpeed = setUp.alphaMax / 30.0f;
    p->m_fadeOutStart = p->m_life - 20;
    p->SetSingleTexture(kAlphaDown);
    return p;
}

}  // namespace

// Places one mote on a circle of radius 3 at a random heading and lets it rise ever more slowly.
// Returns null if nothing could be spawned; life must not be zero, because it is a divisor.
CEffectPrimitive* CEffect::ColumnMote(int life, const char* sprite, const char* action) {
    // The result is dropped, but the call still uses up a draw. Removing it would shift the values
    // that later draws receive.
    ActorRandom();
    CEffectPrimitive* p = SpawnPrimitive(kMoteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_radius = 3.0f;
    p->m_life = life;
    p->m_heading = static_cast<float>(ActorRandom() % 360);
    p->m_fallSpeed = -1.2f;
    // The sign is opposite to the speed, so the mote loses two thirds of it over its life: with
    // life 50 the step is 0.016, taking -1.2 to about -0.4.
    p->m_fallAccel = -1.2f / static_cast<float>(life) * -0.6666667f;
    const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
    Store(p->m_matrix, m);
    p->m_ownerOffset = Around(m, p->m_radius);
    p->m_size = 0.55f;
    // Integer division sets the fade: life 50 gives 50 - 16 = 34, and life 30 gives 20.
    p->m_fadeOutStart = life - life / 3;
    SetSprite(*p, sprite, action);
    return p;
}

// Lays one widening ring flat on the ground. The pitch and the stored matrix both say 90 degrees
// and have to be changed together.
void CEffect::PortalGroundRing() {
    CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 30;
    p->m_ownerOffset.y = -1.0f;
    p->m_sizeCap = 8.0f;
    p->m_pitch = 90.0f;
    Store(p->m_matrix, RotX(90));
    p->m_radiusSpeed = 1.0f;
    // Halves the widening speed over the ring's life, from 1.0 to 0.5 in 30 ticks. The 30 here
    // repeats m_life and must follow it.
    p->m_radiusAccel = -0.5f * 1.0f / 30.0f;
    p->m_fadeOutStart = p->m_life - p->m_life / 2;
    p->SetSingleTexture(kRingBlue);
}

// Two bands turn against each other, at -10 and 10, and share a life of 55 ticks.
void CEffect::Script6() {
    if (m_frame != 0) return;
    if (CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 55;
        p->m_accel = -0.00007f;
        p->m_turnSpeed = -10.0f;
        p->m_topRadius = 6.0f;
        p->m_topRadiusSpeed = 0.08f;
        p->m_sizeCap = 5.0f;
        p->m_heightSize = 6.5f;
        p->m_heightSpeed = -0.1f;
        p->m_alpha = 5.0f;
        p->m_alphaMax = 245.0f;
        p->m_alphaSpeed = 10.0f;
        p->m_fadeOutStart = 55 - 55 / 5;
        p->SetSingleTexture(kRingBlue);
    }
    if (CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 55;
        p->m_spread = 45.0f;
        p->m_turnSpeed = 10.0f;
        p->m_topRadius = p->m_sizeCap = 4.5f;
        p->m_heightSpeed = 2.5f;
        // The speed falls from 2.5 to zero about halfway through the 55 ticks and ends near -2.5,
        // so the band shoots up and then sinks back.
        p->m_heightAccel = 2.5f / 55.0f * -2.0f;
        p->m_alpha = 160.0f;
        p->m_fadeOutStart = 55 - 55 / 3;
        p->SetSingleTexture(kRingBlue);
    }
}

void CEffect::Script7() {
    FollowOwner();
    if (m_frame == 0) {
        // Matches the life of 100 that HealBand gives its band, so script and band run for the
        // same time.
        m_life = 100;
        HealBand(*this, {4.5f, 35.0f, 90.0f}, 0.0f);
        PlayEffectWave("_heal_effect.wav");
    }
    // With reduced effects the motes are left out altogether and the band stands alone. Otherwise
    // one appears on frames 0, 9, 18 and so on.
    if (!g_reducedEffects && m_frame % 9 == 0) ColumnMote(50, kParticle1Spr, kParticle1Act);
}

// Adds a ground ring every 20 frames and a mote every second frame, both starting with frame 0.
void CEffect::Script8() {
    if (m_frame % 20 == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_renderFlags |= 0x200;
            p->m_radius = 2.0f;
            p->m_spread = 22.5f;
            p->m_sizeCap = 10.0f;
            p->m_pitch = 90.0f;
            p->m_radiusSpeed = 1.25f;
            // Slows the ring to half its first speed, 1.25 to 0.625, by the end of its life. The
            // script's m_life is the divisor and has to be above zero.
            p->m_radiusAccel = -0.5f * 1.25f / static_cast<float>(p->m_life);
            p->m_alpha = 200.0f;
            p->m_fadeOutStart = p->m_life - p->m_life / 2;
            p->SetSingleTexture("EFFECT\\RING_YELLOW.TGA");
        }
    }
    if (m_frame % 2 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kMoteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    // Integer division leaves only 0 or 1. The inner motes get radius 1.0 and turn speed 3, the
    // outer ones radius 1.7 and turn speed 6.
    const int k = (ActorRandom() % 200) / 100;
    p->m_radius = 0.7f * static_cast<float>(k) + 1.0f;
    p->m_life = 40;
    p->m_heading = static_cast<float>(ActorRandom() % 360);
    p->m_turnSpeed = static_cast<float>(3 * k + 3);
    // Runs from 0.60 down to -1.79, so some motes sink while most rise. The acceleration below has
    // the opposite sign and halves either kind over 40 ticks.
    p->m_fallSpeed = static_cast<float>(60 - ActorRandom() % 240) * 0.01f;
    p->m_fallAccel = -0.5f * p->m_fallSpeed / 40.0f;
    const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
    Store(p->m_matrix, m);
    p->m_ownerOffset = Around(m, p->m_radius);
    p->m_size = 0.2f;
    p->m_fadeOutStart = 40 - 40 / 3;
    SetSprite(*p, kParticle1Spr, kParticle1Act);
}

void CEffect::Script9() {
    if (m_frame == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_spread = 22.5f;
            p->m_size = 7.0f;
            p->m_pitch = 90.0f;
            p->m_alpha = 128.0f;
            p->m_fadeOutStart = p->m_life - p->m_life / 3;
            p->SetSingleTexture("effect\\ring_yellow.tga");
        }
        if (CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_topRadius = p->m_sizeCap = 6.0f;
            p->m_heightSpeed = 2.0f;
            p->m_heightAccel = 2.0f / static_cast<float>(m_life) * -0.6666667f;
            p->m_heightMax = 50.0f;
            p->m_alpha = 128.0f;
            p->m_fadeOutStart = p->m_life - p->m_life / 3;
            p->SetSingleTexture(kAlphaDown);
        }
    }
    // Reduced effects thin the rising quads to one every 15 frames in place of one every 5.
    if (m_frame % (g_reducedEffects ? 15 : 5) != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kRisingQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 50;
    const C3dMatrix m = RotY(ActorRandom() % 360);
    // A distance of 2 to 6 units. The random turn m is used for the place only; the quad itself is
    // stored with a plain 90-degree pitch.
    const float d = static_cast<float>(2 + ActorRandom() % 5);
    p->m_ownerOffset = Around(m, d);
    Store(p->m_matrix, RotX(90));
    p->m_speed = 2.0f;
    p->m_halfWidth = 7.0f;
    p->m_heightSize = 0.25f;
    p->SetSingleTexture(kAlphaDown);
    p->m_ring[0].active = 0;
}

// Puts up four panes around the owner on frame 0 and steps the effect table on every pass. Returns
// true until m_frame equals m_life, and false on that frame.
bool CEffect::Script13() {
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_GlassWall.wav");
        // The facing is read once, so the box keeps this direction even if the owner turns later.
        const int f = OwnerFacing();
        const C3dMatrix m = RotY(f);
        // n gives the two opposite sides, 1 and -1, and side picks the pair of panes. A pane that
        // fails to spawn is skipped without stopping the others.
        for (int n = 1; n >= -1; n -= 2) {
            for (int side = 0; side < 2; ++side) {
                CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
                if (!p) continue;
                p->m_life = m_life;
                p->m_flags = 40;
                p->m_flipInterval = 50;
                p->m_heightSize = 40.0f;
                p->m_heightSpeed = 0.25f;
                p->m_alpha = 0.0f;
                p->m_alphaMax = 180.0f;
                // Reaches 180 in 6 ticks, the same span that the fade-out is given at the end.
                p->m_alphaSpeed = 30.0f;
                p->m_fadeOutStart = p->m_life - 6;
                p->SetSingleTexture(kRingBlue);
                if (side == 0) {
                    // Each pair's half width equals the other pair's distance from the centre, 3.0
                    // against 2.6, so the edges meet at the corners. Changing one number means
                    // changing its partner.
                    p->m_ownerOffset = Around(m, 2.6f * static_cast<float>(n));
                    p->m_heading = static_cast<float>(f + 90);
                    p->m_halfWidth = 3.0f;
                } else {
                    const float d = 3.0f * static_cast<float>(n);
                    // Moves along the first row of the matrix, the box's sideways axis, where the
                    // other pair goes through Around.
                    p->m_ownerOffset = {d * m.m00 + m.t0, d * m.m01 + m.t1, d * m.m02 + m.t2};
                    p->m_heading = static_cast<float>(f);
                    p->m_halfWidth = 2.6f;
                }
            }
        }
    }
    StepStr(0.0f, -80.0f, 0.0f);
    return m_frame != m_life;
}

void CEffect::Script14() {
    FollowOwner();
    if (m_frame == 0) {
        m_life = 100;
        // Each band is wider, taller and stronger than the one before, so they nest without
        // touching.
        static constexpr BandSetUp kBands[] = {{2.5f, 15.0f, 16.0f}, {3.5f, 25.0f, 32.0f}, {4.5f, 35.0f, 64.0f}};
        for (const BandSetUp& band : kBands) {
            if (CEffectPrimitive* p = HealBand(*this, band, 5.0f)) {
                p->m_red = 32;
                p->m_green = 176;
                p->m_blue = 232;
            }
        }
        PlayEffectWave("_heal_effect.wav");
    }
    // A mote lives 30 ticks and one comes every second frame, so about 15 are in the air at a
    // time.
    if (m_frame % 2 == 0) ColumnMote(30, "이팩트\\particle2.spr", "이팩트\\particle2.act");
}

void CEffect::Script34() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_Teleportation.wav");
    CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 60;
    p->m_flags |= 1;
    p->m_topRadius = p->m_sizeCap = 4.0f;
    p->m_heightSpeed = 5.0f;
    // Adds to the growth, unlike the slowing bands elsewhere: the height speed climbs from 5 to 20
    // over the 60 ticks.
    p->m_heightAccel = 0.25f;
    p->m_turnSpeed = 2.0f;
    p->m_fadeOutStart = 0;
    p->SetSingleTexture(kRingBlue);
}

void CEffect::Script35() {
    // Ring and sound repeat together every 14 frames. A ring lives 30 ticks, so up to three
    // overlap.
    if (m_frame % 14 != 0) return;
    PortalGroundRing();
    PlayEffectWave("effect\\EF_ReadyPortal.wav");
}

void CEffect::Script36() {
    if (m_frame == 0) {
        // The three arrays are read with the same band index, so each needs one entry per band.
        static constexpr float kRadius[] = {3.5f, 4.0f}, kTurn[] = {4.0f, 5.0f}, kHeight[] = {40.0f, 50.0f};
        for (int band = 0; band < 2; ++band) {
            CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            p->m_life = m_life;
            p->m_spread = 36.0f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 128.0f;
            p->m_alphaSpeed = 128.0f / 6.0f;
            p->m_fadeOutStart = p->m_life - 6;
            p->SetSingleTexture(kRingBlue);
            p->m_topRadius = p->m_sizeCap = kRadius[band];
            p->m_turnSpeed = kTurn[band];
            p->m_heightSize = kHeight[band];
        }
    }
    // Uses the same 14-frame rhythm as Script35, but without its sound.
    if (m_frame % 14 == 0) PortalGroundRing();
}

void CEffect::Script60() {
    FollowOwner();
    // Comes after FollowOwner so that the ground height at the current x and z has the last word
    // on y.
    m_pos.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z) - 2.0f;
    if (m_frame != 0) return;
    for (int n = 0; n < 2; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = m_life;
        p->m_flags |= 0x800;
        p->m_heading = n == 0 ? 0.0f : 45.0f;
        p->m_turnSpeed = 4.5f;
        p->m_rotation = 90.0f;
        p->m_halfWidth = p->m_heightSize = 30.0f;
        // The half sizes shrink from 30 by 1 a tick. At age 20 the pending values set the speed to
        // zero, so the marker comes to rest at 10.
        p->m_widthSpeed = p->m_heightSpeed = -1.0f;
        p->m_pendingAge = 20;
        p->m_nextWidthSpeed = p->m_nextHeightSpeed = 0.0f;
        p->m_nextWidthAccel = p->m_nextHeightAccel = 0.0f;
        p->m_holdTicks = 20;
        p->m_red = 250;
        p->m_green = 150;
        p->m_blue = 150;
        // Green and blue fall from 150 to zero in 10 ticks while red stays, which turns the marker
        // to a pure red.
        p->m_greenSpeed = p->m_blueSpeed = -15;
        p->SetSingleTexture("effect\\LockOn128.tga");
    }
}

void CEffect::Script61() {
    // Starts the cycle over. It has to come before the frame 0 test, so that the new ring is
    // spawned in this same pass.
    if (m_frame == 145) m_frame = 0;
    if (m_frame == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f)) {
            // Outlasts the 145-frame cycle by 13 ticks: the old ring fades from 148 while the next
            // one fades in over 10 ticks, which hides the seam.
            p->m_life = 158;
            p->m_flags |= 1;
            p->m_radius = 15.0f;
            p->m_ownerOffset.y = -1.0f;
            p->m_pitch = 90.0f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 128.0f;
            p->m_alphaSpeed = 12.8f;
            p->m_fadeOutStart = 148;
            p->SetSingleTexture(kAlphaDown);
        }
    }
    // Fires on frames 0, 28, 56, 84 and 112. The upper limit keeps frame 140 out, just before the
    // cycle restarts.
    if (m_frame % 28 == 0 && m_frame <= 112) {
        if (CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 80;
            p->m_sizeCap = 4.0f;
            p->m_pitch = 90.0f;
            p->m_ownerOffset.y = -1.0f;
            p->m_radius = 14.0f;
            // Draws the ring inward, from 14 to about 2 over its 80 ticks.
            p->m_radiusSpeed = -0.15f;
            p->m_alpha = 5.0f;
            p->m_alphaMax = 200.0f;
            p->m_alphaSpeed = 10.0f;
            p->m_alphaKeyTimes = {20.0f};
            p->m_alphaKeyValues = {0.0f};
            p->m_fadeOutStart = 80 - 80 / 5;
            p->SetSingleTexture(kRingBlue);
        }
    }
    if (m_frame % 10 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kMoteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    const int k = (ActorRandom() % 200) / 100;
    p->m_radius = 0.75f * static_cast<float>(k) + 5.0f;
    p->m_radiusSpeed = 0.0005f;
    p->m_life = 130;
    p->m_heading = static_cast<float>(ActorRandom() % 360);
    // Another draw whose result is dropped; like the one further down, it moves the random
    // sequence on.
    ActorRandom();
    p->m_turnSpeed = 2.0f;
    p->m_fallSpeed = -0.2f;
    p->m_fallAccel = -0.2f / 130.0f * -0.6666667f;
    const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
    Store(p->m_matrix, m);
    p->m_ownerOffset = Around(m, p->m_radius);
    ActorRandom();
    p->m_size = 0.7f;
    p->m_fadeOutStart = 130 - 130 / 3;
    SetSprite(*p, kParticle1Spr, kParticle1Act);
}

// Spawns a band on frames 0 and 5, and a ground ring with the first one only.
void CEffect::Script73() {
    if (m_frame != 0 && m_frame != 5) return;
    const int t = m_frame;
    const int f = OwnerFacing();
    if (CEffectPrimitive* p = SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f)) {
        // The later band lives 5 ticks less, so both end together 20 ticks after the start.
        p->m_life = 20 - t;
        p->m_heading = static_cast<float>(f + 20 * t);
        Store(p->m_matrix, RotXThenY(static_cast<int>(p->m_pitch), static_cast<int>(p->m_heading)));
        p->m_topRadius = 8.0f;
        p->m_topRadiusSpeed = 0.5f;
        // Both radii share the same speed and acceleration, so the top stays 5 units wider than
        // the base while the band opens.
        p->m_topRadiusAccel = -0.03f;
        p->m_sizeCap = 3.0f;
        p->m_sizeCapSpeed = 0.5f;
        p->m_sizeCapAccel = -0.03f;
        p->m_heightSize = 3.5f;
        p->m_alpha = static_cast<float>(240 - 7 * t);
        p->m_fadeOutStart = p->m_life - p->m_life / 2;
        p->SetSingleTexture(kRingBlue);
    }
    if (t != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 50;
    p->m_renderFlags |= 0x200;
    p->m_pitch = 90.0f;
    p->m_radius = 8.0f;
    p->m_radiusSpeed = 0.7f;
    p->m_radiusAccel = -0.7f / 30.0f;
    p->m_sizeCap = 5.0f;
    // After 20 ticks the widening has slowed to about 0.23; the pending values then hold it at a
    // steady 0.08.
    p->m_pendingAge = 20;
    p->m_nextSpeed = 0.08f;
    p->m_nextAccel = 0.0f;
    p->m_alpha = 45.0f;
    p->m_fadeOutStart = 35;
    p->SetSingleTexture("effect\\ring_yellow.tga");
}
