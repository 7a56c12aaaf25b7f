// The actor host the game mode connects: effects at a world position, the
// aimed skill's range, windows made and told, ground decals, the objects it
// makes for actors (balloons, marks, fading copies, shots), the map flags and
// options the actors read, the boxes over actors' heads; and the session's
// view of the same world.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/UITitleBox.h"
#include "actor/npc/ActorAiWorld.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/AttachedSprite.h"
#include "actor/world/EffectAnchor.h"
#include "actor/world/MonsterShots.h"
#include "actor/world/OneShotObjects.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "engine/math/Matrix.h"
#include "engine/render/ServiceOverlays.h"
#include "game/GameInputKeys.h"
#include "session/GameModeRecords.h"
#include "session/GameOptionFlags.h"
#include "game/World.h"
#include "session/Session.h"
#include "platform/time/Clock.h"
#include "tests/game/GameModeFixture.h"
#include "session/SessionRecords.h"
#include "session/WindowLink.h"
#include "ui/controls/UIStatGauge.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/social/UITextInput84Wnd.h"

namespace {

// Runs a game mode with an empty world as the connected actor host, so that calls through
// ActorHost(), AiWorld() and the session end up in m_mode and its world. Tests put bare actors
// into the world, trigger them by a message or a direct call, and read the outcome from the
// world's object list, the recorded packets, the kept probe windows or the session. Several tests
// disconnect the host halfway to show that the same call then has no effect or finds nothing. The
// session and the option flags are globals that outlive a test, so many tests put changed values
// back at their end.
class GameModeActorHost : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // World() dereferences the mode's world without a check, so a world has to be adopted
        // before a test body runs.
        m_mode.AdoptWorld(std::make_unique<CWorld>());
        m_mode.ConnectActorHost();
    }
    void TearDown() override {
        // The objects go while the host is still connected. Some tests have disconnected it
        // themselves by now, so DisconnectActorHost must bear a second call.
        World().ClearObjects();
        m_mode.DisconnectActorHost();
        GameModeFixture::TearDown();
    }
    // Enters the actor in both lists by hand: Objects() scans m_objects, while m_actors holds the
    // actors alone. Only the id and the job are set; a test fills in the position or state it
    // needs through the returned pointer, which the world's lists go on holding.
    CGameActor* AddActor(std::uint32_t id, int job) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        actor->m_baseJob = job;
        World().m_objects.push_back(actor);
        World().m_actors.push_back(actor);
        return actor;
    }
    CWorld& World() { return *m_mode.GetWorld(); }
    // Collects by dynamic_cast, so objects of classes derived from T count too. The result keeps
    // the list's order, which lets tests index it by order of creation. The pointers are borrowed
    // and last no longer than the objects in the world.
    template <class T>
    std::vector<T*> Objects() {
        std::vector<T*> found;
        for (CSceneObject* object : World().m_objects)
            if (auto* t = dynamic_cast<T*>(object)) found.push_back(t);
        return found;
    }
    CGameMode m_mode;
};

TEST_F(GameModeActorHost, EffectsAtAPositionStandOnAnAnchorForTheirLife) {
    const struct {
        int frames, life;
    } cases[] = {{120, 120}, {0, 300}, {600, 600}};
    // Zero frames means the default life of 300; 120 and 600 are taken as given. Objects of
    // earlier cases may still be in the list, so the count is taken anew for each case.
    for (const auto& c : cases) {
        const std::size_t before = m_mode.GetWorld()->m_objects.size();
        ActorHost().LaunchEffectAtPos(C3dVector{10.0f, -2.0f, 30.0f}, 314, c.frames);
        // The anchor, then the effect it carries.
        ASSERT_EQ(m_mode.GetWorld()->m_objects.size(), before + 2) << c.frames;
        // The last object is the effect, so the one before it in the list must be the anchor;
        // making them in the other order would fail the cast.
        auto* anchor = dynamic_cast<CEffectAnchor*>(*std::next(m_mode.GetWorld()->m_objects.rbegin()));
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->m_life, c.life);
        EXPECT_EQ(anchor->m_pos.x, 10.0f);
        EXPECT_EQ(anchor->m_pos.z, 30.0f);
        EXPECT_EQ(anchor->m_visible, 0);
    }
}

