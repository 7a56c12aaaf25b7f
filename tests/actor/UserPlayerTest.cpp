// The user's own character on a fake clock over an open grid: the predicted
// move, the move-request throttle, the pending actions with their range test
// and throttles, turning toward a cell, creation and the state effects.
#include <algorithm>
#include <cmath>

#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "actor/player/UserPlayer.h"
#include "engine/scene/3dAttr.h"
#include "session/ModeMsgId.h"
#include "app/script/ScriptMgr.h"
#include "game/ZoneEntry.h"
#include "tests/actor/ActorFixture.h"
#include "session/WindowLink.h"

namespace {

constexpr std::uint32_t kUserId = 150000;
constexpr std::uint32_t kMonsterId = 5000;

// Drives a CUserPlayer through its messages and OnProcess, then reads what the host recorded. user
// and monster share a 40 x 40 grid in which every cell is a default GatCell, and the tests write
// fields directly to set up a range or a throttle.
class UserPlayerTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        g_session.GetScriptMgr()->Open();
        g_session.InitJobSpriteTables();
        attr.m_width = 40;
        attr.m_height = 40;
        attr.m_cells.assign(1600, GatCell{});
        g_pathFinder.SetAttr(&attr);
        g_session.m_userActorId = static_cast<int>(kUserId);
        g_session.m_statusValues[0] = 150;  // move speed
        g_session.m_attackRange = 1;
        g_session.m_averagePing = 0;
        user.m_id = kUserId;
        user.SetJob(1);
        user.m_pos = Centre(10, 10);
        host.player = &user;
        monster.m_id = kMonsterId;
        monster.SetJob(1002);
        monster.m_moveSpeed = 200;
        host.actors[kMonsterId] = &monster;
    }
    void TearDown() override {
        // The path finder was given a pointer to the fixture's own attr, so it has to be taken
        // back before the fixture goes.
        g_pathFinder.SetAttr(nullptr);
        g_session.m_statusValues.clear();
        WindowState().m_userStateIcons.clear();
        g_session.GetScriptMgr()->Close();
    }
    // The middle of a cell in world units: cells are 5 wide, so (10, 10) lies at x = z = 52.5.
    static C3dVector Centre(int x, int y) { return C3dVector{x * 5.0f + 2.5f, 0.0f, y * 5.0f + 2.5f}; }
    void Place(CGameActor& actor, int x, int y) {
        actor.m_pos = Centre(x, y);
        actor.m_cellX = x;
        actor.m_cellY = y;
    }
    void Tick(int ticks = 1) {
        // The clock moves first, so the first step after an order already sees 16 ms gone.
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(16);
            user.OnProcess();
        }
    }
    std::vector<ModeMsgRecord> Sent(int message) const {
        std::vector<ModeMsgRecord> out;
        for (const ModeMsgRecord& m : host.modeMsgs)
            if (m.message == message) out.push_back(m);
        return out;
    }
    void Send(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0) {
        user.SendMsg(nullptr, message, a, b, c);
    }

    C3dAttr attr;
    CUserPlayer user;
    RecordingActor monster;
};

TEST_F(UserPlayerTest, APredictedMoveStartsHalfARoundTripAfterTheDestination) {
    struct Case {
        std::uint32_t ping;
        // Time goes in steps of 16 ms and the comparison is strict. Ping 64 waits 32 ms: the
        // second tick lands on exactly 32 and still waits, the third at 48 starts the move. Ping
        // 288 waits 144, which the ninth tick only equals, so the tenth starts it.
        int ticksBefore;  // ticks with the move still waiting
    };
    // The move starts on the first tick more than ping / 2 ms after AM_USER_SET_DEST.
    const Case cases[] = {{0, 0}, {64, 2}, {100, 3}, {278, 8}, {280, 8}, {288, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ping);
        CUserPlayer player;
        player.m_id = kUserId;
        player.m_pos = Centre(10, 10);
        g_session.m_averagePing = c.ping;
        player.SendMsg(nullptr, AM_USER_SET_DEST, 14, 10, 0);
        EXPECT_EQ(player.m_reqCellX, 14);
        for (int i = 0; i < c.ticksBefore; ++i) {
            clock.Advance(16);
            player.OnProcess();
            ASSERT_EQ(player.m_destPending, 1) << "tick " << i;
        }
        clock.Advance(16);
        player.OnProcess();
        EXPECT_EQ(player.m_destPending, 0);
        EXPECT_EQ(player.m_state, 1);
        // The cell is the destination as soon as the move starts, not when the player arrives;
        // m_reqCellX had it from the order on.
        EXPECT_EQ(player.m_cellX, 14);
        EXPECT_EQ(player.m_cellY, 10);
    }
}

