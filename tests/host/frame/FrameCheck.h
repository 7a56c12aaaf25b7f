// Checks of one whole frame as the program drew it: the triangles the native
// device kept of the last scene (CDrawRecorder::LastScene), composited in
// software (FrameComposite.h), judged where a player looks. Actors are found
// by their cell's point on the ground through the program's camera; nothing
// is drawn again here.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/SurfaceDoor.h"
#include "engine/math/Matrix.h"
#include "engine/render/Renderer.h"
#include "engine/render/host/DrawRecorder.h"
#include "tests/host/frame/FrameComposite.h"

namespace framecheck {

// A point of the map on the screen, with the pixels a world unit takes there.
struct ScreenPoint {
    float x = 0, y = 0, rhw = 0;
    float unitX = 0, unitY = 0;
};

inline ScreenPoint Project(const C3dVector& at, const C3dMatrix& view) {
    ScreenPoint p;
    g_renderer->ProjectPoint(at, view, p.x, p.y, p.rhw);
    p.unitX = p.rhw * g_renderer->m_hScale;
    p.unitY = p.rhw * g_renderer->m_vScale;
    return p;
}

// The screen box of some vertices.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    void Add(const TLVertex& v) { Add(v.x, v.y); }
    bool Empty() const { return left > right; }
    // How far the point lies outside the box (0 inside).
    float DistanceTo(float x, float y) const {
        const float dx = std::max({left - x, 0.0f, x - right}), dy = std::max({top - y, 0.0f, y - bottom});
        return std::sqrt(dx * dx + dy * dy);
    }
    std::string Text() const {
        std::ostringstream s;
        s << left << "," << top << " .. " << right << "," << bottom;
        return s.str();
    }
};

// A draw call of two faces that make one four-cornered strip, as every sprite
// quad is drawn: its corners, and the part of its texture it shows in texels.
struct Quad {
    TLVertex tl, tr, bl, br;
    TextureHandle texture = nullptr;
    bool scene = false;  // drawn with the z-buffer on: the world, not an overlay
    float texelsWide = 0, texelsHigh = 0;
    float Left() const { return std::min(tl.x, tr.x); }
    float Right() const { return std::max(tl.x, tr.x); }
    float Width() const { return std::hypot(tr.x - tl.x, tr.y - tl.y); }
    float Height() const { return std::hypot(bl.x - tl.x, bl.y - tl.y); }
    float MiddleX() const { return (tl.x + tr.x + bl.x + br.x) / 4; }
    float MiddleY() const { return (tl.y + tr.y + bl.y + br.y) / 4; }
    float Bottom() const { return std::max(bl.y, br.y); }
    float Top() const { return std::min(tl.y, tr.y); }
    // The top edge level, the sides plumb and the top above the bottom.
    bool Upright() const {
        return std::abs(tl.y - tr.y) < 0.5f && std::abs(tl.x - bl.x) < 0.5f && std::abs(tr.x - br.x) < 0.5f &&
               bl.y > tl.y;
    }
    bool Shows(int w, int h) const { return std::abs(texelsWide - w) < 0.5f && std::abs(texelsHigh - h) < 0.5f; }
};

inline std::vector<Quad> Quads(const std::vector<RecordedFace>& faces) {
    std::vector<Quad> out;
    for (std::size_t i = 0; i + 1 < faces.size(); ++i) {
        const RecordedFace &a = faces[i], &b = faces[i + 1];
        const bool alone =
            (i == 0 || faces[i - 1].call != a.call) && (i + 2 >= faces.size() || faces[i + 2].call != a.call);
        if (a.call != b.call || !alone) continue;
        // A strip: (0 1 2) then (1 2 3).
        if (std::memcmp(&a.v[1], &b.v[0], sizeof(TLVertex)) != 0 ||
            std::memcmp(&a.v[2], &b.v[1], sizeof(TLVertex)) != 0)
            continue;
        Quad q;
        q.tl = a.v[0], q.tr = a.v[1], q.bl = a.v[2], q.br = b.v[2];
        q.texture = a.texture;
        q.scene = a.states.zEnable != 0;
        SurfaceView size;
        if (a.texture && DescribeSurface(a.texture, size)) {
            q.texelsWide = std::abs(q.tr.tu - q.tl.tu) * size.width;
            q.texelsHigh = std::abs(q.bl.tv - q.tl.tv) * size.height;
        }
        out.push_back(q);
        ++i;
    }
    return out;
}

