/*
 * Decides what the camera can see. Build turns the view matrix and two projection factors into six
 * world-space planes, then walks the quadtree and appends each leaf it reaches to the fully or
 * partly visible list. The box tests compare the centre's signed distance from a plane with the
 * box's reach along that plane's normal.
 */
#include "engine/scene/ViewFrustum.h"

#include <cmath>

#include "engine/scene/SceneGraph.h"

namespace {

// In view space: x right, y down the screen, z forward.
void ViewSpacePlanes(float a, float b, FrustumPlane out[6]) {
    // Inside means -a * x + z >= 0, so x <= z / a: with a = 5.7 the right edge at depth 570 is
    // 100. The last two planes keep z within 10..1500.
    out[0] = {{-a, 0, 1}, 0};
    out[1] = {{a, 0, 1}, 0};
    out[2] = {{0, -b, 1}, 0};
    out[3] = {{0, b, 1}, 0};
    out[4] = {{0, 0, 1}, -10};
    out[5] = {{0, 0, -1}, 1500};
}

// One plane's side of a box whose projected radius on the normal is r.
int Side(float s, float r) {
    // The side planes' normals are not of unit length, which does not matter here: s and r carry
    // the same scale.
    if (s > r) return FRUSTUM_INSIDE;
    if (s > -r) return FRUSTUM_STRADDLES;
    return FRUSTUM_OUTSIDE;
}

}  // namespace

void CViewFrustum::BuildPlanes(float a, float b, const C3dMatrix& v) {
    FrustumPlane view[6];
    ViewSpacePlanes(a, b, view);
    const C3dVector t{v.t0, v.t1, v.t2};
    for (int i = 0; i < 6; ++i) {
        const C3dVector& n = view[i].normal;
        FrustumPlane& w = m_planes[i];
        // A world point reaches view space as p * M + t, so n . (p * M + t) + d regroups into p .
        // (M * n) + (n . t + d), and no inverse is needed.
        w.normal = {v.m00 * n.x + v.m01 * n.y + v.m02 * n.z, v.m10 * n.x + v.m11 * n.y + v.m12 * n.z,
                    v.m20 * n.x + v.m21 * n.y + v.m22 * n.z};
        w.distance = n.Dot(t) + view[i].distance;
    }
}

void CViewFrustum::Build(float a, float b, const C3dMatrix& view, SceneGraphNode* root) {
    BuildPlanes(a, b, view);
    if (root) Classify(root, 0, false);
}

void CViewFrustum::Classify(SceneGraphNode* node, int depth, bool inside) {
    if (depth >= kSceneGraphDepth) {
        (inside ? m_fullyVisible : m_partlyVisible).push_back(node);
        return;
    }
    for (auto& child : node->m_children) {
        if (!child) continue;
        bool childInside = inside;
        if (!inside) {
            const int c = ClassifyBox(*child);
            if (c == FRUSTUM_OUTSIDE) continue;
            // Once a node is fully inside, its whole subtree goes untested into the fully visible
            // list.
            childInside = c == FRUSTUM_INSIDE;
        }
        Classify(child.get(), depth + 1, childInside);
    }
}

int CViewFrustum::ClassifyBox(const SceneGraphNode& node) const { return ClassifyBox(node.m_centre, node.m_halfSize); }

int CViewFrustum::ClassifyBox(const C3dVector& c, const C3dVector& h) const {
    bool straddles = false;
    for (const FrustumPlane& p : m_planes) {
        const float s = p.normal.Dot(c) + p.distance;
        const float r = std::fabs(p.normal.x * h.x) + std::fabs(p.normal.y * h.y) + std::fabs(p.normal.z * h.z);
        const int side = Side(s, r);
        // One plane is enough to reject. A box just past a corner of the volume may be rejected by
        // none and count as straddling, which costs a draw but loses nothing visible.
        if (side == FRUSTUM_OUTSIDE) return FRUSTUM_OUTSIDE;
        straddles |= side == FRUSTUM_STRADDLES;
    }
    return straddles ? FRUSTUM_STRADDLES : FRUSTUM_INSIDE;
}

int CViewFrustum::ClassifyOrientedBox(const C3dOrientedBox& box) const {
    bool straddles = false;
    for (const FrustumPlane& p : m_planes) {
        const float s = p.normal.Dot(box.centre) + p.distance;
        // With the coordinate axes as box axes this is the same reach as in ClassifyBox.
        const float r = std::fabs(p.normal.Dot(box.axis[0])) * box.halfSize.x +
                        std::fabs(p.normal.Dot(box.axis[1])) * box.halfSize.y +
                        std::fabs(p.normal.Dot(box.axis[2])) * box.halfSize.z;
        const int side = Side(s, r);
        if (side == FRUSTUM_OUTSIDE) return FRUSTUM_OUTSIDE;
        straddles |= side == FRUSTUM_STRADDLES;
    }
    return straddles ? FRUSTUM_STRADDLES : FRUSTUM_INSIDE;
}

void CViewFrustum::Clear() {
    m_fullyVisible.clear();
    m_partlyVisible.clear();
}
