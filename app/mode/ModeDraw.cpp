// The modes' 2D drawing: sprite frames of ACT/SPR resources, textured screen
// rectangles and the animated mouse cursor.
#include "app/mode/Mode.h"

#include <cmath>

#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/input/Mouse.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "platform/input/KeyState.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr std::uint32_t kScreenQuadFlags = 0x201;
constexpr std::uint32_t kCursorColour = 0xFAFFFFFF;
constexpr int kCursorStepMs = 24;
enum : int { UIM_CURSOR_TYPE = 15, UIM_CURSOR_FRAME = 16 };

void SetVertex(TLVertex& v, float x, float y, float z, float rhw, std::uint32_t colour, float u, float tv) {
    v.x = x;
    v.y = y;
    v.z = z;
    v.rhw = rhw;
    v.diffuse = colour;
    v.specular = 0xFFFFFFFF;
    v.tu = u;
    v.tv = tv;
}

// The corners top-left, top-right, bottom-left, bottom-right of a rectangle
// about (cx, cy), turned by whole degrees.
void Corners(float cx, float cy, const float px[4], const float py[4], int degrees, float outX[4], float outY[4]) {
    // Offsets are turned first and then moved to the centre. Screen y grows downwards, so with c =
    // 0 and s = 1 the offset (1, 0) becomes (0, 1), a point below the centre.
    const float c = degrees ? GetCosByDegree(degrees) : 1.0f, s = degrees ? GetSinByDegree(degrees) : 0.0f;
    for (int i = 0; i < 4; ++i) {
        outX[i] = cx + px[i] * c - py[i] * s;
        outY[i] = cy + px[i] * s + py[i] * c;
    }
}

bool PrimaryButtonUp() {
    return !IsKeyHeldNow(MouseButtonsSwapped() ? kKeyRightButton : kKeyLeftButton);
}

}  // namespace

// The divisor is how many 24 ms steps one motion lasts: type 2 changes motion every 4 steps, or 96
// ms, and type 5 every 20 steps, or 480 ms.
int CursorDivisor(int type) {
    switch (type) {
    case 2: return 4;
    case 5: return 20;
    case 7: return 10;
    case 9: return 1;
    case 10: return 6;
    case 11: return 3;
    default: return 4;
    }
}

int CursorFrame(int type, std::uint32_t t, int n, bool buttonUp, bool* resetTime) {
    *resetTime = false;
    // An action without motions counts as one, which keeps the modulo below from dividing by zero
    // and n - 1 from going negative.
    if (n <= 0) n = 1;
    const std::uint32_t step = t / static_cast<std::uint32_t>(CursorDivisor(type));
    const auto count = static_cast<std::uint32_t>(n);
    // Types 2 and 9 rest on motion 0 while the button is up. Restarting the cursor time on each
    // such frame makes the animation begin at motion 0 when the button goes down.
    if ((type == 2 || type == 9) && buttonUp) {
        *resetTime = true;
        return 0;
    }
    // These types play once and hold the last motion; the others loop. With n = 5 and t = 30, type
    // 2 has step 7 and stays on motion 4, while type 3 wraps to motion 2.
    if (type == 1 || type == 2 || type == 9) return step >= count ? n - 1 : static_cast<int>(step % count);
    return static_cast<int>(step % count);
}

void CMode::DrawSprite(float x, float y, const CActRes* act, const CSprRes* spr, int action, int frame, float zoom,
                       float angle, std::uint32_t colour) {
    if (!g_renderer || !act || !spr) return;
    const CMotion& motion = act->GetMotion(action, frame);
    const int degrees = static_cast<int>(angle);
    for (std::size_t i = 0; i < motion.clips.size(); ++i) {
        const CSprClip& clip = motion.clips[i];
        // Index -1 marks a clip without an image. Such a clip is skipped and the rest of the
        // motion is still drawn.
        const SprImg* img = clip.sprIndex == -1 ? nullptr : spr->GetImage(clip.sprType, clip.sprIndex);
        if (!img) continue;
        const float left = clip.x * zoom * clip.zoomX;
        // The far edge is the last pixel, not the one after it: an image 32 wide at clip.x = -16
        // spans -16 to 15 at zoom 1.
        const float right = (clip.x + img->DrawnWidth() - 1) * zoom * clip.zoomX;
        const float top = clip.y * zoom * clip.zoomY;
        const float bottom = (clip.y + img->DrawnHeight() - 1) * zoom * clip.zoomY;
        CTexture* texture = nullptr;
        SpriteTextureUV uv{0, 0, 0, 0};
        if (clip.sprType == CSprRes::kPaletteImage) {
            // Palette images share cached textures, so the lookup comes first and the image is
            // added just when it is missing.
            texture = g_renderer->FindSpriteTexture(img, spr->m_pal, uv);
            if (!texture) texture = g_renderer->AddSpriteTexture(img, spr->m_pal, uv);
            if (!texture) continue;  // no cell holds it
        } else {
            // An RGBA image covers the used part of its own texture.
            C3dTexture* own = img->texture;
            if (own && own->m_width && own->m_height)
                uv = SpriteTextureUV{0, 0, static_cast<float>(own->m_imageWidth) / own->m_width,
                                     static_cast<float>(own->m_imageHeight) / own->m_height};
            texture = own;
        }
        const bool mirrored = (clip.flags & 1) != 0;
        // Mirroring swaps the x positions while the texture coordinates keep their order. Edges
        // -16 and 15 become 15 and -16, so the same area is covered with the picture reversed.
        const float l = mirrored ? right : left, r = mirrored ? left : right;
        const float px[4] = {l, r, l, r}, py[4] = {top, top, bottom, bottom};
        float vx[4], vy[4];
        // All clips turn about the sprite's own point, not about their own centres, so the parts
        // of a motion keep their places relative to each other.
        Corners(x + 0.5f, y + 0.5f, px, py, degrees, vx, vy);
        const float us[4] = {uv.tu0, uv.tu1, uv.tu0, uv.tu1}, vs[4] = {uv.tv0, uv.tv0, uv.tv1, uv.tv1};
        CRenderPrimitive* quad = g_renderer->AllocQuad();
        quad->m_texture = texture;
        for (int k = 0; k < 4; ++k) SetVertex(quad->m_quad[k], vx[k], vy[k], 0.000001f, 0.999999f, colour, us[k], vs[k]);
        g_renderer->AddPrimitive(quad, kScreenQuadFlags);
    }
}

