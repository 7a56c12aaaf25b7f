// The dispatch rows of the handlers of whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms.
#include "game/GameMode.h"
#include "zone/ZoneRows.h"
#include "zone/handlers/HandlerSupport.h"

namespace {

// Variable packets give the size of their fixed header.
const ZoneHandlerRow kPeopleRows[] = {
    // whispers
    {0x0097, &CGameMode::OnWhisper, 32},
    {0x0098, &CGameMode::OnWhisperResult, 3},
    {0x00d1, &CGameMode::OnWhisperBlockResult, 4},
    {0x00d2, &CGameMode::OnWhisperBlockAllResult, 4},
    {0x00d4, &CGameMode::OnWhisperBlockList, 4},
    // NPC dialogs and shops
    {0x00b4, &CGameMode::OnNpcSay, 8},
    {0x00b5, &CGameMode::OnNpcNext, 6},
    {0x00b6, &CGameMode::OnNpcClose, 6},
    {0x00b7, &CGameMode::OnNpcMenu, 8},
    {0x00c4, &CGameMode::OnNpcDealChoice, 6},
    {0x00c6, &CGameMode::OnNpcBuyList, 4},
    {0x00c7, &CGameMode::OnNpcSellList, 4},
    {0x00ca, &CGameMode::OnNpcBuyResult, 3},
    {0x00cb, &CGameMode::OnNpcSellResult, 3},
    // trade
    {0x00e5, &CGameMode::OnExchangeRequest, 26},
    {0x01f4, &CGameMode::OnExchangeRequest2, 32},
    {0x00e7, &CGameMode::OnExchangeReply, 3},
    {0x01f5, &CGameMode::OnExchangeReply2, 9},
    {0x080f, &CGameMode::OnExchangePartnerItem, 20},
    {0x00ea, &CGameMode::OnExchangeAddAck, 5},
    {0x00ec, &CGameMode::OnExchangeLocked, 3},
    {0x00ee, &CGameMode::OnExchangeCancelled, 2},
    {0x00f0, &CGameMode::OnExchangeDone, 3},
    {0x00f1, &CGameMode::OnExchangeRestore, 2},
    // storage and cart additions, item use
    {0x01c4, &CGameMode::OnStorageItemAdded2, 22},
    {0x01c5, &CGameMode::OnCartItemAdded2, 22},
    {0x01c8, &CGameMode::OnUseItemAck2, 13},
    // storage
    {0x00a5, &CGameMode::OnStorageStackList, 4},
    {0x01f0, &CGameMode::OnStorageStackList2, 4},
    {0x02ea, &CGameMode::OnStorageStackList3, 4},
    {0x00a6, &CGameMode::OnStorageEquipList, 4},
    {0x00f6, &CGameMode::OnStorageTaken, 8},
    {0x00f8, &CGameMode::OnStorageClosed, 2},
    {0x00f2, &CGameMode::OnStorageCount, 6},
    // party membership and positions
    {0x00fa, &CGameMode::OnPartyMakeAck, 3},
    {0x00fb, &CGameMode::OnPartyList, 28},
    {0x00fd, &CGameMode::OnPartyInviteResult, 27},
    {0x02c5, &CGameMode::OnPartyInviteResult, 30},
    {0x00fe, &CGameMode::OnPartyInvitation, 30},
    {0x02c6, &CGameMode::OnPartyInvitation, 30},
    {0x0104, &CGameMode::OnPartyMemberInfo, 79},
    {0x01e9, &CGameMode::OnPartyMemberInfo2, 81},
    {0x0105, &CGameMode::OnPartyMemberLeft, 31},
    {0x0106, &CGameMode::OnPartyMemberHp, 10},
    {0x080e, &CGameMode::OnPartyMemberHp2, 14},
    {0x0107, &CGameMode::OnPartyMemberPos, 10},
    {0x01eb, &CGameMode::OnGuildMemberPos, 10},
    {0x01ec, &CGameMode::OnGuildMemberMap, 26},
    // party settings, notices and booking
    {0x0101, &CGameMode::OnGroupInfoChange, 6},
    {0x07d8, &CGameMode::OnPartyOptionsChange, 8},
    {0x07fc, &CGameMode::OnPartyLeaderChanged, 10},
    {0x02b8, &CGameMode::OnPartyItemPickupNotice, 22},
    {0x02bb, &CGameMode::OnEquipDamagedNotice, 8},
    {0x0803, &CGameMode::OnBookingRegisterResult, 4},
    {0x0805, &CGameMode::OnBookingSearchResult, 5},
    {0x0807, &CGameMode::OnBookingDeleteResult, 4},
    {0x0809, &CGameMode::OnBookingNewAd, 50},
    {0x080a, &CGameMode::OnBookingAdJobs, 18},
    {0x080b, &CGameMode::OnBookingAdDeleted, 6},
    // skill lists and updates
    {0x010f, &CGameMode::OnSkillList, 4},
    {0x0235, &CGameMode::OnSkillList, 4},
    {0x029d, &CGameMode::OnSkillList, 4},
    {0x010e, &CGameMode::OnSkillUpdate, 11},
    {0x0239, &CGameMode::OnSkillUpdate, 11},
    {0x029e, &CGameMode::OnSkillUpdate, 11},
    {0x07e1, &CGameMode::OnSkillAdd, 15},
    // skill grants, stat bonuses, shortcuts
    {0x0111, &CGameMode::OnSkillAdded, 39},
    {0x0147, &CGameMode::OnItemSkill, 39},
    {0x0441, &CGameMode::OnSkillRemove, 4},
    {0x0141, &CGameMode::OnStatWithBonus, 14},
    {0x02b9, &CGameMode::OnShortcutList, 191},
    {0x07d9, &CGameMode::OnShortcutList, 268},
    // quests
    {0x02b1, &CGameMode::OnQuestList, 8},
    {0x02b2, &CGameMode::OnQuestHuntList, 8},
    {0x02b3, &CGameMode::OnQuestAdd, 107},
    {0x02b5, &CGameMode::OnQuestHuntCount, 6},
    {0x02b7, &CGameMode::OnQuestActive, 7},
    {0x02b4, &CGameMode::OnQuestDelete, 6},
    {0x0446, &CGameMode::OnNpcQuestMark, 14},
    {0x07fe, &CGameMode::OnEventBgm, 26},
    {0x07ff, &CGameMode::OnDefineCheck, 8},
    // chat rooms
    {0x00d6, &CGameMode::OnChatRoomCreateAck, 3},
    {0x00d7, &CGameMode::OnChatRoomSign, 17},
    {0x00df, &CGameMode::OnChatRoomChanged, 17},
    {0x00d8, &CGameMode::OnChatRoomGone, 6},
    {0x00da, &CGameMode::OnChatRoomJoinFailed, 3},
    {0x00db, &CGameMode::OnChatRoomEntered, 8},
    {0x00dc, &CGameMode::OnChatRoomMemberIn, 28},
    {0x00dd, &CGameMode::OnChatRoomMemberOut, 29},
    {0x00e1, &CGameMode::OnChatRoomMemberKind, 30},
};

}  // namespace

// Wraps the table above into the group that the dispatcher works with. A row gives packet id,
// handler and size, and handlers read at fixed offsets without checking the length, so a size must
// cover the furthest byte read: OnPartyMemberLeft reads byte 30, hence 31. For variable packets it
// covers the header only, such as 28 for 0x00fb, and the handler counts the records itself. Where
// two ids share a handler, either the layouts agree, as for 0x00fe and 0x02c6, or the handler
// looks at the id, as OnPartyInviteResult does. A new handler needs its row here.
const ZoneRowGroup g_zoneRowsPeople = zone::GroupOf(kPeopleRows);
