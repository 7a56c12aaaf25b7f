// Ground skills on a fake clock: what each kind shows when it enters, what it
// launches tick by tick, kind changes and reveals, hits dealt through a unit,
// its pick box and its removal; the graffiti's text, id and decal corners.
#include <cstdio>
#include <string>
#include <vector>

#include "actor/ActorRecords.h"
#include "actor/world/GraffitiLayout.h"
#include "actor/world/GraffitiSkill.h"
#include "actor/world/GroundSkill.h"
#include "engine/scene/3dModel.h"
#include "session/ModeMsgId.h"
#include "platform/file/Folder.h"
#include "session/GroupMemberInfo.h"
#include "tests/actor/ActorFixture.h"
#include "tools/writers/RsmWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"

namespace {

// Runs CGroundSkill and CGraffitiSkill on a fake host that records sounds, launched effects, scene
// models and decals. A unit enters by a message that fixes its kind, place and owner, then each
// OnProcess call is one tick that launches, holds or counts according to the kind; later messages
// change the kind, reveal a trap or deal hits through the unit. Since entering a unit may already
// launch effects or play sounds, tests interested in the ticks clear the records after Enter.
constexpr std::int32_t kUser = 77, kMate = 78, kStranger = 900, kUnit = 4242, kVictim = 500;
constexpr const char* kFireWallWave = "effect\\EF_FireWall.wav";
// The literal is split after \xa6 because a hex escape takes in every hex digit that follows, and
// the "03" of the file name would become part of it.
constexpr const char* kTrap143 = "\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0\\\xc6\xae\xb7\xa6" "03_3.rsm";
constexpr const char* kTrap152 = "\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0\\\xc6\xae\xb7\xa6" "04.rsm";

// Records the scene-graph traffic, held-effect upkeep and texture decals of the ground skills.
class GroundHost : public FakeActorHost {
public:
    void InsertSceneModel(C3dModelInstance* model) override { inserted.push_back(model->m_name); }
    void RemoveSceneModel(C3dModelInstance* model) override { removed.push_back(model->m_name); }
    // Adds up the frames over all calls, so a test can tell how many ticks kept an effect alive.
    void ExtendEffectLife(CSceneObject*, int frames) override { extended += frames; }
    void DrawTextureDecal(const C3dMatrix&, int x, int y, std::uint32_t colour, CTexture*,
                          const float uv[8]) override {
        // The corner values arrive by pointer, so they are copied into the record to remain
        // readable after the call.
        TextureDecal d{x, y, colour, {}};
        for (int i = 0; i < 8; ++i) d.uv[i] = uv[i];
        textureDecals.push_back(d);
    }
    int Quakes() const {
        int n = 0;
        for (const ModeMsgRecord& m : modeMsgs) n += m.message == MM_START_QUAKE ? 1 : 0;
        return n;
    }

    std::vector<std::string> inserted, removed;
    int extended = 0;
    struct TextureDecal {
        int x, y;
        std::uint32_t colour;
        float uv[8];
    };
    std::vector<TextureDecal> textureDecals;
};

// One hit as it arrived. The record is held by value, since the message only lends a pointer to
// it, and sum is the running total sent along.
struct QueuedHit {
    CSceneObject* sender;
    HitRecord hit;
    std::intptr_t sum;
};

// Keeps every hit queued on it.
struct Target : CGameActor {
    std::vector<QueuedHit> queued;
    // Notes the hit and then passes the message on, so the actor's own list of pending hits fills
    // as usual and can be checked too.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override {
        if (message == AM_QUEUE_HIT && v1) queued.push_back({sender, *reinterpret_cast<const HitRecord*>(v1), v2});
        return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
};

// Namespace scope again because the sink lambda captures nothing.
std::vector<ActorPickBox> g_boxes;

// Writes a small square model where the loader looks for it. Traps entered before their file
// exists get no model, so tests call this first. It returns void because the ASSERT macros need
// that.
void WriteModelFile(const char* name) {
    const std::string path = std::string("data\\model\\") + name;
    ASSERT_TRUE(WriteDiskFile(path, WriteRsm(MakeSquareModel(5, "trap.bmp", 4.0f)))) << path;
}

class GroundSkillTest : public ActorTest {
protected:
    // Makes the user's id and the player's actor known before any unit enters, since ownership,
    // hits on the user and the text angle depend on them. The ground height of 3 is what units
    // must take as their y.
    GroundSkillTest() {
        g_session.m_userActorId = kUser;
        ground.player = &player;
        ground.ground = 3.0f;
        player.m_pos = {20, 0, 30};
    }
    // The session is global, so a party set up by one test would otherwise decide what traps show
    // in the next.
    ~GroundSkillTest() override { g_session.ClearParty(); }

