// The dispatch rows of the handlers of vending and buying stores, guilds, pets, homunculi and mercenaries.
#include "game/GameMode.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

using G = CGameMode;
// Each row ties a packet id to its handler and a byte count. For the homunculus and mercenary rows
// the count reaches the end of the last field read: OnHomunInfo reads an i16 at 69, which makes
// 71, and OnMercInfo one at 78, which makes 80. Those handlers don't check a length themselves, so
// a new field at the end needs a larger count here. Rows with 4 are mostly lists. Some handlers
// serve two ids, such as 0x0133 and 0x0800. The rows stand by subject, not in id order, so a
// search can't rely on sorting.
const ZoneHandlerRow kDealingsRows[] = {
    // cart and vending shops
    {0x0121, &G::OnCartInfo, 14}, {0x0123, &G::OnCartStackList, 4}, {0x01ef, &G::OnCartStackList2, 4},
    {0x02e9, &G::OnCartStackList3, 4}, {0x0122, &G::OnCartEquipList, 4}, {0x0297, &G::OnCartEquipList2, 4},
    {0x02d2, &G::OnCartEquipList3, 4}, {0x0124, &G::OnCartItemAdded, 21}, {0x0125, &G::OnCartItemRemoved, 8},
    {0x012b, &G::OnCartOff, 2}, {0x012c, &G::OnCartAddFailed, 3}, {0x012d, &G::OnOpenShopSetup, 4},
    {0x0131, &G::OnShopSign, 86}, {0x0132, &G::OnShopSignOff, 6}, {0x0133, &G::OnPlayerShopItems, 12},
    {0x0800, &G::OnPlayerShopItems, 12}, {0x0135, &G::OnShopPurchaseResult, 7}, {0x0136, &G::OnOwnShopItems, 8},
    {0x0137, &G::OnOwnShopSold, 6},
    // buying stores
    {0x0810, &G::OnOpenBuyingStoreSetup, 3}, {0x0812, &G::OnBuyingStoreOpenFailed, 8},
    {0x0813, &G::OnOwnBuyingStore, 12}, {0x0814, &G::OnBuyingStoreSign, 86}, {0x0816, &G::OnBuyingStoreSignOff, 6},
    {0x0818, &G::OnPlayerBuyingStore, 16}, {0x081a, &G::OnBuyingStoreClosed, 4},
    {0x081b, &G::OnOwnBuyingStoreBought, 10}, {0x081c, &G::OnSoldToBuyingStore, 10},
    {0x0824, &G::OnBuyingStoreSellFailed, 6},
    // guild information, members, positions and expulsions
    {0x0150, &G::OnGuildInfo, 110}, {0x01b6, &G::OnGuildInfo2, 114}, {0x016c, &G::OnMyGuildBasic, 43},
    {0x014e, &G::OnMyGuildRight, 6}, {0x0152, &G::OnGuildEmblem, 12}, {0x014c, &G::OnGuildRelations, 4},
    {0x0184, &G::OnGuildRelationRemoved, 10}, {0x0185, &G::OnGuildRelationAdded, 34},
    {0x0154, &G::OnGuildMembers, 4}, {0x0182, &G::OnGuildMemberAdded, 106}, {0x016d, &G::OnGuildMemberOnline, 14},
    {0x01f2, &G::OnGuildMemberOnline2, 20}, {0x0156, &G::OnGuildMemberPositions, 4},
    {0x0166, &G::OnGuildPositionNames, 4}, {0x0160, &G::OnGuildPositions, 4},
    {0x0174, &G::OnGuildPositionsChanged, 4}, {0x0163, &G::OnGuildExpelList, 4},
    {0x015a, &G::OnGuildMemberLeft, 66}, {0x015c, &G::OnGuildMemberExpelled, 90},
    {0x015e, &G::OnGuildDisbandResult, 6}, {0x015f, &G::OnGuildDisbandReason, 42}, {0x0162, &G::OnGuildSkills, 6},
    {0x0158, &G::OnGuildIgnored, 4}, {0x0164, &G::OnGuildIgnored, 4},
    // guild requests, alliances, notices, chat and money
    {0x0167, &G::OnGuildCreateResult, 3}, {0x0169, &G::OnGuildJoinResult, 3}, {0x016a, &G::OnGuildInvitation, 30},
    {0x0171, &G::OnGuildAllianceRequest, 30}, {0x0173, &G::OnGuildAllianceResult, 3},
    {0x0181, &G::OnGuildOppositionResult, 3}, {0x016f, &G::OnGuildNotice, 182}, {0x017f, &G::OnGuildChat, 4},
    {0x01b8, &G::OnGuildZellResult, 3},
    // pets
    {0x01a2, &G::OnPetInfo, 37}, {0x01a4, &G::OnPetState, 11}, {0x01a6, &G::OnPetEggList, 4},
    {0x01a3, &G::OnFoodResult, 5}, {0x022f, &G::OnFoodResult, 5}, {0x01aa, &G::OnPetEmotion, 10},
    // homunculus and mercenary
    {0x022e, &G::OnHomunInfo, 71}, {0x0230, &G::OnHomunState, 12}, {0x07db, &G::OnHomunParam, 8},
    {0x029b, &G::OnMercInfo, 80}, {0x02a2, &G::OnMercParam, 8},
};

}  // namespace

// This stands outside the unnamed namespace because it is the table's only way out of the file. A
// const at namespace scope stays private to its file unless declared extern beforehand, so that
// declaration must remain visible here. The table has static storage, so a pointer to it would
// stay valid.
const ZoneRowGroup g_zoneRowsDealings = zone::GroupOf(kDealingsRows);