TEST_F(UserPlayerTest, MoveRequestsAreThrottledUntilAMoveAnswers) {
    Send(AM_USER_REQ_MOVE, 12, 10);
    clock.Advance(500);
    Send(AM_USER_REQ_MOVE, 13, 10);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7).size(), 1u);
    clock.Advance(501);  // more than 1000 ms since the first
    Send(AM_USER_REQ_MOVE, 13, 10);
    ASSERT_EQ(Sent(MM_REQ_PKT_00A7).size(), 2u);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7)[1], (ModeMsgRecord{MM_REQ_PKT_00A7, 13, 10, 0}));
    // A move answer clears the throttle at once.
    ActorMoveRecord move{static_cast<std::int32_t>(ServerNow()), 10, 10, 8, 8, 13, 10};
    Send(AM_MOVE, reinterpret_cast<std::intptr_t>(&move));
    // No time has passed since the second request, so only the move answer can have let this one
    // through.
    Send(AM_USER_REQ_MOVE, 15, 10);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7).size(), 3u);
}

TEST_F(UserPlayerTest, AnAttackChasesThenSendsOneRequestUntilContinued) {
    Place(monster, 15, 10);
    Send(AM_USER_ATTACK, kMonsterId, 0);
    ASSERT_EQ(user.m_pendingMode, 1);  // 4 x 150 / 3 = 200 is not below 200
    Tick();
    // The monster is five cells off, 25 units against a reach of 10.5, so the first tick asks to
    // walk and no attack goes out.
    const auto moves = Sent(MM_REQ_PKT_00A7);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].a, 14);  // one cell short of the target
    EXPECT_EQ(moves[0].b, 10);
    EXPECT_TRUE(Sent(MM_REQ_PKT_0437).empty());
    // Now beside it: within 1 x 5 + 5.5 units.
    user.m_pos = Centre(14, 10);
    user.SetState(0);
    Tick();
    ASSERT_EQ(Sent(MM_REQ_PKT_0437).size(), 1u);
    EXPECT_EQ(Sent(MM_REQ_PKT_0437)[0], (ModeMsgRecord{MM_REQ_PKT_0437, 7, kMonsterId, 0}));
    // 5000 ms is far beyond the throttle; what holds the second request back is the sent flag, not
    // the time.
    clock.Advance(5000);
    Tick(3);
    EXPECT_EQ(Sent(MM_REQ_PKT_0437).size(), 1u);
    // A new attack order clears the sent flag; the 1200 ms since the last request have passed.
    Send(AM_USER_ATTACK, kMonsterId, 0);
    Tick();
    EXPECT_EQ(Sent(MM_REQ_PKT_0437).size(), 2u);
    EXPECT_EQ(user.m_attackCount, 1);
}

TEST_F(UserPlayerTest, AttackOrdersPickTheChaseModeAndKind) {
    struct Case {
        int userSpeed, targetSpeed;
        int kind;
        int mode;
        int sub;  // the request's sub-command once in range
        int pendingAfter;
    };
    const Case cases[] = {
        {150, 210, 0, 5, 7, 5},  // 200 < 210: by exact position
        {150, 200, 0, 1, 7, 1},
        {150, 200, 2, 1, 0, 0},  // kind 2: one request, then the action stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetSpeed);
        host.modeMsgs.clear();
        g_session.m_statusValues[0] = c.userSpeed;
        monster.m_moveSpeed = c.targetSpeed;
        // One cell apart is 5 units, inside the reach of 10.5, and the last act is set 5000 ms
        // back, so neither distance nor throttle delays the request and one tick is enough.
        Place(monster, 11, 10);
        user.m_pos = Centre(10, 10);
        user.m_lastActTime = NowMs() - 5000;
        Send(AM_USER_ATTACK, kMonsterId, c.kind);
        EXPECT_EQ(user.m_pendingMode, c.mode);
        Tick();
        ASSERT_EQ(Sent(MM_REQ_PKT_0437).size(), 1u);
        EXPECT_EQ(Sent(MM_REQ_PKT_0437)[0].a, c.sub);
        EXPECT_EQ(user.m_pendingMode, c.pendingAfter);
    }
}

