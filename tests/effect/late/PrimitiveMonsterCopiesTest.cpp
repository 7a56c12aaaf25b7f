// The monster-figure sprite kinds and their scripts: the fades of the three
// wandering copies (152) and of the standing figures (153), the quads each
// layer becomes (order, colours, blend modes, growth and depth bias), the
// character sprite on its effect (168), and where the scripts stand the
// figures of every id.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/actor/ActorFixture.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tools/writers/SampleFigureEffects.h"

namespace {

// One sprite quad as the sink received it, with the blend mode it was to be drawn in.
struct Drawn {
    SpriteQuad quad;
    int mode;
};

// Global because the sink set in SetUp is a lambda without captures and has no other place to
// store what it gets. It is emptied in SetUp and before each draw in Sprites.
std::vector<Drawn> g_drawn;

// The sample data's sheet of the name, written under a plain name for the resource manager.
void WriteSample(const std::string& sample, const std::string& as) {
    // Goes through the generated files as pairs of path and contents and writes the sheet's two
    // halves. A name that matches nothing writes nothing, which shows up later as the missing
    // sprite in Figure.
    for (const auto& file : MakeSampleFigureEffectFiles()) {
        if (file.first == "sprite\\" + sample + ".spr") WriteDataFile(as + ".spr", file.second);
        if (file.first == "sprite\\" + sample + ".act") WriteDataFile(as + ".act", file.second);
    }
}

// The colour is packed with alpha in the top byte, so 0x78FFFFFF has alpha 120.
int AlphaOf(const Drawn& d) { return static_cast<int>(d.quad.color >> 24); }
int RgbOf(const Drawn& d) { return static_cast<int>(d.quad.color & 0xFFFFFF); }

// Tests the sprite kinds through the quads they send to the sink, in drawing order, where the
// other kinds are tested through the faces in m_tri.
class MonsterCopies : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        WriteSample("몬스터\\willowmaid", "qvp_figure");
        WriteSample("이팩트\\charEffect", "qvp_char_glow");
        // The quad is copied, as the reference is just for the call. The pixel pointer is not
        // kept.
        SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int mode) { g_drawn.push_back({q, mode}); });
        g_drawn.clear();
    }
    void TearDown() override {
        // The sink is removed before the base class tears down, so later tests no longer add to
        // g_drawn.
        SetSpriteQuadSink(nullptr);
        PrimitiveFixture::TearDown();
    }
    // A sprite primitive of the kind with the figure sheet, records 0 .. records - 1 in use.
    CEffectPrimitive& Figure(int kind, int records, const char* sheet = "qvp_figure") {
        CEffectPrimitive& p = Spawn(kind);
        p.SetSprRes((std::string(sheet) + ".spr").c_str());
        p.SetActRes((std::string(sheet) + ".act").c_str());
        // An EXPECT, since the ASSERT macros return without a value and can't be used in a
        // function that returns a reference.
        EXPECT_NE(p.GetSprRes(), nullptr);
        // Writes the flag of every record, so one that Spawn left on can't add steps or quads to
        // the count.
        for (int r = 0; r < kRingsPerPrimitive; ++r) p.m_ring[r].active = r < records ? 1 : 0;
        // Starting from 0 lets the fade tests count ticks directly; tests about drawing set their
        // own alpha afterwards.
        p.m_alpha = 0.0f;
        p.m_life = 300;
        p.SyncSubEntries();
        return p;
    }
    std::vector<Drawn> Sprites(CEffectPrimitive& p) {
        // Emptied first, so the result holds the quads of this one Render. It is returned as a
        // copy and survives the next call.
        g_drawn.clear();
        p.Render(m_view);
        return g_drawn;
    }
};

