/*
 * Tests a ray against triangles, oriented boxes and points. The segment forms use the same tests
 * as the ray forms and then compare the distance with the ray's length, which therefore counts in
 * multiples of direction.
 */
#include "engine/math/Intersect.h"

#include <algorithm>
#include <cmath>

int IntersectRayTriangle(const C3dRay& ray, const C3dVector& p, const C3dVector& q, const C3dVector& r, float& u,
                         float& v, float& t) {
    // Solves origin + t * direction = p + u * e1 + v * e2 by Cramer's rule, with u and v as
    // weights along the two edges.
    const C3dVector e1 = q - p, e2 = r - p;
    const C3dVector pv = ray.direction.Cross(e2);
    const float det = e1.Dot(pv);
    // Near zero the ray runs parallel to the triangle or the triangle has no area; the division
    // below would blow up.
    if (det > -0.00001f && det < 0.00001f) return 0;
    const float inv = 1.0f / det;
    const C3dVector s = ray.origin - p;
    u = s.Dot(pv) * inv;
    if (u < 0.0f || u > 1.0f) return 0;
    const C3dVector qv = s.Cross(e1);
    v = ray.direction.Dot(qv) * inv;
    if (v < 0.0f || u + v > 1.0f) return 0;
    t = e2.Dot(qv) * inv;
    return 1;
}

int IntersectSegmentTriangle(const C3dRay& ray, const C3dVector& p, const C3dVector& q, const C3dVector& r,
                             float& u, float& v, float& t) {
    if (!IntersectRayTriangle(ray, p, q, r, u, v, t)) return 0;
    return (t >= 0.0f && t <= ray.length) ? 1 : 0;
}

namespace {

// Slab test; on a hit gives the interval of the ray inside the box.
bool Slabs(const C3dRay& ray, const C3dOrientedBox& box, float& tmin, float& tmax) {
    tmin = -999999.0f;
    tmax = 999999.0f;
    const float half[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
    const C3dVector toCentre = box.centre - ray.origin;
    for (int i = 0; i < 3; ++i) {
        const float e = box.axis[i].Dot(ray.direction);
        const float f = box.axis[i].Dot(toCentre);
        if (std::fabs(e) <= 0.00001f) {
            // Parallel to this pair of faces: the ray lies between them all along or misses the
            // box.
            if (f < -half[i] || f > half[i]) return false;
        } else {
            // Where the ray crosses the two faces: a centre 10 ahead with half size 1 gives 11 and
            // 9, so the interval is 9 to 11.
            const float t1 = (f + half[i]) / e, t2 = (f - half[i]) / e;
            tmin = std::max(tmin, std::min(t1, t2));
            tmax = std::min(tmax, std::max(t1, t2));
        }
        // Empty interval, or the box lies wholly behind the origin.
        if (tmin > tmax || tmax < 0.0f) return false;
    }
    return true;
}

}  // namespace

int IntersectRayBox(const C3dRay& ray, const C3dOrientedBox& box) {
    float tmin, tmax;
    return Slabs(ray, box, tmin, tmax) ? 1 : 0;
}

int IntersectSegmentBox(const C3dRay& ray, const C3dOrientedBox& box) {
    float tmin, tmax;
    if (!Slabs(ray, box, tmin, tmax)) return 0;
    // From inside the box tmin is not positive, and the way out is compared instead.
    return (tmin > 0.0f ? tmin : tmax) <= ray.length ? 1 : 0;
}

float DistanceSqToRay(const C3dRay& ray, const C3dVector& point) {
    const C3dVector w = point - ray.origin;
    // May be negative, so the distance is to the whole line, also behind the origin.
    const float k = w.Dot(ray.direction);
    return (w - ray.direction * k).LengthSq();
}
