// Rays, oriented boxes and the intersection tests of picking. Hits return 1.
#pragma once
#include "engine/math/Vector.h"

struct C3dRay {
    C3dVector origin;
    C3dVector direction;  // unit length for DistanceSqToRay
    float length = 0.0f;  // segment tests only
};

struct C3dOrientedBox {
    C3dVector halfSize;
    C3dVector centre;
    C3dVector axis[3];  // unit length
};

// Two-sided; u and v are written as soon as each is known; t may be negative.
int IntersectRayTriangle(const C3dRay& ray, const C3dVector& p, const C3dVector& q, const C3dVector& r, float& u,
                         float& v, float& t);
int IntersectSegmentTriangle(const C3dRay& ray, const C3dVector& p, const C3dVector& q, const C3dVector& r,
                             float& u, float& v, float& t);
int IntersectRayBox(const C3dRay& ray, const C3dOrientedBox& box);
int IntersectSegmentBox(const C3dRay& ray, const C3dOrientedBox& box);
float DistanceSqToRay(const C3dRay& ray, const C3dVector& point);
