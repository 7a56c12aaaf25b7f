// Skill damage in its three forms and skills cast on a cell: the record
// reaches the skill's user (or the ground skill that dealt it), monsters and
// players react, and the per-skill effects, anchors, bullets and sounds.
#include "actor/world/MonsterShots.h"
#include "tests/zone/CombatFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
constexpr std::uint32_t kPlayer = 5001, kTarget = 5002, kTrap = 7000;

// The damage field has 16 bits and must be read as signed, so that -20 stays -20. The closing
// fields are the level, a count of 2 and the type 6, which Record expects in another order.
std::vector<std::uint8_t> Hit(int skill, std::uint32_t source, std::uint32_t target, int damage, int level = 3) {
    return Packet(0x0114).U16(skill).U32(source).U32(target).U32(9000).U32(400).U32(300).U16(damage).U16(level)
        .U16(2).U8(6).bytes;
}
// The cell stands before the damage in this form. Damage 50, level 3, count 1 and type 5 are fixed
// here and return in the row for a hit at a cell.
std::vector<std::uint8_t> HitAt(int skill, std::uint32_t source, int x, int y) {
    return Packet(0x0115).U16(skill).U32(source).U32(kTarget).U32(9000).U32(400).U32(300).U16(x).U16(y).U16(50)
        .U16(3).U16(1).U8(5).bytes;
}
// Differs from Hit in its 32-bit damage: 123456 would not fit in 16 bits.
std::vector<std::uint8_t> HitLarge(int skill, std::uint32_t source, std::uint32_t target, int damage, int level = 3) {
    return Packet(0x01de).U16(skill).U32(source).U32(target).U32(9000).U32(400).U32(300).U32(damage).U16(level)
        .U16(2).U8(6).bytes;
}
std::vector<std::uint8_t> Cast(int skill, std::uint32_t source, int x, int y, int level = 2) {
    return Packet(0x0117).U16(skill).U32(source).U16(level).U16(x).U16(y).U32(9000).bytes;
}
const std::string kShout = "Skill5 !!";
// The rows hand over the general fixture type. The cast is unchecked, so these preparations may be
// used only in tests built on CombatFixture.
CombatFixture& C(Fx& f) { return static_cast<CombatFixture&>(f); }
// The second argument decides what the actor is: 7 makes a player, 1002 a monster. The shout and
// many effects depend on that difference.
void PlayerAndTarget(Fx& f) {
    C(f).AddCombatActor(kPlayer, 7);
    C(f).AddCombatActor(kTarget, 1002);
}
// The expected record in the order in which the actor receives it, which is not the order of the
// packet. A hit without a cell has x and y at -1.
std::string Record(int skill, int damage, int type, int level, int count, int x, int y) {
    return Ints({skill, damage, type, kTarget, 9000, level, count, x, y, 400, 300});
}

class SkillDamage : public CombatFixture {};

}  // namespace

