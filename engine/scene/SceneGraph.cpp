#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/math/Floor.h"
#include "engine/scene/SceneGraphRanges.h"
#include "res/core/ByteReader.h"

namespace {

float Axis(const C3dVector& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Widens the four corners' running ranges with the tops of the cells [c, end) of a row.
inline void WidenByTops(const GroundCell* c, const GroundCell* end, CornerRanges& r) {
    for (; c != end; ++c) {
        if (!c->top) continue;
        float scratch[4];
        r.Widen(c->TopHeights(scratch));
    }
}

// Widens the four corners' running lowest and highest with the tops of cells left..right of row z.
void WidenByTops(const CGround& ground, int z, int left, int right, float* lo, float* hi) {
    CornerRanges r(lo, hi);
    const GroundCell* first = ground.Cell(left, z);
    WidenByTops(first, first + (right - left + 1), r);
    r.Store(lo, hi);
}

// CGround::GetHeightRanges gives a rectangle with nothing to read (outside the grid, or less than two cells
// wide or high) 0 and 0; the others' corners start at 1000000 and -1000000.
constexpr SpanStart kGroundOutside{0, 0}, kGroundStart{1000000, -1000000};
// C3dAttr::GetHeightRanges: the part of a rectangle inside the grid, every corner from 999999 and -999999.
constexpr SpanStart kAttrStart{999999, -999999};

// CGround::GetHeightRanges, read as SpanRanges reads.
void GroundRanges(const CGround& ground, const std::vector<CellRect>& rects, std::vector<float>& lowest,
                  std::vector<float>& highest) {
    const auto clip = [&](const CellRect& r, CellRect& in) {
        in = r;
        return ground.Cell(r.left, r.top) && ground.Cell(r.right, r.bottom) && r.left < r.right && r.top < r.bottom;
    };
    const auto cells = [&](int z, int left, int right, float* lo, float* hi) {
        WidenByTops(ground, z, left, right, lo, hi);
    };
    ClippedSpanRanges(rects, clip, kGroundOutside, kGroundStart, ground.GetWidth(), lowest, highest, cells);
}

// One axis of a ground rectangle as CGround::GetHeightRanges reads it: whole, when both ends lie among the
// grid's `size` cells and it is at least two cells long.
Band GroundBand(int first, int last, int size) { return {first, last, first >= 0 && last < size && first < last}; }

// One axis of an attribute rectangle as C3dAttr::GetHeightRanges reads it: the part inside the grid.
Band AttrBand(int first, int last, int size) {
    const int in = std::max(first, 0), out = std::min(last, size - 1);
    return {in, out, in <= out};
}

// The bits of i spread to the even places: a whole subtree's walk takes the children by index (bit 0 the
// upper x half, bit 1 the upper z half), so the leaf of column i and row j is the walk's
// Spread(i) | Spread(j) << 1-th.
std::size_t Spread(int i) {
    std::size_t v = 0;
    for (int b = 0; i >> b; ++b) v |= static_cast<std::size_t>((i >> b) & 1) << (2 * b);
    return v;
}

// How many rows ahead the leaves' ranges fetch the attribute cells of parts at least this many cells wide.
constexpr int kRowsAhead = 4, kWidePart = 8;

// Fetches the cells of columns left..right kRowsAhead rows below `first`, the cell of column left in a grid
// `columns` wide, when they are at least kWidePart: the rows of a large grid span pages, at whose ends the
// hardware stops fetching ahead. Parts of a few cells are left to it.
template <class Cell>
void FetchAhead(const Cell* first, int left, int right, int columns) {
    if (right - left < kWidePart) return;
    const Cell* below = first + static_cast<std::ptrdiff_t>(kRowsAhead) * columns;
    const auto* at = reinterpret_cast<const unsigned char*>(below);
    const auto* end = reinterpret_cast<const unsigned char*>(below + (right - left + 1));
    for (; at < end; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
}

// Widens the four corners' running lowest and highest with the cells of rows top..bottom and columns
// left..right of a grid `width` x `height`, `first` its cell (left, top): widen(cell, end, ranges) takes a row's
// part. The corners stay in registers through the rows.
template <class Cell, class Widen>
void WidenByRect(const Cell* first, int top, int bottom, int left, int right, int width, int height, float* lo,
                 float* hi, Widen widen) {
    CornerRanges r(lo, hi);
    const int columns = right - left + 1;
    // Parts of a few columns (a small map's leaves) take each row's cells in a fixed run, so that only the
    // rows end a loop.
    const auto fixed = [&](auto n) {
        for (int z = top; z <= bottom; ++z, first += width)
            for (int k = 0; k < decltype(n)::value; ++k) widen(first + k, first + k + 1, r);
    };
    if (columns <= 4) {
        switch (columns) {
        case 1: fixed(std::integral_constant<int, 1>{}); break;
        case 2: fixed(std::integral_constant<int, 2>{}); break;
        case 3: fixed(std::integral_constant<int, 3>{}); break;
        default: fixed(std::integral_constant<int, 4>{}); break;
        }
        r.Store(lo, hi);
        return;
    }
    for (int z = top; z <= bottom; ++z, first += width) {
        if (z + kRowsAhead < height) FetchAhead(first, left, right, width);
        widen(first, first + columns, r);
    }
    r.Store(lo, hi);
}

// How many nodes ahead a tree's build fetches the nodes it makes.
constexpr std::size_t kNodesAhead = 6;

// Ended nodes, and the blocks they lie in, taken from the system a tree's worth at a time and kept. The list
// of ended nodes has room for every node there is, so that ending one never takes memory, and is apart
// from the nodes, so that taking a tree's nodes reads no node. Either thread may make or end a tree.
class NodeStore {
public:
    // n nodes, the last ended first.
    void Take(void** nodes, std::size_t n) {
        Lock lock(m_busy);
        while (m_free.size() < n) Refill();
        for (std::size_t i = 0; i < n; ++i) {
            nodes[i] = m_free.back();
            m_free.pop_back();
        }
    }
    void Give(void* node) {
        Lock lock(m_busy);
        m_free.push_back(node);
    }

private:
    static constexpr std::size_t kBlockNodes = 1365;  // a whole tree of five levels
    struct Lock {
        explicit Lock(std::atomic_flag& flag) : busy(flag) {
            while (busy.test_and_set(std::memory_order_acquire)) {}
        }
        ~Lock() { busy.clear(std::memory_order_release); }
        std::atomic_flag& busy;
    };
    // The block's nodes are taken from its first on.
    void Refill() {
        m_free.reserve((m_blocks.size() + 1) * kBlockNodes);
        m_blocks.reserve(m_blocks.size() + 1);
        auto* block = static_cast<unsigned char*>(::operator new(kBlockNodes * sizeof(SceneGraphNode)));
        m_blocks.push_back(block);
        for (std::size_t i = kBlockNodes; i-- > 0;) m_free.push_back(block + i * sizeof(SceneGraphNode));
    }

    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    std::vector<void*> m_free;
    std::vector<unsigned char*> m_blocks;
};

// Never destroyed: a tree may end in a destructor that runs at exit.
NodeStore& Store() {
    static NodeStore* store = new NodeStore;
    return *store;
}

}  // namespace

void* SceneGraphNode::operator new(std::size_t size) {
    if (size != sizeof(SceneGraphNode)) return ::operator new(size);
    void* node = nullptr;
    Store().Take(&node, 1);
    return node;
}

void SceneGraphNode::operator delete(void* node, std::size_t size) noexcept {
    if (!node) return;
    if (size == sizeof(SceneGraphNode)) Store().Give(node);
    else ::operator delete(node);
}

namespace {

// CGround::WorldToCell of two corners (x0, z0) and (x1, z1).
CellRect GroundCellsOf(const CGround& ground, float x0, float z0, float x1, float z1) {
    CellRect r;
    ground.WorldToCell(x0, z0, r.left, r.top);
    ground.WorldToCell(x1, z1, r.right, r.bottom);
    return r;
}

// The attribute cells under two corners; the cell size is above 0.
CellRect AttrCellsOf(const C3dAttr& attr, float x0, float z0, float x1, float z1) {
    const float s = static_cast<float>(attr.m_cellSize);
    const int halfWidth = attr.m_width / 2, halfHeight = attr.m_height / 2;
    return {FloorToInt(x0 / s) + halfWidth, FloorToInt(z0 / s) + halfHeight, FloorToInt(x1 / s) + halfWidth,
            FloorToInt(z1 / s) + halfHeight};
}

}  // namespace

namespace {

// Where level l's nodes start in a list of the levels' nodes, one level after the other.
constexpr std::size_t WalkFirst(int level) { return ((std::size_t{1} << (2 * level)) - 1) / 3; }

}  // namespace

// The levels below a node, its own as level 0: level l has 2^l columns, column k from edge x[l][k] to
// x[l][k + 1] with its middle mid x[l][k]; a middle is the next level's edge 2k + 1. The cells are those of the
// edges, the node's own edges' its own; rows alike.
struct SceneGraphNode::Edges {
    static constexpr int kSide = 1 << kSceneGraphDepth;
    int levels;
    bool assign;
    const CGround* ground;
    const C3dAttr* attr;
    float x[kSceneGraphDepth + 1][kSide + 1], z[kSceneGraphDepth + 1][kSide + 1];
    float midX[kSceneGraphDepth + 1][kSide], midZ[kSceneGraphDepth + 1][kSide];
    int groundX[kSceneGraphDepth + 1][kSide + 1], groundZ[kSceneGraphDepth + 1][kSide + 1];
    int attrX[kSceneGraphDepth + 1][kSide + 1], attrZ[kSceneGraphDepth + 1][kSide + 1];
    // The nodes of each level in the walk's order (UpdateHeights'), level l from WalkFirst(l): the first node is
    // level 0, and child c of a level's k-th node is the next level's (4k + c)-th.
    SceneGraphNode* walk[WalkFirst(kSceneGraphDepth + 1)];
};

void SceneGraphNode::Build(int depth) {
    Edges edges;
    BuildOn(nullptr, nullptr, depth, false, edges);
}

void SceneGraphNode::BuildOn(const CGround* ground, const C3dAttr* attr, int depth) {
    if (ground) m_groundCells = GroundCellsOf(*ground, m_min.x, m_min.z, m_max.x, m_max.z);
    if (attr && attr->m_cellSize > 0) m_attrCells = AttrCellsOf(*attr, m_min.x, m_min.z, m_max.x, m_max.z);
    Edges edges;
    BuildOn(ground, attr, depth, true, edges);
}

void SceneGraphNode::BuildOn(const CGround* ground, const C3dAttr* attr, int depth,
                             const std::vector<C3dModelInstance*>& models, bool heights) {
    if (ground) m_groundCells = GroundCellsOf(*ground, m_min.x, m_min.z, m_max.x, m_max.z);
    if (attr && attr->m_cellSize > 0) m_attrCells = AttrCellsOf(*attr, m_min.x, m_min.z, m_max.x, m_max.z);
    Edges edges;
    BuildOn(ground, attr, depth, true, edges);
    for (C3dModelInstance* model : models) InsertModel(model, depth);
    if (!heights) return;
    // Every node is dirty, the leaves a regular partition on one ground and one attribute grid: the ranges of
    // the leaves come from the edges.
    const int n = 1 << edges.levels;
    std::vector<LeafRanges> ranges(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    const int l = edges.levels;
    CellRect groundCells[Edges::kSide], attrCells[Edges::kSide];
    for (int i = 0; i < n; ++i) {
        groundCells[i] = {edges.groundX[l][i], edges.groundZ[l][i], edges.groundX[l][i + 1], edges.groundZ[l][i + 1]};
        attrCells[i] = {edges.attrX[l][i], edges.attrZ[l][i], edges.attrX[l][i + 1], edges.attrZ[l][i + 1]};
    }
    // Column i of the leaves takes the left and right of entry i, row i its top and bottom.
    BandLeafRanges(n, ground, attr, groundCells, groundCells, attrCells, attrCells, ranges.data());
    FreshHeights(edges, ranges.data());
}

void SceneGraphNode::FreshHeights(const Edges& e, const LeafRanges* ranges) {
    // UpdateHeights on a tree whose nodes are all dirty, a level at a time from the leaves up: what a node
    // folds of its children, in their order, it folds into its parent.
    Folded folds[std::size_t{1} << (2 * kSceneGraphDepth)];
    SceneGraphNode* const* level = e.walk + WalkFirst(e.levels);
    for (std::size_t k = 0, leaves = std::size_t{1} << (2 * e.levels); k < leaves; ++k) {
        level[k]->m_dirty = 0;
        folds[k] = level[k]->LeafHeights(ranges[k]);
    }
    for (int l = e.levels - 1; l >= 0; --l) {
        level = e.walk + WalkFirst(l);
        for (std::size_t k = 0, count = std::size_t{1} << (2 * l); k < count; ++k) {
            Folded below = Folded::Nothing();
            for (const Folded* f = folds + 4 * k; f != folds + 4 * k + 4; ++f) below.Add(*f);
            // The k-th of a level takes the place of the (4k)-th of the level below, already read.
            folds[k] = below;
            level[k]->m_dirty = 0;
            level[k]->WidenHeights(below);
        }
    }
    // The ancestors above the build's first node take the leaves' ranges too.
    WidenAncestors(folds[0]);
}

void SceneGraphNode::BuildOn(const CGround* ground, const C3dAttr* attr, int depth, bool assign, Edges& e) {
    // The nodes below, taken from the store at once; past the last, null entries for the look ahead.
    constexpr std::size_t kMostBelow = (std::size_t{1} << (2 * kSceneGraphDepth + 2)) / 3;
    std::size_t below = 0;
    for (int d = depth; d < kSceneGraphDepth; ++d) below = 4 * (below + 1);
    void* nodes[kMostBelow + kNodesAhead] = {};
    Store().Take(nodes, below);
    e.levels = std::max(kSceneGraphDepth - depth, 0);
    e.assign = assign;
    e.ground = ground;
    e.attr = attr;
    // Each level's edges from the one above: a middle from its ends' values, its cells from the middle alone.
    const bool groundCells = assign && ground, attrCells = assign && attr && attr->m_cellSize > 0;
    e.x[0][0] = m_min.x;
    e.x[0][1] = m_max.x;
    e.z[0][0] = m_min.z;
    e.z[0][1] = m_max.z;
    e.groundX[0][0] = m_groundCells.left, e.groundX[0][1] = m_groundCells.right;
    e.groundZ[0][0] = m_groundCells.top, e.groundZ[0][1] = m_groundCells.bottom;
    e.attrX[0][0] = m_attrCells.left, e.attrX[0][1] = m_attrCells.right;
    e.attrZ[0][0] = m_attrCells.top, e.attrZ[0][1] = m_attrCells.bottom;
    const float s = attrCells ? static_cast<float>(attr->m_cellSize) : 1.0f;
    const int halfWidth = attrCells ? attr->m_width / 2 : 0, halfHeight = attrCells ? attr->m_height / 2 : 0;
    for (int l = 0; l <= e.levels; ++l) {
        const int side = 1 << l;
        for (int k = 0; k < side; ++k) {
            e.midX[l][k] = (e.x[l][k] + e.x[l][k + 1]) / 2;
            e.midZ[l][k] = (e.z[l][k] + e.z[l][k + 1]) / 2;
        }
        if (l == e.levels) break;
        for (int k = 0; k <= side; ++k) {
            e.x[l + 1][2 * k] = e.x[l][k];
            e.z[l + 1][2 * k] = e.z[l][k];
            // The nodes below keep no cells of a grid they are not given.
            e.groundX[l + 1][2 * k] = groundCells ? e.groundX[l][k] : 0;
            e.groundZ[l + 1][2 * k] = groundCells ? e.groundZ[l][k] : 0;
            e.attrX[l + 1][2 * k] = attrCells ? e.attrX[l][k] : 0;
            e.attrZ[l + 1][2 * k] = attrCells ? e.attrZ[l][k] : 0;
        }
        for (int k = 0; k < side; ++k) {
            const float cx = e.midX[l][k], cz = e.midZ[l][k];
            e.x[l + 1][2 * k + 1] = cx;
            e.z[l + 1][2 * k + 1] = cz;
            int gx = 0, gz = 0, ax = 0, az = 0;
            if (groundCells) ground->WorldToCell(cx, cz, gx, gz);
            if (attrCells) ax = FloorToInt(cx / s) + halfWidth, az = FloorToInt(cz / s) + halfHeight;
            e.groundX[l + 1][2 * k + 1] = gx;
            e.groundZ[l + 1][2 * k + 1] = gz;
            e.attrX[l + 1][2 * k + 1] = ax;
            e.attrZ[l + 1][2 * k + 1] = az;
        }
    }
    const float cx = e.midX[0][0], cz = e.midZ[0][0];
    m_min.y = -1000000;
    m_max.y = 1000000;
    m_centre = {cx, 0, cz};
    m_halfSize = {m_max.x - cx, 1000000.0f - 0.0f, m_max.z - cz};
    if (assign) {
        m_dirty = 1;
        m_ground = ground;
        m_attr = attr;
    }
    e.walk[0] = this;
    if (e.levels == 0) return;
    void** next = nodes;
    for (int c = 0; c < 4; ++c) m_children[c].reset(Make(e, this, 1, c & 1, c >> 1, static_cast<std::size_t>(c), next));
}

[[gnu::always_inline]] inline SceneGraphNode* SceneGraphNode::MakeNode(Edges& e, SceneGraphNode* parent, int l, int i,
                                                                       int j, std::size_t walk, void**& nodes) {
    // The store's nodes lie far from the caches since the last tree ended: those to be made next are fetched
    // while this one is made.
    const auto* ahead = static_cast<const unsigned char*>(nodes[kNodesAhead]);
    for (std::size_t at = 0; ahead && at < sizeof(SceneGraphNode); at += 64) __builtin_prefetch(ahead + at, 1);
    auto* n = ::new (*nodes++) SceneGraphNode;
    e.walk[WalkFirst(l) + walk] = n;
    n->m_parent = parent;
    const float x0 = e.x[l][i], x1 = e.x[l][i + 1], z0 = e.z[l][j], z1 = e.z[l][j + 1];
    const float cx = e.midX[l][i], cz = e.midZ[l][j];
    n->m_min = {x0, -1000000, z0};
    n->m_max = {x1, 1000000, z1};
    n->m_centre = {cx, 0, cz};
    n->m_halfSize = {x1 - cx, 1000000.0f - 0.0f, z1 - cz};
    if (e.assign) {
        n->m_ground = e.ground;
        n->m_attr = e.attr;
        n->m_groundCells = {e.groundX[l][i], e.groundZ[l][j], e.groundX[l][i + 1], e.groundZ[l][j + 1]};
        n->m_attrCells = {e.attrX[l][i], e.attrZ[l][j], e.attrX[l][i + 1], e.attrZ[l][j + 1]};
    }
    return n;
}

SceneGraphNode* SceneGraphNode::Make(Edges& e, SceneGraphNode* parent, int l, int i, int j, std::size_t walk,
                                     void**& nodes) {
    SceneGraphNode* n = MakeNode(e, parent, l, i, j, walk, nodes);
    if (l == e.levels) return n;
    for (int c = 0; c < 4; ++c) {
        const int ci = 2 * i + (c & 1), cj = 2 * j + (c >> 1);
        const std::size_t below = 4 * walk + static_cast<std::size_t>(c);
        // The leaves below are made here, not by a call each.
        n->m_children[c].reset(l + 1 == e.levels ? MakeNode(e, n, l + 1, ci, cj, below, nodes)
                                                 : Make(e, n, l + 1, ci, cj, below, nodes));
    }
    return n;
}

void SceneGraphNode::MarkDirtyUp() {
    for (SceneGraphNode* n = this; n; n = n->m_parent) n->m_dirty = 1;
}

void SceneGraphNode::InsertModel(C3dModelInstance* model, int depth) {
    InsertPrepared(model, PreparedBox(model->m_box), depth);
}

void SceneGraphNode::InsertPrepared(C3dModelInstance* model, const PreparedBox& box, int depth) {
    if (depth >= kSceneGraphDepth) {
        m_models.push_back(model);
        MarkDirtyUp();
        return;
    }
    for (auto& c : m_children)
        if (c && box.Meets(*c)) c->InsertPrepared(model, box, depth + 1);
}

void SceneGraphNode::RemoveObject(C3dModelInstance* model, int depth) {
    if (depth >= kSceneGraphDepth) {
        const auto before = m_models.size();
        m_models.resize(static_cast<std::size_t>(std::remove(m_models.begin(), m_models.end(), model) - m_models.begin()));
        if (m_models.size() != before) MarkDirtyUp();
        return;
    }
    for (auto& c : m_children)
        if (c) c->RemoveObject(model, depth + 1);
}

void SceneGraphNode::AssignGround(const CGround* ground, int depth) {
    m_dirty = 1;
    m_ground = ground;
    if (ground) m_groundCells = GroundCellsOf(*ground, m_min.x, m_min.z, m_max.x, m_max.z);
    if (depth >= kSceneGraphDepth) return;
    for (auto& c : m_children)
        if (c) c->AssignGround(ground, depth + 1);
}

void SceneGraphNode::AssignAttr(const C3dAttr* attr, int depth) {
    m_dirty = 1;
    m_attr = attr;
    if (attr && attr->m_cellSize > 0) m_attrCells = AttrCellsOf(*attr, m_min.x, m_min.z, m_max.x, m_max.z);
    if (depth >= kSceneGraphDepth) return;
    for (auto& c : m_children)
        if (c) c->AssignAttr(attr, depth + 1);
}

void SceneGraphNode::CollectDirtyLeaves(int depth, std::vector<SceneGraphNode*>& leaves) {
    if (depth >= kSceneGraphDepth) {
        leaves.push_back(this);
        return;
    }
    for (auto& c : m_children)
        if (c && c->m_dirty) c->CollectDirtyLeaves(depth + 1, leaves);
}

void SceneGraphNode::GridRanges(const std::vector<SceneGraphNode*>& leaves, std::vector<LeafRanges>& ranges) {
    // Leaves of one grid are read together; grid(leaf) is a leaf's grid or null, then cells(leaf) its
    // rectangle, and store(ranges, low, high) keeps its range.
    const auto byGrid = [&](auto grid, auto cells, auto ranges_of, auto store) {
        std::vector<bool> done(leaves.size(), false);
        std::vector<CellRect> rects;
        std::vector<std::size_t> which;
        std::vector<float> low, high;
        for (std::size_t first = 0; first < leaves.size(); ++first) {
            const auto* g = grid(*leaves[first]);
            if (!g || done[first]) continue;
            rects.clear();
            which.clear();
            rects.reserve(leaves.size() - first);
            which.reserve(leaves.size() - first);
            for (std::size_t k = first; k < leaves.size(); ++k)
                if (grid(*leaves[k]) == g) rects.push_back(cells(*leaves[k])), which.push_back(k), done[k] = true;
            ranges_of(*g, rects, low, high);
            for (std::size_t j = 0; j < which.size(); ++j) store(ranges[which[j]], low[j], high[j]);
        }
    };
    byGrid([](const SceneGraphNode& n) { return n.m_ground; }, [](const SceneGraphNode& n) { return n.m_groundCells; },
           GroundRanges, [](LeafRanges& r, float low, float high) { r.groundLow = low, r.groundHigh = high; });
    byGrid([](const SceneGraphNode& n) { return n.m_attr; }, [](const SceneGraphNode& n) { return n.m_attrCells; },
           [](const C3dAttr& attr, const std::vector<CellRect>& rects, std::vector<float>& low,
              std::vector<float>& high) { attr.GetHeightRanges(rects, low, high); },
           [](LeafRanges& r, float low, float high) { r.attrLow = low, r.attrHigh = high; });
}

bool SceneGraphNode::PartitionRanges(int depth, const std::vector<SceneGraphNode*>& leaves,
                                     std::vector<LeafRanges>& ranges) {
    constexpr int kMaxSide = 1 << kSceneGraphDepth;
    const int n = 1 << std::max(kSceneGraphDepth - depth, 0);
    if (leaves.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return false;
    std::size_t spread[kMaxSide];
    for (int i = 0; i < n; ++i) spread[i] = Spread(i);
    const auto at = [&](int i, int j) -> const SceneGraphNode& { return *leaves[spread[i] | spread[j] << 1]; };
    const CGround* ground = leaves[0]->m_ground;
    const C3dAttr* attr = leaves[0]->m_attr;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const SceneGraphNode &leaf = at(i, j), &column = at(i, 0), &row = at(0, j);
            if (leaf.m_ground != ground || leaf.m_attr != attr) return false;
            const auto regular = [](const CellRect& r, const CellRect& c, const CellRect& w) {
                return r.left == c.left && r.right == c.right && r.top == w.top && r.bottom == w.bottom;
            };
            if (ground && !regular(leaf.m_groundCells, column.m_groundCells, row.m_groundCells)) return false;
            if (attr && !regular(leaf.m_attrCells, column.m_attrCells, row.m_attrCells)) return false;
        }
    CellRect groundColumns[kMaxSide], groundRows[kMaxSide], attrColumns[kMaxSide], attrRows[kMaxSide];
    for (int i = 0; i < n; ++i) {
        groundColumns[i] = at(i, 0).m_groundCells;
        groundRows[i] = at(0, i).m_groundCells;
        attrColumns[i] = at(i, 0).m_attrCells;
        attrRows[i] = at(0, i).m_attrCells;
    }
    BandLeafRanges(n, ground, attr, groundColumns, groundRows, attrColumns, attrRows, ranges.data());
    return true;
}

void SceneGraphNode::BandLeafRanges(int n, const CGround* ground, const C3dAttr* attr, const CellRect* groundColumns,
                                    const CellRect* groundRows, const CellRect* attrColumns, const CellRect* attrRows,
                                    LeafRanges* ranges) {
    constexpr int kMaxSide = 1 << kSceneGraphDepth;
    std::size_t spread[kMaxSide];
    for (int i = 0; i < n; ++i) spread[i] = Spread(i);
    Band columns[kMaxSide], rows[kMaxSide];
    if (ground) {
        for (int i = 0; i < n; ++i) {
            columns[i] = GroundBand(groundColumns[i].left, groundColumns[i].right, ground->GetWidth());
            rows[i] = GroundBand(groundRows[i].top, groundRows[i].bottom, ground->GetHeight());
        }
        BandRanges(
            columns, rows, n, kGroundOutside, kGroundStart,
            [&](int top, int bottom, int left, int right, float* lo, float* hi) {
                WidenByRect(ground->Cell(left, top), top, bottom, left, right, ground->GetWidth(), ground->GetHeight(),
                            lo, hi, [](const GroundCell* c, const GroundCell* end, CornerRanges& r) {
                                WidenByTops(c, end, r);
                            });
            },
            [&](int i, int j, float l, float h) {
                LeafRanges& r = ranges[spread[i] | spread[j] << 1];
                r.groundLow = l;
                r.groundHigh = h;
            });
    }
    if (attr) {
        for (int i = 0; i < n; ++i) {
            columns[i] = AttrBand(attrColumns[i].left, attrColumns[i].right, attr->m_width);
            rows[i] = AttrBand(attrRows[i].top, attrRows[i].bottom, attr->m_height);
        }
        BandRanges(
            columns, rows, n, kAttrStart, kAttrStart,
            [&](int top, int bottom, int left, int right, float* lo, float* hi) {
                WidenByRect(attr->GetCell(left, top), top, bottom, left, right, attr->m_width, attr->m_height, lo, hi,
                            [](const GatCell* c, const GatCell* end, CornerRanges& r) { WidenByGatCells(c, end, r); });
            },
            [&](int i, int j, float l, float h) {
                LeafRanges& r = ranges[spread[i] | spread[j] << 1];
                r.attrLow = l;
                r.attrHigh = h;
            });
    }
}

void SceneGraphNode::UpdateHeights(int depth) {
    // The ranges of the leaves the walk below reaches, taken first: the grids are then read once, row by row,
    // instead of a leaf's rectangle at a time.
    std::vector<SceneGraphNode*> leaves;
    leaves.reserve(std::size_t{1} << (2 * std::max(kSceneGraphDepth - depth, 0)));
    CollectDirtyLeaves(depth, leaves);
    std::vector<LeafRanges> ranges(leaves.size());
    if (!PartitionRanges(depth, leaves, ranges)) GridRanges(leaves, ranges);
    UpdateHeightsWith(depth, ranges.data());
}

void SceneGraphNode::UpdateHeightsWith(int depth, const LeafRanges* ranges) {
    const LeafRanges* next = ranges;
    Folded folded = Folded::Nothing();
    UpdateHeightsFrom(depth, next, folded);
    // The ancestors above the walk's start take the leaves' ranges too.
    WidenAncestors(folded);
}

SceneGraphNode::Folded SceneGraphNode::Folded::Nothing() {
    return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), false};
}

void SceneGraphNode::Folded::Add(const Folded& f) {
    if (!f.any) return;
    if (low > f.low) low = f.low;
    if (high < f.high) high = f.high;
    any = true;
}

void SceneGraphNode::WidenHeights(const Folded& below) {
    if (below.any)
        SetHeights(m_min.y > below.low ? below.low : m_min.y, m_max.y < below.high ? below.high : m_max.y);
}

void SceneGraphNode::WidenAncestors(const Folded& below) {
    if (!below.any) return;
    for (SceneGraphNode* n = m_parent; n; n = n->m_parent) n->WidenHeights(below);
}

void SceneGraphNode::SetHeights(float low, float high) {
    // From the values, not from the fields written just now.
    const float centre = (high + low) / 2;
    m_min.y = low;
    m_max.y = high;
    m_centre.y = centre;
    m_halfSize = {m_max.x - m_centre.x, high - centre, m_max.z - m_centre.z};
}

void SceneGraphNode::UpdateHeightsFrom(int depth, const LeafRanges*& next, Folded& folded) {
    m_dirty = 0;
    if (depth < kSceneGraphDepth) {
        // The leaves' ranges are folded into this node once, after all of them: a lower low or higher high
        // replaces its own, in any order alike.
        Folded below = Folded::Nothing();
        for (auto& c : m_children)
            if (c && c->m_dirty) c->UpdateHeightsFrom(depth + 1, next, below);
        WidenHeights(below);
        folded.Add(below);
        return;
    }
    folded.Add(LeafHeights(*next++));
}

SceneGraphNode::Folded SceneGraphNode::LeafHeights(const LeafRanges& r) {
    // What a leaf lacks (no ground, no attributes) adds nothing to its range.
    float high = std::max(r.groundHigh, r.attrHigh), low = std::min(r.groundLow, r.attrLow);
    for (const C3dModelInstance* model : m_models) {
        if (!model) continue;
        low = std::min(low, model->m_worldBox.min.y);
        high = std::max(high, model->m_worldBox.max.y);
    }
    if (low > high) {
        // Nothing at all below it: a flat range at 0 that folds nothing into its ancestors.
        SetHeights(0, 0);
        return Folded::Nothing();
    }
    SetHeights(low, high);
    return {low, high, true};
}

SceneModelList& SceneGraphNode::FindLeaf(float x, float z, int depth) {
    SceneGraphNode* n = this;
    for (int d = depth; d < kSceneGraphDepth && n->m_children[0]; ++d)
        n = n->m_children[(x >= n->m_centre.x ? 1 : 0) + (z >= n->m_centre.z ? 2 : 0)].get();
    return n->m_models;
}

bool SceneGraphNode::Load(ByteReader& r, int depth) {
    float f[12];
    for (float& v : f) v = r.F32();
    if (r.Failed()) return false;
    m_max = {f[0], f[1], f[2]};
    m_min = {f[3], f[4], f[5]};
    m_halfSize = {f[6], f[7], f[8]};
    m_centre = {f[9], f[10], f[11]};
    if (depth >= kSceneGraphDepth) return true;
    for (auto& c : m_children) {
        if (!c) {
            c = std::make_unique<SceneGraphNode>();
            c->m_parent = this;
        }
        if (!c->Load(r, depth + 1)) return false;
    }
    return true;
}

void SceneGraphNode::CopyBoxes(int depth, const SceneGraphNode* source) {
    if (!source) return;
    m_dirty = 0;
    m_min = source->m_min;
    m_max = source->m_max;
    m_halfSize = source->m_halfSize;
    m_centre = source->m_centre;
    if (depth >= kSceneGraphDepth) return;
    for (int i = 0; i < 4; ++i)
        if (m_children[i]) m_children[i]->CopyBoxes(depth + 1, source->m_children[i].get());
}

SceneGraphNode::PreparedBox::PreparedBox(const C3dOrientedBox& box) : centre(box.centre) {
    const C3dVector nodeAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    int k = 0;
    const auto add = [&](const C3dVector& axis) {
        axisX[k] = axis.x;
        axisY[k] = axis.y;
        axisZ[k] = axis.z;
        float rb = 0;
        for (int i = 0; i < 3; ++i) {
            nodeSpan[i][k] = std::fabs(nodeAxes[i].Dot(axis));
            rb += Axis(box.halfSize, i) * std::fabs(box.axis[i].Dot(axis));
        }
        boxRadius[k++] = rb;
    };
    // The axes that most often hold a node apart come first, as the test stops at the first four that do: the
    // node's x and z (its y range is open while models are inserted) and the box's two most level axes.
    add(nodeAxes[0]);
    add(nodeAxes[2]);
    add(box.axis[0]);
    add(box.axis[2]);
    add(nodeAxes[1]);
    add(box.axis[1]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) add(nodeAxes[i].Cross(box.axis[j]));
    add({0, 0, 0});  // nothing lies apart along no axis
}

bool SceneGraphNode::PreparedBox::Meets(const SceneGraphNode& node) const {
    const C3dVector nodeHalf = (node.m_max - node.m_min) * 0.5f;
    const C3dVector nodeCentre = (node.m_max + node.m_min) * 0.5f;
    const C3dVector d = centre - nodeCentre;
#if defined(__SSE2__)
    // Four axes a step, each lane with the operations of the loop below in the same order; a step with an axis
    // that holds them apart ends the test.
    const __m128 hx = _mm_set1_ps(nodeHalf.x), hy = _mm_set1_ps(nodeHalf.y), hz = _mm_set1_ps(nodeHalf.z);
    const __m128 dx = _mm_set1_ps(d.x), dy = _mm_set1_ps(d.y), dz = _mm_set1_ps(d.z);
    const __m128 sign = _mm_set1_ps(-0.0f), least = _mm_set1_ps(0.000001f);
    for (int k = 0; k < kAxes; k += 4) {
        __m128 ra = _mm_setzero_ps();
        ra = _mm_add_ps(ra, _mm_mul_ps(hx, _mm_loadu_ps(nodeSpan[0] + k)));
        ra = _mm_add_ps(ra, _mm_mul_ps(hy, _mm_loadu_ps(nodeSpan[1] + k)));
        ra = _mm_add_ps(ra, _mm_mul_ps(hz, _mm_loadu_ps(nodeSpan[2] + k)));
        const __m128 along = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, _mm_loadu_ps(axisX + k)),
                                                   _mm_mul_ps(dy, _mm_loadu_ps(axisY + k))),
                                        _mm_mul_ps(dz, _mm_loadu_ps(axisZ + k)));
        const __m128 gap = _mm_sub_ps(_mm_andnot_ps(sign, along), _mm_add_ps(ra, _mm_loadu_ps(boxRadius + k)));
        if (_mm_movemask_ps(_mm_cmpgt_ps(gap, least)) != 0) return false;
    }
    return true;