TEST_F(GameModeActorHost, AimedRangeAndWindowsComeFromTheMode) {
    // Two different ranges show that the host reads the mode's field at the call and does not
    // answer with a constant.
    for (int range : {1, 9}) {
        m_mode.m_skillTargetRange = range;
        EXPECT_EQ(ActorHost().GetAimedSkillRange(), range);
    }
    // The ground skill's use, as the user's character hands it over.
    GroundSkillRecord value;
    // The record is handed over by address and lives on this test's stack, so it has to outlast
    // both calls below. The window's m_use then shows the skill id 125 at index 0 and the level 5
    // at index 3.
    value.skillId = 125;
    value.x = 3;
    value.y = 4;
    value.level = 5;
    // The id's window is made anew on every call: the made one is kept under the id.
    ActorHost().MakeWindowAndSend(WID_TEXTINPUT84, 68, reinterpret_cast<std::intptr_t>(&value));
    const auto* input = dynamic_cast<UITextInput84Wnd*>(windowMgr.GetWindow(WID_TEXTINPUT84));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_use[0], 125);
    EXPECT_EQ(input->m_use[3], 5);
    // Another id's window is reused: the kept probe gets the message.
    Keep(WID_TIP);
    ActorHost().MakeWindowAndSend(WID_TIP, 68, reinterpret_cast<std::intptr_t>(&value));
    // Exactly one call may be on record, and its argument must be the record's own address: the
    // host passes the pointer on and makes no copy.
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].windowId, WID_TIP);
    EXPECT_EQ(ProbeCalls()[0].message, 68);
    EXPECT_EQ(ProbeCalls()[0].a, reinterpret_cast<std::intptr_t>(&value));
    // Without a world's ground a decal draws nothing.
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Nothing is asserted here; the check is that the call returns although this world never
    // loaded a map.
    ActorHost().DrawCellDecal(C3dMatrix::kIdentity, 3, 4, 0xffffffff, "grid.tga", uv);
}

TEST_F(GameModeActorHost, EmotionsBalloonsAndMarksReachTheWorldAttachedToTheirOwner) {
    CGameActor* actor = AddActor(700, 1002);
    actor->m_pos = {20.0f, -5.0f, 30.0f};
    actor->SendMsg(nullptr, AM_EMOTION, 3, 0, 0);
    // The option has to be on before the balloon message is sent, as it decides whether that
    // message makes a sprite at all. The emotion and the curse mark are checked with it on only.
    g_session.m_bMakeMissEffect = 1;
    actor->SendMsg(nullptr, AM_SHOW_BALLOON, static_cast<std::intptr_t>(0xFFFF0000u), 0, 0);
    actor->SendMsg(nullptr, AM_SHOW_CURSE_MARK, 0, 0, 0);
    const std::vector<CAttachedSprite*> sprites = Objects<CAttachedSprite>();
    ASSERT_EQ(sprites.size(), 3u);
    const int kinds[] = {1, 13, 7};  // emotion, message balloon, curse mark
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->m_kind, kinds[i]) << i;
        EXPECT_EQ(sprites[i]->m_ownerId, 700) << i;
        EXPECT_EQ(sprites[i]->m_owner, actor) << i;
        EXPECT_EQ(sprites[i]->m_visible, 1) << i;
    }
    // The top byte of the colour is masked off before comparing, so the check covers red, green
    // and blue but not alpha: 0xFFFF0000 leaves 0x00FF0000.
    EXPECT_EQ(sprites[1]->m_color & 0x00FFFFFFu, 0x00FF0000u);
    // The balloon stands 12 units from its owner towards negative y: -5 - 12 = -17.
    EXPECT_EQ(sprites[1]->m_pos.y, -5.0f - 12.0f);
    // Without the miss-balloon option no balloon is made.
    g_session.m_bMakeMissEffect = 0;
    actor->SendMsg(nullptr, AM_SHOW_BALLOON, 0, 0, 0);
    EXPECT_EQ(Objects<CAttachedSprite>().size(), 3u);
    g_session.m_bMakeMissEffect = 1;
}

