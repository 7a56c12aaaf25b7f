// The song kinds and their scripts: the wedges' and notes' fades and colours
// (154, 155), the notes' wobbling headings, the hovering note's bob and its
// five passes (156), the falling pieces' drop, landing and fade (157), and
// every effect id of these families launched for its life.
#include <cmath>
#include <string>
#include <vector>

#include "tests/effect/PrimitiveFixture.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tools/writers/SampleFigureEffects.h"

namespace {

// The faces of the last Render in the order they were built, with their colour.
struct Face {
    // The diffuse of the face's first vertex, alpha in the top byte and RGB below it: 0x78FFFFFF
    // is white at alpha 120.
    std::uint32_t colour;
    // True when the destination blend is BLEND_ONE. The tests use it to tell a soft pass from a
    // bright one.
    bool additive;
};

// Drives kinds 154 to 157 from records filled in by hand, so the expected numbers don't depend on
// the random values the scripts choose.
class MelodyKinds : public PrimitiveFixture {
protected:
    // Leaves record 0 as the sole active one, so face counts and fades come from a single record.
    // The life of 1000 lies far beyond the longest run here, 96 ticks.
    CEffectPrimitive& Record(int kind) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 1000;
        for (EffectRing& ring : p.m_ring) ring.active = 0;
        p.m_ring[0].active = 1;
        return p;
    }
    // Copies the faces out of m_tri right after drawing, so a list stays valid when the primitive
    // is drawn again. Their order is the build order, and the tests rely on it to know which pass
    // a face belongs to.
    std::vector<Face> Faces(CEffectPrimitive& p) {
        const int n = Draw(p);
        std::vector<Face> faces;
        for (int i = 0; i < n; ++i)
            faces.push_back({p.m_tri[i].v[0].diffuse, p.m_tri[i].destBlend == BLEND_ONE});
        return faces;
    }
};

// The expected alphas follow from 13 a tick for 15 ticks (195), a hold through age 20, then 3 a
// tick off. 195 / 3 is 65 ticks, so age 85 gives exactly 0 and the record stays on until the next
// tick takes it below 0.
TEST_F(MelodyKinds, WedgesBrightenHoldFadeAndSwitchOff) {
    CEffectPrimitive& p = Record(154);
    const struct {
        int age, alpha;
    } steps[] = {{1, 13}, {15, 195}, {20, 195}, {21, 192}, {85, 0}};
    // The age carries over from step to step, so going from the row for age 1 to the row for age
    // 15 runs 14 more ticks on the same primitive.
    int age = 0;
    for (const auto& s : steps) {
        while (age < s.age) {
            p.OnProcess();
            ++age;
        }
        EXPECT_EQ(p.m_ring[0].alpha, s.alpha) << "age " << s.age;
    }
    EXPECT_EQ(p.m_ring[0].active, 1) << "0 is not yet below 0";
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].active, 0) << "off at age 86";
    // The alpha is raised again so that the empty draw can be due to the active flag alone and not
    // to a faded alpha.
    p.m_ring[0].alpha = 100;
    EXPECT_EQ(Draw(p), 0) << "a switched-off record is not drawn";
}

