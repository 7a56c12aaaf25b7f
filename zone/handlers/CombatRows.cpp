// The dispatch rows of the handlers of action and damage notices, skill damage, recovery and skill use on a target.
#include "game/GameMode.h"
#include "zone/ZoneRows.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

// The action notice with a length word comes under every id of the range.
#define QV_ACTION3(id) {id, &CGameMode::OnAction3, 35}
const ZoneHandlerRow kRows[] = {
    {0x008a, &CGameMode::OnAction, 29},
    {0x008b, &CGameMode::OnActorActionFixed, 23},
    {0x02e1, &CGameMode::OnAction2, 33},
    QV_ACTION3(0x03e2), QV_ACTION3(0x03e3), QV_ACTION3(0x03e4), QV_ACTION3(0x03e5), QV_ACTION3(0x03e6),
    QV_ACTION3(0x03e7), QV_ACTION3(0x03e8), QV_ACTION3(0x03e9), QV_ACTION3(0x03ea), QV_ACTION3(0x03eb),
    QV_ACTION3(0x03ec), QV_ACTION3(0x03ed), QV_ACTION3(0x03ee), QV_ACTION3(0x03ef), QV_ACTION3(0x03f0),
    QV_ACTION3(0x03f1), QV_ACTION3(0x03f2), QV_ACTION3(0x03f3), QV_ACTION3(0x03f4), QV_ACTION3(0x03f5),
    QV_ACTION3(0x03f6), QV_ACTION3(0x03f7), QV_ACTION3(0x03f8), QV_ACTION3(0x03f9), QV_ACTION3(0x03fa),
    QV_ACTION3(0x03fb), QV_ACTION3(0x03fc), QV_ACTION3(0x03fd), QV_ACTION3(0x03fe), QV_ACTION3(0x03ff),
    QV_ACTION3(0x0400), QV_ACTION3(0x0401), QV_ACTION3(0x0402), QV_ACTION3(0x0403), QV_ACTION3(0x0404),
    QV_ACTION3(0x0405), QV_ACTION3(0x0406), QV_ACTION3(0x0407), QV_ACTION3(0x0408), QV_ACTION3(0x0409),
    QV_ACTION3(0x040a), QV_ACTION3(0x040b),
    {0x0114, &CGameMode::OnSkillHit, 31},
    {0x0115, &CGameMode::OnSkillHitAt, 35},
    {0x01de, &CGameMode::OnSkillHitLarge, 33},
    {0x0117, &CGameMode::OnCellSkillCast, 18},
    {0x013d, &CGameMode::OnRecovery, 6},
    {0x0284, &CGameMode::OnEffectWithNumber, 14},
    {0x013e, &CGameMode::OnSkillCastBegin0, 24},
    {0x07fb, &CGameMode::OnSkillCastBegin1, 25},
    {0x011a, &CGameMode::OnSkillUsed, 15},
};
#undef QV_ACTION3

}  // namespace

const ZoneRowGroup g_zoneRowsCombat = zone::GroupOf(kRows);