TEST_F(GameModeActorHost, ADeadMonsterLeavesAFadingCopyOfItsFrame) {
    CGameActor* monster = AddActor(6001, 1002);
    monster->m_pos = {40.0f, 0.0f, 45.0f};
    monster->m_angle = 90.0f;
    monster->SendMsg(nullptr, AM_DIE, 0, 0, 0);
    // Dying gives the monster a new id, 100000 - 6001 = 93999, so 6001 no longer names it.
    EXPECT_EQ(monster->m_id, 100000u - 6001u);
    EXPECT_EQ(monster->m_state, 3);
    // Setting the flag by hand spares playing the animation. The next ProcessState makes the copy
    // and returns false, where an actor that stays, such as the pet further down, gets true.
    monster->m_motionFinished = 1;  // its death animation is over
    EXPECT_FALSE(monster->ProcessState());
    const std::vector<CFadingObject*> copies = Objects<CFadingObject>();
    ASSERT_EQ(copies.size(), 1u);
    // The copy is an object of its own in the world's list, so it must take over place and angle
    // from the monster.
    EXPECT_EQ(copies[0]->m_pos.x, 40.0f);
    EXPECT_EQ(copies[0]->m_pos.z, 45.0f);
    EXPECT_EQ(copies[0]->m_angle, 90.0f);
    EXPECT_EQ(copies[0]->m_actionBase, 64);
    EXPECT_EQ(copies[0]->m_isDead, 1);
}

TEST_F(GameModeActorHost, RangedAttacksLaunchBulletsAndAttackSprites) {
    CGameActor* archer = AddActor(6002, 1016);
    // The target has to be in the world, since the attackers name it by id alone. Its place, 50,
    // is where the attack sprite is expected below.
    AddActor(6003, 1002)->m_pos = {50.0f, 0.0f, 50.0f};
    archer->LaunchRangedAttack(6003, 6.0f);
    ASSERT_EQ(Objects<CMonsterBullet>().size(), 1u);
    EXPECT_EQ(Objects<CMonsterBullet>()[0]->m_targetId, 6003);
    // Without a target nothing flies.
    archer->LaunchRangedAttack(0, 6.0f);
    EXPECT_EQ(Objects<CMonsterBullet>().size(), 1u);
    // The attacker's job picks the class of the shot: 1016 sends a bullet that keeps the target's
    // id, 1020 makes an attack sprite placed at the target with no start delay.
    CGameActor* root = AddActor(6004, 1020);
    root->LaunchRangedAttack(6003, 6.0f);
    const std::vector<CMonsterAttackSprite*> shots = Objects<CMonsterAttackSprite>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->m_pos.x, 50.0f);
    EXPECT_EQ(shots[0]->m_startDelay, 0.0f);
    EXPECT_EQ(shots[0]->m_visible, 1);
}

TEST_F(GameModeActorHost, TheAiSeesTheWorldsActorsInListOrderAndSendsThroughTheGameMode) {
    // The ids are deliberately out of numeric order: a sorted answer would be 7, 11, 30 and fail.
    AddActor(11, 1002);
    AddActor(7, 1003);
    AddActor(30, 6001);
    EXPECT_EQ(ActorHost().GetActorIds(), (std::vector<std::uint32_t>{11, 7, 30}));
    EXPECT_EQ(AiWorld().ActorIds(), (std::vector<std::uint32_t>{11, 7, 30}));
    const std::uint8_t moveToOwner[6] = {0x34, 0x02, 0x92, 0x10, 0, 0};
    AiWorld().SendPacket(moveToOwner, sizeof moveToOwner);
    ASSERT_EQ(Sent().size(), 1u);
    // The whole packet is compared, so the mode must send the AI's bytes unchanged, with nothing
    // added.
    EXPECT_EQ(Sent()[0], std::vector<std::uint8_t>(std::begin(moveToOwner), std::end(moveToOwner)));
}