    // Sends the entry message a unit needs before anything else: always the same unit id at cell
    // (10, 12), with the kind, the creator and the shown flag as variables.
    static void Enter(CGroundSkill& unit, int kind, std::int32_t creator = kUser, int shown = 1) {
        SkillUnitRecord r{kUnit, creator, kind, 10, 12, shown};
        unit.SendMsg(nullptr, AM_SKILL_UNIT_ENTRY, reinterpret_cast<std::intptr_t>(&r), 0, 0);
    }
    // Each tick must return true, meaning that the unit stays.
    static void Ticks(CGroundSkill& unit, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(unit.OnProcess());
    }

    GroundHost ground;  // made after the fixture's host, so it is the one connected
    Target player;
};

// A trigger of -1 means that the kind has no effect to fire later. Before the message a unit
// reports job 126 and is hidden, and afterwards its job is the kind it was given.
TEST_F(GroundSkillTest, EnteringSetsPlaceIdPickBoxTriggerSoundsAndEffectsByKind) {
    struct Case {
        int kind;
        int pickable, trigger;
        std::vector<std::string> waves;
        std::vector<int> launched;
    };
    const Case cases[] = {
        {127, 0, -1, {kFireWallWave}, {}}, {237, 0, -1, {kFireWallWave}, {}}, {143, 1, 106, {}, {}},
        {148, 1, -1, {}, {145}},           {216, 0, 107, {}, {145}},          {149, 1, 139, {}, {}},
        {193, 0, 108, {}, {}},             {212, 0, 139, {}, {}},             {218, 1, 464, {}, {}},
        {230, 1, 106, {}, {}},             {240, 1, 106, {}, {}},             {141, 1, -1, {}, {}},
        {126, 0, -1, {}, {}},              {200, 0, -1, {}, {}},
    };
    for (const Case& c : cases) {
        ground.waves.clear();
        ground.launched.clear();
        CGroundSkill unit;
        EXPECT_EQ(unit.GetJob(), 126);
        EXPECT_EQ(unit.m_bodyVisible, 0);
        Enter(unit, c.kind);
        EXPECT_EQ(unit.GetJob(), c.kind);
        EXPECT_EQ(unit.m_pickable, c.pickable) << c.kind;
        EXPECT_EQ(unit.m_triggerEffect, c.trigger) << c.kind;
        EXPECT_EQ(ground.waves, c.waves) << c.kind;
        EXPECT_EQ(ground.launched, c.launched) << c.kind;
        EXPECT_EQ(unit.m_unitId, kUnit);
        // The unit id is stored twice: the general actor id must match too, for it is the one that
        // pick boxes and hits report.
        EXPECT_EQ(unit.m_id, static_cast<std::uint32_t>(kUnit));
        EXPECT_FLOAT_EQ(unit.m_pos.y, 3.0f);
    }
    // Entered again, the effect 145 already there is not launched twice.
    CGroundSkill unit;
    Enter(unit, 148);
    Enter(unit, 148);
    EXPECT_EQ(unit.m_effects.size(), 1u);
}

// A trap is visible on entry if the user or a party member laid it, or if the record says it is
// shown. Kind 143 laid by a stranger without that flag stays hidden until AM_SHOW_TRAP_MODEL.
TEST_F(GroundSkillTest, ATrapShowsItsModelToItsOwnerTheUsersPartyOrWhenShownElseOnlyOnceRevealed) {
    WriteModelFile(kTrap143);
    GroupMemberInfo mate;
    mate.valid = 1;
    mate.accountId = kMate;
    mate.name = "mate";
    g_session.AddOrUpdatePartyMember(mate);
    struct Case {
        std::int32_t creator;
        int shown;
        bool visible;
    };
    const Case cases[] = {{kUser, 0, true}, {kMate, 0, true}, {kStranger, 1, true}, {kStranger, 0, false}};
    for (const Case& c : cases) {
        ground.inserted.clear();
        CGroundSkill unit;
        Enter(unit, 143, c.creator, c.shown);
        EXPECT_EQ(unit.m_bodyVisible, c.visible ? 1 : 0) << c.creator;
        EXPECT_EQ(ground.inserted, c.visible ? std::vector<std::string>{kTrap143} : std::vector<std::string>{});
        unit.SendMsg(nullptr, AM_SHOW_TRAP_MODEL, 0, 0, 0);
        // Holds for all rows: a trap already visible has its model in the scene and must not
        // insert it again, while the hidden one goes from none to one.
        ASSERT_EQ(ground.inserted.size(), 1u) << "the reveal shows a hidden trap, once";
        ASSERT_NE(unit.m_trapModel, nullptr);
        EXPECT_FLOAT_EQ(unit.m_trapModel->m_animSpeed, 1.0f / 3.0f);
        EXPECT_EQ(unit.m_trapModel->m_animType, 0);
        EXPECT_FLOAT_EQ(unit.m_trapModel->m_position.x, unit.m_pos.x);
    }
    // A kind without a model file keeps no model; a missing file builds none.
    CGroundSkill plain;
    Enter(plain, 138);
    EXPECT_EQ(plain.m_trapModel, nullptr);
    CGroundSkill missing;
    // No file was written for this kind's model, so loading fails and the unit goes on without
    // one.
    Enter(missing, 152);
    EXPECT_EQ(missing.m_trapModel, nullptr);
}

// The counter starts at 36000, beyond the periods in this table, so kinds that repeat launch on
// their first tick and set it to 1. Kind 126 has a period of 623: after 623 ticks the counter is
// 623 with one launch, and tick 624 launches again and returns it to 1. Held kinds never wrap, so
// five ticks leave 36005, and each tick extends the effect by 21 frames.
TEST_F(GroundSkillTest, EachKindLaunchesHoldsOrCountsTickByTick) {
    struct Case {
        int kind;
        bool effectsOn;
        int ticks;
        std::vector<int> launched;
        std::vector<std::string> waves;
        int extended, quakes;
        std::uint32_t counter;  // the tick counter afterwards
    };
    // The fake life table gives effect e a life of 2 e frames: P = 2 E - k.
    const std::string reverb = "effect\\REVERBERATION.wav";
    const Case cases[] = {
        {126, true, 623, {315}, {}, 0, 0, 623},            // launched at once, then after P = 623 ticks
        {126, true, 624, {315, 315}, {}, 0, 0, 1},
        {128, true, 627, {317, 317}, {}, 0, 0, 1},         // P = 626
        {128, false, 65, {36, 36}, {}, 0, 0, 1},           // with effects off: 36, P = 64
        {218, true, 2, {856}, {reverb}, 0, 0, 2},
        {243, true, 1, {916}, {kFireWallWave}, 0, 0, 1},
        {131, true, 5, {319}, {}, 5 * 21, 0, 36005},       // held: launched once, kept alive every tick
        {160, true, 3, {280}, {}, 3 * 21, 0, 36003},
        {203, true, 4, {142}, {}, 4 * 21, 4, 36004},       // and the screen quakes every tick
        {214, true, 5, {}, {}, 0, 0, 5},                   // counting: wraps to 1 at P = 1485
        {250, true, 3, {}, {}, 0, 0, 36003},
    };
    for (const Case& c : cases) {
        ground.launched.clear();
        ground.waves.clear();
        ground.modeMsgs.clear();
        ground.extended = 0;
        ground.showEffects = c.effectsOn;
        CGroundSkill unit;
        Enter(unit, c.kind);
        // Entering can play a sound of its own, as kinds 127 and 128 do, and the table lists just
        // what the ticks add.
        ground.waves.clear();
        ground.launched.clear();
        Ticks(unit, c.ticks);
        EXPECT_EQ(ground.launched, c.launched) << c.kind << " after " << c.ticks;
        EXPECT_EQ(ground.waves, c.waves) << c.kind;
        EXPECT_EQ(ground.extended, c.extended) << c.kind;
        EXPECT_EQ(ground.Quakes(), c.quakes) << c.kind;
        EXPECT_EQ(unit.m_effectTicks, c.counter) << c.kind;
    }
}

// Every held kind with the effect it holds, as the table of held kinds lists them.
TEST_F(GroundSkillTest, EveryHeldKindLaunchesItsOwnEffectOnceAndKeepsItAlive) {
    // Kinds whose effect follows no simple sequence are listed one by one. The two loops below add
    // the runs in which kind and effect rise together, 158 to 165 with 278 to 285 and 167 to 175
    // with 286 to 294. That makes 32 + 8 + 9 = 49.
    std::vector<std::pair<int, int>> held = {
        {131, 319}, {132, 318}, {135, 138}, {141, 74},  {146, 171}, {154, 239}, {155, 240}, {156, 241},
        {157, 242}, {166, 277}, {177, 302}, {179, 370}, {180, 374}, {182, 405}, {183, 404}, {184, 522},
        {185, 517}, {187, 620}, {188, 631}, {195, 74},  {196, 74},  {197, 138}, {199, 674}, {200, 671},
        {201, 672}, {203, 142}, {204, 822}, {224, 171}, {225, 772}, {226, 783}, {227, 784}, {238, 939},
    };
    for (int kind = 158; kind <= 165; ++kind) held.emplace_back(kind, 278 + kind - 158);
    for (int kind = 167; kind <= 175; ++kind) held.emplace_back(kind, 286 + kind - 167);
    ASSERT_EQ(held.size(), 49u);
    for (const auto& [kind, effect] : held) {
        CGroundSkill unit;
        Enter(unit, kind);
        ground.launched.clear();
        ground.extended = 0;
        // Three ticks tell holding from repeating: one launch, but an extension on each tick.
        Ticks(unit, 3);
        EXPECT_EQ(ground.launched, std::vector<int>{effect}) << "kind " << kind;
        EXPECT_EQ(ground.extended, 3 * 21) << "kind " << kind;
    }
}

TEST_F(GroundSkillTest, AHeldEffectThatEndedIsLaunchedAgainAndOneThatLivesIsToldWhenTheUnitGoes) {
    // On the heap, so that the unit can be destroyed halfway and its effect examined afterwards.
    auto* unit = new CGroundSkill;
    Enter(*unit, 131);
    Ticks(*unit, 2);
    ASSERT_EQ(ground.launched, std::vector<int>{319});
    CSceneObject* first = unit->m_heldEffect;
    // The effect reports its own end as the sender. The unit forgets it, and the next tick finds
    // nothing held and launches a second one.
    unit->SendMsg(first, AM_EFFECT_ENDED, 0, 0, 0);
    Ticks(*unit, 1);
    EXPECT_EQ(ground.launched, (std::vector<int>{319, 319}));
    auto* held = static_cast<FakeEffect*>(unit->m_heldEffect);
    ASSERT_NE(held, first);
    delete unit;
    // The host keeps the fake effects, so this one can still be read after the unit is gone. It
    // got one message, sent by the unit's destructor.
    EXPECT_EQ(held->received, std::vector<int>{AM_OWNER_GONE});
}

TEST_F(GroundSkillTest, AKindChangeRestartsTheEffectAndATriggeredTrapLaunchesItsEffectAtTheUnit) {
    CGroundSkill unit;
    Enter(unit, 126);
    Ticks(unit, 3);
    unit.SendMsg(nullptr, AM_SKILL_UNIT_KIND, 127, 0, 0);
    // Back at its starting value, the counter makes the very next tick launch the new kind's
    // effect, 25, without waiting out the period of kind 126.
    EXPECT_EQ(unit.m_effectTicks, 36000u);
    Ticks(unit, 1);
    EXPECT_EQ(ground.launched, (std::vector<int>{315, 25}));
    unit.SendMsg(nullptr, AM_SKILL_UNIT_KIND, 128, 0, 0);
    EXPECT_EQ(ground.waves.back(), "effect\\EF_Portal.wav");

    WriteModelFile(kTrap143);
    CGroundSkill trap;
    Enter(trap, 143);
    ground.launched.clear();
    // Kind 140 fires the effect that the unit remembered from its earlier kind, 106 for trap 143,
    // and sends it a target position. Kind 127 had none to remember, so the wall below launches
    // nothing.
    trap.SendMsg(nullptr, AM_SKILL_UNIT_KIND, 140, 0, 0);
    ASSERT_EQ(ground.launched, std::vector<int>{106});
    const auto* fired = static_cast<const FakeEffect*>(ground.objects.back().get());
    EXPECT_EQ(fired->received, std::vector<int>{AM_SET_TARGET_POS});
    EXPECT_EQ(trap.GetJob(), 140);
    EXPECT_NE(trap.m_trapModel, nullptr) << "kind 140 has no model of its own: the trap's stays";
    // Without a trigger effect kind 140 launches nothing.
    CGroundSkill wall;
    Enter(wall, 127);
    ground.launched.clear();
    wall.SendMsg(nullptr, AM_SKILL_UNIT_KIND, 140, 0, 0);
    EXPECT_TRUE(ground.launched.empty());
}

TEST_F(GroundSkillTest, ASkillHitThroughTheUnitQueuesEachHitOnItsTarget) {
    // Lives through the whole table. Its queued list is cleared for each row, but the pending hits
    // pile up: 3 + 1 + 1 + 1 + 1 + 1 = 8, without the row aimed at the user and the one aimed at
    // an unknown id.
    Target victim;
    ground.actors[kVictim] = &victim;
    struct Case {
        int skill, damage, count;
        std::int32_t target;
        std::vector<int> damages;
        int effect;
    };
    // The damage is divided by the count in whole numbers and the remainder is dropped: 7 over 2
    // hits gives 3 and 3. Counts of 0 and -2 are treated as one hit that takes the full damage.
    const Case cases[] = {
        {18, 90, 3, kVictim, {30, 30, 30}, 49},  {79, 50, 0, kVictim, {50}, 152},  // a count of 0 is one hit
        {85, 40, -2, kVictim, {40}, 52},         {89, 7, 2, kUser, {3, 3}, 51},    // the user's character
        {429, 10, 1, kVictim, {10}, 583},        {492, 10, 1, kVictim, {10}, 0},
        {493, 10, 1, kVictim, {10}, -1},         {18, 10, 1, 12345, {}, 49},       // nobody of that id
    };
    CGroundSkill unit;
    Enter(unit, 143);
    for (const Case& c : cases) {
        victim.queued.clear();
        player.queued.clear();
        SkillHitRecord r{c.skill, c.damage, 8, c.target, 0, 5, c.count, 4, 6, 0, 576};
        unit.SendMsg(nullptr, AM_SKILL_HIT, reinterpret_cast<std::intptr_t>(&r), 0, 0);
        const std::vector<QueuedHit>& got = c.target == kUser ? player.queued : victim.queued;
        ASSERT_EQ(got.size(), c.damages.size()) << c.skill;
        std::intptr_t sum = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const HitRecord& h = got[i].hit;
            sum += c.damages[i];
            EXPECT_EQ(got[i].sender, &unit);
            // The total so far travels with each hit, so 90 in three parts arrives with 30, 60 and
            // 90.
            EXPECT_EQ(got[i].sum, sum);
            EXPECT_EQ(h.damage, c.damages[i]);
            // The hits of one skill fall due 200 ms apart, the first at 100000.
            EXPECT_EQ(h.dueTime, 100000u + 200u * i);
            EXPECT_EQ(h.attackerId, static_cast<std::uint32_t>(kUnit));
            EXPECT_EQ(h.effectId, c.effect) << c.skill;
            EXPECT_EQ(h.skillId, -1);
            EXPECT_EQ(h.cellX, 4);
            EXPECT_EQ(h.cellY, 6);
            EXPECT_FLOAT_EQ(h.motionFactor, 2.0f);
        }
    }
    // The target keeps them until they are due, as hits queued with their running sum.
    ASSERT_EQ(victim.m_pendingHits.size(), 8u);
    EXPECT_EQ(victim.m_pendingHits.back().msgId, AM_HIT_QUEUED);
}

