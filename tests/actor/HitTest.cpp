// Hits: the record's special values, queued hits shown at their time with the
// combat log, and deaths that wait for the last hit.
#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "tests/actor/ActorFixture.h"

namespace {

// The two ids matter to the death test: a dying monster's id turns into 100000 minus the old one,
// here 95000, while the player's 150000 has to stay as it is.
constexpr std::uint32_t kUser = 150000;
constexpr std::uint32_t kMonsterId = 5000;

// The monster takes the hits and the attacker is the user's own player, known both to the session
// by id and to the host by pointer. Hits go in as messages, and the tests read the results from
// the recording actors and the fake host.
class HitTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The service type is a global that outlives the fixture, so it is kept for TearDown. It
        // has to be 0 before the table is loaded for the built-in texts to apply.
        service = g_serviceType;
        g_serviceType = 0;  // the built-in message texts
        LoadMsgStringTable();
        g_session.m_userActorId = static_cast<int>(kUser);
        monster.m_id = kMonsterId;
        monster.SetJob(1002);
        monster.m_pos = C3dVector{20.0f, 0.0f, 30.0f};
        attacker.m_id = kUser;
        attacker.SetJob(1);
        host.player = &attacker;
    }
    void TearDown() override { g_serviceType = service; }
    // A plain hit by the user on the monster, due at the current clock time. If queued unchanged
    // it shows at the next ProcessPendingHits; tests that need a wait move dueTime forward.
    HitRecord Record(int damage) const {
        HitRecord r;
        r.targetId = kMonsterId;
        r.damage = damage;
        r.dueTime = NowMs();
        r.attackerId = kUser;
        r.effectId = 5;
        r.skillId = 0;
        return r;
    }
    // The message carries the record's address as an integer, so the record has to stay alive at
    // least until SendMsg returns.
    void Show(int message, const HitRecord& r) { monster.SendMsg(nullptr, message, reinterpret_cast<std::intptr_t>(&r), 0, 0); }
    bool Sent(int message) const {
        return std::find(monster.sent.begin(), monster.sent.end(), message) != monster.sent.end();
    }

    int service = 0;
    RecordingActor monster;
    RecordingActor attacker;
};

// One row gives a message with its damage and skill, then the four outcomes. The sound column also
// stands for the hit flash, which is expected exactly when a wave is played.
struct HitCase {
    const char* what;
    int message;
    int damage;
    int skill;
    bool sound, number, reaction, missMark;
};

