// The camera-facing shape chain kinds: fourteen growing, animated shapes
// strung out from the primitive past its point's distance (133), and per
// record a turning shape that travels out to the point's distance in a given
// number of ticks with four fainter copies behind it (134). Each shape is a
// square or rectangle outline stood up toward the camera.
#include <climits>
#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Whole;
using primitive_kit::Tick;
using primitive_kit::LiveRecords;
using primitive_kit::Shown;

namespace {

constexpr float kLift = 12.0f;
constexpr int kFirstLink = 4, kLastLink = 17;
constexpr int kCopies = 5;

// The four corners of the record's outline of the size, stood up toward the camera.
void Outline(const CEffectPrimitive& p, const EffectRing& ring, float size, C3dVector (&corner)[4]) {
    static constexpr int kAngles[3][4] = {{0, 90, 180, 270}, {0, 60, 180, 240}, {0, 130, 180, 310}};
    static constexpr int kFlat[4] = {0, 0, 0, 0};
    const float outline = ring.segValue[10];
    const int* angles = kFlat;
    for (int n = 0; n < 3; ++n)
        if (outline == static_cast<float>(n)) angles = kAngles[n];
    for (int k = 0; k < 4; ++k) {
        const int a = ring.arc - angles[k];
        corner[k] = {CosT(a) * size, 0.0f, SinT(a) * size};
    }
    RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], p.m_ring[0].facing, p.m_ring[1].facing);
}

float Wobble(const EffectRing& ring) { return SinT(Whole(ring.segValue[8])) * ring.radius * 0.05f; }

// The ground-plane distance from the primitive to the record's point.
float Reach(const CEffectPrimitive& p, const EffectRing& ring) {
    const float dx = ring.pointA.x - p.m_pos.x, dz = ring.pointA.z - p.m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

C3dVector Along(const CEffectPrimitive& p, const EffectRing& ring, float distance) {
    return p.m_pos + C3dVector{CosT(ring.tilt) * distance, -kLift, SinT(ring.tilt) * distance};
}

}  // namespace

bool CEffectPrimitive::Process133() {
    FaceCamera();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Tick(ring.age);
    if (ring.age % 4 == 0) {
        // A texture count of 0 or less holds the first frame.
        const int frames = m_texCount > 0 ? m_texCount : 1;
        const int next = ring.segDone[0] + 1;
        ring.segDone[0] = static_cast<std::uint8_t>(next >= frames ? 0 : next);
    }
    int alpha = ring.alpha;
    if (ring.age < 30) alpha += 10;
    if (ring.age > 80) alpha -= 3;
    ring.alpha = Shown(alpha);
    return true;
}

bool CEffectPrimitive::Process134() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        ring.arc = static_cast<std::int16_t>(WrapDegree(ring.arc + 1));
        int alpha = ring.alpha;
        if (ring.age < 10) alpha += 25;
        if (ring.age > 40) alpha -= 5;
        ring.alpha = Shown(alpha);
    }
    return true;
}

void CEffectPrimitive::Render133(const C3dMatrix& view) {
    const int style = m_ring[0].segDone[2];
    if (style != 0 && style != 3 && style != 4) return;
    const bool frames = style == 4;
    const int texCount = m_texCount > 0 ? m_texCount : 1;
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float reach = Reach(*this, ring), w = Wobble(ring);
        for (int link = kFirstLink; link <= kLastLink; ++link) {
            const auto l = static_cast<float>(link);
            const float size = l * ring.radius * (l + 46.0f) * 0.02f / 14.0f + w;
            const C3dVector centre = Along(*this, ring, reach * l / 12.0f);
            C3dVector c[4];
            Outline(*this, ring, size, c);
            for (C3dVector& corner : c) corner += centre;
            // Style 4 shows a different frame of the animation in each link.
            if (frames) {
                const auto texture = static_cast<std::uint8_t>((ring.segDone[0] + link) % texCount);
                AddQuad(count, ring.alpha, c[1], c[0], c[3], c[2], view, 0, texture, 1, 255, 150, 150, 0.0f, 1.0f,
                        0.0f, 1.0f, 0);
            } else {
                AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, 1, ring.segDone[0], 1, 255, 255, 255, 0.0f,
                        1.0f, 0.0f, 1.0f, 0);
            }
        }
    }
}

void CEffectPrimitive::Render134(const C3dMatrix& view) {
    struct Rgb {
        int red, green, blue;
    };
    static constexpr Rgb kStyles[] = {{55, 55, 255}, {105, 105, 255}, {75, 75, 255}, {85, 85, 255}};
    const int style = m_ring[0].segDone[2];
    if (style > 3) return;
    const Rgb& rgb = kStyles[style];
    // The ticks of the way out; none counts as one.
    const int ticks = m_ring[0].segDone[5] > 0 ? m_ring[0].segDone[5] : 1;
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        C3dVector shape[4];
        Outline(*this, ring, ring.radius + Wobble(ring), shape);
        const float head = Reach(*this, ring) * static_cast<float>(ring.age) / static_cast<float>(ticks);
        for (int copy = 0; copy < kCopies; ++copy) {
            const float behind = head - 2.0f * static_cast<float>(copy);
            const C3dVector centre = Along(*this, ring, behind > 0.0f ? behind : 0.0f);
            const int faded = ring.alpha - 100 - 20 * copy;
            const auto alpha = static_cast<std::int16_t>(copy == 0 ? ring.alpha : (faded > 0 ? faded : 0));
            AddQuad(count, alpha, shape[1] + centre, shape[0] + centre, shape[3] + centre, shape[2] + centre, view, 0,
                    ring.segDone[0], 1, rgb.red, rgb.green, rgb.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