void CMode::DrawTexture(int left, int top, int right, int bottom, int angle, float depth, std::uint32_t colour,
                        CTexture* texture, float u0, float v0, float u1, float v1) {
    if (!g_renderer) return;
    CRenderPrimitive* quad = g_renderer->AllocQuad();
    quad->m_texture = texture;
    // Corners are expressed relative to the middle so that the rectangle turns in place: left 10
    // and right 30 give a centre of 20 and offsets of -10 and 10.
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    const float px[4] = {left - cx, right - cx, left - cx, right - cx};
    const float py[4] = {top - cy, top - cy, bottom - cy, bottom - cy};
    float vx[4], vy[4];
    Corners(cx, cy, px, py, angle, vx, vy);
    // Textures sit in larger surfaces: scale to the used part.
    float su = 1.0f, sv = 1.0f;
    if (auto* t = dynamic_cast<C3dTexture*>(texture); t && t->m_width && t->m_height) {
        // An image 100 wide in a surface 128 wide gives 0.78125, so a caller's u of 1 lands on the
        // image's edge instead of in the unused part. Textures of another class, or null, keep a
        // scale of 1.
        su = static_cast<float>(t->m_imageWidth) / t->m_width;
        sv = static_cast<float>(t->m_imageHeight) / t->m_height;
    }
    const float us[4] = {u0 * su, u1 * su, u0 * su, u1 * su}, vs[4] = {v0 * sv, v0 * sv, v1 * sv, v1 * sv};
    // The depth argument is the vertex's rhw; z is derived from it, so the two agree.
    const float z = CRenderer::DepthFromRhw(depth);
    for (int k = 0; k < 4; ++k) SetVertex(quad->m_quad[k], vx[k], vy[k], z, depth, colour, us[k], vs[k]);
    g_renderer->AddPrimitive(quad, kScreenQuadFlags);
}

void CMode::SetMouseCursor(int type) {
    // Repeating the current type must do nothing, or a caller that sets the cursor every frame
    // would hold the animation at its start.
    if (type == m_cursorActNum) return;
    m_cursorActNum = type;
    m_cursorMotNum = 0;
    m_cursorTime = NowMs();
    windowMgr.SendMsg(UIM_CURSOR_TYPE, type, 0, 0);
}

void CMode::DrawMouseCursor() {
    // The cursor keeps its full size whatever the sprite reduction setting.
    EngineSettings& settings = GetEngineSettings();
    const int halveX = settings.sprHalveWidth, halveY = settings.sprHalveHeight;
    settings.sprHalveWidth = settings.sprHalveHeight = 0;
    if (!m_cursorAct) m_cursorAct = CResMgr::GetInstance()->Get("cursors.act");
    if (!m_cursorSpr) m_cursorSpr = CResMgr::GetInstance()->Get("cursors.spr");
    // The reduction settings are shared by the whole engine, so they go back right after the
    // loads, ahead of the early return below.
    settings.sprHalveWidth = halveX;
    settings.sprHalveHeight = halveY;
    const CActRes* act = m_cursorAct.As<CActRes>();
    const CSprRes* spr = m_cursorSpr.As<CSprRes>();
    if (!act || !spr) return;
    const std::uint32_t now = NowMs();
    // Both times are unsigned 32-bit values, so the difference stays correct across a wrap of the
    // counter. 250 ms gives 10 whole steps.
    const std::uint32_t t = (now - m_cursorTime) / kCursorStepMs;
    bool resetTime = false;
    // CursorFrame looks at the button for types 2 and 9 alone, so the key state is not queried for
    // the others.
    const bool buttonUp = (m_cursorActNum == 2 || m_cursorActNum == 9) ? PrimaryButtonUp() : true;
    m_cursorMotNum = CursorFrame(m_cursorActNum, t, act->GetMotionCount(m_cursorActNum), buttonUp, &resetTime);
    if (resetTime) m_cursorTime = now;
    windowMgr.SendMsg(UIM_CURSOR_FRAME, m_cursorMotNum, 0, 0);
    // Whole pixel positions keep the cursor image from being sampled between pixels when the
    // offsets are fractional.
    const float x = std::trunc(g_mouse.GetX() + m_cursorOffsetX), y = std::trunc(g_mouse.GetY() + m_cursorOffsetY);
    DrawSprite(x, y, act, spr, m_cursorActNum, m_cursorMotNum, 1.0f, 0.0f, kCursorColour);
}
