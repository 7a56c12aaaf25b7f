// The NPC and monster actor: sprite paths by job range, the invisible special
// jobs, the hit state under a running override, and the own companion's AI
// host made, loaded and ticked over the game's AI world.
#include "actor/npc/NpcActor.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "actor/npc/AiHost.h"
#include "app/script/Scheduler.h"
#include "game/GameMode.h"
#include "game/ModeMsgId.h"
#include "tests/actor/ActorFixture.h"

namespace {

// The AI host's copies of the game mode's message numbers.
static_assert(int{MM_AI_USE_SKILL} == int{MM_REQ_USE_SKILL} && int{MM_AI_USE_SKILL_GROUND} == int{MM_REQ_USE_SKILL_GROUND} &&
              int{MM_AI_CURSOR_ACTION} == int{MM_ID_26});

std::vector<std::vector<std::uint8_t>> g_sent;
void RecordPacket(const std::uint8_t* data, int length) { g_sent.emplace_back(data, data + length); }

class NpcActorTest : public ActorTest {
protected:
    NpcActorTest() { CAiHost::ResetShared(); }
    ~NpcActorTest() override {
        SetGamePacketSink(nullptr);
        g_session.m_homunId = 0;
    }
    void Tick(CNpcActor& npc, int ticks, std::uint32_t ms = 16) {
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(ms);
            npc.OnProcess();
        }
    }
};

TEST_F(NpcActorTest, SpritePathsFollowTheJobRange) {
    struct Case {
        int job;
        const char* path;
    };
    const Case cases[] = {
        {100, "NPC\\guide.spr"},
        {999, "NPC\\guide.spr"},
        {1002, "\xB8\xF3\xBD\xBA\xC5\xCD\\guide.spr"},
        {6001, "homun\\guide.spr"},
        {6016, "homun\\guide.spr"},
        {6017, "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\guide.spr"},
        {6046, "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\guide.spr"},
        {6047, "homun\\guide.spr"},
        {6053, "\xB8\xF3\xBD\xBA\xC5\xCD\\guide.spr"},
    };
    for (const Case& c : cases) EXPECT_EQ(CNpcActor::SpritePath(c.job, "guide", ".spr"), c.path) << c.job;
}

TEST_F(NpcActorTest, APortalLaunchesItsEffectOnceItsBodyIsVisible) {
    CNpcActor npc;
    npc.m_baseJob = 45;
    npc.m_bodyVisible = 0;
    npc.SetState(0);
    EXPECT_TRUE(host.launched.empty());
    npc.m_bodyVisible = 1;
    npc.SetState(0);
    npc.SetState(1);
    EXPECT_EQ(host.launched, std::vector<int>{321});
    EXPECT_EQ(npc.m_xSize, 10);
    EXPECT_EQ(npc.m_ySize, 10);
    EXPECT_EQ(npc.m_state, 1);
    EXPECT_TRUE(host.modeMsgs.empty());  // special jobs register no cell
}

TEST_F(NpcActorTest, APeriodicNpcLaunchesItsEffectEveryXSizeSeconds) {
    struct Case {
        int xSize;
        int ticks;
        std::uint32_t ms;
        std::size_t launches;
    };
    for (const Case c : {Case{3, 625, 16, 3}, Case{0, 5, 16, 5}}) {  // ten seconds of ticks; five ticks
        host.launched.clear();
        CNpcActor npc;
        npc.m_baseJob = 104;
        npc.m_xSize = c.xSize;
        npc.m_moveSpeed = 77;  // the effect id of the entry
        Tick(npc, c.ticks, c.ms);
        EXPECT_EQ(host.launched.size(), c.launches) << c.xSize;
        if (!host.launched.empty()) {
            EXPECT_EQ(host.launched[0], 77);
        }
    }
}

TEST_F(NpcActorTest, AMonsterHitDuringAnOverrideKeepsItsState) {
    CNpcActor monster;
    monster.m_baseJob = 1002;
    monster.SetState(4);
    EXPECT_EQ(monster.m_state, 4);
    monster.m_hitPosX = 12.0f;
    monster.m_ovRangeOn = 1;
    const std::uint32_t started = monster.m_motionStartTime;
    clock.Advance(50);
    monster.SetState(4);
    EXPECT_EQ(monster.m_motionStartTime, started);
    EXPECT_EQ(monster.m_pos.x, 12.0f);  // the hit's end position is taken first
    monster.m_ovRangeOn = 0;
    monster.SetState(3);
    EXPECT_EQ(monster.m_state, 3);
    EXPECT_EQ(monster.m_isDead, 1);
    EXPECT_EQ(host.modeMsgs.back().message, MM_DEL_NPC_POS);
}

TEST_F(NpcActorTest, TheOwnHomunculusHostIsMadeLoadedThenTicked) {
    std::filesystem::create_directories("AI");
    std::ofstream("AI/AI.lua") << "function AI(id) MoveToOwner(id) end";
    SetGamePacketSink(RecordPacket);
    CNpcActor homun;
    homun.m_id = 4242;
    homun.m_baseJob = 6001;
    homun.m_objectType = 8;
    g_session.m_homunId = 4242;
    host.actors[4242] = &homun;
    Tick(homun, 1);
    ASSERT_NE(homun.HomunAiHost(), nullptr);
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    Tick(homun, 1);
    EXPECT_TRUE(homun.HomunAiHost()->HasState());
    EXPECT_TRUE(g_sent.empty());
    Tick(homun, 1);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0], (std::vector<std::uint8_t>{0x34, 0x02, 0x92, 0x10, 0, 0}));
}

TEST_F(NpcActorTest, AFaultyHomunculusScriptIsReportedOnceUntilItChanges) {
    std::filesystem::create_directories("AI");
    std::ofstream("AI/AI.lua") << "function AI(id) error('no') end";
    CScheduler::GetInstance()->Clear();
    CNpcActor homun;
    homun.m_id = 4243;
    homun.m_baseJob = 6001;
    g_session.m_homunId = 4243;
    host.actors[4243] = &homun;
    Tick(homun, 3);  // made, loaded, ticked: the error closes the state
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    EXPECT_EQ(CScheduler::GetInstance()->Size(), 1u);  // the box opens from the scheduler
    Tick(homun, 50);
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    EXPECT_EQ(CScheduler::GetInstance()->Size(), 1u);
    std::ofstream("AI/AI.lua") << "function AI(id) end -- mended";
    std::filesystem::last_write_time("AI/AI.lua", std::filesystem::file_time_type::clock::now() +
                                                      std::chrono::minutes(1));
    Tick(homun, 1);
    EXPECT_TRUE(homun.HomunAiHost()->HasState());
    CScheduler::GetInstance()->Clear();
}

}  // namespace
