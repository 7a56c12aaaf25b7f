// The ray, diamond and ground-circle kinds: light rays from the effect's
// position, each a thin core wedge inside a wider halo, that lengthen and
// fade (89); an upright diamond of light that swells and fades (98); and a
// turning, pulsing magic circle laid on the 7 x 7 ground cells round the
// primitive (112). Their state lives in the four parameter records.
#include <climits>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Short;
using primitive_kit::Tick;
using primitive_kit::LiveRecords;

namespace {

constexpr char kCircleTexture[] = "effect\\magic_target.tga";
constexpr int kCircleCells = 7;
constexpr float kCircleHalf = 3.5f;

// One wedge of a ray: its half width in degrees, colour, blend and whether it is drawn in front of everything.
struct Wedge {
    int halfWidth;
    int red, green, blue;
    bool normal;
    bool onTop;
};

struct RayStyle {
    Wedge core, halo;
};

// Styles 2-6 by their number; any other value takes the last row.
const RayStyle& StyleOf(float style) {
    static constexpr RayStyle kStyles[] = {
        {{1, 0, 0, 250, false, false}, {2, 250, 250, 0, false, false}},
        {{2, 250, 250, 250, false, false}, {5, 250, 250, 250, true, false}},
        {{2, 0, 0, 250, false, false}, {5, 250, 250, 0, true, false}},
        {{2, 50, 50, 50, false, false}, {5, 250, 250, 250, true, false}},
        {{2, 0, 0, 255, false, true}, {5, 50, 50, 255, false, true}},
        {{2, 0, 250, 250, false, false}, {5, 250, 0, 0, false, false}},
    };
    for (int n = 2; n <= 6; ++n)
        if (style == static_cast<float>(n)) return kStyles[n - 2];
    return kStyles[5];
}

}  // namespace

bool CEffectPrimitive::Process89() {
    if (m_owner) m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        if (ring.age <= 0) continue;
        const float style = ring.segValue[4];
        const bool slow = style == 2.0f || style == 3.0f || style == 6.0f;
        int rise = 20, fall = 15, fallFrom = 13;
        if (style == 2.0f || style == 6.0f) rise = 10, fall = 3, fallFrom = 12;
        else if (style == 3.0f) rise = 6, fall = 1, fallFrom = 12;
        if (ring.age <= 10) {
            ring.alpha = Short(ring.alpha + rise);
        } else if (ring.age >= fallFrom) {
            const int alpha = ring.alpha - fall;
            ring.alpha = Short(alpha < 0 ? 0 : alpha);
        }
        if (slow) ring.radius += 3.0f;
        else ring.radius *= 1.15f;
    }
    return true;
}

void CEffectPrimitive::Render89(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float lift = ring.segValue[0], r = ring.radius;
        const float cp = CosT(ring.startAngle), sp = SinT(ring.startAngle);
        // A point of the ground-plane circle laid into the plane tilted by the start angle about the z axis.
        const auto at = [&](int a) {
            const float along = r * CosT(a);
            return C3dVector{cp * along, sp * along + lift, r * SinT(a)};
        };
        const C3dVector origin{0.0f, lift, 0.0f};
        const RayStyle& style = StyleOf(ring.segValue[4]);
        for (const Wedge* w : {&style.core, &style.halo})
            AddQuad(count, ring.alpha, at(ring.tilt - w->halfWidth), at(ring.tilt + w->halfWidth), origin, origin,
                    view, w->normal ? 1 : 0, 0, 0, w->red, w->green, w->blue, 0.0f, 1.0f, 0.0f, 1.0f,
                    w->onTop ? 1 : 0);
    }
}

bool CEffectPrimitive::Process98() {
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Tick(ring.age);
    if (ring.age < 50) ring.radius += 0.1f;
    if (ring.age <= 5) {
        ring.alpha = Short(ring.alpha + 50);
    } else {
        const int alpha = ring.alpha - 3;
        ring.alpha = Short(alpha < 0 ? 0 : alpha);
    }
    return true;
}

void CEffectPrimitive::Render98(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float cd = CosT(ring.tilt), sd = SinT(ring.tilt), r = ring.radius;
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
            const int a = 90 * (k + 1);
            c[k] = ring.pointA + C3dVector{cd * r * g_cosTable[a], r * g_sinTable[a], sd * r * g_cosTable[a]};
        }
        AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, 0, 0, 1, 60, 60, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process112() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        ring.startAngle = static_cast<std::int16_t>(WrapDegree(ring.startAngle + 1));
        ring.height = SinT(ring.startAngle) * 0.5f + 1.5f;
    }
    return true;
}

void CEffectPrimitive::Render112(const C3dMatrix& view) {
    struct Pass {
        float zoomAdd;
        std::uint32_t colour;
    };
    static constexpr Pass kPasses[] = {{0.0f, 0xAA9999FFu}, {0.1f, 0x559999FFu}};
    CActorHost& host = ActorHost();
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        int cx = 0, cy = 0;
        host.WorldToCell(m_pos.x, m_pos.z, &cx, &cy);
        const float c = CosT(ring.startAngle), s = SinT(ring.startAngle);
        for (const Pass& pass : kPasses) {
            const float zoom = ring.height + pass.zoomAdd;
            for (int i = 0; i < kCircleCells; ++i)
                for (int j = 0; j < kCircleCells; ++j) {
                    // Corners (x low, y low), (x high, y low), (x low, y high), (x high, y high).
                    const float xs[2] = {static_cast<float>(j) - kCircleHalf, static_cast<float>(j) - 2.5f};
                    const float ys[2] = {static_cast<float>(i) - kCircleHalf, static_cast<float>(i) - 2.5f};
                    float uv[8];
                    for (int n = 0; n < 4; ++n) {
                        const float x = xs[n & 1], y = ys[n >> 1];
                        uv[2 * n] = (zoom * (x * c + y * s) + kCircleHalf) / 7.0f;
                        uv[2 * n + 1] = (zoom * (y * c - x * s) + kCircleHalf) / 7.0f;
                    }
                    host.DrawCellDecal(view, cx + j - 3, cy + i - 3, pass.colour, kCircleTexture, uv);
                }
        }
    }
}