TEST_F(MelodyKinds, WedgesAreDrawnSoftThenBrightInTheirVariantsColours) {
    // Variants 0 and 1 have colours of their own. 9 stands for a number outside the table and is
    // expected to come out white, as 2 does.
    const struct {
        int variant;
        std::uint32_t soft, main;
    } colours[] = {{0, 0xFFFFFF, 0x1919FF}, {1, 0xFF59B6, 0xFF1919}, {2, 0xFFFFFF, 0xFFFFFF}, {9, 0xFFFFFF, 0xFFFFFF}};
    for (const auto& c : colours) {
        CEffectPrimitive& p = Record(154);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[0] = static_cast<std::uint8_t>(c.variant);
        ring.segValue[0] = 50.0f;
        ring.height = 5.0f;
        ring.alpha = 195;
        const std::vector<Face> f = Faces(p);
        ASSERT_EQ(f.size(), 8u) << "two wedges, two passes, two faces each";
        for (int i = 0; i < 8; ++i) {
            // Faces come in pairs, soft then main, for one wedge after the other. Face 5 gives 5 /
            // 2 = 2, which is even, so it belongs to the second wedge's soft pass.
            const bool main = (i / 2) % 2 == 1;
            EXPECT_EQ(f[i].additive, main) << i;
            EXPECT_EQ(f[i].colour & 0xFFFFFF, main ? c.main : c.soft) << c.variant << " " << i;
            // The soft pass takes a quarter of the alpha with the fraction dropped: 195 / 4 is 48.
            EXPECT_EQ(f[i].colour >> 24, main ? 195u : 48u) << i;
        }
    }
    // A dim wedge's soft pass has alpha 0; an alpha above 255 is held at 255.
    const struct {
        int alpha;
        std::uint32_t soft, main;
    } alphas[] = {{3, 0, 3}, {4, 1, 4}, {300, 63, 255}};
    // The row for 300 fixes the order of the two operations. The alpha is held at 255 first and
    // then quartered to 63; quartering 300 directly would give 75.
    for (const auto& a : alphas) {
        CEffectPrimitive& p = Record(154);
        p.m_ring[0].segValue[0] = 50.0f;
        p.m_ring[0].alpha = static_cast<std::int16_t>(a.alpha);
        const std::vector<Face> f = Faces(p);
        ASSERT_EQ(f.size(), 8u);
        EXPECT_EQ(f[0].colour >> 24, a.soft) << a.alpha;
        EXPECT_EQ(f[2].colour >> 24, a.main) << a.alpha;
    }
}

// Covers the turn of a note's heading, the choice of a new target once the old one counts as
// reached, and the alpha of both notes over the record's life.
TEST_F(MelodyKinds, NotesWobbleTowardsTheirTargetsAndFade) {
    // Heading (current, target) -> current after a tick and whether a new target was taken.
    const struct {
        float current, target, after;
        bool retarget;
    } headings[] = {{350.0f, 10.0f, 352.0f, true},  {100.0f, 90.0f, 98.0f, false}, {91.0f, 90.0f, 89.0f, true},
                    {10.0f, 300.0f, 8.0f, false},   {20.0f, 30.0f, 22.0f, false},  {29.0f, 30.0f, 31.0f, true}};
    // The heading moves 2 degrees a tick, the short way round: 350 climbs towards 10, and 10 goes
    // down towards 300. A step may pass the target, as 91 does going to 89 for a target of 90. The
    // first row also expects a new target, although 352 is still short of 10 across the zero.
    for (const auto& h : headings) {
        CEffectPrimitive& p = Record(155);
        float* v = p.m_ring[0].segValue;
        v[0] = 0.0f;
        v[2] = h.current;
        v[1] = h.target;
        // The other angle starts on its own target, so it plays no part in what is checked here.
        v[3] = v[4] = 180.0f;
        p.OnProcess();
        EXPECT_EQ(v[2], h.after) << h.current << " -> " << h.target;
        // The new target is random, so its range is checked and not its value. With v[0] at 0 it
        // lies within 45 degrees on either side, which after wrapping means 0 to 45 or 315 and up.
        if (h.retarget) EXPECT_TRUE(v[1] >= 0.0f && (v[1] <= 45.0f || v[1] >= 315.0f)) << v[1];
        else EXPECT_EQ(v[1], h.target);
    }
    // The notes brighten to 225 over ages 1-9, hold until 20, fade by 3 and switch off at age 96.
    CEffectPrimitive& p = Record(155);
    const float* v = p.m_ring[0].segValue;
    // Nine ticks of 25 make 225. The loops below continue the same age count: 12 more ticks reach
    // age 21 and the first loss of 3, and 74 more reach age 95, where 225 - 75 * 3 is 0. As with
    // the wedges, 0 still counts as on.
    for (int i = 0; i < 9; ++i) p.OnProcess();
    EXPECT_EQ(v[12], 225.0f);
    EXPECT_EQ(v[13], 225.0f);
    for (int i = 9; i < 21; ++i) p.OnProcess();
    EXPECT_EQ(v[12], 222.0f);
    for (int i = 21; i < 95; ++i) p.OnProcess();
    EXPECT_EQ(p.m_ring[0].active, 1);
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].active, 0) << "off at age 96";
}

