// The view volume against boxes and the map quadtree, and the screen-space pick tree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/MapQuadTree.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/ViewFrustum.h"

namespace {

// Identity view: the eye at the origin looking along +z; a = b = 1 bounds x and y to +-z.
CViewFrustum Frustum(const C3dMatrix& view = C3dMatrix::kIdentity) {
    CViewFrustum f;
    f.BuildPlanes(1.0f, 1.0f, view);
    return f;
}

TEST(ViewFrustum, BoxesAgainstThePlanes) {
    const CViewFrustum f = Frustum();
    struct Case {
        C3dVector centre, half;
        int want;
    } cases[] = {
        {{0, 0, 100}, {5, 5, 5}, FRUSTUM_INSIDE},
        {{0, 0, 1600}, {5, 5, 5}, FRUSTUM_OUTSIDE},     // past the far plane
        {{0, 0, 1500}, {5, 5, 5}, FRUSTUM_STRADDLES},   // across it
        {{0, 0, 5}, {5, 5, 5}, FRUSTUM_OUTSIDE},        // s = -r at the near plane: outside
        {{0, 0, 15}, {5, 5, 5}, FRUSTUM_STRADDLES},     // s = r at the near plane: straddles
        {{-300, 0, 100}, {5, 5, 5}, FRUSTUM_OUTSIDE},   // left of x = -z
        {{0, 100, 100}, {5, 5, 5}, FRUSTUM_STRADDLES},  // on y = z
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.ClassifyBox(c.centre, c.half), c.want) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
}

TEST(ViewFrustum, PlanesFollowTheViewMatrix) {
    // The world moved 1000 along -z in view space: a world point at z = -900 is 100 in front of the eye.
    C3dMatrix view;
    view.t2 = 1000;
    const CViewFrustum f = Frustum(view);
    EXPECT_EQ(f.ClassifyBox({0, 0, -900}, {5, 5, 5}), FRUSTUM_INSIDE);
    EXPECT_EQ(f.ClassifyBox({0, 0, 100}, {5, 5, 5}), FRUSTUM_INSIDE);
    EXPECT_EQ(f.ClassifyBox({0, 0, -1000}, {5, 5, 5}), FRUSTUM_OUTSIDE);
    EXPECT_FLOAT_EQ(f.Plane(4).distance, 990);  // near: z' = z + 1000 >= 10
}

TEST(ViewFrustum, OrientedBoxUsesItsAxes) {
    const CViewFrustum f = Frustum();
    // A thin box, 5 units in front of the near plane: straddles only when turned to point along z.
    C3dOrientedBox box;
    box.centre = {0, 0, 15};
    box.halfSize = {20, 1, 1};
    box.axis[0] = {1, 0, 0};
    box.axis[1] = {0, 1, 0};
    box.axis[2] = {0, 0, 1};
    EXPECT_EQ(f.ClassifyOrientedBox(box), FRUSTUM_STRADDLES);  // 20 wide at z = 15 crosses x = +-z
    box.centre = {0, 0, 100};
    EXPECT_EQ(f.ClassifyOrientedBox(box), FRUSTUM_INSIDE);
    box.axis[0] = {0, 0, 1};
    box.axis[2] = {1, 0, 0};
    box.centre = {0, 0, 25};
    EXPECT_EQ(f.ClassifyOrientedBox(box), FRUSTUM_STRADDLES);  // now 20 deep: reaches z = 5
}

// A scene graph over x, z in [-640, 640) with a height range that a view from
// above sees whole or in part.
struct Graph {
    SceneGraphNode root;
    Graph() {
        root.m_min = {-640, 0, -640};
        root.m_max = {640, 0, 640};
        root.Build(0);
        Flatten(root, 0);
    }
    static void Flatten(SceneGraphNode& n, int depth) {
        n.m_min.y = -1;
        n.m_max.y = 1;
        n.m_centre.y = 0;
        n.m_halfSize = n.m_max - n.m_centre;
        if (depth < kSceneGraphDepth)
            for (auto& c : n.m_children) Flatten(*c, depth + 1);
    }
};

// Looks straight down (+y) from height h above the origin: view z = world y + h, view y = world z.
C3dMatrix LookDown(float h) {
    C3dMatrix v;
    v.m00 = 1; v.m01 = 0; v.m02 = 0;
    v.m10 = 0; v.m11 = 0; v.m12 = 1;
    v.m20 = 0; v.m21 = 1; v.m22 = 0;
    v.t2 = h;
    return v;
}

TEST(ViewFrustum, TreeLeavesFullyAndPartlyVisible) {
    Graph g;
    CViewFrustum f;
    // From 2000 up the far plane cuts everything; from 1000 up the view
    // covers x, z within +-1000: the whole map, every leaf inside.
    f.Build(1, 1, LookDown(2000), &g.root);
    EXPECT_TRUE(f.m_fullyVisible.empty());
    EXPECT_TRUE(f.m_partlyVisible.empty());
    f.Clear();
    f.Build(1, 1, LookDown(1000), &g.root);
    EXPECT_EQ(f.m_fullyVisible.size(), 1024u);
    EXPECT_TRUE(f.m_partlyVisible.empty());
    f.Clear();
    // From 300 up the view covers +-300: the inner leaves whole, a ring of leaves in part.
    f.Build(1, 1, LookDown(300), &g.root);
    EXPECT_FALSE(f.m_fullyVisible.empty());
    EXPECT_FALSE(f.m_partlyVisible.empty());
    EXPECT_LT(f.m_fullyVisible.size() + f.m_partlyVisible.size(), 1024u);
    for (const SceneGraphNode* leaf : f.m_fullyVisible) {
        EXPECT_LE(std::fabs(leaf->m_centre.x) + leaf->m_halfSize.x, 300.0f);
        EXPECT_LE(std::fabs(leaf->m_centre.z) + leaf->m_halfSize.z, 300.0f);
    }
    for (const SceneGraphNode* leaf : f.m_partlyVisible)
        EXPECT_GT(std::max(std::fabs(leaf->m_centre.x) + leaf->m_halfSize.x,
                           std::fabs(leaf->m_centre.z) + leaf->m_halfSize.z), 299.0f);
    f.Clear();
    EXPECT_TRUE(f.m_fullyVisible.empty() && f.m_partlyVisible.empty());
}

TEST(ViewFrustum, InsideNodeTakesItsLeavesUntested) {
    Graph g;
    // A node seen whole: its descendants' boxes are not looked at, so one moved far away still counts.
    SceneGraphNode* node = g.root.m_children[0].get();
    SceneGraphNode* leaf = node;
    for (int d = 1; d < kSceneGraphDepth; ++d) leaf = leaf->m_children[0].get();
    leaf->m_centre = {0, 0, 99999};
    CViewFrustum f;
    f.Build(1, 1, LookDown(1000), &g.root);
    EXPECT_EQ(f.m_fullyVisible.size(), 1024u);
}

struct TestBox : PickBox {
    TestBox(float l, float t, float r, float b, float s1, float s2, int id_) : id(id_) {
        left = l, top = t, right = r, bottom = b, score1 = s1, score2 = s2;
    }
    int id;
};

int IdAt(const CMapQuadTree& tree, float x, float y) {
    const PickBox* hit = tree.FindAt(x, y);
    return hit ? static_cast<const TestBox*>(hit)->id : 0;
}

TEST(MapQuadTree, BuildGivesTheChildRectangles) {
    CMapQuadTree tree;
    EXPECT_EQ(tree.Build(1, 0, 0, 640, 480), 4);
    const PickRect want[4] = {{0, 0, 320, 240}, {321, 0, 640, 240}, {321, 241, 640, 480}, {0, 241, 320, 480}};
    for (int i = 0; i < 4; ++i) {
        const PickRect& r = tree.Child(i)->Rect();
        EXPECT_EQ(r.left, want[i].left);
        EXPECT_EQ(r.top, want[i].top);
        EXPECT_EQ(r.right, want[i].right);
        EXPECT_EQ(r.bottom, want[i].bottom);
        EXPECT_EQ(tree.Child(i)->Child(0), nullptr);
    }
    EXPECT_EQ(tree.Build(0, 0, 0, 640, 480), 0);
}

TEST(MapQuadTree, InsertDescendsByTheTruncatedCorner) {
    struct Case {
        float x, y;
        int child;
    } cases[] = {{320, 240, 0}, {320.9f, 240, 0}, {321, 240, 1}, {321, 241, 2}, {0, 241, 3}};
    for (const Case& c : cases) {
        CMapQuadTree tree;
        tree.Build(1, 0, 0, 640, 480);
        tree.Insert(new TestBox(c.x, c.y, c.x + 10, c.y + 10, 1, 1, 1));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(tree.Child(i)->BoxCount(), i == c.child ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST(MapQuadTree, FindAtPicksTheBestScoreStrictlyInside) {
    CMapQuadTree tree;
    tree.Build(1, 0, 0, 640, 480);
    tree.Insert(new TestBox(100, 100, 200, 200, 1, 1, 1));
    tree.Insert(new TestBox(100, 100, 200, 200, 2, 0, 2));    // equal sum, later: loses
    tree.Insert(new TestBox(150, 150, 250, 250, 0, 0, 3));    // sum 0: never picked
    tree.Insert(new TestBox(310, 100, 400, 200, 1, 2, 4));    // from child 0, reaching into child 1
    EXPECT_EQ(IdAt(tree, 150, 150), 1);
    EXPECT_EQ(IdAt(tree, 100, 150), 0);  // on the left edge
    EXPECT_EQ(IdAt(tree, 220, 220), 0);  // only the zero-score box
    EXPECT_EQ(IdAt(tree, 350, 150), 4);  // found in another child than the point's
    EXPECT_EQ(IdAt(tree, 600, 400), 0);
    tree.Clear();
    EXPECT_EQ(tree.Child(0), nullptr);
    EXPECT_EQ(tree.Rect().right, 640);
    EXPECT_EQ(IdAt(tree, 150, 150), 0);
    // After a clear the boxes collect in the root's list.
    tree.Insert(new TestBox(100, 100, 200, 200, 1, 1, 5));
    EXPECT_EQ(tree.BoxCount(), 1u);
    EXPECT_EQ(IdAt(tree, 150, 150), 5);
}

}  // namespace
