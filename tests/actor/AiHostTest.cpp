// The companion AI host driven by small scripts on a fake world: pacing of
// the "AI" call, the requests it sends, GetV and GetMsg, the trace file, and
// a faulty script that is reported once and reloaded only after it changes.
#include "actor/npc/AiHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>


extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "tests/support/DiskFile.h"

namespace {

// Runs Lua companion scripts against an in-memory world and checks what the host does with them.
// FakeAiWorld answers the host's questions from maps that a test fills, and keeps what the host
// sends in lists that the test reads back. Make writes a script to disk and loads it into a host.
// Tick then calls the script's AI function at the host's own pace, while Run executes a chunk
// straight in the host's Lua state, outside that pacing.
constexpr std::uint32_t kUser = 500, kHomun = 700, kMerc = 800, kMonster = 900, kThird = 950;

// For a ground skill, a carries a pointer rather than a number, so the request it points to is
// copied into ground during the call; for other messages ground stays zeroed.
struct ModeMsg {
    int message;
    std::intptr_t a, b, c;
    AiGroundSkillRequest ground;
};

// Queries are answered from public maps and flags that a test may change between calls; requests
// are appended to lists in the order they came.
class FakeAiWorld : public CAiWorld {
public:
    FakeAiWorld() {
        values[AiValue::kUserId] = kUser;
        values[AiValue::kHomunId] = kHomun;
        values[AiValue::kMercId] = kMerc;
        Put({kUser, 0, 0, 50, 50});
        Put({kHomun, 6001, 0, 100, 100});
        Put({kMerc, 6020, 0, 40, 40});
        Put({kMonster, 1002, 0, 60, 60});
        Put({kThird, 1100, 0, 70, 70});
        // Set after Put, because Put replaces the whole record of an id; fields such as guildId or
        // hidden must likewise be set afterwards.
        actors[kUser].isUser = true;
    }
    void Put(AiActorInfo info) { actors[info.id] = info; }

    std::uint32_t TickCount() override { return now; }
    // A value that no test has set reads as 0, which the host takes as no pause and tracing off.
    int Value(AiValue which) override { return values.count(which) ? values[which] : 0; }
    void ClearPause(int kind) override { values[kind == 0 ? AiValue::kHomunPause : AiValue::kMercPause] = 0; }
    std::vector<std::uint32_t> ActorIds() override {
        std::vector<std::uint32_t> ids;
        // The map is ordered by id, so the list comes out ascending, here 700, 800, 900, 950. The
        // user is left out; the host adds that id itself at the end of GetActors.
        for (auto& [id, info] : actors)
            if (!info.isUser) ids.push_back(id);
        return ids;
    }
    bool GetActor(std::uint32_t id, AiActorInfo* out) override {
        const auto it = actors.find(id);
        if (it == actors.end()) return false;
        *out = it->second;
        return true;
    }
    void SetActorState(std::uint32_t id, int state) override { actors[id].state = state, stateSets.push_back(state); }
    void SetActorAction(std::uint32_t, int action, int) override { actions.push_back(action); }
    bool TakeCommand(std::uint32_t id, int kind, bool reserved, std::int32_t out[6]) override {
        auto& record = commands[{id, kind, reserved}];
        std::copy(record.begin(), record.end(), out);
        // Only the first number is zeroed, which marks the command as taken: the next read of the
        // same key gets type 0, as the second GetMsg call in the test shows.
        record[0] = 0;
        return true;
    }
    int SkillRange(int kind, int skillId) override { return kind == 0 && skillId == 8009 ? 9 : 1; }
    // Jobs up to 27 and from 4001 to 5999 are players: 4008 is one, while the homunculus's 6001
    // and the monster's 1002 are not.
    bool IsPlayerJob(int job) override { return job <= 27 || (job >= 4001 && job < 6000); }
    bool IsListedTargetSkill(int skillId) override { return skillId == 8001; }
    bool IsPartyMember(std::uint32_t id) override { return party.count(id) != 0; }
    bool IsPvpMap() override { return pvp; }
    bool IsFreeAttackMap() override { return freeAttack; }
    void SendPacket(const std::uint8_t* data, int length) override { packets.emplace_back(data, data + length); }
    void SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        ModeMsg m{message, a, b, c, {}};
        if (message == MM_AI_USE_SKILL_GROUND) m.ground = *reinterpret_cast<const AiGroundSkillRequest*>(a);
        modeMsgs.push_back(m);
    }
    void DebugTrace(const char* text) override { traces.push_back(text); }
    void DebugOutput(const char* text) override { outputs.push_back(text); }
    void ReportError(const char* caption, const char* text) override {
        errors.push_back(std::string(caption) + "|" + text);
    }
    std::string CurrentDirectory() override { return directory; }
    void LocalTime(int out[6]) override {
        const int t[6] = {2026, 12, 15, 22, 5, 9};
        std::copy(t, t + 6, out);
    }