// A double click on a shop's or an open chat room's title box asks the running
// game mode for the shop or the room of the id the box was given.
TEST_F(GameModeActorHost, TitleBoxesAskTheRunningGameModeForTheirShopOrRoom) {
    // The two low bytes differ, so a swapped order would read back as 0x0104 and be noticed.
    constexpr int kId = 0x0401;
    const struct {
        int shopKind;  // -1: a chat room's box
        std::uint16_t wantPacket;
    } cases[] = {{0, 0x0130}, {1, 0x0817}, {-1, 0x00d9}};
    // The connected pass has to come first, because the host is never connected again within the
    // test.
    for (const bool running : {true, false}) {
        if (!running) m_mode.DisconnectActorHost();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "packet " << std::hex << c.wantPacket << (running ? "" : ", no mode"));
            Sent().clear();
            m_clock.Advance(5000);  // past the pace of shop and room requests
            UITitleBox* box = nullptr;
            if (c.shopKind >= 0) {
                box = new UIShopTitleBox(c.shopKind);
                box->Create(140, 34);
                // A shop's box gets its id directly in the message, a chat room's box through a
                // ChatRoomInfo that lives only until the end of its branch. The click comes later,
                // so the chat box must have kept the id by then.
                box->SendMsg(nullptr, UM_SETNAID, kId, 0, 0);
            } else {
                box = new UIChatRoomTitleBox();
                box->Create(140, 34);
                ChatRoomInfo room;
                room.type = 1;
                room.roomId = kId;
                box->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
            }
            windowMgr.AddWindow(box);
            // The click goes straight to the box and not through the window manager, so boxes left
            // from earlier cases cannot catch it.
            box->OnLBtnDblClk(5, 5);
            if (!running) {
                EXPECT_TRUE(Sent().empty());
                continue;
            }
            ASSERT_EQ(Sent().size(), 1u);
            EXPECT_EQ(Count(c.wantPacket), 1);
            ASSERT_GE(Sent()[0].size(), 4u);
            // The shift binds tighter than the OR: 0x01 | (0x04 << 8) = 0x0401. The upper two
            // bytes of the id are not compared.
            EXPECT_EQ(Sent()[0][2] | Sent()[0][3] << 8, kId);  // [2..5] the account or room id
        }
    }
}

// The battlefield mark of the user's own id floats over the user's character.
TEST_F(GameModeActorHost, TheBattlefieldMarkOfTheUsersIdFollowsTheOwnCharacter) {
    World().CreateUserPlayer();
    CGameActor& player = *World().m_player;
    // The mark is given 42, and both the player object and the session must carry that id for it
    // to count as the user's own.
    player.m_id = 42;
    g_session.m_userActorId = 42;
    // No frame is drawn here, so the screen point and depth scale that OnProcess works from are
    // set by hand.
    player.m_screenX = 300;
    player.m_screenY = 250;
    player.m_depthScale = 1.0f;
    UIBattlefieldMarkWnd mark;
    mark.SendMsg(nullptr, UM_SETWNDINFO, 42, 0, 0);
    mark.OnProcess();
    // 5 and 100 pixels of the 640 x 480 screen left of and above its point, at depth scale 1.
    EXPECT_EQ(mark.m_x, 300 - 5 * windowMgr.GetScreenWidth() / 640);
    // Multiplying before dividing matters in whole numbers, as 100 / 480 alone would be 0. On a
    // 640 x 480 screen the mark lands at 300 - 5 = 295 and 250 - 100 = 150.
    EXPECT_EQ(mark.m_y, 250 - 100 * windowMgr.GetScreenHeight() / 480);
    g_session.m_userActorId = 0;
}

// The session's skill-tree rebuild lays the open basic-information window out
// again at its height, while the game mode runs.
TEST_F(GameModeActorHost, TheSkillTreeRebuildLaysTheBasicInformationWindowOutAgain) {
    static const char kNoInheritance[] = "function GetInheritJob(job) return 0 end\n";
    g_session.GetScriptMgr()->Open();
    // The length leaves out the literal's terminating zero. The script answers 0 for whatever job
    // it is asked about.
    ASSERT_TRUE(g_session.GetScriptMgr()->RunText("tree", kNoInheritance, sizeof kNoInheritance - 1));
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.MakeWindow(WID_BASICINFO));
    ASSERT_NE(basic, nullptr);
    basic->ApplyLayout(UIBasicInfoWnd::kExpandedHeight);
    const int laidX = basic->m_hpGauge->m_x, laidY = basic->m_hpGauge->m_y;
    for (const bool running : {true, false}) {
        if (!running) m_mode.DisconnectActorHost();
        // Moving the gauge 7 pixels off makes a new layout visible: with the mode running it
        // returns to laidX, without it the gauge stays at laidX + 7.
        basic->m_hpGauge->Move(laidX + 7, laidY + 7);
        g_session.RebuildSkillTree();
        EXPECT_EQ(basic->m_hpGauge->m_x, running ? laidX : laidX + 7) << running;
        EXPECT_EQ(basic->m_h, UIBasicInfoWnd::kExpandedHeight);
    }
    g_session.GetScriptMgr()->Close();
}

