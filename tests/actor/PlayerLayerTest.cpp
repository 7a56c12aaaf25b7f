// Players: the layer order per screen direction and layer-order file, the
// appearance rules that name each layer, the layers as the renderer gets
// them, and the player's own states and messages.
#include <memory>

#include "actor/ActorRecords.h"
#include "actor/player/PlayerActor.h"
#include "app/config/ClientInfo.h"
#include "app/config/ServiceType.h"
#include "app/script/ScriptMgr.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "res/format/ImfRes.h"
#include "session/tables/JobTableRows.h"
#include "session/tables/JobTables.h"
#include "tests/actor/ActorFixture.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/ImfWriter.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowLink.h"

namespace {

// An IMF of layers 0 and 1 where the body has priority bodyPlace and the head the other place.
std::vector<std::uint8_t> TwoLayerImf(int bodyPlace, int actions) {
    // bodyPlace must be 0 or 1, so that 1 - bodyPlace is the other place and the two layers never
    // tie. Each action gets a single frame, and the number of actions decides which of them the
    // file can answer for.
    std::vector<ImfWriteLayer> layers(2);
    for (int layer = 0; layer < 2; ++layer)
        for (int a = 0; a < actions; ++a) {
            ImfWriteFrame f;
            f.priority = layer == 0 ? bodyPlace : 1 - bodyPlace;
            layers[static_cast<std::size_t>(layer)].push_back({f});
        }
    return WriteImf(1.01f, layers);
}

TEST(LayerOrder, ByDirectionAndLayerOrderFile) {
    CImfRes bodyFirst, headFirst;
    // Priority 1 is the one drawn first, so the body leads with bodyPlace 1 and the head with 0.
    // Both files hold actions 0 to 7 only, which leaves action 40 outside them.
    const auto a = TwoLayerImf(1, 8), b = TwoLayerImf(0, 8);
    ASSERT_TRUE(bodyFirst.LoadFromMemory("a.imf", a.data(), static_cast<std::uint32_t>(a.size())));
    ASSERT_TRUE(headFirst.LoadFromMemory("b.imf", b.data(), static_cast<std::uint32_t>(b.size())));
    using Order = std::vector<int>;
    // The back order is the front order with layer 7 moved from the end to the start, so it lies
    // behind everything else. When the head goes first, layer 4 stays directly after it and the
    // body comes third.
    const Order bodyFront = {0, 1, 4, 3, 2, 5, 6, 7}, bodyBack = {7, 0, 1, 4, 3, 2, 5, 6};
    const Order headFront = {1, 4, 0, 3, 2, 5, 6, 7}, headBack = {7, 1, 4, 0, 3, 2, 5, 6};
    // Without a place for body and head both give the body.
    const Order noneFront = {0, 0, 4, 3, 2, 5, 6, 7}, noneBack = {7, 0, 0, 4, 3, 2, 5, 6};
    struct Case {
        const CImfRes* imf;
        int action;
        Order front, back;
    } cases[] = {
        {&bodyFirst, 0, bodyFront, bodyBack},
        {&headFirst, 0, headFront, headBack},
        {nullptr, 0, noneFront, noneBack},
        {&bodyFirst, 40, noneFront, noneBack},  // an action the file does not list
    };
    for (const Case& c : cases)
        for (int direction = 0; direction < 8; ++direction) {
            // Left uninitialised: GetLayerDrawOrder has to fill all kLayerCount places, and the
            // comparison covers every one of them.
            int order[kLayerCount];
            GetLayerDrawOrder(direction, c.imf, c.action, 0, order);
            // Directions 0, 1, 6 and 7 use the front order, 2 to 5 the back order.
            const bool front = direction <= 1 || direction >= 6;
            EXPECT_EQ(Order(order, order + kLayerCount), front ? c.front : c.back)
                << "direction " << direction << " action " << c.action;
        }
}

TEST(WeaponKinds, DualWieldPairsAndJobRules) {
    struct Case {
        // Two equal kinds give 25, 26 or 27 and mixed ones 28 to 30. A hand with 0, or with the
        // number 9, does not count, so 1101 gives the single kind 2 on either side. The longer
        // numbers 13001 and 13401 fall into the same kinds as 1201 and 1101 and also give 28.
        int low, high, kind;
    } pairs[] = {{1201, 1101, 28}, {1101, 1301, 30}, {1101, 0, 2}, {0, 1101, 2}, {0, 0, 0},   {1301, 1301, 27},
                 {1201, 1201, 25}, {1101, 1101, 26}, {1301, 9, 6},  {1201, 1301, 29}, {1201, 0, 1}, {13001, 13401, 28}};
    for (const Case& c : pairs) EXPECT_EQ(DualWieldKind(c.low, c.high), c.kind) << c.low << "+" << c.high;
    struct Rule {
        // The same kind can be drawn differently per job: 6 stays 6 for job 12 but becomes 1 for
        // job 17. A pair without a rule comes back unchanged, as job 1 with kind 5 does.
        int job, kind, drawn;
    } rules[] = {{2, 5, 10}, {6, 7, 2}, {17, 6, 1}, {17, 8, 2}, {12, 6, 6}, {1, 5, 5}};
    for (const Rule& r : rules) EXPECT_EQ(AdjustWeaponKind(r.job, r.kind), r.drawn) << r.job << "/" << r.kind;
    struct Costume {
        std::uint32_t option;
        // 0x1000 wins over 0x10000, so 0x11000 gives 22. Bit 0x8000 cancels the costume of 0x10000
        // and of 0x40000, and the own job 7 remains.
        int job;
    } costumes[] = {{0x1000, 22}, {0x11000, 22}, {0x10000, 26}, {0x18000, 7}, {0x40000, 27}, {0x48000, 7}, {0, 7}};
    for (const Costume& c : costumes) EXPECT_EQ(CostumeJob(7, c.option), c.job) << std::hex << c.option;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(WriteDiskFile(path, bytes)) << path;
}

// Cuts the four characters of ".act", so "a_1.act" becomes "a_1". The name needs an extension of
// exactly that length, because nothing checks what is cut.
std::string Stem(const char* actName) {
    std::string s = actName;
    return s.substr(0, s.size() - 4);
}

// Runs the appearance code over the real name tables with sprites made by the case. A layer is
// therefore filled only when the actor builds exactly the name the case wrote a file under.
class PlayerTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The service type is a process-wide setting, kept here and put back in TearDown so that
        // other suites see their own value.
        m_service = g_serviceType;
        g_serviceType = 0;
        g_session.GetScriptMgr()->Open();
        g_session.InitJobSpriteTables();
    }
    void TearDown() override {
        // Done here and not in the case, because TearDown also runs after a failed ASSERT.
        g_yellowAccounts.clear();
        g_session.GetScriptMgr()->Close();
        g_serviceType = m_service;
    }
    // A sprite stem (".spr" and ".act") of 104 actions of one motion: an 8 x 8 image.
    static void Sprite(const std::string& stem, std::uint32_t colour, int clips = 1, int ax = 0, int ay = 0) {
        // 104 actions cover each base used below plus its direction, such as 80 + 3 = 83.
        const SolidSprite sprite = WriteSolidSprite(8, 8, colour, 104, clips, ax, ay);
        WriteFile("data\\sprite\\" + stem + ".spr", sprite.spr);
        WriteFile("data\\sprite\\" + stem + ".act", sprite.act);
    }
    // Builds the name from the session's own tables, as opposed to fixed text, so the files follow
    // the tables. The middle part begins with its own separator.
    static std::string WeaponStem(int job, int sex, const std::string& middle) {
        return std::string("\xC0\xCE\xB0\xA3\xC1\xB7\\") +
               TableEntry(g_session.m_jobWeaponFolder, GetJobSlot(job), jobrows::kDefaultWeaponFolder) +
               g_session.m_sexSuffix[static_cast<std::size_t>(sex)] + middle;
    }
    static std::string BodyStem(int job, int sex) {
        // The path is built in this local buffer; Stem copies it into a string before the buffer
        // ends.
        char name[CSession::kPathSize];
        return Stem(g_session.GetBodyActPath(job, sex, name));
    }
    int m_service = 0;
};

