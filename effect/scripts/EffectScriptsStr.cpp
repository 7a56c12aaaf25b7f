// The skill scripts drawn by their STR animation: sounds at fixed frames,
// quakes, a few primitives, and the step of the animation whose end ends the
// effect.
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

namespace {

// Offset on y that each StepStr call in this file passes. Negative y is up here, as the 30-unit
// raise in Script86 shows.
constexpr float kLift = -80.0f;

// Copies sizeof out, 48 bytes, so Data() has to yield twelve contiguous floats. The array
// reference keeps that size known; with a plain pointer parameter sizeof would measure the
// pointer.
void StoreMatrix(float (&out)[12], const C3dMatrix& m) { std::memcpy(out, m.Data(), sizeof out); }

C3dMatrix RotationY(int degrees) {
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(degrees));
    return m;
}

}  // namespace

// Scans the whole table on each call, so entries that share a frame all sound and the order of the
// table does not matter. The sounds go out before the animation steps, and the result of StepStr
// is handed on as the script's own: false ends the effect.
bool CEffect::PlayStrSchedule(const EffectFrameSound* sounds, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (sounds[i].frame == m_frame) PlayEffectWave(sounds[i].wave);
    return StepStr(0.0f, kLift, 0.0f);
}

bool CEffect::Script67() {
    static const EffectFrameSound s[] = {{5, "effect\\swordman_provoke.wav"}, {30, "effect\\swordman_provoke.wav"}};
    return PlayStrSchedule(s, 2);
}

bool CEffect::Script87() {
    static const EffectFrameSound s[] = {{0, "effect\\priest_lexdivina.wav"},
                                   {20, "effect\\priest_lexdivina.wav"},
                                   {35, "effect\\priest_lexdivina.wav"},
                                   {60, "effect\\priest_lexdivina.wav"},
                                   {70, "effect\\priest_lexdivina.wav"}};
    // The count is written by hand and has to match the table: a larger one reads past the end, a
    // smaller one drops the last sounds.
    return PlayStrSchedule(s, 5);
}

// Keeps its own sound loop instead of calling PlayStrSchedule, because that would also step the
// animation and leave no place for the quakes between the sounds and the step.
bool CEffect::Script90() {
    static const EffectFrameSound s[] = {{0, "effect\\wizard_meteo.wav"},       {0, "effect\\hunter_blastmine.wav"},
                                   {10, "effect\\hunter_blastmine.wav"},  {20, "effect\\wizard_meteo.wav"},
                                   {50, "effect\\wizard_meteo.wav"},      {80, "effect\\wizard_meteo.wav"},
                                   {100, "effect\\wizard_meteo.wav"},     {130, "effect\\wizard_meteo.wav"},
                                   {140, "effect\\wizard_meteo.wav"},     {180, "effect\\wizard_meteo.wav"},
                                   {200, "effect\\wizard_meteo.wav"}};
    // The quakes come after the sounds of their frame.
    for (const EffectFrameSound& e : s)
        if (e.frame == m_frame) PlayEffectWave(e.wave);
    // Frames 50, 100, 150, 200 and 250, five quakes in all.
    if (m_frame >= 50 && m_frame <= 250 && m_frame % 50 == 0) Quake(true);
    return StepStr(0.0f, kLift, 0.0f);
}

bool CEffect::Script101() {
    static const EffectFrameSound s[] = {{20, "effect\\black_weapon_repair_a.wav"}, {55, "effect\\black_weapon_repair_a.wav"}};
    return PlayStrSchedule(s, 2);
}

bool CEffect::Script104() {
    static const EffectFrameSound s[] = {{0, "effect\\black_maximize_power_circle.wav"},
                                   {40, "effect\\black_maximize_power_sword.wav"},
                                   {47, "effect\\black_maximize_power_sword.wav"},
                                   {65, "effect\\black_maximize_power_sword_bic.wav"}};
    return PlayStrSchedule(s, 4);
}

bool CEffect::Script112() {
    static const EffectFrameSound s[] = {{0, "effect\\priest_kyrie_eleison_b.wav"}, {15, "effect\\priest_kyrie_eleison_a.wav"}};
    return PlayStrSchedule(s, 2);
}

