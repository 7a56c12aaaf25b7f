// Checks of what a frame draws, for the tests that run the sample world: each
// actor, window and screen-space effect drawn once more on its own (sprite
// quads as the renderer would get them, everything else through a recording
// device) against where a player must see it.
// Call them between frames, with g_renderer the frame's renderer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/RenderObject.h"
#include "actor/model/ModelActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "res/core/ResMgr.h"
#include "tests/engine/RecordingDevice.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowId.h"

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

// The screen box of some vertices.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(const TLVertex& v) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    }
    bool Empty() const { return left > right; }
    // How far the point lies outside the box (0 inside).
    float DistanceTo(float x, float y) const {
        const float dx = std::max({left - x, 0.0f, x - right}), dy = std::max({top - y, 0.0f, y - bottom});
        return std::sqrt(dx * dx + dy * dy);
    }
};

// A device that keeps the vertices of each draw call, indexed ones unrolled.
class CallDevice : public RecordingDevice {
public:
    void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count) override {
        RecordingDevice::DrawPrimitive(kind, format, v, count);
        const auto* t = static_cast<const TLVertex*>(v);
        drawCalls.emplace_back(t, t + count);
    }
    void DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count,
                              const std::uint16_t* indices, unsigned indexCount) override {
        RecordingDevice::DrawIndexedPrimitive(kind, format, v, count, indices, indexCount);
        const auto* t = static_cast<const TLVertex*>(v);
        drawCalls.emplace_back();
        for (unsigned i = 0; i < indexCount; ++i)
            if (indices[i] < count) drawCalls.back().push_back(t[indices[i]]);
    }
    std::vector<std::vector<TLVertex>> drawCalls;
};

// While it lives, g_renderer is a renderer of the frame's size on a CallDevice.
class RecordedDraw {
public:
    RecordedDraw() : m_shown(g_renderer), m_device(new CallDevice), m_recorder(new CRenderer(PF_8888, m_device)) {
        m_recorder->SetScreenSize(m_shown->GetWidth(), m_shown->GetHeight());
        m_recorder->SetGuardRect(0, 0, m_shown->GetWidth(), m_shown->GetHeight());
        g_renderer = m_recorder.get();
    }
    ~RecordedDraw() { g_renderer = m_shown; }
    RecordedDraw(const RecordedDraw&) = delete;
    RecordedDraw& operator=(const RecordedDraw&) = delete;
    // Draws what was handed over since; the vertices of each call.
    const std::vector<std::vector<TLVertex>>& Finish() {
        m_recorder->DrawScene();
        return m_device->drawCalls;
    }
    // Forgets what was drawn, for the next thing drawn on its own.
    void Clear() {
        m_recorder->ClearRenderLists();
        m_device->drawCalls.clear();
        m_device->calls.clear();
        m_device->drawn.clear();
    }
    CRenderer& Recorder() { return *m_recorder; }

private:
    CRenderer* m_shown;
    CallDevice* m_device;  // the recorder's
    std::unique_ptr<CRenderer> m_recorder;
};

// The pictures of a sprite actor that stand on something: the body on the
// actor's point and, for a player, the head on the body's top.
struct SpriteLook {
    int bodyWidth, bodyHeight;
    int headWidth = 0, headHeight = 0;
};

