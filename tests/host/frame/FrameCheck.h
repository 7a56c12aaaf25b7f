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
#include "tools/writers/SpriteWriter.h"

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
    std::size_t first = 0;  // the index of its first face in the frame's
    TextureHandle texture = nullptr;
    bool scene = false;  // drawn with the z-buffer on: the world, not an overlay
    float texelsWide = 0, texelsHigh = 0;
    int textureWidth = 0, textureHeight = 0;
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
        q.first = i;
        q.texture = a.texture;
        q.scene = a.states.zEnable != 0;
        SurfaceView size;
        if (a.texture && DescribeSurface(a.texture, size)) {
            q.texelsWide = std::abs(q.tr.tu - q.tl.tu) * size.width;
            q.texelsHigh = std::abs(q.bl.tv - q.tl.tv) * size.height;
            q.textureWidth = static_cast<int>(size.width), q.textureHeight = static_cast<int>(size.height);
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

// How a drawn quad reads against the pictures it may show (the motions of the
// actor's action): the one its pixels match best; over the pixels where that
// picture and its upside-down (or mirrored) copy differ, the share each
// reading matches; and how much of the picture shows: the pixels where the
// quad leaves its own colour, as a share of those the picture holds opaque
// (whichever way up it is drawn). A pixel matches where the picture is clear
// and the quad leaves nothing of its own there, or where the picture is
// opaque and the quad shows its texel's colour under the quad's colour. The
// pixels something drawn later changes (an effect over the actor) are not
// read.
struct PictureReading {
    float upright = 0, upsideDown = 0;
    int flipPixels = 0;
    float unmirrored = 0, mirrored = 0;
    int mirrorPixels = 0;
    float shown = 0;
    int opaque = 0;  // the pixels read where the picture is opaque
};

// A drawn pixel may be off its picture's colour by the rounding of a 16-bit texel.
constexpr int kColourSlack = 32;

inline bool NearColour(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > kColourSlack)
            return false;
    return true;
}

inline std::uint32_t Modulated(std::uint32_t texel, std::uint32_t colour) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((texel >> shift & 0xFF) * (colour >> shift & 0xFF) / 255) << shift;
    return out;
}

