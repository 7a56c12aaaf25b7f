// The game mode: the player in a map. Owns the world and the camera, builds
// the client packets that windows, actors and handlers ask for with mode
// messages (session/ModeMsgId.h), keeps their pacing and pending state and the
// name caches, and runs the in-world frame. Main thread only.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/mode/Mode.h"
#include "game/ChatFlood.h"
#include "game/OptionSwitches.h"
#include "session/GameOptionFlags.h"
#include "session/SessionRecords.h"

class CActorHost;
class CView;
class CWorld;
class CModeOverlayPainter;
class CGameActor;
class CSceneObject;
class ByteReader;
class ItemInfo;
class UIBalloonText;
struct SingleRequest;
struct SkillInfo;
struct GroundSkillRecord;
struct NpcContactRecord;

// What the mouse drags: kind 0 none, 1 inventory, 2 equipment, 7 shortcut
// bar, 8 skill list, 14 item named by text, 16 quick slot.
struct DragInfo {
    int m_dragType = 0;
    int m_dragIndex = 0;  // item index or skill id
    int m_dragPrice = 0;
    int m_dragPrice2 = 0;
    int m_dragCount = 0;
    int m_dragSlot = -1;
    int m_dragItemType = 0;
    int m_dragRefine = 0;
    std::uint8_t m_dragIdentified = 0;
    std::string m_dragIconPath;
    std::string m_dragName;
    std::string m_dragSkillName;
    int m_dragSkillLevel = 0;
    int m_dragCards[4] = {};
    std::uint8_t m_dragIsSkill = 0;
};

struct CellPos {
    int x = 0;
    int y = 0;
};

// The logic ticks of the current game-mode frame; effects and actors read it.
extern int g_frameTickCount;
// When the sprite-texture pool is purged next.
extern std::uint32_t g_nextTexturePurgeTime;
// Camera values carried from map to map (degrees and world units).
extern float g_cameraLatitude, g_cameraDistance;
extern float g_indoorViewLatitude, g_indoorViewDistance, g_outdoorViewLatitude, g_outdoorViewDistance;
// The aimed skill is one whose Shift sense is inverted when a player is picked.
extern int g_aimSkillListed;
// Whisper repeats: not counted (the zone protocol sets it), not blocked (a chat command toggles it).
extern int g_whisperRepeatUncounted, g_whisperRepeatUnblocked;

// Where the game mode's packets go: the connection, or a test's recorder.
using GamePacketSink = void (*)(const std::uint8_t* data, int length);
void SetGamePacketSink(GamePacketSink sink);