TEST_F(HitTest, SpecialValuesOfTheRecord) {
    const HitCase cases[] = {
        {"plain", AM_HIT, 120, 0, true, true, true, false},
        {"-29999: no number but the rest", AM_HIT, kHiddenDamage, 0, true, false, true, false},
        {"negative: the special number, no reaction", AM_HIT, -500, 0, true, true, false, false},
        {"lucky: a miss whatever the damage", AM_HIT_LUCKY, 500, 0, false, false, false, true},
        {"skill -2: no sound", AM_HIT, 70, -2, false, true, true, false},
        {"kind 39: number without reaction", AM_HIT_MULTI, 70, 0, true, true, false, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each row starts with no numbers, messages or hit state left from the
        // row before. The host is shared, so its waves are cleared separately.
        RecordingActor target;
        target.m_id = kMonsterId;
        target.SetJob(1002);
        host.waves.clear();
        HitRecord r = Record(c.damage);
        r.skillId = c.skill;
        target.SendMsg(nullptr, c.message, reinterpret_cast<std::intptr_t>(&r), 0, 0);
        EXPECT_EQ(!host.waves.empty(), c.sound);
        EXPECT_EQ(target.m_hitFlash != 0, c.sound);
        // AM_SHOW_NUMBER drops -29999 before the number display.
        EXPECT_EQ(!target.numbers.empty(), c.number);
        EXPECT_EQ(target.m_state == 4, c.reaction);
        // Comparing the count with 1 makes a mark sent twice fail the lucky row.
        EXPECT_EQ(std::count(target.sent.begin(), target.sent.end(), AM_MSG_MARK_ONCE2) == 1, c.missMark);
    }
}

// A hit of no damage shows a balloon coloured by the attacker's job; a lucky dodge shows its mark and
// no balloon, whoever attacked.
TEST_F(HitTest, AMissShowsTheBalloonOfItsAttackersJob) {
    constexpr std::uint32_t kOtherId = 6000;
    struct Case {
        const char* what;
        int message;
        std::uint32_t attackerId;
        int otherJob;
        std::vector<std::uint32_t> balloons;
    };
    const Case cases[] = {
        {"the user's player (job 1)", AM_HIT, kUser, 0, {0xFFFF0000u}},
        {"a monster in the world", AM_HIT, kOtherId, 1002, {0xFFFFFFFFu}},
        {"a player in the world", AM_HIT, kOtherId, 7, {0xFFFF0000u}},
        {"an attacker not in the world", AM_HIT, kOtherId + 1, 1002, {}},
        {"a lucky dodge", AM_HIT_LUCKY, kOtherId, 1002, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingActor other;
        other.m_id = kOtherId;
        other.SetJob(c.otherJob);
        // The host holds a plain pointer to this local actor, so the entry is erased at the end of
        // the pass, before the actor goes out of scope. Id 6001 in the fourth row is not
        // registered here, so no job can be found and no balloon is expected.
        host.actors[kOtherId] = &other;
        host.balloonColours.clear();
        RecordingActor target;
        target.m_id = kMonsterId;
        target.SetJob(1002);
        HitRecord r = Record(0);
        r.attackerId = c.attackerId;
        target.SendMsg(nullptr, c.message, reinterpret_cast<std::intptr_t>(&r), 0, 0);
        EXPECT_EQ(host.balloonColours, c.balloons);
        host.actors.erase(kOtherId);
    }
}

// Each wanted number is value, colour, style. The damage of -500 shows as 500 with the special
// pair 114 and 0, the critical 300 is yellow in style 16, and the queued hit shows two numbers.
TEST_F(HitTest, NumbersByKindAndTheSpecialStyle) {
    HitRecord r = Record(-500);
    Show(AM_HIT, r);
    HitRecord critical = Record(300);
    Show(AM_HIT_CRITICAL, critical);
    HitRecord queued = Record(40);
    // The second value gives a number of its own, a yellow 7 in style 22 after the white 40.
    queued.secondValue = 7;
    Show(AM_HIT_QUEUED, queued);
    const std::vector<ShownNumber> want = {
        {500, 114, 0}, {300, 0xFFFFFF00, 16}, {40, 0xFFFFFFFF, 21}, {7, 0xFFFFFF00, 22}};
    EXPECT_EQ(monster.numbers, want);
    EXPECT_TRUE(Sent(AM_MSG_MARK_ONCE));
    // Effects: the hit effect and the second id, each with a preset.
    EXPECT_EQ(host.launched, (std::vector<int>{5, 0, 5, 0, 5, 0}));
}

TEST_F(HitTest, CellsSkill122AndHitColours) {
    HitRecord r = Record(10);
    // A negative cell names no place, so the hit position falls back to the monster's own, x 20
    // and z 30.
    r.cellX = -1;
    r.cellY = 5;
    monster.m_angle = 300.0f;
    r.skillId = 122;
    Show(AM_HIT, r);
    EXPECT_FLOAT_EQ(monster.m_hitPosX, 20.0f);
    EXPECT_FLOAT_EQ(monster.m_hitPosZ, 30.0f);
    // From 300 degrees a quarter turn makes 390, which wraps to 30.
    EXPECT_FLOAT_EQ(monster.m_angle, 30.0f);
    EXPECT_EQ(host.launched, (std::vector<int>{5}));  // 122 turns instead of launching
    // With both cells valid the position is the middle of a cell of 5 units: (2 + 0.5) x 5 = 12.5
    // and (5 + 0.5) x 5 = 27.5. The row still holds the 5 set above.
    r.cellX = 2;
    r.skillId = 198;
    Show(AM_HIT_COLORED, r);
    EXPECT_FLOAT_EQ(monster.m_hitPosX, 12.5f);
    EXPECT_FLOAT_EQ(monster.m_hitPosZ, 27.5f);
    EXPECT_EQ(monster.m_hitColor, 0xFF042BA4u);
}

TEST_F(HitTest, QueuedHitsShowAtTheirTimeInOrderWithTheCombatLog) {
    host.names[kMonsterId] = "Glimmet";
    HitRecord first = Record(30);
    first.dueTime = NowMs() + 100;
    HitRecord second = Record(45);
    // Queued last but due first, so showing the hits in queue order would fail the checks below.
    second.dueTime = NowMs() + 50;
    monster.SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&first), 0, 0);
    monster.SendMsg(nullptr, AM_QUEUE_HIT2, reinterpret_cast<std::intptr_t>(&second), 9, 0);
    ASSERT_EQ(monster.m_pendingHits.size(), 2u);
    EXPECT_EQ(monster.m_pendingHits.back().msgId, AM_HIT_129);
    monster.ProcessPendingHits();
    EXPECT_TRUE(monster.numbers.empty());
    // At 60 the hit due at 50 shows and the one due at 100 stays. The next step brings the clock
    // to 110, past both.
    clock.Advance(60);
    monster.ProcessPendingHits();
    ASSERT_EQ(monster.m_pendingHits.size(), 1u);
    ASSERT_EQ(host.chatLines.size(), 1u);
    // A plain literal, as the built-in texts are: the same bytes in both builds' character sets.
    EXPECT_EQ(host.chatLines[0].text, "Glimmet 에게 45 의 데미지를 주었습니다.");
    EXPECT_EQ(host.chatLines[0].colour, 0xFFFFu);
    EXPECT_EQ(host.chatLines[0].type, 15);
    clock.Advance(50);
    monster.ProcessPendingHits();
    EXPECT_TRUE(monster.m_pendingHits.empty());
    // The 9 is the extra parameter of AM_QUEUE_HIT2. It is the number shown for the second hit,
    // while the combat log reports the record's damage of 45.
    EXPECT_EQ(monster.numbers, (std::vector<ShownNumber>{{9, 0xFFFFFFFF, 22}, {30, 0xFFFFFFFF, 14}}));
    EXPECT_TRUE(Sent(AM_BLUE_MSG_ONCE));
    // Hits taken by the user name the attacker, or "somebody" when its name is unknown.
    RecordingActor user;
    user.m_id = kUser;
    user.SetJob(1);
    HitRecord taken = Record(12);
    taken.targetId = kUser;
    // No name is registered for this id, which leads to the text for an unknown attacker.
    taken.attackerId = 777;
    user.SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&taken), 0, 0);
    user.ProcessPendingHits();
    ASSERT_EQ(host.chatLines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with message 1604.
    EXPECT_EQ(host.chatLines[2].text.rfind(GetMsgString(1604), 0), 0u);
}

