// Magic that travels: sprites aimed at the effect's target (fire ball,
// spear), spirit bolts curving toward it, arrows falling on the owner one
// per level with a ring where they land, and the ring of explosion flashes.
#include <cmath>
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/scripts/EffectScriptsBolt.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"

using namespace effect_kit;

namespace {

// Spawns the travelling pictures of several magic effects, a few at a time, paced by m_frame. A
// call checks whether its frame is due, spawns a primitive and fills in its motion, fade and
// pictures, which then carry it through its life. The thrown sprites share AimFlyingSprite; the
// two arrow rains share FallingArrows, which keeps the last arrow's aim in m_direction and
// m_savedValue for the fire sparks. Frames have to arrive one by one, because many spawn tests
// match exact frame numbers and a skipped frame loses its shot.
constexpr const char* kFireBallWave = "effect\\EF_FireBall.wav";

// Count, base angle and step of the bolts by level; below 1 none fire, above 5 the level-5 row holds.
constexpr BoltRow kBoltRows[] = {{1, 0, 1}, {2, -90, 180}, {3, -90, 90}, {4, -90, 60}, {5, -90, 45}};

}  // namespace

void AimFlyingSprite(CEffectPrimitive& p, const C3dVector& target, int turn) {
    p.m_ownerOffset = {0.0f, -15.0f, 0.0f};
    p.m_flags |= 0x100 | 0x20;
    p.FaceTo(target.x, target.z);
    // The distance below is measured to the target whatever the turn, so a turned sprite keeps the
    // speed of a straight shot. A single correction is enough for turns of less than a full
    // circle: 350 turned by 20 gives 370, then 10.
    if (turn != 0) {
        p.m_angle += static_cast<float>(turn);
        if (p.m_angle < 0.0f) p.m_angle += 360.0f;
        if (p.m_angle >= 360.0f) p.m_angle -= 360.0f;
    }
    // Heading and drawn angle both come from the turned angle, so the heading is taken before
    // m_angle is overwritten. An angle of 200 gives heading -200 and a drawn angle of -20, wrapped
    // to 340.
    p.m_heading = -p.m_angle;
    p.m_angle = 180.0f - p.m_angle;
    if (p.m_angle < 0.0f) p.m_angle += 360.0f;
    // The life is the divisor and must not be zero: 60 units over a life of 20 gives -3 a tick.
    p.m_speed = -(p.GetDistance(target.x, target.z) / static_cast<float>(p.m_life));
    Store(p.m_matrix, RotY(static_cast<int>(p.m_heading)));
}

// A level below 1 yields a count of 0, which makes Script15 return without firing; level 7 is
// clamped to the last row and fires five bolts.
BoltRow BoltRowOfLevel(int level) {
    if (level < 1) return {0, 0, 0};
    return kBoltRows[(level > 5 ? 5 : level) - 1];
}

