// The dispatch rows of the handlers of NPC extras, crafting, friends, mail and auction, server notices, timed item lists.
#include <cstddef>

#include "game/GameMode.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

using G = CGameMode;

// Builds one constant table that ties packet ids to CGameMode handlers and hands it out as
// g_zoneRowsExtras. The hand-written rows come first, then MakeRows appends a generated run of
// rows for a block of consecutive ids that share one handler. Each row holds the id, the handler
// and a byte count; where the handler reads fixed fields, that count has to reach the end of the
// last one, as 36 does for OnFriendAddResult, whose name fills bytes 12 to 35.
constexpr ZoneHandlerRow kNamedRows[] = {
    // NPC dialog extras, compass marks and coloured talk
    {0x011c, &G::OnWarpList, 68}, {0x0142, &G::OnNpcInputNumber, 6}, {0x0144, &G::OnCompass, 23},
    {0x0145, &G::OnNpcIllust, 19}, {0x01b3, &G::OnNpcIllust2, 67}, {0x018c, &G::OnMonsterInfo, 29},
    {0x02c1, &G::OnColorTalk, 12},
    // identification, composition, refining, making and repair
    {0x0177, &G::OnIdentifyList, 4}, {0x0179, &G::OnIdentifyResult, 5}, {0x017b, &G::OnCompositionList, 4},
    {0x017d, &G::OnCompositionResult, 7}, {0x0188, &G::OnRefineResult, 8}, {0x018d, &G::OnMakableList, 4},
    {0x018f, &G::OnMakeResult, 6}, {0x01fc, &G::OnRepairableList, 4}, {0x01fe, &G::OnRepairResult, 5},
    {0x0221, &G::OnWeaponRefineList, 4}, {0x0223, &G::OnWeaponRefineResult, 8}, {0x01ad, &G::OnItemChoiceList, 4},
    {0x025a, &G::OnItemChoiceList2, 6}, {0x07e3, &G::OnExchangeShopOpen, 6},
    // friends, manner points, player-kill records and rankings
    {0x0209, &G::OnFriendAddResult, 36}, {0x0207, &G::OnFriendRequest, 34}, {0x0206, &G::OnFriendState, 11},
    {0x020a, &G::OnFriendRemoved, 10}, {0x0205, &G::OnDivorced, 26}, {0x014a, &G::OnMannerResult, 6},
    {0x014b, &G::OnMannerReceived, 27}, {0x0210, &G::OnPvpRecord, 22}, {0x0236, &G::OnSlayerPoints, 10},
    {0x0238, &G::OnSlayerRanking, 282}, {0x027a, &G::OnHuntingList, 4}, {0x021f, &G::OnPersonalRecord, 66},
    {0x0220, &G::OnActorMarkFlag, 10}, {0x0227, &G::OnIgnoredExtra, 18}, {0x0283, &G::OnIgnoredExtra, 6},
    // mail and auction
    {0x0240, &G::OnMailList, 8}, {0x0242, &G::OnMailRead, 99}, {0x024a, &G::OnMailArrived, 70},
    {0x0245, &G::OnMailTakeItemResult, 3}, {0x0249, &G::OnMailSendResult, 3}, {0x0255, &G::OnMailAttachResult, 5},
    {0x0257, &G::OnMailDeleteResult, 8}, {0x0274, &G::OnMailReturnResult, 8}, {0x0260, &G::OnMailWindow, 6},
    {0x0252, &G::OnAuctionList, 12}, {0x0250, &G::OnAuctionResult, 3}, {0x0256, &G::OnAuctionItemResult, 5},
    {0x025d, &G::OnAuctionCloseResult, 6}, {0x025f, &G::OnAuctionWindow, 6},
    // server notices, message texts and announcements (the coloured-notice ids follow)
    {0x01c3, &G::OnColorNotice2, 16}, {0x081f, &G::OnColorMessage, 9}, {0x0291, &G::OnMsgText, 4},
    {0x07e2, &G::OnMsgTextValue, 8}, {0x02c2, &G::OnMsgTextArgs, 6}, {0x07f6, &G::OnExpNotice, 14},
    {0x07fd, &G::OnItemObtainAnnounce, 8}, {0x0293, &G::OnBossInfo, 70}, {0x02c9, &G::OnPartyInviteSwitch, 3},
    {0x027b, &G::OnPcRoomPremiumNotice, 14},
    // item lists with time limits, item gains and equipment views
    {0x0295, &G::OnInventoryEquipList2, 4}, {0x02d0, &G::OnInventoryEquipList3, 4},
    {0x0296, &G::OnStorageEquipList2, 4}, {0x02d1, &G::OnStorageEquipList3, 4}, {0x029a, &G::OnItemGained2, 27},
    {0x02d4, &G::OnItemGained3, 29}, {0x0298, &G::OnItemTimeWarning, 8}, {0x0299, &G::OnItemExpired, 6},
    {0x07fa, &G::OnItemRemoved, 8}, {0x02d7, &G::OnEquipmentView, 43},
};

// Both ends belong to the block, so an id added at either end needs just a change here and no new
// row.
constexpr std::uint16_t kFirstColorNotice = 0x040c, kLastColorNotice = 0x0435;
constexpr std::size_t kNamedCount = sizeof kNamedRows / sizeof *kNamedRows;
// The + 1 counts the last id as well: 0x0435 - 0x040c is 41, which gives 42 generated rows after
// the named ones.
constexpr std::size_t kRowCount = kNamedCount + (kLastColorNotice - kFirstColorNotice + 1);

// Wraps the array because a function cannot return a plain array by value, and MakeRows has to
// return the whole table.
struct Rows {
    ZoneHandlerRow rows[kRowCount];
};

// Copies the named rows to the front, then fills the rest by counting up from kFirstColorNotice.
// The braces on the local table matter, since a constexpr function may not leave it uninitialised
// before C++20.
constexpr Rows MakeRows() {
    Rows all{};
    for (std::size_t i = 0; i < kNamedCount; ++i) all.rows[i] = kNamedRows[i];
    // The first pass has i equal to kNamedCount and yields 0x040c; the last has i equal to
    // kRowCount - 1 and yields 0x040c + 41 = 0x0435.
    for (std::size_t i = kNamedCount; i < kRowCount; ++i)
        all.rows[i] = ZoneHandlerRow{static_cast<std::uint16_t>(kFirstColorNotice + (i - kNamedCount)),
                                     &G::OnColorNoticePacket, 16};
    return all;
}

// Being constexpr, the table is complete at compile time and does not depend on the order in which
// globals are initialised.
constexpr Rows kExtrasRows = MakeRows();

}  // namespace

const ZoneRowGroup g_zoneRowsExtras = zone::GroupOf(kExtrasRows.rows);