TEST_F(HitTest, AMonsterDiesWhenItsLastQueuedHitShows) {
    for (int i = 0; i < 2; ++i) {
        HitRecord r = Record(10);
        // The hits are due 100 and 200 ahead, so death has to wait through the first and come with
        // the second.
        r.dueTime = NowMs() + 100 * static_cast<std::uint32_t>(i + 1);
        monster.SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&r), 0, 0);
    }
    monster.SendMsg(nullptr, AM_DIE, 0, 0, 0);
    // The host hears of the death at once, although state 3 comes only after the last hit.
    EXPECT_EQ(host.dying, (std::vector<std::uint32_t>{kMonsterId}));
    EXPECT_EQ(monster.m_id, 100000u - kMonsterId);
    EXPECT_NE(monster.m_state, 3);
    // Not found by any id while it waits: the server may already reuse its id.
    EXPECT_TRUE(monster.IsCorpse());
    clock.Advance(100);
    monster.ProcessPendingHits();
    EXPECT_NE(monster.m_state, 3);
    clock.Advance(100);
    monster.ProcessPendingHits();
    EXPECT_EQ(monster.m_state, 3);
    // A player dies at once even with hits pending.
    HitRecord r = Record(10);
    r.dueTime = NowMs() + 1000;
    attacker.SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&r), 0, 0);
    attacker.SendMsg(nullptr, AM_DIE, 0, 0, 0);
    EXPECT_EQ(attacker.m_state, 3);
    EXPECT_EQ(attacker.m_id, kUser);
}

TEST_F(HitTest, NumbersHiddenOnFreeAttackMapsUnlessPrivileged) {
    host.hidesNumbers = true;
    monster.SendMsg(nullptr, AM_SHOW_NUMBER, 50, 0, 14);
    EXPECT_TRUE(monster.numbers.empty());
    host.hidesNumbers = false;
    monster.SendMsg(nullptr, AM_SHOW_NUMBER, kHiddenDamage, 0, 14);
    monster.SendMsg(nullptr, AM_SHOW_NUMBER, 50, 0, 14);
    // The hidden value is dropped even while numbers are allowed, so only the last 50 arrives.
    EXPECT_EQ(monster.numbers, (std::vector<ShownNumber>{{50, 0, 14}}));
}

}  // namespace
