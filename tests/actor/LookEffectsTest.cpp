// The look effects of a sprite: its scale, stretch, sway and jitter at the
// level boundaries, the rings and copies around each clip in their order
// with blend modes and depths, the light of the ground cell under the
// object, and the monster disguise by the day of the month.
#include <memory>

#include "actor/RenderObject.h"
#include "app/config/DisplaySettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/View.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "tests/actor/ActorFixture.h"

namespace {

struct DrawnQuad {
    SpriteQuad quad;
    int blend;
};

// The quad sink is a lambda without captures, so it can reach only a global list.
std::vector<DrawnQuad> g_quads;

// The view 800 away: every growth is halved.
struct FarHost : FakeActorHost {
    float GetViewDistance() override { return 800.0f; }
    void GetLightAtPos(const C3dVector&, float& r, float& g, float& b) override {
        // Without light the caller's colour parts stay untouched, which the working colour test
        // relies on for its first check.
        if (!lit) return;
        r = light[0];
        g = light[1];
        b = light[2];
    }
    bool lit = false;
    float light[3] = {1.0f, 1.0f, 1.0f};
};

// "몬스터\\"
const std::string kMonsters = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

// One plain clip of a width x 20 image.
void WriteOneClipSprite(const std::string& stem, int width) {
    const std::vector<std::uint32_t> palette(256, 0xFFFFFF);
    const auto pixels = static_cast<std::size_t>(width) * 20;
    WriteDataFile(stem + ".spr", WriteSpr(0x201, {{width, 20, std::vector<std::uint8_t>(pixels, 1)}}, {}, palette));
    ActWriterDoc doc;
    ActWriterMotion motion;
    ActWriterClip clip;
    clip.width = width;
    clip.height = 20;
    motion.clips = {clip};
    doc.actions = {{motion}};
    WriteDataFile(stem + ".act", WriteAct(doc));
}

// Builds a one-clip sprite on disk, loads it into an object and catches the quads it draws through
// a sink instead of drawing them on a screen. With a single clip, a frame without look effects is
// exactly one quad, the baseline the other frames are measured against.
class LookEffectsTest : public ::testing::Test {
protected:
    // The tables have to exist before a sine or cosine is looked up by degree, and the fixed seed
    // makes the random effects repeatable.
    LookEffectsTest() {
        InitTrigTables();
        SeedActorRandom(1);
    }
    void SetUp() override {
        renderer = std::make_unique<CRenderer>(0, nullptr);
        renderer->SetScreenSize(640, 480);
        g_renderer = renderer.get();
        g_spriteScaleX = g_spriteScaleY = 0.0f;
        g_spriteLayerDepth = 0.0f;
        g_spriteDepthScale = 0.0f;
        SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int blend) { g_quads.push_back({q, blend}); });
        g_quads.clear();
        // The files have to be written before the object is asked to load them.
        WriteOneClipSprite("qvl_body", 10);
        object.SetSprRes("qvl_body.spr");
        object.SetActRes("qvl_body.act");
        ASSERT_NE(object.GetSprRes(), nullptr);
        view.t2 = 100.0f;
    }
    // The global pointer is cleared here because the renderer it points to is destroyed with the
    // fixture right afterwards.
    void TearDown() override {
        SetSpriteQuadSink(nullptr);
        g_renderer = nullptr;
    }
    // The quads of one frame.
    std::vector<DrawnQuad> Draw(int variant = 0) {
        g_quads.clear();
        object.DrawFrame(view, variant);
        return g_quads;
    }

    FakeClock clock{100000};
    FarHost host;
    std::unique_ptr<CRenderer> renderer;
    C3dMatrix view;
    CRenderObject object;
};

