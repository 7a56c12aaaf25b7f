// Map decorations and small world effects: chimney smoke, torches and the
// Christmas decoration sized by the map's effect parameters, a drifting
// firefly, spiralling motes, blowing sand, pond ripples, snow around the
// player and the coins that burst from a hit.
#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/EffectStrTable.h"

using namespace effect_kit;

namespace {

// These scripts run once per step of an effect and use m_frame to decide when to spawn primitives;
// some spawn on one frame, others at intervals. A spawned primitive gets its life, speeds, start
// offset, matrix and picture here, and its kind number selects what moves it later. A failed spawn
// is skipped without stopping the effect. Scripts that follow their owner or the player do so
// before the frame test, so the effect keeps moving on steps that spawn nothing.
constexpr int kSpriteKind = 5, kMoteKind = 7;
constexpr const char* kParticle1Spr = "이팩트\\particle1.spr";
constexpr const char* kParticle1Act = "이팩트\\particle1.act";

// The spiralling mote of ids 71 and 72.
CEffectPrimitive* SpiralMote(CEffect& effect, float widen, float rise, float turn) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kMoteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 300;
    p->m_radius = 0.1f;
    p->m_radiusSpeed = widen;
    p->m_fallSpeed = rise;
    p->m_heading = 2.0f;
    p->m_turnSpeed = turn;
    p->m_turnAccel = -0.01f;
    p->m_size = 1.2f;
    // The 2 degrees repeat m_heading, so the stored matrix and the start offset agree with the
    // heading the mote turns from.
    const C3dMatrix m = RotY(2);
    Store(p->m_matrix, m);
    p->m_ownerOffset = Around(m, p->m_radius, -30.0f);
    SetSprite(*p, kParticle1Spr, kParticle1Act);
    return p;
}

}  // namespace

