// Vanish, stop, place, turn, emotion and look notices about actors in sight.
#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "tests/support/NoBoxes.h"
#include "tests/zone/HandlerFixture.h"
#include "tests/zone/NameScripts.h"
#include "session/UIMessages.h"
#include "wnd/item/UIMerchantItemShopWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The type says why the actor goes: 0 out of sight, 1 died, 2 logged out, 3 teleported.
std::vector<std::uint8_t> Vanish(std::uint32_t id, int type) { return Packet(0x0080).U32(id).U8(type).bytes; }
// The value takes one byte, so looks sent this way lie between 0 and 255.
std::vector<std::uint8_t> Look(std::uint32_t id, int type, int value) {
    return Packet(0x00c3).U32(id).U8(type).U8(value).bytes;
}
// One layout serves two notices: id 0x0088 stops an actor at a cell and 0x01ff places it there.
std::vector<std::uint8_t> Cell(std::uint16_t id, std::uint32_t actor, int x, int y) {
    return Packet(id).U32(actor).U16(x).U16(y).bytes;
}

class ActorNotices : public HandlerFixture {};

}  // namespace

TEST_F(ActorNotices, NoticesDriveTheNamedActor) {
    const auto actor7 = [](Fx& f) { f.AddActor(7); };
    const auto messenger = [](Fx& f) { f.KeepProbes({34}); };
    // Copies the two steps above into a new one, for rows that watch both the actor and window 34.
    const auto actorAndMessenger = [=](Fx& f) { actor7(f), messenger(f); };
    // Window 34 hears of an actor that goes out of sight or teleports, even when the actor itself
    // is unknown, but not of a logout. A new job also refreshes the image and both palettes, a new
    // head just the image and the head palette, and a weapon or shield refreshes nothing else. An
    // unknown look type or actor leaves no record.
    RunRows({
        {"out of sight", &CGameMode::OnActorVanish, Vanish(7, 0), actorAndMessenger, {"A7.99:0,0", "W34.6:34,7,0"}},
        {"out of sight, unknown actor", &CGameMode::OnActorVanish, Vanish(8, 0), messenger, {"W34.6:34,8,0"}},
        {"died", &CGameMode::OnActorVanish, Vanish(7, 1), actor7, {"A7.28:0,0"}},
        {"logged out", &CGameMode::OnActorVanish, Vanish(7, 2), actorAndMessenger, {}},
        {"teleported", &CGameMode::OnActorVanish, Vanish(7, 3), actorAndMessenger, {"W34.6:34,7,0"}},
        {"stop at", &CGameMode::OnActorStopAt, Cell(0x0088, 7, 3, 4), actor7, {"A7.19:3,4"}},
        {"the user stops", &CGameMode::OnActorStopAt, Cell(0x0088, kUserId, 3, 4), nullptr, {"U.19:3,4"}},
        {"stop, unknown actor", &CGameMode::OnActorStopAt, Cell(0x0088, 9, 3, 4), actor7, {}},
        {"turn", &CGameMode::OnActorTurn, Packet(0x009c).U32(7).U16(2).U8(0).bytes, actor7, {"A7.100:2,0"}},
        {"emotion", &CGameMode::OnActorEmotion, Packet(0x00c0).U32(7).U8(5).bytes, actor7, {"A7.21:5,0"}},
        {"emotion of an ignored actor", &CGameMode::OnActorEmotion, Packet(0x00c0).U32(7).U8(5).bytes,
         [=](Fx& f) { actor7(f), g_session.AddIgnoreId(7); }, {}},
        {"look: job", &CGameMode::OnLookChangeShort, Look(7, 0, 12), actor7,
         {"A7.job=12", "A7.imf", "A7.headPalUpdate", "A7.bodyPalUpdate"}},
        {"look: head", &CGameMode::OnLookChangeShort, Look(7, 1, 5), actor7, {"A7.head=5", "A7.imf", "A7.headPalUpdate"}},
        {"look: weapon", &CGameMode::OnLookChangeShort, Look(7, 2, 3), actor7, {"A7.weapon=3"}},
        {"look: accessory 3", &CGameMode::OnLookChangeShort, Look(7, 5, 9), actor7, {"A7.acc3=9"}},
        {"look: shield", &CGameMode::OnLookChangeShort, Look(7, 8, 4), actor7, {"A7.shield=4"}},
        {"look: unknown type", &CGameMode::OnLookChangeShort, Look(7, 9, 4), actor7, {}},
        {"look: the user", &CGameMode::OnLookChangeShort, Look(kUserId, 7, 3), nullptr, {"U.bodyPal=3"}},
        {"look: ground skill kind", &CGameMode::OnLookChangeShort, Look(40, 0, 6),
         [](Fx& f) {
             // A ground skill goes into both the object list and the ground skill list of the
             // world. The packet then names it by its id, 40, as it would an actor.
             auto* skill = new RecSkill("S40");
             skill->m_id = 40;
             f.m_mode.GetWorld()->m_objects.push_back(skill);
             f.m_mode.GetWorld()->m_groundSkills.push_back(skill);
         },
         {"S40.47:6,0"}},
        {"look: ground skill, other type", &CGameMode::OnLookChangeShort, Look(40, 2, 6),
         [](Fx& f) {
             // The same skill as in the row before, but look type 2 means nothing to a ground
             // skill, so no message may reach it.
             auto* skill = new RecSkill("S40");
             skill->m_id = 40;
             f.m_mode.GetWorld()->m_objects.push_back(skill);
             f.m_mode.GetWorld()->m_groundSkills.push_back(skill);
         },
         {}},
    });
}

