/*
 * Carries an effect from launch to removal: Init copies the owner's position and angle and sets
 * the life, then OnProcess runs one script step at a time until m_frame reaches m_life. SendMsg
 * can change the target, parameters, life or preset between steps. The owner is only borrowed:
 * AM_OWNER_GONE nulls the pointer, and the next step then ends the effect.
 */
#include "effect/Effect.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "actor/ActorHost.h"
#include "effect/EffectLaunchRules.h"
#include "platform/log/Trace.h"

namespace {

// The three floats a message value points to.
C3dVector VectorAt(std::intptr_t value) {
    const auto* v = reinterpret_cast<const float*>(value);
    return {v[0], v[1], v[2]};
}

// This and the next value mark a preset family in the first argument, so both are tested before
// the level clamp, which would turn them into level 50.
constexpr std::intptr_t kPresetColour = 0xFFFF;
constexpr std::intptr_t kPresetFlicker = 0xFFFE;
constexpr std::int32_t kMaxLevel = 50;

}  // namespace

CEffect::CEffect() = default;

CEffect::~CEffect() {
    DropPrimitives();
    ClearOwnerColor();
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
    m_life = LaunchLife(effectId);
    m_target = {dx, dy, dz};
    ChooseStr();
}

bool CEffect::OnProcess() {
    if (!m_owner) return false;
    const int ticks = ActorHost().LogicTicks();
    const bool ticked = ticks > 0;
    // A pass that is skipped keeps the effect alive without counting a frame.
    if (!StepsOnPass(m_effectId, ticks)) return true;
    // Drawing modifiers an effect sets on its owner last until the owner has been drawn once.
    if (ticked && m_owner->m_lookReset == 1) {
        m_owner->m_lookFlags = 0;
        m_owner->m_lookReset = 0;
    }
    const EffectBlock block = DispatchBlockOf(m_effectId);
    if (block == EffectBlock::Block300) {
        // The block's result is dropped, so these ids end through m_life or a lost owner.
        ProcessIdBlock300();
    } else if (block == EffectBlock::Block491) {
        ProcessIdBlock491();
    } else if (!ProcessCase()) {
        return false;
    }
    // Counted after the script, so the first step sees frame 0. With m_life 3 the steps return
    // true, true, false: three steps run.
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
    // Walks the local list, so an answer that edits m_primitives cannot invalidate this loop.
    for (CSceneObject* primitive : primitives) primitive->SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
}


std::intptr_t CEffect::SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                               std::intptr_t c) {
    switch (message) {
    case AM_SET_TARGET_POS:
        if (a) m_target = VectorAt(a);
        if (b) m_velocity = VectorAt(b);
        m_targetActorId = static_cast<std::uint32_t>(c);
        break;
    case AM_OWNER_GONE: m_owner = nullptr; break;
    case AM_DROP_PRIMITIVES:
        if (a) {
            DropPrimitives();
        } else {
            // A primitive leaving by itself is only unlisted and gets no message back; an unlisted
            // sender changes nothing.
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
    // Only the upper end is limited: 73 becomes 50, while 12 stays 12.
    m_level = a > kMaxLevel ? kMaxLevel : static_cast<std::int32_t>(a);
}