TEST_F(GroundSkillTest, APickableUnitGivesItsBoxBehindActorsWithItsKind) {
    SetPickBoxSink([](const ActorPickBox& box) { g_boxes.push_back(box); });
    g_boxes.clear();
    CGroundSkill trap, wall;
    Enter(trap, 143);
    Enter(wall, 127);
    // The rectangle comes with its larger x first, and the box must still have 10 as left and 60
    // as right. Its depth of 0.5 gains 350, giving 350.5.
    trap.UpdateScreenRect({60, 20, 10, 90, 0.5f}, 35, 55);
    wall.UpdateScreenRect({60, 20, 10, 90, 0.5f}, 35, 55);
    SetPickBoxSink(nullptr);
    // The single box is the trap's. Kind 127 cannot be picked, yet the wall still has its screen
    // position updated.
    ASSERT_EQ(g_boxes.size(), 1u);
    const ActorPickBox& b = g_boxes[0];
    EXPECT_FLOAT_EQ(b.left, 10.0f);
    EXPECT_FLOAT_EQ(b.right, 60.0f);
    EXPECT_FLOAT_EQ(b.score1, 350.5f);
    EXPECT_EQ(b.id, static_cast<std::uint32_t>(kUnit));
    EXPECT_EQ(b.job, 143);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.tag, 0);
    EXPECT_EQ(trap.m_screenX, 35);
    EXPECT_EQ(wall.m_screenY, 55);
}