TEST_F(ActorNotices, VanishedActorsLeaveTheWorldAndTheirMarks) {
    // Type 9 has no meaning of its own and must still remove the actor.
    for (int type : {0, 1, 2, 3, 9}) {
        // Starts each round with a new world. The framework's own TearDown closes the last round.
        TearDown();
        SetUp();
        AddActor(7);
        // A name and a map mark under id 7 are stored beforehand, so the empty maps below prove
        // that the notice removed them, whatever its type.
        m_mode.m_actorNameRecords[7] = {"name"};
        m_mode.SendMsg(MM_SET_NPC_POS, 7, 1, 1);
        Feed(&CGameMode::OnActorVanish, Vanish(7, type));
        EXPECT_TRUE(m_mode.m_actorNameRecords.empty()) << type;
        EXPECT_TRUE(m_mode.m_npcPositions.empty()) << type;
        // A death leaves the actor to play its death; every other type removes it.
        EXPECT_EQ(m_mode.GetWorld()->FindActor(7) != nullptr, type == 1) << type;
    }
}

TEST_F(ActorNotices, TheUsersDeathClosesTalkWindowsAndTogglesTheSystemMenu) {
    std::vector<std::string> boxes;
    // The box maker captures nothing, so it reaches the list through this static pointer, which is
    // set again on each run.
    static std::vector<std::string>* s_boxes;
    s_boxes = &boxes;
    // Notes the text and returns null, so no real box opens and the test does not wait for an
    // answer.
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
        s_boxes->push_back(text);
        return nullptr;
    });
    for (int service : {0, 4}) {
        boxes.clear();
        g_serviceType = service;
        KeepProbes({16, 22});
        // The system menu starts closed in both rounds, so finding it afterwards means that the
        // death opened it.
        windowMgr.DeleteWindow(WID_SYSTEMMENU);
        m_mode.m_npcTalkLock = m_mode.m_isDead = 0;
        Feed(&CGameMode::OnActorVanish, Vanish(kUserId, 1));
        // The user gets message 28 twice, with message 13 in between, and the comparison holds
        // that order fixed.
        EXPECT_EQ(Take(), (std::vector<std::string>{"U.28:0,0", "U.13:0,0", "U.28:0,0"})) << service;
        EXPECT_EQ(m_mode.m_npcTalkLock, 1);
        EXPECT_EQ(m_mode.m_isDead, 1);
        EXPECT_EQ(windowMgr.GetWindow(WID_SAYDIALOG), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSHOP), nullptr);
        // With service type 4 a box with text 695 takes the place of the system menu; with 0 the
        // menu opens and no box appears.
        if (service == 4) {
            EXPECT_EQ(boxes, std::vector<std::string>{GetMsgString(695)});
            EXPECT_EQ(windowMgr.GetWindow(WID_SYSTEMMENU), nullptr);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(windowMgr.GetWindow(WID_SYSTEMMENU), nullptr);
        }
    }
    // The maker set above writes to a list that ends with this test, so it has to be replaced
    // before the function returns.
    ConnectNoBoxMakers();
}