constexpr char kSword[] = "_\xB0\xCB";
// Appended to a weapon's middle and not used in its place: the sword's trail is kSword followed by
// kTrail.
constexpr char kTrail[] = "_\xB0\xCB\xB1\xA4";

TEST_F(PlayerTest, AppearanceRulesNameTheLayers) {
    CPlayerActor p;
    p.SetSex(1);
    // 200 is beyond the known heads and ends up as 13, as the next line checks.
    p.SetHead(200);
    EXPECT_EQ(p.m_head, 13);

    // A kind the job holds fills weapon and trail; one it cannot hold empties both.
    const int job = 1;
    // States what the rest of the case relies on. If the tables ever allowed job 1 the kind 11,
    // the empty layers below would prove nothing about the rule.
    ASSERT_TRUE(CSession::CanJobUseWeaponType(job, 2));
    ASSERT_FALSE(CSession::CanJobUseWeaponType(job, 11));
    Sprite(WeaponStem(job, 1, kSword), 0xFF);
    Sprite(WeaponStem(job, 1, std::string(kSword) + kTrail), 0xFF);
    // Job and sex go into the weapon's file name, so both are set before SetWeapon looks for it.
    p.SetJob(job);
    p.SetWeapon(2);
    EXPECT_NE(p.GetLayerAct(kLayerWeapon), nullptr);
    EXPECT_NE(p.GetLayerAct(kLayerTrail), nullptr);
    p.SetWeapon(11);
    EXPECT_EQ(p.GetLayerAct(kLayerWeapon), nullptr);
    EXPECT_EQ(p.GetLayerAct(kLayerTrail), nullptr);

    // A dagger below and a sword above: the dagger-and-sword pair with its trail.
    const std::string pair = "_\xB4\xDC\xB0\xCB_\xB0\xCB";
    Sprite(WeaponStem(job, 1, pair), 0xFF);
    Sprite(WeaponStem(job, 1, pair + kTrail), 0xFF);
    // Here the halves are item numbers and not a kind: 1201 in the low half and 1101 in the high
    // one, the pair that DualWieldKind maps to 28. The packed value, 72156337, is what GetWeapon
    // gives back.
    p.ChangeWeaponSprite(1101 << 16 | 1201);
    EXPECT_NE(p.GetLayerSpr(kLayerWeapon), nullptr);
    EXPECT_NE(p.GetLayerSpr(kLayerTrail), nullptr);
    EXPECT_EQ(p.GetWeapon(), 1101 << 16 | 1201);
}