TEST_F(GroundSkillTest, ATextOnTheUnitShowsInAPinkBalloon) {
    windowMgr.SetScreenSize(640, 480);
    CGroundSkill unit;
    Enter(unit, 127);
    unit.m_screenX = 300;
    unit.m_screenY = 400;
    unit.SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(""), 0, 0);
    EXPECT_EQ(unit.m_sayWnd, nullptr);
    unit.SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>("tune"), 0, 0);
    ASSERT_NE(unit.m_sayWnd, nullptr);
    const auto* balloon = static_cast<const UIBalloonText*>(unit.m_sayWnd);
    EXPECT_EQ(balloon->m_textColor, 0x00FF8080u);
    // The balloon is placed 110 pixels above the unit's screen position, which is why m_screenY
    // was set beforehand.
    EXPECT_EQ(balloon->m_y, 400 - 110);
    UIWindow* first = unit.m_sayWnd;
    unit.SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>("again"), 0, 0);
    // A second text reuses the window that is already open.
    EXPECT_EQ(unit.m_sayWnd, first);
}

TEST_F(GroundSkillTest, TheTrapModelLeavesTheSceneGraphWithTheUnit) {
    WriteModelFile(kTrap143);
    auto* unit = new CGroundSkill;
    Enter(*unit, 143);
    ASSERT_NE(unit->m_trapModel, nullptr);
    // The scene graph holds the model separately from the unit, so the destructor has to take it
    // out.
    delete unit;
    EXPECT_EQ(ground.removed, std::vector<std::string>{kTrap143});
}

