// Checks of what a frame draws, for the tests that run the sample world: each
// actor drawn once more on its own (sprite quads as the renderer would get
// them, a model's triangles through a recording device) against its
// projected point.
// Call them between frames, with g_renderer the frame's renderer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/RenderObject.h"
#include "actor/model/ModelActor.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "tests/engine/RecordingDevice.h"
#include "tools/writers/SampleCreatures.h"

namespace framecheck {

// A quad as the renderer would get it, with its blend (5: an additive glow over the sprite).
struct KeptQuad : SpriteQuad {
    int blend;
};

inline std::vector<KeptQuad>*& Quads() {
    static std::vector<KeptQuad>* quads = nullptr;
    return quads;
}

inline void KeepQuad(const SpriteQuad& quad, const std::uint32_t*, int blend) {
    if (Quads()) Quads()->push_back({quad, blend});
}

// The sprite quads of one actor's draw: upright, no larger than the picture at the actor's depth, over its point.
inline void CheckSpriteActor(CGameActor& actor, const C3dMatrix& view) {
    std::vector<KeptQuad> quads;
    Quads() = &quads;
    SetSpriteQuadSink(&KeepQuad);
    actor.Render(view);
    SetSpriteQuadSink(nullptr);
    Quads() = nullptr;
    g_renderer->ClearRenderLists();
    ASSERT_FALSE(quads.empty()) << "actor " << actor.m_id << " drew nothing";
    float sx = 0, sy = 0, rhw = 0;
    g_renderer->ProjectPoint(actor.m_pos, view, sx, sy, rhw);
    const float scale = g_renderer->ScaleToScreen(rhw) * std::max(1.0f, actor.m_zoom);
    int width = 0, height = 0;
    SampleCreatureSize(actor.GetJob(), &width, &height);
    bool body = false;
    for (const KeptQuad& q : quads) {
        ASSERT_NE(q.image, nullptr);
        EXPECT_EQ(static_cast<int>(q.rotation) % 360, 0) << actor.m_id;
        EXPECT_LT(q.top, q.bottom) << actor.m_id;
        EXPECT_LE(std::min(q.left, q.right) - 1, sx) << actor.m_id;
        EXPECT_GE(std::max(q.left, q.right) + 1, sx) << actor.m_id;
        if (q.blend == 5) continue;  // a glow over the sprite may grow beyond it
        const float w = std::abs(q.right - q.left), h = q.bottom - q.top;
        EXPECT_LE(w, q.image->width * scale * 1.05f + 1) << actor.m_id;
        EXPECT_LE(h, q.image->height * scale * 1.05f + 1) << actor.m_id;
        // Standing on the point: the picture's bottom at it, its middle over it.
        EXPECT_NEAR(q.bottom, sy, q.image->height * scale * 0.25f + 2) << actor.m_id;
        EXPECT_NEAR((q.left + q.right) / 2, sx, w * 0.25f + 2) << actor.m_id;
        body = body || (q.image->width == width && q.image->height == height);
    }
    EXPECT_TRUE(body) << "actor " << actor.m_id << " job " << actor.GetJob() << " drew no picture of its own";
}

// The model's triangles of one draw: a body standing on the actor's point.
inline void CheckModelActor(CModelActor& actor, const C3dMatrix& view) {
    auto* device = new RecordingDevice;
    CRenderer recorder(PF_8888, device);
    recorder.SetScreenSize(g_renderer->GetWidth(), g_renderer->GetHeight());
    recorder.SetGuardRect(0, 0, g_renderer->GetWidth(), g_renderer->GetHeight());
    CRenderer* shown = g_renderer;
    g_renderer = &recorder;
    actor.Render(view);
    recorder.DrawScene();
    const std::vector<TLVertex> drawn = device->DrawnVertices();
    float sx = 0, sy = 0, rhw = 0;
    recorder.ProjectPoint(actor.m_pos, view, sx, sy, rhw);
    g_renderer = shown;
    ASSERT_FALSE(drawn.empty());
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, area = 0;
    for (const TLVertex& v : drawn) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    }
    for (std::size_t i = 0; i + 2 < drawn.size(); i += 3) {
        const TLVertex &a = drawn[i], &b = drawn[i + 1], &c = drawn[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    const float w = right - left, h = bottom - top;
    const float unit = rhw * g_renderer->m_vScale;  // pixels a world unit at its depth
    EXPECT_GT(w, 0.3f * h) << "a strip: " << w << " x " << h;
    // A body's faces cover more than a card's: 60 square units of them (the sample's stone has some 200).
    EXPECT_GT(area, 60.0f * unit * unit) << "faces of " << area / (unit * unit) << " square units";
    // No taller than 16 units (the sample's model monster is 11), standing on the point (drawn 2 units aside).
    EXPECT_LT(h, 16.0f * unit) << h;
    EXPECT_NEAR(bottom, sy, 0.3f * h + 3 * unit);
    EXPECT_GT(sy - top, 0.7f * h - 3 * unit);
    EXPECT_NEAR((left + right) / 2, sx, 0.35f * w + 3 * unit);
}

}  // namespace framecheck