TEST_F(PlayerTest, CostumeBitDrawsJob22AndKeepsWeaponAndShield) {
    // No body of job 1 is written, so a filled body layer can come only from the costume's job.
    // The weapon's file stays named after job 1.
    Sprite(BodyStem(22, 1), 0xFF0000);
    Sprite(WeaponStem(1, 1, kSword), 0xFF);
    CPlayerActor p;
    p.SetAppearance(1, 1, 1, 2, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(p.GetLayerAct(kLayerBody), nullptr);  // only job 22's body exists
    ASSERT_NE(p.GetLayerAct(kLayerWeapon), nullptr);
    p.SetAppearanceEx(1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0x1000);
    EXPECT_NE(p.GetLayerAct(kLayerBody), nullptr);
    EXPECT_NE(p.GetLayerAct(kLayerWeapon), nullptr);  // the weapon 0 was not applied
}

TEST_F(PlayerTest, OperatorAccountsShowTheOperatorBody) {
    const std::string body = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2";
    const SolidSprite op = WriteSolidSprite(8, 8, 0xFF, 104, 1, 0, 0);
    // Asked for as ".Spr" and ".Act": the resource manager opens the names in lower case.
    WriteFile("data\\sprite\\" + body + ".spr", op.spr);
    WriteFile("data\\sprite\\" + body + ".act", op.act);
    Sprite(WeaponStem(1, 1, std::string(kSword) + kTrail), 0xFF);
    g_yellowAccounts = {4242};
    CPlayerActor p;
    // The id is matched against the operator accounts when the body is chosen, so it has to be in
    // place before sex and job are set.
    p.m_id = 4242;
    p.SetSex(1);
    p.SetJob(1);
    EXPECT_NE(p.GetLayerAct(kLayerBody), nullptr);
    p.SetWeapon(2);
    // The trail's file does exist, so the empty layer is the operator rule at work and not a
    // failed lookup.
    EXPECT_EQ(p.GetLayerAct(kLayerTrail), nullptr);
}

struct QueuedQuad {
    SpriteQuad quad;
    int blend;
};
// Global because the sink below captures nothing. It keeps growing until cleared, so a case clears
// it before each pass it wants to look at alone.
std::vector<QueuedQuad> g_queued;

// Dresses one player with a separate sprite per layer and collects the quads in place of drawing
// them. As each layer has its own image, the helpers can turn a quad back into its layer, and the
// cases compare lists of layers.
class PlayerDrawTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        renderer = std::make_unique<CRenderer>(0, nullptr);
        renderer->SetScreenSize(640, 480);
        // A plain pointer into the unique_ptr member. TearDown clears it before the members are
        // destroyed.
        g_renderer = renderer.get();
        g_spriteScaleX = g_spriteScaleY = 0.0f;  // no lean: depths differ by their extras only
        g_spriteLayerDepth = 0.0f;
        g_spriteDepthScale = 0.0f;
        SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int blend) { g_queued.push_back({q, blend}); });
        g_queued.clear();
        view.t2 = 100.0f;
        // One buffer serves several lookups in turn, which works because Stem copies each result
        // before the next call overwrites it.
        char name[CSession::kPathSize];
        int hair = 1;
        // The third pair of numbers is the anchor. Body (10, -30) less head (2, 4) gives the
        // head's shift (8, -34); head less accessory (1, 1) adds (1, 3), so the accessory shifts
        // by (9, -31).
        Sprite(BodyStem(job, 1), 0xC02020, 1, 10, -30);
        Sprite(Stem(g_session.GetHeadActPath(hair, 1, name)), 0xE0E020, 2, 2, 4);
        Sprite(Stem(g_session.GetAccessoryActPath(hair, 1, 5, name)), 0x20E0E0, 1, 1, 1);
        Sprite(WeaponStem(job, 1, kSword), 0x2020E0);
        char shield[CSession::kPathSize];
        Sprite(Stem(g_session.GetShieldActPath(job, 1, 1, shield)), 0x20C020);
        // Lists all 104 actions with the body first. For an action the file did not list, the
        // order would name the body twice and never the head, as the layer order test shows.
        WriteFile(std::string("data\\imf\\") + g_session.GetImfPath(job, 1, name), TwoLayerImf(1, 104));
        // Comes after the files, because the layers are looked up during this call.
        player.SetAppearance(job, 1, hair, 2, 5, 0, 0, 1, 0, 0);
        player.m_pickable = 0;
    }
    void TearDown() override {
        SetSpriteQuadSink(nullptr);
        g_renderer = nullptr;
        PlayerTest::TearDown();
    }
    // Sets base and action together: base 80 with direction 3 is action 83. Both are needed, since
    // the base decides whether the weapon shows and the action picks the sprite's pose. The motion
    // is 0 because the sprites have only one.
    void Face(int base, int direction) {
        player.m_actionBase = base;
        player.m_action = base + direction;
        player.m_motion = 0;
    }
    // The layer whose image a quad shows.
    int LayerOf(const SpriteQuad& q) const {
        // The first match wins, so two layers sharing one image would both count as the lower one.
        // An empty layer is skipped, and an image that belongs to no layer gives -1.
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (const CSprRes* spr = player.GetLayerSpr(layer); spr && spr->GetImage(0, 0) == q.image) return layer;
        return -1;
    }
    std::vector<int> Layers() const {
        std::vector<int> out;
        for (const QueuedQuad& q : g_queued) out.push_back(LayerOf(q.quad));
        return out;
    }
    const QueuedQuad& Quad(int layer) const {
        // Returns the first quad of the layer, which for a layer queued several times is its first
        // echo and not its main quad.
        for (const QueuedQuad& q : g_queued)
            if (LayerOf(q.quad) == layer) return q;
        // Static so that the returned reference stays valid. An absent layer is recorded as a
        // failure, and the case goes on with an empty quad instead of stopping.
        static QueuedQuad none{};
        ADD_FAILURE() << "layer " << layer << " not drawn";
        return none;
    }

    const int job = 1;
    std::unique_ptr<CRenderer> renderer;
    C3dMatrix view;
    CPlayerActor player;
};