// The limits cut the last step short: variant 2 has 96 after 8 ticks and 100, not 108, after 9;
// the others have 8 after 2 ticks and 10, not 12, after 3. Variant 5 stands for any number other
// than 2.
TEST_F(MonsterCopies, CopiesFadeInByVariantAndOutBeforeTheirEnd) {
    // All four records step the alpha: 12 a tick to 100 for variant 2, 4 a tick to 10 otherwise.
    const struct {
        int variant, ticks;
        float alpha;
    } cases[] = {{2, 1, 12.0f}, {2, 8, 96.0f}, {2, 9, 100.0f}, {0, 2, 8.0f}, {0, 3, 10.0f}, {5, 40, 10.0f}};
    for (const auto& c : cases) {
        CEffectPrimitive& p = Figure(152, 4);
        for (EffectRing& ring : p.m_ring) ring.segDone[0] = static_cast<std::uint8_t>(c.variant);
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_FLOAT_EQ(p.m_alpha, c.alpha) << c.variant << " after " << c.ticks;
    }
    // From age m_life - 29 on, 12 a tick off, never below 0.
    CEffectPrimitive& late = Figure(152, 4);
    late.m_life = 60;
    late.m_alpha = 30.0f;
    // Every record carries its own age, so all of them are moved to 29; the next tick is then age
    // 30, the one age between the two fades for a life of 60.
    for (EffectRing& ring : late.m_ring) ring.age = 29;
    late.OnProcess();
    EXPECT_FLOAT_EQ(late.m_alpha, 30.0f) << "age 30 is neither below 30 nor above 60 - 30";
    late.OnProcess();
    EXPECT_FLOAT_EQ(late.m_alpha, 18.0f);
    // From 18 the ticks give 6, then 0 where plain subtraction would give -6, then 0 again.
    for (int i = 0; i < 3; ++i) late.OnProcess();
    EXPECT_FLOAT_EQ(late.m_alpha, 0.0f);
}

TEST_F(MonsterCopies, FiguresStepTheirActFramesAtTheirInterval) {
    // The sample figures have two motions an action; a step comes at every age that is a multiple of the
    // interval, the first at age 0.
    const struct {
        int kind, interval, ticks, motion;
    } cases[] = {{152, 8, 1, 1}, {152, 8, 8, 1}, {152, 8, 9, 0}, {153, 4, 5, 0}, {153, 4, 9, 1},
                 {168, 4, 4, 1}, {168, 4, 12, 1}, {153, 0, 3, 1}};
    // Tick n handles age n - 1, so with interval 8 the first tick steps to motion 1 and the ninth,
    // at age 8, wraps back to 0. With interval 4, nine ticks cover ages 0, 4 and 8: three steps,
    // which end on motion 1. The last row checks that an interval of 0 is accepted.
    for (const auto& c : cases) {
        CEffectPrimitive& p = Figure(c.kind, 1, c.kind == 168 ? "qvp_char_glow" : "qvp_figure");
        p.m_frameInterval = c.interval;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(p.m_motion, c.motion) << c.kind << " interval " << c.interval << " after " << c.ticks;
    }
}

// Slots 0 to 5 hold the current angles and 6 to 11 their targets. The start values cover both
// turning directions, a target passed by the step, and a wrap below 0.
TEST_F(MonsterCopies, WanderingAnglesTurnByTwoAndMoveTheCopies) {
    CEffectPrimitive& p = Figure(152, 1);
    EffectRing& ring = p.m_ring[0];
    ring.radius = 2.0f;
    const float start[6] = {10.0f, 1.0f, 90.0f, 359.0f, 180.0f, 0.0f};
    const float target[6] = {11.0f, 0.0f, 200.0f, 300.0f, 100.0f, 100.0f};
    for (int j = 0; j < 6; ++j) {
        ring.segValue[j] = start[j];
        ring.segValue[j + 6] = target[j];
    }
    // A fixed seed makes the new target the same on each run. The check that v[6] is no longer 11
    // relies on this, since a random draw could otherwise hit 11 again.
    SeedActorRandom(7);
    p.OnProcess();
    const float* v = ring.segValue;
    EXPECT_EQ(v[0], 12.0f);
    EXPECT_EQ(v[1], 359.0f) << "below 0 gains 360";
    EXPECT_EQ(v[2], 92.0f);
    EXPECT_EQ(v[3], 357.0f);
    EXPECT_EQ(v[4], 178.0f);
    EXPECT_EQ(v[5], 2.0f);
    EXPECT_NE(v[6], 11.0f) << "reached: a new target";
    EXPECT_EQ(v[8], 200.0f) << "not reached: the target stays";
    // The offset uses the angle after its turn, 12 and not 10, times the radius of 2. The second
    // and third copies take theirs with the sign reversed, so the copies spread apart.
    EXPECT_FLOAT_EQ(ring.pos.x, 2.0f * g_cosTable[12]);
    EXPECT_FLOAT_EQ(ring.pos.y, 2.0f * g_sinTable[359]);
    EXPECT_FLOAT_EQ(ring.pointA.x, -2.0f * g_cosTable[92]);
    EXPECT_FLOAT_EQ(ring.pointC.y, -2.0f * g_sinTable[2]);
}

