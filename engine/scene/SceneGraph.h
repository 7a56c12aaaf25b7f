// The fixed quadtree over a map's ground rectangle, five levels below the
// root (1,024 leaves): leaves list the map models whose oriented boxes reach
// into them and the ground and attribute cells they cover; every node's box
// encloses the heights below it. CRayQuery gathers the leaves a ray reaches.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Intersect.h"
#include "engine/scene/Ground.h"
#include "res/format/SmallList.h"

class C3dAttr;
class C3dModelInstance;
class CGround;
class ByteReader;

constexpr int kSceneGraphDepth = 5;

// A leaf's models: most leaves hold a few, kept in the node itself, so inserting them takes no allocation.
using SceneModelList = SmallList<C3dModelInstance*, 4>;

class SceneGraphNode {
public:
    SceneGraphNode() = default;
    SceneGraphNode(const SceneGraphNode&) = delete;
    SceneGraphNode& operator=(const SceneGraphNode&) = delete;
    // Nodes are taken from a store that keeps ended nodes for the next tree: a map's tree is made and
    // ended whole with each load.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;

    // The caller sets the x and z range first.
    void Build(int depth);
    // Build, then AssignGround and AssignAttr, in one walk.
    void BuildOn(const CGround* ground, const C3dAttr* attr, int depth);
    // BuildOn, then InsertModel of each model in turn and, with `heights`, UpdateHeights: the leaves and their
    // cells are known from the build, not looked for in the tree.
    void BuildOn(const CGround* ground, const C3dAttr* attr, int depth, const std::vector<C3dModelInstance*>& models,
                 bool heights);
    void InsertModel(C3dModelInstance* model, int depth);
    void Insert(C3dModelInstance* model, int depth) { InsertModel(model, depth); }
    void RemoveObject(C3dModelInstance* model, int depth);
    void AssignGround(const CGround* ground, int depth);
    void AssignAttr(const C3dAttr* attr, int depth);
    void UpdateHeights(int depth);
    // The models of the leaf under (x, z); x or z equal to a centre goes to the upper side.
    SceneModelList& FindLeaf(float x, float z, int depth);
    // Reads one 48-byte record per node, pre-order; false when the bytes run short.
    bool Load(ByteReader& r, int depth);
    void CopyBoxes(int depth, const SceneGraphNode* source);

    SceneGraphNode* m_parent = nullptr;
    std::unique_ptr<SceneGraphNode> m_children[4];
    C3dVector m_min, m_max, m_centre, m_halfSize;
    int m_dirty = 1;
    SceneModelList m_models;
    const CGround* m_ground = nullptr;
    CellRect m_groundCells;
    const C3dAttr* m_attr = nullptr;
    CellRect m_attrCells;

    // The separating-axis test of an oriented box against nodes' boxes, with what hangs on the box alone
    // (the fifteen axes, the box's reach along each) worked out once.
    class PreparedBox {
    public:
        explicit PreparedBox(const C3dOrientedBox& box);
        bool Meets(const SceneGraphNode& node) const;