TEST_F(PlayerDrawTest, LayersInOrderWithAttachmentsDepthAndBlend) {
    ASSERT_NE(player.GetLayerAct(kLayerHead), nullptr);
    ASSERT_NE(player.GetLayerAct(kLayerShield), nullptr);
    // Direction 0 faces the front, so the shield comes last; direction 3 below faces away and puts
    // it first.
    Face(80, 0);
    player.RenderLayers(view, 0, 0);
    EXPECT_EQ(Layers(), (std::vector<int>{kLayerBody, kLayerHead, kLayerAccessory1, kLayerWeapon, kLayerShield}));
    g_queued.clear();
    Face(80, 3);
    player.RenderLayers(view, 0, 0);
    EXPECT_EQ(Layers(), (std::vector<int>{kLayerShield, kLayerBody, kLayerHead, kLayerAccessory1, kLayerWeapon}));

    float sx = 0, sy = 0, rhw = 0;
    renderer->ProjectPoint(player.m_pos, view, sx, sy, rhw);
    // Anchors are in sprite pixels and quads in screen pixels; the renderer's own projection of
    // the player's position gives the factor between them.
    const float scale = renderer->ScaleToScreen(rhw);
    const SpriteQuad& body = Quad(kLayerBody).quad;
    // The head moves by body anchor - head anchor; the accessory by head - accessory anchor, plus that.
    EXPECT_NEAR(Quad(kLayerHead).quad.left - body.left, 8.0f * scale, 1e-3f);
    EXPECT_NEAR(Quad(kLayerHead).quad.top - body.top, -34.0f * scale, 1e-3f);
    EXPECT_NEAR(Quad(kLayerAccessory1).quad.left - body.left, 9.0f * scale, 1e-3f);
    EXPECT_NEAR(Quad(kLayerAccessory1).quad.top - body.top, -31.0f * scale, 1e-3f);
    // Only the weapon leans forward at the default camera distance.
    EXPECT_NEAR(Quad(kLayerWeapon).quad.topRhw - body.topRhw, 6e-05f, 1e-7f);
    // The same depth for head and body, so at this distance it is the queue order alone that puts
    // the head on top.
    EXPECT_FLOAT_EQ(Quad(kLayerHead).quad.topRhw, body.topRhw);
    EXPECT_EQ(Quad(kLayerBody).blend, 0x101);
    EXPECT_EQ(Quad(kLayerHead).blend, 0x101);
    EXPECT_EQ(Quad(kLayerAccessory1).blend, 1);
    EXPECT_EQ(Quad(kLayerShield).blend, 0x101);
}