#else
    for (int k = 0; k < kAxes; ++k) {
        float ra = 0;
        for (int i = 0; i < 3; ++i) ra += Axis(nodeHalf, i) * nodeSpan[i][k];
        const float along = d.x * axisX[k] + d.y * axisY[k] + d.z * axisZ[k];
        if (std::fabs(along) - (ra + boxRadius[k]) > 0.000001f) return false;
    }
    return true;
#endif
}

bool OrientedBoxMeetsNode(const C3dOrientedBox& box, const SceneGraphNode& node) {
    return SceneGraphNode::PreparedBox(box).Meets(node);
}

bool CRayQuery::HitsBox(const C3dVector& min, const C3dVector& max) const {
    const C3dVector c = (min + max) * 0.5f, e = (max - min) * 0.5f;
    float tNear = -999999, tFar = 999999;
    for (int i = 0; i < 3; ++i) {
        const float o = Axis(m_origin, i), d = Axis(m_direction, i), ci = Axis(c, i), ei = Axis(e, i);
        if (std::fabs(d) <= 0.00001f) {
            if (std::fabs(ci - o) > 0.7f * ei) return false;
        } else {
            const float t1 = (ci - o + ei) / d, t2 = (ci - o - ei) / d;
            tNear = std::max(tNear, std::min(t1, t2));
            tFar = std::min(tFar, std::max(t1, t2));
        }
        if (tNear > tFar || tFar < 0) return false;
    }
    return tNear > 0 ? tNear <= m_maxDistance : tFar <= m_maxDistance;
}

void CRayQuery::Collect(const C3dVector& origin, const C3dVector& direction, SceneGraphNode* root) {
    CollectWithLength(origin, direction, 1000000, root);
}

void CRayQuery::CollectWithLength(const C3dVector& origin, const C3dVector& direction, float maxDistance,
                                  SceneGraphNode* root) {
    m_origin = origin;
    m_direction = direction;
    m_maxDistance = maxDistance;
    if (!root) return;
    for (auto& c : root->m_children)
        if (c) Gather(c.get());
}

void CRayQuery::Gather(SceneGraphNode* node) {
    if (!HitsBox(node->m_min, node->m_max)) return;
    if (!node->m_children[0]) {
        m_leaves.push_back(node);
        return;
    }
    for (auto& c : node->m_children)
        if (c) Gather(c.get());
}
