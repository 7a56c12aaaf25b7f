/*
 * Launches and ends effects on actors, plays waves, starts the quake and works out monster actions
 * for the combat handlers. The effect helpers build on one launcher that accepts a null actor, so
 * the aimed forms test its result before sending a point. Sounds and quakes reach an optional
 * sink, held in one file-wide pointer, before they reach the engine.
 */
#include "zone/handlers/CombatSupport.h"

#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/ActorHost.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"

namespace combat {

namespace {

CombatEventSink g_sink = nullptr;

}  // namespace

void SetCombatEventSink(CombatEventSink sink) { g_sink = sink; }

CSceneObject* Effect(CGameActor* on, int effectId) { return on ? on->LaunchEffect(effectId) : nullptr; }

CSceneObject* EffectAimed(CGameActor* on, int effectId, const C3dVector& at) {
    CSceneObject* effect = Effect(on, effectId);
    C3dVector point = at;
    // The point is a local, so the address sent is valid only until this function returns.
    if (effect) effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&point), 0, 0);
    return effect;
}

CSceneObject* EffectGivenId(CGameActor* on, int effectId, std::uint32_t id) {
    CSceneObject* effect = Effect(on, effectId);
    // The id goes as the target's y, as the scripts read it, and exactly as the third value.
    C3dVector point{};
    // A float holds whole numbers exactly only up to 16777216: id 16777217 would arrive as
    // 16777216, hence the exact copy in the third value.
    point.y = static_cast<float>(id);
    if (effect)
        effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&point), 0,
                        static_cast<std::intptr_t>(id));
    return effect;
}

void EndEffect(CGameActor* on, int effectId) {
    if (on) on->SendMsg(nullptr, AM_END_EFFECT, effectId, 0, 0);
}

void EndAllEffects(CGameActor* on, int effectId) {
    // Bounded: an actor that ignores the message would otherwise never stop carrying the id.
    for (std::size_t n = on ? on->m_effects.size() : 0; n > 0 && on->HasEffect(effectId); --n) EndEffect(on, effectId);
}

void Sound(const char* fileName, float x, float y, float z) {
    if (g_sink) {
        std::string event = std::string("sound ") + fileName;
        // The position is left out of the event text when all three offsets are zero; 12.7 is
        // written as 12, since the cast drops the fraction.
        if (x != 0.0f || y != 0.0f || z != 0.0f)
            event += " @" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "," +
                     std::to_string(static_cast<int>(z));
        g_sink(event.c_str());
    }
    CSoundMgr::PlayWave(fileName, x, y, z, 250.0f, 40.0f, 1.0f);
}

void Shake(CGameMode& mode) {
    if (g_sink) g_sink("shake");
    mode.SendMsg(MM_START_QUAKE, 0, 0, 0);
}

int MonsterAction(CGameActor* source, int skillId, bool apply) {
    if (!source) return -1;
    const char* name = g_session.GetJobResName(source->GetJob());
    int action = -1, loopType = 0;
    g_session.GetMonsterSkillInfo(name ? name : "", skillId, action, loopType);
    // The action starts at -1, so a lookup that leaves it untouched also ends here.
    if (action <= 0) return -1;
    // Table actions count from 1 and each spans 8 action numbers: action 3 gives 16.
    if (apply) source->SetAction((action - 1) * 8, 1, loopType == 0 ? 1 : 0);
    return action;
}

C3dVector CellPosition(const CGameMode& mode, int x, int y) {
    C3dVector p{};
    mode.CellToWorld(x, y, &p.x, &p.z);
    const CWorld* world = mode.GetWorld();
    if (world && world->m_attr) p.y = world->m_attr->GetHeight(p.x, p.z);
    return p;
}

void Anchor(int effectId, int frames, const C3dVector& at) { ActorHost().LaunchEffectAtPos(at, effectId, frames); }

}  // namespace combat
