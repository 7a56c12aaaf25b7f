// The song scripts: the light wedges aimed at the target (854, 858, 863), the
// notes drifting after them, the note hovering over the owner (856, 860) and
// the rain of lightning sparks or stone fragments (857, 944).
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"

namespace {

constexpr int kWedgeKind = 154;
constexpr int kNoteKind = 155;
constexpr int kHoverKind = 156;
constexpr int kPieceKind = 157;

// A primitive of the kind at the effect, additive, living with it, with the one texture and every record
// off; the size is set to 0 unless kept. Null when none is made.
CEffectPrimitive* SpawnAdditive(CEffect& e, int kind, const char* texture, bool keepSize = false) {
    CEffectPrimitive* p = e.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = e.m_life;
    p->SetSingleTexture(texture);
    if (!keepSize) p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    return p;
}

float Wrapped(int degrees) { return static_cast<float>(WrapDegree(degrees)); }

// The heading H from the effect towards its target, a whole degree 0-359.
int HeadingToTarget(const CEffect& e) {
    std::int16_t heading = 0;
    AngleOfVector(e.m_target.x - e.m_pos.x, e.m_target.z - e.m_pos.z, heading);
    return WrapDegree(heading);
}

}  // namespace

void CEffect::Script854(int type, const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnAdditive(*this, kWedgeKind, texture, true);
    if (!p) return;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.segValue[0] = 50.0f;
    ring.height = 5.0f;
    ring.tilt = static_cast<std::int16_t>(HeadingToTarget(*this));
    ring.alpha = 0;
    ring.segDone[0] = static_cast<std::uint8_t>(type);
}

void CEffect::Script854B(const char* texture, int type) {
    FollowOwner();
    if (m_frame >= 30 || m_frame % 10 != 0) return;
    CEffectPrimitive* p = SpawnAdditive(*this, kNoteKind, texture);
    if (!p) return;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.height = 0.8f + 0.01f * static_cast<float>(ActorRandom() % 21);
    ring.radius = 3.0f + 0.1f * static_cast<float>(ActorRandom() % 21);
    const int heading = HeadingToTarget(*this);
    ring.tilt = static_cast<std::int16_t>(heading);
    ring.pos = {0.0f, -5.0f, 0.0f};
    ring.pointA = {0.0f, -5.0f, 0.0f};
    for (const int k : {0, 5}) {
        float* note = &ring.segValue[k];
        note[0] = Wrapped(heading);
        note[1] = Wrapped(heading + ActorRandom() % 91 - 45);
        note[2] = Wrapped(heading + ActorRandom() % 91 - 45);
        note[3] = 180.0f;
        note[4] = 180.0f;
    }
    ring.segValue[12] = ring.segValue[13] = 0.0f;
    ring.segDone[0] = static_cast<std::uint8_t>(type);
}

void CEffect::Script856(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnAdditive(*this, kHoverKind, texture);
    if (!p) return;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.radius = 6.0f;
    ring.segValue[8] = 0.0f;
    ring.alpha = 120;
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.pos.y = m_pos.y - 6.0f;
    ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
    ring.arc = 45;
    ring.segDone[0] = 0;
    ring.segDone[1] = type == 1 ? 1 : 0;
}

void CEffect::Script857(const char* texture, int type) {
    (void)type;
    FollowOwner();
    if (m_frame >= 1000 || m_frame % 10 != 0) return;
    CEffectPrimitive* p = SpawnAdditive(*this, kPieceKind, texture);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.height = 2.5f + 0.01f * static_cast<float>(ActorRandom() % 51);
        ring.radius = 7.0f + 0.1f * static_cast<float>(ActorRandom() % 31);
        ring.age = 0;
        ring.arc = static_cast<std::int16_t>(ActorRandom() % 360);
        ring.segValue[0] = static_cast<float>(ActorRandom() % 33);
        ring.pointA.y = static_cast<float>(ActorRandom() % 21 - 80);
        ring.alpha = 0;
        ring.segDone[0] = static_cast<std::uint8_t>(ActorRandom() % 3);
    }
}