    std::uint32_t now = 10000;
    std::map<AiValue, int> values;
    std::map<std::uint32_t, AiActorInfo> actors;
    // Keyed by actor id, companion kind (0 homunculus, 1 mercenary) and whether the command is a
    // reserved one; a record holds the type and five parameters.
    std::map<std::tuple<std::uint32_t, int, bool>, std::vector<std::int32_t>> commands;
    std::map<std::uint32_t, int> party;
    bool pvp = false, freeAttack = false;
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<ModeMsg> modeMsgs;
    std::vector<int> stateSets, actions;
    std::vector<std::string> traces, outputs, errors;
    std::string directory = "C:\\game";
};

// Each write moves the file's time on by a minute, so a rewrite is always seen as a change.
void WriteFile(const char* name, const std::string& text) {
    static int writes = 0;
    const std::filesystem::path path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement; the time is set after that, so
    // closing the file cannot overwrite it.
    std::ofstream(name, std::ios::binary) << text;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                               std::chrono::minutes(++writes));
}

class AiHostTest : public ::testing::Test {
protected:
    // CAiHost keeps state that outlives a single host; clearing it makes each test independent of
    // the ones run before.
    void SetUp() override { CAiHost::ResetShared(); }

    // A host of the kind with the script loaded.
    std::unique_ptr<CAiHost> Make(int kind, const std::string& script) {
        WriteFile("AI/AI.lua", script);
        auto host = std::make_unique<CAiHost>(kind, world);
        EXPECT_EQ(host->Load("AI/AI.lua"), 0) << (world.errors.empty() ? "" : world.errors.back());
        return host;
    }
    // The results of a chunk run in the host's state, as numbers (-999 for nil).
    static std::vector<double> Run(CAiHost& host, const std::string& chunk) {
        lua_State* L = host.GetState();
        // Results are counted from the old stack top, and both ways out put the top back, so a
        // chunk leaves nothing on the host's stack.
        const int base = lua_gettop(L);
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_settop(L, base);
            return {};
        }
        std::vector<double> out;
        for (int i = base + 1; i <= lua_gettop(L); ++i) {
            // A table is flattened into its elements 1 to n, so returning {1, 11, 12} reads the
            // same as returning three numbers, and an empty table the same as no result.
            if (lua_istable(L, i)) {
                for (int k = 1; k <= static_cast<int>(lua_objlen(L, i)); ++k) {
                    lua_rawgeti(L, i, k);
                    out.push_back(lua_tonumber(L, -1));
                    lua_pop(L, 1);
                }
            } else {
                // lua_tonumber gives 0 for true as well as for false, so chunks have to turn their
                // conditions into 1 or 0 themselves.
                out.push_back(lua_isnil(L, i) ? -999 : lua_tonumber(L, i));
            }
        }
        lua_settop(L, base);
        return out;
    }

    FakeAiWorld world;
};

TEST_F(AiHostTest, TheAiCallIsPacedBy140Milliseconds) {
    struct Case {
        std::uint32_t gap;
        std::size_t calls;
    };
    // A gap of 140 ms is enough and 139 is not. The clock runs on from case to case, but each case
    // builds a new host, whose first tick calls AI at once.
    for (const Case c : {Case{139, 1}, Case{140, 2}, Case{1, 1}, Case{5000, 2}}) {
        world.packets.clear();
        auto host = Make(0, "function AI(id) MoveToOwner(id) end");
        EXPECT_EQ(host->Tick(kHomun), 0);
        world.now += c.gap;
        EXPECT_EQ(host->Tick(kHomun), 0);
        EXPECT_EQ(world.packets.size(), c.calls) << c.gap;
        ASSERT_FALSE(world.packets.empty());
        // The packet number 0x0234 comes first, then the id 700 = 0x2BC, both low byte first.
        EXPECT_EQ(world.packets[0], (std::vector<std::uint8_t>{0x34, 0x02, 0xBC, 0x02, 0, 0}));
    }
}

