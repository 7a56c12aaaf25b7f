// Status changes on an actor: a badge over the owner on the screen with
// light streaks rising or falling around it in the world (agility up and
// down, the agility and dexterity blessing, endure), and glows and sprites
// (the cure of poison, holy water, the blessing).
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/EffectStrTable.h"

using namespace effect_kit;

namespace {

// Shows status changes as short-lived primitives around the effect's owner. On frame 0 a script
// plays its sound and most also spawn a main picture; later frames may add small streaks or
// particles at a fixed pace. Badge and Streak build the pieces shared by the agility and dexterity
// scripts and return the primitive, or null when none was spawned, so that a caller can adjust it.
// Badges take their life from the effect, so m_life has to be set before frame 0.
constexpr int kFlashKind = 0, kSpriteKind = 5, kRingKind = 12, kStreakKind = 16;
// The badge moves also on passes without logic ticks.
constexpr std::uint8_t kEveryPass = 'c';
constexpr const char* kStreakTexture = "effect\\ac_center2.tga";

// The agility badge; the other badges change its values.
CEffectPrimitive* Badge(CEffect& effect, const char* texture, std::uint8_t mode) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kFlashKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = effect.m_life;
    p->m_heading = 0.0f;
    p->m_speed = 1.5f;
    // The badge slows, stops at five sixths of its life and then drifts back a little. With a life
    // of 60 it loses 0.03 a tick, stands still at tick 50 and ends at -0.3. The life is a divisor
    // and must not be zero.
    p->m_accel = 1.5f / static_cast<float>(p->m_life) * -1.2f;
    p->m_halfWidth = 40.0f;
    p->m_heightSize = 20.0f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 200.0f;
    // Reaches 200 in about 15 ticks, the same length as the fade at the end, so a badge needs a
    // life above 30 to stand at full strength.
    p->m_alphaSpeed = 200.0f * 0.0666667f;
    p->m_fadeOutStart = p->m_life - 15;
    p->SetSingleTexture(texture);
    // The mode goes into the first ring entry, which a flash does not otherwise fill here;
    // kEveryPass or 0 is what the callers hand in.
    p->m_ring[0].active = mode;
    return p;
}

// A streak around the owner travelling up (or, falling, down) along its matrix.
CEffectPrimitive* Streak(CEffect& effect, bool falling, std::uint8_t mode) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kStreakKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 50;
    // One random turn places the streak on a circle of radius 2 to 8 around the owner; its own
    // matrix is set separately below, to point it up or down.
    const C3dMatrix m = RotY(ActorRandom() % 360);
    const float d = static_cast<float>(2 + ActorRandom() % 7);
    p->m_ownerOffset = Around(m, d);
    if (falling) {
        // A falling streak starts 20 higher and gets only an acceleration, which adds 0.75 to its
        // speed over 50 ticks. A rising one gets a random speed and no acceleration.
        p->m_ownerOffset.y -= 20.0f;
        Store(p->m_matrix, RotX(-90));
        p->m_accel = 0.015f;
    } else {
        Store(p->m_matrix, RotX(90));
        p->m_speed = Percent(20, ActorRandom() % 50);
    }
    p->m_halfWidth = static_cast<float>(30 + ActorRandom() % 60) * 0.1f;
    p->m_heightSize = 0.18f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 200.0f;
    // Ten a tick reaches 200 at tick 20, and the fade starts at 30, which leaves ten ticks at full
    // strength.
    p->m_alphaSpeed = 200.0f * 0.05f;
    p->m_fadeOutStart = 50 - 20;
    p->SetSingleTexture(kStreakTexture);
    p->m_ring[0].active = mode;
    return p;
}

}  // namespace