    private:
        // The axes lane by lane: fifteen and a sixteenth, none, so that they go four at a time.
        static constexpr int kAxes = 16;
        C3dVector centre;
        float axisX[kAxes], axisY[kAxes], axisZ[kAxes];
        float nodeSpan[3][kAxes];  // |axis . node axis|
        float boxRadius[kAxes];
    };

private:
    // The edges of the columns and rows of each level below a node, as a build works them out.
    struct Edges;
    // With assign, the grids and their cells too: the node's own cells are already set. The edges are kept in
    // `edges`.
    void BuildOn(const CGround* ground, const C3dAttr* attr, int depth, bool assign, Edges& edges);
    // The node of a build at `level` below the build's first node, column i and row j, the walk-th of its level
    // in the walk's order, with its subtree: the nodes are taken from `nodes` in pre-order.
    static SceneGraphNode* Make(Edges& edges, SceneGraphNode* parent, int level, int i, int j, std::size_t walk,
                                void**& nodes);
    // The same node without its subtree: the next of `nodes`, with its parent, box, centre, half size and (with
    // assign) grids and cells.
    static SceneGraphNode* MakeNode(Edges& edges, SceneGraphNode* parent, int level, int i, int j, std::size_t walk,
                                    void**& nodes);
    void InsertPrepared(C3dModelInstance* model, const PreparedBox& box, int depth);
    // A leaf's ranges of the ground and the attributes; what it lacks keeps 999999 and -999999.
    struct LeafRanges {
        float groundLow = 999999, groundHigh = -999999, attrLow = 999999, attrHigh = -999999;
    };
    // The ranges of the leaves, in their order, each grid's leaves read together.
    static void GridRanges(const std::vector<SceneGraphNode*>& leaves, std::vector<LeafRanges>& ranges);
    // The same when the leaves are all of a subtree from `depth` on, in the walk's order, on one ground and
    // one attribute grid, and their cells a regular partition (the leaves of a column on the same columns,
    // of a row on the same rows): each grid is read a row of leaves at a time, without sorting. False and
    // nothing done otherwise.
    static bool PartitionRanges(int depth, const std::vector<SceneGraphNode*>& leaves,
                                std::vector<LeafRanges>& ranges);
    // The ranges of a regular partition's n x n leaves, in the walk's order: column i of the leaves takes the left
    // and right cells of entry i of the columns, row i the top and bottom of entry i of the rows. Each grid is
    // read a row of leaves at a time.
    static void BandLeafRanges(int n, const CGround* ground, const C3dAttr* attr, const CellRect* groundColumns,
                               const CellRect* groundRows, const CellRect* attrColumns, const CellRect* attrRows,
                               LeafRanges* ranges);
    // UpdateHeights, given the ranges of the leaves in the walk's order.
    void UpdateHeightsWith(int depth, const LeafRanges* ranges);
    // The same on a tree just built, every node dirty, with the build's edges.
    void FreshHeights(const Edges& edges, const LeafRanges* ranges);
    // The y range, its centre and half size.
    void SetHeights(float low, float high);
    void MarkDirtyUp();
    // The leaves UpdateHeights reaches from here, in the order it reaches them.
    void CollectDirtyLeaves(int depth, std::vector<SceneGraphNode*>& leaves);
    // What the leaves below fold into their ancestors: the lowest and highest of their ranges (numbers only)
    // and whether any leaf folds at all.
    struct Folded {
        float low, high;
        bool any;
        static Folded Nothing();
        // Takes in what f folds, if anything.
        void Add(const Folded& f);
    };
    void UpdateHeightsFrom(int depth, const LeafRanges*& next, Folded& folded);
    // A leaf's heights from its ranges and its models; what it folds into its ancestors.
    Folded LeafHeights(const LeafRanges& ranges);
    // A node's heights widened by what its leaves fold, if anything.
    void WidenHeights(const Folded& below);
    // WidenHeights of every ancestor.
    void WidenAncestors(const Folded& below);
};

class CRayQuery {
public:
    void Collect(const C3dVector& origin, const C3dVector& direction, SceneGraphNode* root);
    void CollectWithLength(const C3dVector& origin, const C3dVector& direction, float maxDistance,
                           SceneGraphNode* root);
    void Clear() { m_leaves.clear(); }
    // Slab test of the ray against a box; parallel rays count 70 % of its half width.
    bool HitsBox(const C3dVector& min, const C3dVector& max) const;

    std::vector<SceneGraphNode*> m_leaves;
    C3dVector m_origin, m_direction;
    float m_maxDistance = 1000000;

private:
    void Gather(SceneGraphNode* node);
};

// The separating-axis test of the model's oriented box against a node's box.
bool OrientedBoxMeetsNode(const C3dOrientedBox& box, const SceneGraphNode& node);