TEST_F(PlayerDrawTest, StandingHidesWeaponsAndNearCameraLeansHeadAndAccessories) {
    // Nobody passes this host to the player: constructing it is what puts its view distance of 300
    // in force, in place of the fixture's host.
    struct NearHost : FakeActorHost {
        float GetViewDistance() override { return 300.0f; }
    } nearHost;
    // Base 0 is standing, for which neither weapon nor shield is queued although both layers are
    // filled.
    Face(0, 0);
    player.RenderLayers(view, 0, 0);
    EXPECT_EQ(Layers(), (std::vector<int>{kLayerBody, kLayerHead, kLayerAccessory1}));
    const float body = Quad(kLayerBody).quad.topRhw;
    // The accessory's raise exceeds the head's by 2e-06, enough to keep it in front; the tolerance
    // of 1e-7 still tells the two apart.
    EXPECT_NEAR(Quad(kLayerHead).quad.topRhw - body, 2.5e-05f, 1e-7f);
    EXPECT_NEAR(Quad(kLayerAccessory1).quad.topRhw - body, 2.7e-05f, 1e-7f);
    // The afterimage pass queues the weapon alone.
    g_queued.clear();
    Face(80, 0);
    // The last argument selects the pass. With 0 the same pose would queue all five layers.
    player.RenderLayers(view, 0, 1);
    EXPECT_EQ(Layers(), std::vector<int>{kLayerWeapon});
}

TEST_F(PlayerDrawTest, HiddenPlayersSeenThroughStatus184AreBlack) {
    // Visibility is settled in two steps: a hidden body draws nothing until the user's own icons
    // include 184, and then it is drawn black.
    player.m_bodyVisible = 0;
    Face(0, 0);
    player.Render(view);
    EXPECT_TRUE(g_queued.empty());
    WindowState().m_userStateIcons = {{184}};
    player.Render(view);
    // An ASSERT, because the next line reads the first quad.
    ASSERT_FALSE(g_queued.empty());
    // Masks off the top byte and compares the colour's other three bytes only.
    EXPECT_EQ(g_queued[0].quad.color & 0xFFFFFF, 0u);
    g_queued.clear();
    player.m_option = 0x40;  // hidden by bit 6: stays invisible
    player.Render(view);
    EXPECT_TRUE(g_queued.empty());
    WindowState().m_userStateIcons.clear();
}

