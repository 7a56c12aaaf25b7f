// The steps every effect script is built from: spawning primitives, following
// the owner, sounds at the effect, the owner's tint and drawing modifiers and
// the screen quake.
#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/render/Renderer.h"
#include "session/ModeMsgId.h"

namespace {

// Where a modifier keeps its argument on the owner; null for a modifier without one here.
std::uint8_t* ModifierArg(CRenderObject& owner, std::uint32_t bit) {
    switch (bit) {
    case 0x10: return &owner.m_lookScaleIndex;
    case 0x400: return &owner.m_lookGrowIndex;
    case 0x2:
    case 0x800:
    case 0x80000: return &owner.m_lookRingAlpha;
    case 0x4000:
    case 0x20000:
    case 0x40000: return &owner.m_lookColorLevel;
    default: return nullptr;
    }
}

}  // namespace

CEffectPrimitive* CEffect::SpawnPrimitive(int kind, float dx, float dy, float dz) {
    auto* primitive = new CEffectPrimitive;
    primitive->Init(this, kind, dx, dy, dz);
    m_primitives.push_back(primitive);
    ActorHost().AddWorldObject(primitive);
    // Without a world the host deletes it at once, and its end unlinks it here.
    m_lastPrimitive = !m_primitives.empty() && m_primitives.back() == primitive ? primitive : nullptr;
    return m_lastPrimitive;
}

void CEffect::FollowOwner() {
    if (m_owner) m_pos = m_owner->m_pos;
}

void CEffect::SaveOwnerColor(int red, int green, int blue) {
    if (!m_owner) return;
    m_owner->SendMsg(nullptr, AM_SAVE_COLOR, red, green, blue);
    m_holdsOwnerColor = true;
}

void CEffect::ClearOwnerColor() {
    if (!m_owner || !m_holdsOwnerColor) return;
    m_owner->SendMsg(nullptr, AM_CLEAR_SAVED_COLOR, 0, 0, 0);
    m_holdsOwnerColor = false;
}

void CEffect::ProjectOwner() {
    const C3dMatrix* view = ActorHost().GetViewMatrix();
    if (!m_owner || !view || !g_renderer) return;
    TLVertex at{};
    g_renderer->ProjectVertex(m_owner->m_pos, *view, at);
    m_strScreenX = at.x;
    m_strScreenY = at.y;
}

void CEffect::PlayEffectWave(const char* fileName, float height) {
    const CGameActor* player = ActorHost().GetPlayer();
    const C3dVector listener = player ? player->m_pos : m_pos;
    ActorHost().PlayWave(fileName, C3dVector{m_pos.x - listener.x, height, m_pos.z - listener.z});
}

void CEffect::PlayWaveAtListener(const char* fileName) { ActorHost().PlayWave(fileName, C3dVector{}); }

void CEffect::TintOwner(int red, int green, int blue) {
    if (m_owner) m_owner->SetColor(-1, red, green, blue);
}

bool CEffect::SetOwnerModifier(std::uint32_t bit) {
    if (!m_owner || (m_owner->m_lookFlags & bit) != 0) return false;
    m_owner->m_lookFlags += bit;
    return true;
}

bool CEffect::SetOwnerModifierStep(std::uint32_t bit, int step) {
    if (!SetOwnerModifier(bit)) return false;
    m_owner->m_lookLevel = static_cast<std::int16_t>(step);
    return true;
}

bool CEffect::SetOwnerModifierArg(std::uint32_t bit, int arg) {
    if (!SetOwnerModifier(bit)) return false;
    if (std::uint8_t* slot = ModifierArg(*m_owner, bit)) *slot = static_cast<std::uint8_t>(arg);
    return true;
}

void CEffect::Quake(bool longQuake) { ActorHost().SendModeMsg(MM_START_QUAKE, longQuake ? 0 : 1, 0, 0); }
