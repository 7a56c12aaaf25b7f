// The orbiting glow (kind 32): one ball that circles its owner a little above
// the ground and wobbles, drawn as up to four stacked camera-facing cards, a
// halo round a bright core. Only record 0 is used.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// The factor multiplies the record's radius. Layers are drawn in table order, largest first, so
// the bright core comes last.
struct GlowLayer {
    float factor;
    int red, green, blue;
    bool halfAlpha;
};

struct GlowStyle {
    int style;
    int layers;
    GlowLayer layer[4];
};

constexpr GlowStyle kStyles[] = {
    {21, 4, {{3.0f, 0, 0, 255, true}, {1.7f, 0, 0, 255, false}, {1.0f, 40, 40, 255, false},
             {0.5f, 250, 250, 255, false}}},
    {20, 3, {{1.3f, 0, 0, 255, false}, {1.0f, 40, 40, 255, false}, {0.5f, 150, 150, 255, false}}},
    {1, 2, {{1.0f, 68, 42, 30, false}, {0.5f, 255, 255, 255, false}}},
    {10, 2, {{1.0f, 255, 50, 50, false}, {0.5f, 255, 50, 50, false}}},
    {11, 2, {{1.0f, 200, 200, 50, false}, {0.5f, 200, 200, 50, false}}},
    {12, 2, {{1.0f, 50, 50, 255, false}, {0.5f, 50, 50, 255, false}}},
    {13, 2, {{1.0f, 100, 150, 100, false}, {0.5f, 100, 150, 100, false}}},
};
// Taken by any style not in the table, 0 included; the -1 is not compared with anything.
constexpr GlowStyle kOtherStyle = {-1, 2, {{1.0f, 0, 0, 255, false}, {0.5f, 255, 255, 0, false}}};

const GlowStyle& StyleOf(int style) {
    for (const GlowStyle& s : kStyles)
        if (s.style == style) return s;
    return kOtherStyle;
}

// The style byte read as a signed number, as the orbit rules compare it.
int StyleOf(const EffectRing& ring) { return static_cast<std::int8_t>(ring.segDone[0]); }

// Style 0 and those from 20 up move on each tick, styles below 10 on every second one. From 10 to
// 19 the divisor is style - 9: style 10 moves each tick, 12 every third, 19 every tenth. Testing
// for less than 10 first keeps the divisor at 1 or more.
bool OrbitAdvances(int style, int age) {
    if (style == 0 || style >= 20) return true;
    if (style < 10) return age % 2 == 0;
    return age % (style - 9) == 0;
}

}  // namespace

bool CEffectPrimitive::Process32() {
    CardStart();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    const int age = Older(ring);
    if (age <= 200) AddAlpha(ring, 1);
    // The first value of each pair is the angle whose sine gives the wobble below, in x, z and y
    // in turn.
    for (int pair = 0; pair < 3; ++pair) Wander(ring.segValue[2 * pair], ring.segValue[2 * pair + 1], 1.0f, 1.0f);
    const int style = StyleOf(ring);
    if (OrbitAdvances(style, age)) TurnFloat(ring.segValue[6], 1.0f);
    float scale = 1.0f, orbit = 7.0f;
    // A segValue[10] of exactly 1 wins over the style and tightens both the wobble and the orbit;
    // the style rule changes only the wobble.
    if (ring.segValue[10] == 1.0f) {
        scale = 0.7f;
        orbit = 5.5f;
    } else if (style != 0 && style < 20) {
        scale = 0.5f;
    }
    const int o = Whole(ring.segValue[6]);
    // Orbit angle 0 lies at +z and 90 at +x. The wobble adds at most one scale to each axis, so
    // the usual orbit of 7 stays between 6 and 8 along the axis it points to.
    ring.pointA.x = scale * SinOf(ring.segValue[0]) + orbit * SinT(o);
    ring.pointA.z = scale * SinOf(ring.segValue[2]) + orbit * CosT(o);
    ring.pointA.y = scale * SinOf(ring.segValue[4]) + ring.segValue[7];
    // The pulse angle turns 5 to 9 degrees a tick, so one swell takes between 40 and 72 ticks.
    TurnFloat(ring.segValue[8], static_cast<float>(5 + ActorRandom() % 5));
    return true;
}

void CEffectPrimitive::Render32(const C3dMatrix& view) {
    const EffectRing& ring = m_ring[0];
    if (ring.active != 1 || ring.alpha <= 0) return;
    const GlowStyle& style = StyleOf(StyleOf(ring));
    // The same amount is added to each layer, so the core pulses more strongly in proportion: at
    // radius 10 it is 0.5 either way, 5% of a factor 1 layer but 10% of a factor 0.5 one.
    const float pulse = 0.05f * ring.radius * SinOf(ring.segValue[8]);
    int count = 0;
    for (int i = 0; i < style.layers; ++i) {
        const GlowLayer& layer = style.layer[i];
        C3dVector c[4];
        CameraSquare(c, layer.factor * ring.radius + pulse, 0, m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& corner : c) corner += ring.pointA;
        const auto alpha = static_cast<std::int16_t>(layer.halfAlpha ? ring.alpha / 2 : ring.alpha);
        AddQuad(count, alpha, c[0], c[1], c[2], c[3], view, 0, 0, 0, layer.red, layer.green, layer.blue, 0.0f, 1.0f,
                0.0f, 1.0f, 0);
    }
}
