// Camera-facing sparkles that hop along an arc (94) or rise and waver (96), a
// spark running along a wave above its owner that keeps launching an effect
// on a target actor (109), a spinning, pulsing box of light (114), and wisps:
// four lights a record wandering in a square round the owner (130).
#include <algorithm>
#include <cmath>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "session/Session.h"

using namespace primitive_kit;

namespace {

constexpr int kTargetEffect = 506;
// Age in ticks from which Render109 stops launching on the target. The spark has been fading since
// tick 171 by then.
constexpr int kTargetLaunchAge = 180;
// Must stay within a signed byte, and Render130 doubles the value when drawing, so the brightest
// wisp is drawn at 240.
constexpr int kWispAlphaMax = 120;


// A wisp light of a record: its position, alpha and blink counter.
struct Wisp {
    // All three members are references into the record, so passing a Wisp by value still changes
    // the record itself.
    C3dVector& at;
    std::uint8_t& alpha;  // kept as a signed byte, 0-120
    // 0 means no blink is running; WispEdge counts it up from 1 and puts it back to 0 at 120.
    std::uint8_t& blink;
};

int Signed(std::uint8_t value) { return static_cast<std::int8_t>(value); }
// Clamping before the cast keeps the round trip through Signed exact: -1 is stored as 255 and read
// back as -1, while 130 becomes 127 rather than turning negative.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, -128, 127)); }

// The edge test of a light and its blink; edge: the distance that fades it;
// renews: the light is placed anew once it has faded (mode 1 at the origin).
void WispEdge(EffectRing& ring, Wisp light, int edge, bool slowMode, int blinkChance) {
    const int ax = std::abs(Whole(light.at.x));
    // z counts only while x is within 30 of the centre: a light at (12, -34) gives 34.
    const int d = ax >= 30 ? ax : std::abs(Whole(light.at.z));
    if ((slowMode && ring.age > 3000) || d >= edge) {
        // Process130 calls Brighten first, which adds 1, so below the maximum a light at the edge
        // loses a net 1 a tick.
        light.alpha = Byte(Signed(light.alpha) - 2);
        if (Signed(light.alpha) <= 1) {
            if (slowMode) {
                // Without this reset the age test above would still hold and the light would go on
                // fading at its new place.
                ring.age = 0;
                light.at = C3dVector{};
            } else {
                // Both coordinates land between -15 and 15, well inside the edge, so the light can
                // brighten again from the next tick. Its height is kept.
                light.at.x = static_cast<float>(RandMod(31) - 15);
                light.at.z = static_cast<float>(RandMod(31) - 15);
            }
        }
    } else if (RandMod(blinkChance) == 0 && Signed(light.alpha) > 100 && light.blink == 0) {
        light.blink = 1;
    }
    // A blink that has begun runs on even while the light fades at the edge, since this part
    // follows both branches.
    if (light.blink == 0) return;
    ++light.blink;
    // Together with Brighten a light at 120 drops by about 5 a tick and is dark after some 24
    // ticks. It stays dark up to count 90, then climbs by about 5 a tick and is back at 120 before
    // the count ends.
    if (light.blink <= 90) light.alpha = Byte(std::max(Signed(light.alpha) - 6, 0));
    else if (light.blink < 120) light.alpha = Byte(std::min(Signed(light.alpha) + 4, kWispAlphaMax));
    else light.blink = 0;
}

void Brighten(std::uint8_t& alpha) {
    if (Signed(alpha) < kWispAlphaMax) alpha = Byte(Signed(alpha) + 1);
}

}  // namespace

bool CEffectPrimitive::Process94() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        if (ring.age <= 90) {
            // The height field is both the ground speed per tick and the scale of the hop. With 2,
            // the sparkle travels 180 over the 90 ticks.
            ring.pos.x += TableCos(ring.tilt) * ring.height;
            ring.pos.z += TableSin(ring.tilt) * ring.height;
            // Up is negative y. The sine takes two degrees a tick, so the top, 50 times the height
            // field, comes at tick 45 and the start level again at tick 90.
            ring.pos.y = ring.pointA.y - TableSin(WrapOnce(2 * ring.age)) * ring.height * 50.0f;
        }
        // Starting from 0, alpha reaches 50 at tick 25, holds to tick 70 and is gone at tick 120,
        // so the sparkle finishes fading where it landed.
        if (ring.age <= 25) ring.alpha = Short(ring.alpha + 2);
        if (ring.age > 70) ring.alpha = Short(ring.alpha - 1);
        if (ring.alpha < 0) ring.alpha = 0;
    }
    return true;
}

