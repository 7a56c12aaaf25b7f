/*
 * Checks the session's combat lookups: hit and attack waves by job and weapon, the size factor of
 * each job, and the free functions that choose an attack animation and its motion factor. The
 * fixture fills four tables of the global g_session before a test runs, and the tests read them
 * back through the vectors themselves or through the getters. Some lookups answer at random, so
 * they are drawn many times and the set of answers is compared.
 */
#include "session/Session.h"
#include "session/tables/CombatSounds.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

class CombatSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSession& s = g_session;
        s.InitJobHitWaveTable();
        s.InitWeaponHitWaveTable();
        s.InitWeaponAttackWaveTable();
        s.InitJobSizeFactors();
    }
    void TearDown() override {
        // WavesByJobAndWeapon changes m_job on the shared session, and GetWeaponHitWaveName(0)
        // depends on it, so it goes back to 0 for the tests that follow.
        g_session.m_job = 0;
    }
    // Every answer of a random lookup over enough draws.
    template <typename Lookup>
    static std::set<std::string> Draws(Lookup lookup) {
        std::set<std::string> seen;
        // If four answers are equally likely, 400 draws miss a given one with a chance of
        // 0.75^400, about 1e-50. Comparing the whole set then catches a name that never comes as
        // well as one that should not come.
        for (int i = 0; i < 400; ++i) seen.insert(lookup());
        return seen;
    }
};

TEST_F(CombatSoundTest, TablesHaveTheirSizes) {
    const CSession& s = g_session;
    EXPECT_EQ(s.m_jobSizeFactors.size(), 25018u);
    EXPECT_EQ(s.m_jobHitWaves.size(), 21068u);
    EXPECT_EQ(s.m_weaponHitWaves.size(), 31u);
    EXPECT_EQ(s.m_weaponAttackWaves.size(), 31u);
    int wooden = 0, metal = 0, shadows = 0;
    for (const std::string& wave : s.m_jobHitWaves) {
        // The comparison counts as 0 or 1, so each sum is the number of entries with that name.
        wooden += wave == "player_wooden_male.wav";
        metal += wave == "player_metal.wav";
    }
    for (float f : s.m_jobSizeFactors) shadows += f != 1.0f;
    EXPECT_EQ(wooden, 35);
    EXPECT_EQ(metal, 21);
    EXPECT_EQ(shadows, 82);
}

TEST_F(CombatSoundTest, WavesByJobAndWeapon) {
    CSession& s = g_session;
    EXPECT_STREQ(s.GetJobHitWaveName(4002), "player_metal.wav");
    EXPECT_STREQ(s.GetJobHitWaveName(4001), "player_clothes.wav");
    EXPECT_STREQ(s.GetJobHitWaveName(25), "player_wooden_male.wav");
    // These names are compared as raw bytes; the escapes keep the check independent of the
    // encoding this source is saved in.
    EXPECT_STREQ(s.GetWeaponHitWaveName(17), "_hit_\xB1\xC7\xC3\xD1.wav");
    EXPECT_STREQ(s.GetWeaponHitWaveName(18), "_hit_\xB6\xF3\xC0\xCC\xC7\xC3.wav");
    EXPECT_STREQ(s.GetWeaponAttackWaveName(18), "_attack_mace.wav");
    EXPECT_STREQ(s.GetWeaponHitWaveName(9), "_hit_mace.wav");
    EXPECT_STREQ(s.GetWeaponAttackWaveName(11), "_attack_bow.wav");
    EXPECT_STREQ(s.GetWeaponHitWaveName(23), "_hit_rod.wav");
    // The table has 31 entries, so 31 is the first index past its end and falls back to the mace
    // wave.
    EXPECT_STREQ(s.GetWeaponHitWaveName(31), "_hit_mace.wav");
    // -7 falls back to the mace wave too, but -1 does not: further down it draws from the enemy
    // hit waves.
    EXPECT_STREQ(s.GetWeaponAttackWaveName(-7), "_attack_mace.wav");

    const std::set<std::string> enemy = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                         "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
    // 100 and 4000 lie inside the 21068 entries, -3 and 25018 outside; all four must end in the
    // same random set.
    for (int job : {100, 4000, -3, 25018})
        EXPECT_EQ(Draws([&] { return std::string(s.GetJobHitWaveName(job)); }), enemy) << job;
    EXPECT_EQ(Draws([&] { return std::string(s.GetWeaponAttackWaveName(-1)); }), enemy);
    EXPECT_EQ(Draws([&] { return std::string(s.GetWeaponHitWaveName(0)); }),
              (std::set<std::string>{"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"}));
    // Weapon 0 depends on the session's own job: the draw above gave the fist waves, and with job
    // 4046 the same call gives the mace wave.
    s.m_job = 4046;
    EXPECT_STREQ(s.GetWeaponHitWaveName(0), "_hit_mace.wav");

    EXPECT_EQ(Draws([] { return std::string(GetEnemyHitWave(3)); }),
              (std::set<std::string>{"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"}));
    EXPECT_EQ(Draws([] { return std::string(GetEnemyHitWave(4)); }),
              (std::set<std::string>{"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"}));
    EXPECT_EQ(Draws([] { return std::string(GetEnemyHitWave(0)); }), enemy);
}