// The sprite quads of one actor's draw: upright, no larger than the picture at
// the actor's depth, over its point; the body's feet on it, a head on the body
// and the shadow's middle on the point.
inline void CheckSpriteActor(CGameActor& actor, const C3dMatrix& view, const SpriteLook& look) {
    const CResHandle shadowSpr = CResMgr::GetInstance()->Get("shadow.spr");
    const CResHandle shadowAct = CResMgr::GetInstance()->Get("shadow.act");
    const auto* shadowSheet = shadowSpr.As<CSprRes>();
    const auto* shadowMotion = shadowAct.As<CActRes>() ? &shadowAct.As<CActRes>()->GetMotion(0, 0) : nullptr;
    const SprImg* shadow = nullptr;
    if (shadowSheet && shadowMotion && !shadowMotion->clips.empty())
        shadow = shadowSheet->GetImage(shadowMotion->clips[0].sprType, shadowMotion->clips[0].sprIndex);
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
    const auto is = [](const KeptQuad& q, int w, int h) { return q.image->width == w && q.image->height == h; };
    const KeptQuad* body = nullptr;
    int shadows = 0;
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
        // Over the point: the picture's middle at it.
        EXPECT_NEAR((q.left + q.right) / 2, sx, w * 0.1f + 2) << actor.m_id;
        if (shadow && q.image == shadow) {
            ++shadows;
            EXPECT_NEAR((q.top + q.bottom) / 2, sy, 2.0f) << actor.m_id << ": the shadow";
        } else if (is(q, look.bodyWidth, look.bodyHeight)) {
            body = &q;
        } else if (!is(q, look.headWidth, look.headHeight)) {
            EXPECT_NEAR(q.bottom, sy, q.image->height * scale * 0.25f + 2) << actor.m_id;
        }
    }
    ASSERT_NE(body, nullptr) << "actor " << actor.m_id << " job " << actor.GetJob() << " drew no picture of its own";
    // One shadow under an actor standing with one.
    if (shadow && actor.m_hasShadow && actor.m_shadowZoom != 0.0f && actor.m_state == 0)
        EXPECT_EQ(shadows, 1) << "actor " << actor.m_id;
    // Standing on the point (a motion may bob it by a pixel of the picture).
    EXPECT_NEAR(body->bottom, sy, look.bodyHeight * scale * 0.1f + 2) << actor.m_id;
    if (look.headWidth == 0) return;
    bool head = false;
    for (const KeptQuad& q : quads) {
        if (q.blend == 5 || !is(q, look.headWidth, look.headHeight)) continue;
        head = true;
        EXPECT_NEAR(q.bottom, body->top, scale + 2) << "actor " << actor.m_id << ": the head's chin on the body";
    }
    EXPECT_TRUE(head) << "actor " << actor.m_id << " drew no head";
}