// The scene quad showing w x h texels nearest to the point (by its foot: the
// middle of its bottom edge, or its middle when centred), or null.
inline const Quad* NearestShowing(const std::vector<Quad>& quads, int w, int h, float x, float y, bool centred) {
    const Quad* best = nullptr;
    float bestDistance = 1e9f;
    for (const Quad& q : quads) {
        if (!q.scene || !q.Shows(w, h)) continue;
        const float d = std::hypot(q.MiddleX() - x, (centred ? q.MiddleY() : q.Bottom()) - y);
        if (d < bestDistance) bestDistance = d, best = &q;
    }
    return best;
}

// What a sprite actor shows: its body picture (texels), for a player the head
// on it, and the shadow under it.
struct SpriteLook {
    int bodyWidth, bodyHeight;
    int headWidth = 0, headHeight = 0;
    int shadowWidth = 0, shadowHeight = 0;  // 0: no shadow to look for
    float zoom = 1.0f;
};

// How far a drawn picture may be from the size of its image at the actor's
// scale (the program's one pixel of slack on the right and bottom edge
// included), and how far its foot may stand from the cell's point: the
// actors may be half a step between cells, and a motion may bob a picture by
// a few of its pixels.
constexpr float kSizeLow = 0.8f, kSizeHigh = 1.25f;
constexpr float kFootCells = 0.6f;

// The actor's sprite as the frame drew it at the point: a quad of its body
// picture standing upright on the point, of its image's size at the actor's
// scale; the head on the body; the shadow's middle on the point.
inline void CheckSpriteAt(const std::vector<Quad>& quads, const ScreenPoint& at, float cellUnits,
                          const SpriteLook& look) {
    const float reach = kFootCells * cellUnits * std::max(at.unitX, at.unitY) + 2;
    const float scale = g_renderer->ScaleToScreen(at.rhw) * look.zoom;
    const Quad* body = NearestShowing(quads, look.bodyWidth, look.bodyHeight, at.x, at.y, false);
    ASSERT_NE(body, nullptr) << "no picture of " << look.bodyWidth << " x " << look.bodyHeight
                             << " texels in the frame";
    const std::string where = "the point " + std::to_string(at.x) + "," + std::to_string(at.y);
    EXPECT_TRUE(body->Upright()) << "the body is not upright at " << where;
    EXPECT_NEAR(body->MiddleX(), at.x, reach) << "the body's middle off " << where;
    EXPECT_NEAR(body->Bottom(), at.y, reach) << "the body's foot off " << where;
    const auto sized = [&](const Quad& q, int w, int h, const char* what) {
        const float wide = w * scale, high = h * scale;
        EXPECT_GE(q.Width(), wide * kSizeLow) << what << " drawn too narrow: " << q.Width() << " for " << wide;
        EXPECT_LE(q.Width(), wide * kSizeHigh + 1) << what << " drawn too wide: " << q.Width() << " for " << wide;
        EXPECT_GE(q.Height(), high * kSizeLow) << what << " drawn too low: " << q.Height() << " for " << high;
        EXPECT_LE(q.Height(), high * kSizeHigh + 1) << what << " drawn too high: " << q.Height() << " for " << high;
    };
    sized(*body, look.bodyWidth, look.bodyHeight, "the body");
    if (look.headWidth) {
        const Quad* head = NearestShowing(quads, look.headWidth, look.headHeight, body->MiddleX(), body->Top(), false);
        ASSERT_NE(head, nullptr) << "no head";
        EXPECT_TRUE(head->Upright()) << "the head is not upright";
        EXPECT_NEAR(head->Bottom(), body->Top(), look.headHeight * scale * 0.25f + 2) << "the head's chin off the body";
        EXPECT_NEAR(head->MiddleX(), body->MiddleX(), look.headWidth * scale * 0.5f + 2) << "the head beside the body";
        sized(*head, look.headWidth, look.headHeight, "the head");
    }
    if (look.shadowWidth) {
        const Quad* shadow = NearestShowing(quads, look.shadowWidth, look.shadowHeight, at.x, at.y, true);
        ASSERT_NE(shadow, nullptr) << "no shadow";
        EXPECT_NEAR(shadow->MiddleX(), at.x, reach) << "the shadow's middle off " << where;
        EXPECT_NEAR(shadow->MiddleY(), at.y, reach) << "the shadow's middle off " << where;
    }
}