// Checks the six quads of one layer: three copies, each followed by its glow, with their order,
// alphas, offsets, growth and depth.
TEST_F(MonsterCopies, EachLayerBecomesThreeCopiesWithTheirGlows) {
    for (int variant : {0, 2}) {
        CEffectPrimitive& p = Figure(152, 1);
        p.m_ring[0].segDone[0] = static_cast<std::uint8_t>(variant);
        p.m_alpha = 100.0f;
        // The three vectors are the copies' offsets in pixels. From the first to the second, x
        // changes by -4 - 5 = -9 and y by 2 - (-3) = 5.
        p.m_ring[0].pos = {5.0f, -3.0f, 0.0f};
        p.m_ring[0].pointA = {-4.0f, 2.0f, 0.0f};
        p.m_ring[0].pointC = {0.0f, 7.0f, 0.0f};
        const std::vector<Drawn> d = Sprites(p);
        ASSERT_EQ(d.size(), 6u) << "one layer, six quads";
        const int glow = variant == 2 ? 0x0AFF0A : 0x64FF64;
        const int modes[6] = {0x101, 5, 0x101, 5, 0x101, 5};
        // The second copy is drawn at half the alpha, while its glow keeps the full 100.
        const int alphas[6] = {100, 100, 50, 100, 100, 100};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(d[i].mode, modes[i]) << i;
            EXPECT_EQ(AlphaOf(d[i]), alphas[i]) << i;
            if (i % 2 == 1) EXPECT_EQ(RgbOf(d[i]), glow) << i;
            else EXPECT_EQ(RgbOf(d[i]), 0xFFFFFF) << "the layer's colour";
        }
        // Copy 2 sits 9 pixels left and 5 down of copy 1; each glow is its copy grown by 2 pixels.
        EXPECT_FLOAT_EQ(d[2].quad.left - d[0].quad.left, -9.0f);
        EXPECT_FLOAT_EQ(d[2].quad.top - d[0].quad.top, 5.0f);
        for (int i = 0; i < 6; i += 2) {
            EXPECT_FLOAT_EQ(d[i + 1].quad.top, d[i].quad.top - 2.0f);
            EXPECT_FLOAT_EQ(d[i + 1].quad.bottom, d[i].quad.bottom + 2.0f);
            // The widths are compared as magnitudes, so the check also holds for a mirrored quad
            // whose right edge is the smaller one. Two pixels on either side make 4.
            EXPECT_FLOAT_EQ(std::fabs(d[i + 1].quad.right - d[i + 1].quad.left),
                            std::fabs(d[i].quad.right - d[i].quad.left) + 4.0f);
            // The copy itself has a bias of 0.0001, so the difference is 0.0001 and the glow lies
            // just in front of its copy.
            EXPECT_NEAR(d[i + 1].quad.topRhw - d[i].quad.topRhw, 0.0001f, 1e-6f) << "the glow's bias is 0.0002";
        }
    }
    // An alpha above 255 draws at 255 rather than wrapping; without alpha nothing is drawn.
    CEffectPrimitive& bright = Figure(152, 1);
    bright.m_alpha = 300.0f;
    const std::vector<Drawn> d = Sprites(bright);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(AlphaOf(d[0]), 255);
    // The limit comes before the halving: 255 / 2 gives 127, where half of 300 would give 150.
    EXPECT_EQ(AlphaOf(d[2]), 127);
    bright.m_alpha = 0.0f;
    EXPECT_TRUE(Sprites(bright).empty());
}

