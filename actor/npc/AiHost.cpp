/*
 * Runs a companion's Lua script and gives it the functions it uses to see and act in the world.
 * Load builds a fresh Lua state, registers the functions and runs the file once; Tick then calls
 * the script's global AI with the actor's id at a limited rate. Each registered function finds its
 * host through a bound pointer, checks its arguments and sends a packet or message or pushes
 * results. A script error is reported, closes the state and marks the file failed, so Tick has
 * nothing to call until a later Load succeeds. Attack times and the last trace text are shared by
 * the hosts.
 */
#include "actor/npc/AiHost.h"

#include "net/PacketLengthTable.h"
#include "platform/file/SystemFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

constexpr std::uint32_t kAiInterval = 140;
constexpr std::uint32_t kEatingPause = 3000;
constexpr int kHungerEating = 29;
constexpr int kEatingAction = 56;
constexpr const char* kErrorCaption = "AI.lua error";
// The error text is cut to the buffer that holds it.
constexpr std::size_t kErrorTextMax = 1024;

constexpr std::uint16_t kCompanionMove = 0x0232;
constexpr std::uint16_t kCompanionAttack = 0x0233;
constexpr std::uint16_t kCompanionMoveToOwner = 0x0234;

// Program-wide: shared by the homunculus and the mercenary hosts.
std::uint32_t g_lastHomunAttack = 0;
std::uint32_t g_lastMercAttack = 0;
// A line equal to this one is dropped by WriteTrace, even if the other host wrote it.
std::string g_lastTraceText;

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// A number argument truncated toward zero (the library's argument error otherwise).
std::int64_t ArgInt(lua_State* L, int index) {
    const lua_Number v = luaL_checknumber(L, index);
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes 0
    // and huge values stop at the limits. Ordinary values lose their fraction: -1.7 becomes -1.
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}
// Ids wrap into 32 bits instead of stopping at a limit: -1 becomes 4294967295.
std::uint32_t ArgId(lua_State* L, int index) { return static_cast<std::uint32_t>(ArgInt(L, index)); }
int ArgSmall(lua_State* L, int index) {
    const std::int64_t v = ArgInt(L, index);
    // Saturates where ArgId wraps: 3000000000 becomes 2147483647.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

// Low byte first, whatever the machine's own order: 0x0232 is stored as 32 02.
void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Time and size of the file; 0 when it is not there.
std::uint64_t FileStamp(const std::string& name) {
    // The error code overloads report a missing file through ec instead of throwing.
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(name, ec);
    if (ec) return 0;
    const auto size = std::filesystem::file_size(name, ec);
    if (ec) return 0;
    const auto ticks = static_cast<std::uint64_t>(time.time_since_epoch().count());
    // The multiplier is odd, so a change of the time alone always changes the stamp, as does a
    // change of the size alone.
    return (ticks * 1000003u) ^ static_cast<std::uint64_t>(size) ^ 1u;
}

bool IsCompanionSkill(int skill) {
    // Both ends of each range are included: 8022 passes and 8023 does not.
    return (skill >= 8000 && skill <= 8022) || (skill >= 8200 && skill <= 8240) || (skill >= 8400 && skill <= 8442);
}

}  // namespace

CAiHost::CAiHost(int kind, CAiWorld& world) : m_kind(kind), m_world(world) {}

CAiHost::~CAiHost() { Close(); }

void CAiHost::Close() {
    if (m_state) lua_close(m_state);
    // Null marks "no script": Tick then skips the call, and a second Close does nothing.
    m_state = nullptr;
}

const char* CAiHost::ScriptFile(int kind, bool userAi) {
    if (kind == 0) return userAi ? "./AI/USER_AI/AI.lua" : "./AI/AI.lua";
    return userAi ? "./AI/USER_AI/AI_M.lua" : "./AI/AI_M.lua";
}

std::string CAiHost::TraceFilePath(const std::string& directory) {
    const std::size_t data = directory.find("\\data");
    // Cuts at the first "\data": "C:\game\data\x" gives "C:\game\TraceAI.txt". Without a match,
    // find returns npos and substr keeps the whole directory.
    return directory.substr(0, data) + "\\TraceAI.txt";
}

