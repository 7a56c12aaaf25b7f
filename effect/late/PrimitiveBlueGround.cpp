// The blue ground shapes radiating from their owner, four directions per
// primitive: light wedges drawn in front of the scene (162), kite blades
// (163), streams of tiles flowing inwards (164), bent arms with two tile
// streams (165) and curved ribbons with a scrolling texture (166).
#include <climits>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Age;

namespace {

constexpr float kReach = 100.0f;
constexpr int kTiles = 6;
constexpr int kArmTiles = 7;
// The arm bends by 5 degrees past each of these distances; the pieces between them.
constexpr float kArmBends[] = {20.0f, 33.0f, 46.0f, 59.0f, 71.0f, 84.0f};
constexpr float kArmPieces[] = {20.0f, 13.0f, 13.0f, 13.0f, 12.0f, 13.0f};
constexpr int kArmBendStep = 5;

std::int16_t Alpha255(int alpha) { return static_cast<std::int16_t>(alpha > 255 ? 255 : alpha); }

// A texture frame kept in a float; huge or NaN values give slot 0.
std::uint8_t Slot(float frame) {
    return frame >= 0.0f && frame < 256.0f ? static_cast<std::uint8_t>(frame) : std::uint8_t{0};
}

// The point at angle a and distance r in the record's plane, at its height.
C3dVector PlanePoint(const EffectRing& ring, int a, float r) {
    const int s = ring.startAngle;
    return {r * CosT(a) * CosT(s), r * CosT(a) * SinT(s) + ring.segValue[0], r * SinT(a)};
}

C3dVector Ground(int a, float r) { return {r * CosT(a), 0.0f, r * SinT(a)}; }

// The texture frame steps on and starts over at the texture count.
void StepFrame(float& frame, int texCount) {
    frame += 1.0f;
    if (frame >= static_cast<float>(texCount)) frame = 0.0f;
}

// A stream position moves in and starts over one spacing further out below 0.
void FlowIn(float& position, float step, float spacing) {
    position -= step;
    if (position < 0.0f) position += spacing;
}

// The owner's place, then each active record's age; the step runs for each record whose new age is above 0.
template <class Step> void TickRecords(CEffectPrimitive& p, Step step) {
    p.m_pos = p.m_owner->m_pos;
    for (EffectRing& ring : p.m_ring) {
        if (ring.active != 1) continue;
        Age(ring);
        if (ring.age > 0) step(ring);
    }
}

// The point d along the bent arm of direction t, and the direction of the piece it lies on.
C3dVector ArmPoint(int t, float d, int& direction) {
    int n = 0;
    while (n < static_cast<int>(sizeof kArmBends / sizeof kArmBends[0]) && d > kArmBends[n]) ++n;
    C3dVector at{};
    for (int k = 0; k < n; ++k) at += Ground(t + kArmBendStep * k, kArmPieces[k]);
    direction = t + kArmBendStep * n;
    return at + Ground(direction, n == 0 ? d : d - kArmBends[n - 1]);
}

}  // namespace

bool CEffectPrimitive::Process162() {
    TickRecords(*this, [](EffectRing&) {});
    return true;
}

bool CEffectPrimitive::Process163() {
    TickRecords(*this, [this](EffectRing& ring) { StepFrame(ring.segValue[1], m_texCount); });
    return true;
}

bool CEffectPrimitive::Process164() {
    TickRecords(*this, [this](EffectRing& ring) {
        StepFrame(ring.segValue[1], m_texCount);
        FlowIn(ring.radius, 1.0f, ring.height);
    });
    return true;
}

bool CEffectPrimitive::Process165() {
    TickRecords(*this, [this](EffectRing& ring) {
        ring.alpha = Alpha255(ring.alpha + 2);
        StepFrame(ring.segValue[1], m_texCount);
        FlowIn(ring.radius, 0.66f, ring.height);
        FlowIn(ring.segValue[10], 1.0f, ring.height);
    });
    return true;
}

bool CEffectPrimitive::Process166() {
    TickRecords(*this, [this](EffectRing& ring) {
        StepFrame(ring.segValue[1], m_texCount);
        float& phase = ring.segValue[9];
        phase += ring.segValue[2];
        if (phase >= 1.0f) phase -= 1.0f;
    });
    return true;
}

