// The ground mesh, water, model instances and the scene graph without a
// device: baked normals and colours, ranges, the water clock, animation,
// fades, volume boxes, the quadtree and its ray test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/Ground.h"
#include "engine/scene/RsmRes.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneLight.h"
#include "tests/engine/RecordingDevice.h"
#include "tools/writers/MapWriter.h"
#include "tools/writers/RsmWriter.h"
#include "tools/writers/SampleMapWriter.h"

namespace {

const float kDiffuse[3] = {1, 1, 1}, kAmbient[3] = {0, 0, 0};

// A w x h ground of flat tops at the given heights (row by row; 0 past them), one surface each.
GndWriteGround FlatGround(int w, int h, const std::vector<float>& heights, std::uint32_t colour = 0xFF804020) {
    GndWriteGround g;
    g.width = w;
    g.height = h;
    for (int i = 0; i < w * h; ++i) {
        GndWriteGround::Surface s;
        s.colour = colour;
        g.surfaces.push_back(s);
        GndWriteGround::Cube c;
        for (float& v : c.height) v = static_cast<std::size_t>(i) < heights.size() ? heights[static_cast<std::size_t>(i)] : 0;
        c.top = i;
        g.cubes.push_back(c);
    }
    return g;
}

// A renderer over a recording device, g_renderer while it lives.
struct RecordedFrame {
    RecordingDevice* device = new RecordingDevice;
    CRenderer renderer{PF_8888, device};
    RecordedFrame() {
        renderer.SetScreenSize(640, 480);
        renderer.SetGuardRect(0, 0, 640, 480);
        g_renderer = &renderer;
    }
    ~RecordedFrame() { g_renderer = nullptr; }
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;
    // Draws the lists; the vertices of every draw call, in order.
    std::vector<TLVertex> Flush() {
        device->calls.clear();
        device->drawn.clear();
        renderer.DrawScene();
        return device->DrawnVertices();
    }
};

// Straight down from `distance` above y = 0 (screen x along -x, screen y along z), or straight up from below.
C3dMatrix VerticalView(float distance, bool fromBelow = false) {
    C3dMatrix v;
    v.m00 = fromBelow ? 1.0f : -1.0f; v.m01 = 0; v.m02 = 0;
    v.m10 = 0; v.m11 = 0; v.m12 = fromBelow ? -1.0f : 1.0f;
    v.m20 = 0; v.m21 = 1; v.m22 = 0;
    v.t0 = 0; v.t1 = 0; v.t2 = distance;
    return v;
}

struct BuiltGround {
    CGndRes res;
    CGround ground;
    explicit BuiltGround(const GndWriteGround& g, const C3dVector& light = {0, 1, 0}) {
        const auto bytes = WriteGnd(g);
        EXPECT_TRUE(res.LoadFromMemory("t.gnd", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        ground.Create(res, light, kDiffuse, kAmbient);
    }
};

TEST(GroundMesh, BakedColoursNormalsAndNeutralAnswers) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    BuiltGround flat(FlatGround(3, 3, {}));
    const GroundCell* centre = flat.ground.Cell(1, 1);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(centre->top, nullptr);
    // A light straight along +y on a flat ground: full colour at every corner of the centre cell.
    for (const GroundVertex& v : centre->top->v) EXPECT_EQ(v.colour, 0xFF804020u) << std::hex << v.colour;
    // A corner whose corner-0 cell lies outside the map is black.
    const GroundCell* last = flat.ground.Cell(2, 2);
    EXPECT_EQ(last->top->v[0].colour, 0xFF804020u);
    EXPECT_EQ(last->top->v[3].colour, 0xFF000000u);
    EXPECT_EQ(last->front, nullptr);

    float lo = 1, hi = 1;
    flat.ground.GetHeightRange({1, 0, 1, 2}, lo, hi);  // one cell wide
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
    float r = 0, g = 0, b = 0;
    flat.ground.GetColourAt(-1, 2, r, g, b);
    EXPECT_EQ(r + g + b, 3.0f);
    std::uint8_t rgb[3] = {};
    flat.ground.GetCellColour(1000, 0, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    flat.ground.GetCellTopRange(5, 5, lo, hi);
    EXPECT_EQ(lo, 0.0f);

    // A slope: each smoothed top normal is unit length, and the lit colour falls with the tilt.
    BuiltGround slope(FlatGround(2, 1, {0, -10}));
    const GroundCell* low = slope.ground.Cell(0, 0);
    EXPECT_LT(low->top->v[0].colour & 0xFF, 0x20u + 1);
    slope.ground.GetHeightRange({0, 0, 1, 0}, lo, hi);  // one row high
    EXPECT_EQ(lo, 0.0f);
}

TEST(GroundMesh, AGroundBuiltOnReusedStorageMatchesAFreshOne) {
    // Each ground takes the storage the previous one left; nothing of the old map may show through.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    std::vector<std::uint32_t> fresh;
    {
        BuiltGround first(FlatGround(3, 3, {0, -10}));
        for (const GroundSurface& s : first.ground.Surfaces())
            for (const GroundVertex& v : s.v) fresh.push_back(v.colour);
    }
    {
        BuiltGround larger(FlatGround(6, 6, {}));
        larger.ground.SetColourAt(0, 0, 0.25f, 0.25f, 0.25f);
    }
    BuiltGround again(FlatGround(3, 3, {0, -10}));
    std::vector<std::uint32_t> reused;
    for (const GroundSurface& s : again.ground.Surfaces())
        for (const GroundVertex& v : s.v) reused.push_back(v.colour);
    EXPECT_EQ(reused, fresh);
    float r = 0, g = 0, b = 0;
    again.ground.GetColourAt(0, 0, r, g, b);
    EXPECT_EQ(r + g + b, 3.0f);
    EXPECT_EQ(again.ground.Cell(2, 2)->front, nullptr);
}

// Everything a built ground holds, surfaces by index.
std::vector<double> Snapshot(const CGround& ground) {
    std::vector<double> out;
    const GroundSurface* first = ground.Surfaces().data();
    const auto index = [&](const GroundSurface* s) { return s ? static_cast<double>(s - first) : -1.0; };
    for (int z = 0; z < ground.GetHeight(); ++z)
        for (int x = 0; x < ground.GetWidth(); ++x) {
            const GroundCell& c = *ground.Cell(x, z);
            out.insert(out.end(), c.height, c.height + 4);
            out.insert(out.end(), {index(c.top), index(c.front), index(c.right)});
            out.insert(out.end(), c.colour, c.colour + 3);
        }
    for (const GroundSurface& s : ground.Surfaces()) {
        for (const GroundVertex& v : s.v) out.insert(out.end(), {v.pos.x, v.pos.y, v.pos.z, v.u, v.v, 1.0 * v.colour});
        const double lightmap = s.lightmap ? static_cast<double>(s.lightmap - ground.Lightmaps().infos.data()) : -1;
        out.insert(out.end(), {lightmap, 1.0 * s.gndColour, 1.0 * s.covered, s.texture ? 1.0 : 0.0});
    }
    return out;
}

// A w x h ground of sloped tops (heights from the cell's place), walls toward x + 1 and z + 1, two lightmaps.
GndWriteGround RoughGround(int w, int h) {
    GndWriteGround g = FlatGround(w, h, {});
    g.lightmaps.resize(2);
    g.lightmaps[1].fill(200);
    for (int i = 0; i < w * h; ++i) {
        GndWriteGround::Cube& c = g.cubes[static_cast<std::size_t>(i)];
        for (int k = 0; k < 4; ++k) c.height[k] = static_cast<float>((i * 7 + k * 3) % 11) - 5;
        g.surfaces[static_cast<std::size_t>(i)].lightmap = static_cast<std::uint16_t>(i % 2);
        g.surfaces[static_cast<std::size_t>(i)].colour = 0xFF000000u | static_cast<std::uint32_t>(i * 0x10203);
        if (i % 3 == 0) {
            g.surfaces.push_back(g.surfaces[static_cast<std::size_t>(i)]);
            c.right = c.front = static_cast<std::int32_t>(g.surfaces.size() - 1);
        }
    }
    return g;
}

TEST(GroundMesh, ARoughGroundRebuiltOnTheStorageOfALargerOneEqualsTheFirstBuild) {
    InitTrigTables();
    const C3dVector light = C3dVector(0.3f, 0.8f, -0.5f).Normalized();
    for (int lightmaps = 0; lightmaps < 2; ++lightmaps) {
        GetEngineSettings().isLightmap = lightmaps;
        std::vector<double> first;
        {
            BuiltGround built(RoughGround(5, 7), light);
            first = Snapshot(built.ground);
        }
        {
            BuiltGround larger(RoughGround(9, 8), light);
            larger.ground.BuildColourGrid();
        }
        BuiltGround again(RoughGround(5, 7), light);
        EXPECT_EQ(Snapshot(again.ground), first) << "lightmaps " << lightmaps;
        float r = 0, g = 0, b = 0;
        again.ground.GetColourAt(9, 13, r, g, b);
        EXPECT_EQ(r + g + b, 3.0f) << "no colour grid until it is built";
    }
    GetEngineSettings().isLightmap = 0;
}

// An FNV-1a digest of a snapshot's values, bit for bit.
std::uint64_t Digest(const std::vector<double>& values) {
    std::uint64_t h = 1469598103934665603ull;
    for (const double v : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 8; ++k) h = (h ^ ((bits >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    return h;
}

TEST(GroundMesh, AnUnevenGroundBuildsToTheSameBitsAsBefore) {
    // Few heights, so many corners meet their neighbours; walls, shared and missing surfaces, colours
    // that the light clamps. The digests are those of the first build of this mesh.
    InitTrigTables();
    GndWriteGround g = FlatGround(23, 17, {});
    g.lightmaps.resize(3);
    g.lightmaps[1].fill(90);
    g.lightmaps[2].fill(170);
    std::uint32_t seed = 977;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (std::size_t i = 0; i < g.cubes.size(); ++i) {
        GndWriteGround::Cube& c = g.cubes[i];
        for (float& v : c.height) v = -3.0f * static_cast<float>(next() % 4);
        g.surfaces[i].colour = 0xFF000000u | (next() * 0x9E3779B1u & 0xFFFFFFu);
        g.surfaces[i].lightmap = static_cast<std::uint16_t>(next() % 4);  // 3: none
        switch (next() % 8) {
        case 0: c.top = -1; break;
        case 1: c.top = static_cast<std::int32_t>(next() % g.cubes.size()); break;  // named twice
        case 2: c.top = 1 << 20; break;
        default: break;
        }
        if (next() % 3 == 0) {
            g.surfaces.push_back(g.surfaces[i]);
            c.front = static_cast<std::int32_t>(g.surfaces.size() - 1);
        }
        if (next() % 3 == 0) {
            g.surfaces.push_back(g.surfaces[i]);
            c.right = static_cast<std::int32_t>(g.surfaces.size() - 1);
        }
    }
    g.surfaces.resize(g.surfaces.size() + 5);  // named by no cube
    const auto bytes = WriteGnd(g);
    CGndRes res;
    ASSERT_TRUE(res.LoadFromMemory("t.gnd", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    const float diffuse[3] = {0.9f, 0.6f, 1.2f}, ambient[3] = {0.3f, 0.45f, 0.05f};
    std::uint64_t digests[2] = {};
    for (int lightmaps = 0; lightmaps < 2; ++lightmaps) {
        GetEngineSettings().isLightmap = lightmaps;
        CGround ground;
        ground.Create(res, C3dVector(0.3f, 0.8f, -0.5f).Normalized(), diffuse, ambient);
        digests[lightmaps] = Digest(Snapshot(ground));
    }
    GetEngineSettings().isLightmap = 0;
    EXPECT_EQ(digests[0], 0x950981decb3fd83cull) << "without lightmaps";
    EXPECT_EQ(digests[1], 0xa1b9012a195839dcull) << "with lightmaps";
}

TEST(GroundMesh, LevelPlateausBuildToTheSameBitsAsBefore) {
    // Plateaus of twenty by ten cells at 0, -5, -0, 7 and infinity, bumps and holes on some, of one colour
    // or of a colour a cell; 70 columns, so the last four columns hold two. The digest is that of the
    // first build of this mesh.
    InitTrigTables();
    const int w = 70, h = 30;
    GndWriteGround g = FlatGround(w, h, {});
    const float levels[5] = {0.0f, -5.0f, -0.0f, 7.0f, std::numeric_limits<float>::infinity()};
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const int i = z * w + x, block = x / 20 + z / 10;
            GndWriteGround::Cube& c = g.cubes[static_cast<std::size_t>(i)];
            for (float& v : c.height) v = levels[block % 5];
            if (block % 3 == 2 && (x * 7 + z * 3) % 29 == 0) c.height[3] += 2.0f;
            if (block % 4 == 1 && i % 41 == 5) c.top = -1;
            g.surfaces[static_cast<std::size_t>(i)].colour =
                block % 2 ? 0xFF000000u | static_cast<std::uint32_t>(i * 0x30507) : 0xFF8040C0u;
        }
    const auto bytes = WriteGnd(g);
    CGndRes res;
    ASSERT_TRUE(res.LoadFromMemory("t.gnd", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    const float diffuse[3] = {0.9f, 0.6f, 1.2f}, ambient[3] = {0.3f, 0.45f, 0.05f};
    CGround ground;
    ground.Create(res, C3dVector(0.3f, 0.8f, -0.5f).Normalized(), diffuse, ambient);
    EXPECT_EQ(Digest(Snapshot(ground)), 0x43d845b7e15e6b4aull);
}

TEST(GroundMesh, HeightRangesFollowTheSurfaceATopLastTook) {
    // A top whose index a later cell names again holds that cell's geometry: the ranges are its vertices'.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    struct Case {
        const char* what;
        int index;  // the surface that cell (2, 2) names besides its own
        bool asTop;  // as its top, else as its wall toward x + 1
    };
    const Case cases[] = {{"own tops only", -1, true}, {"a top named again as a top", 0, true},
                          {"a top named again as a wall", 1, false}};
    for (const Case& c : cases) {
        GndWriteGround g = FlatGround(4, 4, {});
        for (std::size_t i = 0; i < g.cubes.size(); ++i)
            for (int k = 0; k < 4; ++k) g.cubes[i].height[k] = static_cast<float>(i) + static_cast<float>(k) * 0.5f;
        GndWriteGround::Cube& late = g.cubes[2 * 4 + 2];
        if (c.index >= 0) (c.asTop ? late.top : late.right) = c.index;
        BuiltGround built(g);
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x) {
                const GroundSurface* top = built.ground.Cell(x, z)->top;
                float low = 0, high = 0;
                built.ground.GetCellTopRange(x, z, low, high);
                float wantLow = 999999, wantHigh = -999999;
                for (const GroundVertex& v : top->v) wantLow = std::min(wantLow, v.pos.y), wantHigh = std::max(wantHigh, v.pos.y);
                EXPECT_EQ(low, wantLow) << c.what << " cell " << x << ", " << z;
                EXPECT_EQ(high, wantHigh) << c.what << " cell " << x << ", " << z;
            }
        float low = 0, high = 0;
        built.ground.GetHeightRange({0, 0, 1, 1}, low, high);  // holds the cells of surfaces 0 and 1
        const GroundSurface* s = built.ground.Surfaces().data();
        float wantLow = 1000000, wantHigh = -1000000;
        for (const int i : {0, 1, 4, 5})
            for (const GroundVertex& v : s[i].v) wantLow = std::min(wantLow, v.pos.y), wantHigh = std::max(wantHigh, v.pos.y);
        EXPECT_EQ(low, wantLow) << c.what;
        EXPECT_EQ(high, wantHigh) << c.what;
        // Cell (2, 2) stands at 10 and above: the shared surface carries its heights.
        EXPECT_EQ(high > 10.0f, c.index >= 0) << c.what;
    }
}

TEST(GroundMesh, SurfacesNoCellNamesAreClearedOnKeptStorage) {
    // The storage of a ground taken down holds its surfaces; the next ground's surfaces that no cell names
    // must come out cleared. 6 x 5 cells on a table of 36 surfaces, cell i naming i unless the case says else.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::int32_t>> tops;  // cell, the surface it names
    };
    const Case cases[] = {{"each named once, in order", {}},
                          {"one named after the rest", {{3, 31}}},
                          {"one named twice", {{20, 5}}}};
    for (const Case& c : cases) {
        { BuiltGround full(FlatGround(6, 6, {}, 0xFF112233)); }
        GndWriteGround g = FlatGround(6, 6, {}, 0xFF445566);
        g.height = 5;
        g.cubes.resize(30);
        for (const auto& [cell, top] : c.tops) g.cubes[cell].top = top;
        BuiltGround built(g);
        const std::vector<GroundSurface>& s = built.ground.Surfaces();
        ASSERT_EQ(s.size(), 36u) << c.what;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const bool named = std::any_of(g.cubes.begin(), g.cubes.end(),
                                           [&](const GndWriteGround::Cube& cube) { return cube.top == static_cast<std::int32_t>(i); });
            EXPECT_EQ(s[i].gndColour, named ? 0xFF445566u : 0u) << c.what << " surface " << i;
            EXPECT_EQ(s[i].v[3].pos.x, named ? s[i].v[0].pos.x + 10.0f : 0.0f) << c.what << " surface " << i;
        }
    }
}

TEST(GroundMesh, SmoothedColoursOfARowDoNotDependOnWhereTheRowLies) {
    // The same rows of slopes, first at the top of the ground, then three and four rows further down.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const C3dVector light = C3dVector(0.2f, 0.9f, 0.4f).Normalized();
    const std::vector<float> pattern = {0, -3, -6, -2, 4, 1, -8, 0, 5, -1, -4, 2, 3, -7, 6, 0, -2, -5, 1, 4, -6};
    const int w = 3, rows = static_cast<int>(pattern.size()) / w;
    std::vector<std::vector<std::uint32_t>> colours;
    for (const int shift : {0, 3, 4}) {
        std::vector<float> heights(static_cast<std::size_t>(w) * shift, 0.0f);
        heights.insert(heights.end(), pattern.begin(), pattern.end());
        BuiltGround built(FlatGround(w, rows + shift, heights), light);
        std::vector<std::uint32_t> inner;  // the rows whose neighbours all lie in the pattern
        for (int z = 1; z < rows - 1; ++z)
            for (int x = 0; x < w; ++x)
                for (const GroundVertex& v : built.ground.Cell(x, z + shift)->top->v) inner.push_back(v.colour);
        colours.push_back(inner);
    }
    EXPECT_EQ(colours[1], colours[0]);
    EXPECT_EQ(colours[2], colours[0]);
    EXPECT_NE(std::set<std::uint32_t>(colours[0].begin(), colours[0].end()).size(), 1u) << "the slopes shade apart";
}

TEST(GroundMesh, CornerColoursDoNotDependOnHowWideTheGroundIs) {
    // Grounds one to nine cells wide cut from the same cells: a corner whose neighbours all lie inside the
    // narrower ground has the colour it has in the widest, wherever its cell falls in a row.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const int wide = 9, h = 4;
    std::uint32_t seed = 4242;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::vector<float> heights(4 * wide * h);
    for (float& v : heights) v = -4.0f * static_cast<float>(next() % 3);  // few values: many corners meet
    std::vector<std::uint32_t> colours(wide * h);
    for (std::uint32_t& c : colours) c = next() % 5 == 0 ? 0 : 0xFF000000u | (next() * 0x9E3779B1u & 0xFFFFFFu);
    const auto ground = [&](int w) {
        GndWriteGround g = FlatGround(w, h, {});
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x) {
                const auto from = static_cast<std::size_t>(z * wide + x), to = static_cast<std::size_t>(z * w + x);
                std::copy(&heights[4 * from], &heights[4 * from] + 4, g.cubes[to].height);
                g.surfaces[to].colour = colours[from];
                if (colours[from] == 0) g.cubes[to].top = -1;  // no top
            }
        return g;
    };
    const C3dVector light = C3dVector(0.3f, 0.7f, -0.6f).Normalized();
    BuiltGround widest(ground(wide), light);
    for (int w = 1; w <= wide; ++w) {
        BuiltGround narrow(ground(w), light);
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x) {
                const GroundSurface* a = narrow.ground.Cell(x, z)->top;
                const GroundSurface* b = widest.ground.Cell(x, z)->top;
                ASSERT_EQ(a == nullptr, b == nullptr);
                for (int k = 0; a && k < 4; ++k)
                    if (k % 2 == 0 || x + 1 < w)  // corners 1 and 3 meet the cell toward x + 1
                        EXPECT_EQ(a->v[k].colour, b->v[k].colour) << "width " << w << " cell " << x << ", " << z
                                                                  << " corner " << k;
            }
    }
}

TEST(GroundMesh, LightmapAtlasesHoldTwoBlocks) {
    GetEngineSettings().isLightmap = 1;
    GndWriteGround g = FlatGround(1, 1, {});
    g.lightmaps.resize(1025);
    g.lightmaps[1024][64 + 3 * 36] = 200;  // red of the centre texel (4, 4)
    g.surfaces[0].lightmap = 1024;
    BuiltGround built(g);
    GetEngineSettings().isLightmap = 0;
    const GroundLightmapSet& set = built.ground.Lightmaps();
    ASSERT_EQ(set.infos.size(), 1025u);
    EXPECT_EQ(set.atlases.size(), 2u);
    EXPECT_FLOAT_EQ(set.infos[1024].lu[0], 1.0f / 256);
    EXPECT_FLOAT_EQ(set.infos[1024].lv[3], 7.0f / 256);
    EXPECT_EQ(set.infos[1024].centre[0], 200);
    EXPECT_EQ(built.ground.Cell(0, 0)->colour[0], 255);  // 200 x 2, clamped
}

TEST(GroundMesh, SmoothedCornersTakeOnlyNeighboursAtTheSameHeight) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    struct Case {
        const char* what;
        float right[4];  // heights of the cell toward x + 1
        bool cornerLit;  // corner 1 of the flat cell keeps the full colour of a light straight along +y
    };
    const Case cases[] = {
        {"flat neighbour", {0, 0, 0, 0}, true},
        {"slope starting at the shared edge", {0, -10, 0, -10}, false},
        {"slope behind a step", {-5, -15, -5, -15}, true},
    };
    for (const Case& c : cases) {
        GndWriteGround g = FlatGround(2, 1, {});
        std::copy(c.right, c.right + 4, g.cubes[1].height);
        BuiltGround built(g);
        const GroundSurface* top = built.ground.Cell(0, 0)->top;
        EXPECT_EQ(top->v[0].colour, 0xFF804020u) << c.what;
        EXPECT_EQ(top->v[1].colour == 0xFF804020u, c.cornerLit) << c.what << std::hex << " " << top->v[1].colour;
    }
}

TEST(GroundMesh, SmoothedColoursFollowTheGroundWhenItIsTransposedOrTurnedAround) {
    // Both keep the diagonal of every top, so each inner corner meets the same neighbours at the same heights:
    // its colour moves with it (up to a unit of rounding, the sums being added in another order).
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const int w = 7, h = 5;
    std::vector<float> heights(4 * w * h);
    std::uint32_t seed = 12345;
    for (float& v : heights) {
        seed = seed * 1103515245u + 12345u;
        v = -4.0f * static_cast<float>((seed >> 16) % 3);  // few values: many corners meet their neighbours
    }
    const auto ground = [&](int cw, int ch, const auto& from) {
        GndWriteGround g = FlatGround(cw, ch, {}, 0xFFC08040);
        for (int z = 0; z < ch; ++z)
            for (int x = 0; x < cw; ++x)
                for (int k = 0; k < 4; ++k) {
                    int sx = 0, sz = 0, sk = 0;
                    from(x, z, k, sx, sz, sk);
                    g.cubes[static_cast<std::size_t>(z * cw + x)].height[k] =
                        heights[static_cast<std::size_t>(4 * (sz * w + sx) + sk)];
                }
        return g;
    };
    const C3dVector light = C3dVector(0.3f, 0.7f, -0.6f).Normalized();
    BuiltGround plain(ground(w, h, [](int x, int z, int k, int& sx, int& sz, int& sk) { sx = x, sz = z, sk = k; }), light);
    struct Case {
        const char* what;
        int width, height;
        C3dVector light;
        void (*from)(int x, int z, int k, int& sx, int& sz, int& sk);  // the plain ground's cell and corner
    };
    const Case cases[] = {
        {"transposed", h, w, {light.z, light.y, light.x},
         [](int x, int z, int k, int& sx, int& sz, int& sk) { sx = z, sz = x, sk = (k == 1 || k == 2) ? 3 - k : k; }},
        {"turned around", w, h, {-light.x, light.y, -light.z},
         [](int x, int z, int k, int& sx, int& sz, int& sk) { sx = w - 1 - x, sz = h - 1 - z, sk = 3 - k; }},
    };
    for (const Case& c : cases) {
        BuiltGround moved(ground(c.width, c.height, c.from), c.light);
        int compared = 0;
        // Inner cells only: every corner's base cell lies in the ground on both sides.
        for (int z = 1; z < c.height - 1; ++z)
            for (int x = 1; x < c.width - 1; ++x)
                for (int k = 0; k < 4; ++k) {
                    int sx = 0, sz = 0, sk = 0;
                    c.from(x, z, k, sx, sz, sk);
                    const std::uint32_t a = moved.ground.Cell(x, z)->top->v[k].colour;
                    const std::uint32_t b = plain.ground.Cell(sx, sz)->top->v[sk].colour;
                    for (int shift = 0; shift < 32; shift += 8)
                        EXPECT_LE(std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)), 1)
                            << c.what << " cell " << x << ", " << z << " corner " << k << std::hex << " " << a << " " << b;
                    ++compared;
                }
        EXPECT_EQ(compared, 4 * (c.width - 2) * (c.height - 2)) << c.what;
    }
}

