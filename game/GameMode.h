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

class CView;
class CWorld;
class CSceneObject;
class ByteReader;
struct SingleRequest;

// What the mouse drags: kind 0 none.
struct DragInfo {
    int kind = 0;
    int index = 0;
    int count = 0;
    int slot = -1;
    int identified = 0;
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
    // Every complete zone packet waiting in the connection (the first exchange only).
    void DispatchZonePackets();
    // Handles one zone packet; false when it is not one the mode knows.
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

    // ---- world objects
    void AddWorldObject(CSceneObject* object);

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
    int m_skillTargetMode = 0;
    int m_skillTargetId = 0;
    int m_cutInPosition = -1;
    int m_keepAliveAnswerCount = 0;
    int m_itemListSourceIndex = 0;
    int m_aimCaptionSkill = -1;
    int m_nameBalloonStyle = 0;
    CChatFlood m_chatFlood;
    // The typed line a chat message sends (the chat window fills it).
    std::string m_pendingChatLine;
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

private:
    void SendMapLoaded();
    void MoveToZone(ByteReader& packet);
};
