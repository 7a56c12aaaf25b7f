// Small steps the ring-record scripts share: random draws, ring records set
// and cleared, texture lists and the whole-degree heading of a ground vector.
// Header-only; main thread only.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectDirection.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/math/Vector.h"
#include "engine/render/TexMgr.h"

namespace effect_kit {

constexpr int kRisingSparkleKind = 59;

// The remainder of one random draw; 0 for a bound of 0 or less.
inline int R(int n) { return primitive_kit::RandBelow(n); }

inline void ClearSegments(EffectRing& ring, std::uint8_t done = 0, float value = 0.0f) {
    for (int k = 0; k < kRingEdges; ++k) {
        ring.segValue[k] = value;
        ring.segDone[k] = done;
    }
}

inline void AllRingsOff(CEffectPrimitive& p) {
    for (EffectRing& ring : p.m_ring) ring.active = 0;
}

// On at the age, with the common wall values; the other slots stay as they are.
inline EffectRing& Ring(CEffectPrimitive& p, int index, int age = 0) {
    EffectRing& ring = p.m_ring[index];
    ring.active = 1;
    ring.age = age;
    return ring;
}

inline void SetWall(EffectRing& ring, int arc, float height, int startAngle, int alpha, float radius, int tilt) {
    ring.arc = static_cast<std::int16_t>(arc);
    ring.height = height;
    ring.startAngle = static_cast<std::int16_t>(startAngle);
    ring.alpha = static_cast<std::int16_t>(alpha);
    ring.radius = radius;
    ring.tilt = static_cast<std::int16_t>(tilt);
}

// The texture list of the names, replacing the array the primitive had.
inline void SetTextures(CEffectPrimitive& p, std::initializer_list<const char*> names) {
    p.m_texCount = static_cast<std::int32_t>(names.size());
    p.AllocTextures();
    int k = 0;
    for (const char* name : names) p.m_textures[k++] = g_texMgr.GetTexture(name, true);
}

// The numbered list "<prefix>01<suffix>" .. "<prefix>NN<suffix>".
inline void SetNumberedTextures(CEffectPrimitive& p, const char* prefix, int count, const char* suffix) {
    p.m_texCount = count;
    p.AllocTextures();
    char name[128];
    for (int k = 0; k < count; ++k) {
        std::snprintf(name, sizeof name, "%s%02d%s", prefix, k + 1, suffix);
        p.m_textures[k] = g_texMgr.GetTexture(name, true);
    }
}

// The heading of (vx, vz) in whole degrees: the first degree 0-180 whose cosine is at most the
// normalised x, 180 when none, 360 less it when z is negative. A vector of length 0 has no
// heading and gives 180.
inline int Heading(float vx, float vz) { return GroundDirection(vx, vz); }

// The common spawn: the kind at the effect, blended additively, living as long as the effect,
// with one texture of the name.
inline CEffectPrimitive* Spawn(CEffect& effect, int kind, const char* texture) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = effect.m_life;
    p->SetSingleTexture(texture);
    return p;
}

// A rising sparkle of kind 59 around the effect: one or two textures, the radius and rise bases and its mode.
inline void HealSparkle(CEffect& e, bool twoTextures, float radiusBase, float riseBase, std::uint8_t mode) {
    CEffectPrimitive* p = e.SpawnPrimitive(kRisingSparkleKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = e.m_life;
    if (twoTextures) effect_kit::SetTextures(*p, {"effect\\pok1.tga", "effect\\pok3.tga"});
    else p->SetSingleTexture("effect\\pok1.tga");
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = 0;
        ring.radius = radiusBase + static_cast<float>(R(10)) * 0.1f;
        ring.segValue[8] = 0.0f;
        ring.alpha = 0;
        const float x = e.m_pos.x + static_cast<float>(R(13) - 6);
        ring.pointA.x = x;
        ring.pointA.y = e.m_pos.y;
        ring.pointA.z = e.m_pos.z + static_cast<float>(R(13) - 6);
        ring.startAngle = 0;
        ring.segValue[1] = 0.0f;
        ring.segValue[2] = riseBase + static_cast<float>(R(40)) * 0.01f;
        ring.arc = 0;
        ring.segDone[0] = 0;
        ring.segDone[1] = mode;
        ring.segDone[2] = 11;
        ring.segValue[7] = 0.0f;
    }
}

// Horizontal distance between two points.
inline float GroundDistance(const C3dVector& a, const C3dVector& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace effect_kit