void CAiHost::ResetShared() {
    g_lastHomunAttack = 0;
    g_lastMercAttack = 0;
    // With the last text forgotten, the same line can be traced again.
    g_lastTraceText.clear();
}

// Returns 0 when the script ran, 1 without a name, 2 when no Lua state could be made, and 3 when
// the script failed now or is still marked as failed.
int CAiHost::Load(const char* fileName) {
    if (!fileName) return 1;
    // An unchanged file that failed is not run again, so its error box does not come back at each
    // attempt. A missing file has stamp 0 both times and is retried once it appears.
    if (m_failed && m_loadedFile == fileName && FileStamp(m_loadedFile) == m_loadedStamp) return 3;
    Close();
    m_failed = false;
    m_state = luaL_newstate();
    if (!m_state) return 2;
    OpenLibrary(m_state, luaopen_base, "");
    OpenLibrary(m_state, luaopen_io, LUA_IOLIBNAME);
    OpenLibrary(m_state, luaopen_os, LUA_OSLIBNAME);
    OpenLibrary(m_state, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(m_state, luaopen_math, LUA_MATHLIBNAME);
    // Registered before the file runs, since its top-level code may already call these functions.
    RegisterFunctions();
    // Remembered before the run, so a file that fails later is known by its state at this load.
    m_loadedStamp = FileStamp(fileName);
    m_loadedFile = fileName;
    // luaL_loadfile only compiles; the protected call runs the chunk, which is where the script
    // defines its global AI. Either failure leaves the error on top of the stack for
    // ReportScriptError.
    if (luaL_loadfile(m_state, fileName) != 0 || lua_pcall(m_state, 0, 0, 0) != 0) {
        ReportScriptError();
        return 3;
    }
    return 0;
}

// Reported once for this load; the state is closed, and the file stays marked failed until it changes.
void CAiHost::ReportScriptError() {
    const char* message = lua_tostring(m_state, -1);
    // Copied at once, because the message belongs to the Lua state that is closed below.
    // lua_tostring gives null for an error object that is neither a string nor a number.
    std::string text = message ? message : "(error object is not a string)";
    // 1022 characters, the newline and the terminator make exactly 1024.
    if (text.size() > kErrorTextMax - 2) text.resize(kErrorTextMax - 2);
    text += "\n";
    m_world.DebugTrace(text.c_str());
    m_world.ReportError(kErrorCaption, text.c_str());
    m_failed = true;
    Close();
}

// Works in three stages: wait for a running motion, handle the pause, then call the script if
// enough time has passed. Returns 1 only when the script failed in this call.
int CAiHost::Tick(std::uint32_t actorId) {
    const std::uint32_t now = m_world.TickCount();
    AiActorInfo self;
    if (m_world.GetActor(actorId, &self)) {
        if (self.state == 2 || self.state == 7) {
            // In states 2 and 7 the script is held back until the motion has finished; then the
            // actor goes to state 0 and the tick carries on.
            if (!self.motionFinished) return 0;
            m_world.SetActorState(actorId, 0);
        }
        const int pause = m_world.Value(m_kind == 0 ? AiValue::kHomunPause : AiValue::kMercPause);
        // Only kind 0 starts a pause here. The value 29 plays action 56 and sets the length to
        // 3000 ms; another non-zero value leaves the length as it stands.
        if (!m_pausing && pause != 0 && m_kind == 0) {
            m_pausing = true;
            m_pauseStart = now;
            if (pause == kHungerEating) {
                m_world.SetActorAction(actorId, kEatingAction, 0);
                m_pauseLength = kEatingPause;
            }
            return 0;
        }
        // A pause begun at 10000 with length 3000 ends at the first tick after 13000. The
        // session's value has to be cleared as well, or the next tick would start the pause again.
        if (m_pausing && now - m_pauseStart > m_pauseLength) {
            m_world.SetActorState(actorId, 0);
            m_world.ClearPause(m_kind);
            m_pausing = false;
            m_pauseStart = m_pauseLength = 0;
        }
    }
    // At most one call in 140 ms. The unsigned difference stays right when the tick count wraps.
    if (now - m_lastCall < kAiInterval) return 0;
    m_lastCall = now;
    if (!m_state) return 0;
    lua_getglobal(m_state, "AI");
    lua_pushnumber(m_state, static_cast<lua_Number>(actorId));
    if (lua_pcall(m_state, 1, 0, 0) == 0) return 0;
    ReportScriptError();
    return 1;
}

// Upvalue 1 is the host pointer that RegisterFunctions bound to each function.
CAiHost& CAiHost::From(lua_State* L) { return *static_cast<CAiHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

void CAiHost::RegisterFunctions() {
    static const luaL_Reg kFunctions[] = {
        {"GetActors", LuaGetActors}, {"Trace", LuaTrace},         {"GetTick", LuaGetTick},
        {"SkillGround", LuaSkillGround}, {"IsMonster", LuaIsMonster}, {"TraceAI", LuaTraceAI},
        {"MoveToOwner", LuaMoveToOwner}, {"Move", LuaMove},       {"GetMsg", LuaGetMsg},
        {"GetResMsg", LuaGetResMsg}, {"SkillObject", LuaSkillObject}, {"GetV", LuaGetV},
        {"Attack", LuaAttack},
    };
    for (const luaL_Reg& f : kFunctions) {
        // The closures hold this host's bare address, so the host must stay where it is while the
        // state is open. The destructor closes the state.
        lua_pushlightuserdata(m_state, this);
        lua_pushcclosure(m_state, f.func, 1);
        lua_setglobal(m_state, f.name);
    }
}

bool CAiHost::IsOwnCompanion(std::uint32_t id) {
    const auto own = [&](AiValue which) {
        const int v = m_world.Value(which);
        // -1 stands for no companion. Without this test an id of 0xFFFFFFFF would match it.
        return v != -1 && static_cast<std::uint32_t>(v) == id;
    };
    return own(AiValue::kHomunId) || own(AiValue::kMercId);
}

int CAiHost::LuaGetActors(lua_State* L) {
    CAiHost& host = From(L);
    lua_newtable(L);
    int n = 0;
    for (std::uint32_t id : host.m_world.ActorIds()) {
        lua_pushnumber(L, static_cast<lua_Number>(id));
        lua_rawseti(L, -2, ++n);
    }
    // The user's id is appended after the listed actors, so it is always the last entry. Lua
    // arrays count from 1, hence the increment before use.
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint32_t>(host.m_world.Value(AiValue::kUserId))));
    lua_rawseti(L, -2, ++n);
    return 1;
}