TEST_F(MonsterCopies, StandingFiguresFadeAndGlowInTheirTint) {
    // Five a tick to 150; from age m_life - 49 five a tick off.
    CEffectPrimitive& p = Figure(153, 1);
    // With a life of 111 the fade starts at age 62, well after the 30 ticks of brightening, so the
    // hold between them can be seen.
    p.m_life = 111;
    for (int i = 0; i < 29; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(p.m_alpha, 145.0f);
    p.OnProcess();
    EXPECT_FLOAT_EQ(p.m_alpha, 150.0f);
    for (int i = 30; i < 61; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(p.m_alpha, 150.0f) << "age 61 holds";
    p.OnProcess();
    EXPECT_FLOAT_EQ(p.m_alpha, 145.0f) << "age 62 starts the fade";

    const struct {
        int state, shade, rgb;
    } tints[] = {{2, 0, 0xFFFF01},  {2, 2, 0xFFFF65},  {3, 1, 0x3333FF},  {13, 0, 0x4747FF}, {13, 2, 0x8383FF},
                 {4, 1, 0xFF3333},  {6, 0, 0xFF01FF},  {7, 2, 0x65FFFF},  {8, 0, 0x979797},  {8, 1, 0xC9C9C9},
                 {8, 2, 0xFFFFFF},  {0, 0, 0x01FF01},  {9, 1, 0x33FF33},  {9, 7, 0x65FF65},  {200, 2, 0x65FF65}};
    // The state picks the hue and the shade lifts its weak channels, for most states from 0x01
    // through 0x33 to 0x65. States without a tint, here 0, 9 and 200, fall back to green, and a
    // shade above 2 is drawn as 2: state 9 with shade 7 gives 0x65FF65.
    for (const auto& t : tints) {
        CEffectPrimitive& f = Figure(153, 1);
        f.m_alpha = 120.0f;
        f.m_ring[0].segDone[0] = static_cast<std::uint8_t>(t.state);
        f.m_ring[0].segDone[1] = static_cast<std::uint8_t>(t.shade);
        const std::vector<Drawn> d = Sprites(f);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].mode, 0x101);
        EXPECT_EQ(d[0].quad.color, 0x78FFFFFFu) << "the layer's colour, alpha 120";
        EXPECT_EQ(d[1].mode, 5);
        EXPECT_EQ(RgbOf(d[1]), t.rgb) << t.state << " " << t.shade;
        EXPECT_FLOAT_EQ(d[1].quad.top, d[0].quad.top - 1.0f) << "grown by one pixel";
        EXPECT_NEAR(d[1].quad.topRhw - d[0].quad.topRhw, 0.0001f, 1e-6f);
    }
    CEffectPrimitive& red = Figure(153, 1);
    red.m_alpha = 40.0f;
    // This flag replaces the plain first quad: it is drawn in mode 5 and in red, still with the
    // primitive's own alpha of 40, or 0x28.
    red.m_ring[0].segDone[2] = 1;
    const std::vector<Drawn> d = Sprites(red);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].mode, 5);
    EXPECT_EQ(d[0].quad.color, 0x28FF0101u);
}

// Covers the action and position taken over from the effect, and the drawing in the ACT's own
// colour.
TEST_F(MonsterCopies, CharacterSpriteKeepsToItsEffectInTheLayerColours) {
    const struct {
        int ownerAction, shown;
    } actions[] = {{0, 0}, {10, 2}, {7, 7}, {-3, -3}};
    // The expected actions are the remainders of a division by 8. 10 gives 2, and -3 stays -3
    // because the remainder keeps the sign of the dividend in C++.
    for (const auto& a : actions) {
        CEffectPrimitive& p = Figure(168, 1, "qvp_char_glow");
        p.m_renderFlags = 5;
        EXPECT_TRUE(Sprites(p).empty()) << "nothing before the first tick";
        m_effect.m_action = a.ownerAction;
        m_effect.m_pos = {2.0f, -1.0f, 3.0f};
        p.OnProcess();
        EXPECT_EQ(p.m_action, a.shown) << a.ownerAction;
        EXPECT_EQ(p.m_pos.x, 2.0f);
        EXPECT_EQ(p.m_pos.z, 3.0f);
    }
    // Puts the effect back at the origin so that this sprite and the billboard spawned below are
    // laid out from the same place.
    m_effect.m_action = 0;
    m_effect.m_pos = {};
    CEffectPrimitive& p = Figure(168, 1, "qvp_char_glow");
    p.m_renderFlags = 5;
    p.OnProcess();
    p.m_alpha = 3.0f;  // any alpha above 0: the ACT's own alpha is drawn
    const std::vector<Drawn> d = Sprites(p);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].mode, 5);
    EXPECT_EQ(d[0].quad.color, 0xA0FFD060u) << "the layer's colour and alpha as the ACT stores them";
    // The billboard's bias is 0.0001; this sprite's 0.001.
    CEffectPrimitive& billboard = Figure(5, 1, "qvp_char_glow");
    billboard.m_flags = 0x200;
    // The billboard is never ticked, so it is given the motion the other sprite has reached;
    // otherwise the two would show different frames.
    billboard.m_motion = p.m_motion;
    const std::vector<Drawn> b = Sprites(billboard);
    ASSERT_EQ(b.size(), 1u);
    // 0.001 - 0.0001 leaves 0.0009 between the two depths.
    EXPECT_NEAR(d[0].quad.topRhw - b[0].quad.topRhw, 0.0009f, 1e-6f);
    EXPECT_FLOAT_EQ(d[0].quad.top, b[0].quad.top) << "the billboard's layout";
}