TEST_F(GameModeActorHost, MapFlagsSwitchNumbersPartyMarksAndPickOrder) {
    CActorHost& host = ActorHost();
    EXPECT_FALSE(host.IsFreeAttackMap());
    EXPECT_FALSE(host.HidesNumbers());
    EXPECT_FALSE(host.IsPvpMap());
    World().m_isFreeAttackMap = 1;
    EXPECT_TRUE(host.IsFreeAttackMap());
    EXPECT_TRUE(g_session.IsFreeAttackMap());
    EXPECT_TRUE(host.HidesNumbers());
    // The first flag is cleared before the second is set, which proves that either of them alone
    // hides the numbers.
    World().m_isFreeAttackMap = 0;
    World().m_mapFlag2 = 1;
    EXPECT_TRUE(host.HidesNumbers());
    EXPECT_EQ(g_session.GetMapFlag2(), 1);
    World().m_mapFlag3 = 1;
    EXPECT_TRUE(host.IsPvpMap());
    EXPECT_TRUE(host.ShowsPartyMarks());
    const struct {
        int shift, noShift;
        bool equal;
    } orders[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
    // The host compares the two flags rather than combining them: both off and both on give true,
    // one on without the other gives false.
    for (const auto& o : orders) {
        g_pickShiftHeld = o.shift;
        g_optionFlags.m_isNoShift = o.noShift;
        EXPECT_EQ(host.PickOrderFlagsEqual(), o.equal) << o.shift << o.noShift;
    }
    g_pickShiftHeld = 0;
    g_optionFlags.m_isNoShift = 0;
}

TEST_F(GameModeActorHost, ADyingTargetClearsTheCompanionOrdersAndAnOwnCompanionsWindows) {
    m_mode.m_companionOrders[0].target = 77;
    m_mode.m_companionOrders[0].attackPending = 1;
    m_mode.m_companionOrders[1].target = 78;
    // The dead actor's id is matched against each order's target, so slot 0 (77) is emptied while
    // slot 1 (78) goes on.
    ActorHost().OnActorDies(77);
    EXPECT_EQ(m_mode.m_companionOrders[0].target, 0u);
    EXPECT_EQ(m_mode.m_companionOrders[0].attackPending, 0);
    EXPECT_EQ(m_mode.m_companionOrders[1].target, 78u);
    // The same call with the id of the user's own mercenary also closes its window and clears its
    // presence flag.
    g_session.m_merId = 90;
    g_session.m_isMercenaryPresent = 1;
    Open(WID_MERCENARYINFO);
    ActorHost().OnActorDies(90);
    EXPECT_EQ(windowMgr.GetWindow(WID_MERCENARYINFO), nullptr);
    EXPECT_EQ(g_session.m_isMercenaryPresent, 0);
    g_session.m_merId = 0;
    // A finished walk clears only the move parts that are pending.
    m_mode.m_companionOrders[1] = {};
    m_mode.m_companionOrders[1].x = 4;
    m_mode.m_companionOrders[1].movePending = 1;
    // Slot 0 has a cell but no pending move, so its 9 must survive while the pending 4 in slot 1
    // becomes 0.
    m_mode.m_companionOrders[0].x = 9;
    ActorHost().ClearCompanionMoves();
    EXPECT_EQ(m_mode.m_companionOrders[1].x, 0);
    EXPECT_EQ(m_mode.m_companionOrders[1].movePending, 0);
    EXPECT_EQ(m_mode.m_companionOrders[0].x, 9);
}

TEST_F(GameModeActorHost, TheModesOptionsAndStateAnswerTheActors) {
    CActorHost& host = ActorHost();
    g_optionFlags.m_isAuraOn = 0;
    EXPECT_FALSE(host.ShowsAura());
    g_optionFlags.m_isAuraOn = 1;
    EXPECT_TRUE(host.ShowsAura());
    m_mode.m_actionLock = 1;
    host.ClearItemActionLock();
    EXPECT_EQ(m_mode.m_actionLock, 0);
    host.SetScreenOverlay(10000, 2);
    EXPECT_EQ(g_screenDistortFrames, 10000);
    EXPECT_EQ(g_screenDistortMode, 2);
    // The overlay lives in globals, so it is switched off again before other tests run.
    host.SetScreenOverlay(0, 0);
    // The completion notice goes once, when the server asked for it.
    g_session.m_isProgressBarOn = 1;
    // The first call sends the notice and clears m_isProgressBarOn; the second finds it 0 and
    // sends nothing, which leaves the count at 1.
    host.OnOwnGaugeClosed();
    host.OnOwnGaugeClosed();
    EXPECT_EQ(Count(0x02f1), 1);
    EXPECT_EQ(g_session.m_isProgressBarOn, 0);
    m_mode.m_actorNames[31] = "Ria";
    EXPECT_EQ(host.GetActorName(31), "Ria");
    EXPECT_EQ(host.GetActorName(32), "");
    host.AddChatLine("a line", 0x00FF00, 1);
    ASSERT_FALSE(WindowState().m_pendingChatLines.empty());
    EXPECT_EQ(WindowState().m_pendingChatLines.back().text, "a line");
}

TEST_F(GameModeActorHost, TheSessionSeesTheWorldsActorsWhileTheModeRuns) {
    CGameActor* actor = AddActor(501, 1002);
    EXPECT_EQ(g_session.FindActor(501), actor);
    EXPECT_EQ(g_session.FindActor(502), nullptr);
    EXPECT_TRUE(CGameActor::IsMonsterActor(actor));
    // The job is still 1002, so the object type alone is enough to stop the actor counting as a
    // monster.
    actor->m_objectType = 9;
    EXPECT_FALSE(CGameActor::IsMonsterActor(actor));
    EXPECT_FALSE(CGameActor::IsMonsterActor(nullptr));
    // No player exists yet at this point, and the id 0 must not match for lack of one.
    EXPECT_FALSE(g_session.IsUserActor(0));
    World().CreateUserPlayer();
    World().m_player->m_id = 42;
    EXPECT_TRUE(g_session.IsUserActor(42));
    EXPECT_FALSE(g_session.IsUserActor(501));
    // The world still holds the actor and the player. What goes is the session's way to them, so
    // its lookups answer null or false even for the flag set afterwards.
    m_mode.DisconnectActorHost();
    EXPECT_EQ(g_session.FindActor(501), nullptr);
    World().m_isFreeAttackMap = 1;
    EXPECT_FALSE(g_session.IsFreeAttackMap());
    EXPECT_FALSE(g_session.IsUserActor(42));
}

TEST_F(GameModeActorHost, HpChangesRefreshTheOwnGaugesOnlyWhileTheModeRuns) {
    Keep(WID_MESSENGERGROUP);  // kept, not made: making the messenger window closes it first
    // The records are emptied after Keep, so that the count of 1 below can come from the refresh
    // alone.
    ProbeCalls().clear();
    g_session.RefreshHpSpDisplays();
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].windowId, WID_MESSENGERGROUP);
    EXPECT_EQ(ProbeCalls()[0].a, WID_MESSENGERGROUP);  // the messenger's own gauge
    m_mode.DisconnectActorHost();
    g_session.RefreshHpSpDisplays();
    EXPECT_EQ(ProbeCalls().size(), 1u);
}