// The debug trace it writes to is empty: only the argument is checked.
int CAiHost::LuaTrace(lua_State* L) {
    luaL_checkstring(L, 1);
    return 0;
}

int CAiHost::LuaGetTick(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(From(L).m_world.TickCount()));
    return 1;
}

int CAiHost::LuaSkillGround(lua_State* L) {
    CAiHost& host = From(L);
    const std::uint32_t id = ArgId(L, 1);
    // The level comes before the skill in the script's argument order.
    const int level = ArgSmall(L, 2), skill = ArgSmall(L, 3), x = ArgSmall(L, 4), y = ArgSmall(L, 5);
    AiActorInfo companion;
    if (!host.IsOwnCompanion(id) || !IsCompanionSkill(skill) || !host.m_world.GetActor(id, &companion)) return 0;
    if (companion.state == 0 || companion.state == 1 || companion.state == 4) {
        // The message carries the address of this local, which is valid only until the block ends,
        // so the receiver must read it during the call.
        AiGroundSkillRequest request{skill, x, y, level};
        host.m_world.SendModeMsg(MM_AI_USE_SKILL_GROUND, reinterpret_cast<std::intptr_t>(&request), 0, 0);
    }
    // Sent even when the companion's state kept the skill from being requested.
    host.m_world.SendModeMsg(MM_AI_CURSOR_ACTION, 0, 0, 0);
    return 0;
}