void CEffect::Script11() {
    ProjectOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_Endure.wav");
        if (CEffectPrimitive* p = SpawnPrimitive(kFlashKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_flags |= 2;
            p->m_ownerOffset.y = -20.0f;
            p->m_halfWidth = p->m_heightSize = 150.0f;
            p->m_widthSpeed = p->m_heightSpeed = -5.0f;
            // The number of ticks in which the shrinking comes to rest; it divides the line below,
            // so the effect's life must be above 35. With a life of 75 this is 40, the size gains
            // 0.125 a tick against -5, and the half width settles near 50.
            p->m_randInterval = p->m_life - 35;
            p->m_widthAccel = p->m_heightAccel = 5.0f / static_cast<float>(p->m_randInterval);
            p->m_alpha = 0.0f;
            p->m_alphaSpeed = p->m_alphaMax * 0.05f;
            p->m_fadeOutStart = p->m_life - p->m_life / 3;
            p->SetSingleTexture("effect\\endure.tga");
            p->m_ring[0].active = 0;
        }
    }
    if (m_frame >= 50) return;
    CEffectPrimitive* p = SpawnPrimitive(kFlashKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 40;
    p->m_rotation = static_cast<float>(ActorRandom() % 360);
    p->m_heading = p->m_rotation;
    p->m_speed = -4.0f;
    // The speed goes from -4 to 0 over the 40 ticks, a path of about 80. As the offset below lies
    // along the same angle as the heading, a streak starting 100 to 139 out moves inward and stops
    // short of the centre.
    p->m_accel = 4.0f / 40.0f;
    p->m_halfWidth = Percent(60, ActorRandom() % 100);
    p->m_heightSize = static_cast<float>(30 + ActorRandom() % 20);
    p->m_alpha = 0.0f;
    p->m_alphaSpeed = p->m_alphaMax * 0.05f;
    p->m_fadeOutStart = 40 - 40 / 3;
    const float r = static_cast<float>(100 + ActorRandom() % 40);
    const int a = static_cast<int>(p->m_heading);
    p->m_ownerOffset = {GetSinByDegree(a) * r, -GetCosByDegree(a) * r - 20.0f, 0.0f};
    p->SetSingleTexture("effect\\alpha_down.tga");
}

void CEffect::Script21() {
    if (m_frame == 0) PlayEffectWave("effect\\EF_Detoxication.wav");
    // Reduced effects spawn a third as many particles. Frame 0 passes with either divisor, so the
    // first one comes with the sound.
    if (m_frame % (g_reducedEffects ? 15 : 5) != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 40;
    p->m_alpha = 0.0f;
    const C3dMatrix m = RotY(ActorRandom() % 360);
    const float d = static_cast<float>(2 + ActorRandom() % 6);
    p->m_ownerOffset = Around(m, d);
    Store(p->m_matrix, RotX(90));
    p->m_speed = Percent(30, ActorRandom() % 30);
    // Takes away half the speed by the end of the life, so the speed has to be drawn before this
    // line.
    p->m_accel = -0.5f * p->m_speed / 40.0f;
    p->m_size = Percent(40, ActorRandom() % 50);
    p->m_rotSpeed = 3.0f;
    p->m_alphaSpeed = p->m_alphaMax * 0.1f;
    p->m_fadeOutStart = 40 - 40 / 5;
    SetSprite(*p, "이팩트\\particle2.spr", "이팩트\\particle2.act");
}

void CEffect::Script37() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_IncAgility.wav");
        Badge(*this, "effect\\agi_up.bmp", kEveryPass);
    }
    if (m_frame % 2 == 0) Streak(*this, false, kEveryPass);
}

void CEffect::Script38() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_DecAgility.wav");
        // Turns the shared badge into a sinking one: it starts 80 higher with heading 180, and -1
        // / life brings its speed to zero just as the life ends. These values replace those Badge
        // set, including its slight drift back.
        if (CEffectPrimitive* p = Badge(*this, "effect\\slow.bmp", 0)) {
            p->m_ownerOffset.y = -80.0f;
            p->m_heading = 180.0f;
            p->m_speed = 1.0f;
            p->m_accel = -1.0f / static_cast<float>(p->m_life);
            p->m_heightSize = 10.0f;
        }
    }
    if (m_frame % 2 == 0) Streak(*this, true, 0);
}

void CEffect::Script39() {
    // Runs ahead of the frame test so that the effect keeps up with its owner after the only
    // spawn.
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_Aqua.wav");
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    p->m_ownerOffset.y = -20.0f;
    p->m_frameInterval = 2;
    p->m_loop = 0;
    SetSprite(*p, "이팩트\\성수뜨기.spr", "이팩트\\성수뜨기.act");
}

void CEffect::Script42() {
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_Blessing.wav");
        if (CEffectPrimitive* p = SpawnPrimitive(kRingKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_flags |= 1;
            p->m_renderFlags |= 0x200;
            p->m_radius = 10.0f;
            p->m_pitch = 90.0f;
            p->m_red = 32;
            p->m_green = 176;
            p->m_blue = 232;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 100.0f;
            // Thirty ticks up to 100, matched by a fade over the last thirty.
            p->m_alphaSpeed = 100.0f / 30.0f;
            p->m_fadeOutStart = p->m_life - 30;
            p->SetSingleTexture("effect\\alpha_down.tga");
        }
    }
    // Four copies of the same sprite, at frames 0, 3, 6 and 9, with alpha 200, 182, 164 and 146,
    // so the later ones trail the first as fainter images.
    if (m_frame <= 9 && m_frame % 3 == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            p->m_frameInterval = 2;
            p->m_alpha = static_cast<float>(200 - 6 * m_frame);
            p->m_ownerOffset = {0.0f, -25.0f, 0.0f};
            SetSprite(*p, "이팩트\\축복.spr", "이팩트\\축복.act");
        }
    }
    if (m_frame % 4 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 80;
    p->m_flags |= 0x80;
    const C3dMatrix m = RotY(ActorRandom() % 360);
    const float d = static_cast<float>(2 + ActorRandom() % 7);
    // Particles start 25 up, 2 to 8 from the centre, and sink through the downward matrix, losing
    // half their speed over 80 ticks.
    p->m_ownerOffset = Around(m, d, -25.0f);
    Store(p->m_matrix, RotX(-90));
    p->m_speed = Percent(20, ActorRandom() % 20);
    p->m_accel = -0.5f * p->m_speed / 80.0f;
    p->m_alpha = 0.0f;
    p->m_size = 0.5f;
    p->m_fadeOutStart = 80 - 80 / 5;
    p->m_alphaSpeed = p->m_alphaMax * 0.1f;
    SetSprite(*p, "이팩트\\particle6.spr", "이팩트\\particle6.act");
}

void CEffect::Script43() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_IncAgiDex.wav");
        Badge(*this, "effect\\dex_agi_up.bmp", 0);
    }
    if (m_frame % 2 == 0) Streak(*this, false, 0);
}