TEST_F(UserPlayerTest, ChaseRequestsWaitTheirModesInterval) {
    struct Case {
        int targetSpeed;
        std::uint32_t interval;
    };
    for (const Case& c : {Case{200, 450}, Case{210, 1200}}) {
        SCOPED_TRACE(c.interval);
        host.modeMsgs.clear();
        monster.m_moveSpeed = c.targetSpeed;
        Place(monster, 20, 10);
        user.m_pos = Centre(10, 10);
        user.m_moveReqSent = 0;
        user.SetState(0);
        Send(AM_USER_ATTACK, kMonsterId, 0);
        // Just over the interval, so the first tick may send at once and the wait measured below
        // starts from that request.
        user.m_lastChaseTime = NowMs() - c.interval - 1;
        Tick();
        ASSERT_EQ(Sent(MM_REQ_PKT_00A7).size(), 1u);
        // The target moves on; no new request before the interval has passed.
        Place(monster, 25, 10);
        // Clears the move-request throttle as well; otherwise its 1000 ms could hide the chase
        // interval under test.
        user.m_moveReqSent = 0;
        // 450 / 16 gives 28: 27 ticks make 432 ms and two more 464. 1200 / 16 gives 75: 74 ticks
        // make 1184 ms and two more 1216. The second request therefore has to come within the two
        // ticks around the limit.
        const int ticks = static_cast<int>(c.interval / 16);
        Tick(ticks - 1);
        EXPECT_EQ(Sent(MM_REQ_PKT_00A7).size(), 1u);
        Tick(2);
        EXPECT_EQ(Sent(MM_REQ_PKT_00A7).size(), 2u);
    }
}

TEST_F(UserPlayerTest, AVanishedTargetEndsThePendingAction) {
    for (int message : {AM_USER_ATTACK, AM_USER_PICKUP, AM_PROCEEDSKILL}) {
        SCOPED_TRACE(message);
        host.modeMsgs.clear();
        Send(message, 4242, 0);
        // An attack on an unknown actor is put in mode 1 by hand, so the case does not rest on the
        // mode the order picks; the other two keep the mode their order gave them.
        user.m_pendingMode = message == AM_USER_ATTACK ? 1 : user.m_pendingMode;
        Tick();
        EXPECT_EQ(user.m_pendingMode, 0);
        EXPECT_EQ(Sent(MM_ID_26).size(), 1u);
    }
}

TEST_F(UserPlayerTest, APickUpIsAskedOnceFromBesideTheItem) {
    host.groundItems[900] = Centre(14, 10);
    Send(AM_USER_PICKUP, 900);
    Tick();
    ASSERT_EQ(Sent(MM_REQ_PKT_00A7).size(), 1u);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7)[0].a, 13);  // the item's cell one step toward the user
    user.m_pos = Centre(13, 11);
    user.SetState(0);
    Tick();
    // Comparing the whole list also shows that the item was asked for once. Asking ends the
    // action, without waiting for an answer.
    EXPECT_EQ(Sent(MM_REQ_PKT_00F5), (std::vector<ModeMsgRecord>{{MM_REQ_PKT_00F5, 900, 0, 0}}));
    EXPECT_EQ(host.pickups, std::vector<std::uint32_t>{900});
    EXPECT_EQ(user.m_pendingMode, 0);
    // Already pending: a second order asks nothing more.
    Send(AM_USER_PICKUP, 900);
    Tick();
    EXPECT_EQ(Sent(MM_REQ_PKT_00F5).size(), 1u);
}

