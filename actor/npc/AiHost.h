// The Lua host of the user's own homunculus or mercenary: one state per
// companion, the companion's AI script (the user's own local file, run with
// the io and os libraries), thirteen host functions, and a call of the
// script's global "AI" at most every 140 ms of GetTickCount. What the host
// reads of the world and the session, and where its requests go, passes
// through CAiWorld (the game connects the real one; tests give a fake).
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

// One actor as the AI scripts see it.
struct AiActorInfo {
    std::uint32_t id = 0;
    int job = 0;
    int state = 0;
    int cellX = 0, cellY = 0;
    std::uint32_t targetId = 0;
    int petMark = 0;
    int objectType = 0;
    int guildId = 0;
    bool hidden = false;  // hide, hide-2 or cloak
    bool motionFinished = false;
    bool isUser = false;
};

// The session values the host functions read.
enum class AiValue {
    kUserHp, kUserSp, kUserMaxHp, kUserMaxSp,
    kHomunHp, kHomunSp, kHomunMaxHp, kHomunMaxSp,
    kMercHp, kMercSp, kMercMaxHp, kMercMaxSp,
    kHomunValue69, kMercValueE,
    kHomunAttackDelay, kMercAttackDelay,
    kHomunPause, kMercPause,  // the hunger state of the homunculus; the mercenary's pause value
    kHomunId, kMercId, kUserId,
    kTraceOn,
};

// The game mode's messages the host sends (its numbering).
enum : int {
    MM_AI_CURSOR_ACTION = 26,  // the cursor-action mode; 0 ends a pending selection
    MM_AI_USE_SKILL = 69,       // skill, target id, level
    MM_AI_USE_SKILL_GROUND = 70,  // an AiGroundSkillRequest*
};

// {skill id, cell x, cell y, level}, passed by pointer with MM_AI_USE_SKILL_GROUND.
struct AiGroundSkillRequest {
    std::int32_t skillId, x, y, level;
};

class CAiWorld {
public:
    virtual ~CAiWorld() = default;
    // GetTickCount milliseconds.
    virtual std::uint32_t TickCount() = 0;
    virtual int Value(AiValue which) = 0;
    virtual void ClearPause(int kind) = 0;
    // The ids of the world's actor list, in list order (never the user's own).
    virtual std::vector<std::uint32_t> ActorIds() = 0;
    // The user's own character when id is the user's id, else an actor of the world.
    virtual bool GetActor(std::uint32_t id, AiActorInfo* out) = 0;
    virtual void SetActorState(std::uint32_t id, int state) = 0;
    virtual void SetActorAction(std::uint32_t id, int action, int playMode) = 0;
    // Copies the actor's pending (or reserved) command record of the kind, then clears its kind word.
    virtual bool TakeCommand(std::uint32_t id, int kind, bool reserved, std::int32_t out[6]) = 0;
    // The range of the companion's skill; 1 when its list has no such skill.
    virtual int SkillRange(int kind, int skillId) = 0;
    virtual bool IsPlayerJob(int job) = 0;
    virtual bool IsListedTargetSkill(int skillId) = 0;
    // A member of the user's party whose record state word is 0.
    virtual bool IsPartyMember(std::uint32_t id) = 0;
    virtual bool IsPvpMap() = 0;  // the pvp flag or map flag 3
    virtual bool IsFreeAttackMap() = 0;
    virtual void SendPacket(const std::uint8_t* data, int length) = 0;
    virtual void SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;
    // Maintainers' trace; the debugger output; the player's box for a script error.
    virtual void DebugTrace(const char* text) = 0;
    virtual void DebugOutput(const char* text) = 0;
    virtual void ReportError(const char* caption, const char* text) = 0;
    // The current directory; the local time as year, month, day, hour, minute, second.
    virtual std::string CurrentDirectory() = 0;
    virtual void LocalTime(int out[6]) = 0;
};

class CAiHost {
public:
    // kind: 0 homunculus, 1 mercenary.
    CAiHost(int kind, CAiWorld& world);
    virtual ~CAiHost();
    CAiHost(const CAiHost&) = delete;
    CAiHost& operator=(const CAiHost&) = delete;

    // 0 loaded; 1 no name; 2 no state; 3 the script failed to load or run (reported once, and the
    // state closed). A file that failed is not tried again until its time or size changes: the
    // call answers 3 at once, without a report.
    int Load(const char* fileName);
    // 1 after a script error (reported, the state closed), else 0.
    int Tick(std::uint32_t actorId);
    bool HasState() const { return m_state != nullptr; }
    void Close();
    lua_State* GetState() const { return m_state; }

    // The script file of the companion kind by its user-AI option.
    static const char* ScriptFile(int kind, bool userAi);
    // The trace file of a current directory: the part before its first "\data", then "\TraceAI.txt".
    static std::string TraceFilePath(const std::string& directory);
    // The program-wide values shared by all hosts (last attack times, last trace text).
    static void ResetShared();

private:
    static int LuaGetActors(lua_State* L);
    static int LuaTrace(lua_State* L);
    static int LuaGetTick(lua_State* L);
    static int LuaSkillGround(lua_State* L);
    static int LuaIsMonster(lua_State* L);
    static int LuaTraceAI(lua_State* L);
    static int LuaMoveToOwner(lua_State* L);
    static int LuaMove(lua_State* L);
    static int LuaGetMsg(lua_State* L);
    static int LuaGetResMsg(lua_State* L);
    static int LuaSkillObject(lua_State* L);
    static int LuaGetV(lua_State* L);
    static int LuaAttack(lua_State* L);
    static CAiHost& From(lua_State* L);

    void RegisterFunctions();
    void ReportScriptError();
    bool IsOwnCompanion(std::uint32_t id);
    bool IsMonster(std::uint32_t id);
    int PushCommand(lua_State* L, bool reserved);
    int GetV(lua_State* L);
    void WriteTrace(const char* text);

    lua_State* m_state = nullptr;
    std::uint32_t m_pauseStart = 0;
    std::uint32_t m_pauseLength = 0;
    bool m_pausing = false;
    int m_kind;
    std::uint32_t m_lastCall = 0;
    CAiWorld& m_world;
    // The file of the last load and its time and size then; whether it failed.
    std::string m_loadedFile;
    std::uint64_t m_loadedStamp = 0;
    bool m_failed = false;
};