TEST_F(AiHostTest, AnAttackOrSeventhStateWaitsForItsMotionThenStands) {
    auto host = Make(0, "function AI(id) MoveToOwner(id) end");
    world.actors[kHomun].state = 2;
    EXPECT_EQ(host->Tick(kHomun), 0);
    EXPECT_TRUE(world.packets.empty());
    world.actors[kHomun].motionFinished = true;
    // The clock has not moved since the first tick, yet AI runs now: a tick held back by the
    // motion does not use up the 140 ms.
    host->Tick(kHomun);
    EXPECT_EQ(world.stateSets, std::vector<int>{0});
    EXPECT_EQ(world.packets.size(), 1u);
}

TEST_F(AiHostTest, AnEatingHomunculusPausesThreeSeconds) {
    auto host = Make(0, "function AI(id) MoveToOwner(id) end");
    world.values[AiValue::kHomunPause] = 29;
    host->Tick(kHomun);
    EXPECT_EQ(world.actions, std::vector<int>{56});
    EXPECT_TRUE(world.packets.empty());
    world.now += 3000;  // not yet past the pause; the AI still runs
    host->Tick(kHomun);
    EXPECT_TRUE(world.stateSets.empty());
    EXPECT_EQ(world.packets.size(), 1u);
    // The pause ends only past 3000 ms, here at 3001: the state goes back to 0 and ClearPause
    // zeroes the value that started it.
    world.now += 1;
    host->Tick(kHomun);
    EXPECT_EQ(world.stateSets, std::vector<int>{0});
    EXPECT_EQ(world.values[AiValue::kHomunPause], 0);
}