TEST_F(ActorNotices, ALogoutClosesTheShopOpenOnThatAccountOnly) {
    const struct {
        const char* name;
        std::uint32_t shopOwner;
        bool actorInSight;
        bool closed;
    } cases[] = {
        {"the vendor logs out", 7, true, true},
        {"the vendor logs out out of sight", 7, false, true},
        {"another actor logs out", 8, true, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.actorInSight) AddActor(7);
        // Gives the shop its owner's id. The logout below names 7, so an owner of 8 must leave the
        // shop open.
        windowMgr.MakeWindow(WID_MERCHANTITEMSHOP)
            ->SendMsg(nullptr, UM_SETNAID, static_cast<std::intptr_t>(c.shopOwner), 0, 0);
        windowMgr.MakeWindow(WID_MERCHANTITEMPURCHASE);
        // Windows, items and basket belong together: they all go when the owner leaves and all
        // stay when someone else does. Both lists start filled so that emptying them can be seen.
        g_session.m_playerShopItems.assign(2, ItemInfo{});
        g_session.m_playerShopBasket.assign(1, ItemInfo{});
        Feed(&CGameMode::OnActorVanish, Vanish(7, 2));
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMSHOP) == nullptr, c.closed) << c.name;
        EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE) == nullptr, c.closed) << c.name;
        EXPECT_EQ(g_session.m_playerShopItems.empty(), c.closed) << c.name;
        EXPECT_EQ(g_session.m_playerShopBasket.empty(), c.closed) << c.name;
        // The actor is gone in each case, whoever owns the shop. In the second case it was never
        // in sight, so closing the shop cannot depend on finding it.
        EXPECT_EQ(m_mode.GetWorld()->FindActor(7), nullptr) << c.name;
    }
}

TEST_F(ActorNotices, PlaceAndTurnSetPositionAndAngle) {
    RecActor* actor = AddActor(7);
    Feed(&CGameMode::OnActorPlace, Cell(0x01ff, 7, 3, 4));
    float wx = 0, wz = 0;
    // The expected place comes from the mode's own conversion, so the test needs no knowledge of
    // the map's origin or cell size.
    m_mode.CellToWorld(3, 4, &wx, &wz);
    EXPECT_FLOAT_EQ(actor->m_pos.x, wx);
    EXPECT_FLOAT_EQ(actor->m_pos.z, wz);
    EXPECT_TRUE(Take().empty()) << "placing sends nothing";
    // The angle is 180 plus 45 for each direction step, brought back below 360: direction 3 gives
    // 315, direction 4 gives 360 and so 0, direction 7 gives 495 and so 135.
    const struct {
        int body;
        float angle;
    } turns[] = {{0, 180.0f}, {3, 315.0f}, {4, 0.0f}, {7, 135.0f}};
    for (const auto& t : turns) {
        Feed(&CGameMode::OnActorTurn, Packet(0x009c).U32(7).U16(0).U8(t.body).bytes);
        EXPECT_FLOAT_EQ(actor->m_angle, t.angle) << t.body;
    }
}