// The model's triangles of one draw: a body standing on the point it is drawn
// at. The program draws a model monster 2 units short of its position in x and z.
inline void CheckModelActor(CModelActor& actor, const C3dMatrix& view) {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, area = 0;
    float sx = 0, sy = 0, rhw = 0;
    {
        RecordedDraw draw;
        actor.Render(view);
        std::vector<TLVertex> drawn;
        for (const auto& call : draw.Finish()) drawn.insert(drawn.end(), call.begin(), call.end());
        const C3dVector at{actor.m_pos.x - 2.0f, actor.m_pos.y, actor.m_pos.z - 2.0f};
        draw.Recorder().ProjectPoint(at, view, sx, sy, rhw);
        ASSERT_FALSE(drawn.empty());
        for (const TLVertex& v : drawn) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        for (std::size_t i = 0; i + 2 < drawn.size(); i += 3) {
            const TLVertex &a = drawn[i], &b = drawn[i + 1], &c = drawn[i + 2];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    const float w = right - left, h = bottom - top;
    const float unit = rhw * g_renderer->m_vScale;  // pixels a world unit at its depth
    EXPECT_GT(w, 0.3f * h) << "a strip: " << w << " x " << h;
    // A body's faces cover more than a card's: 60 square units of them (the sample's stone has some 200).
    EXPECT_GT(area, 60.0f * unit * unit) << "faces of " << area / (unit * unit) << " square units";
    // No taller than 16 units (the sample's model monster is 11), its middle over the point and its feet on it:
    // no lower on the screen than its legs reach toward the eye (3 units).
    EXPECT_LT(h, 16.0f * unit) << h;
    EXPECT_GE(bottom, sy - unit) << "feet " << (sy - bottom) / unit << " units above the point";
    EXPECT_LE(bottom, sy + 3 * unit) << "feet " << (bottom - sy) / unit << " units below the point";
    EXPECT_NEAR((left + right) / 2, sx, 0.1f * w + unit)
        << "middle " << ((left + right) / 2 - sx) / unit << " units off";
}

// One shown window drawn as the manager draws it with the others hidden: its
// faces cover its body and stay inside its rectangle. The basic-information
// window leaves its lower 58 rows to its menu buttons.
inline void CheckWindow(UIWindow& window) {
    SCOPED_TRACE("window " + std::to_string(window.m_id) + " at " + std::to_string(window.m_x) + "," +
                 std::to_string(window.m_y) + " " + std::to_string(window.m_w) + " x " + std::to_string(window.m_h));
    std::vector<UIWindow*> hidden;
    for (const auto& held : windowMgr.GetLiveWindows())
        if (held.get() != &window && held->m_show) {
            hidden.push_back(held.get());
            held->m_show = 0;
        }
    std::vector<Box> faces;
    {
        RecordedDraw draw;
        windowMgr.DrawWindows();
        for (const auto& call : draw.Finish()) {
            faces.emplace_back();
            for (const TLVertex& v : call) faces.back().Add(v);
        }
    }
    for (UIWindow* w : hidden) w->m_show = 1;
    const int bodyHeight = windowMgr.GetWindowById(WID_BASICINFO) == &window ? window.m_h - 58 : window.m_h;
    const int x0 = std::max(window.m_x, 0), y0 = std::max(window.m_y, 0);
    const int x1 = std::min(window.m_x + window.m_w, g_renderer->GetWidth());
    const int y1 = std::min(window.m_y + bodyHeight, g_renderer->GetHeight());
    if (x0 >= x1 || y0 >= y1) return;  // off the screen
    ASSERT_FALSE(faces.empty()) << "drew nothing";
    std::vector<char> covered(static_cast<std::size_t>((x1 - x0) * (y1 - y0)), 0);
    for (const Box& f : faces) {
        EXPECT_GE(f.left, window.m_x - 1.0f);
        EXPECT_GE(f.top, window.m_y - 1.0f);
        EXPECT_LE(f.right, window.m_x + window.m_w + 1.0f);
        EXPECT_LE(f.bottom, window.m_y + window.m_h + 1.0f);
        // A pixel is covered when its centre is.
        for (int y = std::max(y0, static_cast<int>(std::ceil(f.top - 0.5f))); y < y1 && y + 0.5f <= f.bottom; ++y)
            for (int x = std::max(x0, static_cast<int>(std::ceil(f.left - 0.5f))); x < x1 && x + 0.5f <= f.right; ++x)
                covered[static_cast<std::size_t>((y - y0) * (x1 - x0) + (x - x0))] = 1;
    }
    const auto open = std::find(covered.begin(), covered.end(), 0);
    if (open == covered.end()) return;
    const auto i = static_cast<int>(open - covered.begin());
    ADD_FAILURE() << std::count(covered.begin(), covered.end(), 0) << " pixels of the body uncovered, the first at "
                  << x0 + i % (x1 - x0) << "," << y0 + i / (x1 - x0);
}

// The primitives of screen kinds (0-4) that the effects of the id on the owner
// keep among the objects, each drawn on its own: its faces reach within margin
// pixels of the owner's projected point. The count of those that drew.
inline int CheckScreenEffect(const std::list<CSceneObject*>& objects, const CRenderObject& owner, int effectId,
                             float margin, const C3dMatrix& view) {
    float sx = 0, sy = 0, rhw = 0;
    g_renderer->ProjectPoint(owner.m_pos, view, sx, sy, rhw);
    int drawn = 0;
    RecordedDraw draw;  // a renderer's pools are large: one for all
    for (CSceneObject* object : objects) {
        auto* primitive = dynamic_cast<CEffectPrimitive*>(object);
        if (!primitive || primitive->m_kind < 0 || primitive->m_kind > 4 || !primitive->m_owner) continue;
        if (primitive->m_owner->m_effectId != effectId || primitive->m_owner->m_owner != &owner) continue;
        Box box;
        draw.Clear();
        primitive->Render(view);
        for (const auto& call : draw.Finish())
            for (const TLVertex& v : call) box.Add(v);
        if (box.Empty()) continue;
        ++drawn;
        EXPECT_LE(box.DistanceTo(sx, sy), margin)
            << "effect " << effectId << " kind " << primitive->m_kind << " age " << primitive->m_age << " drawn at "
            << box.left << "," << box.top << " .. " << box.right << "," << box.bottom << ", its owner at " << sx << ","
            << sy;
    }
    return drawn;
}

}  // namespace framecheck