TEST_F(CombatSoundTest, ShadowSizes) {
    // The last two jobs lie just outside the table of 25018 factors, one at each end, and must
    // answer the neutral 1.0.
    const std::pair<int, float> cases[] = {{1685, 0.0f}, {4039, 1.0f}, {1080, 0.0f}, {1070, 0.1f},  {4029, 0.75f},
                                           {4036, 1.0f}, {4108, 0.82f}, {4112, 1.5f}, {1401, 1.6f}, {4087, 2.0f},
                                           {-1, 1.0f},   {25018, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(g_session.GetJobSizeFactor(c.first), c.second) << c.first;
}

TEST_F(CombatSoundTest, AttackAnimations) {
    // The field second is the expected answer: 1 for the job's second attack animation, otherwise
    // 0.
    struct Case {
        int job, sex, weapon;
        int second;
    };
    // The weapon is a small class number, an item id such as 1201, or two item ids packed in one
    // int: 1201 + 65536 * 1202 = 78775473 has 1201 in the low 16 bits and 1202 above them. Sex can
    // turn the answer round: job 9 with weapon 1 gives 1 for sex 1 and 0 for sex 0.
    const Case cases[] = {
        {0, 1, 8, 1},    {0, 0, 8, 0},      {0, 2, 1, 0},    {0, 0, 1, 1},     {3, 0, 11, 0},   {3, 0, 1, 1},
        {3, 0, -1, 1},   {9, 1, 1, 1},      {9, 0, 1, 0},    {9, 0, 23, 1},    {24, 0, 19, 1},  {25, 0, 22, 1},
        {4046, 0, 1, 0}, {4113, 0, 1, 0},   {-1, 0, 1, 0},   {2, 0, 1201, 1},  {12, 0, 16, 1},  {12, 0, 15, 0},
        // a pair of items: the right one alone is class 1, the pair of two
        // daggers class 25, which the job's second animation takes
        {12, 0, 1201 + 65536 * 1202, 1}, {12, 0, 1201 + 65536 * 1401, 0}, {4035, 0, 1101 + 65536 * 1101, 1},
        {2, 0, 1201 + 65536 * 1202, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAttackActionType(c.job, c.sex, c.weapon), c.second) << c.job << " " << c.sex << " " << c.weapon;

    // The calls differ in few arguments to show what matters: job 5 gives 5.85 when the last
    // argument is 0 but 6.0 for 1 or 2, and job 23 gives 5.85 for sex 1 but 6.0 for sex 0.
    EXPECT_EQ(GetAttackMotionFactor(5, 0, 0, 0), 5.85f);
    EXPECT_EQ(GetAttackMotionFactor(6, 0, 0, 0), 5.75f);
    EXPECT_EQ(GetAttackMotionFactor(5, 0, 0, 1), 6.0f);
    EXPECT_EQ(GetAttackMotionFactor(12, 0, 16, 1), 3.0f);
    EXPECT_EQ(GetAttackMotionFactor(12, 0, 1250, 1), 6.0f);
    EXPECT_EQ(GetAttackMotionFactor(23, 1, 0, 1), 5.85f);
    EXPECT_EQ(GetAttackMotionFactor(23, 0, 0, 1), 6.0f);
    EXPECT_EQ(GetAttackMotionFactor(5, 0, 0, 2), 6.0f);
}

}  // namespace
