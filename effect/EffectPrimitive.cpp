/*
 * Runs what the primitive kinds share: the tie to an effect, the texture array, ageing, and the
 * choice of code that steps and draws a kind. Init ties a primitive to its effect; OnProcess then
 * makes at most one kind step a pass and reports when the primitive is over, and Render chooses by
 * the same kind tests. The tie must be cleared with AM_OWNER_GONE before the effect goes away,
 * because OnProcess and the destructor both call through it.
 */
#include "effect/EffectPrimitive.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectStandIn.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/log/Trace.h"

namespace {

// Keep these ascending: FollowsOwner searches them by halves and would miss kinds in an unsorted
// list.
constexpr int kFollowingKinds[] = {23,  28,  29,  30,  32,  35,  60,  68,  99,  104, 105, 106, 108, 109, 111, 130,
                                   131, 132, 138, 139, 144, 145, 146, 147, 149, 151, 158, 161};

// The names the stand-in kinds record under.
const char* KindName(int kind) {
    // Static, since callers keep the pointer after the return; kind must already be within 0 to
    // 169.
    static char names[kPrimitiveKindCount][12];
    char* name = names[kind];
    if (!name[0]) std::snprintf(name, sizeof names[kind], "Kind%d", kind);
    return name;
}

// An id from outside the kinds: one trace line per id, not a box inside the logic tick.
void ReportIllegalKind(int kind) {
    static std::set<int> reported;
    if (reported.insert(kind).second) Trace("Illegal Effect PrimitiveId %d\n", kind);
}

}  // namespace

CEffectPrimitive::CEffectPrimitive() = default;

CEffectPrimitive::~CEffectPrimitive() {
    if (m_owner) m_owner->SendMsg(this, AM_DROP_PRIMITIVES, 0, 0, 0);
    delete[] m_textures;
}

bool CEffectPrimitive::FollowsOwner(int kind) {
    return std::binary_search(std::begin(kFollowingKinds), std::end(kFollowingKinds), kind);
}

void CEffectPrimitive::Init(CEffect* owner, int kind, float dx, float dy, float dz) {
    m_owner = owner;
    m_kind = kind;
    m_offset.x += dx;
    m_offset.y += dy;
    m_offset.z += dz;
    if (owner) {
        m_anchor = owner->m_pos;
        m_pos = owner->m_pos;
    }
}

void CEffectPrimitive::AllocTextures() {
    delete[] m_textures;
    // Nulled first, so a count of zero leaves no freed pointer for the destructor to delete again.
    m_textures = nullptr;
    if (m_textureCount > 0) m_textures = new CTexture*[static_cast<std::size_t>(m_textureCount)]();
}

void CEffectPrimitive::SetSingleTexture(const char* name) {
    m_textureCount = 1;
    AllocTextures();
    m_textures[0] = g_texMgr.GetTexture(name, true);
}

bool CEffectPrimitive::OnProcess() {
    if (!m_owner) return false;
    // Comes before the tick test, so followers also move on passes without logic ticks.
    if (FollowsOwner(m_kind)) m_pos = m_owner->m_pos;
    if (ActorHost().LogicTicks() == 0) return true;
    if (IsRingKind(m_kind)) ProcessRings();
    else if (IsFlashKind(m_kind)) ProcessFlash();
    else if (IsBandKind(m_kind)) {
        if (!ProcessBand()) return false;
    } else if (m_kind >= 0 && m_kind < kPrimitiveKindCount) StandIn(m_owner, KindName(m_kind), m_age);
    else ReportIllegalKind(m_kind);
    // With a life of 100, the step that brings the age to 100 still returns true; the next one
    // ends it.
    return ++m_age <= m_life;
}

std::intptr_t CEffectPrimitive::SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c) {
    (void)sender, (void)a, (void)b, (void)c;
    if (message == AM_OWNER_GONE) m_owner = nullptr;
    return 0;
}

void CEffectPrimitive::Render(const C3dMatrix& view) {
    if (!m_visible) return;
    if (IsRingKind(m_kind)) RenderRings(view);
    else if (IsFlashKind(m_kind)) RenderFlash(view);
    else if (IsBandKind(m_kind)) RenderBand(view);
}
