// The player drawn from 3D models: the part models named after the head model
// and bound to its skeleton, the animation of each action, the attack's end,
// the motion speed, an unknown state and the bow's bullet, on a fake clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/player/Player3D.h"
#include "platform/file/Folder.h"
#include "platform/log/Trace.h"
#include "tests/actor/ActorFixture.h"
#include "tools/writers/ModelWriter.h"

namespace {

constexpr char kFolder[] = "data\\model\\3dmob\\";

// Returns void because the ASSERT macros need it. A failed write ends only this helper; the caller
// goes on, and the case then fails on the absent model.
void WriteModel(const std::string& path, const ModelFile& file) {
    const std::vector<std::uint8_t> bytes = WriteModelFile(file);
    ASSERT_TRUE(WriteDiskFile(path, bytes)) << path;
}

// The head's skeleton has a bone before the sample's two, so a part bound to
// it finds "root" and "top" at 1 and 2 instead of its own 0 and 1.
ModelFile HeadModel() {
    ModelFile f = MakeStandingSampleModel("", "base", false);
    std::vector<ModelBone>& bones = f.skeletons.at(0).bones;
    // Parents are indices, so they move up by one to make room for the new bone in front: the
    // root's -1 becomes 0, the new bone, and the second bone's 0 becomes 1. This is done before
    // the insertion, so the new bone keeps its own default parent.
    for (ModelBone& bone : bones)
        if (bone.parent >= 0) ++bone.parent;
        else bone.parent = 0;
    ModelBone pelvis;
    pelvis.name = "pelvis";
    bones.insert(bones.begin(), pelvis);
    return f;
}

// The body mesh's bone indices in the skeleton it is bound to.
std::vector<int> BodyBones(const CModelMeshes& model) {
    // Reads the resource without a null check, so callers assert Res() first. A model without a
    // mesh named "body" gives an empty list, which fails any comparison with expected bones.
    for (const GrannyMeshRecord& record : model.Res()->Data().meshes)
        if (record.mesh->name == "body") return record.binding->boneIndices;
    return {};
}

// Puts a whole small model set on disk before each case: a head with three bones, three parts with
// the two-bone sample skeleton, and a single animation, the attack. The actor is given only
// numbers and has to find these files by the names it builds.
class Player3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parents first, since the later folders lie inside the earlier ones.
        MakeFolder("data");
        MakeFolder("data\\model");
        MakeFolder("data\\model\\3dmob");
        MakeFolder("data\\model\\3dmob_bone");
        WriteModel(std::string(kFolder) + "player_0@hd.gr2", HeadModel());
        for (const char* part : {"player_99@hr.gr2", "player_0@bd.gr2", "player_0@pt.gr2"})
            WriteModel(std::string(kFolder) + part, MakeSampleModel(""));
        // A 1 s attack of model number 0.
        ModelFile attack = MakeSampleAnimation(1.0f, 40.0f);
        TurnModelForDrawing(attack, false);
        WriteModel("data\\model\\3dmob_bone\\0_attack.gr2", attack);
    }

    // Apart from the weapon the values are fixed: job 1, sex 0, head 4, accessories 10 to 12,
    // shield 5, head palette 2 and body palette 3. Those checked later differ from one another, so
    // a swapped argument shows.
    void Dress(CPlayer3D& actor, int weapon) { actor.SetAppearance(1, 0, 4, weapon, 10, 11, 12, 5, 2, 3); }

    FakeActorHost host;
    FakeClock clock{1000};
};

TEST_F(Player3DTest, PartModelsAreNamedAfterTheHead) {
    const struct {
        const char* head;
        const char* code;
        bool hair;
        const char* part;
    } cases[] = {
        {"player_0@hd.gr2", "hr", true, "player_99@hr.gr2"},
        {"player_0@hd.gr2", "bd", false, "player_0@bd.gr2"},
        {"player_0@hd.gr2", "pt", false, "player_0@pt.gr2"},
        {"elf_12x@hd.gr2", "hr", true, "elf_99@hr.gr2"},
        {"player_0.gr2", "bd", false, ""},  // no part code
        {"player@hd_0.gr2", "hr", true, ""},  // no '_' before the code
    };
    for (const auto& c : cases) EXPECT_EQ(CPlayer3D::PartModelName(c.head, c.code, c.hair), c.part) << c.head;
}