void CEffect::Script15(int type) {
    const BoltRow row = BoltRowOfLevel(m_level);
    // Integer division numbers the bolts from 1: frame 6 gives 11 / 11 = 1, frame 17 gives 2 and
    // frame 50 gives 5. The remainder test drops the frames between.
    const int k = (m_frame + 5) / 11;
    if ((m_frame + 5) % 11 != 0 || k < 1 || k > row.count) return;
    PlayEffectWave("effect\\EF_SoulStrike.wav");
    CEffectPrimitive* p = SpawnPrimitive(8, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 40;
    p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    p->m_radius = p->GetDistance(m_target.x, m_target.z);
    p->FaceTo(m_target.x, m_target.z);
    p->m_heading = -p->m_angle;
    p->m_speed = p->m_radius / 40.0f;
    p->m_fallSpeed = 3.5f;
    // Minus twice the speed spread over the life: -0.175 a tick takes 3.5 through zero at tick 20
    // to -3.5 at tick 40, so the two halves cancel and the bolt comes back to its line. The pitch
    // pair mirrors this, from -2 to 2.
    p->m_fallAccel = 3.5f / 40.0f * -2.0f;
    p->m_pitchSpeed = -2.0f;
    p->m_pitchAccel = -2.0f / 40.0f * -2.0f;
    // At level 3 the bolts get 0, 90 and 180 degrees; at level 5 they fan from -45 to 135.
    p->m_rotation = static_cast<float>(row.base + row.step * k);
    const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
    Store(p->m_matrix, m);
    p->m_wobble = Around(m, 1.0f);
    p->m_wobbleAxis = p->m_wobble;
    p->m_size = 2.75f;
    // Only the low byte of type counts, so 257 selects the second sprite as well.
    const bool second = static_cast<signed char>(type) == 1;
    SetSprite(*p, second ? "이팩트\\particle5.spr" : "이팩트\\particle1.spr",
              second ? "이팩트\\particle5.act" : "이팩트\\particle1.act");
    p->m_subCount = 12;
    p->SyncSubEntries();
}

void CEffect::Script24() {
    if (m_frame < 20 || m_frame > 32 || m_frame % 4 != 0) return;
    PlayEffectWave(kFireBallWave);
    CEffectPrimitive* p = SpawnPrimitive(5, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 20;
    AimFlyingSprite(*p, m_target);
    p->m_size = 1.3f;
    p->m_frameInterval = 1;
    if (m_frame > 20) {
        p->m_red = 246;
        p->m_green = 199;
        p->m_blue = 76;
        // The later balls grow fainter: 180 at frame 24, 130 at 28 and 80 at 32. The one at frame
        // 20 keeps the primitive's initial colour and alpha.
        p->m_alpha = 180.0f - 50.0f * static_cast<float>((m_frame - 24) / 4);
    }
    SetSprite(*p, "이팩트\\fireball.spr", "이팩트\\fireball.act");
    p->SyncSubEntries();
}

void CEffect::Script80() {
    if (m_frame > 12 || m_frame % 4 != 0) return;
    PlayEffectWave(kFireBallWave);
    CEffectPrimitive* p = SpawnPrimitive(5, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 15;
    AimFlyingSprite(*p, m_target);
    p->m_size = 1.0f;
    p->m_frameInterval = 1;
    if (m_frame > 0) p->m_alpha = 180.0f - 50.0f * static_cast<float>((m_frame - 4) / 4);
    if (m_owner) SetAction(CSceneObject::GetScreenDirEx(m_owner->m_angle, true), 1, 1);
    SetSprite(*p, "이팩트\\창.spr", "이팩트\\창.act");
}

void CEffect::FallingArrows(bool fire) {
    FollowOwner();
    if (m_frame == 12) {
        char wave[64];
        std::snprintf(wave, sizeof wave, fire ? "effect\\EF_FireArrow%d.wav" : "effect\\EF_IceArrow%d.wav",
                      1 + ActorRandom() % 3);
        PlayEffectWave(wave);
        // From here on m_level is a span of frames: level 5 becomes 50, so the test below passes
        // at offsets 0, 10, 20, 30 and 40. This must run once, and before that test; a second call
        // at frame 12 would multiply it again.
        m_level *= 10;
    }
    const int a = m_frame - 12;
    if (a >= 0 && a % 10 == 0 && a < m_level) {
        if (CEffectPrimitive* p = SpawnPrimitive(16, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 70;
            p->m_flags = 20;
            // Named draws fix the order of the random calls, which C++ leaves open between
            // function arguments.
            const int r1 = ActorRandom();
            const int r2 = ActorRandom();
            p->m_ownerOffset = {static_cast<float>(25 + r2 % 10), -60.0f, static_cast<float>(15 + r1 % 10)};
            const int r3 = ActorRandom();
            const int r4 = ActorRandom();
            const float ox = p->m_ownerOffset.x, oz = p->m_ownerOffset.z;
            p->m_heading = -AngleToPoint(ox, oz, static_cast<float>(r4 % 4 - 2), static_cast<float>(r3 % 4 - 2));
            // Kept for the sparks below, together with the pitch cut to whole degrees; the next
            // arrow replaces both.
            m_direction = p->m_heading;
            const float h = std::sqrt(ox * ox + oz * oz);
            p->m_pitch = AngleToPoint(-60.0f, h, 0.0f, 0.0f);
            m_savedValue = static_cast<std::int32_t>(p->m_pitch);
            Store(p->m_matrix, RotXThenY(static_cast<int>(p->m_pitch), static_cast<int>(p->m_heading)));
            p->m_speed = -2.75f;
            p->m_fadeOutStart = 70 - 20;
            p->m_ring[0].active = 0;
            if (fire) {
                p->m_halfWidth = 14.0f;
                p->m_heightSize = 3.5f;
                p->m_texCount = 6;
                p->AllocTextures();
                for (int i = 0; i < 6; ++i) {
                    char name[48];
                    std::snprintf(name, sizeof name, "effect\\불화살%d.tga", i + 1);
                    p->m_textures[i] = g_texMgr.GetTexture(name, true);
                }
                p->m_frameInterval = 1;
            } else {
                p->m_halfWidth = 11.5f;
                p->m_heightSize = 3.8f;
                p->SetSingleTexture("effect\\icearrow.tga");
            }
        }
    }
    // Sparks begin at frame 4, ahead of the first arrow at 12, and until then use the aim the
    // effect already holds. On frame 12 the arrow block runs first, so the spark takes the new
    // aim.
    if (fire && m_frame > 0 && m_frame % 4 == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(5, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 6 + ActorRandom() % 24;
            p->m_heading = m_direction - 20.0f + static_cast<float>(ActorRandom() % 40);
            p->m_pitch = static_cast<float>(m_savedValue - 10 + ActorRandom() % 20);
            Store(p->m_matrix, RotXThenY(static_cast<int>(p->m_pitch), static_cast<int>(p->m_heading)));
            p->m_ownerOffset = m_target;
            p->m_speed = Percent(60, ActorRandom() % 90);
            // Removes two thirds of the speed over the life: 0.9 over 20 ticks loses 0.03 a tick
            // and ends at 0.3.
            p->m_accel = p->m_speed / static_cast<float>(p->m_life) * -0.6666667f;
            p->m_size = Percent(20, ActorRandom() % 30);
            p->m_sizeSpeed = -p->m_size / static_cast<float>(p->m_life);
            p->m_fadeOutStart = 0;
            SetSprite(*p, "이팩트\\particle4.spr", "이팩트\\particle4.act");
            p->SyncSubEntries();
        }
    }
    // A nonzero m_state asks for one landing ring. It is cleared before the spawn, so a failed
    // spawn is not retried and several requests between two calls give a single ring.
    if (m_state == 0) return;
    m_state = 0;
    if (CEffectPrimitive* p = SpawnPrimitive(12, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 30;
        p->m_pitch = 90.0f;
        p->m_radiusSpeed = 1.2f;
        // Dividing by 70 instead of the life of 30 keeps the ring growing to its end: the speed
        // drops from 1.2 to about 0.17. With 30 it would start shrinking at tick 15.
        p->m_radiusAccel = 1.2f / (30.0f + 40.0f) * -2.0f;
        p->m_sizeCap = 10.0f;
        p->m_alpha = 0.0f;
        p->m_alphaSpeed = p->m_alphaMax * 0.1f;
        p->m_fadeOutStart = 30 - 10;
        p->SyncSubEntries();
        p->SetSingleTexture(fire ? "effect\\ring_yellow.tga" : "effect\\ring_blue.tga");
    }
}

void CEffect::Script26() { FallingArrows(false); }

void CEffect::Script31() { FallingArrows(true); }

void CEffect::Script32() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) PlayEffectWave("effect\\EF_NapalmBeat.wav");
    if (m_frame > 14) return;
    CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 30;
    const float radius = static_cast<float>(10 + ActorRandom() % 50);
    const int c = ActorRandom() % 360;
    // The flashes lie on circles centred 20 above the owner's point: radius 30 gives y -50 at 0
    // degrees and y 10 at 180.
    p->m_ownerOffset = {GetSinByDegree(c) * radius, -GetCosByDegree(c) * radius - 20.0f, 0.0f};
    p->m_heightSize = static_cast<float>(20 + ActorRandom() % 40);
    p->m_halfWidth = p->m_heightSize;
    p->m_alpha = 0.0f;
    p->m_alphaSpeed = p->m_alphaMax * 0.1f;
    p->m_fadeOutStart = 30 - 30 / 3;
    p->m_loop = 0;
    p->m_frameInterval = 2;
    p->m_texCount = 8;
    p->AllocTextures();
    for (int i = 0; i < 8; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "effect\\폭발%d.TGA", i + 1);
        p->m_textures[i] = g_texMgr.GetTexture(name, true);
    }
    p->m_ring[0].active = 0;
}