bool CEffect::Script10() {
    // Reduced effects drop the coins but not the StepStr call below, and the script runs for the
    // same 100 frames either way.
    if (!g_reducedEffects && m_frame == 20) {
        for (int n = 0; n < 5; ++n) {
            CEffectPrimitive* p = SpawnPrimitive(6, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            p->m_life = 40 + ActorRandom() % 30;
            p->m_heading = static_cast<float>((ActorRandom() % 12) * 30);
            const C3dMatrix m = RotY(static_cast<int>(p->m_heading));
            Store(p->m_matrix, m);
            const float d = static_cast<float>(2 + ActorRandom() % 2);
            p->m_ownerOffset = Around(m, d);
            p->m_ownerOffset.y -= 10.0f;
            const float life = static_cast<float>(p->m_life);
            p->m_speed = Percent(50, ActorRandom() % 50);
            // The acceleration times the life is -2/7 of the speed, so a coin slows by about 29
            // percent however long it lives.
            p->m_accel = p->m_speed / life * -0.2857143f;
            p->m_fallSpeed = -static_cast<float>(50 + ActorRandom() % 100) * 0.04f;
            // Scaled by the life so that the rise is cancelled after a quarter of it: a fall speed
            // of -4 and a life of 40 give 0.4 a step, which reaches 0 after 10 steps and then
            // turns into a fall.
            p->m_fallAccel = -4.0f * p->m_fallSpeed / life;
            p->m_size = 2.0f;
            // The fade covers the last third in whole steps: a life of 40 starts fading at 27.
            p->m_fadeOutStart = p->m_life - p->m_life / 3;
            p->m_bounceSound = 1;
            p->m_frameInterval = 1;
            p->m_subCount = 2;
            p->SyncSubEntries();
            SetSprite(*p, "이팩트\\동전.spr", "이팩트\\동전.act");
        }
    }
    StepStr(0.0f, -80.0f, 0.0f);
    return m_frame < 100;
}

void CEffect::Script44() {
    FollowOwner();
    if (m_frame != 0) return;
    const int puffs = 1 + ActorRandom() % 4;
    for (int n = 0; n < puffs; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = m_life;
        // The lean of 75 to 104 degrees is drawn in its own statement, because two draws inside
        // one argument list would have no fixed order.
        const int lean = 75 + ActorRandom() % 30;
        Store(p->m_matrix, RotXThenY(lean, ActorRandom() % 360));
        p->m_ownerOffset.y = -9.0f;
        p->m_rotSpeed = 0.75f;
        p->m_speed = static_cast<float>(3 + ActorRandom() % 3) * 0.1f;
        p->m_size = 1.5f;
        p->m_fadeOutStart = p->m_life - p->m_life / 3;
        SetSprite(*p, "이팩트\\굴뚝연기.spr", "이팩트\\굴뚝연기.act");
    }
}

void CEffect::Script45() {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_flags |= 4 | 0x80;
    p->m_life = 140;
    // The effect's own life is set to match its single primitive.
    m_life = 140;
    p->m_speed = Percent(15, ActorRandom() % 35);
    p->m_heading = static_cast<float>(ActorRandom() % 360);
    p->m_pitch = static_cast<float>(ActorRandom() % 360);
    // Yaw comes first and pitch second, the reverse of RotXThenY; swapping them gives another
    // direction for the same two angles.
    C3dMatrix m = RotY(static_cast<int>(p->m_heading));
    m.RotateX(GetRadianByDegree(static_cast<int>(p->m_pitch)));
    Store(p->m_matrix, m);
    const float d = static_cast<float>(2 + ActorRandom() % 13);
    p->m_ownerOffset = Around(m, d);
    p->m_ownerOffset.y -= 10.0f;
    p->m_randInterval = 5 + ActorRandom() % 25;
    p->m_size = Percent(30, ActorRandom() % 70);
    p->m_alpha = 0.0f;
    p->m_alphaMax = 80.0f;
    p->m_alphaSpeed = 80.0f * 0.6666667f;
    p->m_useAlphaKeys = 1;
    p->m_alphaKeyIndex = 0;
    // The three key lists are read side by side: time 40 goes with value 120 and maximum 200, time
    // 100 with value 0 and maximum 80.
    p->m_alphaKeyTimes = {40.0f, 100.0f};
    p->m_alphaKeyValues = {120.0f, 0.0f};
    p->m_alphaKeyMax = {200.0f, 80.0f};
    SetSprite(*p, kParticle1Spr, kParticle1Act);
}

void CEffect::Script46() {
    ProjectOwner();
    FollowOwner();
    // Even frames from 0 to 58 spawn, which makes 30 primitives at most.
    if (m_frame > 58 || m_frame % 2 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(0, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_flags = 8;
    // Up to 99 is taken off, so the effect's life must be above 99 for the result to stay
    // positive.
    p->m_life = m_life - ActorRandom() % 100;
    p->m_speed = Percent(260, ActorRandom() % 300);
    p->m_heading = static_cast<float>(130 + ActorRandom() % 15);
    p->m_halfWidth = p->m_heightSize = 30.0f;
    const float x = static_cast<float>(ActorRandom() % 640 - 500);
    const float y = static_cast<float>(ActorRandom() % 50 - 240);
    p->m_ownerOffset = {x, y, 0.0f};
    p->m_randInterval = 10 + ActorRandom() % 10;
    p->m_alpha = 128.0f;
    p->m_fadeOutStart = p->m_life - p->m_life / 3;
    p->SetSingleTexture("effect\\sand1.bmp");
    p->m_ring[0].active = 0;
}

void CEffect::Script47() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_flags |= 0x200;
    p->m_life = m_life;
    p->m_ownerOffset.y = -10.0f;
    // The negated comparison also catches NaN. The default is written back to the parameter, so
    // the effect keeps the corrected value.
    if (!(m_param[0] > 0.0f)) m_param[0] = 1.0f;
    if (!(m_param[1] >= 1.0f)) m_param[1] = 1.0f;
    p->m_size = m_param[0];
    // The parameter is at least 1 here, so the truncated interval cannot be 0; 4.7 becomes 4.
    p->m_frameInterval = static_cast<int>(m_param[1]);
    SetSprite(*p, "이팩트\\torch_01.spr", "이팩트\\torch_01.act");
}

void CEffect::Script48() {
    const bool ripples = m_frame % 10 == 0;
    // Frame 0 runs both passes, 16 primitives; later multiples of 10 run the second pass alone,
    // since the first lays the longer-lived water.
    for (int pass = m_frame == 0 ? 0 : 1; pass < 2 && ripples; ++pass) {
        for (int k = 0; k < 8; ++k) {
            CEffectPrimitive* p = SpawnPrimitive(15, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            // Eight directions 45 degrees apart, with b a quarter turn ahead of a so that a panel
            // lies across its own direction. At distance 12.2 an octagon's half side is about
            // 5.05, so panels of half width 5 nearly close the ring.
            const int a = 45 * k + 22, b = 45 * k + 112;
            const C3dMatrix m = RotY(a);
            Store(p->m_matrix, m);
            if (pass == 0) {
                p->m_flags = 2;
                p->m_life = 130;
                p->m_ownerOffset = Around(m, 12.2f);
                p->m_ownerOffset.y -= 2.0f;
                Store(p->m_matrix2, RotY(b));
                p->m_alpha = 120.0f;
                p->m_halfWidth = 5.0f;
                p->m_heightSize = 2.7f;
                p->SetSingleTexture("effect\\pond_water.bmp");
            } else {
                p->m_life = 30;
                p->m_ownerOffset = Around(m, 13.8f);
                C3dMatrix draw;
                // The quarter turn about Z must come before the heading about Y; the other way
                // round, the panels would tip about a fixed axis instead of their own.
                draw.MakeRotationZ(GetRadianByDegree(90));
                draw.RotateY(GetRadianByDegree(b));
                Store(p->m_matrix2, draw);
                p->m_alpha = 100.0f;
                p->m_fadeOutStart = 0;
                p->m_halfWidth = 5.5f;
                p->m_heightSize = 1.0f;
                p->SetSingleTexture("effect\\alpha_down.tga");
            }
        }
    }
    if (m_frame % 20 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(12, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 25;
    p->m_radius = 13.0f;
    p->m_spread = 10.0f;
    p->m_size = 1.25f;
    p->m_pitch = 90.0f;
    p->m_radiusSpeed = 0.25f;
    // The widening speed of 0.25 loses 0.01 a step and so runs out just as the life of 25 ends.
    p->m_radiusAccel = -0.25f / 25.0f;
    p->m_alpha = 100.0f;
    p->m_fadeOutStart = 0;
    p->SetSingleTexture("effect\\alpha_center.tga");
}

void CEffect::Script71() {
    if (m_frame % 130 != 0) return;
    m_life = 200;
    if (CEffectPrimitive* p = SpiralMote(*this, 0.2f, 0.1f, 15.0f)) p->m_fallAccel = 0.005f;
}

void CEffect::Script72() {
    FollowOwner();
    if (m_frame % 10 != 0) return;
    // The life shrinks as the frame count grows: at frame 240 it becomes 260, and at frame 250
    // both numbers are 250.
    m_life = 500 - m_frame;
    CEffectPrimitive* p = SpiralMote(*this, 0.15f, 0.15f, 8.0f);
    if (!p) return;
    p->m_useRadiusKeys = 1;
    p->m_alphaKeyIndex = 0;
    p->m_alphaKeyTimes = {95.0f};
    // This value is the widening speed passed to SpiralMote with its sign reversed, so the two
    // must be changed together.
    p->m_alphaKeyValues = {-0.15f};
    p->m_alphaKeyMax = {0.0f};
}

void CEffect::Script162() {
    // Without a player the effect stays where it was.
    if (const CGameActor* player = ActorHost().GetPlayer()) m_pos = player->m_pos;
    // No flakes start during the last 160 frames; a life of 1000 spawns up to frame 839.
    if (m_life - m_frame <= 160) return;
    for (int n = 0; n < 2; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(21, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_basePos = m_pos;
        p->m_life = 320;
        const C3dMatrix m = RotY(ActorRandom() % 360);
        const float h = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
        // The distance runs from -300 to -1. A negative one points opposite to the random heading,
        // so flakes still start on every side.
        const float d = static_cast<float>(ActorRandom() % 300 - 300);
        p->m_ownerOffset = Around(m, d, h - 100.0f);
        // The heading matrix served for the start place alone; this one turns the forward axis
        // vertical for the flake's movement.
        Store(p->m_matrix, RotX(90));
        p->m_speed = -0.5f;
        p->m_accel = 0.0f;
        p->m_size = static_cast<float>(25 + ActorRandom() % 15) * 0.02f;
        p->m_rotSpeed = 0.0f;
        p->m_alpha = 0.0f;
        // A tenth of the maximum the primitive already has, so the fade-in from 0 takes ten steps.
        p->m_alphaSpeed = p->m_alphaMax * 0.1f;
        p->m_fadeOutStart = 320 - 320 / 5;
        SetSprite(*p, "이팩트\\ef_snow.spr", "이팩트\\ef_snow.act");
    }
}

void CEffect::Script165() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_flags |= 0x200;
    p->m_life = 125;
    p->m_ownerOffset.y = -10.0f;
    if (!(m_param[1] >= 1.0f)) m_param[1] = 1.0f;
    // One draw decides both size and action, which ties them together: last digits 1, 4 and 7 give
    // the tiny size, and half the digit gives the action, so 4 means size 0.01 with action 2.
    const int r = ActorRandom();
    p->m_size = (r % 10) % 3 == 1 ? 0.01f : 1.0f;
    p->m_frameInterval = static_cast<int>(m_param[1]);
    SetSprite(*p, "이팩트\\크리스마스.spr", "이팩트\\크리스마스.act");
    p->SetAction((r % 10) / 2, 1, 1);
}
