// The sight: a light circling the owner with its shadow on the ground,
// leaving a fading trail, and the burst that ends it and throws eight
// lights outward in four waves.
#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"

using namespace effect_kit;

namespace {

constexpr int kSpriteKind = 5;
constexpr const char* kSightSpr = "이팩트\\Sight.spr";
constexpr const char* kSightAct = "이팩트\\Sight.act";
constexpr const char* kShadowSpr = "Shadow.spr";
constexpr const char* kShadowAct = "Shadow.act";

}  // namespace

// Places a light, or its shadow, on a circle of radius 15 around the owner: angle 0 is -15 on z,
// angle 90 is 15 on x. A shadow has its own fixed alpha and ignores the argument.
void CEffect::SightLight(int angle, bool shadow, float alpha) {
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    const float x = 15.0f * GetSinByDegree(angle), z = -15.0f * GetCosByDegree(angle);
    p->m_life = 20;
    if (shadow) {
        p->m_ownerOffset = {x, 0.0f, z};
        p->m_frameInterval = 2;
        p->m_size = 1.5f;
        // Over the 20 steps of life this takes the size from 1.5 to 0.3. The light below goes from
        // 2.5 to 0.5, so neither shrinks past zero.
        p->m_sizeSpeed = -0.06f;
        p->m_alpha = 120.0f;
        p->m_alphaSpeed = -1.0f;
        SetSprite(*p, kShadowSpr, kShadowAct);
        return;
    }
    // The light hangs 20 above the ground while its shadow lies at 0 with the same x and z.
    p->m_ownerOffset = {x, -20.0f, z};
    p->m_velocityAccel.y = 0.1f;
    p->m_frameInterval = 3;
    p->m_size = 2.5f;
    p->m_sizeSpeed = -0.1f;
    p->m_alpha = alpha;
    p->m_alphaSpeed = -3.0f;
    SetSprite(*p, kSightSpr, kSightAct);
}

// Leaves a new light on every second frame; the fading older ones form the trail.
void CEffect::Script22() {
    ProjectOwner();
    FollowOwner();
    if (m_frame % 2 != 0) return;
    // Spawns are two frames apart, so neighbours in the trail are 10 degrees apart and a full turn
    // takes 72 frames.
    const int c = m_frame * -5;
    SightLight(c, false, 150.0f);
    // Takes the same angle as the light, which keeps the shadow directly beneath it.
    SightLight(c, true, 0.0f);
}

void CEffect::Script33() {
    FollowOwner();
    if (m_frame % 3 != 0) return;
    // About 3.85 degrees a frame, cut to whole degrees: frame 3 gives -11 and frame 6 gives -23. A
    // turn takes close to 94 frames, slower than in Script22.
    const int c = static_cast<int>(static_cast<double>(m_frame) * 0.7692307692307692 * -5.0);
    const float s = GetSinByDegree(c), k = GetCosByDegree(c);
    if (CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 25;
        p->m_ownerOffset = {15.0f * s, -10.0f, -15.0f * k};
        p->m_size = 3.0f;
        p->m_sizeSpeed = -0.1f;
        p->m_alpha = 250.0f;
        p->m_alphaSpeed = -3.0f;
        p->m_fadeOutStart = 25 - 6;
        SetSprite(*p, "이팩트\\particle2.spr", "이팩트\\particle2.act");
    }
    if (CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 25;
        p->m_ownerOffset = {15.0f * s, 0.0f, -15.0f * k};
        p->m_frameInterval = 2;
        p->m_size = 1.5f;
        p->m_sizeSpeed = -0.06f;
        p->m_alpha = 150.0f;
        p->m_alphaSpeed = -2.5f;
        p->m_fadeOutStart = 19;
        SetSprite(*p, kShadowSpr, kShadowAct);
    }
}

// Throws eight lights and eight shadows outward, 45 degrees apart. t is the frame the wave starts
// on; Script62 passes 0, 5, 10 and 15. The times below subtract t, so the waves change speed, fade
// and end together on frames 35, 65 and 85.
void CEffect::SightWave(int t) {
    for (int shadow = 0; shadow < 2; ++shadow) {
        for (int i = 0; i < 8; ++i) {
            CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            const int c = i * -45;
            const float s = GetSinByDegree(c), k = GetCosByDegree(c);
            // Later waves start further out, at 5, 6, 7 and 8 units, and their lights lower, at
            // -20, -19, -17 and -15 by integer division.
            const float reach = static_cast<float>(t / 5 + 5);
            p->m_life = 85 - t;
            p->m_flags |= 0x400;
            p->m_ownerOffset = {reach * s, shadow ? 0.0f : static_cast<float>(t / 3 - 20), -reach * k};
            p->m_velocity = {s, 0.0f, -k};
            p->m_frameInterval = shadow ? 3 : 3 + ActorRandom() % 2;
            // Later waves are also smaller: the lights measure 2.5, 2.0, 1.5 and 1.0.
            p->m_size = shadow ? 1.0f - 0.0333333f * static_cast<float>(t) : 2.5f - 0.1f * static_cast<float>(t);
            p->m_alpha = static_cast<float>(2 * (75 - t));
            if (!shadow) p->m_velocityAccel = {0.0f, 0.0f, 0.0f};
            // Half the starting velocity in the same outward direction.
            p->m_nextVelocity = {0.5f * s, 0.0f, -0.5f * k};
            p->m_nextVelocityAccel = {-0.004f, 0.0f, 0.004f};
            p->m_pendingAge = 35 - t;
            p->m_fadeOutStart = 65 - t;
            if (shadow) SetSprite(*p, kShadowSpr, kShadowAct);
            else SetSprite(*p, kSightSpr, kSightAct);
        }
    }
}

void CEffect::Script62() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) {
        // Asks the owner to end effect 22, so the circling light does not go on beside the burst.
        // The owner may be null.
        if (m_owner) m_owner->SendMsg(this, AM_END_EFFECT, 22, 0, 0);
        PlayEffectWave("effect\\wizard_sightrasher.wav");
    }
    // Starts the four waves on frames 0, 5, 10 and 15.
    if (m_frame % 5 == 0 && m_frame <= 15) SightWave(m_frame);
    if (m_frame != 10) return;
    CEffectPrimitive* p = SpawnPrimitive(12, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 30;
    p->m_pitch = 90.0f;
    p->m_radiusSpeed = 2.5f;
    // Removes two thirds of the radius speed over 30 steps, from 2.5 down to about 0.83, so the
    // ring's growth slows.
    p->m_radiusAccel = 2.5f / 30.0f * -0.6666667f;
    p->m_sizeCap = -10.0f;
    p->m_alpha = 150.0f;
    p->m_fadeOutStart = 30 - 10;
    p->SetSingleTexture("effect\\ring_yellow.tga");
}