TEST_F(AiHostTest, MoveSendsThePackedCellWithin24Cells) {
    struct Case {
        int x, y;
        std::vector<std::uint8_t> cell;  // empty: nothing sent
    };
    // Distance is the sum of both axes from (100, 100): 110,114 is 10 + 14 = 24 and goes out, 25
    // does not. A cell packs x and y in ten bits each, then four zero bits: 110 is 0001101110 and
    // 114 is 0001110010, which gives 0x1B, 0x87, 0x20. The companion's own cell, at distance 0, is
    // still sent.
    const Case cases[] = {
        {110, 114, {0x1B, 0x87, 0x20}},  // distance 24
        {100, 100, {0x19, 0x06, 0x40}},
        {85, 91, {0x15, 0x45, 0xB0}},
        {100, 125, {}},  // distance 25
        {75, 100, {}},  // 25 the other way
    };
    auto host = Make(0, "");
    for (const Case& c : cases) {
        world.packets.clear();
        Run(*host, "Move(" + std::to_string(kHomun) + "," + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
        if (c.cell.empty()) {
            EXPECT_TRUE(world.packets.empty()) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(world.packets.size(), 1u) << c.x << "," << c.y;
        std::vector<std::uint8_t> expected{0x32, 0x02, 0xBC, 0x02, 0, 0};
        expected.insert(expected.end(), c.cell.begin(), c.cell.end());
        EXPECT_EQ(world.packets[0], expected) << c.x << "," << c.y;
    }
    world.packets.clear();
    // The monster exists but is no companion, and 12345 is no actor at all. Neither call may raise
    // a script error, since Run would report it as a failure.
    Run(*host, "Move(" + std::to_string(kMonster) + ",60,60) Move(12345,1,1)");  // not an own companion
    EXPECT_TRUE(world.packets.empty());
}

TEST_F(AiHostTest, AttackIsHeldBackByTheCompanionsDelay) {
    world.values[AiValue::kHomunAttackDelay] = 500;
    auto host = Make(0, "");
    const std::string attack = "Attack(" + std::to_string(kHomun) + "," + std::to_string(kMonster) + ")";
    Run(*host, attack);
    // Exactly 500 ms is still too soon; the delay has to be exceeded, so the attack at 501 goes
    // out. The AI pacing differs, as there the exact gap is enough.
    world.now += 500;
    Run(*host, attack);
    ASSERT_EQ(world.packets.size(), 1u);
    EXPECT_EQ(world.packets[0], (std::vector<std::uint8_t>{0x33, 0x02, 0xBC, 0x02, 0, 0, 0x84, 0x03, 0, 0, 0}));
    world.now += 1;
    Run(*host, attack);
    EXPECT_EQ(world.packets.size(), 2u);
    // The own mercenary, a hidden target, and an attack by an id that is not the homunculus send nothing.
    world.now += 10000;
    world.actors[kThird].hidden = true;
    Run(*host, "Attack(" + std::to_string(kHomun) + "," + std::to_string(kMerc) + ") Attack(" + std::to_string(kHomun) +
                   "," + std::to_string(kThird) + ") Attack(" + std::to_string(kMerc) + "," +
                   std::to_string(kMonster) + ")");
    EXPECT_EQ(world.packets.size(), 2u);
}

TEST_F(AiHostTest, GetVAnswersByIndexAndHostKind) {
    world.values[AiValue::kUserHp] = 321;
    world.values[AiValue::kHomunHp] = 77;
    world.values[AiValue::kHomunMaxSp] = 40;
    world.values[AiValue::kMercSp] = 12;
    world.values[AiValue::kHomunValue69] = 3;
    world.actors[kMonster].state = 3;
    world.actors[kMonster].targetId = kHomun;
    world.actors[kThird].hidden = true;
    struct Case {
        int kind;
        const char* call;
        std::vector<double> results;
    };
    // An empty result means GetV gave no value, for an index the host's kind does not answer; -1
    // means the index is known but has nothing to tell, as for a hidden or unknown actor. Index 0
    // gives the owner whatever the id, and index 2 gives back its third argument when there is
    // one.
    const Case cases[] = {
        {0, "GetV(0, 12345)", {kUser}},
        {0, "GetV(1, 700)", {100, 100}},
        {0, "GetV(1, 950)", {-1, -1}},  // hidden
        {0, "GetV(1, 12345)", {-1, -1}},
        {0, "GetV(2, 900)", {900}},
        {0, "GetV(2, 900, 33)", {33}},
        {0, "GetV(3, 900)", {3}},
        {0, "GetV(4, 900)", {3}},
        {1, "GetV(4, 900)", {-1}},  // the mercenary's value is 0
        {0, "GetV(5, 900)", {kHomun}},
        {1, "GetV(5, 900)", {-1}},  // dead
        {0, "GetV(6, 700, 8009)", {9}},
        {0, "GetV(6, 700, 8002)", {1}},
        {0, "GetV(7, 700)", {1}},
        {1, "GetV(7, 700)", {}},
        {0, "GetV(8, 500)", {321}},
        {0, "GetV(8, 700)", {77}},
        {0, "GetV(11, 700)", {40}},
        {0, "GetV(8, 900)", {-1}},  // a third actor
        {1, "GetV(9, 800)", {12}},
        {1, "GetV(8, 700)", {-1}},
        {1, "GetV(12, 800)", {4}},  // 6020 % 6017 + 1
        {1, "GetV(12, 900)", {1}},
        {1, "GetV(12, 12345)", {-1}},
        {0, "GetV(12, 800)", {}},
        {0, "GetV(99, 800)", {}},
    };
    for (const Case& c : cases) {
        auto host = Make(c.kind, "");
        EXPECT_EQ(Run(*host, std::string("return ") + c.call), c.results) << c.kind << " " << c.call;
    }
}

TEST_F(AiHostTest, GetMsgHandsOutEachCommandOnce) {
    struct Case {
        std::vector<std::int32_t> record;
        std::vector<double> table;
    };
    // The parameters 11 to 15 name positions 1 to 5 of the record, so each row shows what a type
    // hands over: type 3 only the last, type 8 positions 3 and 4 before 1 and 2, types 2 and 9 the
    // bare type.
    const Case cases[] = {
        {{1, 11, 12, 13, 14, 15}, {1, 11, 12}},        {{3, 11, 12, 13, 14, 15}, {3, 15}},
        {{7, 11, 12, 13, 14, 15}, {7, 13, 14, 15}},    {{8, 11, 12, 13, 14, 15}, {8, 13, 14, 11, 12}},
        {{2, 11, 12, 13, 14, 15}, {2}},                {{9, 11, 12, 13, 14, 15}, {9}},
    };
    auto host = Make(0, "");
    for (const Case& c : cases) {
        world.commands[{kHomun, 0, false}] = c.record;
        EXPECT_EQ(Run(*host, "return GetMsg(700)"), c.table) << c.record[0];
        EXPECT_EQ(Run(*host, "return GetMsg(700)"), std::vector<double>{0});
    }
    // This host is of kind 0, yet id 800 leads to the kind 1 record: the kind follows the actor
    // asked about. GetResMsg reads the reserved entry.
    world.commands[{kMerc, 1, true}] = {1, 5, 6, 0, 0, 0};
    EXPECT_EQ(Run(*host, "return GetResMsg(800)"), (std::vector<double>{1, 5, 6}));
    EXPECT_EQ(Run(*host, "return GetMsg(900)"), std::vector<double>{});
}

TEST_F(AiHostTest, SkillsGoToTheGameModeWhileTheCompanionCanAct) {
    auto host = Make(0, "");
    EXPECT_EQ(Run(*host, "return SkillObject(700, 3, 8001, 900)"), std::vector<double>{1});
    EXPECT_EQ(Run(*host, "return SkillGround(700, 2, 8010, 61, 62)"), std::vector<double>{});
    // State 2 keeps the homunculus from acting, so the three calls that follow end in cursor
    // actions and not in skill requests.
    world.actors[kHomun].state = 2;
    Run(*host, "SkillObject(700, 3, 8002, 900) SkillGround(700, 2, 8010, 61, 62) SkillObject(700, 1, 5, 900)");
    ASSERT_EQ(world.modeMsgs.size(), 6u);
    EXPECT_EQ(world.modeMsgs[0].message, MM_AI_USE_SKILL);
    EXPECT_EQ((std::vector<std::intptr_t>{world.modeMsgs[0].a, world.modeMsgs[0].b, world.modeMsgs[0].c}),
              (std::vector<std::intptr_t>{8001, 900, 3}));
    EXPECT_EQ(world.modeMsgs[1].message, MM_AI_CURSOR_ACTION);
    EXPECT_EQ(world.modeMsgs[2].message, MM_AI_USE_SKILL_GROUND);
    EXPECT_EQ((std::vector<int>{world.modeMsgs[2].ground.skillId, world.modeMsgs[2].ground.x,
                                world.modeMsgs[2].ground.y, world.modeMsgs[2].ground.level}),
              (std::vector<int>{8010, 61, 62, 2}));
    for (std::size_t i : {3u, 4u, 5u}) EXPECT_EQ(world.modeMsgs[i].message, MM_AI_CURSOR_ACTION) << i;
}

TEST_F(AiHostTest, IsMonsterByJobMapAndHiding) {
    world.Put({20, 4008, 0, 1, 1});  // a player
    world.actors[20].guildId = 5;
    world.actors[kUser].guildId = 5;
    world.Put({21, 1500, 0, 1, 1});
    world.actors[21].petMark = 100;  // a pet
    world.Put({22, 1500, 0, 1, 1});
    world.actors[22].objectType = 9;
    auto host = Make(0, "");
    EXPECT_EQ(Run(*host, "return IsMonster(900), IsMonster(20), IsMonster(21), IsMonster(22), IsMonster(1)"),
              (std::vector<double>{1, 0, 0, 0, 0}));
    world.pvp = true;
    EXPECT_EQ(Run(*host, "return IsMonster(20)"), std::vector<double>{1});
    // The shared guild did not protect the player on the PvP map, but party membership does.
    world.party[20] = 1;
    EXPECT_EQ(Run(*host, "return IsMonster(20)"), std::vector<double>{0});
    world.pvp = false;
    world.freeAttack = true;
    EXPECT_EQ(Run(*host, "return IsMonster(20)"), std::vector<double>{0});  // same guild
    world.actors[20].guildId = 6;
    // Player 20 is still in the party here, so on a free attack map the guild decides and the
    // party does not.
    EXPECT_EQ(Run(*host, "return IsMonster(20)"), std::vector<double>{1});
    world.actors[20].hidden = true;
    EXPECT_EQ(Run(*host, "return IsMonster(20)"), std::vector<double>{0});
}

TEST_F(AiHostTest, GetActorsListsTheWorldThenTheUser) {
    auto host = Make(0, "");
    EXPECT_EQ(Run(*host, "return GetActors()"), (std::vector<double>{kHomun, kMerc, kMonster, kThird, kUser}));
    EXPECT_EQ(Run(*host, "return GetTick()"), std::vector<double>{10000});
}

TEST_F(AiHostTest, TraceAiAppendsEachNewTextOnce) {
    std::filesystem::create_directories("sub");
    const std::string base = std::filesystem::current_path().string() + "/sub";
    world.directory = base + "\\data\\maps";
    const std::string path = base + "\\TraceAI.txt";
    EXPECT_EQ(CAiHost::TraceFilePath(world.directory), path);
    ASSERT_TRUE(WriteDiskFile(path, "earlier\r\n"));
    auto host = Make(0, "");
    Run(*host, "TraceAI('off')");
    world.values[AiValue::kTraceOn] = 1;
    // Only a text equal to the one just before it is dropped: the second 'one' is skipped, but the
    // 'one' after 'two' is written again.
    Run(*host, "TraceAI('one') TraceAI('one') TraceAI('two') TraceAI('one')");
    const std::string stamp = "2026\xB3\xE2 12\xBF\xF9 15\xC0\xCF 22\xBD\xC3 5\xBA\xD0 9\xC3\xCA ";
    EXPECT_EQ(ReadDiskFile(path), "earlier\r\n" + stamp + "one\r\n" + stamp + "two\r\n" + stamp + "one\r\n");
    EXPECT_EQ(world.outputs, (std::vector<std::string>{"one\n", "two\n", "one\n"}));
}

TEST_F(AiHostTest, AFaultyScriptIsReportedOnceAndReloadedWhenItChanges) {
    struct Case {
        const char* name;
        std::string faulty;
        bool failsOnLoad;
    };
    // Only the syntax error stops Load; the other three compile and fail at the first call of AI,
    // so there Load returns 0 and Tick returns 1.
    const Case cases[] = {
        {"run-time error", "function AI(id) error('boom') end", false},
        {"syntax error", "function AI(id) MoveToOwner(id)", true},
        {"missing AI", "x = 1", false},
        {"bad argument", "function AI(id) Move(id, 'far') end", false},
    };
    for (const Case& c : cases) {
        world.errors.clear();
        world.packets.clear();
        WriteFile("AI/AI.lua", c.faulty);
        CAiHost host(0, world);
        const int loaded = host.Load("AI/AI.lua");
        EXPECT_EQ(loaded, c.failsOnLoad ? 3 : 0) << c.name;
        if (!c.failsOnLoad) {
            world.now += 1000;
            EXPECT_EQ(host.Tick(kHomun), 1) << c.name;
        }
        // Either kind of failure throws the Lua state away, so later ticks have nothing to run and
        // return 0 without a second report.
        EXPECT_FALSE(host.HasState()) << c.name;
        ASSERT_EQ(world.errors.size(), 1u) << c.name;
        // A backward search from position 0 can match only at the start, so this checks the prefix
        // that ReportError builds from the caption and a bar.
        EXPECT_EQ(world.errors[0].rfind("AI.lua error|", 0), 0u) << c.name;
        EXPECT_EQ(world.errors[0].back(), '\n');
        // The actor asks for a load on every tick; the unchanged file is not tried again.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(host.Load("AI/AI.lua"), 3) << c.name;
            world.now += 200;
            EXPECT_EQ(host.Tick(kHomun), 0);
        }
        EXPECT_EQ(world.errors.size(), 1u) << c.name;
        // The rewrite carries a later file time, which lets the same host load again and go on
        // working after the failure.
        WriteFile("AI/AI.lua", "function AI(id) MoveToOwner(id) end");
        EXPECT_EQ(host.Load("AI/AI.lua"), 0) << c.name;
        world.now += 200;
        EXPECT_EQ(host.Tick(kHomun), 0);
        EXPECT_EQ(world.packets.size(), 1u) << c.name;
    }
}

TEST_F(AiHostTest, ScriptsHaveTheFileAndSystemLibraries) {
    auto host = Make(1, "");
    EXPECT_EQ(Run(*host, "return type(io.open) == 'function' and 1 or 0, type(os.time) == 'function' and 1 or 0,"
                         " math.floor(2.5), string.len('abc'), type(coroutine.create) == 'function' and 1 or 0"),
              (std::vector<double>{1, 1, 2, 3, 1}));
    EXPECT_EQ(host->Load("AI/AI.lua"), 0);  // a sound script loads again, changed or not
    EXPECT_TRUE(host->HasState());
    EXPECT_STREQ(CAiHost::ScriptFile(0, false), "./AI/AI.lua");
    EXPECT_STREQ(CAiHost::ScriptFile(1, true), "./AI/USER_AI/AI_M.lua");
}

}  // namespace