TEST(GroundMesh, DrawnOncePerFrameWithWaterAndLightmapLayers) {
    InitTrigTables();
    // A 3 x 3 ground whose centre cell is sunk 10 units (y grows downward) under water at 5.
    std::vector<float> heights(9, 0.0f);
    heights[4] = 10;
    struct Case {
        const char* what;
        int lightmap;
        bool plain;
        float waveHeight;
        std::size_t ground, lightmapLayer, water;
    };
    const Case cases[] = {
        {"plain water", 0, false, 0, 9, 0, 1},
        {"waves up to 4 stay below the dry tops", 0, false, 4, 9, 0, 1},
        {"one texture stage with lightmaps", 1, false, 0, 9, 9, 1},
        {"plain drawing has no water", 0, true, 0, 9, 0, 0},
    };
    const int twoStage = g_twoStageLightmap;
    g_twoStageLightmap = 0;
    for (const Case& c : cases) {
        GetEngineSettings().isLightmap = c.lightmap;
        GndWriteGround g = FlatGround(3, 3, heights);
        g.lightmaps.resize(1);
        BuiltGround built(g);
        built.ground.SetWater(5, 0, 3, 50, 2, c.waveHeight);
        RecordedFrame frame;
        const C3dMatrix view = VerticalView(200);
        for (int pass = 0; pass < 2; ++pass) {  // a cell in two leaves is drawn once per frame
            if (c.plain) built.ground.DrawCellsPlain(view, {0, 0, 2, 2}, true);
            else built.ground.DrawCells(view, {0, 0, 2, 2}, true);
        }
        EXPECT_EQ(frame.renderer.ListSize(RL_GROUND), c.ground) << c.what;
        EXPECT_EQ(frame.renderer.ListSize(RL_LIGHTMAP_LAYER), c.lightmapLayer) << c.what;
        EXPECT_EQ(frame.renderer.ListSize(RL_ALPHA), c.water) << c.what;
        const std::vector<TLVertex> drawn = frame.Flush();
        if (c.plain) {
            for (const TLVertex& v : drawn) EXPECT_EQ(v.diffuse >> 24, 0x80u) << c.what;
        }
        ++frame.renderer.m_frameCount;
        built.ground.DrawCells(view, {1, 1, 1, 1}, true);
        EXPECT_EQ(frame.renderer.ListSize(RL_GROUND), 1u) << c.what;
    }
    g_twoStageLightmap = twoStage;
    GetEngineSettings().isLightmap = 0;
}