// The look bits as player layers show them: the additive draw and the pulse on the body, head and
// accessories, bit 1's rings and the twice-drawn frame of bit 2 on the weapon, the turn of bit 20 on every layer.
TEST_F(PlayerDrawTest, LookBitsByLayer) {
    const int b = kLayerBody, h = kLayerHead, a = kLayerAccessory1, w = kLayerWeapon, s = kLayerShield;
    using Row = std::vector<int>;
    // Two calls are compared because bit 2 takes turns: the weapon is queued once in the first
    // call and twice in the second. The other rows queue the same layers both times.
    const struct Case {
        std::uint32_t flags;
        Row firstCall, secondCall, blends;  // the layers queued by two calls; the second call's blends
        float rotation;
    } cases[] = {
        {0, {b, h, a, w, s}, {b, h, a, w, s}, {0x101, 0x101, 1, 0x101, 0x101}, 0},
        {1u << 0, {b, h, a, w, s}, {b, h, a, w, s}, {5, 5, 5, 0x101, 0x101}, 0},
        {1u << 1, {b, h, a, w, w, w, s}, {b, h, a, w, w, w, s}, {0x101, 0x101, 1, 5, 5, 0x101, 0x101}, 0},
        // Bit 19's rings on every layer; with bit 1 the weapon's rings take bit 1's colour.
        {1u << 1 | 1u << 19, {b, b, b, h, h, h, a, a, a, w, w, w, s, s, s}, {b, b, b, h, h, h, a, a, a, w, w, w, s, s, s},
         {5, 5, 0x101, 5, 5, 0x101, 5, 5, 1, 5, 5, 0x101, 5, 5, 0x101}, 0},
        {1u << 2, {b, h, a, w, s}, {b, h, a, w, w, s}, {0x101, 0x101, 1, 0x101, 0x101, 0x101}, 0},
        {1u << 3, {b, b, h, h, a, a, w, s}, {b, b, h, h, a, a, w, s}, {5, 0x101, 5, 0x101, 5, 1, 0x101, 0x101}, 0},
        {1u << 20, {b, h, a, w, s}, {b, h, a, w, s}, {0x101, 0x101, 1, 0x101, 0x101}, 60},
        {1u << 20 | 1u << 6, {b, h, a, w, s}, {b, h, a, w, s}, {0x101, 0x101, 1, 0x101, 0x101}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        player.m_lookFlags = c.flags;
        player.m_lookLevel = 12;
        // Puts the turn of bit 2 back to its start, so that each row's first call is the single
        // one whatever the rows before it did.
        player.m_weaponEchoTurn = 0;
        Face(80, 0);
        g_queued.clear();
        player.RenderLayers(view, 0, 0);
        EXPECT_EQ(Layers(), c.firstCall);
        // Emptied between the calls, so the blends, rotations and colours below belong to the
        // second call alone.
        g_queued.clear();
        player.RenderLayers(view, 0, 0);
        EXPECT_EQ(Layers(), c.secondCall);
        Row blends;
        for (const QueuedQuad& q : g_queued) {
            blends.push_back(q.blend);
            // Bit 20 turns each quad by 60, and adding bit 6 does not change that.
            EXPECT_FLOAT_EQ(q.quad.rotation, c.rotation);
        }
        EXPECT_EQ(blends, c.blends);
        // The shift binds tighter than the and, so this tests bit 1. It holds for the row of bit 1
        // alone and for the one that adds bit 19, and both must give the same three weapon
        // colours.
        if (c.flags & 1u << 1) {
            // The weapon's red rings, then its quad in bit 1's colour.
            std::vector<std::uint32_t> weapon;
            for (const QueuedQuad& q : g_queued)
                if (LayerOf(q.quad) == w) weapon.push_back(q.quad.color);
            EXPECT_EQ(weapon, (std::vector<std::uint32_t>{0x3737FF, 0x3737FF, 0x643737FF}));
        }
    }
}

TEST_F(PlayerTest, EntriesStatesAndMessages) {
    CPlayerActor p;
    ActorEntryRecord stand{};
    stand.m_id = 88;
    stand.m_job = 1;
    stand.m_sex = 1;
    // The entry's 1 becomes the actor's state 3, and the arrival also launches effect 344.
    stand.m_state = 1;
    stand.m_x = stand.m_y = 4;
    p.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&stand), 2, 0);
    EXPECT_EQ(p.m_id, 88u);
    EXPECT_EQ(p.m_state, 3);
    EXPECT_EQ(host.launched, std::vector<int>{344});

    CPlayerActor hidden;
    stand.m_state = 0;
    // With bit 6 of the option set, the same arrival launches no effect.
    stand.m_option = 0x40;
    host.launched.clear();
    hidden.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&stand), 2, 0);
    EXPECT_TRUE(host.launched.empty());

    // A placed moving entry without a path stands on its source sub-cell.
    CPlayerActor mover;
    ActorMoveEntryRecord move{};
    move.m_id = 89;
    move.m_job = 1;
    move.m_srcX = 3;
    move.m_srcY = 3;
    // Sub-cells count in sixteenths with 8 as the middle, so 12 lies 4 sixteenths beyond the
    // centre in x, and 8 in y is the centre itself.
    move.m_srcSubX = 12;
    move.m_srcSubY = 8;
    move.m_dstX = 3;
    move.m_dstY = 3;
    move.m_speed = 150;
    mover.SendMsg(nullptr, AM_PLACED_MOVE_ENTRY, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    EXPECT_EQ(mover.m_state, 0);
    // A cell is 5 units wide. The centre of cell 3 is 3.5 * 5 = 17.5 and 4 sixteenths of a cell
    // are 1.25, so x is 18.75.
    EXPECT_FLOAT_EQ(mover.m_pos.x, 3.5f * 5.0f + 5.0f * 0.0625f * 4.0f);

    // A motion from outside is dropped in state 1 and taken in state 0, so only a standing player
    // can be posed by this message.
    mover.m_state = 1;
    mover.m_motion = 2;
    mover.SendMsg(nullptr, AM_SET_MOTION, 5, 0, 0);
    EXPECT_EQ(mover.m_motion, 2);
    mover.m_state = 0;
    mover.SendMsg(nullptr, AM_SET_MOTION, 5, 0, 0);
    EXPECT_EQ(mover.m_motion, 5);

    // The first argument is the value and the second the rank; the different numbers 7 and 3 would
    // show a swap.
    mover.SendMsg(nullptr, AM_SET_PAIR, 7, 3, 0);
    EXPECT_EQ(mover.m_pkRank, 3);
    EXPECT_EQ(mover.m_pkRankValue, 7);
}