TEST_F(ActorNotices, TheUsersLookIsKeptInTheSession) {
    ASSERT_TRUE(zonetest::OpenNameScripts());  // a job change builds the skill tree again
    // A job change must leave the body palette, look 7, at 0.
    g_session.m_look[7] = 0;
    Feed(&CGameMode::OnLookChangeShort, Look(kUserId, 0, 12));
    EXPECT_EQ(g_session.m_job, 12);
    EXPECT_EQ(g_session.m_look[7], 0);
    // The look type is the index into m_look: type 1 with value 23 ends in m_look[1]. The job,
    // type 0, is read from m_job instead.
    Feed(&CGameMode::OnLookChangeShort, Look(kUserId, 1, 23));
    Feed(&CGameMode::OnLookChangeShort, Look(kUserId, 6, 2));
    EXPECT_EQ(g_session.m_look[1], 23);
    EXPECT_EQ(g_session.m_look[6], 2);
}

namespace {

// Also records the effects that stand at a point, with their life in frames.
class PointEffectHost : public RecHost {
public:
    // Leaves out the position and logs the effect and its life, as in "effect 314 for 600".
    void LaunchEffectAtPos(const C3dVector&, int effectId, int frames) override {
        Add("effect " + std::to_string(effectId) + " for " + std::to_string(frames));
    }
};

// The whole line has to match; a part of it is not enough.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(ActorNotices, LeavingActorsLeaveTheirEffect) {
    PointEffectHost host;
    constexpr std::uint32_t kHidden2 = 1u << 6;
    // A logout leaves its effect even when the actor was hidden, but a hidden actor that teleports
    // leaves none, so its going is not shown.
    const struct {
        const char* name;
        int type;
        std::uint32_t option;
        std::vector<std::string> expected;
    } cases[] = {
        {"logged out", 2, 0, {"effect 314 for 600"}},
        {"logged out while hidden", 2, kHidden2, {"effect 314 for 600"}},
        {"teleported", 3, 0, {"effect 304 for 300"}},
        {"teleported while hidden", 3, kHidden2, {}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Has to follow SetUp, so that the new round logs to this host and not to the fixture's.
        SetActorHost(&host);
        AddActor(7)->m_option = c.option;
        // Drops what the preparation logged, so the comparison sees the effect alone.
        Log().clear();
        Feed(&CGameMode::OnActorVanish, Vanish(7, c.type));
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_EQ(m_mode.GetWorld()->FindActor(7), nullptr) << c.name;
    }
    // The host is a local object, so the fixture's own one must be back before the function ends,
    // or a dangling pointer would be left behind.
    SetActorHost(&m_host);
}

TEST_F(ActorNotices, TheUsersDeathLetsThePetTalkAndAJobChangeRebuildsTheSkillTree) {
    AddActor(900, 1002);
    g_session.m_petActorId = 900;
    g_session.m_petJob = 1002;
    g_session.m_petIntimacy = 950;  // close enough to talk
    Sent().clear();
    Feed(&CGameMode::OnActorVanish, Vanish(kUserId, 1));
    int talks = 0;
    // Counts packets with id 0x01a9, stored low byte first. Unlike the remarks on attacks, the
    // number here must be exactly 2, so no chance is allowed for.
    for (const auto& p : Sent()) talks += p.size() >= 2 && p[0] == 0xa9 && p[1] == 0x01;
    EXPECT_EQ(talks, 2);
    // Takes the pet out of the session, so it plays no part in the job change below or in later
    // tests.
    g_session.m_petActorId = -1;

    KeepProbes({37});
    ASSERT_TRUE(zonetest::OpenNameScripts());
    Feed(&CGameMode::OnLookChangeShort, Look(kUserId, 0, 12));
    // Searches the log instead of comparing all of it, since the job change also records the
    // user's new look.
    EXPECT_TRUE(Has(Take(), "W37.60:0,0,0")) << "the skill tree window redraws";
    EXPECT_EQ(g_session.m_job, 12);
}
