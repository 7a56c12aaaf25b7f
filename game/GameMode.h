// The game mode: the player in a map. Owns the world and the camera, builds
// the client packets that windows, actors and handlers ask for with mode
// messages (game/ModeMsgId.h), keeps their pacing and pending state and the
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

class CActorHost;
class CView;
class CWorld;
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
// The next packet pump first reads the four raw account-id bytes a server sends after accepting.
extern int g_expectAccountId;
// Set when the login mode starts; the first map entry after it runs its once-steps and clears it.
extern int g_firstGameEntry;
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

    // The chat command's id (3: not a command) and its on/off option
    // variable, or null. Uses no state of a game mode: works in any mode.
    static int* FindOptionVariable(const char* commandName, int* commandId);
    // Stores the value in the command's option variable and remembers the change.
    static void SetOptionVariable(const char* commandName, int value);

    // ---- life cycle
    void OnMapEnter();
    void ProcessWorld();
    void SetupCamera();
    void LoadNameBalloonStyle();
    void SaveNameBalloonStyle() const;
    void SaveClientPath() const;
    void SaveCameraValues() const;

    // ---- frame
    // The play-time notice, the poll, the raw account id, then every whole zone
    // packet waiting in the connection (zone/ZoneDispatch.cpp).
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
    // A chat line of kind MM_CHAT, MM_CHAT_PARTY, MM_CHAT_GUILD or MM_CHAT_SPECIAL from the pending line.
    int SendChat(int message);
    int SendWalk(int x, int y);
    // The map-local messages (positions, music, illustration, walk); 0.
    int HandleLocalMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // The families of messages: false when the message is not of the family;
    // else *result holds the message's result.
    bool HandleChatMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleItemMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleSkillMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
    bool HandleTradeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t* result);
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
    // -- action failures, actor status and map rules, effect states, state icons (zone/handlers/)
    // -- whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms (zone/handlers/)
    // -- vending and buying stores, guilds, pets, homunculi and mercenaries (zone/handlers/)
    // -- NPC extras, crafting, friends, mail and auction, server notices, timed item lists (zone/handlers/)

    // ---- chat commands, chat log, option switches, pop-up commands, actor menu, timed requests

    // ---- camera and fog, name labels, status tooltip, mouse and picking, hover rules, minimap, overlays

    // ---- world objects
    void AddWorldObject(CSceneObject* object);
    // The in-world cursor, made into the world's object list (which owns it).
    void CreateWorldCursor();
    // Scene objects reach this mode through the actor host while it runs.
    void ConnectActorHost();
    void DisconnectActorHost();
    // A zone handler saw the user's own state change: the player's effect 164 is preset again.
    void NotifyOwnStateChange(std::uint32_t id);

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
    int m_npcTalkLock = 0;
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
    CSceneObject* m_ownEffect164 = nullptr;  // the user player's effect 164, while it lives
    int m_actionLock = 0;
    std::uint32_t m_pendingPlayerTarget = 0, m_pendingMonsterTarget = 0;
    std::string m_exchangePartnerName;
    std::string m_chatRoomTitle, m_chatRoomPassword;
    int m_chatRoomValues[4] = {};  // type, value, user limit, value of the last room request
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
    std::uint32_t m_broadcastTime = 0;
    // -- map, notices, chat, ground items, inventory, status
    int m_isConnected = 1;          // the last reconnect of a zone change succeeded
    int m_isInputLocked = 0;
    int m_isDeadWaiting = 0;
    int m_isExchangeOfferOut = 0;   // the user's exchange offer is out of the inventory
    int m_isChatLogOn = 0;
    std::string m_chatLogPath;      // the chat log file lines go to (empty: none)
    // -- action and damage notices, skill damage, recovery, skill use on a target
    // -- action failures, actor status and map rules, effect states, state icons
    // -- whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms
    // -- vending and buying stores, guilds, pets, homunculi and mercenaries
    // -- NPC extras, crafting, friends, mail and auction, server notices, timed item lists
    // ---- chat commands, chat log, option switches, pop-up commands, actor menu, timed requests (state)
    // ---- camera and fog, name labels, status tooltip, mouse and picking, hover rules, minimap (state)

private:
    void SendMapLoaded();
};
