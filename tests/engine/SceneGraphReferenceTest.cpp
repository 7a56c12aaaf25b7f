// The scene graph's boxes and height ranges against a plain tree that follows
// the rules one node at a time, on seeded random maps with random models: the
// world's build, the build by steps, and models removed and added afterwards;
// and the attribute grid's ranges of random rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/SceneGraph.h"
#include "tests/engine/GroundReference.h"
#include "tests/engine/RandomMaps.h"

namespace {

// Builds a reference quadtree beside two program trees for each seed and compares them node by
// node. The free functions work on a Node tree in the order the test calls them: Build splits the
// area, AssignGround and AssignAttr give nodes their cells, Insert hangs models on leaves, and
// UpdateHeights turns cells and models into y ranges. Dirty flags link these steps: changes set
// them up to the root, and UpdateHeights descends only where they are set. Compare gathers
// differences in a Diff, which the test checks once per seed. The root is depth 0, so depth 5
// gives 1,024 leaves.
constexpr int kLeafDepth = 5;

// One reference quadtree node, holding what Compare reads from a SceneGraphNode. It owns its
// children; the parent and model pointers are plain, so the models must outlive the tree.
struct Node {
    C3dVector min, max, centre, half;
    int dirty = 1;
    std::vector<const C3dModelInstance*> models;
    CellRect groundCells, attrCells;
    Node* parent = nullptr;
    std::unique_ptr<Node> children[4];
};

void Build(Node& n, int depth) {
    n.min.y = -1000000;
    n.max.y = 1000000;
    n.centre = {(n.min.x + n.max.x) / 2, 0, (n.min.z + n.max.z) / 2};
    // Taken as max minus centre, not as half the extent, because the two can round differently and
    // Compare wants equal values.
    n.half = n.max - n.centre;
    if (depth >= kLeafDepth) return;
    for (int c = 0; c < 4; ++c) {
        auto child = std::make_unique<Node>();
        child->parent = &n;
        // Bit 0 of the index picks the upper x half and bit 1 the upper z half, so child 2 is
        // lower x, upper z. Compare pairs children by index, so this numbering has to match the
        // program's.
        child->min.x = c & 1 ? n.centre.x : n.min.x;
        child->max.x = c & 1 ? n.max.x : n.centre.x;
        child->min.z = c & 2 ? n.centre.z : n.min.z;
        child->max.z = c & 2 ? n.max.z : n.centre.z;
        Build(*child, depth + 1);
        n.children[c] = std::move(child);
    }
}

// Rounds toward minus infinity; a plain cast would round toward zero and shift cells left of the
// origin by one.
int FloorOf(float v) { return static_cast<int>(std::floor(v)); }

// Turns world corners into cell indices, with the origin at cell width / 2 in whole numbers. At
// width 7 and zoom 10 the root's left edge is -35: floor(-3.5) + 3 = -1, so an odd size can give a
// cell outside the grid. The rectangle is kept unclipped.
void AssignGround(Node& n, const ref::Ground& g) {
    n.dirty = 1;
    n.groundCells = {FloorOf(n.min.x / g.zoom) + g.width / 2, FloorOf(n.min.z / g.zoom) + g.height / 2,
                     FloorOf(n.max.x / g.zoom) + g.width / 2, FloorOf(n.max.z / g.zoom) + g.height / 2};
    for (auto& c : n.children)
        if (c) AssignGround(*c, g);
}

void AssignAttr(Node& n, const C3dAttr& a) {
    n.dirty = 1;
    const float s = static_cast<float>(a.m_cellSize);
    n.attrCells = {FloorOf(n.min.x / s) + a.m_width / 2, FloorOf(n.min.z / s) + a.m_height / 2,
                   FloorOf(n.max.x / s) + a.m_width / 2, FloorOf(n.max.z / s) + a.m_height / 2};
    for (auto& c : n.children)
        if (c) AssignAttr(*c, a);
}

// Flags the node and its ancestors; with a gap in that chain UpdateHeights would stop above the
// changed leaf.
void MarkUp(Node* n) {
    for (; n; n = n->parent) n->dirty = 1;
}

// The fifteen axes of the separating-axis test: the node's three, the model's three and their nine cross
// products, with the model box's reach along each.
struct Axes {
    C3dVector axis[15];
    float reach[15];
    // Fills the axes in the order node, model, cross products, and works out the model's reach
    // once, since it is the same for each node tested. Cross products are not normalised: for
    // parallel edges the product is zero, both reaches and the distance become 0, and that axis
    // separates nothing.
    explicit Axes(const C3dOrientedBox& b) {
        const C3dVector own[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        int k = 0;
        for (const C3dVector& o : own) axis[k++] = o;
        for (const C3dVector& a : b.axis) axis[k++] = a;
        for (const C3dVector& o : own)
            for (const C3dVector& a : b.axis) axis[k++] = o.Cross(a);
        for (k = 0; k < 15; ++k)
            reach[k] = b.halfSize.x * std::fabs(b.axis[0].Dot(axis[k])) + b.halfSize.y * std::fabs(b.axis[1].Dot(axis[k])) +
                       b.halfSize.z * std::fabs(b.axis[2].Dot(axis[k]));
    }
};

// Apart along an axis when the centres' distance on it exceeds both reaches by more than 0.000001; the
// node's box from its min and max.
bool Meets(const C3dOrientedBox& b, const Axes& axes, const Node& n) {
    // The y range takes part as well, so a leaf already narrowed by UpdateHeights turns away a
    // model lying wholly above or below it.
    const C3dVector c = (n.max + n.min) * 0.5f, e = (n.max - n.min) * 0.5f, d = b.centre - c;
    for (int k = 0; k < 15; ++k) {
        const C3dVector& l = axes.axis[k];
        const float ra = e.x * std::fabs(l.x) + e.y * std::fabs(l.y) + e.z * std::fabs(l.z);
        // One separating axis is enough to reject. Boxes that just touch have a gap of 0 and still
        // meet.
        if (std::fabs(d.Dot(l)) - (ra + axes.reach[k]) > 0.000001f) return false;
    }
    return true;
}

// Lists the model in each leaf its box meets, so one model can stand in several. The node passed
// in is not tested itself, only its children are. Nothing filters repeats, and leaves keep the
// insertion order, which Compare checks.
void Insert(Node& n, const C3dModelInstance* m, const Axes& axes, int depth) {
    if (depth >= kLeafDepth) {
        n.models.push_back(m);
        MarkUp(&n);
        return;
    }
    for (auto& c : n.children)
        if (c && Meets(m->m_box, axes, *c)) Insert(*c, m, axes, depth + 1);
}

void Insert(Node& root, const C3dModelInstance* m) { Insert(root, m, Axes(m->m_box), 0); }

// Searches all leaves instead of following the model's box, so the result doesn't hinge on height
// ranges that changed since insertion. Only leaves that really lost an entry are marked dirty.
void Remove(Node& n, const C3dModelInstance* m, int depth) {
    if (depth >= kLeafDepth) {
        const auto before = n.models.size();
        n.models.erase(std::remove(n.models.begin(), n.models.end(), m), n.models.end());
        if (n.models.size() != before) MarkUp(&n);
        return;
    }
    for (auto& c : n.children)
        if (c) Remove(*c, m, depth + 1);
}

// Refreshes dirty branches only. Clean leaves keep their old range, so a change to cells or models
// must be flagged first.
void UpdateHeights(Node& n, int depth, const ref::Ground& g, const C3dAttr& a) {
    n.dirty = 0;
    if (depth < kLeafDepth) {
        for (auto& c : n.children)
            if (c && c->dirty) UpdateHeights(*c, depth + 1, g, a);
        return;
    }
    float groundLow = 0, groundHigh = 0, attrLow = 0, attrHigh = 0;
    g.HeightRange(n.groundCells, groundLow, groundHigh);
    ref::AttrRange(a.m_width, a.m_height, n.attrCells, [&](int x, int y) { return a.GetCell(x, y)->height; }, attrLow,
                   attrHigh);
    float high = std::max(groundHigh, attrHigh), low = std::min(groundLow, attrLow);
    for (const C3dModelInstance* m : n.models) {
        // Heights come from the world box, while Insert goes by the oriented box; RandomModel
        // makes the two disagree on purpose.
        low = std::min(low, m->m_worldBox.min.y);
        high = std::max(high, m->m_worldBox.max.y);
    }
    if (low > high) {
        // Nothing below the leaf: a flat range at 0, its ancestors left as they are.
        n.min.y = n.max.y = n.centre.y = 0;
        n.half = {n.max.x - n.centre.x, 0, n.max.z - n.centre.z};
        return;
    }
    n.min.y = low;
    n.max.y = high;
    // Starts at the leaf, whose range is already set, so there only centre and half size change.
    // Ancestors can grow but not shrink: a low of -3000000 takes an inner node from
    // -1000000..1000000 to -3000000..1000000, centre -1000000, half size 2000000, and removing
    // that model later leaves it so.
    for (Node* up = &n; up; up = up->parent) {
        if (up->min.y > low) up->min.y = low;
        if (up->max.y < high) up->max.y = high;
        up->centre.y = (up->max.y + up->min.y) / 2;
        up->half = {up->max.x - up->centre.x, up->max.y - up->centre.y, up->max.z - up->centre.z};
    }
}

// Counts every difference but writes out only the first four, which keeps a broken tree of over a
// thousand nodes readable.
struct Diff {
    std::ostringstream text;
    int count = 0;
    void Fail(const std::string& at, const char* what) {
        if (count++ < 4) text << at << " " << what << "\n";
    }
    void Value(const C3dVector& program, const C3dVector& want, const std::string& at, const char* what) {
        // Exact comparison without a tolerance; NaN matches NaN, and 0 matches -0.
        const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        if (same(program.x, want.x) && same(program.y, want.y) && same(program.z, want.z)) return;
        if (count++ < 4)
            text << at << " " << what << ": program " << program.x << ", " << program.y << ", " << program.z
                 << ", reference " << want.x << ", " << want.y << ", " << want.z << "\n";
    }
};

bool SameRect(const CellRect& a, const CellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Walks both trees together; the label grows by child index, as in "built/2/1", to show where a
// difference lies.
void Compare(const SceneGraphNode& p, const Node& r, const std::string& at, Diff& d) {
    d.Value(p.m_min, r.min, at, "min");
    d.Value(p.m_max, r.max, at, "max");
    d.Value(p.m_centre, r.centre, at, "centre");
    d.Value(p.m_halfSize, r.half, at, "half size");
    if (p.m_dirty != r.dirty) d.Fail(at, "dirty flag");
    if (!SameRect(p.m_groundCells, r.groundCells)) d.Fail(at, "ground cells");
    if (!SameRect(p.m_attrCells, r.attrCells)) d.Fail(at, "attribute cells");
    if (!std::equal(p.m_models.begin(), p.m_models.end(), r.models.begin(), r.models.end())) d.Fail(at, "models");
    for (int c = 0; c < 4; ++c) {
        // Compares presence first; on a mismatch the branch is not entered, so a null child is not
        // dereferenced.
        if (!p.m_children[c] != !r.children[c]) d.Fail(at, "children");
        else if (r.children[c]) Compare(*p.m_children[c], *r.children[c], at + "/" + std::to_string(c), d);
    }
}

// Inputs and models of one seed. The trees point at the models, so the test declares this before
// them; the unique_ptrs keep each model in place when the vector grows.
struct Map {
    ref::RandomGround in;
    CGndRes res;
    CGround ground;
    ref::Ground want;
    C3dAttr attr;
    std::vector<std::unique_ptr<C3dModelInstance>> models;
};

// A random model box about the map: turned or level, small to larger than a leaf, its heights now and
// then beyond the tree's starting range.
std::unique_ptr<C3dModelInstance> RandomModel(ref::Rng& rng, float sizeX, float sizeZ) {
    auto m = std::make_unique<C3dModelInstance>();
    C3dOrientedBox& b = m->m_box;
    // The factor 1.2 spreads centres over 60 % of the map's size to either side, while the map
    // reaches 50 %, so some models stand beyond its edge.
    b.centre = {(rng.Unit() - 0.5f) * 1.2f * sizeX, rng.Quarter(-40, 40), (rng.Unit() - 0.5f) * 1.2f * sizeZ};
    // Multiplying two random numbers favours small footprints while still allowing large ones.
    b.halfSize = {0.25f + 40 * rng.Unit() * rng.Unit(), 0.25f + 20 * rng.Unit(), 0.25f + 40 * rng.Unit() * rng.Unit()};
    C3dMatrix turn;
    if (rng.Chance(60)) {
        turn.MakeRotationY(6.283185f * rng.Unit());
        if (rng.Chance(30)) turn.RotateX(rng.Unit() - 0.5f);
    }
    b.axis[0] = C3dVector(turn.m00, turn.m01, turn.m02).Normalized();
    b.axis[1] = C3dVector(turn.m10, turn.m11, turn.m12).Normalized();
    b.axis[2] = C3dVector(turn.m20, turn.m21, turn.m22).Normalized();
    // The sum of both half sizes covers the box at any turn about y, at the price of a loose world
    // box.
    const float reach = b.halfSize.x + b.halfSize.z;
    m->m_worldBox.min = {b.centre.x - reach, b.centre.y - b.halfSize.y, b.centre.z - reach};
    m->m_worldBox.max = {b.centre.x + reach, b.centre.y + b.halfSize.y, b.centre.z + reach};
    // Beyond the starting range of 1000000 either way, so that UpdateHeights has to widen the
    // ancestors too.
    if (rng.Chance(5)) m->m_worldBox.min.y = -3e6f;
    if (rng.Chance(5)) m->m_worldBox.max.y = 2e6f;
    return m;
}

void MakeMap(std::uint32_t seed, Map& map) {
    map.in = ref::MakeGround(seed, 6, 56, 56);
    // Set before the ground is created, so that program and reference build under the same
    // lightmap setting.
    GetEngineSettings().isLightmap = map.in.lightmaps ? 1 : 0;
    const auto bytes = WriteGnd(map.in.g);
    ASSERT_TRUE(map.res.LoadFromMemory("r.gnd", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    map.ground.Create(map.res, map.in.light, map.in.diffuse, map.in.ambient);
    map.want = ref::Build(map.in.g, map.res, map.in.light, map.in.diffuse, map.in.ambient, map.in.lightmaps);
    ref::Rng rng(seed * 104729u);
    const auto gat = ref::MakeAttrFile(rng, map.in.g.width, map.in.g.height);
    ASSERT_TRUE(map.attr.LoadFromMemory("r.gat", gat.data(), static_cast<std::uint32_t>(gat.size())));
    const float sizeX = static_cast<float>(map.in.g.width) * map.in.g.zoom;
    const float sizeZ = static_cast<float>(map.in.g.height) * map.in.g.zoom;
    for (int i = rng.Below(25); i > 0; --i) map.models.push_back(RandomModel(rng, sizeX, sizeZ));
}

// The root's x and z range as the world sets it: the ground's rectangle.
template <class N>
void SetRootRange(N& root, const ref::Ground& g) {
    // The upper edge stops 1 unit short: width 8 at zoom 10 gives -40..39, and 39 falls in cell 7,
    // the last one, where 40 would give cell 8. The y range is left to Build.
    const float w = static_cast<float>(g.width), h = static_cast<float>(g.height), c = g.zoom;
    root.min.x = -(w * c / 2);
    root.max.x = w * c / 2 - 1;
    root.min.z = -(h * c / 2);
    root.max.z = h * c / 2 - 1;
}

TEST(SceneGraphReference, RandomMapsGetTheBoxesAndRangesOfThePlainRules) {
    InitTrigTables();
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        Map map;
        MakeMap(seed, map);
        std::vector<C3dModelInstance*> models;
        for (auto& m : map.models) models.push_back(m.get());

        Node want;
        SetRootRange(want, map.want);
        // Insert needs the boxes from Build, and UpdateHeights needs the cells and models, so it
        // comes last.
        Build(want, 0);
        AssignGround(want, map.want);
        AssignAttr(want, map.attr);
        for (const C3dModelInstance* m : models) Insert(want, m);
        UpdateHeights(want, 0, map.want, map.attr);

        // The world's build, and the same by its steps.
        SceneGraphNode built, stepped;
        struct {
            C3dVector min, max;
        } range;
        SetRootRange(range, map.want);
        for (SceneGraphNode* n : {&built, &stepped}) {
            n->m_min.x = range.min.x, n->m_max.x = range.max.x, n->m_min.z = range.min.z, n->m_max.z = range.max.z;
        }
        built.BuildOn(&map.ground, &map.attr, 0, models, true);
        stepped.Build(0);
        stepped.AssignGround(&map.ground, 0);
        stepped.AssignAttr(&map.attr, 0);
        for (C3dModelInstance* m : models) stepped.InsertModel(m, 0);
        stepped.UpdateHeights(0);
        Diff d;
        Compare(built, want, "built", d);
        Compare(stepped, want, "stepped", d);

        // Some models taken out, others put in, and the dirty part updated.
        ref::Rng rng(seed * 31u);
        // Each removal or insertion is made on both trees in the same order, as the leaf lists are
        // compared in order.
        for (std::size_t i = 0; i < models.size(); ++i)
            if (rng.Chance(30)) {
                built.RemoveObject(models[i], 0);
                Remove(want, models[i], 0);
            }
        const float sizeX = static_cast<float>(map.in.g.width) * map.in.g.zoom;
        const float sizeZ = static_cast<float>(map.in.g.height) * map.in.g.zoom;
        for (int i = rng.Below(6); i > 0; --i) {
            map.models.push_back(RandomModel(rng, sizeX, sizeZ));
            built.InsertModel(map.models.back().get(), 0);
            Insert(want, map.models.back().get());
        }
        // Compared before the update as well, while the dirty flags still show which branches the
        // changes touched; the update clears them.
        Compare(built, want, "changed", d);
        built.UpdateHeights(0);
        UpdateHeights(want, 0, map.want, map.attr);
        Compare(built, want, "updated", d);
        // The attribute grid's ranges of random rectangles, inside it and across its edges, alone and together.
        std::vector<CellRect> rects;
        for (int i = 0; i < 30; ++i) {
            // Starts up to two cells before the grid's edge. The right or bottom side can land one
            // cell before the left or top, which gives an empty rectangle.
            const int left = rng.Below(map.attr.m_width + 4) - 2, top = rng.Below(map.attr.m_height + 4) - 2;
            rects.push_back({left, top, left + rng.Below(map.attr.m_width / 2 + 2) - 1,
                             top + rng.Below(map.attr.m_height / 2 + 2) - 1});
        }
        std::vector<float> low, high;
        map.attr.GetHeightRanges(rects, low, high);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const CellRect& r = rects[i];
            float lo = 0, hi = 0, wantLo = 0, wantHi = 0;
            map.attr.GetHeightRange(r.left, r.top, r.right, r.bottom, lo, hi);
            ref::AttrRange(map.attr.m_width, map.attr.m_height, r,
                           [&](int x, int y) { return map.attr.GetCell(x, y)->height; }, wantLo, wantHi);
            const std::string at = "attribute rectangle " + std::to_string(i);
            // Packs three numbers into one vector: the single query's low and high, then the joint
            // query's low, which must equal the same reference low.
            d.Value({lo, hi, low[i]}, {wantLo, wantHi, wantLo}, at, "low, high, low together");
            d.Value({high[i], 0, 0}, {wantHi, 0, 0}, at, "high together");
        }
        EXPECT_EQ(d.count, 0) << "seed " << seed << " (" << map.in.g.width << " x " << map.in.g.height << ", "
                              << models.size() << " models)\n"
                              << d.text.str();
    }
    // The setting is global, so it is put back for tests that run later in the same process.
    GetEngineSettings().isLightmap = 0;
}

}  // namespace
