// The dispatch rows of the handlers of instance dungeons, look changes, ground units, selection lists and sounds.
#include "game/GameMode.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

using G = CGameMode;

constexpr ZoneHandlerRow kLooksRows[] = {
    // instance dungeon status and equipment-window publicity
    {0x02cb, &G::OnMemorialDunWaiting, 65}, {0x02cc, &G::OnMemorialDunRank, 4}, {0x02cd, &G::OnMemorialDunInfo, 71},
    {0x02ce, &G::OnMemorialDunNotice, 10}, {0x02d5, &G::OnMemorialDunError, 2}, {0x02d9, &G::OnConfigValue, 10},
    {0x02da, &G::OnEquipWndPublic, 3},
    // look change, timed pose, ground units and effect lines
    {0x01d7, &G::OnLookChange, 11}, {0x01d2, &G::OnActorTimedPose, 10}, {0x01c9, &G::OnSkillUnitEntry2, 97},
    {0x01cf, &G::OnEffectLines, 28},
    // selection lists, text input, sounds, account names, friend list and notices
    {0x01cd, &G::OnSelectList, 30}, {0x0442, &G::OnSelectList2, 8}, {0x01d4, &G::OnNpcInputText, 6},
    {0x01d3, &G::OnSound, 35}, {0x01e0, &G::OnAccountName, 30}, {0x0201, &G::OnFriendList, 4},
    {0x01c7, &G::OnNoPacketEncryption, 2}, {0x01cc, &G::OnIgnoredLooks, 9},
};

}  // namespace

const ZoneRowGroup g_zoneRowsLooks = zone::GroupOf(kLooksRows);