TEST_F(LookEffectsTest, ScaleStretchAngleAndOffsetAtTheirBoundaries) {
    // The scale index counts steps of 4 degrees, so 44 stands for 176 and 45 for 180. At 180 the
    // cosine is -1, which gives 0.5 for shrinking and 1.5 for growing; at 0 both give 1. With both
    // bits set the factors multiply: 0.5 x 1.5 = 0.75.
    const float cos176 = GetCosByDegree(176);
    const struct Scale {
        std::uint32_t flags;
        std::uint8_t shrink, grow;
        float factor;
    } scales[] = {
        {1u << 4, 0, 0, 1.0f},          {1u << 4, 44, 0, (cos176 + 1) * 0.25f + 0.5f},
        {1u << 4, 45, 0, 0.5f},         {1u << 10, 0, 0, 1.0f},
        {1u << 10, 0, 44, 1.5f - (cos176 + 1) * 0.25f}, {1u << 10, 0, 45, 1.5f},
        {1u << 4 | 1u << 10, 45, 45, 0.75f}, {0, 45, 45, 1.0f},
    };
    for (const Scale& c : scales) {
        object.m_lookFlags = c.flags;
        object.m_lookScaleIndex = c.shrink;
        object.m_lookGrowIndex = c.grow;
        // Starting from 2 rather than 1 shows that the scale is multiplied and not overwritten.
        float s = 2.0f;
        object.ApplyLookScale(s);
        EXPECT_FLOAT_EQ(s, 2.0f * c.factor) << c.flags << " " << int(c.shrink) << " " << int(c.grow);
    }

    // A quad of height 100; -1 marks the random squash of levels 4 to 33 (0.4 - r % 6 / 100).
    const struct Stretch {
        std::uint32_t bit;
        std::int16_t level;
        // Bit 5 moves only the top: a squash to 0.4 leaves a height of 40, so the top is at 60.
        // Bit 7 lifts both edges alike, by 30 at levels 18 to 20, then 10 less a level until 23.
        float top, bottom;
    } stretches[] = {
        {1u << 5, 0, 0, 100},   {1u << 5, 3, 60, 100},   {1u << 5, 4, -1, 100},  {1u << 5, 33, -1, 100},
        {1u << 5, 34, 0, 100},  {1u << 7, 6, -15, 85},   {1u << 7, 18, -30, 70}, {1u << 7, 19, -30, 70},
        {1u << 7, 20, -30, 70}, {1u << 7, 21, -20, 80},  {1u << 7, 22, -10, 90}, {1u << 7, 23, 0, 100},
        {1u << 7, 24, 0, 100},
    };
    for (const Stretch& c : stretches) {
        SCOPED_TRACE(testing::Message() << c.bit << " level " << c.level);
        object.m_lookLevel = c.level;
        // The seed is set twice: once to read the number the effect will draw, and again so that
        // ApplyLookStretch draws the same one. With r = 2 the factor is 0.38 and the top lands on
        // 62.
        SeedActorRandom(7);
        const int r = ActorRandom() % 6;
        SeedActorRandom(7);
        SpriteQuad q{0, 0, 100, 10};
        object.ApplyLookStretch(c.bit, 0.5f, q);
        // A negative top marks a random value only for bit 5; for bit 7 it is a real position
        // above the start.
        EXPECT_NEAR(q.top, c.top < 0 && c.bit == 1u << 5 ? 60.0f + r : c.top, 1e-3f);
        EXPECT_NEAR(q.bottom, c.bottom, 1e-3f);
    }
    // Bit 13: top, bottom, left and right each move by (r % 21 - 10) x 400 / distance, in this order.
    SeedActorRandom(9);
    // The expected moves are drawn first from the same seed, so the effect has to use four numbers
    // in the same order. A remainder from 0 to 20 gives a move from -5 to 5 at this distance.
    float moves[4];
    for (float& m : moves) m = static_cast<float>(ActorRandom() % 21 - 10) * 0.5f;
    SeedActorRandom(9);
    SpriteQuad q{0, 0, 100, 10};
    object.ApplyLookStretch(1u << 13, 0.5f, q);
    EXPECT_FLOAT_EQ(q.top, moves[0]);
    EXPECT_FLOAT_EQ(q.bottom, 100 + moves[1]);
    EXPECT_FLOAT_EQ(q.left, moves[2]);
    EXPECT_FLOAT_EQ(q.right, 10 + moves[3]);

    const struct Sway {
        std::int16_t level;
        // At 64 degrees mode 1 gives x = 100 + 35.95 and y = 90 - 17.53, cut to 135 and 72. The
        // rows of modes 2 and 3 fit a radius of 10 in place of 40: 108.99 and 55.62 become 108 and
        // 55.
        float angle;
        int mode, x, y;
    } sways[] = {
        {10, 64.2982f, 0, 100, 50},   // mode 0 leaves the point
        {10, 64.2982f, 1, 135, 72},   // a = 64: (x + 40 sin a, y + 40 - 40 cos a), truncated
        {10, 64.2982f, 2, 108, 55},
        {30, 335.8846f, 3, 95, 50},
        {36, 0, 1, 100, 50},   // a whole turn wraps to 0
        {37, 0, 1, 99, 50},    // the angle stops at 37, the offset still turns (a = 359)
    };
    for (const Sway& c : sways) {
        object.m_lookLevel = c.level;
        EXPECT_NEAR(object.GetLookAngle(), c.angle, 1e-3f) << c.level;
        // The outputs start at -1 so that mode 0 can be seen to leave them alone, while the other
        // modes have to write the moved point to them too.
        int x = 100, y = 50, outX = -1, outY = -1;
        object.ApplyLookOffset(c.mode, x, y, outX, outY);
        EXPECT_EQ(x, c.x) << c.level << " mode " << c.mode;
        EXPECT_EQ(y, c.y) << c.level << " mode " << c.mode;
        EXPECT_EQ(outX, c.mode ? c.x : -1);
        EXPECT_EQ(outY, c.mode ? c.y : -1);
    }
}

