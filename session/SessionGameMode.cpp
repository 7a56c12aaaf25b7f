// The session's queries over the game mode's world, and its displays that
// only a running game mode shows.
#include "actor/GameActor.h"
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

CGameActor* CSession::FindActor(std::uint32_t id) const { return FindWorldActor(id); }

bool CSession::IsUserActor(std::uint32_t id) const {
    const CGameActor* player = GetWorldPlayer();
    return id != 0 && player && player->m_id == id;
}

bool CSession::IsMonsterActor(const CGameActor* actor) {
    if (!actor) return false;
    const int job = actor->GetJob();
    return job >= 1001 && job <= 3999 && !(job >= 2114 && job <= 2125) && actor->m_objectType != 9;
}

bool CSession::IsFreeAttackMap() const { return GetWorldFreeAttackFlag() != 0; }

int CSession::GetMapFlag2() const { return GetWorldMapFlag2(); }

void CSession::RebuildSkillTree() {
    BuildSkillTreeLists();
    SendToOpenWindow(WID_SKILLLIST, UM_REDRAW);
    RelayoutBasicInfoWnd();
}

void CSession::RefreshHpSpDisplays() {
    RedrawBasicInfoWnd();
    RefreshOwnHpGauges();
}