TEST_F(Player3DTest, SetAppearanceStoresTheValuesAndBindsThePartsToTheHead) {
    CPlayer3D actor;
    Dress(actor, 11);
    EXPECT_EQ(actor.m_head, 4);
    EXPECT_EQ(actor.GetWeapon(), 11);
    EXPECT_EQ(actor.m_accessory1, 10);
    EXPECT_EQ(actor.m_accessory2, 11);
    EXPECT_EQ(actor.m_accessory3, 12);
    EXPECT_EQ(actor.m_shield, 5);
    EXPECT_EQ(actor.m_headPalette, 2);
    EXPECT_EQ(actor.m_usePalette, 3);
    ASSERT_NE(actor.m_headModel.Res(), nullptr);
    EXPECT_EQ(BodyBones(actor.m_headModel), (std::vector<int>{1, 2}));
    // Each part brings its own two-bone skeleton, so {1, 2} can only come from a binding to the
    // head's three bones.
    for (const CModelMeshes* part : {&actor.m_hairModel, &actor.m_bodyModel, &actor.m_trousersModel}) {
        ASSERT_NE(part->Res(), nullptr);
        EXPECT_EQ(BodyBones(*part), (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(actor.m_hairModel.Res()->GetModelNumber(), 99);
}

TEST_F(Player3DTest, AnEntryDressesTheActorAsThePlayerDoes) {
    // The second form's weapon pair carries the shield in its high half.
    for (const int message : {AM_NEW_ENTRY, AM_NEW_ENTRY2}) {
        ActorEntryRecord r{};
        r.m_id = 9;
        r.m_job = 1;
        r.m_head = 4;
        // The shift binds tighter than the or, so this is (5 << 16) | 11. As m_shield stays 0 in
        // this form, the shield 5 checked below must have been taken from the high half.
        r.m_weapon = message == AM_NEW_ENTRY ? 11 : (5 << 16 | 11);
        r.m_shield = message == AM_NEW_ENTRY ? 5 : 0;
        r.m_headDir = 2;
        CPlayer3D actor;
        // The record travels as an integer holding its address, so it has to stay alive for the
        // whole call.
        actor.SendMsg(nullptr, message, reinterpret_cast<std::intptr_t>(&r), 0, 0);
        EXPECT_EQ(actor.m_id, 9u);
        EXPECT_EQ(actor.m_head, 4);
        EXPECT_EQ(actor.GetWeapon(), 11) << message;
        EXPECT_EQ(actor.m_shield, 5) << message;
        EXPECT_EQ(actor.m_headDir, 2);
        EXPECT_NE(actor.m_bodyModel.Res(), nullptr);
    }
}

TEST_F(Player3DTest, ActionsPlayTheModelActorsAnimationsAndKeepThePreviousOne) {
    const struct {
        // Bases 80 and 88 share the attack animation 2, while 16 and 96 end at animation 0.
        int actionBase, playMode, anim;
    } cases[] = {{8, 0, 1}, {24, 0, 5}, {32, 0, 11}, {40, 0, 12}, {48, 0, 4},
                 {64, 1, 3}, {80, 1, 2}, {88, 0, 2}, {16, 0, 0}, {96, 0, 0}};
    CPlayer3D actor;
    Dress(actor, 1);
    // The chain starts from whatever dressing left playing. The current animation moves to the
    // previous one even when both are the same: going from 80 to 88 leaves 2 in each.
    int previous = actor.m_curAnim;
    for (const auto& c : cases) {
        actor.SetAction(c.actionBase, 4, c.playMode);
        EXPECT_EQ(actor.m_curAnim, c.anim) << c.actionBase;
        EXPECT_EQ(actor.m_prevAnim, previous) << c.actionBase;
        EXPECT_EQ(actor.m_actionBase, c.actionBase);
        previous = c.anim;
    }
    // Only the attack has a file: played once for play mode 1.
    actor.SetAction(80, 4, 1);
    // The controls are indexed by animation number, so slot 2 belongs to base 80.
    ASSERT_NE(actor.m_animControls[2], nullptr);
    EXPECT_EQ(actor.m_animControls[2]->LoopCount(), 1);
}

TEST_F(Player3DTest, TheAttackFinishesWithLessThanATenthOfASecondLeft) {
    CPlayer3D actor;
    Dress(actor, 1);
    actor.m_id = 5;
    actor.SetState(2);
    ASSERT_EQ(actor.m_state, 2);
    // The attack lasts 1 s. After 0 ms all of it is left, after 850 ms there are 0.15 s, still too
    // much, and after 950 ms there are 0.05 s, which is under the tenth.
    const struct {
        std::uint32_t advanceMs;
        int finished;
    } steps[] = {{0, 0}, {850, 0}, {100, 1}};
    for (const auto& s : steps) {
        clock.Advance(s.advanceMs);
        // Cleared before each call so that the check sees what this ProcessMotion did and not an
        // earlier one.
        actor.m_motionFinished = 0;
        actor.ProcessMotion();
        EXPECT_EQ(actor.m_motionFinished, s.finished) << s.advanceMs;
    }
    // Any other state finishes at once.
    actor.SetState(5);
    actor.m_motionFinished = 0;
    actor.ProcessMotion();
    EXPECT_EQ(actor.m_motionFinished, 1);
}

TEST_F(Player3DTest, MotionSpeedIsCappedAt432UnlessTheWeaponIs11) {
    // The factor is ms / 432: 216 gives 0.5 and 864 gives 2.0, which weapon 11 keeps and the
    // others have cut to 1. Weapon 12 at 600 ms would reach 1.39 and is cut too, so the exception
    // is for 11 alone. Values below 432 are the same for all.
    const struct {
        int weapon, ms;
        float factor;
    } cases[] = {{1, 216, 0.5f}, {1, 432, 1.0f}, {1, 864, 1.0f}, {11, 864, 2.0f}, {11, 216, 0.5f}, {12, 600, 1.0f}};
    for (const auto& c : cases) {
        CPlayer3D actor;
        actor.SetWeapon(c.weapon);
        actor.SetMotionSpeed(c.ms);
        EXPECT_FLOAT_EQ(actor.m_speedFactor, c.factor) << c.weapon << " " << c.ms;
    }
}

TEST_F(Player3DTest, AnUnknownStateIsTracedAndNotEntered) {
    std::vector<std::string> traces;
    // The sink refers to the local list, so it is taken off before the assertions: a failing
    // ASSERT would otherwise leave it pointing at a destroyed vector.
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    CPlayer3D actor;
    // A known state comes first, so that the refused ones can be seen to leave it in place.
    actor.SetState(5);
    for (const int state : {46, -2, 1000}) actor.SetState(state);
    SetTraceSink(nullptr);
    EXPECT_EQ(actor.m_state, 5);
    ASSERT_EQ(traces.size(), 3u);
    for (const std::string& line : traces) EXPECT_NE(line.find("UNKNOWN PCSTATE"), std::string::npos);
}

TEST_F(Player3DTest, AnAttackWithWeapon11LaunchesABulletAtTheTarget) {
    for (const int weapon : {11, 1}) {
        // The host outlives the loop's actors, and the second weapon needs an empty list to show
        // that it fires nothing.
        host.bullets.clear();
        CPlayer3D actor;
        Dress(actor, weapon);
        actor.m_id = 5;
        actor.m_targetId = 7;
        actor.SetState(2);
        if (weapon != 11) {
            EXPECT_TRUE(host.bullets.empty());
            continue;
        }
        ASSERT_EQ(host.bullets.size(), 1u);
        EXPECT_EQ(host.bullets[0].fromId, 5u);
        EXPECT_EQ(host.bullets[0].targetId, 7u);
        EXPECT_EQ(host.bullets[0].job, 1);
        // A dead actor does not attack.
        actor.SetState(3);
        actor.SetState(2);
        // Still the one bullet of the first attack: state 3 blocks the second.
        EXPECT_EQ(host.bullets.size(), 1u);
    }
}

}  // namespace
