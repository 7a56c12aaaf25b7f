// Drawing of a render object's frame: each clip of the current motion as an
// upright screen quad whose depth leans with its height on the screen.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "actor/ActorHost.h"
#include "actor/RenderObject.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/device/3dTexture.h"
#include "engine/device/PaletteRes.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

namespace {

// Turns one quad into a renderer primitive. An image with its own texture uses that; otherwise the
// palette selects a cached texture, which is added on first use. With neither, the quad is queued
// without a texture.
void RendererSink(const SpriteQuad& quad, const std::uint32_t* palette, int blendMode) {
    if (!g_renderer || !quad.image) return;
    SpriteTextureUV uv{0.0f, 0.0f, 1.0f, 1.0f};
    CTexture* texture = nullptr;
    if (C3dTexture* own = quad.image->texture) {
        texture = own;
        const float tw = static_cast<float>(own->GetWidth()), th = static_cast<float>(own->GetHeight());
        // The image fills only the top left part of its texture: 48 pixels in a width of 64 end at
        // u = 0.75.
        if (tw > 0.0f && th > 0.0f) uv = {0.0f, 0.0f, quad.image->width / tw, quad.image->height / th};
    } else if (palette) {
        texture = g_renderer->FindSpriteTexture(quad.image, palette, uv);
        if (!texture) texture = g_renderer->AddSpriteTexture(quad.image, palette, uv);
    }
    // Corner order is top left, top right, bottom left, bottom right. The texture coordinates and
    // the choice of depth by i < 2 below rely on it.
    float x[4] = {quad.left, quad.right, quad.left, quad.right};
    float y[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    // The sine and cosine calls take whole degrees, so the fraction is dropped. Rotation moves x
    // and y only; each corner keeps the depth of its unrotated edge.
    const int degrees = static_cast<int>(quad.rotation);
    if (degrees % 360 != 0) {
        const float cx = (quad.left + quad.right) * 0.5f, cy = (quad.top + quad.bottom) * 0.5f;
        const float s = GetSinByDegree(degrees), c = GetCosByDegree(degrees);
        for (int i = 0; i < 4; ++i) {
            const float dx = x[i] - cx, dy = y[i] - cy;
            x[i] = cx + dx * c - dy * s;
            y[i] = cy + dx * s + dy * c;
        }
    }
    CRenderPrimitive* p = g_renderer->AllocQuad();
    const float tu[4] = {uv.tu0, uv.tu1, uv.tu0, uv.tu1}, tv[4] = {uv.tv0, uv.tv0, uv.tv1, uv.tv1};
    for (int i = 0; i < 4; ++i) {
        const float rhw = i < 2 ? quad.topRhw : quad.bottomRhw;
        p->SetVertexPos(i, x[i] + 0.5f, y[i] + 0.5f, CRenderer::DepthFromRhw(rhw), rhw);
        p->m_quad[i].diffuse = quad.color;
        p->m_quad[i].tu = tu[i];
        p->m_quad[i].tv = tv[i];
    }
    p->m_texture = texture;
    p->m_srcBlend = BLEND_SRCALPHA;
    // Mode 5 adds the quad to what lies behind it; the other modes blend by alpha.
    p->m_destBlend = blendMode == 5 ? BLEND_ONE : BLEND_INVSRCALPHA;
    g_renderer->AddPrimitive(p, static_cast<std::uint32_t>(blendMode));
}

SpriteQuadSink g_quadSink = &RendererSink;

// Multiplies channel by channel with 255 as one: 255 leaves the other value unchanged, and 128
// with 128 gives 64.
std::uint32_t Modulate(std::uint32_t clip, std::uint32_t work) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = (clip >> shift) & 0xFF, b = (work >> shift) & 0xFF;
        out |= (a * b / 255) << shift;
    }
    return out;
}

constexpr std::uint32_t kLookAdditive = 1u << 0, kLookSway = 1u << 6, kLookTurn = 1u << 20;

// "몬스터\": the disguise's monsters are drawn by the job names of three monster jobs, one a day.
constexpr char kMonsterFolder[] = "\xB8\xF3\xBD\xBA\xC5\xCD\\";
constexpr int kDisguiseJobs[3] = {1312, 1389, 1272};

int LocalDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // A failed time conversion counts as day 1, so the choice of monster still has a valid day.
    return local ? local->tm_mday : 1;
}

DayOfMonthSource g_daySource = &LocalDayOfMonth;