TEST(GroundMesh, DecalsCoverTheirQuarterOfTheGroundCell) {
    GetEngineSettings().isLightmap = 0;
    GndWriteGround g = FlatGround(3, 3, {});
    g.cubes[8].top = -1;  // ground cell (2, 2) has no top
    BuiltGround built(g);
    struct Case {
        int a, b;
        float x0, z0;  // the quarter's lower corner; -1 when nothing is drawn
    };
    // Ground cell (1, 1) spans x and z 0..10.
    const Case cases[] = {{2, 2, 0, 0}, {3, 3, 5, 5}, {3, 2, 5, 0}, {2, 3, 0, 5}, {4, 4, -1, -1}, {-1, 2, -1, -1}};
    static const float kFull[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (const Case& c : cases) {
        RecordedFrame frame;
        const C3dMatrix view = VerticalView(200);
        built.ground.DrawCellDecal(view, c.a, c.b, 0x80FFFFFF, nullptr, kFull);
        const std::vector<DepthEntry>& list = *frame.renderer.DepthList(RL_ALPHA);
        if (c.x0 < 0) {
            EXPECT_TRUE(list.empty()) << c.a << " " << c.b;
            continue;
        }
        ASSERT_EQ(list.size(), 1u) << c.a << " " << c.b;
        const CRenderPrimitive& q = *list[0].primitive;
        for (int i = 0; i < 4; ++i) {
            const C3dVector corner(c.x0 + 5.0f * static_cast<float>(i & 1), 0, c.z0 + 5.0f * static_cast<float>(i >> 1));
            TLVertex want{};
            frame.renderer.ProjectVertex(corner, view, want);
            EXPECT_NEAR(q.m_quad[i].x, want.x, 1e-3) << c.a << " " << c.b << " corner " << i;
            EXPECT_NEAR(q.m_quad[i].y, want.y, 1e-3) << c.a << " " << c.b << " corner " << i;
            // Pulled toward the eye so that it wins the depth test against the ground under it.
            EXPECT_NEAR(q.m_quad[i].z, want.z - 1.0f / 32768, 1e-6);
            EXPECT_EQ(q.m_quad[i].diffuse, 0x80FFFFFFu);
        }
        EXPECT_EQ(q.m_srcBlend, BLEND_SRCALPHA);
        EXPECT_EQ(q.m_destBlend, BLEND_INVSRCALPHA);
    }
}

TEST(GroundMesh, ColourGridFromLightmapCorners) {
    struct Case {
        const char* what;
        std::uint8_t intensity, red, green, blue;
        float sink;  // depth of the ground cell below the attribute heights (0)
        float want[3];
    };
    const Case cases[] = {
        {"colour only", 0, 64, 32, 0, 0, {0.5f, 0.25f, 0}},
        {"intensity adds to every channel", 51, 64, 32, 0, 0, {0.7f, 0.45f, 0.2f}},
        {"the brightest channel is brought to 1", 255, 64, 32, 0, 0, {1, 1.25f / 1.5f, 1 / 1.5f}},
        {"a ground 2.5 below the cell stays white", 0, 64, 32, 0, 3, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        GetEngineSettings().isLightmap = 1;
        GndWriteGround g = FlatGround(3, 3, std::vector<float>(9, c.sink));
        GndWriteGround::Lightmap lm{};
        for (int i = 0; i < 64; ++i) {
            lm[static_cast<std::size_t>(i)] = c.intensity;
            lm[static_cast<std::size_t>(64 + 3 * i)] = c.red;
            lm[static_cast<std::size_t>(65 + 3 * i)] = c.green;
            lm[static_cast<std::size_t>(66 + 3 * i)] = c.blue;
        }
        g.lightmaps = {lm};
        BuiltGround built(g);
        built.ground.BuildColourGrid();
        GetEngineSettings().isLightmap = 0;
        float rgb[3] = {};
        built.ground.GetColourAt(3, 2, rgb[0], rgb[1], rgb[2]);  // its four neighbours lie on the ground too
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.want[k], 1e-4) << c.what << " channel " << k;
    }
}

TEST(GroundWater, ClockPhaseAndBadWorldValues) {
    CGround ground;
    ground.Resize(1, 1);
    struct Case {
        int animSpeed, waveSpeed, startTicks;
        int wantCounter, wantPhase;
    };
    const Case cases[] = {
        {3, 2, 95, 95, -170},  // 95 ticks of 2 degrees: wraps once past 180
        {3, 2, 96, 0, -168},   // the counter runs 0..95
        {0, 2, 33, 1, -294 + 360},  // speed 0 counts as 1: 0..31
        {3, -2, 200, 8, 0},    // negative speed stays within -180..180
        {3, 725, 1, 1, 5},     // the wave speed is kept modulo 360
    };
    for (const Case& c : cases) {
        ground.Resize(1, 1);
        ground.SetWater(0, 0, c.animSpeed, 50, c.waveSpeed, 1);
        for (int i = 0; i < c.startTicks; ++i) ground.UpdateWater();
        EXPECT_EQ(ground.Water().frameCounter, c.wantCounter) << c.animSpeed << " " << c.waveSpeed;
        EXPECT_GE(ground.Water().wavePhase, -180);
        EXPECT_LE(ground.Water().wavePhase, 180);
        if (c.waveSpeed > 0) {
            const int want = ((c.waveSpeed % 360) * c.startTicks + 180) % 360 - 180;
            EXPECT_EQ(ground.Water().wavePhase, want == -180 ? 180 : want);
        }
    }
    // 179 + 2 exceeds 180: -179; 180 itself stays.
    ground.Resize(1, 1);
    ground.SetWater(0, 0, 3, 50, 179, 1);
    ground.UpdateWater();
    ground.SetWater(0, 0, 3, 50, 2, 1);
    ground.UpdateWater();
    EXPECT_EQ(ground.Water().wavePhase, -179);
    ground.SetWater(0, 0, 3, 50, 359, 1);
    ground.UpdateWater();
    EXPECT_EQ(ground.Water().wavePhase, 180);
}

std::unique_ptr<CRsmRes> LoadModel(const RsmWriteModel& m) {
    auto res = std::make_unique<CRsmRes>();
    const auto bytes = WriteRsm(m);
    EXPECT_TRUE(res->LoadFromMemory("m.rsm", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return res;
}

TEST(ModelInstance, AnimationClockTable) {
    struct Case {
        int type, time, length;
        float speed;
        int want;
    };
    const Case cases[] = {
        {2, 90, 100, 0.2f, 10},  // loop wraps
        {1, 90, 100, 0.2f, 90},  // play once holds
        {2, 0, 0, 0.2f, 0},      // length 0 becomes 1
        {1, 10, 100, 0.2f, 30},
        {3, 10, 100, 0.2f, 10},  // other types do nothing
    };
    auto res = LoadModel(MakeSquareModel(5, "", 2));
    for (const Case& c : cases) {
        C3dModelInstance m;
        m.Create(*res);
        m.m_animType = c.type;
        m.m_animTime = c.time;
        m.m_animLength = c.length;
        m.m_animSpeed = c.speed;
        m.UpdateAnimation();
        EXPECT_EQ(m.m_animTime, c.want) << c.type << " " << c.time;
    }
}

TEST(ModelInstance, WindingMirrorAndClipTable) {
    struct Case {
        const char* what;
        C3dVector scale, position;
        bool fromBelow, twoSided, clip, voodoo;
        std::size_t wantVertices;
    };
    // Seen from 100 units away one unit is about 18 pixels: the 10-unit square at x = 50 lies wholly left of the
    // screen, the one at x = 15 reaches past its left edge.
    const Case cases[] = {
        {"facing the eye", {1, 1, 1}, {0, 0, 0}, false, false, true, false, 6},
        {"seen from behind", {1, 1, 1}, {0, 0, 0}, true, false, true, false, 0},
        {"mirrored, facing the eye", {-1, 1, 1}, {0, 0, 0}, false, false, true, false, 6},
        {"mirrored, from behind", {-1, 1, 1}, {0, 0, 0}, true, false, true, false, 0},
        {"two negative scales turn it away", {-1, -1, 1}, {0, 0, 0}, false, false, true, false, 0},
        {"two-sided from behind", {1, 1, 1}, {0, 0, 0}, true, true, true, false, 6},
        {"off screen, no clip", {1, 1, 1}, {50, 0, 0}, false, false, false, false, 6},
        {"off screen, clipped", {1, 1, 1}, {50, 0, 0}, false, false, true, false, 0},
        {"across the edge, clipped", {1, 1, 1}, {15, 0, 0}, false, false, true, false, 6},
        {"across the guard", {1, 1, 1}, {15, 0, 0}, false, false, true, true, 0},
        {"inside the guard", {1, 1, 1}, {0, 0, 0}, false, false, true, true, 6},
        {"guard without clip", {1, 1, 1}, {15, 0, 0}, false, false, false, true, 6},
    };
    for (const Case& c : cases) {
        RsmWriteModel square = MakeSquareModel(5, "", 10);
        for (auto& f : square.nodes[0].faces) f.twoSided = c.twoSided ? 1 : 0;
        auto res = LoadModel(square);
        RecordedFrame frame;
        g_sceneLight.isVoodoo = c.voodoo;
        C3dModelInstance m;
        m.m_scale = c.scale;
        m.m_position = c.position;
        m.Create(*res);
        m.ApplyLighting({0, 1, 0}, kDiffuse, kAmbient);
        m.Render(VerticalView(100, c.fromBelow), c.clip);
        EXPECT_EQ(frame.Flush().size(), c.wantVertices) << c.what;
    }
    g_sceneLight.isVoodoo = false;
}

TEST(ModelInstance, CoverFadeAlphaAndLists) {
    auto res = LoadModel(MakeSquareModel(5, "", 10));
    RecordedFrame frame;
    C3dModelInstance m;
    m.Create(*res);
    m.ApplyLighting({0, 1, 0}, kDiffuse, kAmbient);
    const C3dMatrix view = VerticalView(100);
    // Each frame drawn while covered takes 5 off the alpha after drawing, down to 90: the first frame is still
    // opaque, the other 32 go to the blended list.
    for (int i = 0; i < 33; ++i) {
        m.m_covered = 1;
        m.Render(view, true);
    }
    EXPECT_EQ(m.m_alpha, 90);
    EXPECT_EQ(frame.renderer.ListSize(RL_OPAQUE), 1u);
    EXPECT_EQ(frame.renderer.ListSize(RL_ALPHA), 32u);
    frame.Flush();
    for (int i = 0; i < 33; ++i) m.Render(view, true);
    EXPECT_EQ(m.m_alpha, 255);
    EXPECT_EQ(frame.renderer.ListSize(RL_OPAQUE), 0u);
    EXPECT_EQ(frame.renderer.ListSize(RL_ALPHA), 33u);
    frame.Flush();
    m.Render(view, true);
    EXPECT_EQ(frame.renderer.ListSize(RL_OPAQUE), 1u);
    frame.Flush();

    // The cover test marks the nodes for one frame: alpha 0x80 on the vertices, then back.
    const C3dRay down{{0, -50, 0}, {0, 1, 0}, 100};
    const auto alphas = [&] {
        std::set<std::uint32_t> out;
        for (const TLVertex& v : frame.Flush()) out.insert(v.diffuse >> 24);
        return out;
    };
    m.CheckCover(down);  // the test is off for map models
    m.Render(view, true);
    EXPECT_EQ(alphas(), std::set<std::uint32_t>{0xFF});
    m.m_coverTest = true;
    m.CheckCover(down);
    m.Render(view, true);
    EXPECT_EQ(alphas(), std::set<std::uint32_t>{0x80});
    m.Render(view, true);
    EXPECT_EQ(alphas(), std::set<std::uint32_t>{0xFF});
    m.CheckCover({{100, -50, 100}, {0, 1, 0}, 100});  // misses
    m.Render(view, true);
    EXPECT_EQ(alphas(), std::set<std::uint32_t>{0xFF});
}

TEST(ModelInstance, PlacementBoxesAndTint) {
    RsmWriteModel model = MakeSquareModel(5, "", 10);
    RsmWriteModel::Box box;
    box.size[0] = box.size[1] = box.size[2] = 2;
    box.flag = 0;
    model.boxes = {box};
    auto res = LoadModel(model);
    C3dModelInstance m;
    m.CopySourceList(res->VolumeBoxes());
    m.m_position = {100, 0, 50};
    m.Create(*res);
    // Centred in x and z on the position.
    EXPECT_NEAR(m.m_worldBox.min.x, 95, 1e-3);
    EXPECT_NEAR(m.m_worldBox.max.z, 55, 1e-3);
    EXPECT_NEAR(m.m_box.centre.x, 100, 1e-3);
    // The box sits at the model's origin, which the offset moves to (-5, 0, -5) + position.
    const C3dVector inside(95, 0, 45);
    EXPECT_TRUE(m.IsPointInVolumeBox(inside));
    C3dVector tie = inside;  // equally far from the x and z faces: leaves along z
    m.PushOutOfVolumeBox(tie);
    EXPECT_NEAR(tie.x, 95, 1e-3);
    EXPECT_NEAR(tie.z, 45 + m.m_volumeBoxes[0].size.z + 0.5f, 1e-3);
    // The box spans y -2..2 (y down): its top, 0.5 above a point at y = -1.5, is taken; 1.5 above a
    // point at -0.5 it is not (the bottom face winds the other way and never counts).
    float h = 100;
    m.GetVolumeBoxHeight({95.5f, -1.5f, 45.5f}, h);
    EXPECT_NEAR(h, -2, 1e-3);
    h = 100;
    m.GetVolumeBoxHeight({95.5f, -0.5f, 45.5f}, h);
    EXPECT_EQ(h, 100);
    h = 100;
    m.GetVolumeBoxHeight({95.5f, 3.5f, 45.5f}, h);
    EXPECT_EQ(h, 100);

    // Ground tint sampled where the vertex stands, not at twice the position.
    GetEngineSettings().isLightmap = 1;
    GndWriteGround g = FlatGround(30, 30, {});
    GndWriteGround::Lightmap dark{};
    for (int i = 64; i < 256; ++i) dark[static_cast<std::size_t>(i)] = 10;
    GndWriteGround::Lightmap bright{};
    for (int i = 64; i < 256; ++i) bright[static_cast<std::size_t>(i)] = 100;
    g.lightmaps = {dark, bright};
    for (int z = 0; z < 30; ++z)
        for (int x = 0; x < 30; ++x)
            g.surfaces[static_cast<std::size_t>(z * 30 + x)].lightmap = (x >= 24) ? 1 : 0;  // world x >= 90
    BuiltGround built(g);
    GetEngineSettings().isLightmap = 0;
    C3dModelInstance tinted;
    tinted.m_position = {95, 0, 0};
    tinted.Create(*res);
    tinted.ApplyLighting({0, 1, 0}, kDiffuse, kAmbient, &built.ground);
    EXPECT_EQ(tinted.m_root->m_faces.at(0).tint[0], 255);  // 200 + 255 clamped: the bright cells at x 90..100
    C3dModelInstance away;
    away.m_position = {-95, 0, 0};
    away.Create(*res);
    away.ApplyLighting({0, 1, 0}, kDiffuse, kAmbient, &built.ground);
    // The dark cells' 20 plus the lit corner's 128 (a coloured texture vertex lights to 128 at most);
    // sampling at twice the position would leave the grid and give 255.
    EXPECT_EQ(away.m_root->m_faces.at(0).tint[0], 148);
    EXPECT_EQ(built.ground.Cell(24, 0)->colour[0], 200);
    EXPECT_EQ(built.ground.Cell(0, 0)->colour[0], 20);
    std::uint8_t rgb[3];
    built.ground.GetCellColour(95, 0, rgb);
    EXPECT_EQ(rgb[0], 200);
}

TEST(ModelInstance, LightingOfSharedVerticesOverUnevenGroundKeepsItsBits) {
    // A tent of a parent and a turned child node, its corners shared by several faces and standing on cells of
    // three colours, plain and coloured texture vertices; lit under each shade type. The digests are those of
    // the first lighting of this model.
    GetEngineSettings().isLightmap = 1;
    GndWriteGround g = FlatGround(30, 30, {});
    g.lightmaps.resize(3);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 64; i < 256; ++i) g.lightmaps[k][i] = static_cast<std::uint8_t>(20 + 50 * k + i % 3);
    for (std::size_t i = 0; i < g.surfaces.size(); ++i) g.surfaces[i].lightmap = static_cast<std::uint16_t>(i * 7 % 3);
    BuiltGround built(g);
    GetEngineSettings().isLightmap = 0;
    RsmWriteModel tent;
    tent.textures = {""};
    tent.mainNode = "tent";
    RsmWriteNode node;
    node.name = "tent";
    node.textures = {0};
    node.vertices = {{0, 0, 0}, {17, 0, 0}, {0, 0, 13}, {17, 0, 13}, {8, -9, 6}};
    node.texVertices = {{0xFFFFFFFF, 0, 0}, {0, 1, 0}, {0xFF808080, 0, 1}, {0, 1, 1}};
    const std::uint16_t faces[6][3] = {{0, 1, 4}, {1, 3, 4}, {3, 2, 4}, {2, 0, 4}, {0, 2, 1}, {1, 2, 3}};
    for (int f = 0; f < 6; ++f) {
        RsmWriteNode::Face face;
        for (int k = 0; k < 3; ++k) {
            face.vertex[k] = faces[f][k];
            face.texVertex[k] = static_cast<std::uint16_t>((f + k) % 4);
        }
        face.smoothGroup = f < 4 ? 1 : 2;
        node.faces.push_back(face);
    }
    RsmWriteNode child = node;
    child.name = "flag";
    child.parent = "tent";
    child.position[0] = 6;
    child.angle = 0.7f;
    child.axis[0] = 0.3f;
    tent.nodes = {node, child};
    const C3dVector light = C3dVector(0.4f, 0.7f, -0.6f).Normalized();
    const float diffuse[3] = {0.9f, 0.6f, 1.2f}, ambient[3] = {0.3f, 0.45f, 0.05f};
    std::uint64_t digests[3] = {};
    for (int shade = 0; shade < 3; ++shade) {
        tent.shadeType = shade;
        auto res = LoadModel(tent);
        C3dModelInstance m;
        m.m_position = {86, -2, 3};
        m.m_rotation = {10, 35, 0};
        m.Create(*res);
        m.ApplyLighting(light, diffuse, ambient, &built.ground);
        std::vector<double> values;
        for (const C3dNode* n : {m.m_root.get(), m.m_root->m_children.at(0).get()}) {
            for (const C3dNode::FaceRecord& r : n->m_faces)
                for (int k = 0; k < 3; ++k) values.insert(values.end(), {1.0 * r.colour[k], r.u[k], r.v[k]});
            for (const C3dNode::FaceRecord& r : n->m_faces) values.insert(values.end(), r.tint, r.tint + 9);
        }
        digests[shade] = Digest(values);
    }
    EXPECT_EQ(digests[0], 0x21835a80dc818883ull) << "white";
    EXPECT_EQ(digests[1], 0x8bd15220d2bdd460ull) << "by face normals";
    EXPECT_EQ(digests[2], 0x7f050e088fc04e70ull) << "by corner normals";
}

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Pose, bounds, face records and tints of a and b and the nodes below them, bit for bit.
void ExpectSameNodes(const C3dNode& a, const C3dNode& b) {
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_TRUE(SameBits(a.m_local, b.m_local)) << a.Name();
    EXPECT_TRUE(SameBits(a.m_worldBox, b.m_worldBox)) << a.Name();
    ASSERT_EQ(a.m_faces.size(), b.m_faces.size());
    EXPECT_EQ(0, std::memcmp(a.m_faces.data(), b.m_faces.data(), a.m_faces.size() * sizeof a.m_faces[0])) << a.Name();
    EXPECT_EQ(a.PosKeys().Keys().size(), b.PosKeys().Keys().size());
    ASSERT_EQ(a.m_children.size(), b.m_children.size());
    for (std::size_t i = 0; i < a.m_children.size(); ++i) {
        EXPECT_EQ(b.m_children[i]->m_parent, &b);
        ExpectSameNodes(*a.m_children[i], *b.m_children[i]);
    }
}

TEST(ModelInstance, InstancesMadeFromOneShapeMatchCreateBitForBit) {
    // A parent and a turned, keyed child with a volume box over uneven ground; each placement made by Create and
    // by one shape in turn, repeats and a return to an earlier turn among them.
    GetEngineSettings().isLightmap = 1;
    GndWriteGround g = FlatGround(30, 30, {});
    g.lightmaps.resize(2);
    for (std::size_t i = 64; i < 256; ++i) g.lightmaps[1][i] = static_cast<std::uint8_t>(40 + i % 5);
    for (std::size_t i = 0; i < g.surfaces.size(); ++i) g.surfaces[i].lightmap = static_cast<std::uint16_t>(i % 3 == 0);
    BuiltGround built(g);
    GetEngineSettings().isLightmap = 0;
    RsmWriteModel model = MakeSquareModel(5, "", 3);
    model.animLength = 30;
    model.shadeType = 2;
    RsmWriteNode child = model.nodes.at(0);
    child.name = "arm";
    child.parent = model.nodes[0].name;
    child.position[1] = -4;
    child.angle = 0.4f;
    child.axis[2] = 1;
    child.posKeys = {{0, 1, -4, 0}, {30, 2, -5, 1}};
    for (int i = 0; i < 70; ++i)  // more vertices than a node's ground look-ups keep on the stack
        child.vertices.push_back({static_cast<float>(i % 9), -static_cast<float>(i % 4), static_cast<float>(i / 9)});
    RsmWriteNode::Face far;
    far.vertex[0] = 3;
    far.vertex[1] = 73;
    far.vertex[2] = 60;
    child.faces.push_back(far);
    model.nodes.push_back(child);
    RsmWriteModel::Box box;
    box.size[0] = box.size[1] = box.size[2] = 3;
    box.position[0] = 2;
    box.rotation[1] = 25;
    model.boxes = {box};
    auto res = LoadModel(model);
    struct Case {
        C3dVector position, rotation, scale;
    };
    const Case cases[] = {
        {{10, 0, 20}, {0, 0, 0}, {1, 1, 1}},
        {{-40, -3, 5}, {0, 75, 0}, {1, 1, 1}},
        {{-41, -3, 6}, {0, 75, 0}, {1, 1, 1}},   // the same turn again
        {{3, 1, -60}, {15, -130, 40}, {2, 0.5f, 1}},
        {{3, 1, -60}, {0, 75, 0}, {-1, 1, 1}},   // mirrored, an earlier turn
        {{55, 0, 55}, {-0.0f, 400, 0}, {1, 1, -3}},
        {{0, 0, 0}, {90, 0, 0}, {0, 1, 1}},      // flattened
    };
    const C3dModelShape shape(*res);
    const C3dVector light = C3dVector(0.3f, 0.8f, -0.5f).Normalized();
    const float diffuse[3] = {0.8f, 0.7f, 1.1f}, ambient[3] = {0.25f, 0.4f, 0.1f};
    for (const Case& c : cases) {
        C3dModelInstance a, b;
        for (C3dModelInstance* m : {&a, &b}) {
            m->m_position = c.position;
            m->m_rotation = c.rotation;
            m->m_scale = c.scale;
        }
        a.CopySourceList(res->VolumeBoxes());
        a.Create(*res);
        shape.Make(b);
        EXPECT_TRUE(b.m_dirty);
        a.ApplyLighting(light, diffuse, ambient, &built.ground);
        b.ApplyLighting(light, diffuse, ambient, &built.ground);
        const std::string at = std::to_string(c.rotation.y) + " " + std::to_string(c.scale.x);
        EXPECT_TRUE(SameBits(a.m_placement, b.m_placement)) << at;
        EXPECT_TRUE(SameBits(a.m_inversePlacement, b.m_inversePlacement)) << at;
        EXPECT_TRUE(SameBits(a.m_offset, b.m_offset)) << at;
        EXPECT_TRUE(SameBits(a.m_box, b.m_box)) << at;
        EXPECT_TRUE(SameBits(a.m_corners, b.m_corners)) << at;
        EXPECT_TRUE(SameBits(a.m_worldBox, b.m_worldBox)) << at;
        EXPECT_EQ(a.m_shadeType, b.m_shadeType);
        EXPECT_EQ(a.m_animLength, b.m_animLength);
        ASSERT_EQ(b.m_volumeBoxes.size(), 1u);
        EXPECT_TRUE(SameBits(a.m_volumeBoxes[0], b.m_volumeBoxes[0])) << at;
        ExpectSameNodes(*a.m_root, *b.m_root);
        // Both animate alike.
        a.SetFrame(17);
        b.SetFrame(17);
        EXPECT_TRUE(SameBits(a.m_root->m_children.at(0)->m_local, b.m_root->m_children.at(0)->m_local)) << at;
    }
}

TEST(ModelInstance, AnInstanceKeepsItsNamesAndTracksWhenItsShapeIsGone) {
    RsmWriteModel model = MakeSquareModel(5, "", 3);
    model.animLength = 30;
    RsmWriteNode child = model.nodes.at(0);
    child.name = "arm";
    child.parent = model.nodes[0].name;
    child.posKeys = {{0, 1, -4, 0}, {30, 2, -5, 1}};
    model.nodes.push_back(child);
    auto res = LoadModel(model);
    C3dModelInstance a, b;
    a.Create(*res);
    {
        const C3dModelShape shape(*res);
        shape.Make(b);
    }
    a.SetFrame(17);
    b.SetFrame(17);
    EXPECT_EQ(b.m_root->FindNode("arm"), b.m_root->m_children.at(0).get());
    EXPECT_TRUE(SameBits(a.m_root->m_children.at(0)->m_local, b.m_root->m_children.at(0)->m_local));
}

TEST(ModelInstance, BoxAxesAndNodeBoundsFollowTheirOwnStepsBitForBit) {
    // The box axes are the rows of MakeScale turned by RotateY, RotateX, RotateZ, made of length 1; a node's
    // world box grows by its pose box's corners through the placement. Zero, -0 and infinite scales among the cases.
    RsmWriteModel model = MakeSquareModel(5, "", 6);
    model.nodes[0].vertices.push_back({2, -3, 1});
    auto res = LoadModel(model);
    struct Case {
        C3dVector rotation, scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}},           {{15, -130, 40}, {2, 0.5f, 1}}, {{0, 90, 0}, {-1, 1, 1}},
        {{30, 0, 0}, {-0.0f, 1, 1}},      {{0, 45, 10}, {1, 1, -0.0f}},   {{90, 0, 0}, {0, 1, 1}},
        {{-0.0f, 400, 0}, {1, -0.0f, -3}}, {{0, 30, 0}, {1, std::numeric_limits<float>::infinity(), 1}},
    };
    const auto radians = [](float degrees) { return degrees * kPi * kInv180; };
    for (const Case& c : cases) {
        C3dModelInstance m;
        m.m_position = {7, -2, 11};
        m.m_rotation = c.rotation;
        m.m_scale = c.scale;
        m.Create(*res);
        C3dMatrix axes;
        axes.MakeScale(c.scale.x, c.scale.y, c.scale.z);
        axes.RotateY(radians(c.rotation.y));
        axes.RotateX(radians(c.rotation.x));
        axes.RotateZ(radians(c.rotation.z));
        const C3dVector rows[3] = {{axes.m00, axes.m01, axes.m02}, {axes.m10, axes.m11, axes.m12}, {axes.m20, axes.m21, axes.m22}};
        const std::string at = std::to_string(c.rotation.y) + " " + std::to_string(c.scale.x) + " " +
                               std::to_string(c.scale.y) + " " + std::to_string(c.scale.z);
        for (int i = 0; i < 3; ++i) {
            const C3dVector axis = rows[i].LengthSq() > 0 ? rows[i].Normalized() : rows[i];
            EXPECT_TRUE(SameBits(axis, m.m_box.axis[i])) << at << " axis " << i;
        }
        const AxisBox& pose = m.m_root->m_poseBox;
        AxisBox placed;
        for (int i = 0; i < 8; ++i)
            placed.Grow(m.m_placement.TransformPoint({(i & 1) ? pose.max.x : pose.min.x, (i & 2) ? pose.max.y : pose.min.y,
                                                      (i & 4) ? pose.max.z : pose.min.z}));
        EXPECT_TRUE(SameBits(placed, m.m_root->m_worldBox)) << at;
        EXPECT_TRUE(SameBits(placed, m.m_worldBox)) << at;
    }
}

