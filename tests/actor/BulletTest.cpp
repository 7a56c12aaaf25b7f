// Monster bullets and attack sprites on a fake clock: flight time by
// distance, a target that left the world, a target at the muzzle, and the
// attack sprite's delayed one-shot motion.
#include "actor/world/MonsterShots.h"

#include "tests/actor/ActorFixture.h"

namespace {

// Flies monster bullets and plays attack sprites against a fake clock, one 24 ms frame at a time.
// A test usually registers a target under its id in the fixture's host, launches the shot with
// that id, and steps it until OnProcess returns false. Fly does the stepping for bullets and
// reports how many frames the bullet lived and where it was before the ending tick.
class BulletTest : public ActorTest {
protected:
    // Ticks, one frame (24 ms) apart, until the bullet ends; its last position.
    int Fly(CMonsterBullet& bullet, C3dVector* last, int limit = 100) {
        // The tick on which the bullet ends is not counted: one that ends on its ninth tick gives
        // 8. The position is taken before each tick, so last is the end of the flight. When the
        // limit is reached, last is not written.
        for (int frames = 1; frames <= limit; ++frames) {
            clock.Advance(24);
            const C3dVector before = bullet.m_pos;
            if (!bullet.OnProcess()) {
                *last = before;
                return frames - 1;
            }
        }
        return limit;
    }
};

TEST_F(BulletTest, ABulletReachesItsTargetInEightFramesOrSoonerWhenNear) {
    struct Case {
        float distance;
        int frames;  // alive this many frames after the launch
    };
    // The cases fit one frame per 5 units of distance with at most 8: 10 takes 2, 20 takes 4, 40
    // takes 8, and 80 also takes 8 because the bullet flies faster.
    for (const Case c : {Case{80, 8}, Case{20, 4}, Case{10, 2}, Case{40, 8}}) {
        RecordingActor target;
        target.m_id = 77;
        target.m_pos = C3dVector{100.0f + c.distance, 0.0f, 50.0f};
        host.actors[77] = &target;
        CMonsterBullet bullet;
        const C3dVector muzzle{100.0f, 0.0f, 50.0f};
        bullet.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&muzzle), 77, 0, 1495);
        EXPECT_EQ(bullet.m_visible, 0);
        C3dVector last;
        EXPECT_EQ(Fly(bullet, &last), c.frames) << c.distance;
        EXPECT_NEAR(last.x, target.m_pos.x, 1e-3) << c.distance;
        EXPECT_NEAR(last.y, -10.0f, 1e-3);
        // The target lives only for this pass of the loop, so its pointer is taken out of the host
        // first.
        host.actors.clear();
    }
}

TEST_F(BulletTest, ABulletWaitsForItsDelayUnseen) {
    RecordingActor target;
    target.m_id = 5;
    target.m_pos = C3dVector{80, 0, 0};
    host.actors[5] = &target;
    CMonsterBullet bullet;
    const C3dVector muzzle{0, 0, 0};
    // The delay is counted in frames and handed over as a pointer to a float; the other launches
    // pass 0 there and fly at once.
    const float delay = 3.0f;
    bullet.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&muzzle), 5,
                  reinterpret_cast<std::intptr_t>(&delay), 0);
    C3dVector last;
    EXPECT_EQ(Fly(bullet, &last), 11);  // three frames waiting, eight flying
    EXPECT_NEAR(last.x, 80.0f, 1e-3);
}

TEST_F(BulletTest, ABulletFliesToTheStoredPositionWhenItsTargetIsGone) {
    RecordingActor target;
    target.m_id = 9;
    target.m_pos = C3dVector{0, 0, 60};
    host.actors[9] = &target;
    CMonsterBullet bullet;
    const C3dVector muzzle{0, 0, 0};
    bullet.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&muzzle), 9, 0, 0);
    // Launch has already stored the target's position, so the bullet gets there with no actor to
    // look up.
    host.actors.clear();
    C3dVector last;
    EXPECT_EQ(Fly(bullet, &last), 8);
    EXPECT_NEAR(last.z, 60.0f, 1e-3);
    EXPECT_NEAR(last.x, 0.0f, 1e-3);
}