// With a height of 1 as the speed, one tick's movement equals the table's sine or cosine, so the
// positions can be compared with the trig tables directly.
TEST_F(MelodyKinds, NotesDriftByTheirSpeedAndAreDrawnInTwoPasses) {
    CEffectPrimitive& p = Record(155);
    EffectRing& ring = p.m_ring[0];
    ring.height = 1.0f;
    ring.radius = 4.0f;
    float* v = ring.segValue;
    // Note A heads along +x (target far off), note B along +z; both climb at 180.
    v[0] = v[1] = 90.0f, v[2] = 0.0f, v[3] = v[4] = 180.0f;
    // Note B uses the next five slots in the same layout as note A. Its heading 88 turns by 2 to
    // 90, so its whole step goes into z. Note A's position is kept in pos, note B's in pointA.
    v[5] = v[6] = 200.0f, v[7] = 88.0f, v[8] = v[9] = 180.0f;
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.pos.x, g_cosTable[2]);
    EXPECT_FLOAT_EQ(ring.pos.z, g_sinTable[2]);
    EXPECT_FLOAT_EQ(ring.pos.y, -g_sinTable[179]) << "a climb at its target steps down by 1";
    EXPECT_FLOAT_EQ(ring.pointA.z, g_sinTable[90]);
    const struct {
        int variant;
        std::uint32_t main;
    } colours[] = {{0, 0x3232FF}, {1, 0xFF3232}, {4, 0xFFFFFF}};
    for (const auto& c : colours) {
        ring.segDone[0] = static_cast<std::uint8_t>(c.variant);
        // 2.9 checks that the alpha is cut to a whole number, 2, and 300 that it is held at 255.
        v[12] = 2.9f;
        v[13] = 300.0f;
        const std::vector<Face> f = Faces(p);
        ASSERT_EQ(f.size(), 8u);
        // One entry per pair of faces: note A soft and main, then note B soft and main. The notes'
        // soft pass takes a third of the alpha where the wedges take a quarter, so 2 becomes 0 and
        // the held 255 becomes 85.
        const std::uint32_t expected[4] = {0x00FFFFFF, 2u << 24 | c.main, 85u << 24 | 0xFFFFFF, 255u << 24 | c.main};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(f[i].colour, expected[i / 2]) << c.variant << " " << i;
    }
}