TEST(SceneGraph, RangesOfManyRectanglesReadInOneSweepMatchEachAlone) {
    // Overlapping, clipped, outside and degenerate rectangles read together; each against its own cells.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const int w = 9, h = 7;
    C3dAttr attr;
    attr.m_width = w;
    attr.m_height = h;
    attr.m_cells.resize(static_cast<std::size_t>(w * h));
    std::uint32_t seed = 4242;
    for (GatCell& c : attr.m_cells)
        for (float& v : c.height) v = static_cast<float>((seed = seed * 1103515245u + 12345u) >> 20) / 64.0f - 30;
    std::vector<float> heights(static_cast<std::size_t>(w * h));
    for (float& v : heights) v = static_cast<float>((seed = seed * 1103515245u + 12345u) >> 24) - 100;
    GndWriteGround g = FlatGround(w, h, heights);
    g.cubes[10].top = -1;  // a cell without a top
    BuiltGround built(g);
    const std::vector<CellRect> rects = {{0, 0, 8, 6}, {1, 1, 4, 3}, {3, 2, 7, 6}, {-2, -1, 3, 2}, {6, 4, 12, 9},
                                         {20, 0, 25, 3}, {2, 0, 2, 6}, {0, 5, 8, 5}, {5, 3, 4, 5}, {1, 1, 4, 3}};
    std::vector<float> low, high, groundLow, groundHigh;
    attr.GetHeightRanges(rects, low, high);
    built.ground.GetHeightRanges(rects, groundLow, groundHigh);
    for (std::size_t k = 0; k < rects.size(); ++k) {
        const CellRect& r = rects[k];
        float wantLow = 999999, wantHigh = -999999;
        for (int y = std::max(r.top, 0); y <= std::min(r.bottom, h - 1); ++y)
            for (int x = std::max(r.left, 0); x <= std::min(r.right, w - 1); ++x)
                for (const float v : attr.GetCell(x, y)->height) wantLow = std::min(wantLow, v), wantHigh = std::max(wantHigh, v);
        EXPECT_EQ(low[k], wantLow) << "attributes, rectangle " << k;
        EXPECT_EQ(high[k], wantHigh) << "attributes, rectangle " << k;
        const bool inside = r.left >= 0 && r.top >= 0 && r.right < w && r.bottom < h && r.left < r.right && r.top < r.bottom;
        float groundWantLow = inside ? 1000000 : 0, groundWantHigh = inside ? -1000000 : 0;
        for (int z = r.top; inside && z <= r.bottom; ++z)
            for (int x = r.left; x <= r.right; ++x)
                if (const GroundSurface* top = built.ground.Cell(x, z)->top)
                    for (const GroundVertex& v : top->v)
                        groundWantLow = std::min(groundWantLow, v.pos.y), groundWantHigh = std::max(groundWantHigh, v.pos.y);
        EXPECT_EQ(groundLow[k], groundWantLow) << "ground, rectangle " << k;
        EXPECT_EQ(groundHigh[k], groundWantHigh) << "ground, rectangle " << k;
    }
}

