#include "effect/Effect.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "actor/ActorHost.h"
#include "effect/EffectLifeTable.h"
#include "platform/log/Trace.h"

namespace {

// The ids stepped on every pass, also on passes without logic ticks (their frames count drawn frames).
constexpr int kStepsWithoutTicks[] = {
    25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320, 325, 328, 362, 397,
    398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472, 473, 488, 489, 490, 503, 504, 506, 523,
    524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 590, 603, 629, 678, 679, 680, 755, 757,
    788, 789, 790, 826, 833, 837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920, 932, 940};

bool StepsWithoutTicks(int effectId) {
    return std::binary_search(std::begin(kStepsWithoutTicks), std::end(kStepsWithoutTicks), effectId);
}

constexpr int kBlock300First = 300;
constexpr int kBlock300Last = 373;
constexpr int kBlock491First = 491;

// The three floats a message value points to.
C3dVector VectorAt(std::intptr_t value) {
    const auto* v = reinterpret_cast<const float*>(value);
    return {v[0], v[1], v[2]};
}

constexpr std::intptr_t kPresetColour = 0xFFFF;
constexpr std::intptr_t kPresetFlicker = 0xFFFE;
constexpr std::int32_t kMaxLevel = 50;

}  // namespace

CEffect::CEffect() = default;

CEffect::~CEffect() {
    DropPrimitives();
    if (m_owner) m_owner->SendMsg(this, AM_EFFECT_ENDED, 0, 0, 0);
}

void CEffect::Init(CRenderObject* owner, int effectId, float dx, float dy, float dz) {
    m_effectId = effectId;
    m_owner = owner;
    if (owner) {
        m_pos = owner->m_pos;
        m_direction = owner->m_angle;
    }
    // Ids come from the server: one outside the table gets a short life of its own.
    m_life = effectId >= 0 && effectId < kEffectLifeCount ? EffectLifeOf(effectId) : kUnlistedEffectLife;
    m_target = {dx, dy, dz};
    ChooseStr();
}

bool CEffect::OnProcess() {
    if (!m_owner) return false;
    const bool ticked = ActorHost().LogicTicks() > 0;
    if (!ticked && !StepsWithoutTicks(m_effectId)) return true;
    // Drawing modifiers an effect sets on its owner last until the owner has been drawn once.
    if (ticked && m_owner->m_lookReset == 1) {
        m_owner->m_lookFlags = 0;
        m_owner->m_lookReset = 0;
    }
    if (m_effectId >= kBlock300First && m_effectId <= kBlock300Last) {
        ProcessIdBlock300();
    } else if (m_effectId >= kBlock491First) {
        ProcessIdBlock491();
    } else if (!ProcessCase()) {
        return false;
    }
    ++m_frame;
    return m_frame < m_life;
}

void CEffect::ReportInvalidId() const {
    static std::set<int> reported;
    if (reported.insert(m_effectId).second) Trace("Invalid Effect Id %d\n", m_effectId);
}

void CEffect::DropPrimitives() {
    // Taken out first: a primitive told its owner is gone may answer with AM_DROP_PRIMITIVES.
    std::vector<CSceneObject*> primitives;
    primitives.swap(m_primitives);
    for (CSceneObject* primitive : primitives) primitive->SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
}


std::intptr_t CEffect::SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                               std::intptr_t c) {
    switch (message) {
    case AM_SET_TARGET_POS:
        if (a) m_target = VectorAt(a);
        if (b) m_velocity = VectorAt(b);
        break;
    case AM_OWNER_GONE: m_owner = nullptr; break;
    case AM_DROP_PRIMITIVES:
        if (a) {
            DropPrimitives();
        } else {
            const auto it = std::find(m_primitives.begin(), m_primitives.end(), sender);
            if (it != m_primitives.end()) m_primitives.erase(it);
        }
        break;
    case AM_EFFECT_PRESET: ApplyPreset(a, b, c); break;
    case AM_SET_EFFECT_PARAMS:
        if (a) std::copy_n(reinterpret_cast<const float*>(a), 4, m_param);
        break;
    case AM_HELD_EFFECT_PARAM: m_life = static_cast<std::int32_t>(a); break;
    default: break;
    }
    return 0;
}

void CEffect::ApplyPreset(std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (a == kPresetColour) {
        switch (b) {
        case 128: m_pos = {250.0f, 150.0f, 150.0f}; break;
        case 130:
        case 250: m_pos = {200.0f, 200.0f, 0.0f}; break;
        case 169: m_pos = {180.0f, 180.0f, 250.0f}; break;
        case 243:
            m_pos = {250.0f, 250.0f, 250.0f};
            m_life = static_cast<std::int32_t>(c);
            break;
        case 792:
        case 824:
        case 925: m_pos = {250.0f, 250.0f, 250.0f}; break;
        default: break;
        }
        return;
    }
    if (a == kPresetFlicker) {
        if (b == 128) m_pos = {-1.0f, -1.0f, -1.0f};
        else if (b == 130) m_pos = {-2.0f, -2.0f, -2.0f};
        return;
    }
    m_level = a > kMaxLevel ? kMaxLevel : static_cast<std::int32_t>(a);
}