// Checks the bob around a base height, the wrap of the breathing phase, and the colours and blends
// of the five passes.
TEST_F(MelodyKinds, TheHoveringNoteBobsBreathesAndShinesInFivePasses) {
    m_effect.m_pos = {10.0f, -20.0f, 5.0f};
    const struct {
        int before, centreY;
    } bobs[] = {{89, -23}, {269, -29}, {359, -26}};
    // The angle steps by 1 before it is used, so 89 is drawn at 90, the sine's peak. The base lies
    // 6 above the effect, -20 - 6 = -26, as smaller y is higher. The bob adds 3 times the sine:
    // -23 at 90, -29 at 270 and -26 at the full turn.
    for (const auto& b : bobs) {
        CEffectPrimitive& p = Record(156);
        p.m_ring[0].startAngle = static_cast<std::int16_t>(b.before);
        p.OnProcess();
        EXPECT_FLOAT_EQ(p.m_ring[0].pointA.y, static_cast<float>(b.centreY)) << b.before;
        EXPECT_EQ(p.m_ring[0].pointA.x, 10.0f);
        EXPECT_EQ(p.m_ring[0].pos.y, -26.0f);
    }
    CEffectPrimitive& p = Record(156);
    p.m_ring[0].segValue[8] = 355.0f;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].segValue[8], 0.0f) << "the breathing phase wraps at 360";
    for (int blue : {0, 1}) {
        EffectRing& ring = p.m_ring[0];
        ring.radius = 6.0f;
        ring.arc = 45;
        ring.alpha = 120;
        ring.segDone[1] = static_cast<std::uint8_t>(blue);
        const std::vector<Face> f = Faces(p);
        ASSERT_EQ(f.size(), 10u);
        EXPECT_EQ(f[0].colour, 0x78FFFFFFu);
        EXPECT_FALSE(f[0].additive);
        // After the two faces of the plain white pass come four additive passes at half the alpha,
        // 120 / 2 = 60 or 0x3C. The blue flag changes just these; the first pass stays white.
        for (int i = 2; i < 10; ++i) {
            EXPECT_TRUE(f[i].additive);
            EXPECT_EQ(f[i].colour, blue ? 0x3C0505FFu : 0x3CFFFFFFu) << i;
        }
    }
    p.m_ring[0].alpha = 0;
    EXPECT_EQ(Draw(p), 0);
}

// Follows one piece from its drop to its switching off, then checks where a piece stands and how
// its shade is drawn.
TEST_F(MelodyKinds, PiecesFallLandFadeAndSwitchOff) {
    CEffectPrimitive& p = Record(157);
    EffectRing& ring = p.m_ring[0];
    ring.pointA.y = -60.0f;
    ring.height = 3.0f;
    ring.segValue[0] = 0.0f;
    // An arbitrary angle: with the distance in segValue[0] at 0 it must not move the piece off the
    // centre, which the checks on x and z below confirm.
    ring.arc = 123;
    // 60 units at 3 a tick take 20 ticks, so after 19 the piece is still 3 above the ground.
    for (int i = 0; i < 19; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.pointA.y, -3.0f);
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.pointA.y, 0.0f) << "on the ground at its 20th tick";
    EXPECT_EQ(ring.alpha, 225);
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 210) << "fading from the next one";
    EXPECT_EQ(ring.pointA.x, 0.0f) << "distance 0: straight onto the primitive";
    EXPECT_EQ(ring.pointA.z, 0.0f);
    // The fade takes 15 a tick from 225, so the 15th tick after landing leaves exactly 0 with the
    // record still on, and the 16th goes below 0.
    for (int i = 0; i < 14; ++i) p.OnProcess();
    EXPECT_EQ(ring.active, 1);
    p.OnProcess();
    EXPECT_EQ(ring.active, 0) << "off 16 ticks after landing";

    // A piece at a distance sits on its circle; its shade colours the piece, the halo is red.
    const struct {
        int shade;
        std::size_t faces;
        std::uint32_t piece;
    } shades[] = {{0, 4, 0xFFFFFF}, {1, 4, 0xFFA0A0}, {2, 4, 0xFF5A5A}, {3, 2, 0}};
    for (const auto& s : shades) {
        CEffectPrimitive& q = Record(157);
        q.m_ring[0].segValue[0] = 20.0f;
        q.m_ring[0].arc = 90;
        q.m_ring[0].pointA.y = -70.0f;
        q.m_ring[0].radius = 8.0f;
        q.m_ring[0].segDone[0] = static_cast<std::uint8_t>(s.shade);
        // One tick places the piece at distance 20 in direction 90, that is along z, and gives it
        // the alpha of 25 expected below.
        q.OnProcess();
        EXPECT_NEAR(q.m_ring[0].pointA.x, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(q.m_ring[0].pointA.z, 20.0f);
        const std::vector<Face> f = Faces(q);
        ASSERT_EQ(f.size(), s.faces) << s.shade;
        // Shade 3 has no piece colour and draws the halo's two faces alone. The halo is built
        // last, so back() finds it in both cases.
        if (s.faces == 4) {
            EXPECT_EQ(f[0].colour, 25u << 24 | s.piece);
        }
        EXPECT_EQ(f.back().colour, 25u << 24 | 0xFF0101u);
        for (const Face& face : f) EXPECT_TRUE(face.additive);
    }
}

