// The sprite layout the sprite primitives share: every ACT layer of the
// current motion placed on the screen for each sub-entry, as the billboard
// draws it. The kinds add their own colours, blend modes and depth bias.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actor/RenderObject.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"

// One layer on the screen: its rectangle (mirrored when left > right), depths without a bias, angle with the
// primitive's rotation, and the layer and sub-entry it comes from.
struct SpriteLayer {
    SpriteQuad quad;
    const CSprClip* clip;
    const PrimitiveSubEntry* entry;
};

// draw(layer, palette) for every layer of every sub-entry in use; layers wholly off the screen or thrown to
// infinity are skipped, and nothing is laid out without both resources.
template <class Draw> void ForEachSpriteLayer(const CEffectPrimitive& p, const C3dMatrix& view, Draw draw) {
    const CActRes* act = p.GetActRes();
    const CSprRes* spr = p.GetSprRes();
    if (!act || !spr || !g_renderer) return;
    const CMotion& motion = act->GetMotion(p.m_action, p.m_motion);
    const float screenW = static_cast<float>(g_renderer->GetWidth());
    const float screenH = static_cast<float>(g_renderer->GetHeight());
    const int entries = std::min(p.m_subCount, kPrimitiveSubEntries);
    for (int k = 0; k < entries; ++k) {
        const PrimitiveSubEntry& entry = p.m_sub[k];
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(entry.pos, view, sx, sy, rhw);
        const float depth = entry.pos.x * view.m02 + entry.pos.y * view.m12 + entry.pos.z * view.m22 + view.t2;
        if (!(rhw > 0.0f) || !std::isfinite(sx) || !std::isfinite(sy)) continue;
        const float scale = g_renderer->ScaleToScreen(rhw) * entry.size;
        for (const CSprClip& clip : motion.clips) {
            if (clip.sprIndex < 0) continue;
            const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            SpriteLayer layer{SpriteQuad{}, &clip, &entry};
            SpriteQuad& q = layer.quad;
            const float kx = scale * clip.zoomX, ky = scale * clip.zoomY;
            const float a = sx + kx * static_cast<float>(clip.x);
            const float b = sx + kx * static_cast<float>(clip.x + image->DrawnWidth());
            q.top = sy + ky * static_cast<float>(clip.y);
            q.bottom = sy + ky * static_cast<float>(clip.y + image->DrawnHeight());
            q.left = (clip.flags & 1) ? b : a;
            q.right = (clip.flags & 1) ? a : b;
            const float lo = std::min(q.left, q.right), hi = std::max(q.left, q.right);
            if (q.bottom <= 0.0f || q.top >= screenH || hi <= 0.0f || lo >= screenW) continue;
            if (!std::isfinite(q.top) || !std::isfinite(q.bottom) || !std::isfinite(lo) || !std::isfinite(hi)) continue;
            q.bottomRhw = 1.0f / (depth + (q.bottom - sy) * 0.16f);
            q.topRhw = 1.0f / (depth + (q.top - sy) * 0.16f);
            q.rotation = static_cast<float>(clip.angle) + p.m_rotation;
            q.image = image;
            draw(layer, spr->m_pal);
        }
    }
}
