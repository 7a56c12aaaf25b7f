// Ice and stone out of the ground: the burst of a freezing spell, the line
// of shards running to the target, the pillars of an ice or stone wall, the
// large spike with its ring of small ones and the screen-space shard burst.
#include <cstdint>
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/EffectStrTable.h"
#include "session/ModeMsgId.h"

using namespace effect_kit;

namespace {

constexpr int kShardKind = 9;
constexpr const char* kIce = "effect\\ice.tga";
constexpr const char* kStone = "effect\\stone.bmp";
// The shard kind reads its blend from the first kind-state byte: 3 adds the faces to the scene.
constexpr std::uint8_t kAdditiveShard = 3;

// Every shard ends the same way: its travel and its drawing turned by its pitch, then its heading.
void FinishShard(CEffectPrimitive& p, const char* texture) {
    // Reads the pitch and heading from the primitive, so both have to be set before this call. The
    // casts lose nothing here because callers store whole degrees.
    const C3dMatrix m = RotXThenY(static_cast<int>(p.m_pitch), static_cast<int>(p.m_heading));
    Store(p.m_matrix, m);
    Store(p.m_matrix2, m);
    p.SetSingleTexture(texture);
}

// Gives a point at distance r around the centre: a = 0 yields -r on z, a = 90 yields r on x. A
// positive height lies below the ground, since up is negative.
C3dVector NearCentre(int a, float r, float below) {
    return {GetSinByDegree(a) * r, below, -GetCosByDegree(a) * r};
}

}  // namespace

// Spawns all eight shards on the first step, close together and 30 below the owner's height, so
// that they rise into view.
void CEffect::Script28() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_FrostDiver2.wav");
    for (int n = 0; n < 8; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f);
        // A failed spawn costs one shard and the loop goes on with the next.
        if (!p) continue;
        p->m_life = 40;
        p->m_flags |= 1;
        const int a = ActorRandom() % 360;
        // Between 0.1 and 0.4, so the shards start almost at one point and spread through their
        // random pitch and heading.
        const float r = static_cast<float>(1 + ActorRandom() % 4) * 0.1f;
        p->m_ownerOffset = NearCentre(a, r, 30.0f);
        p->m_size = Percent(100, ActorRandom() % 250);
        p->m_heightSize = static_cast<float>(200 + ActorRandom() % 100) * 0.1f;
        p->m_heading = static_cast<float>(ActorRandom() % 360);
        p->m_pitch = static_cast<float>(80 + ActorRandom() % 20);
        FinishShard(*p, kIce);
        p->m_speed = 3.0f;
        // Equals -0.15 a step, which uses up the speed of 3 after 20 steps, halfway through the
        // life of 40.
        p->m_accel = 3.0f / 40.0f * -2.0f;
        p->m_randInterval = 20;
        p->m_alpha = 200.0f;
        // The last 10 of the 40 steps are the fade.
        p->m_fadeOutStart = 40 - 10;
    }
}

// Lays one shard per call along a line towards the target. m_travel holds the current distance
// from the start, m_velocity the step between shards, and m_state turns 1 once the line has
// arrived. With reduced effects nothing is done at all.
void CEffect::Script27(int type) {
    if (g_reducedEffects) return;
    if (m_frame == 0) {
        FaceTo(m_target.x, m_target.z);
        const C3dMatrix m = RotY(static_cast<int>(-m_angle));
        const C3dVector d{m.m20, m.m21, m.m22};
        // The line advances against d, which is why both this start and the step at the end
        // subtract. From a zero travel the shards lie 5, 7, 9 and so on units out.
        m_travel = {m_travel.x - 5.0f * d.x, m_travel.y - 5.0f * d.y, m_travel.z - 5.0f * d.z};
        m_velocity = {2.0f * d.x, 2.0f * d.y, 2.0f * d.z};
    }
    // Tested before the arrival check below, so the shard that reaches the target is still spawned
    // and the following call is the first to stop.
    if (m_state != 0) return;
    const C3dVector next{m_pos.x + m_travel.x, m_pos.y + m_travel.y, m_pos.z + m_travel.z};
    const float dx = m_target.x - next.x, dz = m_target.z - next.z;
    // Compares squared ground distance with 6.25 and ignores height. The step is 2 units and the
    // circle 5 across, so a line aimed through the target cannot jump over it.
    if (dx * dx + dz * dz <= 2.5f * 2.5f) m_state = 1;
    if (CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 40;
        p->m_flags |= 1;
        // Type 3 asks for the additive blend; the other types store 0.
        p->m_ring[0].segDone[0] = static_cast<std::int8_t>(type) == 3 ? kAdditiveShard : 0;
        const int a = ActorRandom() % 360;
        const float r = static_cast<float>(5 + ActorRandom() % 10) * 0.1f;
        const C3dVector at = NearCentre(a, r, 30.0f);
        // Adds the travelled distance to the random offset of 0.5 to 1.4 units, so the shards
        // scatter slightly around the line.
        p->m_ownerOffset = {at.x + m_travel.x, at.y + m_travel.y, at.z + m_travel.z};
        p->m_size = Percent(60, ActorRandom() % 40);
        p->m_heightSize = static_cast<float>(150 + ActorRandom() % 30) * 0.1f;
        p->m_heading = static_cast<float>(ActorRandom() % 360);
        p->m_pitch = static_cast<float>(75 + ActorRandom() % 30);
        FinishShard(*p, kIce);
        p->m_speed = 3.0f;
        p->m_accel = 3.0f / 40.0f * -2.0f;
        p->m_randInterval = 20;
        p->m_fadeOutStart = 40 - 10;
    }
    // Runs even when the spawn failed, leaving a gap in the line but not holding it back.
    m_travel = {m_travel.x - m_velocity.x, m_travel.y - m_velocity.y, m_travel.z - m_velocity.z};
}