// The faces of the frame that show one of the textures.
inline std::vector<const RecordedFace*> FacesOf(const std::vector<RecordedFace>& faces,
                                                const std::set<TextureHandle>& textures) {
    std::vector<const RecordedFace*> out;
    for (const RecordedFace& f : faces)
        if (f.texture && textures.count(f.texture)) out.push_back(&f);
    return out;
}

// A standing model: the faces of its textures cover at least minArea square
// units in a box about the point (width units to each side, height above it,
// 3 below it where the nearer foot may reach), and reach at least minHeight
// units above the point.
inline void CheckModelAt(const std::vector<const RecordedFace*>& faces, const ScreenPoint& at, float width,
                         float height, float minArea, float minHeight) {
    ASSERT_FALSE(faces.empty()) << "no face of the model's textures in the frame";
    int inside = 0;
    float top = 1e9f;
    for (const auto& p : Coverage(faces, g_renderer->GetWidth(), g_renderer->GetHeight())) {
        const float x = static_cast<float>(p.first), y = static_cast<float>(p.second);
        if (std::abs(x - at.x) > width * at.unitX || y < at.y - height * at.unitY || y > at.y + 3 * at.unitY) continue;
        ++inside;
        top = std::min(top, y);
    }
    const float area = inside / (at.unitX * at.unitY);
    EXPECT_GE(area, minArea) << "the model covers " << area << " square units about its point";
    EXPECT_GE((at.y - top) / at.unitY, minHeight) << "the model stands " << (at.y - top) / at.unitY << " units high";
}

// The pixels of the box where the two pictures differ: their count and the first.
struct Difference {
    int count = 0, x = -1, y = -1;
};
inline Difference Differ(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
    Difference d;
    for (int y = std::max(top, 0); y < std::min(bottom, a.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, a.width); ++x)
            if (a.At(x, y) != b.At(x, y) && d.count++ == 0) d.x = x, d.y = y;
    return d;
}

// The frame composited as drawn and with the world (every face drawn with the
// z-buffer on, and the cleared back buffer) in other colours: what differs
// between the two shows through the overlays.
struct TwoComposites {
    Picture drawn, tinted;
};
inline TwoComposites CompositeTwice(const std::vector<RecordedFace>& faces) {
    const auto apart = [](std::uint32_t argb) { return argb ^ 0x00FFFFFFu; };
    Picture behind = BackBuffer();
    TwoComposites out;
    out.drawn = Composite(faces, behind);
    for (std::uint32_t& p : behind.pixels) p = apart(p);
    out.tinted = Composite(faces, behind, [&](const RecordedFace& f, std::uint32_t argb) {
        return f.states.zEnable ? (argb & 0xFF000000u) | (apart(argb) & 0xFFFFFFu) : argb;
    });
    return out;
}

// The screen-space faces of the frame whose textures are among the given ones,
// each within margin pixels of the point. The count of such faces.
inline int CheckFacesNear(const std::vector<RecordedFace>& faces, const std::set<TextureHandle>& textures,
                          const ScreenPoint& at, float margin) {
    int n = 0;
    for (const RecordedFace* f : FacesOf(faces, textures)) {
        // Screen-space faces only: drawn at the front (1/w near 1), where the world's lie beyond the near plane.
        if (std::min({f->v[0].rhw, f->v[1].rhw, f->v[2].rhw}) < 0.5f) continue;
        Box box;
        for (const TLVertex& v : f->v) box.Add(v);
        ++n;
        EXPECT_LE(box.DistanceTo(at.x, at.y), margin)
            << "a face drawn at " << box.Text() << ", its owner at " << at.x << "," << at.y;
    }
    return n;
}

}  // namespace framecheck