inline PictureReading ReadPicture(const std::vector<RecordedFace>& faces, const Picture& behind, const Quad& q,
                                  const std::vector<SprWriterRgbaImage>& pictures) {
    PictureReading r;
    Box box;
    for (const TLVertex* v : {&q.tl, &q.tr, &q.bl, &q.br}) box.Add(*v);
    if (pictures.empty() || q.textureWidth <= 0 || q.textureHeight <= 0) return r;
    const Area area{static_cast<int>(std::floor(box.left)), static_cast<int>(std::floor(box.top)),
                    static_cast<int>(std::ceil(box.right)) + 1, static_cast<int>(std::ceil(box.bottom)) + 1};
    // What the quad's own faces leave in the frame: the pixels that change when they alone are drawn in
    // other colours; and what is drawn after them: the pixels that change when the frame stops at them.
    const RecordedFace *own0 = &faces[q.first], *own1 = &faces[q.first + 1];
    const Picture drawn = Composite(faces, behind, nullptr, area);
    const Picture apart = Composite(
        faces, behind,
        [&](const RecordedFace& f, std::uint32_t argb) {
            return &f == own0 || &f == own1 ? (argb & 0xFF000000u) | (~argb & 0xFFFFFFu) : argb;
        },
        area);
    const std::vector<RecordedFace> upTo(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(q.first) + 2);
    const Picture before = Composite(upTo, behind, nullptr, area);
    // The quad as it shows its picture upright: its texture's part spread over its corners as they stand on
    // the screen, left to right and top to bottom, whatever coordinates the frame gave them.
    const float uLow = std::min({q.tl.tu, q.tr.tu, q.bl.tu, q.br.tu}),
                uHigh = std::max({q.tl.tu, q.tr.tu, q.bl.tu, q.br.tu});
    const float vLow = std::min({q.tl.tv, q.tr.tv, q.bl.tv, q.br.tv}),
                vHigh = std::max({q.tl.tv, q.tr.tv, q.bl.tv, q.br.tv});
    const float middleX = q.MiddleX(), middleY = q.MiddleY();
    struct Sample {
        int i, j;  // the upright picture's texel
        bool shows;
        std::uint32_t colour;
    };
    std::vector<Sample> samples;
    const int uFirst = static_cast<int>(std::lround(uLow * q.textureWidth));
    const int vFirst = static_cast<int>(std::lround(vLow * q.textureHeight));
    for (const RecordedFace* own : {own0, own1}) {
        RecordedFace upright = *own;
        for (TLVertex& v : upright.v) {
            v.tu = v.x < middleX ? uLow : uHigh;
            v.tv = v.y < middleY ? vLow : vHigh;
        }
        for (const TexelPlace& p : TexelPlaces(upright, area)) {
            if (p.x < 0 || p.y < 0 || p.x >= drawn.width || p.y >= drawn.height) continue;
            if (drawn.At(p.x, p.y) != before.At(p.x, p.y)) continue;  // changed by what came after
            const int i = static_cast<int>(std::floor(p.u * q.textureWidth)) - uFirst;
            const int j = static_cast<int>(std::floor(p.v * q.textureHeight)) - vFirst;
            samples.push_back({i, j, drawn.At(p.x, p.y) != apart.At(p.x, p.y), drawn.At(p.x, p.y)});
        }
    }
    const std::uint32_t colour = q.tl.diffuse;
    const auto texel = [](const SprWriterRgbaImage& p, const Sample& sample, bool flip, bool mirror) {
        const int i = mirror ? p.width - 1 - sample.i : sample.i, j = flip ? p.height - 1 - sample.j : sample.j;
        return i < 0 || j < 0 || i >= p.width || j >= p.height ? 0u
                                                               : p.pixels[static_cast<std::size_t>(j) * p.width + i];
    };
    const auto matches = [&](std::uint32_t t, const Sample& sample) {
        if (t >> 24 == 0) return !sample.shows;
        return sample.shows && NearColour(sample.colour, Modulated(t, colour));
    };
    const auto differ = [](std::uint32_t a, std::uint32_t b) {
        return (a >> 24 == 0) != (b >> 24 == 0) || (a >> 24 != 0 && !NearColour(a, b));
    };
    const SprWriterRgbaImage* best = nullptr;
    int bestMatches = -1;
    for (const SprWriterRgbaImage& p : pictures) {
        int n = 0;
        for (const Sample& sample : samples) n += matches(texel(p, sample, false, false), sample);
        if (n > bestMatches) bestMatches = n, best = &p;
    }
    if (!best) return r;
    int shown = 0, up = 0, down = 0, unmirrored = 0, mirrored = 0;
    for (const Sample& sample : samples) {
        const std::uint32_t t = texel(*best, sample, false, false);
        const std::uint32_t flipped = texel(*best, sample, true, false), turned = texel(*best, sample, false, true);
        r.opaque += t >> 24 != 0, shown += sample.shows;
        if (differ(t, flipped)) ++r.flipPixels, up += matches(t, sample), down += matches(flipped, sample);
        if (differ(t, turned)) ++r.mirrorPixels, unmirrored += matches(t, sample), mirrored += matches(turned, sample);
    }
    const auto share = [](int n, int of) { return of > 0 ? static_cast<float>(n) / of : 0.0f; };
    r.upright = share(up, r.flipPixels), r.upsideDown = share(down, r.flipPixels);
    r.unmirrored = share(unmirrored, r.mirrorPixels), r.mirrored = share(mirrored, r.mirrorPixels);
    r.shown = std::min(share(shown, r.opaque), 1.0f);
    return r;
}

// How clearly a drawn picture must read as itself: the share of its deciding
// pixels it matches upright and unmirrored, its lead there over the
// upside-down and the mirrored reading, and the share of its opaque pixels
// that must show; each read over at least kDeciding pixels (fewer are left
// where an effect drawn over the actor hides it), and each picture with at
// least as many that tell it from its upside-down and its mirrored copy (one
// the same either way could show neither fault).
constexpr float kReads = 0.75f, kLead = 0.4f, kShown = 0.6f;
constexpr int kDeciding = 8;

// The pixels where the picture and its upside-down or mirrored copy differ.
inline int DecidingPixels(const SprWriterRgbaImage& p, bool flip) {
    int n = 0;
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i) {
            const std::uint32_t a = p.pixels[static_cast<std::size_t>(j) * p.width + i];
            const std::uint32_t b = flip ? p.pixels[static_cast<std::size_t>(p.height - 1 - j) * p.width + i]
                                         : p.pixels[static_cast<std::size_t>(j) * p.width + p.width - 1 - i];
            n += (a >> 24 == 0) != (b >> 24 == 0) || (a >> 24 != 0 && !NearColour(a, b));
        }
    return n;
}