// Decides whether the id may be attacked. Jobs 1001 to 3998 pass unless their object type is 9;
// player jobs pass only on the two kinds of fighting map. A monster job with pet mark 100 takes
// the second path, where the player job test decides. Hidden actors and the user are refused in
// each case.
bool CAiHost::IsMonster(std::uint32_t id) {
    AiActorInfo actor;
    if (!m_world.GetActor(id, &actor) || actor.isUser) return false;
    if (actor.job >= 1001 && actor.job <= 3998 && actor.petMark != 100) {
        if (actor.objectType == 9) return false;
    } else {
        if (!m_world.IsPlayerJob(actor.job)) return false;
        // The PvP test comes first, so on such a map only party membership counts and guilds are
        // not compared.
        if (m_world.IsPvpMap()) {
            if (m_world.IsPartyMember(id)) return false;
        } else if (m_world.IsFreeAttackMap()) {
            AiActorInfo user;
            const auto userId = static_cast<std::uint32_t>(m_world.Value(AiValue::kUserId));
            const int userGuild = m_world.GetActor(userId, &user) ? user.guildId : 0;
            // Guild 0 means no guild, so two actors without one are not treated as allies.
            if (actor.guildId != 0 && actor.guildId == userGuild) return false;
        } else {
            return false;
        }
    }
    return !actor.hidden;
}

int CAiHost::LuaIsMonster(lua_State* L) {
    CAiHost& host = From(L);
    lua_pushnumber(L, host.IsMonster(ArgId(L, 1)) ? 1 : 0);
    return 1;
}

int CAiHost::LuaTraceAI(lua_State* L) {
    From(L).WriteTrace(luaL_checkstring(L, 1));
    return 0;
}

// The line is appended: the file keeps every earlier line without being read back.
void CAiHost::WriteTrace(const char* text) {
    if (!m_world.Value(AiValue::kTraceOn) || g_lastTraceText == text) return;
    // Remembered before the file is opened, so repeating a line after a failed open does not try
    // again.
    g_lastTraceText = text;
    m_world.DebugOutput((g_lastTraceText + "\n").c_str());
    const std::string path = TraceFilePath(m_world.CurrentDirectory());
    CSystemFile file;
    if (!file.Open(path.c_str(), CSystemFile::kAppend)) {
        m_world.DebugTrace("TraceAI: cannot open the trace file");
        return;
    }
    int t[6] = {};
    m_world.LocalTime(t);
    // year, month, day, hour, minute, second
    char stamp[96];
    // Six numbers of at most 11 characters, each followed by two bytes and a space, plus the
    // terminator need 85 bytes, which fit in 96.
    std::snprintf(stamp, sizeof stamp, "%d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF %d\xBD\xC3 %d\xBA\xD0 %d\xC3\xCA ", t[0], t[1],
                  t[2], t[3], t[4], t[5]);
    const std::string line = std::string(stamp) + text + "\r\n";
    file.Write(line.data(), static_cast<std::uint32_t>(line.size()));
}

int CAiHost::LuaMoveToOwner(lua_State* L) {
    CAiHost& host = From(L);
    const std::uint32_t id = ArgId(L, 1);
    AiActorInfo companion;
    // The companion must be present in the world, though nothing of its data goes into the packet.
    if (!host.IsOwnCompanion(id) || !host.m_world.GetActor(id, &companion)) return 0;
    std::uint8_t packet[6] = {};
    PutU16(packet, kCompanionMoveToOwner);
    PutU32(packet + 2, id);
    // The length comes from the packet table, so the buffer must be at least as long as the
    // table's entry. The same holds for the move and attack packets.
    host.m_world.SendPacket(packet, GetPacketSize(kCompanionMoveToOwner));
    return 0;
}

// Cells farther than 24 (Manhattan) from the companion are ignored.
int CAiHost::LuaMove(lua_State* L) {
    CAiHost& host = From(L);
    const std::uint32_t id = ArgId(L, 1);
    const int x = ArgSmall(L, 2), y = ArgSmall(L, 3);
    AiActorInfo companion;
    if (!host.IsOwnCompanion(id) || !host.m_world.GetActor(id, &companion)) return 0;
    // Widened to 64 bits because the script's coordinates can be as large as an int allows. From
    // (100, 100), cell (110, 114) is 24 away and accepted, while (110, 115) is ignored.
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(x) - companion.cellX) +
                                  std::llabs(static_cast<std::int64_t>(y) - companion.cellY);
    if (distance > 24) return 0;
    std::uint8_t packet[9] = {};
    PutU16(packet, kCompanionMove);
    PutU32(packet + 2, id);
    // Packs x and y as ten bits each, high bits first, and leaves the last four bits 0. For x 150
    // and y 200 the bytes are 25 8C 80 in hex.
    packet[6] = static_cast<std::uint8_t>(x >> 2);
    packet[7] = static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    packet[8] = static_cast<std::uint8_t>(y << 4);
    host.m_world.SendPacket(packet, GetPacketSize(kCompanionMove));
    return 0;
}