// Light factors above 1 are allowed and saturate: 200 at 1.5 would be 300 and becomes 255.
std::uint8_t Lit(std::uint32_t color, int shift, float factor) {
    const float v = static_cast<float>((color >> shift) & 0xFF) * factor;
    return static_cast<std::uint8_t>(v <= 0.0f ? 0.0f : v >= 255.0f ? 255.0f : v);
}

void ExtendRect(SpriteScreenRect& rect, const SpriteQuad& q) {
    // A mirrored quad has left > right, so the sides are ordered before they widen the rectangle.
    const float lo = q.left < q.right ? q.left : q.right, hi = q.left < q.right ? q.right : q.left;
    if (lo < rect.minX) rect.minX = lo;
    if (hi > rect.maxX) rect.maxX = hi;
    if (q.top < rect.minY) rect.minY = q.top;
    if (q.bottom > rect.maxY) rect.maxY = q.bottom;
}

}  // namespace

void SetSpriteQuadSink(SpriteQuadSink sink) { g_quadSink = sink ? sink : &RendererSink; }

void SetDayOfMonthSource(DayOfMonthSource source) { g_daySource = source ? source : &LocalDayOfMonth; }

void DrawSpriteQuad(const SpriteQuad& quad, const std::uint32_t* palette, int blendMode) {
    g_quadSink(quad, palette, blendMode);
}

// Goes through the virtual SetScreenPos, so a derived class sees the new position. Without a
// renderer the old one stays.
void CRenderObject::ProjectToScreen(const C3dMatrix& view) {
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    SetScreenPos(x, y);
}

// Does the work that all clips of a draw share, so DrawClips needs no projection of its own. The
// size factor enters the scale only; the sideways offset and the depth bias do not grow with it.
bool CRenderObject::ProjectSprite(const C3dMatrix& view, float sizeFactor, SpriteProjection& p) {
    if (!g_renderer) return false;
    p.w = view.TransformPoint(m_pos).z;
    g_renderer->ProjectPoint(m_pos, view, p.sx, p.sy, p.rhw);
    const float s = g_renderer->ScaleToScreen(p.rhw);
    m_depthScale = g_spriteDepthDivisor > 0.0f ? s / g_spriteDepthDivisor : s;
    p.scale = s * sizeFactor;
    p.offset = g_renderer->GetWidthScale() * static_cast<float>(m_offsetX) * m_zoom * m_depthScale;
    p.bias = g_spriteDepthScale * m_depthScale;
    p.screenW = static_cast<float>(g_renderer->GetWidth());
    p.screenH = static_cast<float>(g_renderer->GetHeight());
    // Starting from 1 means that a host without light leaves the colour as it is. Alpha is never
    // lit.
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    GetLightAtPos(red, green, blue);
    p.color = (m_color & 0xFF000000u) | static_cast<std::uint32_t>(Lit(m_color, 16, red)) << 16 |
              static_cast<std::uint32_t>(Lit(m_color, 8, green)) << 8 | Lit(m_color, 0, blue);
    return true;
}

void CRenderObject::GetLightAtPos(float& red, float& green, float& blue) const {
    ActorHost().GetLightAtPos(m_pos, red, green, blue);
}