// The bits of a float: 0 and -0 differ, NaN equals itself.
std::uint32_t Bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(SceneGraph, LeafRangesKeepTheFirstOfEqualZerosAndPassOverNaN) {
    // Grids of 0, -0, NaN and a few numbers; tops shared between cells and a cell without one. Each leaf's
    // range against its rectangles read alone, corner by corner, rows downward and columns rightward; every
    // node's cells against its corners.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const float nan = std::nanf("");
    // Mostly zeros of both signs, so that a zero is often the lowest or highest.
    const float values[] = {0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, nan, 1.5f, 0.0f, -0.0f, 0.0f, -0.0f, -0.0f, 0.0f, -2.0f, nan};
    std::uint32_t seed = 77;
    const auto pick = [&] { return values[((seed = seed * 1103515245u + 12345u) >> 16) % 16]; };
    struct GridCase {
        int groundW, groundH, attrW, attrH;
    };
    // The last with leaves eight ground cells wide and more.
    for (const GridCase& t : {GridCase{9, 7, 15, 17}, GridCase{40, 40, 80, 80}, GridCase{3, 2, 30, 4},
                              GridCase{260, 6, 540, 14}}) {
        std::vector<float> heights(static_cast<std::size_t>(4 * t.groundW * t.groundH));
        for (float& v : heights) v = pick();
        GndWriteGround g = FlatGround(t.groundW, t.groundH, {});
        for (std::size_t i = 0; i < g.cubes.size(); ++i)
            for (int k = 0; k < 4; ++k) g.cubes[i].height[k] = heights[4 * i + static_cast<std::size_t>(k)];
        g.cubes[1].top = -1;
        g.cubes[2].top = 0;  // two cells name surface 0
        BuiltGround built(g);
        C3dAttr attr;
        attr.m_width = t.attrW;
        attr.m_height = t.attrH;
        attr.m_cells.resize(static_cast<std::size_t>(t.attrW * t.attrH));
        for (GatCell& c : attr.m_cells)
            for (float& v : c.height) v = pick();
        // Built in one walk or apart, or with the heights in the same call; some leaves updated again (their old
        // ranges spoilt first); one leaf's rectangles widened, so that the leaves are no longer a regular
        // partition.
        enum class Way { kOneWalk, kApart, kWithHeights, kSomeAgain, kOneLeafWider };
        for (const Way way : {Way::kOneWalk, Way::kApart, Way::kWithHeights, Way::kSomeAgain, Way::kOneLeafWider}) {
            SceneGraphNode root;
            const float w = static_cast<float>(t.groundW), h = static_cast<float>(t.groundH);
            const float zoom = built.ground.GetZoom();
            root.m_min = {-(w * zoom / 2), 0, -(h * zoom / 2)};
            root.m_max = {w * zoom / 2 - 1, 0, h * zoom / 2 - 1};
            if (way == Way::kApart) {
                root.Build(0);
                root.AssignGround(&built.ground, 0);
                root.AssignAttr(&attr, 0);
            } else if (way == Way::kWithHeights) {
                root.BuildOn(&built.ground, &attr, 0, {}, true);
            } else {
                root.BuildOn(&built.ground, &attr, 0);
            }
            SceneGraphNode* wider = &root;
            while (wider->m_children[3]) wider = wider->m_children[3].get();
            if (way == Way::kOneLeafWider) {
                wider->m_groundCells.left -= 1;
                wider->m_attrCells.top -= 2;
            }
            if (way != Way::kWithHeights) root.UpdateHeights(0);
            if (way == Way::kSomeAgain) {
                std::vector<SceneGraphNode*> walk{&root};
                for (int k = 0; !walk.empty(); ++k) {
                    SceneGraphNode* n = walk.back();
                    walk.pop_back();
                    if (n->m_children[0]) {
                        for (auto& c : n->m_children) walk.push_back(c.get());
                    } else if (k % 7 == 0) {
                        n->m_min.y = n->m_max.y = 12345;
                        for (SceneGraphNode* up = n; up; up = up->m_parent) up->m_dirty = 1;
                    }
                }
                root.UpdateHeights(0);
            }
            std::vector<const SceneGraphNode*> stack{&root};
            int leaves = 0;
            while (!stack.empty()) {
                const SceneGraphNode* n = stack.back();
                stack.pop_back();
                // Every node's cells are those under its corners (but the widened leaf's).
                if (n != wider || way != Way::kOneLeafWider) {
                    int gl = 0, gt = 0, gr = 0, gb = 0;
                    built.ground.WorldToCell(n->m_min.x, n->m_min.z, gl, gt);
                    built.ground.WorldToCell(n->m_max.x, n->m_max.z, gr, gb);
                    const CellRect& gc = n->m_groundCells;
                    EXPECT_EQ((std::vector<int>{gc.left, gc.top, gc.right, gc.bottom}), (std::vector<int>{gl, gt, gr, gb}));
                    const auto attrCell = [](float v, int size) {
                        return static_cast<int>(std::floor(v / 5.0f)) + size / 2;
                    };
                    const CellRect& ac = n->m_attrCells;
                    EXPECT_EQ((std::vector<int>{ac.left, ac.top, ac.right, ac.bottom}),
                              (std::vector<int>{attrCell(n->m_min.x, t.attrW), attrCell(n->m_min.z, t.attrH),
                                                attrCell(n->m_max.x, t.attrW), attrCell(n->m_max.z, t.attrH)}));
                }
                if (n->m_children[0]) {
                    for (const auto& c : n->m_children) stack.push_back(c.get());
                    continue;
                }
                ++leaves;
                float groundLow = 0, groundHigh = 0;
                built.ground.GetHeightRange(n->m_groundCells, groundLow, groundHigh);
                float lo[4], hi[4];
                std::fill(lo, lo + 4, 999999.0f);
                std::fill(hi, hi + 4, -999999.0f);
                const CellRect& r = n->m_attrCells;
                for (int y = std::max(r.top, 0); y <= std::min(r.bottom, t.attrH - 1); ++y)
                    for (int x = std::max(r.left, 0); x <= std::min(r.right, t.attrW - 1); ++x)
                        for (int k = 0; k < 4; ++k) {
                            lo[k] = std::min(lo[k], attr.GetCell(x, y)->height[k]);
                            hi[k] = std::max(hi[k], attr.GetCell(x, y)->height[k]);
                        }
                float attrLow = 999999.0f, attrHigh = -999999.0f;
                for (int k = 0; k < 4; ++k) attrLow = std::min(attrLow, lo[k]), attrHigh = std::max(attrHigh, hi[k]);
                float low = std::min(groundLow, attrLow), high = std::max(groundHigh, attrHigh);
                if (low > high) low = high = 0;
                EXPECT_EQ(Bits(n->m_min.y), Bits(low)) << t.groundW << " x " << t.groundH << " at " << n->m_min.x << ", "
                                                       << n->m_min.z << ", way " << static_cast<int>(way);
                EXPECT_EQ(Bits(n->m_max.y), Bits(high)) << t.groundW << " x " << t.groundH << " at " << n->m_min.x << ", "
                                                         << n->m_min.z << ", way " << static_cast<int>(way);
            }
            EXPECT_EQ(leaves, 1024);
        }
    }
}