// The scripts.

class MelodyScripts : public ScriptFamilyTest {};

// A renderer with no device as g_renderer while it lives, and a view 200 units back.
struct DeviceFreeRenderer {
    DeviceFreeRenderer() {
        renderer.SetScreenSize(640, 480);
        renderer.SetGuardRect(0, 0, 640, 480);
        // The global points into this object, so it has to stay alive and in place for as long as
        // anything renders through g_renderer.
        g_renderer = &renderer;
        view.MakeTranslation(0.0f, 0.0f, 200.0f);
    }
    // Sets the global to null and does not bring back an earlier renderer, so two of these must
    // not be nested.
    ~DeviceFreeRenderer() { g_renderer = nullptr; }
    CRenderer renderer{PF_8888, nullptr};
    C3dMatrix view;
};

// Owner and target differ in x alone, so the direction is 0 and shows directly in the tilts and
// headings.
TEST_F(MelodyScripts, WedgesAndNotesHeadForTheTarget) {
    owner.m_pos = {5.0f, -2.0f, 5.0f};
    auto effect = Make(854, -1);
    effect->m_target = {40.0f, -2.0f, 5.0f};  // straight ahead along +x
    const std::vector<int> frames = SpawnFrames(*effect, 40);
    EXPECT_EQ(frames, (std::vector<int>{0, 10, 20}));
    ASSERT_EQ(OfKind(154).size(), 1u);
    ASSERT_EQ(OfKind(155).size(), 6u) << "two note textures on each of three frames";
    const CEffectPrimitive& wedge = *OfKind(154)[0];
    EXPECT_EQ(wedge.m_ring[0].tilt, 0);
    EXPECT_EQ(wedge.m_ring[0].segValue[0], 50.0f);
    EXPECT_EQ(wedge.m_renderFlags, 5);
    EXPECT_EQ(wedge.m_life, 300);
    for (const CEffectPrimitive* note : OfKind(155)) {
        const EffectRing& ring = note->m_ring[0];
        EXPECT_EQ(ring.tilt, 0);
        // Slots 1 and 2 hold note A's target and current heading, 6 and 7 those of note B. Within
        // 45 degrees of direction 0 means up to 45 or from 315.
        for (int k : {1, 2, 6, 7}) EXPECT_TRUE(ring.segValue[k] <= 45.0f || ring.segValue[k] >= 315.0f) << k;
        EXPECT_TRUE(ring.height >= 0.8f && ring.height <= 1.0001f);
        EXPECT_TRUE(ring.radius >= 3.0f && ring.radius <= 5.0001f);
        // 3 above the owner's height of -2.
        EXPECT_EQ(ring.pos.y, -5.0f);
        EXPECT_EQ(ring.segDone[0], 0);
    }
    Clear();
    auto white = Make(863, -1);
    SpawnFrames(*white, 30);
    ASSERT_EQ(OfKind(154).size(), 1u);
    EXPECT_TRUE(OfKind(155).empty()) << "863 has no notes";
    // Variant 2 is the one drawn white in both passes.
    EXPECT_EQ(OfKind(154)[0]->m_ring[0].segDone[0], 2);
}

