// The fixture of the flat-square and card kind tests: a primitive with
// record 0 on and a long life, ticks that must all go on, and a check that a
// face vertex lies where a world point projects.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "tests/effect/PrimitiveFixture.h"

// The grand cross as its script sets it up: four upright walls of arc 90 round their offset points.
inline void StartGrandCross(CEffectPrimitive& p, float size, std::int16_t alpha, float height) {
    p.m_size = size;
    const int starts[4] = {180, 90, 0, 270};
    const int offsets[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = p.m_ring[i];
        ring.active = 1;
        ring.arc = 90;
        ring.height = height;
        ring.radius = 19.9f;
        ring.tilt = 90;
        ring.alpha = alpha;
        ring.startAngle = static_cast<std::int16_t>(starts[i]);
        ring.segDone[0] = static_cast<std::uint8_t>(static_cast<std::int8_t>(offsets[i][0]));
        ring.segDone[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(offsets[i][1]));
    }
}

class CardFixture : public PrimitiveFixture {
protected:
    CEffectPrimitive& Record(int kind, std::int16_t alpha = 0) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 1000;
        p.m_ring[0].active = 1;
        p.m_ring[0].alpha = alpha;
        return p;
    }
    void Ticks(CEffectPrimitive& p, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(p.OnProcess());
    }
    void ExpectAt(const TLVertex& v, const C3dVector& point, const char* what) {
        TLVertex want;
        m_renderer.ProjectVertex(point, m_view, want);
        EXPECT_NEAR(v.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(v.y, want.y, 1e-3f) << what;
    }
};