TEST(SceneGraph, BuildingWithModelsAndHeightsInOneCallMatchesTheStepsApart) {
    // BuildOn with the models and the heights against BuildOn, InsertModel and UpdateHeights, node by node and
    // bit by bit: from the root and from a node two levels down, with grids of zeros of both signs and NaN,
    // without a ground, and with attributes of no cell size.
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const float nan = std::nanf("");
    const float values[] = {0.0f, -0.0f, 3.5f, nan, -1.25f, 0.0f, -0.0f, 8.0f};
    std::uint32_t seed = 5;
    const auto pick = [&] { return values[((seed = seed * 1103515245u + 12345u) >> 16) % 8]; };
    std::vector<float> heights(4 * 19 * 13);
    for (float& v : heights) v = pick();
    GndWriteGround g = FlatGround(19, 13, {});
    for (std::size_t i = 0; i < g.cubes.size(); ++i)
        for (int k = 0; k < 4; ++k) g.cubes[i].height[k] = heights[4 * i + static_cast<std::size_t>(k)];
    BuiltGround built(g);
    C3dAttr attr;
    attr.m_width = 38;
    attr.m_height = 26;
    attr.m_cells.resize(38 * 26);
    for (GatCell& c : attr.m_cells)
        for (float& v : c.height) v = pick();
    auto res = LoadModel(MakeSquareModel(5, "", 10));
    C3dModelInstance models[2];
    for (int k = 0; k < 2; ++k) {
        models[k].m_position = {-40.0f + 57 * static_cast<float>(k), 0, 18};
        models[k].Create(*res);
        models[k].m_worldBox.min.y = -300.0f * static_cast<float>(k) - 2;
        models[k].m_worldBox.max.y = 250;
    }
    const std::vector<C3dModelInstance*> inserted = {&models[0], &models[1]};
    struct Case {
        bool ground;
        int cellSize, depth;
    };
    for (const Case& c : {Case{true, 5, 0}, Case{true, 5, 2}, Case{false, 5, 0}, Case{true, 0, 0}}) {
        attr.m_cellSize = c.cellSize;
        const CGround* ground = c.ground ? &built.ground : nullptr;
        SceneGraphNode apart, together;
        SceneGraphNode* starts[2] = {&apart, &together};
        for (SceneGraphNode*& start : starts) {
            start->m_min = {-95, 0, -65};
            start->m_max = {94, 0, 64};
            if (c.depth > 0) {
                start->Build(0);
                start = start->m_children[2]->m_children[1].get();
            }
        }
        starts[0]->BuildOn(ground, &attr, c.depth);
        for (C3dModelInstance* m : inserted) starts[0]->InsertModel(m, c.depth);
        starts[0]->UpdateHeights(c.depth);
        starts[1]->BuildOn(ground, &attr, c.depth, inserted, true);
        std::vector<std::pair<const SceneGraphNode*, const SceneGraphNode*>> walk{{&apart, &together}};
        int nodes = 0;
        while (!walk.empty()) {
            const auto [a, b] = walk.back();
            walk.pop_back();
            ++nodes;
            const std::string at = std::to_string(c.depth) + " " + std::to_string(c.cellSize) + " at " +
                                   std::to_string(a->m_min.x) + ", " + std::to_string(a->m_min.z);
            for (const auto& [x, y] : {std::pair{a->m_min, b->m_min}, {a->m_max, b->m_max}, {a->m_centre, b->m_centre},
                                       {a->m_halfSize, b->m_halfSize}})
                EXPECT_EQ((std::vector<std::uint32_t>{Bits(x.x), Bits(x.y), Bits(x.z)}),
                          (std::vector<std::uint32_t>{Bits(y.x), Bits(y.y), Bits(y.z)}))
                    << at;
            EXPECT_EQ(a->m_dirty, b->m_dirty) << at;
            EXPECT_EQ(a->m_models, b->m_models) << at;
            EXPECT_EQ(a->m_ground, b->m_ground) << at;
            EXPECT_EQ(a->m_attr, b->m_attr) << at;
            for (const auto& [x, y] : {std::pair{a->m_groundCells, b->m_groundCells}, {a->m_attrCells, b->m_attrCells}})
                EXPECT_EQ((std::vector<int>{x.left, x.top, x.right, x.bottom}),
                          (std::vector<int>{y.left, y.top, y.right, y.bottom}))
                    << at;
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(!a->m_children[k], !b->m_children[k]) << at;
                if (!a->m_children[k]) continue;
                EXPECT_EQ(b->m_children[k]->m_parent, b) << at;
                walk.push_back({a->m_children[k].get(), b->m_children[k].get()});
            }
        }
        EXPECT_EQ(nodes, 1365);
    }
}

