// A renderer with no device as g_renderer, an effect to own primitives and
// the faces a primitive hands over in one Render: the fixture of the
// primitive kind tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"

inline constexpr RenderListId kPrimitiveLists[] = {RL_OPAQUE, RL_GROUND, RL_LIGHTMAP_LAYER, RL_ALPHA_ZWRITE,
                                                   RL_ALPHA, RL_OVERLAY_ALPHA, RL_ADD_ZWRITE, RL_ADD,
                                                   RL_OVERLAY_ADD, RL_CUSTOM};

// A renderer with no device (its lists fill, nothing is drawn) as g_renderer, and the faces it was handed.
class PrimitiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        m_renderer.SetScreenSize(640, 480);
        m_renderer.SetGuardRect(0, 0, 640, 480);
        g_renderer = &m_renderer;
        m_view.MakeTranslation(0.0f, 0.0f, 200.0f);
        m_effect.Init(&m_owner, 12, 0.0f, 0.0f, 0.0f);
        m_effect.m_life = 100000;
        SetTraceSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    void TearDown() override {
        SetTraceSink(nullptr);
        g_renderer = nullptr;
        for (auto& p : m_prims) p->m_owner = nullptr;
    }
    CEffectPrimitive& Spawn(int kind) {
        m_prims.push_back(std::make_unique<CEffectPrimitive>());
        CEffectPrimitive& p = *m_prims.back();
        p.Init(&m_effect, kind, 0.0f, 0.0f, 0.0f);
        return p;
    }
    std::size_t Faces() const {
        std::size_t n = 0;
        for (RenderListId list : kPrimitiveLists) n += m_renderer.ListSize(list);
        return n;
    }
    // Faces the primitive hands over in one Render.
    int Draw(CEffectPrimitive& p) {
        m_renderer.ClearRenderLists();
        p.Render(m_view);
        return static_cast<int>(Faces());
    }

    EffectTestHost m_host;
    CRenderObject m_owner;
    CEffect m_effect;
    CRenderer m_renderer{PF_8888, nullptr};
    C3dMatrix m_view;
    std::vector<std::unique_ptr<CEffectPrimitive>> m_prims;
    std::vector<std::string> m_trace;
};
