// The fixture of the flat-square and card kind tests: a primitive with
// record 0 on and a long life, ticks that must all go on, and a check that a
// face vertex lies where a world point projects.
#pragma once
#include <gtest/gtest.h>

#include "effect/EffectPrimitive.h"
#include "tests/effect/PrimitiveFixture.h"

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
