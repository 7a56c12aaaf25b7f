// The last scripts of the ids above 490: the circling boomerangs, the second
// waterfall, the item-picture fields, the blue circles of frame 15, the faint
// sight, the thunderstorm sprite, the light column, the stone wall and the
// three-coloured volley. What each spawns on which frames, the records and
// fields it fills, the files it asks for and the sounds it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Trace.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleEffects.h"
#include "tools/writers/SampleFigureEffects.h"
#include "tools/writers/SampleLateEffects.h"
#include "tools/writers/SampleRadiantEffects.h"
#include "tools/writers/SampleScanEffects.h"
#include "tools/writers/SampleScriptEffects.h"

namespace {

using Probe = EffectScriptProbe;

// Names as the resource manager looks them up.
std::string Folded(std::string name) {
    // Only the bytes 'A' to 'Z' move, by 32, whatever the locale: "Sight.spr" becomes "sight.spr".
    // Names caught from the trace are stored as they were printed, so an expected name has to pass
    // through here before it can equal one.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

// The result is a set because it is compared with the set of traced names: the order of the
// requests and repeated requests for one file make no difference.
std::set<std::string> FoldedSet(std::initializer_list<const char*> names) {
    std::set<std::string> out;
    for (const char* name : names) out.insert(Folded(name));
    return out;
}

// The bound is absolute, 0.001, for values that went through sine, cosine or a division. A NaN on
// either side compares false, so it fails the check instead of slipping through.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The angle a - b in 0 .. 360.
float Turned(float a, float b) {
    // fmod keeps the sign of the difference, so a negative remainder needs one more full turn: 10
    // against 15 gives -5 and then 355, while 370 against 5 gives 365 and then 5.
    const float d = std::fmod(a - b, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Every file the resource manager is asked for fails here (no archive is open) and is traced by name.
class LastScripts : public ScriptFamilyTest {
protected:
    // The base fixture is set up first, then the trace sink is installed, so that what the scripts
    // look up afterwards ends in the set of asked names. The sink holds this fixture's pointer and
    // must not outlive it.
    void SetUp() override {
        ScriptFamilyTest::SetUp();
        g_texMgr.DeleteAll();
        SetTraceSink([this](const std::string& line) {
            static const std::string kMarker = "Can't find file ";
            const std::size_t at = line.find(kMarker);
            if (at == std::string::npos) return;
            // What follows the marker is the name, with any line end cut off, or it would never
            // equal an expected one: "Can't find file effect\stone.bmp" plus a newline is kept as
            // "effect\stone.bmp". Lines without the marker are ignored.
            std::string name = line.substr(at + kMarker.size());
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            asked.insert(name);
        });
        // The expected places below are worked out from this point. Up is negative y, so 8 above
        // the owner is -3 - 8 = -11.
        owner.m_pos = {20.0f, -3.0f, 40.0f};
    }
    void TearDown() override {
        // The sink goes first, since it writes into a member of this fixture and the steps after
        // it may still trace.
        SetTraceSink(nullptr);
        g_texMgr.DeleteAll();
        ScriptFamilyTest::TearDown();
    }
    // Starts the next case of a loop from nothing: the spawned objects, the sounds and the asked
    // names. The texture manager is not emptied here; the loops that compare names again for each
    // case count on a failed file being asked for again.
    void ClearAll() {
        Clear();
        asked.clear();
    }
    // Steps the effect until it ends or the cap; the steps run.
    static int RunOut(CEffect& e, int cap) {
        // The step on which the effect reports its end is counted too. A result equal to the cap
        // therefore means that the effect ended on the last step or is still alive.
        int steps = 0;
        while (steps < cap) {
            ++steps;
            if (!e.OnProcess()) break;
        }
        return steps;
    }

    // Names of the files that could not be found since the last ClearAll, spelled as in the trace.
    std::set<std::string> asked;
};

TEST_F(LastScripts, BoomerangsCircleOutEveryThirdFrameUpToFive) {
    auto e = Make(520, -1);
    // Twenty frames reach past 15, where a sixth shield would appear if the limit of five did not
    // hold.
    EXPECT_EQ(SpawnFrames(*e, 20), (std::vector<int>{0, 3, 6, 9, 12}));
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\cru_shield boomerang.wav"});
    EXPECT_EQ(asked, FoldedSet({"effect\\shield_boomerang.bmp"}));
    const auto shields = OfKind(116);
    ASSERT_EQ(shields.size(), 5u);
    // The start angle differs from run to run, so its value is checked by range and by the place
    // derived from it. The set then shows that the five do not all share one angle.
    std::set<int> angles;
    for (const CEffectPrimitive* p : shields) {
        EXPECT_EQ(p->m_texCount, 1);
        EXPECT_EQ(p->m_renderFlags, 5);
        EXPECT_EQ(p->m_life, 100);
        EXPECT_EQ(p->m_size, 0.0f);
        const EffectRing& r = p->m_ring[0];
        // On, age, alpha, spin, picture index and draw mode.
        EXPECT_EQ((std::vector<int>{r.active, r.age, r.alpha, r.arc, r.segDone[0], r.segDone[2]}),
                  (std::vector<int>{1, 0, 25, 0, 0, 0}));
        EXPECT_EQ(r.radius, 5.0f);
        EXPECT_EQ(r.segValue[1], 2.5f);
        const int a = r.startAngle;
        ASSERT_TRUE(a >= 0 && a < 360) << a;
        angles.insert(a);
        // 37.5 from the owner, on the side opposite the start angle, 8 above it.
        EXPECT_TRUE(Near(r.pointA.x, 20.0f - GetCosByDegree(a) * 37.5f)) << r.pointA.x;
        EXPECT_TRUE(Near(r.pointA.z, 40.0f - GetSinByDegree(a) * 37.5f)) << r.pointA.z;
        EXPECT_EQ(r.pointA.y, -11.0f);
        // The records after the first start switched on but with alpha 0, so a new shield has one
        // visible record, the first with its alpha of 25.
        for (int k = 1; k < kRingsPerPrimitive; ++k) {
            EXPECT_EQ(p->m_ring[k].active, 1);
            EXPECT_EQ(p->m_ring[k].alpha, 0);
        }
    }
    EXPECT_GT(angles.size(), 1u);

    // An effect whose life ends earlier makes fewer; the owner's newer place is the start of later ones.
    const struct {
        int life;
        std::size_t shields;
    } lives[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}, {12, 4}, {13, 5}, {300, 5}};
    // A life of n runs the frames 0 to n - 1, so the shields are those of frames 0, 3, 6, 9 and 12
    // below n. A life of 3 stops at frame 2 with one shield, 4 reaches frame 3 and makes the
    // second, 12 stops just short of the fifth and 13 makes it.
    for (const auto& c : lives) {
        ClearAll();
        // The previous round left the owner elsewhere, and the first shield is made from this
        // place.
        owner.m_pos = {20.0f, -3.0f, 40.0f};
        auto shortLived = Make(520, c.life);
        shortLived->OnProcess();
        // Moved after the first step, so the first shield has the old place and the later ones the
        // new: the second stands at -10 - 8 = -18.
        owner.m_pos = {0.0f, -10.0f, 0.0f};
        RunOut(*shortLived, 400);
        ASSERT_EQ(OfKind(116).size(), c.shields) << c.life;
        // With a single shield there is no second one to look at.
        if (c.shields > 1) {
            EXPECT_EQ(OfKind(116)[1]->m_ring[0].pointA.y, -18.0f);
        }
        // The sound belongs to the effect and not to the shield: five shields still play it once.
        EXPECT_EQ(Waves().size(), 1u);
    }
}

TEST_F(LastScripts, WaterfallsOfBothFormsFillTheirRecordsByStrandModeAndSet) {
    struct Case {
        int id;
        std::uint8_t direction;
        int alpha;
        float radius0;      // record k: radius0 + k
        int done2;          // -1: the effect's first parameter
        std::uint8_t done1;
        float zStep;        // record k: origin z = zStep k - 1
        float peaks[4];
        std::set<std::string> textures;
    };
    // Shared by the rows that use the same three pictures. The names are folded once here and
    // copied into each case.
    const std::set<std::string> first = FoldedSet({"effect\\waterfall11.tga", "effect\\waterfall12.tga",
                                                   "effect\\waterfall13.tga"});
    const Case cases[] = {
        {557, 0, 120, 36.0f, 10, 1, 0.25f, {80.0f, 67.0f, 54.0f, 41.0f}, first},
        {558, 1, 120, 36.0f, 10, 1, 0.25f, {80.0f, 67.0f, 54.0f, 41.0f}, first},
        {559, 0, 120, 36.0f, 10, 1, 0.25f, {30.0f, 24.0f, 18.0f, 12.0f}, first},
        {560, 1, 120, 36.0f, 10, 1, 0.25f, {30.0f, 24.0f, 18.0f, 12.0f}, first},
        // Strand mode 10 starts with no fall length.
        {711, 0, 70, 36.0f, 10, 10, 0.25f, {0.0f, 0.0f, 0.0f, 0.0f}, FoldedSet({"effect\\alpha_down.tga"})},
        // The first form shares the spawn: its own alpha, size mode, parameter and fall.
        {349, 0, 80, 36.0f, -1, 0, 1.0f, {80.0f, 67.0f, 54.0f, 41.0f}, first},
        {352, 1, 80, 18.0f, -1, 0, 1.0f, {80.0f, 67.0f, 54.0f, 41.0f}, first},
        {355, 0, 80, 18.0f, -1, 0, 1.0f, {80.0f, 67.0f, 54.0f, 41.0f},
         FoldedSet({"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"})},
    };
    for (const Case& c : cases) {
        ClearAll();
        auto e = Make(c.id, -1);
        // Set before the first step, because the spawn happens on frame 0 and reads it there. Rows
        // with -1 must show this 7 in their records; the others must show their fixed 10 in spite
        // of it.
        e->m_param[0] = 7.0f;
        EXPECT_EQ(SpawnFrames(*e, 4), std::vector<int>{0}) << c.id;
        const auto falls = OfKind(79);
        ASSERT_EQ(falls.size(), 1u) << c.id;
        const CEffectPrimitive& p = *falls[0];
        // The count is 3 for 711 as well, although its row lists one picture name.
        EXPECT_EQ(p.m_texCount, 3) << c.id;
        EXPECT_EQ(p.m_renderFlags, 5) << c.id;
        EXPECT_EQ(p.m_life, e->m_life) << c.id;
        // The first form's spray and the mode-10 wave's scripts ask for their own pictures besides.
        for (const std::string& name : c.textures) EXPECT_TRUE(asked.count(name)) << c.id << " " << name;
        // These four ask for the three pictures and nothing else, so here the whole set is
        // compared and an extra request fails.
        if (c.id >= 557 && c.id <= 560) {
            EXPECT_EQ(asked, c.textures) << c.id;
        }
        if (c.id == 711) {
            EXPECT_FALSE(asked.count(Folded("effect\\waterfall11.tga")));
        }
        // The records differ by their index k alone. With a start of 36 the radii run 36, 37, 38,
        // 39; with a step of 0.25 the origins' z run -1, -0.75, -0.5, -0.25, and with a step of 1
        // they run -1, 0, 1, 2.
        for (int k = 0; k < kRingsPerPrimitive; ++k) {
            const EffectRing& r = p.m_ring[k];
            EXPECT_EQ(r.active, 1);
            EXPECT_EQ(r.age, 0);
            EXPECT_EQ(r.alpha, c.alpha) << c.id;
            EXPECT_EQ(r.segDone[0], c.direction) << c.id;
            EXPECT_EQ(r.radius, c.radius0 + static_cast<float>(k)) << c.id;
            EXPECT_EQ(r.segDone[2], c.done2 < 0 ? 7 : c.done2) << c.id;
            EXPECT_EQ(r.segDone[1], c.done1) << c.id;
            EXPECT_FLOAT_EQ(r.pointA.z, c.zStep * static_cast<float>(k) - 1.0f) << c.id;
            EXPECT_EQ(r.height, c.peaks[k]) << c.id << " record " << k;
            // The segments start 40 apart from zero, the same in each record and for each id:
            // segment 2 holds 80.
            for (int i = 0; i < kRingSegments; ++i) EXPECT_EQ(r.segValue[i], 40.0f * static_cast<float>(i));
        }
    }
}

TEST_F(LastScripts, ItemFieldsSpreadEightyPicturesOnTheGroundByType) {
    const struct {
        int id;
        std::set<std::string> textures;  // the pictures asked for over the 80 primitives
    } cases[] = {
        {573, FoldedSet({"유저인터페이스\\item\\하얀허브.bmp"})},
        {574, FoldedSet({"유저인터페이스\\item\\화이트슬림포션.bmp"})},
        {575, FoldedSet({"유저인터페이스\\item\\화염병.bmp", "유저인터페이스\\item\\염산병.bmp",
                         "유저인터페이스\\item\\알코올.bmp"})},
    };
    for (const auto& c : cases) {
        ClearAll();
        auto e = Make(c.id);
        // All 80 primitives come in the one step of frame 0; the two further steps show that
        // nothing is added.
        EXPECT_EQ(SpawnFrames(*e, 3), std::vector<int>{0}) << c.id;
        const auto items = OfKind(123);
        ASSERT_EQ(items.size(), 80u) << c.id;
        // Type 2 picks one of three bottles per primitive.
        EXPECT_EQ(asked, c.textures) << c.id;
        for (const CEffectPrimitive* p : items) {
            EXPECT_EQ(p->m_texCount, 1);
            ASSERT_NE(p->m_textures, nullptr);
            // The entry is filled even though the file was not found, so a null entry, as in the
            // second half of this test, means that no picture was requested at all.
            EXPECT_NE(p->m_textures[0], nullptr);
            EXPECT_EQ(p->m_renderFlags, 5);
            EXPECT_EQ(p->m_life, 100);
            // The records are scattered one by one, so they are checked against ranges. With the
            // effect at (20, -3, 40), x spans 20 - 80 to 20 + 79 and z spans 40 - 80 to 40 + 79.
            // The height counts from the ground at 0 and not from the owner's -3.
            for (const EffectRing& r : p->m_ring) {
                EXPECT_EQ(r.active, 1);
                EXPECT_EQ(r.age, 0);
                EXPECT_EQ(r.alpha, 0);
                EXPECT_EQ(r.segValue[7], 3.0f);
                EXPECT_EQ(r.startAngle, 50);  // the life less 50
                EXPECT_EQ(r.segDone[0], 0);
                EXPECT_EQ(r.segDone[2], 7);
                EXPECT_TRUE(r.arc >= 0 && r.arc < 360) << r.arc;
                // Within 80 of the effect, lying 5 to 70 above the ground (0 here).
                EXPECT_TRUE(r.pointA.x >= -60.0f && r.pointA.x <= 99.0f) << r.pointA.x;
                EXPECT_TRUE(r.pointA.z >= -40.0f && r.pointA.z <= 119.0f) << r.pointA.z;
                EXPECT_TRUE(r.pointA.y >= -70.0f && r.pointA.y <= -5.0f) << r.pointA.y;
                // The small allowance at the top is for float rounding when the radius is built up
                // to 4.
                EXPECT_TRUE(r.radius >= 3.0f && r.radius <= 4.0f + 1e-5f) << r.radius;
                EXPECT_TRUE(r.segValue[8] >= 0.0f && r.segValue[8] < 360.0f);
            }
        }
    }
    // Type 3 and above load no picture: the entry stays empty, the records are still filled.
    for (int type : {3, 7}) {
        ClearAll();
        auto e = Make(573);
        // The script is called directly to pass a type that the ids above do not use. The effect
        // itself is never stepped, so the single primitive found next comes from this one call.
        Probe::Script573(*e, type);
        ASSERT_EQ(OfKind(123).size(), 1u);
        const CEffectPrimitive& p = *OfKind(123)[0];
        EXPECT_TRUE(asked.empty()) << type;
        EXPECT_EQ(p.m_texCount, 1);
        ASSERT_NE(p.m_textures, nullptr);
        EXPECT_EQ(p.m_textures[0], nullptr);
        for (const EffectRing& r : p.m_ring) {
            EXPECT_EQ(r.active, 1);
            EXPECT_EQ(r.startAngle, 50);
            EXPECT_EQ(r.segDone[2], 7);
        }
    }
}

TEST_F(LastScripts, BlueCirclesComeOnlyAtFrameFifteen) {
    auto e = Make(590, -1);
    // Forty frames leave room for a repeat at frame 30, which must not come.
    EXPECT_EQ(SpawnFrames(*e, 40), std::vector<int>{15});
    EXPECT_EQ(asked, FoldedSet({"effect\\magic_blue.tga"}));
    const auto circles = OfKind(75);
    ASSERT_EQ(circles.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        const CEffectPrimitive& p = *circles[static_cast<std::size_t>(c)];
        EXPECT_EQ(p.m_size, 4.0f);
        EXPECT_EQ(p.m_renderFlags, 5);
        for (int k = 0; k < kRingsPerPrimitive; ++k) {
            const EffectRing& r = p.m_ring[k];
            EXPECT_EQ(r.active, 1);
            EXPECT_EQ(r.age, 0);
            EXPECT_EQ(r.height, 1.5f);
            // The second circle is turned by 45 against the first, so that its records fall
            // between those of the first: 0, 90, 180, 270 and then 45, 135, 225, 315.
            EXPECT_EQ(r.startAngle, 45 * c + 90 * k);
            EXPECT_EQ(r.alpha, 0);
            EXPECT_EQ(r.radius, 2.0f);
            EXPECT_EQ(r.segValue[0], 1.0f);
            EXPECT_EQ(r.segDone[0], 0);
        }
    }
    // An effect that ends before frame 15 makes none.
    for (int life : {15, 16}) {
        ClearAll();
        auto shortLived = Make(590, life);
        RunOut(*shortLived, 100);
        EXPECT_EQ(OfKind(75).size(), life == 15 ? 0u : 2u) << life;
    }
}

TEST_F(LastScripts, TheFaintSightCirclesWithoutAShadow) {
    owner.m_pos = {0.0f, 0.0f, 0.0f};
    auto e = Make(601, -1);
    EXPECT_EQ(SpawnFrames(*e, 5), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(asked, FoldedSet({"이팩트\\Sight.spr", "이팩트\\Sight.act"}));
    const auto lights = OfKind(5);
    ASSERT_EQ(lights.size(), 3u);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const CEffectPrimitive& p = *lights[i];
        // The light of index i was made on frame 2i, and the circle turns -5 degrees a frame: 0,
        // -10 and -20. The index is cast to int first, since the product with -5 would wrap around
        // in an unsigned type.
        const int c = static_cast<int>(i) * 2 * -5;
        EXPECT_EQ(p.m_alpha, 50.0f);
        EXPECT_EQ(p.m_life, 20);
        EXPECT_EQ(p.m_size, 2.5f);
        EXPECT_EQ(p.m_frameInterval, 3);
        EXPECT_EQ(p.m_ownerOffset.y, -20.0f);
        EXPECT_TRUE(Near(p.m_ownerOffset.x, 15.0f * GetSinByDegree(c))) << c;
        EXPECT_TRUE(Near(p.m_ownerOffset.z, -15.0f * GetCosByDegree(c))) << c;
    }
    // One place checked as a plain number, without the degree helpers that the expected values in
    // the loop depend on.
    EXPECT_TRUE(Near(lights[0]->m_ownerOffset.z, -15.0f));
}

TEST_F(LastScripts, TheThunderstormSpriteFollowsTheOwnerForTheEffectsLife) {
    auto e = Make(622);
    const std::size_t before = host.world.size();
    e->OnProcess();
    ASSERT_EQ(OfKind(5).size(), before + 1);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_ThunderStorm.wav"});
    EXPECT_EQ(asked, FoldedSet({"이팩트\\썬더스톰.spr", "이팩트\\썬더스톰.act"}));
    const CEffectPrimitive& p = *OfKind(5)[0];
    EXPECT_EQ(p.m_life, 100);
    // Masked, so that other bits may be set without failing the test; the same bit is wanted in
    // the render flags and in the primitive's own flags.
    EXPECT_EQ(p.m_renderFlags & 0x200, 0x200);
    EXPECT_EQ(p.m_flags & 0x200u, 0x200u);
    EXPECT_EQ(p.m_ownerOffset.y, -4.5f);
    EXPECT_EQ(p.m_frameInterval, 2);
    EXPECT_EQ(p.m_size, 2.5f);
    // Moved after the spawn. The effect's own position has to take over the new place on later
    // steps, while neither a second sprite nor a second sound appears.
    owner.m_pos = {-7.0f, -1.0f, 3.0f};
    for (int step = 0; step < 5; ++step) e->OnProcess();
    EXPECT_EQ(OfKind(5).size(), 1u);
    EXPECT_EQ(Waves().size(), 1u);
    EXPECT_EQ(e->m_pos.x, -7.0f);
    EXPECT_EQ(e->m_pos.z, 3.0f);
}

TEST_F(LastScripts, TheLightColumnRisesFortyWithThreeRecords) {
    auto e = Make(703, -1);
    e->OnProcess();
    ASSERT_EQ(OfKind(129).size(), 1u);
    EXPECT_TRUE(asked.count(Folded("effect\\alpha_upper.tga")));
    const CEffectPrimitive& p = *OfKind(129)[0];
    EXPECT_EQ(p.m_life, e->m_life);
    // The target is overwritten by the script with the top of the column: the effect's own place
    // raised by 40, so y is -3 - 40 = -43. The records then carry the foot in pointB and this top
    // in pointC.
    EXPECT_EQ(e->m_target.x, 20.0f);
    EXPECT_EQ(e->m_target.y, -43.0f);
    EXPECT_EQ(e->m_target.z, 40.0f);
    for (int k = 0; k < 3; ++k) {
        const EffectRing& r = p.m_ring[k];
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.age, 0);
        EXPECT_EQ(r.alpha, 30);
        EXPECT_EQ(r.radius, 0.0f);
        // The heights are 3, 3.5 and 4, and each is also kept in the first segment value.
        EXPECT_EQ(r.height, 0.5f * static_cast<float>(k) + 3.0f);
        EXPECT_EQ(r.segValue[0], r.height);
        EXPECT_EQ(r.startAngle, 25 * k);
        EXPECT_EQ(r.segDone[0], 0);
        EXPECT_EQ(r.pointB.y, -3.0f);
        EXPECT_EQ(r.pointC.x, 20.0f);
        EXPECT_EQ(r.pointC.y, -43.0f);
    }
    // The column fills three records and leaves the last one switched off, unlike the cloud column
    // below, which uses them all.
    EXPECT_EQ(p.m_ring[3].active, 0);
    // Later frames add no column.
    e->OnProcess();
    EXPECT_EQ(OfKind(129).size(), 1u);

    // The cloud column it shares its start with: four records, the last ahead, its own rise.
    ClearAll();
    auto cloud = Make(324, -1);
    cloud->OnProcess();
    ASSERT_EQ(OfKind(66).size(), 1u);
    const CEffectPrimitive& c = *OfKind(66)[0];
    // This column leans: its top is 15 less in x and z than the owner's place and 60 higher,
    // giving 20 - 15 = 5, -3 - 60 = -63 and 40 - 15 = 25.
    EXPECT_EQ(cloud->m_target.x, 5.0f);
    EXPECT_EQ(cloud->m_target.y, -63.0f);
    EXPECT_EQ(cloud->m_target.z, 25.0f);
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EXPECT_EQ(c.m_ring[k].active, 1);
        EXPECT_EQ(c.m_ring[k].age, k == 3 ? 180 : 0);
        EXPECT_EQ(c.m_ring[k].alpha, 25);
        EXPECT_EQ(c.m_ring[k].segDone[0], 10);
        EXPECT_EQ(c.m_ring[k].pointC.y, -63.0f);
    }
}

TEST_F(LastScripts, TheStoneWallKeepsItsEffectFor9999Frames) {
    auto e = Make(732, -1);
    e->OnProcess();
    // Read after the first step, because it is the script that replaces the life the effect was
    // made with.
    EXPECT_EQ(e->m_life, 9999);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_icewall.wav"});
    EXPECT_EQ(asked, FoldedSet({"effect\\stone.bmp"}));
    const auto pillars = OfKind(9);
    ASSERT_EQ(pillars.size(), 3u);
    for (const CEffectPrimitive* p : pillars) {
        EXPECT_EQ(p->m_life, 9999);
        // The fade takes the last 10 frames of the life: 9999 - 10.
        EXPECT_EQ(p->m_fadeOutStart, 9989);
        EXPECT_EQ(p->m_size, 2.5f);
        EXPECT_EQ(p->m_ownerOffset.y, 30.0f);
        EXPECT_TRUE(p->m_pitch >= 87.0f && p->m_pitch <= 92.0f) << p->m_pitch;
    }
    // Still alive long past the table's life; it ends at its 9999th frame.
    EXPECT_EQ(RunOut(*e, 500), 500);
    EXPECT_EQ(OfKind(9).size(), 3u);
    // Jumps close to the end instead of stepping there. Frames count from 0, so the first step
    // runs frame 9997 and lives on, and the second runs frame 9998, the 9999th, and reports the
    // end.
    e->m_frame = 9997;
    EXPECT_TRUE(e->OnProcess());
    EXPECT_FALSE(e->OnProcess());
}

TEST_F(LastScripts, TheVolleyFliesThreeColouredFoursTurnedApart) {
    auto e = Make(751, -1);
    // Straight ahead in z at a distance of 50, which makes the speed easy to check: 50 over a life
    // of 20 frames is 2.5, stored with a minus sign.
    e->m_target = {20.0f, -3.0f, 90.0f};
    // Three volleys start 6 frames apart, at 0, 6 and 12, and each fires on four frames in a row.
    // Two frames without a ball lie between them.
    EXPECT_EQ(SpawnFrames(*e, 20), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
    ASSERT_EQ(host.waves.size(), 1u);
    EXPECT_EQ(host.waves[0].file, "effect\\EF_FireBall.wav");
    EXPECT_EQ(host.waves[0].offset.x, 0.0f);
    EXPECT_EQ(host.waves[0].offset.y, 0.0f);
    EXPECT_EQ(host.waves[0].offset.z, 0.0f);
    EXPECT_EQ(asked, FoldedSet({"이팩트\\fireball.spr", "이팩트\\fireball.act"}));
    const auto balls = OfKind(5);
    ASSERT_EQ(balls.size(), 12u);
    const int colours[3][3] = {{155, 155, 255}, {155, 255, 155}, {255, 155, 155}};
    const float turns[3] = {0.0f, 5.0f, 355.0f};  // the heading is minus the aim
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const CEffectPrimitive& p = *balls[i];
        // The balls are taken in the order they were made, so a division by 4 gives the volley and
        // the remainder the shot. Ball 6 is shot 2 of volley 1: green, with alpha 200 - 80 = 120.
        const std::size_t volley = i / 4, shot = i % 4;
        EXPECT_EQ(p.m_red, colours[volley][0]) << i;
        EXPECT_EQ(p.m_green, colours[volley][1]) << i;
        EXPECT_EQ(p.m_blue, colours[volley][2]) << i;
        EXPECT_EQ(p.m_alpha, 200.0f - 40.0f * static_cast<float>(shot)) << i;
        EXPECT_EQ(p.m_life, 20);
        EXPECT_EQ(p.m_size, 1.0f);
        EXPECT_EQ(p.m_frameInterval, 1);
        EXPECT_EQ(p.m_flags & 0x120u, 0x120u);
        EXPECT_EQ(p.m_ownerOffset.y, -15.0f);
        EXPECT_TRUE(Near(p.m_speed, -2.5f)) << p.m_speed;
        // Compared with the first ball and not with a fixed heading, so what counts is the turn
        // between volleys: none, 5 degrees one way, and 5 the other, which reads as 355.
        EXPECT_TRUE(Near(Turned(p.m_heading, balls[0]->m_heading), turns[volley])) << i << " " << p.m_heading;
        EXPECT_TRUE(p.m_angle >= 0.0f && p.m_angle < 360.0f) << p.m_angle;
    }
    // A target on the effect's own spot: no distance to cover, a defined aim.
    ClearAll();
    auto still = Make(751, -1);
    still->m_target = still->m_pos;
    SpawnFrames(*still, 20);
    ASSERT_EQ(OfKind(5).size(), 12u);
    for (const CEffectPrimitive* p : OfKind(5)) {
        // Exactly zero, since it is a distance of 0 spread over the life.
        EXPECT_EQ(p->m_speed, 0.0f);
        EXPECT_TRUE(std::isfinite(p->m_heading) && std::isfinite(p->m_angle));
        for (float v : p->m_matrix) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(LastScripts, TheSampleDataHoldsEveryFileAndSoundTheyAskFor) {
    std::set<std::string> sample;
    // The makers share one signature, so their names can stand in one list and be called in turn.
    // Their paths are folded, as the names to be looked up in the set are.
    for (const auto& make : {MakeSampleEffectFiles, MakeSampleScriptEffectFiles, MakeSampleEffectFamilyFiles,
                             MakeLateEffectFiles, MakeSampleScanEffectFiles, MakeSampleFigureEffectFiles,
                             MakeSampleRadiantEffectFiles})
        for (const auto& file : make()) sample.insert(Folded(file.first));
    std::set<std::string> waves;
    for (int id : {520, 557, 558, 559, 560, 711, 573, 574, 575, 590, 601, 622, 703, 732, 751}) {
        // The plain Clear is meant here: it drops the objects and sounds but keeps the asked
        // names, which have to gather over all the ids. The sounds are therefore copied out after
        // each run.
        Clear();
        auto e = Make(id, -1);
        e->m_target = {60.0f, -3.0f, 10.0f};
        // Forty steps reach past the latest first spawn among these ids, frame 15 of 590, so each
        // script gets to ask for its files.
        RunOut(*e, 40);
        for (const std::string& wave : Waves()) waves.insert(wave);
    }
    auto e = Make(573);
    Probe::Script573(*e, 3);
    // The watch sees the new pictures, sprites and sounds.
    for (const char* name : {"effect\\shield_boomerang.bmp", "effect\\alpha_down.tga", "effect\\alpha_upper.tga",
                             "유저인터페이스\\item\\하얀허브.bmp", "이팩트\\썬더스톰.spr", "effect\\stone.bmp",
                             "이팩트\\fireball.act"})
        EXPECT_TRUE(asked.count(Folded(name))) << name;
    EXPECT_TRUE(waves.count("effect\\EF_ThunderStorm.wav"));
    for (const std::string& name : asked) {
        // The request lacks the top folder that the sample paths have, and the extension decides
        // it: "effect\stone.bmp" is looked up as "texture\effect\stone.bmp", a .spr or .act under
        // "sprite\".
        const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        const char* folder = ext == ".spr" || ext == ".act" ? "sprite\\" : "texture\\";
        EXPECT_TRUE(sample.count(folder + name)) << "not in the sample data: " << name;
    }
    // Sounds are noted as the script spells them, capitals included, so they are folded here,
    // unlike the asked names.
    for (const std::string& wave : waves) EXPECT_TRUE(sample.count(Folded("wav\\" + wave))) << wave;
}

}  // namespace
