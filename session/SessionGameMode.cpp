// The session's queries over the game mode's world, and its displays that
// only a running game mode shows.
#include "session/SessionGameMode.h"

#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

namespace {

CSessionGameMode* g_game = nullptr;

}  // namespace

void CSession::SetGameModeSource(CSessionGameMode* game) { g_game = game; }

CGameActor* CSession::FindActor(std::uint32_t id) const { return g_game ? g_game->FindWorldActor(id) : nullptr; }

bool CSession::IsUserActor(std::uint32_t id) const { return id != 0 && g_game && g_game->GetWorldPlayerId() == id; }

bool CSession::IsFreeAttackMap() const { return g_game && g_game->GetFreeAttackFlag() != 0; }

int CSession::GetMapFlag2() const { return g_game ? g_game->GetMapFlag2() : 0; }

void CSession::RebuildSkillTree() {
    BuildSkillTreeLists();
    GetWindowLink().SendToWindow(WID_SKILLLIST, UM_REDRAW);
    if (g_game) g_game->RelayoutBasicInfo();
}

void CSession::RefreshHpSpDisplays() {
    if (!g_game) return;
    g_game->RedrawBasicInfo();
    g_game->RefreshOwnHpGauge();
}
