// The actor an id kept in an effect's float fields names.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "session/Session.h"

CGameActor* ActorOfFloatId(const CEffect* owner, float id) {
    if (!(id >= 0.0f && id < 4294967296.0f)) return nullptr;
    std::uint32_t whole = static_cast<std::uint32_t>(id);
    if (owner && owner->m_targetActorId != 0 && static_cast<float>(owner->m_targetActorId) == id)
        whole = owner->m_targetActorId;
    if (whole == static_cast<std::uint32_t>(g_session.m_userActorId)) return ActorHost().GetPlayer();
    return ActorHost().FindActor(whole);
}