TEST_F(SkillDamage, TheRecordReachesTheUserOfTheSkill) {
    const auto monster = [](Fx& f) { C(f).AddCombatActor(kPlayer, 1002); };
    const auto trap = [](Fx& f) { C(f).AddGroundSkill(kTrap); };
    // The source id may name the user, another actor or a ground skill, and the record goes to
    // whichever is found; an unknown id leaves the log empty. Players and the user also shout the
    // skill's name, monsters and ground skills do not. In the cast row the level -3 and the row -6
    // must keep their signs.
    RunRows({
        {"a player's hit, and its shout", &CGameMode::OnSkillHit, Hit(5, kPlayer, kTarget, -20), PlayerAndTarget,
         {"A5001.skillHit:" + Record(5, -20, 6, 3, 2, -1, -1), "A5001.7:" + kShout + ",0"}},
        {"the user's hit", &CGameMode::OnSkillHit, Hit(5, kUserId, kTarget, 20), nullptr,
         {"U.skillHit:" + Record(5, 20, 6, 3, 2, -1, -1), "U.7:" + kShout + ",0"}},
        {"a monster's hit: no shout", &CGameMode::OnSkillHit, Hit(5, kPlayer, kTarget, 20), monster,
         {"A5001.skillHit:" + Record(5, 20, 6, 3, 2, -1, -1)}},
        {"a trap's hit reaches the ground skill", &CGameMode::OnSkillHit, Hit(5, kTrap, kTarget, 20), trap,
         {"A7000.skillHit:" + Record(5, 20, 6, 3, 2, -1, -1)}},
        {"nobody of the id", &CGameMode::OnSkillHit, Hit(5, 9999, kTarget, 20), nullptr, {}},
        {"a hit at a cell", &CGameMode::OnSkillHitAt, HitAt(5, kPlayer, 11, -2), PlayerAndTarget,
         {"A5001.skillHit:" + Record(5, 50, 5, 3, 1, 11, -2), "A5001.7:" + kShout + ",0"}},
        {"a large hit", &CGameMode::OnSkillHitLarge, HitLarge(5, kPlayer, kTarget, 123456), PlayerAndTarget,
         {"A5001.skillHit:" + Record(5, 123456, 6, 3, 2, -1, -1), "A5001.7:" + kShout + ",0"}},
        {"2242 on the user is ignored", &CGameMode::OnSkillHitLarge, HitLarge(2242, kPlayer, kUserId, 5),
         PlayerAndTarget, {}},
        {"a cast on a cell", &CGameMode::OnCellSkillCast, Cast(5, kPlayer, 4, -6, -3), PlayerAndTarget,
         {"A5001.groundHit:" + Ints({5, 9000, 4, -6, -3})}},
    });
    // 2242 on someone else is handled.
    AddCombatActor(kPlayer, 7);
    AddCombatActor(kTarget);
    // Empties the log of anything written while the actors were added, so the check below sees the
    // packet's lines alone.
    Take();
    Feed(&CGameMode::OnSkillHitLarge, HitLarge(2242, kPlayer, kTarget, 5));
    EXPECT_EQ(Only(Take(), {"A5001.skillHit"}).size(), 1u);
}

TEST_F(SkillDamage, LargeHitsAddTheirEffects) {
    // Keeps the lines about effects, sounds and the caster's state. The hit record and the shout,
    // covered by the test above, would otherwise stand in every row.
    const auto effects = [](std::vector<std::string> lines) { return Only(lines, {"effect", "sound", "A5001.state"}); };
    const struct {
        const char* name;
        int skill, level;
        bool withTarget;
        std::vector<std::string> expected;
    } rows[] = {
        {"141 with level -1", 141, -1, true, {"effect 129 on A5002"}},
        {"141 with another level", 141, 1, true, {}},
        {"2003", 2003, 1, true, {"A5001.state=2", "effect 183 on A5002"}},
        {"2454", 2454, 1, true, {"effect 886 on A5001", "effect 886 on A5002", "effect 894 on A5002",
                                  "effect 930 on A5002"}},
        {"2203 once", 2203, 1, false, {"effect 726 on A5001", "A5001.state=7"}},
        {"2238 without its user", 2238, 1, true, {"sound effect\\hunter_shockwavetrap.wav", "effect 146 on A5002"}},
        {"2239", 2239, 1, true, {"effect 585 on A5002", "sound effect\\hunter_landmine.wav"}},
    };
    for (const auto& row : rows) {
        // Starts each row with a new fixture, since actors and their states from the row before
        // would change what is logged.
        TearDown();
        SetUp();
        // Row 2238 goes without a caster: its sound and the effect on the target must come all the
        // same.
        if (row.skill != 2238) AddCombatActor(kPlayer, 7);
        if (row.withTarget) AddCombatActor(kTarget);
        Take();
        Feed(&CGameMode::OnSkillHitLarge, HitLarge(row.skill, kPlayer, kTarget, 10, row.level));
        EXPECT_EQ(effects(Take()), row.expected) << row.name;
    }
    // 662 on the user itself launches nothing; on another actor effect 372.
    AddCombatActor(kPlayer, 7);
    AddCombatActor(kTarget);
    Take();
    // Source and target are the same id here, the case in which 662 launches nothing.
    Feed(&CGameMode::OnSkillHitLarge, HitLarge(662, kPlayer, kPlayer, 10));
    EXPECT_EQ(Only(Take(), {"effect"}), std::vector<std::string>{});
    Feed(&CGameMode::OnSkillHitLarge, HitLarge(662, kPlayer, kTarget, 10));
    EXPECT_EQ(Only(Take(), {"effect"}), std::vector<std::string>{"effect 372 on A5002"});
}