TEST_F(GroundSkillTest, AGraffitiKeepsItsIdAndTextAndLaysItsTextureOverTheCellsAround) {
    // The text is turned to the way the player faces when the graffiti is laid, so the angle has
    // to be set before the cell message.
    player.m_angle = 90.0f;
    CGraffitiSkill graffiti;
    graffiti.SendMsg(nullptr, AM_SET_KIND, kUnit, 0, 0);
    const std::string longText(200, 'W');
    graffiti.SendMsg(nullptr, AM_MARKER_CELLS, reinterpret_cast<std::intptr_t>(longText.c_str()), 50, 60);
    EXPECT_EQ(graffiti.m_unitId, kUnit);
    EXPECT_EQ(graffiti.m_id, static_cast<std::uint32_t>(kUnit)) << "the world finds it by this id";
    // Building a string from the field stops at its terminator, so a length of 80 shows that a
    // terminator follows the 80 characters kept.
    EXPECT_EQ(std::string(graffiti.m_text), longText.substr(0, 80)) << "the whole 80-byte field";
    EXPECT_FLOAT_EQ(graffiti.m_textAngle, 90.0f);
    EXPECT_TRUE(graffiti.OnProcess());
    graffiti.Render(C3dMatrix());
    // The texture covers 18 by 18 cells, from 9 before the centre to 8 after it: 50 - 9 = 41 to 50
    // + 8 = 58 in x, and 51 to 68 in y.
    ASSERT_EQ(ground.textureDecals.size(), 18u * 18u);
    EXPECT_EQ(ground.textureDecals.front().x, 41);
    EXPECT_EQ(ground.textureDecals.front().y, 51);
    EXPECT_EQ(ground.textureDecals.back().x, 58);
    EXPECT_EQ(ground.textureDecals.back().y, 68);
    EXPECT_EQ(ground.textureDecals.front().colour, 0xFFFFFFFFu);

    struct Case {
        int row, column;
        float angle;
        float uv[8];
    };
    // The share of the texture that one cell covers. At angle 0 the first cell runs from u = 1
    // down to 1 - s, so columns go from right to left across the texture; row 9 starts at 9 * s =
    // 0.5.
    const float s = 1.0f / 18;
    const Case cases[] = {
        {0, 0, 0.0f, {1, 0, 1 - s, 0, 1, s, 1 - s, s}},
        {17, 17, 0.0f, {s, 1 - s, 0, 1 - s, s, 1, 0, 1}},
        {0, 0, 90.0f, {1, 1, 1, 1 - s, 1 - s, 1, 1 - s, 1 - s}},
        {9, 0, 180.0f, {0, 0.5f, s, 0.5f, 0, 0.5f - s, s, 0.5f - s}},
    };
    for (const Case& c : cases) {
        float uv[8];
        CGraffitiSkill::CellCorners(c.row, c.column, c.angle, uv);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(uv[i], c.uv[i], 1e-5f) << c.row << "," << c.column << " " << i;
    }
}

}  // namespace