void CEffectPrimitive::Render94(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector corner[4];
        CameraSquare(*this, ring.radius, corner);
        AddSquareAt(*this, count, corner, ring.pos, ring.alpha, 1, view, 255, 255, 255);
    }
}

bool CEffectPrimitive::Process96() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        // From 0 this climbs to 145 at tick 29 and is back at 0 at tick 102.
        ring.alpha = Short(ring.alpha + (ring.age < 30 ? 5 : -2));
        if (ring.alpha < 0) ring.alpha = 0;
        Swing(ring.segValue[0], ring.segValue[1]);
        Swing(ring.segValue[2], ring.segValue[3]);
        // The sideways drift starts only above the zero level; a sparkle still below it rises
        // straight up.
        if (ring.pos.y < 0.0f) {
            ring.pos.x += TableSin(Whole(ring.segValue[0])) * 0.03f;
            ring.pos.z += TableSin(Whole(ring.segValue[2])) * 0.03f;
        }
        ring.pos.y -= ring.height;
    }
    return true;
}

void CEffectPrimitive::Render96(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        C3dVector corner[4];
        CameraSquare(*this, ring.radius, corner);
        // Squares whose first corner is still below the zero level are not drawn.
        if (corner[0].y + ring.pos.y > 0.0f) continue;
        const int scheme = ring.segDone[0];
        const int red = scheme == 2 ? 105 : scheme == 3 ? 55 : 255, blue = scheme == 2 ? 225 : scheme == 3 ? 55 : 255;
        AddSquareAt(*this, count, corner, ring.pos, ring.alpha, 0, view, red, red, blue);
    }
}

bool CEffectPrimitive::Process109() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        float& alpha = ring.segValue[13];
        if (ring.age <= 10) alpha += 20.0f;
        if (ring.age > 170) alpha = std::max(alpha - 5.0f, 0.0f);
        // The step grows with age, 1 degree at tick 30 and 3 at tick 90, so the spark speeds up
        // along the wave. Starting from 0 it reaches 359 at tick 147 and stays at that end.
        ring.pointB.x = std::min(ring.pointB.x + static_cast<float>(ring.age) / 30.0f, 359.0f);
        const int n = Whole(ring.pointB.x);
        // Maps 0-359 degrees to about -30 to 30 along the line. The height swings between -60 at
        // 90 degrees and -20 at 270.
        ring.pos.x = static_cast<float>(n) / 6.0f - 30.0f;
        ring.pos.y = -(TableSin(n) * 20.0f) - 40.0f;
        ring.pos.z = 0.0f;
    }
    return true;
}

void CEffectPrimitive::Render109(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const int yaw = m_ring[0].facing;
        // The position's x is a distance along one line through the owner, turned by the first
        // record's facing, which all records share.
        const C3dVector offset{ring.pos.x * TableCos(yaw), ring.pos.y, ring.pos.x * TableSin(yaw)};
        C3dVector corner[4];
        CameraSquare(*this, ring.radius, corner);
        if (corner[0].y + offset.y > 0.0f) continue;
        // Launching is done while drawing, so it repeats on each draw of a record, and a record
        // skipped above launches nothing.
        if (ring.age < kTargetLaunchAge) {
            if (CEffectCarrier* target = ActorOfFloatId(m_owner, ring.segValue[10])) {
                // The message carries the address of a local, valid only until this pass of the
                // loop ends.
                if (CSceneObject* effect = target->LaunchEffect(kTargetEffect))
                    effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&offset), 0, 0);
            }
        }
        AddSquareAt(*this, count, corner, offset, ring.segValue[13], 0, view, 125, 125, 255);
    }
}

bool CEffectPrimitive::Process114() {
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.alpha < 140) ring.alpha = Short(ring.alpha + 2);
    ring.tilt = WrapOnce(ring.tilt + 1);
    ring.startAngle = WrapOnce(ring.startAngle + 1);
    return true;
}