bool CRenderObject::DrawClips(const SpriteProjection& p, const CSprRes& spr, const CMotion& motion,
                              const std::uint32_t* palette, const ClipDraw& how, SpriteScreenRect& rect) {
    const float k1 = g_spriteScaleX, k2 = g_spriteScaleY, k3 = g_spriteLayerDepth;
    const float s = p.scale, sx = p.sx, sy = p.sy, w = p.w;
    const std::uint32_t work = p.color;
    const std::uint32_t look = m_lookFlags & how.lookBits;
    // The host is asked for the distance only when a look bit is on; otherwise growth stays 1.
    const float viewDistance = look ? ActorHost().GetViewDistance() : 0.0f;
    const float growth = viewDistance > 0.0f ? 400.0f / viewDistance : 1.0f;
    bool drawn = false;
    for (int i = 0; i < static_cast<int>(motion.clips.size()); ++i) {
        if (how.clip >= 0 && i != how.clip) continue;
        const CSprClip& clip = motion.clips[static_cast<std::size_t>(i)];
        if (clip.sprIndex == -1) continue;
        const SprImg* image = spr.GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        const float zy = clip.zoomY * m_zoom * s, zx = clip.zoomX * m_zoom * s;
        // The shift is added before the zoom, which is why it counts in sprite pixels.
        const float cx = static_cast<float>(clip.x) + how.dx, cy = static_cast<float>(clip.y) + how.dy;
        SpriteQuad q{};
        q.top = sy + cy * zy;
        q.bottom = sy + (cy + static_cast<float>(image->DrawnHeight())) * zy + 1.0f;
        const float a = sx + cx * zx;
        const float b = sx + (cx + static_cast<float>(image->DrawnWidth())) * zx;
        // Mirroring swaps the sides while u still runs from left to right. With a = 100 and b =
        // 140 the plain quad spans 100 to 141 and the mirrored one 140 to 101.
        if (clip.flags & 1) {
            q.left = b;
            q.right = a + 1.0f;
        } else {
            q.left = a;
            q.right = b + 1.0f;
        }
        const float lo = q.left < q.right ? q.left : q.right, hi = q.left < q.right ? q.right : q.left;
        // Tested on the plain rectangle, before the look stretch and the sideways offset. A quad
        // that only touches the screen's edge counts as outside.
        if (q.top >= p.screenH || q.bottom <= 0.0f || lo >= p.screenW || hi <= 0.0f) continue;
        // Must come before the depths, which are computed from the final top and bottom.
        ApplyLookStretch(look, growth, q);
        if (m_isCursor) {
            // A cursor's depth ignores its distance from the camera; just the bias and the clip's
            // place in the motion count.
            q.topRhw = q.bottomRhw = static_cast<float>(m_depthBias) * k3 + static_cast<float>(i) * k3 + 0.1f - 20.0f * k3;
        } else {
            // Each later clip lies one layer nearer, so overlapping clips of a motion keep their
            // order.
            const float n = static_cast<float>(m_depthBias + 3 + i) * k3 + how.depthExtra;
            // Edges above the anchor have a negative q.top - sy. With positive scales a standing
            // sprite leans toward the camera as it rises, while a dead one recedes like the
            // ground, by the formula DrawShadow uses.
            if (m_isDead) {
                q.bottomRhw = 1.0f / (w - (q.bottom - sy) * k2) + n + p.bias;
                q.topRhw = 1.0f / (w - (q.top - sy) * k2) + n + p.bias;
            } else {
                q.bottomRhw = 1.0f / ((q.bottom - sy) * k1 + w) + n + p.bias;
                q.topRhw = 1.0f / ((q.top - sy) * k1 + w) + n + p.bias;
            }
        }
        const std::uint32_t clipColor = static_cast<std::uint32_t>(clip.a) << 24 | static_cast<std::uint32_t>(clip.r) << 16 |
                                        static_cast<std::uint32_t>(clip.g) << 8 | clip.b;
        // A flash replaces the clip's tint, the light and the alpha together. Opaque red is the
        // mark for no flash, so it cannot serve as a flash colour.
        q.color = m_hitFlash && m_hitColor != 0xFFFF0000 ? m_hitColor : Modulate(clipColor, work);
        q.left += p.offset;
        q.right += p.offset;
        int rotation = m_rotation + clip.angle;
        if (look & kLookTurn) {
            rotation += 60;
            // 330 + 60 = 390 wraps to 30.
            if (rotation >= 360) rotation -= 360;
        }
        // The turn wins when both bits are set. Sway alone replaces the object's and the clip's
        // angles instead of adding to them.
        q.rotation = (look & (kLookSway | kLookTurn)) == kLookSway ? GetLookAngle() : static_cast<float>(rotation);
        q.image = image;
        // Done after the offset, so picking matches the drawn place; rotation and the rings are
        // not counted.
        if (m_pickable) ExtendRect(rect, q);
        int blend = how.blend >= 0 ? how.blend : (q.color >> 24) == 255 ? 257 : 1;
        // The additive look overrides even a blend the caller asked for. The blend is settled
        // before the rings run, so a colour they change does not alter it.
        if (look & kLookAdditive) blend = 5;
        DrawLookRings(look, growth, blend == 5, q, palette);
        DrawSpriteQuad(q, palette, blend);
        DrawLookOverlays(look, q, palette);
        drawn = true;
    }
    return drawn;
}