bool CEffect::Script89() {
    if (m_frame == 0) PlayEffectWave("effect\\wizard_stormgust.wav");
    // The multiples of 29 above 30 and up to 150.
    if (!g_reducedEffects && m_frame > 30 && m_frame <= 150 && m_frame % 29 == 0) {
        // The frames that pass are 58, 87, 116 and 145, with up to two pieces each, so at most
        // eight per effect.
        for (int n = 0; n < 2; ++n) {
            const int heading = ActorRandom() % 360;
            const int distance = ActorRandom() % 25 + 3;
            CEffectPrimitive* p = SpawnPrimitive(9, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            // Later pieces get shorter lives so that they all aim at the same end: 157 when
            // spawned at frame 58, 70 at frame 145, both adding up to 215.
            p->m_life = 215 - m_frame;
            p->m_flags |= 1;
            const int a = ActorRandom() % 360;
            // The angle drawn here is separate from the heading, so where a piece stands says
            // nothing about which way it leans. It lies 3 to 27 units out in the ground plane, and
            // y +20 puts it below the owner's origin.
            p->m_ownerOffset = {distance * GetSinByDegree(a), 20.0f, -distance * GetCosByDegree(a)};
            p->m_size = static_cast<float>(ActorRandom() % 100 + 400) * 0.01f;
            p->m_heightSize = 20.0f;
            p->m_heading = static_cast<float>(heading);
            p->m_pitch = 100.0f;
            C3dMatrix m;
            m.MakeRotationX(GetRadianByDegree(static_cast<int>(p->m_pitch)));
            m.RotateY(GetRadianByDegree(heading));
            // Both matrices start out with the same tilt and turn.
            StoreMatrix(p->m_matrix, m);
            StoreMatrix(p->m_matrix2, m);
            p->m_speed = 1.5f;
            p->m_accel = 0.0f;
            p->m_alpha = 250.0f;
            p->m_randInterval = 3;
            p->m_fadeOutStart = p->m_life - 10;
            p->SetSingleTexture("effect\\ice.tga");
        }
    }
    return StepStr(0.0f, kLift, 0.0f);
}

// Ends by frame count and not by the animation. The result of StepStr is dropped, so the effect
// goes on after the animation is over, until m_frame meets m_life.
bool CEffect::Script86() {
    if (m_frame == 70) PlayEffectWave("effect\\priest_aspersio.wav");
    if (m_frame >= 65 && m_frame <= 135 && m_frame % 5 == 0) {
        // Set again on each of the 15 spawning frames (65, 70, up to 135), which moves the end to
        // frame 400. The life given at creation still matters before that: with a value below 65
        // the test further down would end the effect before the first particle.
        m_life = 400;
        if (CEffectPrimitive* p = SpawnPrimitive(7, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 40;
            p->m_radius = 1.5f;
            p->m_fallSpeed = 0.19f;
            p->m_fallAccel = 0.01f;
            p->m_heading = static_cast<float>(ActorRandom() % 360);
            p->m_size = 1.2f;
            // A turn about Y leaves row 1 as (0, 1, 0), so the offset built from this matrix is a
            // point 1.5 out from the vertical axis and 30 up, whatever the heading.
            const C3dMatrix m = RotationY(static_cast<int>(p->m_heading));
            StoreMatrix(p->m_matrix, m);
            // Out along row 2 by the radius, 30 units up (row 1), plus the translation row.
            p->m_ownerOffset = {p->m_radius * m.m20 - 30.0f * m.m10 + m.t0, p->m_radius * m.m21 - 30.0f * m.m11 + m.t1,
                                 p->m_radius * m.m22 - 30.0f * m.m12 + m.t2};
            p->m_fadeOutStart = 30;
            p->SetSprRes("이팩트\\particle1.spr");
            p->SetActRes("이팩트\\particle1.act");
        }
    }
    // An equality test, made before the step: the animation is not advanced on the last frame.
    if (m_frame == m_life) return false;
    StepStr(0.0f, kLift, 0.0f);
    return true;
}

// Sets off the same ring and blast twice, at frames 7 and 20, and lasts until frame 300 whatever
// StepStr reports.
bool CEffect::Script170() {
    if (m_frame == 7 || m_frame == 20) {
        PlayEffectWave("effect\\EF_MagnumBreak.wav");
        if (CEffectPrimitive* ring = SpawnPrimitive(12, 0.0f, 0.0f, 0.0f)) {
            ring->m_life = 20;
            ring->m_renderFlags |= 0x200;
            ring->m_alphaMax = 180.0f;
            ring->m_pitch = 90.0f;
            ring->m_radiusSpeed = 1.75f;
            // Takes away half the starting speed over the life of 20: 0.04375 a step is 0.875 in
            // all, leaving 0.875 of 1.75. The blast below follows the same rule, 1.35 / 20 * 0.5
            // being 0.03375.
            ring->m_radiusAccel = -1.75f / 20.0f * 0.5f;
            ring->m_sizeCap = 5.0f;
            ring->m_alpha = 0.0f;
            ring->m_alphaSpeed = 180.0f / 15.0f;
            ring->m_fadeOutStart = 5;
            ring->SetSingleTexture("effect\\ring_yellow.tga");
        }
        if (CEffectPrimitive* blast = SpawnPrimitive(14, 0.0f, 0.0f, 0.0f)) {
            blast->m_life = 20;
            blast->m_radiusSpeed = 1.35f;
            blast->m_radiusAccel = -0.03375f;
            blast->m_turnSpeed = 3.0f;
            blast->m_alpha = 0.0f;
            blast->m_alphaMax = 240.0f;
            blast->m_alphaSpeed = 240.0f / 7.0f;
            blast->m_fadeOutStart = 5;
            blast->SetSingleTexture("effect\\대폭발.tga");
        }
    }
    if (m_frame >= 300) return false;
    StepStr(0.0f, kLift, 0.0f);
    return true;
}

// Shared body of Script220 and Script756; the flag picks the colours and leaves out the quake and
// the listener sound. The owner's colour is changed at frame 0 and handed back on the frame that
// returns false, so a new early return would have to call ClearOwnerColor as well.
bool CEffect::ConcentrationGlow(bool yellow) {
    if (m_frame == 0) {
        SaveOwnerColor(250, yellow ? 250 : 120, yellow ? 200 : 120);
        Script218(1.0f, 50);
    }
    if (m_frame == 18 && !yellow) {
        Quake(false);
        PlayWaveAtListener("effect\\ac_concentration.wav");
    }
    FollowOwner();
    // Every fourth frame from 16 to 108, which makes 24 spawns.
    if (m_frame >= 16 && m_frame <= 108 && m_frame % 4 == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(16, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 40;
            const C3dMatrix turn = RotationY(ActorRandom() % 360);
            const float d = static_cast<float>(ActorRandom() % 7 + 2);
            // Row 2 of a Y turn is horizontal, so the piece starts 2 to 8 units from the owner at
            // the owner's own height.
            p->m_ownerOffset = {d * turn.m20 + turn.t0, d * turn.m21 + turn.t1, d * turn.m22 + turn.t2};
            C3dMatrix up;
            up.MakeRotationX(GetRadianByDegree(90));
            StoreMatrix(p->m_matrix, up);
            p->m_speed = static_cast<float>(ActorRandom() % 50 + 20) / 60.0f;
            p->m_halfWidth = static_cast<float>(ActorRandom() % 60 + 30) * 0.1f;
            p->m_heightSize = 0.2f;
            p->m_red = 240;
            p->m_green = yellow ? 240 : 0;
            p->m_blue = yellow ? 120 : 0;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 180.0f;
            p->m_alphaSpeed = 9.0f;
            // Age 20 for the life of 40. The alpha gains 9 a step and so reaches its maximum of
            // 180 just as the fade begins.
            p->m_fadeOutStart = p->m_life - 20;
            p->SetSingleTexture("effect\\ac_center2.tga");
            p->m_ring[0].active = 0;
        }
    }
    // The result is ignored because frame 151 decides the end, which lets the colour be restored
    // there.
    StepStr(0.0f, kLift, 0.0f);
    if (m_frame < 151) return true;
    ClearOwnerColor();
    return false;
}

bool CEffect::Script220() { return ConcentrationGlow(false); }

bool CEffect::Script756() { return ConcentrationGlow(true); }

void CEffect::Script218(float heightSpeed, int life) {
    CEffectPrimitive* p = SpawnPrimitive(13, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = life;
    p->m_sizeCap = 4.5f;
    p->m_topRadius = 4.5f;
    p->m_heightSize = 10.0f;
    p->m_heightSpeed = heightSpeed;
    p->m_heightAccel = 0.01f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 90.0f;
    p->m_alphaSpeed = 4.5f;
    p->m_fadeOutStart = life - 10;
    p->SetSingleTexture("effect\\alpha_down.tga");
}
