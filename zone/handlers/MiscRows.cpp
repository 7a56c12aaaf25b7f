// The dispatch rows of the handlers of rankings, battlefield notices, personal requests, name replies and billing.
#include "game/GameMode.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

using G = CGameMode;

constexpr ZoneHandlerRow kMiscRows[] = {
    // rankings, MVP notices and the user count
    {0x0219, &G::OnRankBlacksmith, 282}, {0x021a, &G::OnRankAlchemist, 282}, {0x0226, &G::OnRankKickfist, 282},
    {0x0282, &G::OnRankByType, 284}, {0x021b, &G::OnRankPointBlacksmith, 10}, {0x021c, &G::OnRankPointAlchemist, 10},
    {0x0224, &G::OnRankPointKickfist, 10}, {0x0280, &G::OnRankPointByType, 12}, {0x010a, &G::OnMvpItem, 4},
    {0x010b, &G::OnMvpExp, 6}, {0x010c, &G::OnMvpEffect, 6}, {0x010d, &G::OnMvpItemTooHeavy, 2},
    {0x00c2, &G::OnUserCount, 6},
    // battlefield notices, sign styles, progress bar and skill cooldowns
    {0x02dd, &G::OnBattleSide, 32}, {0x02de, &G::OnBattleScore, 6}, {0x02df, &G::OnBattleMemberPos, 36},
    {0x02e0, &G::OnBattleMemberHp, 34}, {0x02ef, &G::OnSignStyle, 8}, {0x02f0, &G::OnProgressBar, 10},
    {0x02f2, &G::OnProgressBarEnd, 2}, {0x043d, &G::OnSkillCooldown, 8}, {0x043e, &G::OnSkillCooldownList, 4},
    {0x02d3, &G::OnItemBound, 4},
    // personal requests, announcement balloons and target stats
    {0x01e2, &G::OnMarriageRequest, 34}, {0x01f6, &G::OnAdoptionRequest, 34}, {0x0253, &G::OnRequest119, 3},
    {0x0285, &G::OnQuizBalloon, 6}, {0x020e, &G::OnMissionBalloon, 32}, {0x0214, &G::OnTargetStats, 42},
    // name replies
    {0x0095, &G::OnActorName, 30}, {0x0194, &G::OnCharName, 30}, {0x0195, &G::OnActorNameFull, 102},
    {0x00cd, &G::OnKickResult, 3},
    // billing notices, cash shop and book reader
    {0x01c1, &G::OnBillingInfo, 14}, {0x01c2, &G::OnBillingTimeLeft, 10}, {0x0287, &G::OnCashShopList, 12},
    {0x0289, &G::OnCashBuyResult, 12}, {0x0294, &G::OnOpenBook, 10},
};

}  // namespace

const ZoneRowGroup g_zoneRowsMisc = zone::GroupOf(kMiscRows);
