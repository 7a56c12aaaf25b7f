// The water panel, the rising bubble rings, the animated ground decals and
// the white rings that rise every hundred frames.
#include <algorithm>
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/math/WholePart.h"
#include "engine/render/TexMgr.h"

namespace {

// These scripts spawn a primitive, give it textures and fill its ring records. Texture series go
// through NumberedTextures, which sizes the array and hands over to LoadNumbered; the panel sizes
// its own array and loads four series into it. Script830 and Script880 share BubbleRings and
// differ in primitive kind and radius. The white rings stand apart: they use one fixed texture and
// spawn again every kRingPeriod frames instead of on frame 0 alone.
constexpr int kPanelKind = 142, kDecalKind = 143, kBubbleKind = 144, kRingKind = 63;
constexpr int kRingPeriod = 100;

// count textures from slot on: the stem with first, first + 1, ... in two digits, and the extension.
void LoadNumbered(CEffectPrimitive& p, int slot, const char* stem, int first, int count, const char* extension) {
    // The second test stops the loading at m_texCount, so a series that is too long is cut off
    // instead of running past the slots.
    for (int i = 0; i < count && slot + i < p.m_texCount; ++i) {
        char name[64];
        // Stem W_bubble with first 1 and extension tga starts at W_bubble01.tga. Names longer than
        // 63 characters would be truncated by snprintf.
        std::snprintf(name, sizeof name, "effect\\%s%02d.%s", stem, first + i, extension);
        p.m_textures[slot + i] = g_texMgr.GetTexture(name, true);
    }
}

void NumberedTextures(CEffectPrimitive& p, const char* stem, int first, int count, const char* extension) {
    p.m_texCount = count;
    p.AllocTextures();
    LoadNumbered(p, 0, stem, first, count, extension);
}

}  // namespace

void CEffect::Script821(int type) {
    (void)type;
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnOwnPrimitive(kPanelKind);
    if (!p) return;
    // The total is 30 + 30 + 27 + 30, and the runs start at slots 0, 30, 60 and 87. Changing the
    // length of one run shifts the later starts and this total.
    p->m_texCount = 117;
    p->AllocTextures();
    LoadNumbered(*p, 0, "W_C_water_", 0, 30, "tga");
    LoadNumbered(*p, 30, "W_B_water_", 0, 30, "tga");
    LoadNumbered(*p, 60, "W_bubble", 1, 27, "tga");
    LoadNumbered(*p, 87, "W_A_water_", 0, 30, "tga");
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.alpha = 230;
    ring.pointA.z = 0.0f;
    ring.radius = m_param[0] >= 20.0f ? m_param[0] : 40.0f;
    // Values of 360 or more become 0. Negative ones are kept, with the lower bound holding them
    // inside 16 bits: -45 stays -45.
    ring.startAngle = static_cast<std::int16_t>(m_param[1] < 360.0f ? std::max(WholePart(m_param[1]), -32768) : 0);
}

void CEffect::BubbleRings(int kind, int alpha, int type, float radius) {
    FollowOwner();
    if (m_frame != 0) return;
    // This must precede the spawn, because SpawnOwnPrimitive copies m_life into the primitive.
    m_life = std::max(m_life, 100);
    CEffectPrimitive* p = SpawnOwnPrimitive(kind);
    if (!p) return;
    // Any kind other than kBubbleKind takes the bubble series whatever its type. For kBubbleKind,
    // types 2 and 3 take the other series, and types above 3 get neither textures nor a size here.
    if (kind != kBubbleKind || type == 0 || type == 1) {
        NumberedTextures(*p, "W_bubble", 1, 27, "tga");
        p->m_size = type == 1 ? 4.0f : 0.0f;
    } else if (type <= 3) {
        NumberedTextures(*p, "W_A_top", 1, 29, "tga");
        p->m_size = type == 3 ? 4.0f : 0.0f;
    }
    static constexpr std::int16_t kStarts[] = {180, 270, 0, 90};
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring = EffectRing{};
        ring.active = 1;
        ring.arc = 360;
        ring.radius = radius;
        ring.tilt = 80;
        ring.facing = static_cast<std::int16_t>(type);
        ring.height = 30.0f - static_cast<float>(k);
        ring.startAngle = kStarts[k];
        // Alpha falls by 45 per record: a base of 25 gives 160, 115, 70 and 25. The clamp keeps
        // extreme bases from wrapping in the 16-bit field.
        ring.alpha = static_cast<std::int16_t>(std::clamp(alpha + 45 * (3 - k), -32768, 32767));
    }
}

void CEffect::Script830(int alpha, const char* unused, int type) {
    (void)unused;
    BubbleRings(kBubbleKind, alpha, type, 4.1f);
}

void CEffect::Script880(int alpha, const char* unused, int type) {
    (void)unused;
    BubbleRings(158, alpha, type, 3.5f);
}

void CEffect::Script830Pair() {
    FollowOwner();
    if (m_frame != 0) return;
    // Two primitives are laid over each other on the same frame, with alpha bases 45 and 25.
    Script830(45, "", 0);
    Script830(25, "", 0);
}

void CEffect::Script827(const char* unused, int type, int angle) {
    (void)unused;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnOwnPrimitive(kDecalKind);
    if (!p) return;
    if (type == 1) NumberedTextures(*p, "torch_red", 1, 13, "bmp");
    else if (type == 2) NumberedTextures(*p, "W_c_", 0, 51, "tga");
    else NumberedTextures(*p, "dust", 1, 9, "bmp");
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    // Type 2 reads its radius and start angle from m_param and ignores the angle argument. A
    // radius below 5 becomes 20, and an angle outside 0 to 360 becomes 45.
    if (type == 2) {
        ring.radius = m_param[0] >= 5.0f ? m_param[0] : 20.0f;
        ring.startAngle = static_cast<std::int16_t>(m_param[1] >= 0.0f && m_param[1] < 360.0f ? WholePart(m_param[1]) : 45);
        ring.segValue[2] = 1.0f;
    } else {
        ring.radius = 18.0f;
        ring.startAngle = static_cast<std::int16_t>(angle);
        ring.segValue[2] = 0.0f;
    }
    ring.alpha = 200;
    ring.tilt = static_cast<std::int16_t>(ActorRandom() % 360);
    ring.segValue[0] = -2.0f;
    ring.segValue[1] = 0.0f;
}

void CEffect::Script822(int type) {
    // Frames 0, 100, 200 and so on pass, for as long as the script is called.
    if (m_frame % kRingPeriod != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRingKind, "effect\\ring_white.tga");
    if (!p) return;
    p->m_size = type == 1 ? 8.0f : (type == 2 ? 6.0f : 4.0f);
    static constexpr int kAges[] = {0, -10, -20};
    for (int k = 0; k < 3; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring = EffectRing{};
        ring.active = 1;
        ring.arc = 360;
        ring.height = 6.001f;
        ring.facing = 100;
        for (std::uint8_t& done : ring.segDone) done = 1;
        // The ages 0, -10 and -20 stagger the three rings, which also differ in start angle (0,
        // 25, 50) and tilt (2, 3, 4).
        ring.age = kAges[k];
        ring.startAngle = static_cast<std::int16_t>(25 * k);
        ring.tilt = static_cast<std::int16_t>(2 + k);
    }
    // The loop fills only three records, so the fourth is switched off explicitly.
    EffectRing& last = p->m_ring[3];
    last.active = 0;
    last.age = 0;
    last.facing = 4;
}