TEST_F(PlayerTest, BowsShootAndSetTheirSpeedUncapped) {
    // Keeps the value passed with each bullet. Like the near host above, it takes effect by being
    // constructed.
    struct BulletHost : FakeActorHost {
        void LaunchBullet(const CGameActor&, std::uint32_t, float value, int) override { flights.push_back(value); }
        std::vector<float> flights;
    } bullets;
    CPlayerActor archer;
    archer.SetJob(3);
    // Writes the field directly, which skips the sprite lookup of SetWeapon; this case wrote no
    // weapon files.
    archer.m_weapon = 11;
    archer.SetMotionSpeed(600);
    // 600 / 432 = 1.389, kept because weapon 11 has no cap. The swordsman below has the same 600
    // cut to 1.0.
    EXPECT_NEAR(archer.m_speedFactor, 1.389f, 1e-3f);
    archer.m_motionDelay = 4.0f;
    archer.SetState(2);
    ASSERT_EQ(bullets.flights.size(), 1u);
    EXPECT_EQ(archer.m_state, 2);
    CPlayerActor swordsman;
    swordsman.m_weapon = 2;
    swordsman.SetMotionSpeed(600);
    EXPECT_FLOAT_EQ(swordsman.m_speedFactor, 1.0f);
    // Standing after an attack takes action 32.
    swordsman.SetState(2);
    // The standing action depends on the state being left: coming from 2 it is base 32, coming
    // from 1 it is base 0. The order of these calls is therefore part of the check.
    swordsman.SetState(0);
    EXPECT_EQ(swordsman.m_actionBase, 32);
    swordsman.SetState(1);
    swordsman.SetState(0);
    EXPECT_EQ(swordsman.m_actionBase, 0);
}

}  // namespace