// The scripts.

class MonsterCopyScripts : public ScriptFamilyTest {};

// The owner moves one unit along x per frame, so a primitive's x tells the frame it was spawned on
// and shows that it did not follow the owner. Running 20 frames proves that spawning stops after
// ten.
TEST_F(MonsterCopyScripts, TenCopyPrimitivesStandWhereTheOwnerWas) {
    for (int id : {851, 852}) {
        Clear();
        auto effect = Make(id, -1);
        for (int frame = 0; frame < 20; ++frame) {
            owner.m_pos = {static_cast<float>(frame), 0.0f, 0.0f};
            effect->m_frame = frame;
            effect->OnProcess();
        }
        const std::vector<CEffectPrimitive*> copies = OfKind(152);
        ASSERT_EQ(copies.size(), 10u) << id;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const CEffectPrimitive& p = *copies[i];
            EXPECT_EQ(p.m_pos.x, static_cast<float>(i)) << "frame " << i;
            EXPECT_EQ(p.m_life, 300);
            EXPECT_EQ(p.m_renderFlags, 0x201);
            EXPECT_EQ(p.m_frameInterval, 8);
            EXPECT_FLOAT_EQ(p.m_size, 0.3f);
            for (const EffectRing& ring : p.m_ring) {
                EXPECT_EQ(ring.active, 1);
                // The variants of the fade test: 0 for the faint copies that stop at alpha 10, 2
                // for those that reach 100.
                EXPECT_EQ(ring.segDone[0], id == 851 ? 0 : 2);
                EXPECT_EQ(ring.radius, 2.0f);
                // Six angles and six targets per record, all of which have to start within one
                // turn.
                for (int j = 0; j < 12; ++j) EXPECT_TRUE(ring.segValue[j] >= 0.0f && ring.segValue[j] < 360.0f);
            }
        }
    }
}

// One figure is spawned per frame, so index f is also the frame. Its angle is f times the step and
// its distance the list entry at f modulo the list's size: for 915, figure 1 stands at 18 degrees
// and distance 24, figure 2 at 36 degrees and 12.
TEST_F(MonsterCopyScripts, FiguresStandOnRingsScattersAndSpirals) {
    const struct {
        int id, count, angleStep, glow, interval;
        std::vector<float> distances;  // by frame, repeating; empty: random 5-49
    } cases[] = {
        {853, 50, 0, 0, 4, {}},           {866, 10, 36, 2, 0, {40.0f}},   {872, 10, 36, 4, 0, {40.0f}},
        {878, 10, 36, 8, 0, {40.0f}},     {915, 20, 18, 9, 4, {12.0f, 24.0f}}, {916, 20, 18, 4, 4, {6.0f, 12.0f}},
        {922, 30, 12, 13, 3, {8.0f, 15.0f, 22.0f}}, {927, 30, 12, 8, 4, {8.0f, 14.0f, 20.0f}},
        {929, 20, 18, 8, 4, {4.0f, 10.0f}},
    };
    owner.m_pos = {100.0f, -5.0f, 50.0f};
    for (const auto& c : cases) {
        Clear();
        auto effect = Make(c.id, -1);
        // Read before the loop, as the figures' lives are compared with the effect's life at its
        // start. A figure from frame f gets f ticks less, so that they all end together.
        const int life = effect->m_life;
        for (int frame = 0; frame < 60; ++frame) {
            effect->m_frame = frame;
            effect->OnProcess();
        }
        const std::vector<CEffectPrimitive*> figures = OfKind(153);
        ASSERT_EQ(static_cast<int>(figures.size()), c.count) << c.id;
        for (int f = 0; f < c.count; ++f) {
            const CEffectPrimitive& p = *figures[static_cast<std::size_t>(f)];
            // Measured from the owner, who stands away from the origin so that a forgotten offset
            // would show.
            const float dx = p.m_pos.x - 100.0f, dz = p.m_pos.z - 50.0f;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (c.distances.empty()) {
                EXPECT_TRUE(d > 4.99f && d < 49.01f) << d;
            } else {
                EXPECT_NEAR(d, c.distances[static_cast<std::size_t>(f) % c.distances.size()], 1e-3f) << c.id << " " << f;
                const int angle = WrapDegree(c.angleStep * f);
                // Sine goes with x and cosine with z, so angle 0 points along +z.
                EXPECT_NEAR(dx, d * g_sinTable[angle], 1e-3f) << c.id << " " << f;
                EXPECT_NEAR(dz, d * g_cosTable[angle], 1e-3f) << c.id << " " << f;
            }
            EXPECT_EQ(p.m_pos.y, 0.0f) << "on the ground, not at the owner's height";
            EXPECT_EQ(p.m_life, life - f);
            EXPECT_EQ(p.m_ring[0].segDone[0], c.glow) << c.id;
            EXPECT_EQ(p.m_ring[0].segDone[2], c.id == 929 ? 1 : 0);
            EXPECT_LT(p.m_ring[0].segDone[1], 3);
            // An interval of 0 in the table marks the ids whose interval is random, from 6 to 8.
            if (c.interval) EXPECT_EQ(p.m_frameInterval, c.interval) << c.id;
            else EXPECT_TRUE(p.m_frameInterval >= 6 && p.m_frameInterval <= 8) << c.id;
        }
    }
}