TEST_F(SkillDamage, CellCastsPlaceAnchorsBulletsAndEffects) {
    // The map's middle is the origin, so a cell's centre is (cell - 10) * 10 + 5: column 10 gives
    // 5 and row 3 gives -65.
    m_attr.m_cellSize = 10;  // cell (10, 3) of the 20 x 20 map has its centre at (5, -65)
    AddCombatActor(kPlayer, 7)->m_pos = C3dVector(50.0f, 0.0f, 60.0f);
    Take();
    Feed(&CGameMode::OnCellSkillCast, Cast(541, kPlayer, 10, 3));
    EXPECT_EQ(Only(Take(), {"anchor"}), std::vector<std::string>{"anchor 622 for 200 at 5,0,-65"});

    Feed(&CGameMode::OnCellSkillCast, Cast(2450, kPlayer, 10, 3));
    const std::vector<std::string> cloud = Only(Take(), {"anchor"});
    // The anchors form a square of 6 by 6 in steps of 4, from 10 below the cell's centre to 10
    // above it: x runs -5, -1, 3, 7, 11, 15. The second anchor differs from the first in x, so x
    // is the inner loop.
    ASSERT_EQ(cloud.size(), 36u);
    EXPECT_EQ(cloud.front(), "anchor 924 for 400 at -5,0,-75");
    EXPECT_EQ(cloud[1], "anchor 924 for 400 at -1,0,-75");
    EXPECT_EQ(cloud.back(), "anchor 924 for 400 at 15,0,-55");

    Feed(&CGameMode::OnCellSkillCast, Cast(2417, kPlayer, 10, 3));
    // The effect is made on the caster and then told the cell's centre in message 14. Shake and
    // sound come after it, and the comparison holds them to that order.
    EXPECT_EQ(Only(Take(), {"effect", "fx", "shake", "sound"}),
              (std::vector<std::string>{"effect 863 on A5001", "fx863.14:5,0,-65", "shake",
                                        "sound effect\\invisibility.wav"}));
    m_combat.m_makeEffects = false;  // no effect made: nothing follows it
    Feed(&CGameMode::OnCellSkillCast, Cast(2417, kPlayer, 10, 3));
    EXPECT_EQ(Only(Take(), {"effect", "fx", "shake", "sound"}), std::vector<std::string>{"effect 863 on A5001"});

    // Counted just before the cast, so objects left by the casts above do not enter the difference
    // of 9.
    const std::size_t before = m_mode.GetWorld()->m_objects.size();
    Feed(&CGameMode::OnCellSkillCast, Cast(47, kPlayer, 10, 3));
    EXPECT_EQ(m_mode.GetWorld()->m_objects.size(), before + 9);  // one on the caster, eight to the neighbours
    EXPECT_NE(dynamic_cast<CMonsterBullet*>(m_mode.GetWorld()->m_objects.back()), nullptr);
}

// A monster's cast on a cell applies nothing; an absent caster still shouts nothing visible.
TEST_F(SkillDamage, AMonstersCellCastShowsNoEffects) {
    AddCombatActor(kPlayer, 1002);
    Take();
    Feed(&CGameMode::OnCellSkillCast, Cast(2518, kPlayer, 1, 1));
    // The whole log is compared, not a filtered part, so any effect, sound or shout added to the
    // record would fail.
    EXPECT_EQ(Take(), std::vector<std::string>{"A5001.groundHit:" + Ints({2518, 9000, 1, 1, 2})});
    Feed(&CGameMode::OnCellSkillCast, Cast(2483, 9999, 1, 1));
    EXPECT_EQ(Only(Take(), {"sound", "anchor"}).size(), 2u);  // the sound and anchor need no caster
}