TEST_F(GameModeActorHost, EveryStateChangeResetsTheCompanionPauses) {
    CGameActor* actor = AddActor(600, 1002);
    actor->m_state = 3;  // dead: the state stays, the pauses go
    g_session.m_homunHungerState = 29;
    g_session.m_mercPauseValue = 5;
    // The dead actor refuses state 0, yet the pauses are reset, so the reset must not depend on
    // the state really changing.
    actor->SetState(0);
    EXPECT_EQ(actor->m_state, 3);
    EXPECT_EQ(g_session.m_homunHungerState, 0);
    EXPECT_EQ(g_session.m_mercPauseValue, 0);
}

TEST_F(GameModeActorHost, ACastShowsTheAttackActionOfThePlayersAttackType) {
    const struct {
        int job, action;
    } cases[] = {{3, 88}, {2, 80}, {1002, 16}};
    for (const auto& c : cases) {
        // Adding the job keeps the ids apart: 613, 612 and 1612.
        CGameActor* actor = AddActor(610 + static_cast<std::uint32_t>(c.job), c.job);
        actor->SetState(13);
        EXPECT_EQ(actor->m_actionBase, c.action) << c.job;
        EXPECT_EQ(actor->m_motionFrozen, 1) << c.job;
    }
}

TEST_F(GameModeActorHost, TheUsersStandingPetTalksNowAndThen) {
    CGameActor* pet = AddActor(800, 1002);
    pet->m_petMark = 100;
    g_session.m_petActorId = 800;
    g_session.m_petIntimacy = 950;
    g_session.InitPetReactionTable();
    // A seed whose first draw is within the 25 in 100.
    std::uint32_t seed = 1;
    // Looking for a seed uses up its first draw, so the generator is seeded again with the same
    // number afterwards; otherwise ProcessState would get the second draw.
    for (;; ++seed) {
        SeedActorRandom(seed);
        if (ActorRandom() % 100 < 25) break;
    }
    SeedActorRandom(seed);
    // 3001 ms is just past the limit and 3000 ms, tried below, is just within it.
    pet->m_petTalkTime = NowMs() - 3001;
    EXPECT_TRUE(pet->ProcessState());
    // The talk line's key goes first; the mood's emotion follows when the table has one.
    ASSERT_GE(Count(0x01a9), 1);
    const int hunger = CSession::GetHungerLevel(g_session.m_petHunger);
    EXPECT_EQ(U32At(Sent().front(), 2), static_cast<std::uint32_t>(g_session.MakePetTalkKey(1002, 4, hunger)));
    const int talked = Count(0x01a9);
    EXPECT_EQ(pet->m_petTalkTime, 0u);
    // Within 3000 ms of the last stand it stays quiet.
    SeedActorRandom(seed);
    pet->m_petTalkTime = NowMs() - 3000;
    EXPECT_TRUE(pet->ProcessState());
    EXPECT_EQ(Count(0x01a9), talked);
    g_session.m_petActorId = -1;
}

