// The NPC and monster actor: sprite paths by job range, the invisible special
// jobs, the hit state under a running override, and the own companion's AI
// host made, loaded and ticked over the game's AI world.
#include "actor/npc/NpcActor.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "actor/npc/AiHost.h"
#include "app/script/Scheduler.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "tests/actor/ActorFixture.h"
#include "tools/writers/ActorSpriteWriter.h"

namespace {

// The AI host's copies of the game mode's message numbers.
static_assert(int{MM_AI_USE_SKILL} == int{MM_REQ_USE_SKILL} && int{MM_AI_USE_SKILL_GROUND} == int{MM_REQ_USE_SKILL_GROUND} &&
              int{MM_AI_CURSOR_ACTION} == int{MM_ID_26});

// Shared ground of the cases: the session, the renderer pointer, the quad sink and the AI host's
// shared part outlive a single actor, so the fixture resets them around each case. The cases then
// drive an actor either directly through SetState or over time through Tick.
class NpcActorTest : public ActorTest {
protected:
    // Starts each case without an earlier case's AI state, because the companion cases count ticks
    // from the first one.
    NpcActorTest() { CAiHost::ResetShared(); }
    // A failed ASSERT leaves the test body at once and skips the cleanup at its end, while this
    // destructor still runs.
    ~NpcActorTest() override {
        SetSpriteQuadSink(nullptr);
        g_renderer = nullptr;  // a case's renderer ends with it, failed assertions included
        g_session.m_homunId = 0;
    }
    // Moves the clock before each OnProcess, so the first call already sees ms elapsed. A call
    // covers ticks * ms in all: 50 ticks at the default step are 800 ms.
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
    // The neighbours 6016/6017 and 6046/6047 pin both edges of the range that uses the human body
    // folder. Job 6047 goes back to the homun folder, and 6053 shares the folder of monster 1002,
    // so the ranges are not one block per kind.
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

// A mercenary of the human body sprites is drawn from up to eight sprites: the head on the body's
// anchor, the headgear on the head's, the trail only with spear and sword, the pulse on body and head.
TEST_F(NpcActorTest, MercenariesComposeTheirLayers) {
    CRenderer renderer(0, nullptr);
    renderer.SetScreenSize(640, 480);
    g_renderer = &renderer;
    // With these at zero, the topRhw differences checked below come from the layers' own raise
    // alone.
    g_spriteScaleX = g_spriteScaleY = g_spriteLayerDepth = g_spriteDepthScale = 0.0f;
    // Static because the sink below captures nothing and can reach only objects of static storage.
    // They keep their contents between cases, hence the clear before each Render.
    static std::vector<std::pair<const SprImg*, int>> queued;  // image, blend
    static std::vector<SpriteQuad> quads;
    SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int blend) {
        queued.push_back({q.image, blend});
        quads.push_back(q);
    });
    // Writes the pair of files a layer needs under one stem, with 16 actions and the anchor (ax,
    // ay). The files must exist before the mercenary renders.
    const auto sprite = [](const std::string& stem, int ax, int ay) {
        const SolidSprite s = WriteSolidSprite(8, 8, 0x808080, 16, 1, ax, ay);
        WriteDataFile(stem + ".spr", s.spr);
        WriteDataFile(stem + ".act", s.act);
    };
    // The body's anchor (10, -30) less the head's (2, 4) gives the head offset (8, -34) expected
    // below.
    sprite("qvm_body", 10, -30);
    // The layers are listed in the order their quads are queued. Look bit 3 queues body and head
    // twice and leaves the headgear and the layers after it single.
    const struct Case {
        int job;
        std::uint32_t look;
        std::vector<int> layers;
    } cases[] = {
        {6017, 0, {0, 1, 2, 4}},  // the bow has no trail
        {6017, 1u << 3, {0, 0, 1, 1, 2, 4}},
        {6036, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {6046, 0, {0, 1, 2, 3, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // Each layer that has a name gets a file, so a layer absent from the expected list is
        // absent by the job's rule and not for want of a sprite. Only layer 1, the head, has the
        // anchor (2, 4); the others have (1, 1).
        for (int layer = 1; layer < 8; ++layer)
            if (const std::string stem = CNpcActor::MercenaryLayerStem(c.job, layer); !stem.empty())
                sprite(stem, layer == 1 ? 2 : 1, layer == 1 ? 4 : 1);
        CNpcActor merc;
        merc.m_baseJob = c.job;
        merc.SetSprRes("qvm_body.spr");
        merc.SetActRes("qvm_body.act");
        merc.m_lookFlags = c.look;
        C3dMatrix view;
        view.t2 = 100.0f;
        queued.clear();
        quads.clear();
        merc.Render(view);
        // Turns each queued image back into its layer by comparing pointers with the sprites the
        // resource manager holds, which works because the manager hands out the same loaded sprite
        // for the same name. An image without a match stays -1 and fails the comparison.
        std::vector<int> layers;
        for (const auto& q : queued) {
            int found = -1;
            for (int layer = 0; layer < 8 && found < 0; ++layer) {
                // The joined name is a temporary that lives until the end of this full expression,
                // so its c_str() is valid during Get but must not be kept. A layer without a stem
                // asks for just ".spr", which the null check below covers.
                const CResHandle res = CResMgr::GetInstance()->Get(
                    layer == 0 ? "qvm_body.spr" : (CNpcActor::MercenaryLayerStem(c.job, layer) + ".spr").c_str());
                const CSprRes* spr = res.As<CSprRes>();
                if (spr && spr->GetImage(0, 0) == q.first) found = layer;
            }
            layers.push_back(found);
        }
        // Must be an ASSERT: the checks below index quads by positions found in this list.
        ASSERT_EQ(layers, c.layers);
        // With a look bit, quads[1] is the body's second quad and not the head, so position, blend
        // and depth are checked for plain looks only.
        if (c.look) continue;
        float sx = 0, sy = 0, rhw = 0;
        renderer.ProjectPoint(merc.m_pos, view, sx, sy, rhw);
        const float scale = renderer.ScaleToScreen(rhw);
        // The head by body - head anchor (8, -34); the headgear by head - gear anchor (1, 3) more.
        EXPECT_NEAR(quads[1].left - quads[0].left, 8.0f * scale, 1e-3f);
        EXPECT_NEAR(quads[1].top - quads[0].top, -34.0f * scale, 1e-3f);
        // The headgear's place in the queue depends on the job: index 3 for 6017, which has no
        // layer 3, and index 4 for 6036.
        const SpriteQuad& gear = quads[static_cast<std::size_t>(std::find(layers.begin(), layers.end(), 4) - layers.begin())];
        EXPECT_NEAR(gear.left - quads[0].left, 9.0f * scale, 1e-3f);
        EXPECT_NEAR(gear.top - quads[0].top, -31.0f * scale, 1e-3f);
        for (std::size_t i = 0; i < queued.size(); ++i) {
            const int layer = layers[i];
            EXPECT_EQ(queued[i].second, layer >= 4 ? 1 : 257) << layer;
            // Layers from 4 up are raised in even steps above the flat ones: layer 4 by 0.0001,
            // layer 7 by 3 * 0.00004 + 0.0001 = 0.00022. The tolerance of 1e-7 is far below one
            // step, so two swapped layers would be noticed.
            const float raise = layer >= 4 ? static_cast<float>(layer - 4) * 0.00004f + 0.0001f : 0.0f;
            EXPECT_NEAR(quads[i].topRhw - quads[0].topRhw, raise, 1e-7f) << layer;
        }
    }
    EXPECT_EQ(CNpcActor::MercenaryLayerStem(6017, 1), "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\" "15_\xBF\xA9");
    SetSpriteQuadSink(nullptr);
    g_renderer = nullptr;
}

TEST_F(NpcActorTest, APortalLaunchesItsEffectOnceItsBodyIsVisible) {
    CNpcActor npc;
    npc.m_baseJob = 45;
    // While the body is hidden, entering state 0 launches nothing and does not use up the single
    // launch. The same call launches once the body shows, and the later change to state 1 does not
    // launch again.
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

// For this job m_xSize is a period in seconds and m_moveSpeed an effect id. 625 ticks of 16 ms
// make 10 s, so a period of 3 fires near 3, 6 and 9 s; a period of 0 fires on every tick.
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
        // EXPECT does not stop the case, so an empty list must not be indexed.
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
    // Without this step a restarted motion would store the same start time, and the check below
    // could not tell it from a kept one.
    clock.Advance(50);
    monster.SetState(4);
    EXPECT_EQ(monster.m_motionStartTime, started);
    EXPECT_EQ(monster.m_pos.x, 12.0f);  // the hit's end position is taken first
    // Ending the override lets state changes through again: state 3 is entered, marks the monster
    // dead and posts the removal of its cell.
    monster.m_ovRangeOn = 0;
    monster.SetState(3);
    EXPECT_EQ(monster.m_state, 3);
    EXPECT_EQ(monster.m_isDead, 1);
    EXPECT_EQ(host.modeMsgs.back().message, MM_DEL_NPC_POS);
}

// A pet's performance plays its action once; only the user's pet asks for the performance's talk.
TEST_F(NpcActorTest, PetPerformancesPlayTheirActionAndAskForTheirTalk) {
    // Set before the table is built, because the expected talk keys are made from this hunger
    // level.
    g_session.m_petHunger = 50;
    const int hunger = CSession::GetHungerLevel(50);
    // Tags 1 to 4 choose action 40 + 8 * (tag - 1), so tag 3 plays 56. The unlisted tag 9 falls
    // back to action 40 and asks with key 0.
    const struct Case {
        int tag;
        bool ownPet;
        int action;
        std::vector<ModeMsgRecord> asked;
    } cases[] = {
        {1, true, 40, {{MM_REQ_PKT_01A9, g_session.MakePetTalkKey(1002, 7, hunger), 0, 0}}},
        {2, true, 48, {{MM_REQ_PKT_01A9, g_session.MakePetTalkKey(1002, 8, hunger), 0, 0}}},
        {3, true, 56, {{MM_REQ_PKT_01A9, g_session.MakePetTalkKey(1002, 9, hunger), 0, 0}}},
        {4, true, 64, {{MM_REQ_PKT_01A9, g_session.MakePetTalkKey(1002, 5, hunger), 0, 0}}},
        {9, true, 40, {{MM_REQ_PKT_01A9, 0, 0, 0}}},
        {2, false, 48, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CNpcActor pet;
        pet.m_id = 3100;
        pet.m_baseJob = 1002;
        // Ownership is decided by comparing ids: 3200 makes the pet with id 3100 somebody else's.
        g_session.m_petActorId = c.ownPet ? 3100 : 3200;
        // The tag has to be set before SetState(0), which reads it to pick the action and then
        // resets it to 0.
        pet.SetPickTag(c.tag);
        host.modeMsgs.clear();
        pet.SetState(0);
        EXPECT_EQ(pet.m_actionBase, c.action);
        EXPECT_EQ(pet.m_playMode, 1);
        EXPECT_EQ(pet.m_pickTag, 0);
        std::vector<ModeMsgRecord> asked;
        for (const ModeMsgRecord& m : host.modeMsgs)
            if (m.message == MM_REQ_PKT_01A9) asked.push_back(m);
        EXPECT_EQ(asked, c.asked);
    }
    g_session.m_petActorId = -1;
}

TEST_F(NpcActorTest, TheOwnHomunculusHostIsMadeLoadedThenTicked) {
    std::filesystem::create_directories("AI");
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the first tick.
    std::ofstream("AI/AI.lua") << "function AI(id) MoveToOwner(id) end";
    host.packets.clear();
    CNpcActor homun;
    homun.m_id = 4242;
    homun.m_baseJob = 6001;
    homun.m_objectType = 8;
    g_session.m_homunId = 4242;
    host.actors[4242] = &homun;
    // One stage per tick: the first makes the host without a script state, the second loads the
    // script but sends nothing, and the third runs AI() and yields the packet.
    Tick(homun, 1);
    ASSERT_NE(homun.HomunAiHost(), nullptr);
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    Tick(homun, 1);
    EXPECT_TRUE(homun.HomunAiHost()->HasState());
    EXPECT_TRUE(host.packets.empty());
    Tick(homun, 1);
    ASSERT_EQ(host.packets.size(), 1u);  // through the actor host
    // The last four bytes are the actor's id, low byte first: 4242 is 0x1092, so 0x92, 0x10, 0, 0.
    EXPECT_EQ(host.packets[0], (std::vector<std::uint8_t>{0x34, 0x02, 0x92, 0x10, 0, 0}));
}

TEST_F(NpcActorTest, AFaultyHomunculusScriptIsReportedOnceUntilItChanges) {
    std::filesystem::create_directories("AI");
    std::ofstream("AI/AI.lua") << "function AI(id) error('no') end";
    // The scheduler is shared by the whole process; entries left in it would spoil the counts
    // below.
    CScheduler::GetInstance()->Clear();
    CNpcActor homun;
    homun.m_id = 4243;
    homun.m_baseJob = 6001;
    g_session.m_homunId = 4243;
    host.actors[4243] = &homun;
    Tick(homun, 3);  // made, loaded, ticked: the error closes the state
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    EXPECT_EQ(CScheduler::GetInstance()->Size(), 1u);  // the box opens from the scheduler
    // Over these 800 ms the file stays the same, so the script is neither loaded again nor
    // reported a second time.
    Tick(homun, 50);
    EXPECT_FALSE(homun.HomunAiHost()->HasState());
    EXPECT_EQ(CScheduler::GetInstance()->Size(), 1u);
    std::ofstream("AI/AI.lua") << "function AI(id) end -- mended";
    // The rewrite can fall within the file system's time resolution of the first write. A time one
    // minute ahead makes the change certain to show, and a single tick then loads the mended
    // script.
    std::filesystem::last_write_time("AI/AI.lua", std::filesystem::file_time_type::clock::now() +
                                                      std::chrono::minutes(1));
    Tick(homun, 1);
    EXPECT_TRUE(homun.HomunAiHost()->HasState());
    // Drops the queued message box so that it cannot open in a later case.
    CScheduler::GetInstance()->Clear();
}

}  // namespace