void CEffectPrimitive::Render114(const C3dMatrix& view) {
    struct Face {
        int a, b, c, d, blue;
    };
    // Corners 0-3 the base, 4-7 the same raised by the box size.
    static constexpr Face kFaces[] = {{0, 1, 2, 3, 250}, {0, 1, 5, 4, 220}, {1, 2, 6, 5, 190},
                                      {2, 3, 7, 6, 130}, {3, 0, 4, 7, 160}, {4, 5, 6, 7, 250}};
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const int psi = ring.startAngle;
        const float size = ring.radius;
        // The half diagonal pulses between 0.8 and 1.0 of the size: 8 to 10 for a size of 10. The
        // box height does not pulse.
        const float r = size * 0.8f + (TableSin(ring.tilt) + 1.0f) * size * 0.1f;
        const float y = 2.0f * TableSin(psi) + ring.segValue[0];
        C3dVector corner[8];
        for (int k = 0; k < 4; ++k) {
            const int angle = psi + 90 * k;
            corner[k] = {r * TableCos(angle), y, r * TableSin(angle)};
            corner[k + 4] = {corner[k].x, y - size, corner[k].z};
        }
        const int level = ring.segDone[0];
        for (const Face& f : kFaces)
            AddQuad(count, QuadAlpha(ring.alpha), corner[f.a], corner[f.b], corner[f.c], corner[f.d], view, 0, 0, 0,
                    level, level, f.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process130() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : m_ring) {
        Age(ring);
        if (ring.active != 1) continue;
        const bool slow = ring.segDone[0] == 1;
        // The order pos, pointA, pointC, pointB pairs with alphas 11-14 and blink counters 7-10;
        // Render130 lists the positions in the same order and must be kept in step.
        const Wisp lights[4] = {{ring.pos, ring.segDone[11], ring.segDone[7]},
                                {ring.pointA, ring.segDone[12], ring.segDone[8]},
                                {ring.pointC, ring.segDone[13], ring.segDone[9]},
                                {ring.pointB, ring.segDone[14], ring.segDone[10]}};
        Brighten(lights[0].alpha);
        const float k = slow ? 0.03f : 0.05f;
        if (!slow)
            for (int j = 1; j < 4; ++j) Brighten(lights[j].alpha);
        float* v = ring.segValue;
        // Eight pairs fill the first sixteen values. The even one of each pair is read below as an
        // angle in degrees.
        for (int j = 0; j < 8; ++j) Swing(v[2 * j], v[2 * j + 1]);
        const auto sinOf = [v](int index) { return TableSin(Whole(v[index])); };
        if (slow) {
            // In slow mode the light only bobs up and down, so its x and z change just when
            // WispEdge renews it.
            ring.pos.y += k * sinOf(0);
        } else {
            ring.pos.x += k * sinOf(0);
            ring.pos.z += k * sinOf(2);
        }
        WispEdge(ring, lights[0], 30, slow, slow ? 20 : 125);
        // Leaves the whole method, so records after the first active slow one are not stepped in
        // this tick.
        if (slow) return true;
        // Each of the four lights has its own pair of signs for x and z, so equal swings carry
        // them toward different corners of the square.
        ring.pointA.x -= k * sinOf(4);
        ring.pointA.z -= k * sinOf(6);
        WispEdge(ring, lights[1], 30, false, 125);
        ring.pointC.x += k * sinOf(8);
        ring.pointC.z -= k * sinOf(10);
        WispEdge(ring, lights[2], 31, false, 125);
        ring.pointB.x -= k * sinOf(12);
        ring.pointB.z += k * sinOf(14);
        WispEdge(ring, lights[3], 31, false, 125);
    }
    return true;
}

void CEffectPrimitive::Render130(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const int scheme = ring.segDone[5];
        // Scheme 7 gives 250, 70, 100; 8 gives 250, 250, 10; 10 gives 250 throughout; others give
        // 70, 120, 100.
        const int red = scheme == 7 ? 250 : scheme == 8 ? 250 : scheme == 10 ? 250 : 70;
        const int green = scheme == 7 ? 70 : scheme == 8 ? 250 : scheme == 10 ? 250 : 120;
        const int blue = scheme == 7 ? 100 : scheme == 8 ? 10 : scheme == 10 ? 250 : 100;
        C3dVector corner[4];
        CameraSquare(*this, ring.radius, corner);
        const C3dVector* at[4] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
        for (int j = 0; j < 4; ++j)
            AddSquareAt(*this, count, corner, *at[j], static_cast<float>(2 * Signed(ring.segDone[11 + j])), 0, view,
                        red, green, blue);
    }
}