// Each expected quad relative to the plain one: the blend, the colour, the moves of the left and
// top edges and the change of the 1/z depths. Rings grow by g (left and top move by -g).
struct Expected {
    int blend;
    std::uint32_t color;
    float dx, dy, dz;
};

void ExpectQuads(const std::vector<DrawnQuad>& got, const SpriteQuad& plain, const std::vector<Expected>& want) {
    // The loop indexes the drawn quads by the wanted count, so a wrong count has to end the
    // comparison first.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const SpriteQuad& q = got[i].quad;
        EXPECT_EQ(got[i].blend, want[i].blend);
        EXPECT_EQ(q.color, want[i].color);
        EXPECT_NEAR(q.left - plain.left, want[i].dx, 1e-3f);
        EXPECT_NEAR(q.top - plain.top, want[i].dy, 1e-3f);
        EXPECT_NEAR(q.topRhw - plain.topRhw, want[i].dz, 1e-6f);
        EXPECT_NEAR(q.bottomRhw - plain.bottomRhw, want[i].dz, 1e-6f);
    }
}

// White under the alpha, clamped as the rings clamp it.
std::uint32_t Argb(int alpha) {
    // The halo can go below zero: at level 10 its first ring has 10 - 5 - 50 = -45, which becomes
    // 0. Such rings are still drawn, as the combined frame below counts all ten.
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    return static_cast<std::uint32_t>(alpha) << 24 | 0xFFFFFF;
}

Expected Ring(float g, std::uint32_t color, float dz) { return {5, color, -g, -g, dz}; }