int CAiHost::PushCommand(lua_State* L, bool reserved) {
    const std::uint32_t id = ArgId(L, 1);
    AiActorInfo companion;
    if (!IsOwnCompanion(id) || !m_world.GetActor(id, &companion)) return 0;
    // The id is already known to be one of the two companions, so one that is not the homunculus
    // is the mercenary.
    const int kind = static_cast<std::uint32_t>(m_world.Value(AiValue::kHomunId)) == id ? 0 : 1;
    std::int32_t record[6] = {};
    // Without a record the script gets no result at all, not an empty table.
    if (!m_world.TakeCommand(id, kind, reserved, record)) return 0;
    // Indexed by the command number, each row names the record words to return and their order.
    // Command 1 with words 120 and 80 gives {1, 120, 80}; command 8 gives words 3 and 4 before
    // words 1 and 2.
    static const std::vector<int> kLayouts[] = {
        {}, {1, 2}, {}, {5}, {1, 2}, {1, 2}, {}, {3, 4, 5}, {3, 4, 1, 2},
    };
    lua_newtable(L);
    lua_pushnumber(L, record[0]);
    lua_rawseti(L, -2, 1);
    // A command outside the table returns a list holding only its number.
    if (record[0] >= 0 && record[0] < static_cast<int>(std::size(kLayouts))) {
        int n = 1;
        for (int word : kLayouts[record[0]]) {
            lua_pushnumber(L, record[word]);
            lua_rawseti(L, -2, ++n);
        }
    }
    return 1;
}

int CAiHost::LuaGetMsg(lua_State* L) { return From(L).PushCommand(L, false); }
int CAiHost::LuaGetResMsg(lua_State* L) { return From(L).PushCommand(L, true); }

int CAiHost::LuaSkillObject(lua_State* L) {
    CAiHost& host = From(L);
    const std::uint32_t id = ArgId(L, 1);
    const int level = ArgSmall(L, 2), skill = ArgSmall(L, 3);
    const std::uint32_t targetId = ArgId(L, 4);
    AiActorInfo companion, target;
    if (!host.IsOwnCompanion(id) || !IsCompanionSkill(skill) || !host.m_world.GetActor(id, &companion)) return 0;
    const bool found = host.m_world.GetActor(targetId, &target);
    // A hidden target ends the call here, while a target that is not found still leads to the
    // cursor message below.
    if (found && target.hidden) return 0;
    if (found && (companion.state == 0 || companion.state == 1 || companion.state == 4))
        host.m_world.SendModeMsg(MM_AI_USE_SKILL, skill, static_cast<std::intptr_t>(targetId), level);
    host.m_world.SendModeMsg(MM_AI_CURSOR_ACTION, 0, 0, 0);
    // The result depends on the skill alone: a listed one returns 1 whether or not the request was
    // sent, and others return nothing.
    if (!host.m_world.IsListedTargetSkill(skill)) return 0;
    lua_pushnumber(L, 1);
    return 1;
}

int CAiHost::LuaGetV(lua_State* L) { return From(L).GetV(L); }

