// Short scripts: a sound cue beside an STR animation, chat outbursts, a ring
// burst of ten ring strips, a particle storm, and the tinted afterimages a
// player leaves behind.
#include <cmath>

#include "actor/player/Afterimage.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"
#include "session/ModeMsgId.h"

namespace {

constexpr int kRingStripKind = 73, kStormKind = 127;
// At most ten strips, on frames 27-54.
constexpr int kBeatRings = 10;

}  // namespace

void CEffect::Script244() {
    if (m_frame != 0) return;
    FollowOwner();
    PlayEffectWave("effect\\sage_magic rod.wav");
}

void CEffect::Script295(int type) {
    if (m_frame != 0) return;
    ActorHost().SendModeMsg(MM_REQ_PKT_00F3, static_cast<std::uint8_t>(type), 0, 0);
}

void CEffect::Script339(const char* texture) {
    FollowOwner();
    if (m_frame == 0) m_savedValue = 0;
    if (m_frame == 20) PlayEffectWave("shellhorn_attack.wav");
    if (m_frame == 30) PlayEffectWave("effect\\EF_MagnumBreak.wav");
    if (m_frame < 25 || m_frame > 55 || m_frame % 3 != 0) return;
    // The count keeps a frame that runs twice from spawning an eleventh strip.
    if (++m_savedValue > kBeatRings) return;
    const float d = static_cast<float>(m_frame - 25);
    CEffectPrimitive* p = SpawnRingPrimitive(kRingStripKind, texture);
    if (!p) return;
    p->m_size = 5.0f;
    effect_kit::AllRingsOff(*p);
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        const int step = m_frame - 25;
        effect_kit::SetWall(ring, 360, 20.0f - 0.7f * d, 6 * step + 9 * k, 0, 5.0f + 0.2f * d,
                            2 * (35 - 4 * k - step));
        ring.facing = static_cast<std::int16_t>(k);
    }
}

void CEffect::Script665() {
    FollowOwner();
    if (m_frame != 0) return;
    const float r = m_param[0] > 1.0f ? m_param[0] : 50.0f;
    CEffectPrimitive* p = SpawnRingPrimitive(kStormKind, "effect\\썬더스톰파티클.tga");
    if (!p) return;
    p->m_size = 0.0f;
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 1.0f;
    ring.alpha = 0;
    ring.pos.x = 0.0f;
    ring.pos.y = -r;
    ring.pos.z = 0.0f;
    ring.startAngle = 0;
    ring.segValue[1] = 1.0f;
    ring.arc = static_cast<std::int16_t>(effect_kit::R(360));
    ring.segDone[0] = 0;
    ring.segDone[2] = 2;
    // The size truncated to its low byte; sizes past any map are taken as 0.
    const double whole = r < 1.0e9f ? std::trunc(static_cast<double>(r)) : 0.0;
    ring.segDone[4] = static_cast<std::uint8_t>(static_cast<std::int64_t>(whole) & 0xFF);
    for (int k = 1; k < 4; ++k) {
        p->m_ring[k].active = 1;
        p->m_ring[k].alpha = 0;
    }
}

void CEffect::LeaveAfterimage(int red, int green, int blue, int period) {
    m_pos = C3dVector{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)};
    TintOwner(red, green, blue);
    if (m_frame == 9998) m_frame = 0;
    if (m_frame % period != 0) return;
    const auto* player = dynamic_cast<const CPlayerActor*>(m_owner);
    if (!player) return;
    auto* copy = new CPlayerAfterimage(*player);
    copy->SendMsg(this, 0, static_cast<int>(m_pos.x), static_cast<int>(m_pos.y), static_cast<int>(m_pos.z));
    ActorHost().AddWorldObject(copy);
}

void CEffect::Script617() { LeaveAfterimage(155, 155, 255, 20); }

void CEffect::Script752() { LeaveAfterimage(225, 225, 255, 10); }
