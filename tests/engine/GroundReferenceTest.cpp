// The ground build and its height ranges against a plain reference
// (tests/engine/GroundReference.h) on seeded random maps: extreme heights,
// +-0, level plateaus and tiled slopes, walls, shared and missing surfaces,
// lightmaps on and off. Every field the build writes is compared bit for bit,
// and so is what the ground answers of its cells and of the attribute cells.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "engine/scene/3dAttr.h"
#include "tests/engine/GroundReference.h"
#include "tests/engine/RandomMaps.h"

namespace {

// Gathers the mismatches of one map, so that a seed ends in a single test failure. count takes in
// each mismatch, while text keeps just the first four, which leaves the message readable when a
// whole map differs.
struct Diff {
    std::ostringstream text;
    int count = 0;
    template <class A, class B>
    void Check(bool same, const std::string& what, const A& program, const B& reference) {
        if (same) return;
        if (count++ < 4) text << what << ": program " << program << ", reference " << reference << "\n";
    }
    // Compares the stored bits instead of the values, so +0 and -0 differ here although == would
    // call them equal.
    void Bits(float program, float reference, const std::string& what) {
        Check(ref::Bits(program) == ref::Bits(reference), what, program, reference);
    }
    // Ranges: the same number (a zero's sign, which the order of equal values decides, apart).
    void Value(float program, float reference, const std::string& what) {
        // NaN is not equal to itself, so two NaNs need their own test to pass as the same result.
        Check(program == reference || (std::isnan(program) && std::isnan(reference)), what, program, reference);
    }
};

std::string At(const char* what, int x, int z) {
    return std::string(what) + " (" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

// The ground links cells, surfaces and lightmaps by pointer while the reference uses indices with
// -1 for none, so pointers are turned into indices before they are compared.
void CompareBuild(const CGround& ground, const ref::Ground& want, Diff& d) {
    const GroundSurface* first = ground.Surfaces().data();
    // The distance from the first surface is the index: a pointer to first + 7 gives 7, and null
    // gives -1. It holds only for pointers into this one array.
    const auto index = [&](const GroundSurface* s) { return s ? static_cast<int>(s - first) : -1; };
    d.Check(ground.Surfaces().size() == want.surfaces.size(), "surface count", ground.Surfaces().size(),
            want.surfaces.size());
    // The loops below use the same index on both sides, so with unequal counts they could read
    // past the end of the shorter array.
    if (ground.Surfaces().size() != want.surfaces.size()) return;
    for (int z = 0; z < want.height; ++z)
        for (int x = 0; x < want.width; ++x) {
            const GroundCell& c = *ground.Cell(x, z);
            const ref::Cell& r = *want.At(x, z);
            for (int k = 0; k < 4; ++k) d.Bits(c.height[k], r.height[k], At("height", x, z));
            d.Check(index(c.top) == r.top, At("top", x, z), index(c.top), r.top);
            d.Check(index(c.front) == r.front, At("front wall", x, z), index(c.front), r.front);
            d.Check(index(c.right) == r.right, At("right wall", x, z), index(c.right), r.right);
            d.Check(c.lastFrame == 0xFFFFFFFFu, At("last frame", x, z), c.lastFrame, 0xFFFFFFFFu);
            // The unary plus turns the byte into an int; a stream would otherwise print it as a
            // character.
            for (int k = 0; k < 3; ++k) d.Check(c.colour[k] == r.colour[k], At("cell colour", x, z), +c.colour[k], +r.colour[k]);
            if (c.top && r.top >= 0) {
                float scratch[4];
                const float* y = c.TopHeights(scratch);
                for (int k = 0; k < 4; ++k) d.Bits(y[k], want.surfaces[static_cast<std::size_t>(r.top)].v[k].y, At("top height", x, z));
            }
            std::uint8_t rgb[3], rgbWant[3];
            // World position of the middle of cell x. The map is centred on the origin with width
            // / 2 in whole cells: at width 13, column 0 lies at (0 - 6 + 0.5) * zoom = -5.5 *
            // zoom.
            const float wx = (static_cast<float>(x - want.width / 2) + 0.5f) * want.zoom;
            const float wz = (static_cast<float>(z - want.height / 2) + 0.5f) * want.zoom;
            ground.GetCellColour(wx, wz, rgb);
            want.CellColour(wx, wz, rgbWant);
            for (int k = 0; k < 3; ++k) d.Check(rgb[k] == rgbWant[k], At("colour under", x, z), +rgb[k], +rgbWant[k]);
        }
    // Points far off the map, and NaN, lie outside it.
    for (const float far : {ref::kNaN, ref::kInf, -1e30f, 1e30f, -3e9f}) {
        // The prefetch has no result to compare; the call must merely return for coordinates that
        // fit no cell.
        ground.PrefetchCellColours(far, far);
        for (const C3dVector& p : {C3dVector(far, 0, 0), C3dVector(0, 0, far)}) {
            std::uint8_t rgb[3] = {};
            ground.GetCellColour(p.x, p.z, rgb);
            d.Check(rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255, "colour far off", +rgb[0], 255);
        }
    }
    const GroundLightmapInfo* infos = ground.Lightmaps().infos.data();
    for (std::size_t i = 0; i < want.surfaces.size(); ++i) {
        const GroundSurface& s = ground.Surfaces()[i];
        const ref::Surface& r = want.surfaces[i];
        const std::string at = "surface " + std::to_string(i);
        for (int k = 0; k < 4; ++k) {
            d.Bits(s.v[k].pos.x, r.v[k].x, at + " x");
            d.Bits(s.v[k].pos.y, r.v[k].y, at + " y");
            d.Bits(s.v[k].pos.z, r.v[k].z, at + " z");
            d.Check(s.v[k].colour == r.v[k].colour, at + " colour " + std::to_string(k), s.v[k].colour, r.v[k].colour);
            d.Bits(s.v[k].u, r.v[k].u, at + " u");
            d.Bits(s.v[k].v, r.v[k].v, at + " v");
        }
        d.Check(s.texture == r.texture, at + " texture", s.texture, r.texture);
        const int lightmap = s.lightmap ? static_cast<int>(s.lightmap - infos) : -1;
        d.Check(lightmap == r.lightmap, at + " lightmap", lightmap, r.lightmap);
        d.Check(s.gndColour == r.gndColour, at + " file colour", s.gndColour, r.gndColour);
        d.Check(s.covered == 0, at + " covered", s.covered, 0);
    }
    const auto& lightmaps = ground.Lightmaps();
    d.Check(lightmaps.infos.size() == want.lightmaps.size(), "lightmap count", lightmaps.infos.size(), want.lightmaps.size());
    // A count mismatch is already noted, and the smaller count keeps both indices in range.
    for (std::size_t i = 0; i < std::min(lightmaps.infos.size(), want.lightmaps.size()); ++i) {
        const GroundLightmapInfo& l = lightmaps.infos[i];
        const ref::Lightmap& r = want.lightmaps[i];
        const std::string at = "lightmap " + std::to_string(i);
        for (int k = 0; k < 3; ++k) d.Check(l.centre[k] == r.centre[k], at + " centre", +l.centre[k], +r.centre[k]);
        for (int k = 0; k < 4; ++k) {
            d.Bits(l.lu[k], r.lu[k], at + " u");
            d.Bits(l.lv[k], r.lv[k], at + " v");
            d.Check(l.corners[k] == r.corners[k], at + " corner", l.corners[k], r.corners[k]);
        }
        // The reference's atlas number is checked against the array size first, as && then skips
        // the lookup for a number out of range.
        const bool atlas = r.atlas < lightmaps.atlases.size() && l.atlas == lightmaps.atlases[r.atlas];
        d.Check(atlas, at + " atlas", l.atlas, r.atlas);
    }
}

// Every cell's top range, and random rectangles (inside, crossing the edges, narrow) one by one and together.
void CompareRanges(const CGround& ground, const ref::Ground& want, ref::Rng& rng, Diff& d) {
    for (int z = -1; z <= want.height; ++z)
        for (int x = -1; x <= want.width; ++x) {
            // The two sides start from different values, so an output left unwritten shows up as a
            // mismatch.
            float lo = 1, hi = 1, wantLo = 2, wantHi = 2;
            ground.GetCellTopRange(x, z, lo, hi);
            want.CellTopRange(x, z, wantLo, wantHi);
            d.Value(lo, wantLo, At("top range low", x, z));
            d.Value(hi, wantHi, At("top range high", x, z));
        }
    std::vector<CellRect> rects;
    for (int i = 0; i < 40; ++i) {
        CellRect r;
        r.left = rng.Below(want.width + 2) - 1;
        r.top = rng.Below(want.height + 2) - 1;
        r.right = r.left + rng.Below(want.width + 1);
        r.bottom = r.top + rng.Below(want.height + 1);
        rects.push_back(r);
    }
    std::vector<float> low, high;
    // One call answers the whole list, in the order of the rectangles. The loop holds it and the
    // single call to the same reference value, so both ways must agree.
    ground.GetHeightRanges(rects, low, high);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const CellRect& r = rects[i];
        float lo = 1, hi = 1, wantLo = 2, wantHi = 2;
        ground.GetHeightRange(r, lo, hi);
        want.HeightRange(r, wantLo, wantHi);
        const std::string at = "rectangle " + std::to_string(r.left) + ", " + std::to_string(r.top) + " to " +
                               std::to_string(r.right) + ", " + std::to_string(r.bottom);
        d.Value(lo, wantLo, at + " low");
        d.Value(hi, wantHi, at + " high");
        d.Value(low[i], wantLo, at + " low, together");
        d.Value(high[i], wantHi, at + " high, together");
    }
}

// The lightmap corner of attribute cell (a, b): 255s off the ground, without a top or without its lightmap.
void LightmapCorner(const ref::Ground& g, int a, int b, std::uint8_t out[4]) {
    std::fill(out, out + 4, std::uint8_t{255});
    // The sign is tested before halving because -1 / 2 is 0 in C++, which would take an attribute
    // cell off the edge for ground cell 0. The far edges are covered by the null test on the
    // result of At.
    const ref::Cell* c = a >= 0 && b >= 0 ? g.At(a / 2, b / 2) : nullptr;
    if (!c || c->top < 0) return;
    const int lm = g.surfaces[static_cast<std::size_t>(c->top)].lightmap;
    if (lm < 0) return;
    // Each ground cell covers 2 x 2 attribute cells, one lightmap corner apiece. Attribute cell
    // (5, 3) lies in ground cell (2, 1) and takes corner 1 * 2 + 1 = 3.
    const std::uint32_t sample = g.lightmaps[static_cast<std::size_t>(lm)].corners[(b % 2) * 2 + a % 2];
    // Unpacks from the highest byte down: 0x11223344 gives 0x11, 0x22, 0x33, 0x44.
    for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(sample >> (24 - 8 * k));
}

// What the ground answers of the attribute cells once it has them: lightmap corners, the colour grid (built
// while lightmaps are on) and the cells' geometry.
void CompareAttrAnswers(CGround& ground, const ref::Ground& want, const C3dAttr& attr, bool lightmaps, Diff& d) {
    // The attribute cells must be in place before the colour grid is built, since the expected
    // grid depends on their heights.
    ground.SetAttr(&attr);
    if (lightmaps) ground.BuildColourGrid();
    const auto heights = [&](int a, int b) -> const float* {
        const GatCell* c = attr.GetCell(a, b);
        return c ? c->height : nullptr;
    };
    for (int b = -1; b <= 2 * want.height; ++b)
        for (int a = -1; a <= 2 * want.width; ++a) {
            std::uint8_t corner[4], wantCorner[4];
            ground.GetLightmapCorner(a, b, corner);
            LightmapCorner(want, a, b, wantCorner);
            for (int k = 0; k < 4; ++k) d.Check(corner[k] == wantCorner[k], At("lightmap corner", a, b), +corner[k], +wantCorner[k]);

            // White is the expected answer outside the map, without lightmaps, and for cells that
            // fail the height test below.
            float rgb[3] = {1, 1, 1};
            const bool inside = a >= 0 && b >= 0 && a < 2 * want.width && b < 2 * want.height;
            if (lightmaps && inside) {
                const float* h = heights(a, b);
                const float avg = h ? (h[0] + h[1] + h[2] + h[3]) / 4 : 0;
                float lowest = 0, highest = 0;
                want.CellTopRange(a / 2, b / 2, lowest, highest);
                // A cell whose mean height is more than 2.5 below the lowest top value keeps
                // white: with lowest 10, a mean of 7 is skipped and 8 is coloured. The negated
                // form lets a NaN through to the colouring, which a plain <= would not.
                if (!(lowest - 2.5f > avg)) {
                    int sum[4] = {};
                    // The cell and its four direct neighbours are summed. A neighbour off the map
                    // adds 255 to each channel, as LightmapCorner gives for it.
                    const int around[5][2] = {{a, b}, {a, b - 1}, {a, b + 1}, {a + 1, b}, {a - 1, b}};
                    for (const auto& p : around) {
                        std::uint8_t c[4];
                        LightmapCorner(want, p[0], p[1], c);
                        for (int k = 0; k < 4; ++k) sum[k] += c[k];
                    }
                    // Five first bytes of 255 sum to 1275, and 1275 * 0.0007843137 is about 1.
                    // That base is added to each of the three colours. The result is compared bit
                    // for bit, so even the order of these float operations matters.
                    const float base = static_cast<float>(sum[0]) * 0.0007843137f;
                    for (int k = 0; k < 3; ++k) rgb[k] = static_cast<float>(sum[k + 1]) * 0.0015625f + base;
                    const float most = std::max({rgb[0], rgb[1], rgb[2]});
                    // Dividing by the largest channel brings it to 1 and keeps the proportions: 2,
                    // 1, 1 becomes 1, 0.5, 0.5.
                    if (most > 1.0f)
                        for (float& v : rgb) v /= most;
                }
            }
            float got[3];
            ground.GetColourAt(a, b, got[0], got[1], got[2]);
            for (int k = 0; k < 3; ++k) d.Bits(got[k], rgb[k], At("colour grid", a, b));

            C3dVector geometry[4];
            const bool has = ground.GetCellGeometry(geometry, a, b);
            const ref::Cell* cell = a >= 0 && b >= 0 ? want.At(a / 2, b / 2) : nullptr;
            const bool wantHas = cell && cell->top >= 0;
            d.Check(has == wantHas, At("cell geometry", a, b), has, wantHas);
            if (!has || !wantHas) continue;
            const float* h = heights(a, b);
            for (int k = 0; k < 4; ++k) {
                // The corners come from the top of the whole ground cell, so the four attribute
                // cells within it share x and z. Their y comes from the attribute cell where there
                // is one and from the surface otherwise.
                const ref::Vertex& v = want.surfaces[static_cast<std::size_t>(cell->top)].v[k];
                d.Bits(geometry[k].x, v.x, At("cell geometry x", a, b));
                d.Bits(geometry[k].y, h ? h[k] : v.y, At("cell geometry y", a, b));
                d.Bits(geometry[k].z, v.z, At("cell geometry z", a, b));
            }
        }
}

TEST(GroundReference, RandomGroundsBuildAsThePlainRulesDo) {
    InitTrigTables();
    int lit = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Half of them wide: plateaus then span groups of cells on either side of others.
        const ref::RandomGround in = ref::MakeGround(seed, 1, seed % 2 == 0 ? 48 : 13, 11);
        // The map goes through the file writer and loader before the ground is built, so both also
        // take part in the comparison.
        const auto bytes = WriteGnd(in.g);
        CGndRes res;
        ASSERT_TRUE(res.LoadFromMemory("r.gnd", bytes.data(), static_cast<std::uint32_t>(bytes.size()))) << seed;
        // The ground takes the lightmap switch from the global settings, so it is set before
        // Create; the reference gets it as an argument.
        GetEngineSettings().isLightmap = in.lightmaps ? 1 : 0;
        lit += in.lightmaps;
        CGround ground;
        ground.Create(res, in.light, in.diffuse, in.ambient);
        const ref::Ground want = ref::Build(in.g, res, in.light, in.diffuse, in.ambient, in.lightmaps);
        Diff d;
        CompareBuild(ground, want, d);
        // Seeded from the map's seed so that a failure can be repeated. The same generator later
        // makes the attribute file, so a change in the number of draws in CompareRanges also
        // changes those files.
        ref::Rng rng(seed * 7919u);
        CompareRanges(ground, want, rng, d);
        const auto gat = ref::MakeAttrFile(rng, in.g.width, in.g.height);
        C3dAttr attr;
        ASSERT_TRUE(attr.LoadFromMemory("r.gat", gat.data(), static_cast<std::uint32_t>(gat.size()))) << seed;
        CompareAttrAnswers(ground, want, attr, in.lightmaps, d);
        EXPECT_EQ(d.count, 0) << "seed " << seed << " (" << in.g.width << " x " << in.g.height << ", lightmaps "
                              << in.lightmaps << ")\n"
                              << d.text.str();
    }
    // The setting is global and would otherwise carry the last map's choice into later tests.
    GetEngineSettings().isLightmap = 0;
    // Of the 300 maps more than 100 and fewer than 200 must have lightmaps, so that neither mode
    // goes nearly untested.
    EXPECT_GT(lit, 100);
    EXPECT_LT(lit, 200);
}

}  // namespace