inline void CheckPicture(const std::vector<RecordedFace>& faces, const Picture& behind, const Quad& q,
                         const std::vector<SprWriterRgbaImage>& pictures, const std::string& what) {
    for (const SprWriterRgbaImage& p : pictures) {
        EXPECT_GE(DecidingPixels(p, true), kDeciding) << what << ": a picture that reads the same upside down";
        EXPECT_GE(DecidingPixels(p, false), kDeciding) << what << ": a picture that reads the same mirrored";
    }
    const PictureReading r = ReadPicture(faces, behind, q, pictures);
    if (r.opaque >= kDeciding)
        EXPECT_GE(r.shown, kShown) << what << " shows " << r.shown * 100 << "% of its picture's opaque pixels";
    if (r.opaque >= kDeciding && r.shown < kShown) return;  // no picture to read the way up of
    if (r.flipPixels >= kDeciding)
        EXPECT_TRUE(r.upright >= kReads && r.upright >= r.upsideDown + kLead)
            << what << (r.upsideDown >= r.upright ? " reads upside down" : " does not read clearly upright") << ": of "
            << r.flipPixels << " deciding pixels " << r.upright << " match it upright, " << r.upsideDown
            << " upside down";
    if (r.mirrorPixels >= kDeciding)
        EXPECT_TRUE(r.unmirrored >= kReads && r.unmirrored >= r.mirrored + kLead)
            << what << (r.mirrored >= r.unmirrored ? " reads mirrored" : " does not read clearly unmirrored") << ": of "
            << r.mirrorPixels << " deciding pixels " << r.unmirrored << " match it as it is, " << r.mirrored
            << " mirrored";
}

// What a sprite actor shows: its body picture (texels), for a player the head
// on it, and the shadow under it; and the pictures its body and head may show.
struct SpriteLook {
    int bodyWidth, bodyHeight;
    int headWidth = 0, headHeight = 0;
    int shadowWidth = 0, shadowHeight = 0;  // 0: no shadow to look for
    float zoom = 1.0f;
    std::vector<SprWriterRgbaImage> bodyPictures = {}, headPictures = {};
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
// scale, reading as one of its pictures; the head on the body, reading as its
// picture; the shadow's middle on the point. The body's quad, and the head's,
// go into pictured.
inline void CheckSpriteAt(const std::vector<RecordedFace>& faces, const std::vector<Quad>& quads, const Picture& behind,
                          const ScreenPoint& at, float cellUnits, const SpriteLook& look,
                          std::vector<const Quad*>& pictured) {
    const float reach = kFootCells * cellUnits * std::max(at.unitX, at.unitY) + 2;
    const float scale = g_renderer->ScaleToScreen(at.rhw) * look.zoom;
    const Quad* body = NearestShowing(quads, look.bodyWidth, look.bodyHeight, at.x, at.y, false);
    ASSERT_NE(body, nullptr) << "no picture of " << look.bodyWidth << " x " << look.bodyHeight
                             << " texels in the frame";
    pictured.push_back(body);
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
    CheckPicture(faces, behind, *body, look.bodyPictures, "the body");
    if (look.headWidth) {
        const Quad* head = NearestShowing(quads, look.headWidth, look.headHeight, body->MiddleX(), body->Top(), false);
        ASSERT_NE(head, nullptr) << "no head";
        pictured.push_back(head);
        EXPECT_TRUE(head->Upright()) << "the head is not upright";
        EXPECT_NEAR(head->Bottom(), body->Top(), look.headHeight * scale * 0.25f + 2) << "the head's chin off the body";
        EXPECT_NEAR(head->MiddleX(), body->MiddleX(), look.headWidth * scale * 0.5f + 2) << "the head beside the body";
        sized(*head, look.headWidth, look.headHeight, "the head");
        CheckPicture(faces, behind, *head, look.headPictures, "the head");
    }
    if (look.shadowWidth) {
        const Quad* shadow = NearestShowing(quads, look.shadowWidth, look.shadowHeight, at.x, at.y, true);
        ASSERT_NE(shadow, nullptr) << "no shadow";
        EXPECT_NEAR(shadow->MiddleX(), at.x, reach) << "the shadow's middle off " << where;
        EXPECT_NEAR(shadow->MiddleY(), at.y, reach) << "the shadow's middle off " << where;
    }
}

// The point of the world at the screen position (x, y) and 1/w, through the camera.
inline C3dVector Unproject(float x, float y, float rhw, const C3dMatrix& view) {
    const float w = 1 / rhw;
    const C3dVector seen{(x - static_cast<float>(g_renderer->m_halfWidth)) * w / g_renderer->m_hScale,
                         (y - static_cast<float>(g_renderer->m_halfHeight)) * w / g_renderer->m_vScale, w};
    C3dMatrix inverse;
    MatrixInverse(inverse, view);
    return inverse.TransformPoint(seen);
}

// The point of the world the nearest of the faces shows at the pixel (x, y); false where none is drawn.
inline bool PointAt(const std::vector<const RecordedFace*>& faces, float x, float y, const C3dMatrix& view,
                    C3dVector& out) {
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    const float rhw = NearestRhw(faces, px, py);
    if (rhw <= 0) return false;
    out = Unproject(static_cast<float>(px), static_cast<float>(py), rhw, view);
    return true;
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