// Throws nine ice shards on the first step and a puff of smoke on frames 0 and 7.
void CEffect::Script51() {
    ProjectOwner();
    FollowOwner();
    if (m_frame == 0) {
        for (int i = 0; i < 9; ++i) {
            CEffectPrimitive* p = SpawnPrimitive(2, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            const int a = 40 * i;
            p->m_life = 15;
            // The nine base angles are 40 degrees apart. The random part moves a shard from 15
            // below its base to 44 above, so neighbours can overlap.
            p->m_rotation = static_cast<float>(a - 15 + ActorRandom() % 60);
            p->m_heading = p->m_rotation;
            // Shards 0, 3 and 6 are the long ones, 120 degrees apart, with about twice the length
            // and more than twice the width of the rest.
            const bool longShard = i % 3 == 0;
            p->m_heightSize = static_cast<float>(longShard ? 100 + ActorRandom() % 10 : 45 + ActorRandom() % 5);
            p->m_halfWidth = longShard ? 10.0f : 4.0f;
            // The division is done in integers, so the random part is a whole number from 0 to 4:
            // long shards start at 12.8 to 16.8, short ones at 4.8 to 8.8.
            p->m_speed = static_cast<float>((ActorRandom() % 45) / 10) + (longShard ? 12.8f : 4.8f);
            // Takes away two thirds of the speed over the 15 steps of life; 12.8 loses about 0.57
            // a step and ends near 4.3.
            p->m_accel = p->m_speed / 15.0f * -0.6666666666666666f;
            const float d = static_cast<float>(ActorRandom() % 5);
            p->m_ownerOffset = {GetSinByDegree(a) * d, -GetCosByDegree(a) * d - 20.0f, 0.0f};
            const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
            Store(p->m_matrix, m);
            Store(p->m_matrix2, m);
            p->m_randInterval = 20;
            p->m_alpha = 200.0f;
            p->m_fadeOutStart = 15 - 10;
            p->SetSingleTexture(kIce);
        }
    }
    if (m_frame != 0 && m_frame != 7) return;
    CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 25;
    p->m_speed = 0.85f;
    p->m_heading = static_cast<float>(ActorRandom() % 40 - 20);
    p->m_halfWidth = p->m_heightSize = 1.0f;
    p->m_widthSpeed = p->m_heightSpeed = 6.0f;
    p->m_pendingAge = 10;
    p->m_nextWidthSpeed = p->m_nextHeightSpeed = 0.5f;
    // Integer division makes this 25 - 8 = 17.
    p->m_fadeOutStart = 25 - 25 / 3;
    p->SetSingleTexture("effect\\smoke.tga");
    p->m_ring[0].segDone[0] = 0;
}

// Shared by the ice wall scripts, which differ in texture. It spawns three pillars on the first
// step and gives them and the effect the same long life of 9999, so neither outlasts the other by
// its own count.
void CEffect::IceWall(const char* texture) {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wizard_icewall.wav");
    m_life = 9999;
    for (int i = -2; i <= 2; i += 2) {
        CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 9999;
        p->m_flags |= 1;
        const int a = ActorRandom() % 360;
        // i takes -2, 0 and 2, so the middle pillar stands exactly at the centre and the outer two
        // land anywhere within 2 units of it along z.
        p->m_ownerOffset = {0.0f, 30.0f, -static_cast<float>(i) * GetCosByDegree(a)};
        // The result is dropped, but the call still advances the random sequence; removing it
        // changes all later draws.
        ActorRandom();
        p->m_size = 2.5f;
        p->m_heightSize = static_cast<float>(300 + ActorRandom() % 100) * 0.1f;
        p->m_heading = static_cast<float>(ActorRandom() % 360);
        p->m_pitch = static_cast<float>(87 + ActorRandom() % 6);
        p->m_randInterval = 20;
        p->m_alpha = 200.0f;
        FinishShard(*p, texture);
        p->m_speed = 3.0f;
        // Again -0.15 a step, stopping the rise after 20 steps. It is not derived from the life,
        // which is far longer here.
        p->m_accel = 3.0f * 0.025f * -2.0f;
        p->m_fadeOutStart = 9999 - 10;
    }
}

void CEffect::Script74() { IceWall(kIce); }

// Builds one large spike and six small ones on the first step. Type 2 uses ice with one of three
// random sounds, other types use stone with a fixed sound.
void CEffect::Script79(int type) {
    if (m_frame != 0) return;
    const bool ice = static_cast<std::int8_t>(type) == 2;
    const char* texture = ice ? kIce : kStone;
    if (ice) {
        char wave[40];
        std::snprintf(wave, sizeof wave, "effect\\EF_IceArrow%d.wav", 1 + ActorRandom() % 3);
        PlayEffectWave(wave);
    } else {
        PlayEffectWave("effect\\wizard_earthspike.wav");
    }
    // Static because the message below passes the addresses of its elements; a local array would
    // be gone once this method returns.
    static const float kQuakeParams[3] = {1.0f, 0.24f, 0.2f};
    ActorHost().SendModeMsg(MM_START_QUAKE, 1, 0, 0);
    ActorHost().SendModeMsg(MM_SET_QUAKE_PARAMS, reinterpret_cast<std::intptr_t>(&kQuakeParams[0]),
                            reinterpret_cast<std::intptr_t>(&kQuakeParams[1]),
                            reinterpret_cast<std::intptr_t>(&kQuakeParams[2]));
    if (CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 240;
        // Replaces the flags, whereas the small shards below only add their bit to what is there.
        p->m_flags = 1 | 2;
        // Two draws are thrown away to keep the sequence; the spike always stands at the centre
        // and needs no random place.
        ActorRandom();
        ActorRandom();
        p->m_ownerOffset = {0.0f, 10.0f, 0.0f};
        p->m_size = Percent(300, ActorRandom() % 50);
        p->m_heightSize = 18.0f;
        p->m_heading = static_cast<float>(ActorRandom() % 360);
        p->m_pitch = static_cast<float>(80 + ActorRandom() % 20);
        FinishShard(*p, texture);
        p->m_speed = 1.0f;
        p->m_accel = 0.01f;
        p->m_alpha = 250.0f;
        p->m_randInterval = 15;
        p->m_pendingAge = 12;
        // The follow-up speed has the opposite sign, so taking it turns the spike's travel around.
        p->m_nextSpeed = -1.2f;
        p->m_nextAccel = 0.0f;
        p->m_fadeOutStart = 240 - 10;
    }
    for (int b = 60; b <= 360; b += 60) {
        // b is both the sector's end and the random range, so later shards spread wider: b = 60
        // gives 0 to 59, b = 120 gives 60 to 179. From b = 240 the sum can pass 360, and the
        // surplus is cut to exactly 360.
        int yaw = b - 60 + ActorRandom() % b;
        if (yaw > 360) yaw = 360;
        CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 240;
        p->m_flags |= 1;
        const int c = ActorRandom() % 360;
        ActorRandom();
        // Stands on a circle of radius 3.5, 20 below the ground. The angle c is independent of
        // yaw, so a shard's place does not decide where it leans.
        p->m_ownerOffset = {3.5f * GetSinByDegree(c), 20.0f, -3.5f * GetCosByDegree(c)};
        p->m_size = Percent(400, ActorRandom() % 100);
        p->m_heightSize = 20.0f;
        p->m_heading = static_cast<float>(yaw);
        p->m_pitch = 100.0f;
        FinishShard(*p, texture);
        p->m_speed = 1.5f;
        p->m_accel = 0.0f;
        p->m_alpha = 250.0f;
        p->m_randInterval = 2;
        p->m_fadeOutStart = 240 - 10;
    }
}