int CAiHost::GetV(lua_State* L) {
    const int index = ArgSmall(L, 1);
    const std::uint32_t id = ArgId(L, 2);
    const bool merc = m_kind == 1;
    const auto userId = static_cast<std::uint32_t>(m_world.Value(AiValue::kUserId));
    const auto push = [L](lua_Number v) {
        lua_pushnumber(L, v);
        return 1;
    };
    AiActorInfo actor;
    // A lookup made only by the cases that call it; it fills actor, which must not be read before
    // it has returned true.
    const auto found = [&] { return m_world.GetActor(id, &actor); };
    switch (index) {
    case 0: return push(userId);
    case 1:
        // This case returns two numbers, so a failure pushes -1 twice. The user's own position is
        // given even while hidden.
        if (!found() || (!actor.isUser && actor.hidden)) {
            push(-1);
            return 1 + push(-1);
        }
        push(actor.cellX);
        return 1 + push(actor.cellY);
    case 2: return 1;  // the top of the arguments: the id passed, or a third argument
    case 3: return push(found() ? actor.state : -1);
    case 4: {
        // The value is that of this host's companion, whatever id was passed; the id only has to
        // belong to an existing actor.
        const int v = m_world.Value(merc ? AiValue::kMercValueE : AiValue::kHomunValue69);
        return push(found() && v != 0 ? v : -1);
    }
    case 5:
        // A mercenary in state 3 reports no target, while for the homunculus host the stored one
        // is returned.
        if (!found() || (merc && actor.state == 3)) return push(-1);
        return push(actor.targetId);
    case 6: return push(m_world.SkillRange(m_kind, ArgSmall(L, 3)));
    case 7:
        if (merc) return 0;
        return push(found() ? actor.job % 6000 : -1);
    case 8: case 9: case 10: case 11: {
        // The row picks the same place in each table: index 10 gives row 2, the maximum HP. Only
        // the user and this host's own companion have values, and other ids get -1.
        const int row = index - 8;
        static const AiValue kUser[] = {AiValue::kUserHp, AiValue::kUserSp, AiValue::kUserMaxHp, AiValue::kUserMaxSp};
        static const AiValue kHomun[] = {AiValue::kHomunHp, AiValue::kHomunSp, AiValue::kHomunMaxHp,
                                         AiValue::kHomunMaxSp};
        static const AiValue kMerc[] = {AiValue::kMercHp, AiValue::kMercSp, AiValue::kMercMaxHp, AiValue::kMercMaxSp};
        const AiValue ownId = merc ? AiValue::kMercId : AiValue::kHomunId;
        if (id == userId) return push(m_world.Value(kUser[row]));
        const int own = m_world.Value(ownId);
        if (own != -1 && static_cast<std::uint32_t>(own) == id) return push(m_world.Value((merc ? kMerc : kHomun)[row]));
        return push(-1);
    }
    case 12:
        if (!merc) return 0;
        if (!found()) return push(-1);
        // Jobs 6018 to 6052 become 2 to 36: 6018 % 6017 is 1, plus 1. Jobs outside that range give
        // 1.
        return push(actor.job >= 6018 && actor.job <= 6052 ? actor.job % 6017 + 1 : 1);
    default: return 0;
    }
}

int CAiHost::LuaAttack(lua_State* L) {
    CAiHost& host = From(L);
    const std::uint32_t id = ArgId(L, 1);
    const std::uint32_t targetId = ArgId(L, 2);
    const bool merc = host.m_kind == 1;
    const int own = host.m_world.Value(merc ? AiValue::kMercId : AiValue::kHomunId);
    const int other = host.m_world.Value(merc ? AiValue::kHomunId : AiValue::kMercId);
    // Stricter than IsOwnCompanion: a host can order attacks only for the companion of its own
    // kind.
    if (own == -1 || static_cast<std::uint32_t>(own) != id) return 0;
    // The other companion cannot be the target. The value 0 is left out of this comparison.
    if (other != 0 && static_cast<std::uint32_t>(other) == targetId) return 0;
    AiActorInfo companion, target;
    if (!host.m_world.GetActor(id, &companion) || !host.m_world.GetActor(targetId, &target)) return 0;
    if (target.isUser || target.hidden) return 0;
    const std::uint32_t now = host.m_world.TickCount();
    std::uint32_t& last = merc ? g_lastMercAttack : g_lastHomunAttack;
    const auto delay = static_cast<std::uint32_t>(
        host.m_world.Value(merc ? AiValue::kMercAttackDelay : AiValue::kHomunAttackDelay));
    // Strictly later than the delay: after an attack at 10000 with a delay of 500, 10500 is
    // refused and 10501 goes through.
    if (!(now > last + delay)) return 0;
    std::uint8_t packet[11] = {};
    PutU16(packet, kCompanionAttack);
    PutU32(packet + 2, id);
    PutU32(packet + 6, targetId);
    host.m_world.SendPacket(packet, GetPacketSize(kCompanionAttack));
    // Only an attack that was sent moves the time, so refused calls do not lengthen the wait.
    last = now;
    return 0;
}