TEST_F(LookEffectsTest, RingsBeforeTheQuadAndCopiesAfterItInTheirOrder) {
    // No look flag is set yet, so this frame gives the plain quad.
    const std::vector<DrawnQuad> bare = Draw();
    ASSERT_EQ(bare.size(), 1u);
    const SpriteQuad plain = bare[0].quad;
    const float height = plain.bottom - plain.top;
    const Expected quad{257, 0xFFFFFFFF, 0, 0, 0};
    // Rings of bits 1 and 19: g = 1 and 2 (halved), depths + g x 0.000005 + 0.00001.
    const auto nearer = [](float g) { return g * 0.000005f + 0.00001f; };
    // Bit 1 colours the quad itself as well as its rings, while bit 19 leaves the quad plain. With
    // both set the result equals bit 1 alone.
    const std::vector<Expected> redRings = {Ring(0.5f, 0x803737FF, nearer(0.5f)), Ring(1.0f, 0x803737FF, nearer(1.0f)),
                                            {257, 0x643737FF, 0, 0, 0}};
    // Bit 9 with the counter at 0 -> 1: sizes 5.1, 10.1, 15.1 and 0.1 (20.1 wraps), alpha 100 - 5 x size.
    std::vector<Expected> ripple;
    // The ring of size 5.1 grows by 2.55 and has alpha 100 - 25.5, cut to 74. The negated depth
    // change sets these rings apart from the others, which move the opposite way.
    for (float size : {5.1f, 10.1f, 15.1f, 0.1f})
        ripple.push_back(Ring(size * 0.5f, Argb(static_cast<int>(100.0f - 5.0f * size)), -nearer(size * 0.5f)));
    ripple.push_back({257, 0x96FFFFFF, 0, 0, 0});
    // Bit 11: ten rings g = 3 i, alpha level - 5 i - 50 up to level 130, then 245 - 10 i - level.
    std::vector<Expected> halo130, halo131;
    // At level 130 the alpha falls from 75 at the first ring to 30 at the tenth. One level higher
    // the other formula runs from 104 down to 14.
    for (int i = 1; i <= 10; ++i) {
        const float g = 1.5f * static_cast<float>(i);
        halo130.push_back(Ring(g, Argb(130 - 5 * i - 50), nearer(g)));
        halo131.push_back(Ring(g, Argb(245 - 10 * i - 131), nearer(g)));
    }
    halo130.push_back(quad);
    halo131.push_back(quad);
    // Bit 12 at level 10: alpha 100, shifts of height x 10 x 0.05 / 2 right, left, down, up; depths + 0.1.
    const float s = height * 0.25f;
    const std::vector<Expected> spread = {{513, 0x64FFFFFF, s, 0, 0.1f}, {513, 0x64FFFFFF, -s, 0, 0.1f},
                                          {513, 0x64FFFFFF, 0, s, 0.1f}, {513, 0x64FFFFFF, 0, -s, 0.1f}, quad};

    const struct Case {
        const char* name;
        std::uint32_t flags;
        // For bit 8 the alphas fit a rise of 50 a level up to 255: 250 at level 5, and 300 cut to
        // 255 at 6. From level 9 they fall by 80 a level, 175 to 15 at level 11, and at 12 the
        // copy is gone.
        std::int16_t level;
        // For bits 14 and 18 the copy's alpha is 15 x level up to 10, stays at 160 from 11 to 20,
        // then is 5 x (51 - level): 150 at 21, 5 at 50 and no copy at 51. Each copy is drawn
        // twice.
        std::uint8_t colorLevel;
        std::vector<Expected> quads;
    } cases[] = {
        {"1", 1u << 1, 0, 0, redRings},
        {"19", 1u << 19, 0, 0, {Ring(0.5f, 0x80059B05, nearer(0.5f)), Ring(1.0f, 0x80059B05, nearer(1.0f)), quad}},
        {"1+19", 1u << 1 | 1u << 19, 0, 0, redRings},
        {"9", 1u << 9, 0, 0, ripple},
        {"9 additive", 1u << 9 | 1u << 0, 0, 0, {{5, 0x96FFFFFF, 0, 0, 0}}},
        {"11 at 130", 1u << 11, 130, 0, halo130},
        {"11 at 131", 1u << 11, 131, 0, halo131},
        {"12", 1u << 12, 10, 0, spread},
        {"8 at 5", 1u << 8, 5, 0, {quad, {5, 0xFAFFFFFF, 0, 0, 0}}},
        {"8 at 6", 1u << 8, 6, 0, {quad, {5, 0xFFFFFFFF, 0, 0, 0}}},
        {"8 at 8", 1u << 8, 8, 0, {quad, {5, 0xFFFFFFFF, 0, 0, 0}}},
        {"8 at 9", 1u << 8, 9, 0, {quad, {5, 0xAFFFFFFF, 0, 0, 0}}},
        {"8 at 11", 1u << 8, 11, 0, {quad, {5, 0x0FFFFFFF, 0, 0, 0}}},
        {"8 at 12", 1u << 8, 12, 0, {quad}},
        {"14 at 10", 1u << 14, 0, 10, {quad, {5, 0x960505FF, 0, 0, 0}, {5, 0x960505FF, 0, 0, 0}}},
        {"14 at 11", 1u << 14, 0, 11, {quad, {5, 0xA00505FF, 0, 0, 0}, {5, 0xA00505FF, 0, 0, 0}}},
        {"14 at 20", 1u << 14, 0, 20, {quad, {5, 0xA00505FF, 0, 0, 0}, {5, 0xA00505FF, 0, 0, 0}}},
        {"14 at 21", 1u << 14, 0, 21, {quad, {5, 0x960505FF, 0, 0, 0}, {5, 0x960505FF, 0, 0, 0}}},
        {"14 at 50", 1u << 14, 0, 50, {quad, {5, 0x050505FF, 0, 0, 0}, {5, 0x050505FF, 0, 0, 0}}},
        {"14 at 51", 1u << 14, 0, 51, {quad}},
        {"18 at 15", 1u << 18, 0, 15, {quad, {5, 0xA0FF0505, 0, 0, 0}, {5, 0xA0FF0505, 0, 0, 0}}},
        {"18 at 51", 1u << 18, 0, 51, {quad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object.m_lookFlags = c.flags;
        object.m_lookLevel = c.level;
        object.m_lookColorLevel = c.colorLevel;
        // This value becomes the alpha of the rings of bits 1 and 19, the 0x80 in their expected
        // colours.
        object.m_lookRingAlpha = 0x80;
        // Drawing with bit 9 advances this counter, and the expected ripple holds only for the
        // step from 0 to 1, so each row starts again at 0.
        object.m_lookRing = 0;
        ExpectQuads(Draw(), plain, c.quads);
        if (c.flags & 1u << 9) {
            EXPECT_EQ(object.m_lookRing, 1);
        }
    }

    // All at once: pulse, halo, rings, spread and ripple before the quad; flash, blue and red copies after it.
    object.m_lookFlags = 1u << 3 | 1u << 11 | 1u << 1 | 1u << 12 | 1u << 9 | 1u << 8 | 1u << 14 | 1u << 18;
    object.m_lookLevel = 10;
    object.m_lookColorLevel = 15;
    std::vector<int> blends;
    std::vector<std::uint32_t> colors;
    for (const DrawnQuad& d : Draw()) {
        blends.push_back(d.blend);
        colors.push_back(d.quad.color);
    }
    // One pulse, ten halo rings and two rings of bit 1 come first, then four spread copies, four
    // ripple rings, the quad at index 21, one flash, and two blue and two red copies: 27 in all.
    std::vector<int> order(1 + 10 + 2, 5);
    order.insert(order.end(), 4, 513);
    order.insert(order.end(), 4, 5);
    order.insert(order.end(), {257, 5, 5, 5, 5, 5});
    EXPECT_EQ(blends, order);
    ASSERT_EQ(colors.size(), order.size());
    EXPECT_EQ(colors[0], 0xFFFFFFFFu);   // the pulse in the quad's colour before bit 1 changes it
    EXPECT_EQ(colors[21], 0x96FFFFFFu);  // bit 9's colour wins over bit 1's
    EXPECT_EQ(colors[24], 0xA00505FFu);
    EXPECT_EQ(colors[26], 0xA0FF0505u);
}

TEST_F(LookEffectsTest, ScaleAndStretchShapeTheDrawnQuad) {
    const SpriteQuad plain = Draw()[0].quad;
    object.m_lookFlags = 1u << 4 | 1u << 7;
    object.m_lookScaleIndex = 45;
    object.m_lookLevel = 18;
    const SpriteQuad q = Draw()[0].quad;
    // The drawn quad is one unit larger than its scaled size, so that unit is taken off before
    // halving and added back afterwards.
    const float half = (plain.bottom - 1 - plain.top) * 0.5f;
    // Half the size about the projected point, then raised by 0.3 of the height.
    EXPECT_NEAR(q.bottom - q.top, half + 1, 1e-3f);
    // The sprite's point projects to the middle of the 480 high screen, so halving about it gives
    // 240 + (top - 240) x 0.5. The lift of level 18 then takes 0.3 of the new height.
    EXPECT_NEAR(q.top, plain.top * 0.5f + 240.0f * 0.5f - 0.3f * (half + 1), 1e-3f);
}

TEST_F(LookEffectsTest, WorkingColourTakesTheLightOfTheCell) {
    object.m_color = 0xC8FF8040;
    EXPECT_EQ(Draw()[0].quad.color, 0xC8FF8040u);  // no light: untouched
    host.lit = true;
    host.light[0] = 0.5f;
    host.light[1] = 1.0f;
    host.light[2] = 0.25f;
    // Each colour part is multiplied by its light and cut: 255 x 0.5 gives 0x7F, 0x80 stays, and
    // 0x40 x 0.25 gives 0x10. The alpha 0xC8 is not lit.
    EXPECT_EQ(Draw()[0].quad.color, 0xC87F8010u);
}

TEST_F(LookEffectsTest, TheGameModeGivesTheGroundsLightWhileLightmapsAreOn) {
    const int lightmap = g_isLightmap;
    C3dAttr attr;
    attr.m_width = attr.m_height = 4;
    attr.m_cellSize = 5;
    attr.m_cells.assign(16, GatCell{});
    CGameMode mode;
    mode.AdoptWorld(std::make_unique<CWorld>());
    // The world gets a plain pointer to a local object, so it is set back to null before the test
    // ends.
    mode.GetWorld()->m_attr = &attr;
    mode.ConnectActorHost();
    // The grid is centred on the origin with cells of 5: 7 / 5 + 2 = 3.4 gives column 3, and -3 /
    // 5 + 2 = 1.4 gives row 1.
    object.m_pos = C3dVector{7.0f, 0.0f, -3.0f};  // attribute cell (3, 1)
    const struct Case {
        const char* name;
        int lightmapOn;
        bool ground, grid;
        float r, g, b;
    } cases[] = {
        {"lit cell", 1, true, true, 0.5f, 0.6f, 0.7f},
        {"option off", 0, true, true, 0.9f, 0.9f, 0.9f},
        {"no colour grid", 1, true, false, 1.0f, 1.0f, 1.0f},
        {"no ground", 1, false, false, 0.9f, 0.9f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_isLightmap = c.lightmapOn;
        auto& ground = mode.GetWorld()->m_ground;
        ground.reset();
        if (c.ground) {
            ground = std::make_unique<CGround>();
            // Two by two ground cells cover the four by four attribute cells, and the colour below
            // is set in attribute cells, which is why column 3 is valid.
            ground->Resize(2, 2);
            if (c.grid) ground->SetColourAt(3, 1, 0.5f, 0.6f, 0.7f);
        }
        // Starting at 0.9 tells the outcomes apart: 0.9 left over means nothing was written, while
        // 1.0 means full light was written.
        float r = 0.9f, g = 0.9f, b = 0.9f;
        object.GetLightAtPos(r, g, b);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
    // The host connection is taken down while the mode it leads to still exists.
    mode.DisconnectActorHost();
    mode.GetWorld()->m_ground.reset();
    mode.GetWorld()->m_attr = nullptr;
    g_isLightmap = lightmap;
}

// The day source is a lambda without captures, so the day it returns has to be a global.
int g_day = 1;

TEST_F(LookEffectsTest, DisguiseDrawsTheMonsterOfTheDay) {
    // The session's name table is shared with other tests, so a copy is put back at the end.
    const std::vector<const char*> names = g_session.m_jobNames;
    if (g_session.m_jobNames.size() < 1400) g_session.m_jobNames.resize(1400, nullptr);
    // The three slots answer to the remainder of the day divided by 3: days 3 and 30 give the
    // first, 4 and 31 the second, and 5 the third.
    g_session.m_jobNames[1312] = "qvl_mon_a";
    g_session.m_jobNames[1389] = "qvl_mon_b";
    g_session.m_jobNames[1272] = "qvl_mon_c";
    // The widths 4, 6 and 8 differ from each other and from the body's 10, so the width of the
    // drawn quad tells which sprite was used.
    WriteOneClipSprite(kMonsters + "qvl_mon_a", 4);
    WriteOneClipSprite(kMonsters + "qvl_mon_b", 6);
    WriteOneClipSprite(kMonsters + "qvl_mon_c", 8);
    SetDayOfMonthSource([] { return g_day; });
    const float unit = Draw()[0].quad.right - Draw()[0].quad.left - 1;  // 10 sprite pixels
    const struct Case {
        int flag, variant, day, width;
    } cases[] = {
        {1, 1, 3, 4}, {1, 1, 30, 4}, {1, 1, 4, 6}, {1, 1, 5, 8}, {1, 1, 31, 6},
        {0, 1, 3, 10}, {1, 0, 3, 10}, {2, 1, 3, 10},
    };
    for (const Case& c : cases) {
        g_session.m_monsterSpriteMode = c.flag;
        g_day = c.day;
        const std::vector<DrawnQuad> quads = Draw(c.variant);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].quad.right - quads[0].quad.left - 1, unit * c.width / 10.0f, 1e-3f)
            << "flag " << c.flag << " variant " << c.variant << " day " << c.day;
    }
    EXPECT_STREQ(object.GetSprName(), "sprite\\qvl_body.spr");  // the object keeps its own sprite
    SetDayOfMonthSource(nullptr);
    g_session.m_monsterSpriteMode = 0;
    g_session.m_jobNames = names;
}

}  // namespace