TEST_F(UserPlayerTest, SkillsOnActorsAndCellsGoOutInRange) {
    struct Case {
        int targetX;
        bool inRange;  // 2 x 5 + 5.5 units
    };
    // The reach is 15.5 units: cell 13 is 15 away and inside, cell 14 is 20 away and needs a walk
    // first.
    for (const Case& c : {Case{13, true}, Case{14, false}}) {
        SCOPED_TRACE(c.targetX);
        host.modeMsgs.clear();
        Place(monster, c.targetX, 10);
        user.SetState(0);
        Send(AM_PROCEEDSKILL, kMonsterId, 28, 2);
        Send(AM_USER_SET_SKILL_PARAM, 5);
        Tick();
        EXPECT_EQ(Sent(MM_REQ_USE_SKILL).size(), c.inRange ? 1u : 0u);
        EXPECT_EQ(Sent(MM_REQ_PKT_00A7).size(), c.inRange ? 0u : 1u);
        EXPECT_EQ(user.m_pendingMode, c.inRange ? 0 : 3);
    }
    // The approach cell is 2 cells short; once there the skill goes out.
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7)[0].a, 12);
    // The monster comes closer instead of the user walking: 10 units, in range, so the action left
    // pending by the last case goes through.
    Place(monster, 12, 10);
    Tick();
    EXPECT_EQ(Sent(MM_REQ_USE_SKILL), (std::vector<ModeMsgRecord>{{MM_REQ_USE_SKILL, 28, kMonsterId, 5}}));
    EXPECT_EQ(user.m_pendingMode, 0);

    // A ground order has no room for a range, since its parameters are the skill and the cell, so
    // the range comes from the host. Cell (12, 12) is about 14.1 units away, inside 3 x 5 + 5.5 =
    // 20.5.
    host.aimedRange = 3;
    Send(AM_USER_SKILL_ON_CELL, 21, 12, 12);
    EXPECT_EQ(user.m_skillRange, 3);
    Tick();
    EXPECT_EQ(Sent(MM_REQ_USE_SKILL_GROUND).size(), 1u);
    EXPECT_EQ(user.m_pendingMode, 0);
}

TEST_F(UserPlayerTest, AHiddenUserUsesOnlyItsFewSkills) {
    user.m_option = 0x2;
    struct Case {
        int message;
        int skill;
        bool taken;
    };
    // Which skills pass depends on the message as well: 592 is taken on an actor and refused on a
    // cell.
    const Case cases[] = {
        {AM_PROCEEDSKILL, 137, true},       {AM_PROCEEDSKILL, 592, true},       {AM_PROCEEDSKILL, 28, false},
        {AM_USER_SKILL_ON_CELL, 530, true}, {AM_USER_SKILL_ON_CELL, 592, false}, {AM_USER_SKILL_ON_CELL, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Without this a mode left by an accepted order would make a refused one look taken.
        user.m_pendingMode = 0;
        if (c.message == AM_PROCEEDSKILL) Send(c.message, kMonsterId, c.skill, 1);
        else Send(c.message, c.skill, 3, 3);
        EXPECT_EQ(user.m_pendingMode != 0, c.taken);
    }
    Send(AM_USER_ATTACK, kMonsterId);
    Send(AM_USER_PICKUP, 900);
    EXPECT_EQ(user.m_pendingMode, 0);
}

TEST_F(UserPlayerTest, TurningTowardACellTurnsTheHeadFirst) {
    struct Case {
        float angle;     // the body's facing
        // 0 is straight ahead; 1 makes up for a body 45 degrees past the target, 2 for one at 315.
        int headBefore;
        int cellX, cellY;  // from cell (10, 10)
        float angleAfter;
        int headAfter;
    };
    // AngleToPoint toward (10, 14) is 0 degrees here; (14, 10) 90 or 270.
    const float north = AngleToPoint(52.5f, 52.5f, 52.5f, 72.5f);
    const Case cases[] = {
        {north, 0, 10, 14, north, 0},                     // straight ahead
        {north + 45.0f, 0, 10, 14, north + 45.0f, 1},     // one eighth: only the head
        {north + 45.0f, 1, 10, 14, north, 0},             // the head already turned: the body follows
        {north + 90.0f, 0, 10, 14, north + 45.0f, 1},     // 60-90 degrees: head and body by 45
        {north + 270.0f, 0, 10, 14, north - 45.0f + 360.0f, 2},
        {north + 315.0f, 0, 10, 14, north + 315.0f, 2},
        {north + 315.0f, 2, 10, 14, north, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        host.modeMsgs.clear();
        user.m_angle = std::fmod(c.angle, 360.0f);
        user.m_headDir = c.headBefore;
        Send(AM_USER_TURN_TO_CELL, c.cellX, c.cellY);
        EXPECT_NEAR(user.m_angle, std::fmod(c.angleAfter, 360.0f), 0.01f);
        EXPECT_EQ(user.m_headDir, c.headAfter);
        EXPECT_EQ(user.m_motion, c.headAfter);
        const auto turns = Sent(MM_REQ_PKT_0085);
        ASSERT_EQ(turns.size(), 1u);
        // The angle as one of eight directions: 0 gives 180 / 45 = 4, 45 gives 5 and 315 gives 495
        // / 45 = 11, which wraps to 3.
        EXPECT_EQ(turns[0].a, ((static_cast<int>(user.m_angle) + 180) / 45) % 8);
        EXPECT_EQ(turns[0].b, c.headAfter);
    }
}

TEST_F(UserPlayerTest, AWalkOrderDuringAnAttackWaitsForItsEnd) {
    user.m_state = 2;
    Send(AM_USER_WALK_TO, 20, 20);
    EXPECT_EQ(user.m_deferredWalk, 1);
    EXPECT_TRUE(Sent(MM_REQ_PKT_00A7).empty());
    // Leaving the attack sends the walk at once, within SetState and without a tick.
    user.SetState(0);
    EXPECT_EQ(user.m_deferredWalk, 0);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7), (std::vector<ModeMsgRecord>{{MM_REQ_PKT_00A7, 20, 20, 0}}));
}

