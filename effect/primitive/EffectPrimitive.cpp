/*
 * Drives one effect primitive by looking up its kind in the dispatch table and calling that kind's
 * process and render routines. Init ties it to an effect and a start position; after that each
 * OnProcess pass may follow the effect, run the kind's tick and advance the age, and Render only
 * draws. The owner pointer links the two lifetimes: losing it ends the primitive at its next pass,
 * and the destructor uses it to report back to the effect.
 */
#include "effect/primitive/EffectPrimitive.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/log/Trace.h"

namespace {

// Keep this list in ascending order: FollowsOwner searches it with a binary search, which can miss
// kinds in an unsorted list.
constexpr int kFollowingKinds[] = {23,  28,  29,  30,  32,  35,  60,  68,  99,  104, 105, 106, 108, 109, 111, 130,
                                   131, 132, 138, 139, 144, 145, 146, 147, 149, 151, 158, 161};
// The status icon (kind 0) and kind 16 in its every-pass mode run on passes without ticks.
constexpr int kStatusIconMode = 'b';
constexpr int kEveryPassMode = 'c';
// A kind without routines: one trace line per kind, not a box inside the logic tick.
void ReportIllegalKind(int kind) {
    static std::set<int> reported;
    if (!reported.insert(kind).second) return;
    char text[128];
    std::snprintf(text, sizeof text, "Illegal Effect PrimitiveId %d\n", kind);
    Trace("%s", text);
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
    m_offset.x += dx;
    m_offset.y += dy;
    m_offset.z += dz;
    m_kind = kind;
    if (owner) {
        m_basePos = owner->m_pos;
        m_pos = m_basePos;
    }
}

void CEffectPrimitive::AllocTextures() {
    delete[] m_textures;
    m_textures = nullptr;
    // The trailing parentheses null every slot, which lets TextureAt fall back to the blank
    // texture for slots not filled yet.
    if (m_texCount > 0) m_textures = new CTexture*[static_cast<std::size_t>(m_texCount)]();
}

void CEffectPrimitive::SetSingleTexture(const char* name) {
    m_texCount = 1;
    AllocTextures();
    m_textures[0] = g_texMgr.GetTexture(name, true);
}

CTexture* CEffectPrimitive::TextureAt(int index) const {
    if (!m_textures || index < 0 || index >= m_texCount || !m_textures[index]) return &g_blankTexture;
    return m_textures[index];
}

bool CEffectPrimitive::OnProcess() {
    if (!m_owner) return false;
    // The signed cast matters: a stored byte of 200 reads as -56 and so fails the kind 0
    // comparison.
    const auto mode = static_cast<std::int8_t>(m_ring[0].active);
    const bool everyPass = (m_kind == 0 && mode >= kStatusIconMode) || (m_kind == 16 && mode == kEveryPassMode);
    if (!everyPass) {
        if (FollowsOwner(m_kind)) m_pos = m_owner->m_pos;
        // Without a tick the primitive stays alive but does not age, though a following kind has
        // already moved with its effect.
        if (ActorHost().LogicTicks() == 0) return true;
    }
    if (const PrimitiveKindEntry* entry = KindEntry(m_kind)) {
        if (entry->process) {
            const bool goesOn = (this->*entry->process)();
            if (entry->mayEnd && !goesOn) return false;
        }
    } else {
        ReportIllegalKind(m_kind);
    }
    // The age rises before the comparison: from age 0 with a life of 100, a hundred counted passes
    // return true and the next returns false.
    return ++m_age <= m_life;
}

void CEffectPrimitive::PrefetchStep(int stage) const {
    const void* lines[kPrefetchLines];
    const int n = PrefetchAddresses(stage, lines);
    for (int i = 0; i < n; ++i) __builtin_prefetch(lines[i]);
}

int CEffectPrimitive::PrefetchAddresses(int stage, const void* out[kPrefetchLines]) const {
    if (stage == 0) {
        const char* ring = reinterpret_cast<const char*>(&m_ring[0]);
        out[0] = ring;
        out[1] = ring + 64;
        out[2] = &m_sub;
        return 3;
    }
    if (m_subCount < 2) return 0;
    const PrimitiveSubEntry* block = m_sub.BlockOf(0);
    if (!block) return 0;
    // Capping at one block keeps the loop below within the kPrefetchLines slots of out, however
    // long the trail is.
    const std::size_t bytes =
        std::min<std::size_t>(static_cast<std::size_t>(m_subCount), m_sub.kBlock) * sizeof(PrimitiveSubEntry);
    const char* at = reinterpret_cast<const char*>(block);
    int n = 0;
    for (std::size_t offset = 0; offset < bytes; offset += 64) out[n++] = at + offset;
    return n;
}

std::intptr_t CEffectPrimitive::SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c) {
    (void)sender, (void)a, (void)b, (void)c;
    // With the pointer cleared, the destructor no longer messages the effect.
    if (message == AM_OWNER_GONE) m_owner = nullptr;
    return 0;
}

void CEffectPrimitive::Render(const C3dMatrix& view) {
    if (!m_visible || !g_renderer) return;
    const PrimitiveKindEntry* entry = KindEntry(m_kind);
    if (entry && entry->render) (this->*entry->render)(view);
}