TEST_F(BulletTest, ABulletAtItsTargetEndsAtOnce) {
    RecordingActor target;
    target.m_id = 4;
    target.m_pos = C3dVector{5, 0, 5};
    host.actors[4] = &target;
    CMonsterBullet bullet;
    const C3dVector muzzle{5, 0, 5};
    bullet.Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&muzzle), 4, 0, 0);
    clock.Advance(24);
    EXPECT_FALSE(bullet.OnProcess());
    // At zero distance the speed scale is left at 1 and the first tick ends the flight.
    EXPECT_FLOAT_EQ(bullet.m_speedScale, 1.0f);
}

TEST_F(BulletTest, ABulletToAPositionIsLoweredLikeItsMuzzle) {
    CMonsterBullet bullet;
    const C3dVector from{0, 0, 0};
    const C3dVector to{0, 0, 80};
    // With this message the fourth argument is a pointer to a position, not an actor id, and both
    // ends are shifted by -10 in y.
    bullet.Launch(nullptr, AM_SET_NUMBER, reinterpret_cast<std::intptr_t>(&from), reinterpret_cast<std::intptr_t>(&to),
                  0, 0);
    EXPECT_FLOAT_EQ(bullet.m_origin.y, -10.0f);
    EXPECT_FLOAT_EQ(bullet.m_targetPos.y, -10.0f);
    C3dVector last;
    EXPECT_EQ(Fly(bullet, &last), 8);
    EXPECT_NEAR(last.z, 80.0f, 1e-3);
}

TEST_F(BulletTest, AttackSpritesByJob) {
    const std::pair<int, const char*> cases[] = {
        {1068, "hydra_atk"},        {1709, "nyx_odium_ef"},     {1781, "drosera_bullet"},
        {1886, "WILLOWMAID_BULLET"}, {1960, "DESECRANT_BULLET"}, {1988, "NEPENTHES_BULLET"},
        {1002, "mandragora_atk"},
    };
    for (const auto& [job, name] : cases) EXPECT_STREQ(CMonsterAttackSprite::SpriteName(job), name) << job;
    const std::pair<int, const char*> bullets[] = {
        {1550, "PEACH_TREE_BULLET"}, {1531, "GINSENG_BULLET"}, {1555, "PARASITE_BULLET"},
        {1667, "CANON_BULLET_3"},    {2021, "LADY_TAMSIN_BULLET"}, {1865, "RAGGED_ZOMBIE_BULLET"},
        {1002, "skel_archer_arrow"},
    };
    // The two name tables are separate: job 1002 has mandragora_atk as its attack sprite and
    // skel_archer_arrow as its bullet.
    for (const auto& [job, name] : bullets) EXPECT_STREQ(CMonsterBullet::SpriteName(job), name) << job;
}

TEST_F(BulletTest, AnAttackSpritePlaysOnceAfterItsDelayThenEnds) {
    WriteDataFile("atk.act", WriteAct(ActionGroups({3}, {2.0f})));
    RecordingActor target;
    target.m_id = 3;
    target.m_pos = C3dVector{7, 0, 9};
    host.actors[3] = &target;
    CMonsterAttackSprite sprite;
    const float delay = 2.0f;
    sprite.SendMsg(nullptr, AM_SET_TARGET_POS, 3, reinterpret_cast<std::intptr_t>(&delay), 1068);
    // Set last, so the test's own file with three motions is what plays.
    sprite.SetActRes("atk.act");
    EXPECT_EQ(sprite.m_pos.x, 7.0f);
    EXPECT_EQ(sprite.m_motionDelay, 2.0f);
    std::vector<int> motions;
    int frames = 0;
    while (frames < 50) {
        clock.Advance(24);
        ++frames;
        if (!sprite.OnProcess()) break;
        motions.push_back(sprite.m_visible ? sprite.m_motion : -1);
    }
    // Hidden two frames, then each motion for two frames, the last held one more tick.
    EXPECT_EQ(motions, (std::vector<int>{-1, 0, 0, 1, 1, 2, 2, 2}));
}

}  // namespace