// Formats into a buffer of 4100 bytes; longer output is cut there.
std::string FormatToString(const char* format, ...);
bool IsId990To993(int value);
bool IsId994To997(int value);

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    void OnInit(const char* mapName) override;
    int Run() override;
    void OnExit() override;
    void OnUpdate() override;
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override;
    CGameMode* AsGameMode() override { return this; }

    // The chat command's id (3: not a command) and its on/off option, or an
    // empty flag; the word goes through the chat-line parser with its effects.
    // Uses no state of a game mode: works in any mode.
    static OptionFlag FindOptionVariable(const char* commandName, int* commandId);
    // Stores the value in the command's option and appends a row to
    // m_cmdOnOffList; runs none of the command's side effects.
    static void SetOptionVariable(const char* commandName, int value);

    // ---- life cycle
    // The map's weather, snow, ambience and fireworks of map entry.
    void StartMapWeather();
    // On the snow maps: snow while effects are shown, else the tracked effect fades out.
    void ApplySnowMapEffects();
    // Shows the user's HP and SP bars under the own character, or removes them.
    void ToggleOwnGauge();
    void PlaceOwnGauge();
    void OnMapEnter();
    void ProcessWorld();
    void SetupCamera();
    void LoadNameBalloonStyle();
    void SaveNameBalloonStyle() const;
    void SaveClientPath() const;
    void SaveCameraValues() const;

    // ---- frame
    // The play-time notice, the poll, the raw account id, then every whole zone
    // packet waiting in the connection: the zone link's pass (game/ZoneLink.h).
    void DispatchZonePackets();
    // Handles one zone packet; false when its id is unhandled or it is shorter than its handler reads.
    bool HandleZonePacket(ByteReader& packet);
    // The keep-alive: at once with force, else when 12000 ms have passed.
    bool SendKeepAlive(bool force);
    // Queues a client packet (the connection or the test sink).
    static void SendPacket(const void* data, int length);

    // ---- requests
    // Sends the row's packet after its guard; 0.
    int SendSingleRequest(const SingleRequest& row, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    int SendEmotion(int emotion);
    int SendWalk(int x, int y);
    // The map-local messages (positions, music, illustration, walk); 0.
    int HandleLocalMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // The families of messages: false when the message is not of the family;
    // else *result holds the message's result.
    bool HandleChatMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleItemMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleSkillMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleTradeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    // A normal, party, guild or battle-group line from the pending line.
    int SendChatLine(int message);
    // Acts on the flood history's verdict on a normal line, in its order.
    void CheckChatFlood(const std::string& line);
    int SendWhisper(const char* target);
    int SendBroadcast(int kind);
    // A line of a text file as a chat line: a = 0, 1 or a plain file name of the data folder.
    int SendFileLine(std::intptr_t a, int lineNumber);

    // ---- drag record and item requests
    void BeginItemDrag(int kind, const ItemInfo& item, int count, int slot);
    void BeginSkillDrag(int kind, int skillId, const char* name, int level, int slot);
    void ClearDragInfo();
    bool CanDropOnGround() const;
    // The mouse was released at (x, y) while dragging.
    void DropDraggedAt(int x, int y);
    int RequestDrop(int index, int count);
    int RequestWearEquip(int index, int location, bool arrow);
    int RequestTakeOff(int slot);
    int RequestUseItem(int index);

    // ---- skills and aiming
    void StartAiming(int mode, const SkillInfo* skill, int level);
    void StopAiming();
    int RequestUseSkill(int skillId, std::uint32_t targetId, int level);
    int RequestGroundSkill(const GroundSkillRecord& record, bool withText);
    int UseSkillByTargetKind(const SkillInfo& skill, int level);
    void ShoutSkill(int skillId, CSceneObject* actor, int targetId);

    // ---- trade, shops, NPC talk, chat rooms, leaving
    void CloseTradeWindows();
    int ContactNpc(const NpcContactRecord& record);
    int Disconnect();
    int Restart();

    // ---- cell, world and screen mapping
    void WorldToCell(float wx, float wz, int* x, int* y) const;
    void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) const;
    void CellToWorld(int x, int y, float* wx, float* wz) const;
    void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) const;
    int GetCellType(int x, int y) const;
    bool IsCellBlocked(int x, int y) const;
    bool IsCellOccupied(int x, int y) const;
    static bool IsInCellRange(int ax, int ay, int bx, int by, int range);
    void StepCellToward(int targetX, int targetY, int* x, int* y) const;
    static void StepCellsBy(int targetX, int targetY, int* x, int* y, int stride);
    void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y) const;
    bool IsReachable(int startX, int startY, int startSubX, int startSubY, int goalX, int goalY) const;
    bool CanMoveToCell(int x, int y) const;
    bool FindFreeCellOnLine(int* x, int* y) const;

    // ---- name caches
    std::string GetActorName(std::uint32_t id) const;
    const std::vector<std::string>& GetActorNameInfo(std::uint32_t id);
    void RequestActorName(std::uint32_t id);
    std::string GetCharName(int charId);
    void RequestCharName(std::uint32_t id);
    void ClearActorNameRequest(std::uint32_t id);
    void EraseCharNameRequest(std::uint32_t id);
    void ResolveNameWaiter(std::uint32_t id, const char* name);
    std::uint32_t TimeSinceActorNameRequest(std::uint32_t id) const;
    std::uint32_t TimeSinceCharNameRequest(std::uint32_t id) const;
    std::uint32_t FindActorIdByName(const char* name) const;
    static std::uint8_t* FillRandomBytes(std::uint8_t* buffer, int n);

    // ---- zone packet handlers: each is called with the whole packet in the
    // dispatcher's buffer (see zone/ZoneDispatch.h); no pointer into it is kept.
    // -- dispatcher, inline packets and actor entries (zone/)
    // One whole packet of the given length (from the framing): false when its id is unhandled.
    bool DispatchZonePacket(const char* packet, int length);
    void OnActorSpawnEntry(const char* packet);
    void OnActorSpawnEntry2(const char* packet);
    void OnActorSpawnEntry3(const char* packet);
    void OnActorSpawnEntry4(const char* packet);
    void OnActorStandEntry2(const char* packet);
    void OnActorStandEntry3(const char* packet);
    void OnActorStandEntry4(const char* packet);
    void OnActorStandEntry5(const char* packet);
    void OnActorStandEntry6(const char* packet);
    void OnActorMoveEntry2(const char* packet);
    void OnActorMoveEntry3(const char* packet);
    void OnActorMoveEntry4(const char* packet);
    void OnActorMoveEntry6(const char* packet);
    void OnActorMoveEntry7(const char* packet);
    void OnGroundItemDrop3(const char* packet);
    void OnActorStandEntry(const char* packet);
    void OnActorMoveEntry(const char* packet);
    void OnNpcSpawnEntry(const char* packet);
    void OnNamedSpawnEntry(const char* packet);
    void OnNamedStandEntry(const char* packet);
    // -- map entry and change, notices, chat lines, ground items, inventory, status (zone/handlers/)
    void OnEnterAck(const char* packet);
    void OnEnterAck2(const char* packet);
    void OnMapChange(const char* packet);
    void OnZoneChange(const char* packet);
    void OnServerTick(const char* packet);
    void OnZoneMoveEnd(const char* packet);
    void OnDisconnectReason(const char* packet);
    void OnRestartAck(const char* packet);
    void OnActorVanish(const char* packet);
    void OnActorStopAt(const char* packet);
    void OnActorPlace(const char* packet);
    void OnActorTurn(const char* packet);
    void OnActorEmotion(const char* packet);
    void OnLookChangeShort(const char* packet);
    void OnActorChat(const char* packet);
    void OnOwnChat(const char* packet);
    void OnPartyChat(const char* packet);
    void OnActorChatLong(const char* packet);
    void OnPartyAdLine(const char* packet);
    void OnBroadcast(const char* packet);
    void OnGroundItem(const char* packet);
    void OnGroundItemDrop(const char* packet);
    // Object id, item id, identified flag, count, cell x, y, sub-cell x, y.
    void OnGroundItemDrop2(int objectId, int itemId, int identified, int count, int x, int y, int subX, int subY);
    void OnGroundItemGone(const char* packet);
    void OnPickupAck(const char* packet);
    void OnInventoryStackList(const char* packet);
    void OnInventoryStackList2(const char* packet);
    void OnInventoryStackList3(const char* packet);
    void OnInventoryEquipList(const char* packet);
    void OnUseItemAck(const char* packet);
    void OnEquipAck(const char* packet);
    void OnUnequipAck(const char* packet);
    void OnItemThrowAck(const char* packet);
    void OnStatusValue(const char* packet);
    void OnStatusValueLong(const char* packet);
    void OnStatusUpAck(const char* packet);
    void OnFullStatus(const char* packet);
    void OnStatCost(const char* packet);
    // The actor a notice names: the user's own player for the user's id.
    CGameActor* FindNoticeActor(std::uint32_t id) const;
    // The announcement balloon filled with one line (created when absent).
    void ShowBroadcastBalloon(const char* text, std::uint32_t colour);
    // Appends a chat line to the chat log while logging is on.
    void WriteChatLog(const char* line);
    void ClearPickupPending(std::uint32_t id);
    // -- action and damage notices, skill damage, recovery, skill use on a target (zone/handlers/)
    void OnAction(const char* packet);
    void OnAction2(const char* packet);
    void OnAction3(const char* packet);
    // The action notice's values (the 16-bit forms sign-extended).
    void OnActorAction(std::uint32_t actorId, std::uint32_t targetId, std::uint32_t startTime, int attackMotion,
                       int attackedMotion, int damage, int count, int actionType, int secondDamage);
    void OnActorActionFixed(const char* packet);
    void OnSkillHit(const char* packet);
    void OnSkillHitAt(const char* packet);
    void OnSkillHitLarge(const char* packet);
    void OnCellSkillCast(const char* packet);
    void OnRecovery(const char* packet);
    void OnEffectWithNumber(const char* packet);
    // form 0: 0x013e; form 1: 0x07fb, whose last byte may suppress the chat line.
    void OnSkillCastBegin(const char* packet, int form);
    void OnSkillCastBegin0(const char* packet);
    void OnSkillCastBegin1(const char* packet);
    void OnSkillUsed(const char* packet);
    // -- action failures, actor status and map rules, effect states, state icons (zone/handlers/)
    void OnSkillUseFailed(const char* packet);
    void OnSkillMsgText(const char* packet);
    void OnBuffNotice(const char* packet);
    void OnAdoptionFailed(const char* packet);
    void OnWarpPointResult(const char* packet);
    void OnAttackFailureForDistance(const char* packet);
    void OnAttackRange(const char* packet);
    void OnActionFailure(const char* packet);
    void OnArrowEquipped(const char* packet);
    void OnResurrection(const char* packet);
    void OnPlaceRefused(const char* packet);
    void OnQuitResult(const char* packet);
    void OnStatusChange(const char* packet);
    void OnStatusChange2(const char* packet);
    void OnActorJobChange(const char* packet);
    void OnGuildEmblemOfActor(const char* packet);
    void OnActorMarkValue(const char* packet);
    void OnHeldEffectsEnd(const char* packet);
    void OnGaugeTargetInfo(const char* packet);
    void OnGaugeTargetParam(const char* packet);
    void OnPkRankChange(const char* packet);
    void OnSkillUnitEntry(const char* packet);
    void OnSkillUnitGone(const char* packet);
    void OnTrapRevealed(const char* packet);
    void OnSkillUnitText(const char* packet);
    void OnCellTypeChange(const char* packet);
    void OnMapProperty(const char* packet);
    void OnMapType(const char* packet);
    void OnMapInfoLine(const char* packet);
    void OnScreenTimer(const char* packet);
    // The level aura and the lasting effects of the effect-state bits of the actor with the id
    // (never the user's own character); nothing when it is not in sight.
    void ApplyEffectState(std::uint32_t id, std::uint32_t option, int level, std::uint32_t effectState);
    void OnEffectStateChange(const char* packet);
    void OnActorEffectByKind(const char* packet);
    void OnActorEffect(const char* packet);
    void OnActorEffect347(const char* packet);
    void OnCountedEffect(const char* packet);
    void OnCountedEffectKeep(const char* packet);
    void OnCountedEffect228(const char* packet);
    void OnActorPairHold(const char* packet);
    void OnTargetModeCapture(const char* packet);
    void OnTargetModePropose(const char* packet);
    void OnTargetModeAdopt(const char* packet);
    void OnSlotMachineResult(const char* packet);
    void OnShoutName(const char* packet);
    void OnStateIcon(const char* packet);
    void OnStateIconTimed(const char* packet);
    // -- whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms (zone/handlers/)
    void OnWhisper(const char* packet);
    void OnWhisperResult(const char* packet);
    void OnWhisperBlockResult(const char* packet);
    void OnWhisperBlockAllResult(const char* packet);
    void OnWhisperBlockList(const char* packet);
    void OnNpcSay(const char* packet);
    void OnNpcNext(const char* packet);
    void OnNpcClose(const char* packet);
    void OnNpcMenu(const char* packet);
    void OnNpcDealChoice(const char* packet);
    void OnNpcBuyList(const char* packet);
    void OnNpcSellList(const char* packet);
    void OnNpcBuyResult(const char* packet);
    void OnNpcSellResult(const char* packet);
    void OnExchangeRequest(const char* packet);
    void OnExchangeRequest2(const char* packet);
    void OnExchangeReply(const char* packet);
    void OnExchangeReply2(const char* packet);
    void OnExchangePartnerItem(const char* packet);
    void OnExchangeAddAck(const char* packet);
    void OnExchangeLocked(const char* packet);
    void OnExchangeCancelled(const char* packet);
    void OnExchangeDone(const char* packet);
    void OnExchangeRestore(const char* packet);
    void OnStorageItemAdded2(const char* packet);
    void OnCartItemAdded2(const char* packet);
    void OnUseItemAck2(const char* packet);
    void OnStorageStackList(const char* packet);
    void OnStorageStackList2(const char* packet);
    void OnStorageStackList3(const char* packet);
    void OnStorageEquipList(const char* packet);
    void OnStorageTaken(const char* packet);
    void OnStorageClosed(const char* packet);
    void OnStorageCount(const char* packet);
    void OnPartyMakeAck(const char* packet);
    void OnPartyList(const char* packet);
    void OnPartyInviteResult(const char* packet);
    void OnPartyInvitation(const char* packet);
    void OnPartyMemberInfo(const char* packet);
    void OnPartyMemberInfo2(const char* packet);
    void OnPartyMemberLeft(const char* packet);
    void OnPartyMemberHp(const char* packet);
    void OnPartyMemberHp2(const char* packet);
    void OnPartyMemberPos(const char* packet);
    void OnGuildMemberPos(const char* packet);
    void OnGuildMemberMap(const char* packet);
    void OnGroupInfoChange(const char* packet);
    void OnPartyOptionsChange(const char* packet);
    void OnPartyLeaderChanged(const char* packet);
    void OnPartyItemPickupNotice(const char* packet);
    void OnEquipDamagedNotice(const char* packet);
    void OnBookingRegisterResult(const char* packet);
    void OnBookingSearchResult(const char* packet);
    void OnBookingDeleteResult(const char* packet);
    void OnBookingNewAd(const char* packet);
    void OnBookingAdJobs(const char* packet);
    void OnBookingAdDeleted(const char* packet);
    // Sets the tracked flag of the actor with the id, when it is in the world.
    void SetActorTracked(std::uint32_t id, bool tracked);
    void OnSkillList(const char* packet);
    void OnSkillUpdate(const char* packet);
    void OnSkillAdd(const char* packet);
    void OnSkillAdded(const char* packet);
    void OnItemSkill(const char* packet);
    void OnSkillRemove(const char* packet);
    void OnStatWithBonus(const char* packet);
    void OnShortcutList(const char* packet);
    void OnQuestList(const char* packet);
    void OnQuestHuntList(const char* packet);
    void OnQuestAdd(const char* packet);
    void OnQuestHuntCount(const char* packet);
    void OnQuestActive(const char* packet);
    void OnQuestDelete(const char* packet);
    void OnNpcQuestMark(const char* packet);
    void OnEventBgm(const char* packet);
    void OnDefineCheck(const char* packet);
    // The NPC mark record of the id (x, y, kind, state), or null.
    const std::int16_t* FindNpcMark(std::uint32_t id) const;
    void OnChatRoomCreateAck(const char* packet);
    void OnChatRoomSign(const char* packet);
    void OnChatRoomChanged(const char* packet);
    void OnChatRoomGone(const char* packet);
    void OnChatRoomJoinFailed(const char* packet);
    void OnChatRoomEntered(const char* packet);
    void OnChatRoomMemberIn(const char* packet);
    void OnChatRoomMemberOut(const char* packet);
    void OnChatRoomMemberKind(const char* packet);
    // -- vending and buying stores, guilds, pets, homunculi and mercenaries (zone/handlers/)
    void OnCartInfo(const char* packet);
    void OnCartStackList(const char* packet);
    void OnCartStackList2(const char* packet);
    void OnCartStackList3(const char* packet);
    void OnCartEquipList(const char* packet);
    void OnCartEquipList2(const char* packet);
    void OnCartEquipList3(const char* packet);
    void OnCartItemAdded(const char* packet);
    void OnCartItemRemoved(const char* packet);
    void OnCartOff(const char* packet);
    void OnCartAddFailed(const char* packet);
    void OnOpenShopSetup(const char* packet);
    void OnShopSign(const char* packet);
    void OnShopSignOff(const char* packet);
    void OnPlayerShopItems(const char* packet);
    void OnShopPurchaseResult(const char* packet);
    void OnOwnShopItems(const char* packet);
    void OnOwnShopSold(const char* packet);
    void OnOpenBuyingStoreSetup(const char* packet);
    void OnBuyingStoreOpenFailed(const char* packet);
    void OnOwnBuyingStore(const char* packet);
    void OnBuyingStoreSign(const char* packet);
    void OnBuyingStoreSignOff(const char* packet);
    void OnPlayerBuyingStore(const char* packet);
    void OnBuyingStoreClosed(const char* packet);
    void OnOwnBuyingStoreBought(const char* packet);
    void OnSoldToBuyingStore(const char* packet);
    void OnBuyingStoreSellFailed(const char* packet);
    void OnGuildInfo(const char* packet);
    void OnGuildInfo2(const char* packet);
    void OnMyGuildBasic(const char* packet);
    void OnMyGuildRight(const char* packet);
    void OnGuildEmblem(const char* packet);
    void OnGuildRelations(const char* packet);
    void OnGuildRelationRemoved(const char* packet);
    void OnGuildRelationAdded(const char* packet);
    void OnGuildMembers(const char* packet);
    void OnGuildMemberAdded(const char* packet);
    void OnGuildMemberOnline(const char* packet);
    void OnGuildMemberOnline2(const char* packet);
    void OnGuildMemberPositions(const char* packet);
    void OnGuildPositionNames(const char* packet);
    void OnGuildPositions(const char* packet);
    void OnGuildPositionsChanged(const char* packet);
    void OnGuildExpelList(const char* packet);
    void OnGuildMemberLeft(const char* packet);
    void OnGuildMemberExpelled(const char* packet);
    void OnGuildDisbandResult(const char* packet);
    void OnGuildDisbandReason(const char* packet);
    void OnGuildSkills(const char* packet);
    void OnGuildIgnored(const char* packet);
    void OnGuildCreateResult(const char* packet);
    void OnGuildJoinResult(const char* packet);
    void OnGuildInvitation(const char* packet);
    void OnGuildAllianceRequest(const char* packet);
    void OnGuildAllianceResult(const char* packet);
    void OnGuildOppositionResult(const char* packet);
    void OnGuildNotice(const char* packet);
    void OnGuildChat(const char* packet);
    void OnGuildZellResult(const char* packet);
    void OnPetInfo(const char* packet);
    void OnPetState(const char* packet);
    void OnPetEggList(const char* packet);
    void OnFoodResult(const char* packet);
    void OnPetEmotion(const char* packet);
    void OnHomunInfo(const char* packet);
    void OnHomunState(const char* packet);
    void OnHomunParam(const char* packet);
    void OnMercInfo(const char* packet);
    void OnMercParam(const char* packet);
    // -- NPC extras, crafting, friends, mail and auction, server notices, timed item lists (zone/handlers/)
    void OnWarpList(const char* packet);
    void OnNpcInputNumber(const char* packet);
    void OnCompass(const char* packet);
    void OnNpcIllust(const char* packet);
    void OnNpcIllust2(const char* packet);
    void OnMonsterInfo(const char* packet);
    void OnColorTalk(const char* packet);
    void RemoveCompassMark(int markNumber);
    void OnIdentifyList(const char* packet);
    void OnIdentifyResult(const char* packet);
    void OnCompositionList(const char* packet);
    void OnCompositionResult(const char* packet);
    void OnRefineResult(const char* packet);
    void OnMakableList(const char* packet);
    void OnMakeResult(const char* packet);
    void OnRepairableList(const char* packet);
    void OnRepairResult(const char* packet);
    void OnWeaponRefineList(const char* packet);
    void OnWeaponRefineResult(const char* packet);
    void OnItemChoiceList(const char* packet);
    void OnItemChoiceList2(const char* packet);
    void OnExchangeShopOpen(const char* packet);
    void OnFriendAddResult(const char* packet);
    void OnFriendRequest(const char* packet);
    void OnFriendState(const char* packet);
    void OnFriendRemoved(const char* packet);
    void OnDivorced(const char* packet);
    void OnMannerResult(const char* packet);
    void OnMannerReceived(const char* packet);
    void OnPvpRecord(const char* packet);
    void OnSlayerPoints(const char* packet);
    void OnSlayerRanking(const char* packet);
    void OnHuntingList(const char* packet);
    void OnPersonalRecord(const char* packet);
    void OnActorMarkFlag(const char* packet);
    void OnIgnoredExtra(const char* packet);
    bool IsInIdVector(std::uint32_t id) const;
    void OnMailList(const char* packet);
    void OnMailRead(const char* packet);
    void OnMailArrived(const char* packet);
    void OnMailTakeItemResult(const char* packet);
    void OnMailSendResult(const char* packet);
    void OnMailAttachResult(const char* packet);
    void OnMailDeleteResult(const char* packet);
    void OnMailReturnResult(const char* packet);
    void OnMailWindow(const char* packet);
    void OnAuctionList(const char* packet);
    void OnAuctionResult(const char* packet);
    void OnAuctionItemResult(const char* packet);
    void OnAuctionCloseResult(const char* packet);
    void OnAuctionWindow(const char* packet);
    // The 42 coloured-notice ids: the text after the 16-byte header, then OnColorNotice.
    void OnColorNoticePacket(const char* packet);
    void OnColorNotice(const char* text, int fontSize, std::uint32_t colour);
    void OnColorNotice2(const char* packet);
    void OnColorMessage(const char* packet);
    void OnMsgText(const char* packet);
    void OnMsgTextValue(const char* packet);
    void OnMsgTextArgs(const char* packet);
    void OnExpNotice(const char* packet);
    void OnItemObtainAnnounce(const char* packet);
    void OnBossInfo(const char* packet);
    void OnPartyInviteSwitch(const char* packet);
    void OnPcRoomPremiumNotice(const char* packet);
    void OnInventoryEquipList2(const char* packet);
    void OnInventoryEquipList3(const char* packet);
    void OnStorageEquipList2(const char* packet);
    void OnStorageEquipList3(const char* packet);
    void OnItemGained2(const char* packet);
    void OnItemGained3(const char* packet);
    void OnItemTimeWarning(const char* packet);
    void OnItemExpired(const char* packet);
    void OnItemRemoved(const char* packet);
    void OnEquipmentView(const char* packet);
    // -- rankings, battlefield notices, personal requests, name replies, billing (zone/handlers/)
    void OnRankBlacksmith(const char* packet);
    void OnRankAlchemist(const char* packet);
    void OnRankKickfist(const char* packet);
    void OnRankByType(const char* packet);
    void OnRankPointBlacksmith(const char* packet);
    void OnRankPointAlchemist(const char* packet);
    void OnRankPointKickfist(const char* packet);
    void OnRankPointByType(const char* packet);
    void OnMvpItem(const char* packet);
    void OnMvpExp(const char* packet);
    void OnMvpEffect(const char* packet);
    void OnMvpItemTooHeavy(const char* packet);
    void OnUserCount(const char* packet);
    void OnBattleSide(const char* packet);
    void OnBattleScore(const char* packet);
    void OnBattleMemberPos(const char* packet);
    void OnBattleMemberHp(const char* packet);
    void OnSignStyle(const char* packet);
    void OnProgressBar(const char* packet);
    void OnProgressBarEnd(const char* packet);
    void OnSkillCooldown(const char* packet);
    void OnSkillCooldownList(const char* packet);
    void OnItemBound(const char* packet);
    // The battlefield mark window over the actor: once, and not over an
    // administrator or (for ordinary users) a hidden or cloaked actor.
    void AttachBattlefieldMark(CGameActor& actor);
    void OnMarriageRequest(const char* packet);
    void OnAdoptionRequest(const char* packet);
    void OnRequest119(const char* packet);
    void OnQuizBalloon(const char* packet);
    void OnMissionBalloon(const char* packet);
    void OnTargetStats(const char* packet);
    void OnActorName(const char* packet);
    void OnCharName(const char* packet);
    void OnActorNameFull(const char* packet);
    void OnKickResult(const char* packet);
    void OnBillingInfo(const char* packet);
    void OnBillingTimeLeft(const char* packet);
    void OnCashShopList(const char* packet);
    void OnCashBuyResult(const char* packet);
    void OnOpenBook(const char* packet);
    // -- instance dungeons, look changes, ground units, selection lists, sounds (zone/handlers/)
    void OnMemorialDunWaiting(const char* packet);
    void OnMemorialDunRank(const char* packet);
    void OnMemorialDunInfo(const char* packet);
    void OnMemorialDunNotice(const char* packet);
    void OnMemorialDunError(const char* packet);
    void OnConfigValue(const char* packet);
    void OnEquipWndPublic(const char* packet);
    void OnLookChange(const char* packet);
    void OnActorTimedPose(const char* packet);
    void OnSkillUnitEntry2(const char* packet);
    void OnEffectLines(const char* packet);
    void OnSelectList(const char* packet);
    void OnSelectList2(const char* packet);
    void OnNpcInputText(const char* packet);
    void OnSound(const char* packet);
    void OnAccountName(const char* packet);
    void OnFriendList(const char* packet);
    void OnNoPacketEncryption(const char* packet);
    void OnIgnoredLooks(const char* packet);

    // ---- chat commands, chat log, option switches, pop-up commands, actor menu, timed requests
    // Runs chat command id (0..197; others do nothing) with up to three
    // arguments (null: all empty). Commands that run others send MM_CHATCOMMAND.
    void ExecuteChatCommand(int id, const std::string* args);
    // The chat line of commands 0 and 50 from the pending line; normalOnly: MM_CHAT whatever its marks.
    void SendTypedChatLine(bool normalOnly);
    // Command 9's position line; commands 109 to 111 turn the user's player.
    void ShowPosition();
    void TurnUserPlayer(int id);
    // Whether a key is held now (GetAsyncKeyState; tests give their own; null restores it).
    using KeyStateReader = bool (*)(int virtualKey);
    static void SetKeyStateReader(KeyStateReader reader);
    // Command 104: the chat log switch (privilege 7 only).
    void ToggleChatAutoSave();
    // The pop-up commands and the party, guild, mail, pet and companion
    // messages: false when the message is not of the family.
    bool HandlePopupMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    void RunPopupCommand(int line);
    // Packet 0x0248; a body that would pass 2048 bytes is cut.
    void SendMail(const char* recipient, const char* title, const char* body);
    // The guild master's changed member positions and position records.
    void SendGuildPositionChanges();
    // The stop command to the user's homunculus (or mercenary) AI.
    void SendCompanionStandBy(bool mercenary);
    // The mouse as the actor menu needs it this frame, and the actor under it.
    struct ActorMenuInput {
        bool primaryHeld = false, shiftHeld = false;
        bool secondaryReleased = false;     // this frame
        bool releasedWherePressed = false;  // at the point the secondary button went down
        int mouseX = 0, mouseY = 0;
    };
    struct ActorMenuPick {
        std::uint32_t id = 0;
        int job = 0;
        int pickClass = 0;
    };
    // Opens the menu of the picked actor (null: none) unless the window result is non-zero.
    void OpenActorMenu(const ActorMenuPick* pick, int windowResult, const ActorMenuInput& input);
    struct ActorMenuLine {
        int command;  // -1: a separator
        std::string text;
    };
    void BuildPlayerMenu(const ActorMenuPick& pick, const ActorMenuInput& input, const CGameActor* actor);
    // Closes the open menu, keeps the commands and the target, fills window 18 and moves it beside the cursor.
    void ShowActorMenu(std::uint32_t target, const std::vector<ActorMenuLine>& lines, const ActorMenuInput& input);
    // Per-frame work: queued status raises, repeating sounds, account-name requests, emblem requests.
    void SendQueuedStatusRaises();
    void ProcessRepeatSounds();
    void ResendAccountNameRequests();
    void ProcessEmblemRequests();
    // The sound and effects of an item used on an actor.
    void PlayItemUseEffect(int itemId, std::uint32_t actorId);
    // A new actor for a non-player job (null when none can be made); the caller adds it to the world.
    static CGameActor* CreateActorForJob(int job);
    // The same, players included; null for jobs that name no actor.
    static CGameActor* CreateActorByJob(int job);
    bool IsPickupPending(std::uint32_t id) const;
    void AddPickupPending(std::uint32_t id);
    // The name of what the mouse drags, or null.
    const char* GetDragItemName() const;
    bool IsSelectedItemUsable() const;
    bool HasItemId(int itemId) const;
    void RefreshOwnHpGauge();
    void ReportConnectFailure(int flag);

    // ---- camera and fog, name labels, status tooltip, mouse and picking, hover rules, minimap, overlays
    // Screen overlays after the scene (game/GameModeOverlays.cpp).
    void PlaceIllustration();
    void DrawRankNumbers();
    // On ranking maps: the elapsed timer of rank 1 and the time-attack animation.
    void DrawRankOneTimer();
    void DrawTimeAttack();
    void DrawServerTimer();
    // The timer glyphs of a value by kind (0 fixed ms, 1 since, 2 until, 3 frames x 30); false when the display ends.
    bool DrawTimer(std::uint32_t value, int kind);
    void DrawDraggedIcon();
    void DrawAimLevel();
    // What is drawn between the windows and the cursor: ranking, the server timer, the dragged icon.
    void DrawOverlaysOverWindows();
    // The guild-emblem and battlefield mark windows over an actor; the actor owns them.
    void AttachEmblemMark(CGameActor* actor, int guildId, int emblemVersion);
    void AttachBattlefieldMark(CGameActor* actor);
    // The cell the mouse ray meets nearest; false (cell untouched) over none.
    bool PickCellUnderMouse(int* x, int* y) const;
    // The ground part of the input step: companions' cell orders, ground skills, the cell cursor and walking.
    int ProcessGroundClick(int result);
    // Per frame: the secondary button's rotation, pitch and distance work.
    void ProcessCameraDrag();
    // Per frame: the wheel's pitch, distance or shortcut work; overWindow is the manager's input result.
    void ProcessWheel(int overWindow);
    // The pitch bounds of the map (and Ctrl) applied to the wanted latitude.
    void ClampCameraPitch(bool ctrl);
    float MaxCameraDistance() const { return m_isOutdoorMap ? 816.0f : 300.0f; }
    // Fog for the current map from the fog table; off without an entry or when not enabled.
    void ApplyMapFog(bool enable);
    // Per frame while the state-information option is on: the tooltip of the status icon under the mouse.
    void UpdateStateIconTooltip(int x, int y);
    // The time left of a status as text; *outId takes the id the list holds (42 stands for 12).
    std::string GetStateTimeText(int stateId, int* outId) const;
    void RemoveStateIconTooltip();
    // Name labels and aiming captions.
    void ShowHoverBalloon(std::uint32_t id);
    void ShowTargetBalloon(CGameActor* actor);
    void UpdateNameBalloons();
    // Makes the label for the slot when it is empty (style 2 and 3 vertical).
    void CreateNameLabel(class UINameLabel** slot);
    void PlaceNameLabel(class UIWindow* label, const class CRenderObject* actor);
    std::uint32_t GetNameColor(std::uint32_t id, int job) const;
    static const std::vector<std::string>& GetEmptyNameRecord();
    void RemoveNameLabels();
    // Hover and click rules of one pick box and of the pending targets; results 0 nothing
    // taken, 1 taken, 2 taken with the button held.
    int ProcessPickedObject(const struct ActorPickBox& pick, int result);
    int ProcessPlayerTarget(int result, CGameActor* actor);
    int ProcessMonsterTarget(int result, CGameActor* actor);
    // The weight rule: true (and the notice shown) at 90 percent weight or more.
    bool IsOverweightForAction();
    void StartAttack(std::uint32_t target);
    // Actor messages to the user player.
    void SendUserMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // Alt with the companion's button on an actor: mark it, or confirm the attack (kind 0 homunculus, 1 mercenary).
    void CommandCompanionOnActor(int kind, std::uint32_t target);
    // A companion's skill aimed with a primary press: its command to the companion; true ends the step.
    bool CommandCompanionSkill(int kind, std::uint32_t target);
    bool IsMouseMoved() const;
    // The per-frame input step: windows, labels, camera, then the world under the mouse.
    void ProcessInput();
    int ProcessWorldMouse(int windowResult, const struct ActorPickBox* pick);
    // Per frame while an actor is followed.
    void ProcessFollow();
    void UpdateTargetMarker();
    void UpdateMouseSnap(const struct ActorPickBox* pick, int windowResult);
    // -1 keeps a value.
    void SetFollowTimers(std::int64_t lastStep, std::int64_t lostSince);
    // The minimap in the upper right corner with the user's arrow and the marks, while window 14 exists.
    void DrawMinimap();
    void DrawMemberMarks(const struct MinimapFrame& frame);
    void DrawCompassMarks(const struct MinimapFrame& frame);
    void DrawBossMark(const struct MinimapFrame& frame);
    void DrawMinimapTriangle(float x, float y, float radius, std::uint32_t colour);

    // ---- world objects
    void AddWorldObject(CSceneObject* object);
    // The in-world cursor, made into the world's object list (which owns it).
    void CreateWorldCursor();
    // Scene objects reach this mode through the actor host while it runs.
    void ConnectActorHost();
    void DisconnectActorHost();
    // The mode whose actor host is connected (the running one), or null.
    static CGameMode* GetHostMode();
    // The window manager's hide-all cycle: the running mode's user player ends
    // (launch false) or launches again (true) its effect 164.
    static void CycleHideAllEffect(bool launch);
    // A zone handler saw the user's own state change: the player's effect 164 is preset again.
    void NotifyOwnStateChange(std::uint32_t id);
    // -- effects made for scene objects
    // -- map entry, logout and session resets
    // -- picking, minimap and walking rules
    // The ground click's rules for the cell under the mouse: companion moves, the ground skill, the
    // cell cursor and walking.
    int ProcessGroundCell(int result, int x, int y);
    // The user's homunculus (0) or mercenary (1) when it is in the world with its AI script loaded;
    // commands to a companion without one are dropped.
    CGameActor* FindLoadedCompanion(int kind) const;
    // The end of both pending-target steps: the companions' orders and aimed skills, then a primary
    // press with may (and no Alt) attacks. -1 when a companion's aimed skill took the press, 1 when
    // an attack started, else 0.
    int ActOnPendingTarget(std::uint32_t target, bool companionOrders, bool may);
    // Flags the map models between the camera and the user player (drawn faded this frame).
    void UpdateCoverModels();
    // The weight rule, then an attack (flag 1 single, 0 continuous) or the aimed skill on the actor.
    void UseActionOnTarget(std::uint32_t id, int flag);
    // The aimed skill on an actor that a window picked (a party list); the user's own actor only in mode 4.
    void UseSkillOnPickedTarget(std::uint32_t id);

    CWorld* GetWorld() const { return m_world.get(); }
    CView* GetView() const { return m_view.get(); }

    // Test seams: a world made elsewhere (its attribute grid and player).
    void AdoptWorld(std::unique_ptr<CWorld> world);

    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    CSceneObject* m_worldCursor = nullptr;
    std::string m_mapName;
    std::string m_minimapPath;

    std::uint32_t m_lastClickTime = 0;
    int m_ignoreRequestPending = 0;
    int m_chatRoomJoinPending = 0;
    int m_exchangeAddPending = 0;
    std::uint32_t m_lastItemActionTime = 0;
    std::uint32_t m_lastTakeOffTime = 0;
    int m_skillUpPending = 0;
    int m_lastExchangeAmount = 0;
    std::string m_bgmFile;

    std::map<std::uint32_t, std::string> m_actorNames;
    std::map<std::uint32_t, std::string> m_charNames;
    std::map<std::uint32_t, std::vector<std::string>> m_actorNameRecords;  // name, party, guild, position title
    std::map<std::uint32_t, std::uint32_t> m_actorNameRequestTimes;
    std::map<std::uint32_t, std::uint32_t> m_charNameRequestTimes;
    std::map<std::uint32_t, std::int32_t> m_nameWaiters;
    std::map<std::uint32_t, CellPos> m_npcPositions;
    std::list<std::uint32_t> m_pendingPickups;
    std::vector<std::uint32_t> m_menuCommands;
    std::vector<std::uint32_t> m_markedActorIds;
    struct MarkPos {
        int x, y;
        std::uint32_t colour;
    };
    std::map<std::int32_t, MarkPos> m_partyPositions;
    std::map<std::int32_t, MarkPos> m_guildPositions;
    std::string m_cutInImage;

    int m_leavingMap = 0;
    std::uint32_t m_leavingTime = 0;
    // Set by the NPC talk and deal packets, the user's own shops and the
    // user's death; while set, clicks in the world and drops on the ground do
    // nothing. Cleared when a talk or shop closes, by a resurrection and at map entry.
    int m_npcTalkLock = 0;
    // The user's player died (set with m_npcTalkLock); item, status and
    // purchase requests wait for the resurrection or the next map entry.
    int m_isDead = 0;
    int m_isOutdoorMap = 1;
    int m_hasViewPoint = 0;
    std::int16_t m_viewPoint[9] = {};
    int m_keepAliveAnswered = 1;
    std::uint32_t m_lastKeepAliveTime = 0;
    std::uint32_t m_lastEmotionTime = 0;
    std::uint32_t m_lastChatRoomJoinTime = 0;
    std::uint32_t m_lastShopOpenTime = 0;
    int m_emotionPending = 0;
    float m_indoorBaseLongitude = 45.0f;
    std::uint32_t m_inviterIds[2] = {};
    int m_useItemPending = 0;
    int m_dropPending = 0;
    int m_statUpPending = 0;
    DragInfo m_dragInfo;
    int m_skillTargetMode = 0;  // 0 not aiming, 1 ground cell, 2 and 4 actor, 3 and 5 further kinds
    int m_skillTargetId = 0;
    int m_skillTargetRange = 0;
    int m_skillTargetLevel = 0;
    std::uint32_t m_lastSkillShoutTime = 0;
    std::string m_skillShoutText;  // set by the zone protocol for skill 336's shout
    std::uint32_t m_lastBattleCheckTarget = 0;  // stored by the zone protocol; skill 10000 skips it
    std::unique_ptr<CActorHost> m_actorHost;
    int m_actionLock = 0;
    std::uint32_t m_pendingPlayerTarget = 0, m_pendingMonsterTarget = 0;
    std::string m_exchangePartnerName;
    std::string m_shopTitle;  // the title of the last shop opened or closed
    int m_cutInPosition = -1;
    int m_keepAliveAnswerCount = 0;
    int m_itemListSourceIndex = 0;
    int m_aimCaptionSkill = -1;
    int m_nameBalloonStyle = 0;
    CChatFlood m_chatFlood;
    std::string m_lastWhisperTarget, m_lastWhisperText;
    int m_chatLogLineCount = 0;
    int m_continuousAttack = 0;
    int m_bossMarkX = -1;
    int m_bossMarkY = -1;
    std::uint8_t m_bossMarkShown = 0;
    std::uint8_t m_nameCopyOn = 0;
    std::uint8_t m_bgmRestartPending = 0;
    std::uint32_t m_headShakeTimes[6] = {};
    int m_hoverStateIcon = -1;
    // The cell of the user player's last requested move (the walk request keeps it).
    CellPos m_pendingMoveCell;
    bool m_hasPendingMove = false;
    std::int32_t m_mailAmount = 0;  // b of the last mail amount request, read by its answer
    int m_ambience[2] = {-1, -1};   // the ambience types started at the last map entry (-1 none)

    // Stat raises still to request: strength, agility, luck, intelligence,
    // vitality, dexterity.
    std::uint8_t m_pendingStatRaise[6] = {};

    // ---- zone handler state
    // -- dispatcher and actor entries
    UIBalloonText* m_broadcastBalloon = nullptr;  // the notice balloon, removed 20000 ms after m_broadcastTime
    // The notice balloon while the window manager still holds it; else null (and forgotten).
    UIBalloonText* LiveBroadcastBalloon();
    std::uint32_t m_broadcastTime = 0;
    // -- map, notices, chat, ground items, inventory, status
    int m_isConnected = 1;          // the last reconnect of a zone change succeeded
    int m_isExchangeOfferOut = 0;   // the user's exchange offer is out of the inventory
    static int m_isChatLogOn;         // the chat log switch; kept for the process
    static std::string m_chatLogPath; // the chat log file lines go to (empty: none)
    // -- action and damage notices, skill damage, recovery, skill use on a target
    // -- action failures, actor status and map rules, effect states, state icons
    std::vector<std::uint32_t> m_skillUnitIds;  // units of other players shown once (0x011f toggles them)
    // -- whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms
    int m_isWhisperBlockPending = 0;
    std::string m_lastBlockName;
    std::uint32_t m_dialogNpcId = 0;
    std::map<std::uint32_t, std::uint32_t> m_chatRoomOwners;  // room id to owner actor id
    std::map<std::uint32_t, ChatRoomInfo> m_chatRoomSigns;    // owner id to the room its title box shows
    ChatRoomInfo m_chatRoomInfo;                              // the user's room
    struct NpcMark {
        std::int16_t values[4];  // x, y, mark kind, mark state
    };
    std::map<std::uint32_t, NpcMark> m_npcMarks;  // dropped at each map entry
    // -- vending and buying stores, guilds, pets, homunculi and mercenaries
    int m_isSkillUpPending = 0;  // a guild skill raise waits for the skill list
    // -- NPC extras, crafting, friends, mail and auction, server notices, timed item lists
    struct CompassMark {
        std::int32_t x = 0, y = 0, type = 0;
        std::uint32_t colour = 0;  // ARGB, alpha 0xFF
        std::uint32_t setTime = 0;
    };
    std::map<int, CompassMark> m_compassMarks;  // by mark number, drawn on the mini-map
    // -- rankings, battlefield notices, personal requests, name replies, billing
    std::uint32_t m_requestAccountId = 0, m_requestCharId = 0;  // who asked in the open marriage or adoption box
    // -- instance dungeons, look changes, ground units, selection lists, sounds
    // ---- chat commands, chat log, option switches, pop-up commands, actor menu, timed requests (state)
    std::string m_lastIgnoreName;
    // Rows set by scripts for the command list's on/off tab; only appended, kept for the process.
    static std::vector<CmdOnOffRow> m_cmdOnOffList;
    std::uint32_t m_menuTarget = 0;
    std::string m_menuName;
    std::list<std::int32_t> m_emblemRequests;
    std::uint32_t m_lastEmblemRequestTime = 0;
    struct RepeatSoundInfo {
        std::string waveName;
        std::uint32_t actorId = 0;  // 0: not positioned
        std::int32_t interval = 0;
        std::uint32_t nextTime = 0;
    };
    std::vector<RepeatSoundInfo> m_repeatSounds;
    class UIWindow* m_ownGaugeWnd = nullptr;  // the user's own gauge window
    // ---- camera and fog, name labels, status tooltip, mouse and picking, hover rules, minimap (state)
    std::uint32_t m_timerStartTime = 0;  // when a fixed timer's display began (0: not yet)
    int m_aimLevelShown = 0, m_aimDigitCount = 0;
    int m_aimDigits[4] = {};
    int m_illustrationKind = -1;  // the kind and picture last placed
    std::string m_illustrationName;
    // The cell cursor for the view: cell, warning flag and colour (ARGB); shown while m_cellCursorOn.
    int m_cellCursorOn = 0, m_cellCursorX = 0, m_cellCursorY = 0, m_cellCursorWarning = 0;
    std::uint32_t m_cellCursorColour = 0;
    int m_prevMouseX = 0, m_prevMouseY = 0;
    int m_rightPressX = 0, m_rightPressY = 0;
    int m_wheelServedShortcut = 0;  // the wheel used the shortcut slots in this frame
    UIBalloonText* m_stateIconTooltip = nullptr;
    class UINameLabel* m_hoverLabel = nullptr;
    class UINameLabel* m_targetLabel = nullptr;
    std::uint32_t m_hoverId = 0;
    int m_hoverLabelAged = 0, m_targetLabelAged = 0;
    int m_hoverLabelWidth = 0, m_hoverLabelHeight = 0;
    UIBalloonText* m_aimCaptionLabel = nullptr;
    UIBalloonText* m_aimHintLabel = nullptr;
    std::uint32_t m_lastAttackTarget = 0;
    int m_releasedSinceAttack = 1;
    // The companions' pending orders (0 homunculus, 1 mercenary) of the Alt clicks.
    struct CompanionOrder {
        std::uint32_t target = 0;
        int x = 0, y = 0;
        int movePending = 0, attackPending = 0, consumed = 0;
    };
    CompanionOrder m_companionOrders[2];
    std::uint32_t m_lastDeferredRedrawTime = 0;
    // The service overlays' painter: made at the first drawn frame, it keeps the sprite files it
    // drew until the mode ends.
    std::unique_ptr<CModeOverlayPainter> m_overlayPainter;
    // -- effects made for scene objects (state)
    // -- map entry, logout and session resets (state)
    // -- picking, minimap and walking rules (state)

private:
    void SendMapLoaded();
};