void CRenderObject::DrawFrame(const C3dMatrix& view, int variant) {
    const CSprRes* spr = GetSprRes();
    const CActRes* act = GetActRes();
    // These handles live to the end of the function because spr and act may point into what they
    // hold.
    CResHandle disguiseSpr, disguiseAct;
    if (variant == 1 && g_session.m_monsterSpriteMode == 1) {
        // Day 14 gives 2 and so the third job. A day source may return a negative number, whose
        // remainder is negative too and is moved up by 3 below.
        const int day = g_daySource() % 3;
        const char* job = g_session.GetJobResName(kDisguiseJobs[day < 0 ? day + 3 : day]);
        char name[300];
        std::snprintf(name, sizeof name, "%s%s.spr", kMonsterFolder, job ? job : "");
        disguiseSpr = CResMgr::GetInstance()->Get(name);
        std::snprintf(name, sizeof name, "%s%s.act", kMonsterFolder, job ? job : "");
        disguiseAct = CResMgr::GetInstance()->Get(name);
        // Both resources are replaced together. If a disguise file cannot be had, nothing is
        // drawn; there is no return to the object's own sprite.
        spr = disguiseSpr.As<CSprRes>();
        act = disguiseAct.As<CActRes>();
    }
    SpriteProjection p{};
    if (!spr || !act || !ProjectSprite(view, 1.0f, p)) return;
    // Applied after the projection, so the look's scale changes the clips but not the offset
    // already computed.
    ApplyLookScale(p.scale);
    const std::uint32_t* palette = spr->m_pal;
    CResHandle paletteRes;
    if (m_usePalette) {
        paletteRes = CResMgr::GetInstance()->Get(m_paletteName.c_str());
        // When the named palette cannot be had, the sprite's own remains in use. The handle
        // outside the block keeps the palette held during the draw.
        if (const CPaletteRes* pal = paletteRes.As<CPaletteRes>()) palette = pal->m_pal;
    }
    // Starts inside out, minimum at the screen size and maximum at 0, so the first quad sets it.
    // An object that is not pickable hands it on in this state.
    SpriteScreenRect rect{p.screenW, p.screenH, 0.0f, 0.0f, p.rhw};
    // When no clip was queued there is no rectangle to report, but the screen position is still
    // updated.
    if (DrawClips(p, *spr, act->GetMotion(m_action, m_motion), palette, ClipDraw{}, rect))
        UpdateScreenRect(rect, p.sx, p.sy);
    else
        SetScreenPos(p.sx, p.sy);
    m_lookReset = 1;
}

// Draws the first clip of the shared shadow sprite on the ground under the object, so it stays
// down when the object is raised. The object's colour, light and look effects play no part, and
// the pick rectangle does not grow.
void CRenderObject::DrawShadow(const C3dMatrix& view, float size) {
    if (!m_hasShadow || m_shadowZoom == 0.0f || size == 0.0f || !g_renderer) return;
    CResMgr* mgr = CResMgr::GetInstance();
    const CResHandle shadowSpr = mgr->Get("shadow.spr"), shadowAct = mgr->Get("shadow.act");
    const CSprRes* spr = shadowSpr.As<CSprRes>();
    const CActRes* act = shadowAct.As<CActRes>();
    if (!spr || !act) return;
    const CMotion& motion = act->GetMotion(0, 0);
    if (motion.clips.empty()) return;
    const CSprClip& clip = motion.clips[0];
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    if (!image) return;
    C3dVector ground = m_pos;
    ground.y = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
    const float w = view.TransformPoint(ground).z;
    float sx = 0, sy = 0, rhw = 0;
    g_renderer->ProjectPoint(ground, view, sx, sy, rhw);
    const float scale = size * m_shadowZoom * g_renderer->ScaleToScreen(rhw);
    SpriteQuad q{};
    // The offset is added in plain screen pixels here, without the zoom and depth scaling that
    // ProjectSprite gives it.
    q.left = sx + static_cast<float>(clip.x) * scale + static_cast<float>(m_offsetX);
    q.right = sx + static_cast<float>(clip.x + image->DrawnWidth()) * scale + static_cast<float>(m_offsetX);
    q.top = sy + static_cast<float>(clip.y) * scale;
    q.bottom = sy + static_cast<float>(clip.y + image->DrawnHeight()) * scale;
    const float screenW = static_cast<float>(g_renderer->GetWidth());
    const float screenH = static_cast<float>(g_renderer->GetHeight());
    if (q.top >= screenH || q.bottom <= 0.0f || q.left >= screenW || q.right <= 0.0f) return;
    const float k2 = g_spriteScaleY;
    // The depth follows the ground's slope on the screen, and the small constant brings the shadow
    // just in front of it.
    q.bottomRhw = 1.0f / (w - (q.bottom - sy) * k2) + 0.00001f;
    q.topRhw = 1.0f / (w - (q.top - sy) * k2) + 0.00001f;
    q.color = static_cast<std::uint32_t>(clip.a) << 24 | static_cast<std::uint32_t>(clip.r) << 16 |
              static_cast<std::uint32_t>(clip.g) << 8 | clip.b;
    q.rotation = static_cast<float>(clip.angle);
    q.image = image;
    DrawSpriteQuad(q, spr->m_pal, 257);
}