TEST_F(MelodyScripts, TheHoveringNoteAndTheRainOfPieces) {
    owner.m_pos = {1.0f, -4.0f, 2.0f};
    for (int id : {856, 860}) {
        Clear();
        auto effect = Make(id, -1);
        EXPECT_EQ(SpawnFrames(*effect, 5), (std::vector<int>{0}));
        ASSERT_FALSE(OfKind(156).empty()) << id;
        // The base height again lies 6 above the start, -4 - 6 = -10. segDone[1] is the flag that
        // turns the additive passes blue, set for 860 and not for 856.
        const EffectRing& ring = OfKind(156)[0]->m_ring[0];
        EXPECT_EQ(ring.alpha, 120);
        EXPECT_EQ(ring.arc, 45);
        EXPECT_EQ(ring.radius, 6.0f);
        EXPECT_EQ(ring.pos.y, -10.0f);
        EXPECT_EQ(ring.segDone[1], id == 860 ? 1 : 0);
    }
    Clear();
    auto rain = Make(857, -1);
    // One spawn every tenth frame, from 0 to 990, makes 100 within the 999 frames.
    const std::vector<int> frames = SpawnFrames(*rain, 999);
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(frames.back(), 990);
    ASSERT_FALSE(OfKind(157).empty());
    // These ranges bound the fall: 60 units at 3 a tick take 20 ticks, 80 units at 2.5 take 32.
    // The shade stays below 3, so a piece is drawn as well as its halo.
    for (const EffectRing& ring : OfKind(157)[0]->m_ring) {
        EXPECT_EQ(ring.active, 1);
        EXPECT_TRUE(ring.pointA.y >= -80.0f && ring.pointA.y <= -60.0f);
        EXPECT_TRUE(ring.height >= 2.5f && ring.height <= 3.0001f);
        EXPECT_TRUE(ring.segValue[0] >= 0.0f && ring.segValue[0] <= 32.0f);
        EXPECT_LT(ring.segDone[0], 3);
    }
    // Effect 944 plays its crash once, on its second frame, and drops stones until its end.
    Clear();
    auto stones = Make(944, -1);
    EXPECT_EQ(SpawnFrames(*stones, 99).size(), 10u);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\매직 크래쉬.wav"}));
    // Ties the script to the sample data: a wave it plays must also be in the list of the sample's
    // effect waves.
    for (const std::string& wave : Waves()) {
        bool listed = false;
        for (const std::string& name : SampleFigureEffectWaves()) listed = listed || name == wave;
        EXPECT_TRUE(listed) << wave;
    }
}

// Every id of these families, for its life (at most 1100 steps) with its primitives, drawn each step.
TEST_F(MelodyScripts, EveryIdOfTheFamiliesRunsItsLifeWithoutNaN) {
    DeviceFreeRenderer renderer;
    const int ids[] = {851, 852, 853, 866, 868, 870, 872, 874, 876, 878, 915, 916, 917, 918,
                       922, 927, 929, 933, 854, 858, 863, 856, 860, 857, 944};
    owner.m_pos = {3.0f, -2.0f, 4.0f};
    for (int id : ids) {
        Clear();
        auto effect = Make(id, -1);
        effect->m_target = {-20.0f, -2.0f, 30.0f};
        int steps = 0;
        // The step limit is tested first, so an effect that outlives 1100 steps is not processed
        // again after the last counted one.
        while (steps < 1100 && effect->OnProcess()) {
            ++steps;
            for (const auto& object : host.world) {
                auto* p = dynamic_cast<CEffectPrimitive*>(object.get());
                // The world may also hold objects that are not primitives; the cast gives null for
                // those and they are passed over, as are primitives without an owner.
                if (!p || !p->m_owner) continue;
                p->OnProcess();
                // The lists are emptied before each Render so that faces don't pile up over the
                // many steps.
                g_renderer->ClearRenderLists();
                p->Render(renderer.view);
                // Inactive records are checked too. isfinite rejects infinities as well as NaN.
                for (const EffectRing& ring : p->m_ring)
                    ASSERT_TRUE(std::isfinite(ring.pointA.y) && std::isfinite(ring.pos.x)) << id;
                ASSERT_TRUE(std::isfinite(p->m_alpha)) << id;
            }
        }
        // An effect that ended on its first call, or never put anything into the world, would pass
        // the checks above without testing anything.
        EXPECT_GT(steps, 0) << id;
        EXPECT_FALSE(host.world.empty()) << id << " spawned nothing";
    }
}

}  // namespace