// A box of half sizes h at c, turned by yaw about y and then pitch about x.
C3dOrientedBox TurnedBox(C3dVector c, C3dVector h, float yaw, float pitch) {
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    C3dOrientedBox b;
    b.centre = c;
    b.halfSize = h;
    b.axis[0] = {cy, 0, sy};
    b.axis[1] = {-sy * sp, cp, cy * sp};
    b.axis[2] = {-sy * cp, -sp, cy * cp};
    return b;
}

TEST(SceneGraph, AnOrientedBoxMeetsANodeUnlessAnAxisOfTheFifteenHoldsThemApart) {
    SceneGraphNode node;
    node.m_min = {0, -10, 0};
    node.m_max = {10, 10, 10};
    const float quarter = 0.78539816f;
    struct Case {
        C3dOrientedBox box;
        bool meets;
    };
    const Case cases[] = {
        {TurnedBox({5, 0, 5}, {1, 1, 1}, 0, 0), true},           // inside
        {TurnedBox({12, 0, 5}, {2, 1, 1}, 0, 0), true},          // touching the x = 10 face
        {TurnedBox({12.001f, 0, 5}, {2, 1, 1}, 0, 0), false},    // just off it
        {TurnedBox({11.6f, 0, 11.6f}, {1, 1, 3}, quarter, 0), false},  // its bounds reach the corner, it does not
        {TurnedBox({10.6f, 0, 10.6f}, {1, 1, 3}, quarter, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(OrientedBoxMeetsNode(c.box, node), c.meets) << c.box.centre.x;
    // Turned boxes about the node, against the fifteen tests one at a time.
    std::uint32_t seed = 99;
    const auto next = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>((seed = seed * 1103515245u + 12345u) >> 8) / 16777216.0f;
    };
    int met = 0;
    for (int k = 0; k < 3000; ++k) {
        const C3dOrientedBox b = TurnedBox({next(-6, 16), next(-14, 14), next(-6, 16)},
                                           {next(0.1f, 4), next(0.1f, 4), next(0.1f, 4)}, next(0, 6.3f), next(0, 6.3f));
        const C3dVector half = (node.m_max - node.m_min) * 0.5f, d = b.centre - (node.m_max + node.m_min) * 0.5f;
        const C3dVector own[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        std::vector<C3dVector> axes;
        for (int i = 0; i < 3; ++i) axes.push_back(own[i]), axes.push_back(b.axis[i]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) axes.push_back(own[i].Cross(b.axis[j]));
        bool want = true;
        for (const C3dVector& a : axes) {
            float ra = 0, rb = 0;
            ra += half.x * std::fabs(a.x);
            ra += half.y * std::fabs(a.y);
            ra += half.z * std::fabs(a.z);
            rb += b.halfSize.x * std::fabs(b.axis[0].Dot(a));
            rb += b.halfSize.y * std::fabs(b.axis[1].Dot(a));
            rb += b.halfSize.z * std::fabs(b.axis[2].Dot(a));
            if (std::fabs(d.Dot(a)) - (ra + rb) > 0.000001f) want = false;
        }
        met += want ? 1 : 0;
        ASSERT_EQ(OrientedBoxMeetsNode(b, node), want) << "box " << k;
    }
    EXPECT_GT(met, 300);
    EXPECT_LT(met, 2700);
}

TEST(SceneGraph, ALeafWithoutGroundTakesOnlyWhatItHas) {
    // 4 x 4 attribute cells of 5 units, all between heights -20 and -10 (y points down): no ground.
    C3dAttr attr;
    attr.m_width = attr.m_height = 4;
    attr.m_cells.resize(16);
    for (GatCell& c : attr.m_cells) {
        c.height[0] = c.height[3] = -20;
        c.height[1] = c.height[2] = -10;
    }
    SceneGraphNode root;
    root.m_min = {-10, 0, -10};
    root.m_max = {10, 0, 10};
    root.Build(0);
    root.AssignAttr(&attr, 0);
    root.UpdateHeights(0);
    const SceneGraphNode* leaf = &root;
    while (leaf->m_children[0]) leaf = leaf->m_children[0].get();
    EXPECT_EQ(leaf->m_min.y, -20);
    EXPECT_EQ(leaf->m_max.y, -10);  // 0 was taken for the missing ground
    EXPECT_EQ(leaf->m_centre.y, -15);
    EXPECT_LE(root.m_min.y, -20);
}

TEST(SceneGraph, TreeLeavesInsertRemoveAndRays) {
    SceneGraphNode root;
    root.m_min = {-160, 0, -160};
    root.m_max = {160, 0, 160};
    root.Build(0);
    // FindLeaf: x equal to a centre takes the upper side.
    SceneModelList& upper = root.FindLeaf(0, -1, 0);
    SceneModelList& lower = root.FindLeaf(-0.001f, -1, 0);
    EXPECT_NE(&upper, &lower);

    auto res = LoadModel(MakeSquareModel(5, "", 10));
    C3dModelInstance m;
    m.m_position = {0, 0, 0};  // straddles the four middle leaves
    m.Create(*res);
    root.InsertModel(&m, 0);
    root.InsertModel(&m, 0);
    int listed = 0;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) listed += static_cast<int>(root.FindLeaf(x, z, 0).size());
    EXPECT_EQ(listed, 8);
    root.RemoveObject(&m, 0);
    EXPECT_TRUE(root.FindLeaf(1, 1, 0).empty());
    EXPECT_EQ(root.m_dirty, 1);
    // A leaf holding more models than fit in the node keeps the others in order when one goes.
    C3dModelInstance many[6];
    for (C3dModelInstance& other : many) {
        other.m_position = {0, 0, 0};
        other.Create(*res);
        root.InsertModel(&other, 0);
    }
    root.RemoveObject(&many[1], 0);
    root.RemoveObject(&many[4], 0);
    const SceneModelList want = {&many[0], &many[2], &many[3], &many[5]};
    EXPECT_TRUE(root.FindLeaf(1, 1, 0) == want);
    for (C3dModelInstance* other : want) root.RemoveObject(other, 0);
    EXPECT_TRUE(root.FindLeaf(1, 1, 0).empty());
    root.UpdateHeights(0);
    EXPECT_EQ(root.m_dirty, 0);

    struct RayCase {
        C3dVector origin, direction;
        float maxDistance;
        bool hit;
    };
    const C3dVector lo(0, -10, 0), hi(10, 10, 10);
    const RayCase rays[] = {
        {{5, -100, 5}, {0, 1, 0}, 1000000, true},    // vertical through the middle
        {{9, -100, 5}, {0, 1, 0}, 1000000, false},   // inside the box but beyond 70 % of its half width
        {{8.4f, -100, 5}, {0, 1, 0}, 1000000, true},
        {{5, 0, 5}, {1, 0, 0}, 1000000, true},       // starts inside: 70 % rule on y and z
        {{-20, 0, 5}, {1, 0, 0}, 10, false},          // too short
        {{-20, 0, 5}, {-1, 0, 0}, 1000000, false},    // pointing away
    };
    for (const RayCase& c : rays) {
        CRayQuery q;
        q.m_origin = c.origin;
        q.m_direction = c.direction;
        q.m_maxDistance = c.maxDistance;
        EXPECT_EQ(q.HitsBox(lo, hi), c.hit) << c.origin.x << " " << c.origin.y;
    }
    CRayQuery q;
    // Nearly vertical (an exactly vertical ray meets the 70 % rule at every level on the way down).
    q.Collect({7.5f, -1000, 7.5f}, C3dVector(0.0001f, 1, 0.0001f).Normalized(), &root);
    ASSERT_EQ(q.m_leaves.size(), 1u);
    EXPECT_EQ(&q.m_leaves[0]->m_models, &root.FindLeaf(7.5f, 7.5f, 0));
}

// The leaf a point falls in, walked down from the root.
SceneGraphNode* LeafAt(SceneGraphNode* node, float x, float z) {
    while (node->m_children[0])
        node = node->m_children[(x >= node->m_centre.x ? 1 : 0) + (z >= node->m_centre.z ? 2 : 0)].get();
    return node;
}

// A leaf's height range is its models' world boxes (no ground, no attributes
// here); the centre and half size follow; the ancestors keep the range the
// build gave them, which holds every leaf, since inner ranges only grow.
TEST(SceneGraph, UpdateHeightsTakesTheLeafRangeFromItsModels) {
    SceneGraphNode root;
    root.m_min = {-160, 0, -160};
    root.m_max = {160, 0, 160};
    root.Build(0);
    auto res = LoadModel(MakeSquareModel(5, "", 10));
    C3dModelInstance low, high;
    low.m_position = {55, 0, 55};  // the leaf 50..60 x 50..60
    low.Create(*res);
    high.m_position = {55, 0, 55};
    high.Create(*res);
    low.m_worldBox.min.y = -30;
    low.m_worldBox.max.y = 12;
    high.m_worldBox.min.y = 4;
    high.m_worldBox.max.y = 40;
    root.InsertModel(&low, 0);
    root.InsertModel(&high, 0);
    root.UpdateHeights(0);
    SceneGraphNode* leaf = LeafAt(&root, 55, 55);
    EXPECT_FLOAT_EQ(leaf->m_min.x, 50);
    EXPECT_FLOAT_EQ(leaf->m_max.z, 60);
    EXPECT_FLOAT_EQ(leaf->m_min.y, -30);
    EXPECT_FLOAT_EQ(leaf->m_max.y, 40);
    EXPECT_FLOAT_EQ(leaf->m_centre.y, 5);
    EXPECT_FLOAT_EQ(leaf->m_halfSize.y, 35);
    EXPECT_FLOAT_EQ(leaf->m_halfSize.x, 5);
    EXPECT_FLOAT_EQ(leaf->m_halfSize.z, 5);
    EXPECT_EQ(leaf->m_dirty, 0);
    for (SceneGraphNode* n = leaf->m_parent; n; n = n->m_parent) {
        EXPECT_FLOAT_EQ(n->m_min.y, -1000000);
        EXPECT_FLOAT_EQ(n->m_max.y, 1000000);
        EXPECT_FLOAT_EQ(n->m_centre.y, 0);
        EXPECT_FLOAT_EQ(n->m_halfSize.y, 1000000);
        EXPECT_EQ(n->m_dirty, 0);
    }
    // Taking a model out marks the way up; the next update narrows the leaf again.
    root.RemoveObject(&high, 0);
    EXPECT_EQ(leaf->m_dirty, 1);
    EXPECT_EQ(root.m_dirty, 1);
    root.UpdateHeights(0);
    EXPECT_FLOAT_EQ(leaf->m_min.y, -30);
    EXPECT_FLOAT_EQ(leaf->m_max.y, 12);
    EXPECT_FLOAT_EQ(leaf->m_centre.y, -9);
    EXPECT_FLOAT_EQ(leaf->m_halfSize.y, 21);
}

TEST(SampleMap, FilesAndModelCount) {
    const SampleMapFiles small = MakeSampleMap();
    EXPECT_EQ(small.rsw, "sample.rsw");
    const auto bytes = [&](const std::string& name) {
        for (const auto& f : small.files)
            if (f.first == name) return f.second;
        return std::vector<std::uint8_t>();
    };
    // The world file names files that are all there: ground, attributes and every model.
    const auto rsw = bytes(small.rsw);
    C3dWorldRes world;
    ASSERT_TRUE(world.LoadFromMemory("sample.rsw", rsw.data(), static_cast<std::uint32_t>(rsw.size())));
    const RswFileData& w = world.Data();
    EXPECT_TRUE(w.cutShort.empty()) << w.cutShort;
    EXPECT_EQ(w.groundFile, small.gnd);
    EXPECT_EQ(w.attrFile, small.gat);
    EXPECT_FALSE(bytes(small.gat).empty());
    ASSERT_EQ(w.models.size(), 3u);
    for (const RswModelObject& m : w.models) EXPECT_FALSE(bytes("model\\" + m.modelFile).empty()) << m.modelFile;
    const auto gb = bytes(small.gnd);
    CGndRes gnd;
    ASSERT_TRUE(gnd.LoadFromMemory("sample.gnd", gb.data(), static_cast<std::uint32_t>(gb.size())));
    EXPECT_EQ(gnd.GetWidth(), 40);
    EXPECT_EQ(gnd.GetHeight(), 40);
}

}  // namespace