// Without sprite files the attack's motion has nothing to play: the attack
// ends at the next step and the walk ordered meanwhile goes out.
TEST_F(UserPlayerTest, AnAttackWithoutSpriteFilesEndsAndTheWaitingWalkGoesOut) {
    // The case only holds with no sprite resource loaded, so it stops here otherwise.
    ASSERT_EQ(user.GetActRes(), nullptr);
    user.SetState(2);
    ASSERT_EQ(user.m_state, 2);
    Send(AM_USER_WALK_TO, 20, 20);
    EXPECT_EQ(user.m_deferredWalk, 1);
    Tick(2);
    EXPECT_EQ(user.m_deferredWalk, 0);
    EXPECT_EQ(Sent(MM_REQ_PKT_00A7), (std::vector<ModeMsgRecord>{{MM_REQ_PKT_00A7, 20, 20, 0}}));
}

TEST_F(UserPlayerTest, CreationTakesTheSessionsCellAndSendsTheEffectSetting) {
    g_zoneEntry.mapMoveX = 1;  // stale: the session's start cell counts
    g_zoneEntry.mapMoveY = 1;
    // Cell (7, 9) gives 7 x 5 + 2.5 = 37.5 and 9 x 5 + 2.5 = 47.5. Direction 2 gives 2 x 45 + 180
    // = 270, the reverse of the sum the turn request uses.
    g_session.SetPlayerPosDir(7, 9, 2);
    g_session.isEffectOn = 0;
    CUserPlayer created;
    created.Create();
    EXPECT_FLOAT_EQ(created.m_pos.x, 37.5f);
    EXPECT_FLOAT_EQ(created.m_pos.z, 47.5f);
    EXPECT_EQ(created.m_id, kUserId);
    EXPECT_FLOAT_EQ(created.m_angle, 270.0f);
    EXPECT_EQ(created.m_pickable, 1);
    EXPECT_TRUE(std::find(host.launched.begin(), host.launched.end(), 164) != host.launched.end());
    EXPECT_NE(created.m_spawnEffect, nullptr);
    ASSERT_EQ(host.packets.size(), 1u);
    // Here 1 stands for effects switched off: isEffectOn is 0 and the value after the first two
    // bytes is 1.
    EXPECT_EQ(host.packets[0], (std::vector<std::uint8_t>{0x1d, 0x02, 1, 0, 0, 0}));
    g_session.isEffectOn = 1;
}

TEST_F(UserPlayerTest, AStateListStopsAtASphereAlreadyCarried) {
    auto& icons = WindowState().m_userStateIcons;
    icons = {{86}, {363}, {97}};
    icons[1].value = 1;
    RecordingActor actor;
    ApplyStateEffects(&actor);
    EXPECT_EQ(host.launched, (std::vector<int>{203, 736, 655}));
    host.launched.clear();
    ApplyStateEffects(&actor);  // now carries 736
    // 203 is launched again, then the sphere 736 is found on the actor and ends the list, so 655
    // after it is not reached.
    EXPECT_EQ(host.launched, (std::vector<int>{203}));
    ApplyStateEffects(nullptr);
}

}  // namespace
