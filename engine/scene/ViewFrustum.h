// The camera's view volume: six world-space planes built from the view matrix
// and the projection factors, the map's quadtree sorted into fully and partly
// visible leaves, and boxes classified against the same planes. Main thread only.
#pragma once
#include <vector>

#include "engine/math/Intersect.h"
#include "engine/math/Matrix.h"

class SceneGraphNode;

struct FrustumPlane {
    C3dVector normal;
    float distance = 0;  // a point p is inside when normal . p + distance >= 0
};

enum FrustumClass : int { FRUSTUM_OUTSIDE = 0, FRUSTUM_INSIDE = 1, FRUSTUM_STRADDLES = 2 };

class CViewFrustum {
public:
    // a = (screen height / width) x cot 7.5 degrees, b = cot 7.5 degrees. Builds
    // the planes, then appends the depth-5 leaves under root to the two lists;
    // root itself is never tested (null: planes only).
    void Build(float a, float b, const C3dMatrix& view, SceneGraphNode* root);
    // Only the planes.
    void BuildPlanes(float a, float b, const C3dMatrix& view);
    // A node's box (centre, half sizes) and a model's oriented box: 0 outside, 1 inside, 2 straddling.
    int ClassifyBox(const SceneGraphNode& node) const;
    int ClassifyBox(const C3dVector& centre, const C3dVector& halfSize) const;
    int ClassifyOrientedBox(const C3dOrientedBox& box) const;
    void Clear();

    const FrustumPlane& Plane(int i) const { return m_planes[i]; }

    std::vector<SceneGraphNode*> m_fullyVisible;
    std::vector<SceneGraphNode*> m_partlyVisible;

private:
    void Classify(SceneGraphNode* node, int depth, bool inside);

    FrustumPlane m_planes[6];
};