void CEffectPrimitive::Render162(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int t = ring.tilt;
        const C3dVector centre = PlanePoint(ring, 0, 0.0f);
        AddQuad(count, Alpha255(ring.alpha), PlanePoint(ring, t - 5, ring.radius), PlanePoint(ring, t + 5, ring.radius),
                centre, centre, view, 0, 0, 0, 0, 0, 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
}

void CEffectPrimitive::Render163(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int t = ring.tilt;
        AddQuad(count, Alpha255(ring.alpha), PlanePoint(ring, t - 90, 7.0f), PlanePoint(ring, t - 7, ring.radius),
                PlanePoint(ring, t + 7, ring.radius), PlanePoint(ring, t + 90, 7.0f), view, 0, Slot(ring.segValue[1]),
                0, 105, 105, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

void CEffectPrimitive::Render164(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int t = ring.tilt;
        const float h = ring.height;
        for (int i = 0; i < kTiles; ++i) {
            const float d = static_cast<float>(i) * h + ring.radius;
            if (d > kReach) break;
            if (!(d > 0.0f)) continue;
            const C3dVector o = Ground(t, d);
            AddQuad(count, Alpha255(ring.alpha), PlanePoint(ring, t - 160, h) + o, PlanePoint(ring, t - 20, h) + o,
                    PlanePoint(ring, t + 20, h) + o, PlanePoint(ring, t + 160, h) + o, view, 0,
                    Slot(ring.segValue[1]), 0, 105, 105, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

void CEffectPrimitive::Render165(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float h = ring.height;
        const struct {
            float start;
            int level;
        } streams[] = {{ring.radius, 65}, {ring.segValue[10], 35}};
        for (const auto& stream : streams) {
            for (int i = 0; i < kArmTiles; ++i) {
                const float d = static_cast<float>(i) * h + stream.start;
                if (d > kReach) break;
                if (!(d > 0.0f)) continue;
                int c = 0;
                const C3dVector w = ArmPoint(ring.tilt, d, c);
                AddQuad(count, Alpha255(ring.alpha), w + PlanePoint(ring, c - 165, h), w + PlanePoint(ring, c - 15, h),
                        w + PlanePoint(ring, c + 15, h), w + PlanePoint(ring, c + 165, h), view, 0,
                        Slot(ring.segValue[1]), 0, stream.level, stream.level, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            }
        }
    }
}

void CEffectPrimitive::Render166(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float r = ring.radius, h = ring.segValue[0], p = ring.segValue[9];
        const int t = ring.tilt;
        const int c = ring.segValue[3] == 1.0f ? 30 : 155;
        const std::int16_t alpha = Alpha255(ring.alpha);
        const std::uint8_t slot = Slot(ring.segValue[1]);
        auto quad = [&](const C3dVector& a, const C3dVector& b, const C3dVector& e, const C3dVector& f, float uL,
                        float uR) { AddQuad(count, alpha, a, b, e, f, view, 0, slot, 0, c, c, 255, 0.0f, 1.0f, uL, uR, 0); };
        // The straight section, turned to the ribbon's direction and moved out by 12.
        const C3dVector shift = Ground(t + 90, 12.0f);
        auto turned = [&](float x, float z) {
            return C3dVector{x * CosT(t) - z * SinT(t), h, x * SinT(t) + z * CosT(t)} + shift;
        };
        const float cut = 12.0f - 24.0f * p;
        quad(turned(r, -12.0f), turned(r, cut), turned(-r, cut), turned(-r, -12.0f), p, 1.0f);
        quad(turned(r, cut), turned(r, 12.0f), turned(-r, 12.0f), turned(-r, cut), 0.0f, p);
        C3dVector e1 = turned(r, 12.0f), e4 = turned(-r, 12.0f);
        // Two further sections, each turned 20 degrees back; the outer side runs further, so the ribbon curves.
        for (int bend = 70; bend >= 50; bend -= 20) {
            const C3dVector n = Ground(t + bend, 1.0f);
            const C3dVector m1 = e1 + n * (32.0f * (1.0f - p)), m4 = e4 + n * (40.0f * (1.0f - p));
            const C3dVector f1 = e1 + n * 32.0f, f4 = e4 + n * 40.0f;
            quad(e1, m1, m4, e4, p, 1.0f);
            quad(m1, f1, f4, m4, 0.0f, p);
            e1 = f1;
            e4 = f4;
        }
    }
}