TEST_F(GameModeActorHost, TheThirdStatusOfTheUserAppliesTheStateEffects) {
    g_session.m_userActorId = 42;
    g_session.isEffectOn = 1;
    CGameActor* own = AddActor(42, 0);
    WindowState().m_userStateIcons = {UserStateIcon{86}};
    // Starting at 1 makes the first SetStatus the second status and the next one the third: the
    // count goes 2, then 3, and effect 203 appears only at 3.
    g_stateEffectReapplyCount = 1;
    own->SetStatus(0, 0, 0, 0);
    EXPECT_EQ(g_stateEffectReapplyCount, 2);
    EXPECT_FALSE(own->HasEffect(203));
    own->SetStatus(0, 0, 0, 0);
    EXPECT_EQ(g_stateEffectReapplyCount, 3);
    EXPECT_TRUE(own->HasEffect(203));
    WindowState().m_userStateIcons.clear();
    g_session.m_userActorId = 0;
}

// A change of the user's own states reaches the status-icon column the player launched at its
// creation; another actor's does not.
TEST_F(GameModeActorHost, OwnStateChangesReachThePlayersIconColumn) {
    g_session.m_userActorId = 42;
    World().CreateUserPlayer();
    CUserPlayer* player = World().m_player;
    player->m_id = 42;
    // The player keeps the column as a plain spawn effect, so the cast and the id 164 first make
    // sure that the right object is watched.
    auto* column = dynamic_cast<CEffect*>(player->m_spawnEffect);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->m_effectId, 164);
    // The id 77 is not the session's user id, so the column's m_level stays 0; the call with 42
    // raises it to 1.
    m_mode.NotifyOwnStateChange(77);
    EXPECT_EQ(column->m_level, 0);
    m_mode.NotifyOwnStateChange(42);
    EXPECT_EQ(column->m_level, 1);
}

}  // namespace