// The first part collects the actions over many seeds, the second checks the height of figures on
// ground that is not flat.
TEST_F(MonsterCopyScripts, SuccubusActionsComeFromThreeBasesAndFiguresStandOnASlope) {
    std::set<int> bases;
    for (int seed = 1; seed < 40; ++seed) {
        Clear();
        SeedActorRandom(static_cast<std::uint32_t>(seed));
        auto effect = Make(870, -1);
        effect->OnProcess();
        ASSERT_EQ(OfKind(153).size(), 1u);
        // Dividing and multiplying by 8 drops the remainder and leaves the base: 43 becomes 40.
        // The 39 seeds are there so that each of the three bases turns up.
        bases.insert(OfKind(153)[0]->m_action / 8 * 8);
    }
    EXPECT_EQ(bases, (std::set<int>{40, 48, 56}));

    // Declared before the effect is made, so that the spawned figures go into this host's world
    // and ask it for the ground height.
    struct SlopeHost : EffectTestHost {
        float GetGroundHeight(float x, float z) override { return -0.5f * x + 0.25f * z; }
    } slope;
    // The owner's height of -30 is far from the slope's values near the ring, so a figure placed
    // at the owner's height would fail.
    owner.m_pos = {0.0f, -30.0f, 0.0f};
    auto effect = Make(866, -1);
    for (int frame = 0; frame < 10; ++frame) {
        effect->m_frame = frame;
        effect->OnProcess();
    }
    ASSERT_EQ(slope.world.size(), 10u);
    for (const auto& object : slope.world) {
        const auto* p = dynamic_cast<const CEffectPrimitive*>(object.get());
        ASSERT_NE(p, nullptr);
        // The height is computed from the figure's own x and z, not the owner's: a figure at x 0
        // and z 40 has to stand at 10.
        EXPECT_FLOAT_EQ(p->m_pos.y, -0.5f * p->m_pos.x + 0.25f * p->m_pos.z);
    }
}

// Runs five frames to show that the later ones add no second sprite.
TEST_F(MonsterCopyScripts, TheCharacterSpriteIsSpawnedOnceForTheEffectsLife) {
    auto effect = Make(933, -1);
    for (int frame = 0; frame < 5; ++frame) {
        effect->m_frame = frame;
        effect->OnProcess();
    }
    const std::vector<CEffectPrimitive*> sprites = OfKind(168);
    ASSERT_EQ(sprites.size(), 1u);
    const CEffectPrimitive& p = *sprites[0];
    EXPECT_EQ(p.m_life, 99999999);
    EXPECT_EQ(p.m_renderFlags, 5);
    // Masked, so other flag bits may be set as well. This is the bit the billboard in the
    // character sprite test is given by hand.
    EXPECT_EQ(p.m_flags & 0x200u, 0x200u);
    EXPECT_EQ(p.m_frameInterval, 4);
    EXPECT_EQ(p.m_alpha, 0.0f);
    EXPECT_EQ(p.m_ring[0].active, 1);
    EXPECT_EQ(p.m_ring[1].active, 0);
}

}  // namespace
