// The session's queries over the game mode's world, and its displays that
// only a running game mode shows.
#include "session/GameLink.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

CGameActor* CSession::FindActor(std::uint32_t id) const { return FindWorldActor(id); }

bool CSession::IsUserActor(std::uint32_t id) const { return id != 0 && GetWorldPlayerId() == id; }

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
