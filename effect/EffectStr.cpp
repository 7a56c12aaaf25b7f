// STR playback of an effect: the choice of the file when the effect starts,
// one animation frame per step and one quad per marked layer when drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "actor/ActorHost.h"
#include "app/text/MsgFormat.h"
#include "effect/Effect.h"
#include "effect/EffectStrTable.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/StrRes.h"
#include "platform/log/Trace.h"
#include "res/core/ResMgr.h"

namespace {

// The usual STR offset: the animation stands 80 pixels above the owner's feet.
constexpr float kStrLiftY = -80.0f;
// Every STR quad lies in front of the scene at this depth.
constexpr float kStrQuadDepth = 0.0000310212f;
constexpr std::uint32_t kStrRenderFlags = 5;

std::uint32_t ColourByte(float value) {
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255u : static_cast<std::uint32_t>(value);
}

}  // namespace

void CEffect::ChooseStr() {
    const EffectStrEntry* entry = FindEffectStr(m_effectId);
    if (!entry) return;
    if (g_reducedEffects && entry->reduced) {
        LoadStr(entry->reduced);
        return;
    }
    if (entry->randomCount <= 0) {
        LoadStr(entry->name);
        return;
    }
    LoadStr(FillFormat(entry->name, {ActorRandom() % entry->randomCount + 1}).c_str());
}

bool CEffect::LoadStr(const char* name) {
    // Asked first: the loader would show a box for a missing file, and effects start inside the logic tick.
    CResMgr& manager = *CResMgr::GetInstance();
    if (!manager.Exists(name)) {
        static std::set<std::string> reported;
        if (reported.insert(name).second) Trace("effect %d: no animation %s\n", m_effectId, name);
        TakeStr(CResHandle());
        return false;
    }
    CResHandle handle = manager.Get(name);
    TakeStr(handle.As<CStrRes>() ? std::move(handle) : CResHandle());
    return m_strAnim != nullptr;
}

void CEffect::TakeStr(CResHandle handle) {
    m_strRes = std::move(handle);
    m_strAnim = m_strRes.As<CStrRes>();
    // A file without layers (or one its loader refused) plays as no animation.
    if (m_strAnim && m_strAnim->GetLayerCount() <= 0) m_strAnim = nullptr;
    if (!m_strAnim) m_strRes.Reset();
    m_strKeyIndex.Reset();
    m_strLayerDrawn.Reset();
    m_strLayersDone = 0;
    m_strLayersToEnd = CountStrLayersToEnd();
}

int CEffect::StrLayerCount() const {
    return m_strAnim ? std::min(m_strAnim->GetLayerCount(), kEffectStrLayers) : 0;
}

std::int32_t CEffect::CountStrLayersToEnd() const {
    const int count = StrLayerCount();
    if (count == 0) return 0;
    return m_strAnim->GetLayer(0).keyCount == 0 ? count - 1 : count;
}

void CEffect::RestartStr() {
    m_strLayersDone = 0;
    m_frame = 0;
    m_strLayersToEnd = CountStrLayersToEnd();
    m_strKeyIndex.Reset();
}

bool CEffect::StepStr(float dx, float dy, float dz) {
    if (!m_strAnim || m_strLayersDone >= m_strLayersToEnd) return false;
    // Projected when drawn, where the view is known: the owner's place of this step and the offset.
    m_strAnchor = m_owner ? m_owner->m_pos : m_pos;
    m_strShift = {dx, dy, dz};
    m_strOffsetSet = (dx == 0.0f && dy == kStrLiftY && dz == 0.0f) ? 0 : 1;
    const int count = StrLayerCount();
    for (int i = 0; i < count; ++i) {
        m_strLayerDrawn[i] = 0;
        const StrLayerView& layer = m_strAnim->GetLayer(i);
        std::int32_t& index = m_strKeyIndex[i];
        if (layer.keyCount <= 0 || index < 0 || index >= layer.keyCount) continue;
        StrKey key = layer.Key(static_cast<std::size_t>(index));
        // Wide: a key's frame is the file's, any 32-bit value.
        const std::int64_t elapsed = static_cast<std::int64_t>(m_frame) - key.frame;
        if (elapsed < 0) continue;
        int since = static_cast<int>(std::min<std::int64_t>(elapsed, INT32_MAX));
        if (since > 0 && index + 1 < layer.keyCount) {
            const StrKey next = layer.Key(static_cast<std::size_t>(index) + 1);
            if (next.frame == m_frame) {
                // The layer's last key applies this frame; the layer is finished from the next one.
                if (++index >= layer.keyCount - 1) {
                    index = -1;
                    ++m_strLayersDone;
                }
                key = next;
                since = 0;
            }
        }
        if (key.kind == 0) {
            m_strLayers[i] = StrStateOfKey(key);
            // A delta key at the same frame takes over from the next frame.
            if (index >= 0 && index + 1 < layer.keyCount &&
                layer.Key(static_cast<std::size_t>(index) + 1).frame == key.frame)
                ++index;
        } else {
            AddStrDelta(m_strLayers[i], key, layer.textureCount, since);
        }
        m_strLayerDrawn[i] = 1;
    }
    return true;
}

void CEffect::DrawStrLayer(int layer, const StrLayerState& s, int drawIndex, const C3dMatrix& view) {
    (void)drawIndex;
    if (!g_renderer || !m_strAnim) return;
    float px = 0.0f, py = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view, px, py, rhw);
    const float scale = g_renderer->ScaleToScreen(rhw);

    const float u0 = s.m_u, u1 = s.m_u + s.m_uSize, v0 = s.m_v, v1 = s.m_v + s.m_vSize;
    const bool xOrder = s.m_cornerX[0] < s.m_cornerX[1];
    const bool yOrder = s.m_cornerY[1] < s.m_cornerY[2];
    // Corner and texture coordinate per vertex, by the order of the corners.
    const float cx[4] = {xOrder ? s.m_cornerX[3] : s.m_cornerX[2], xOrder ? s.m_cornerX[0] : s.m_cornerX[1],
                         xOrder ? s.m_cornerX[2] : s.m_cornerX[3], xOrder ? s.m_cornerX[1] : s.m_cornerX[0]};
    const float tu[4] = {xOrder ? u0 : u1, xOrder ? u0 : u1, xOrder ? u1 : u0, xOrder ? u1 : u0};
    const float cy[4] = {yOrder ? s.m_cornerY[3] : s.m_cornerY[0], yOrder ? s.m_cornerY[0] : s.m_cornerY[3],
                         yOrder ? s.m_cornerY[2] : s.m_cornerY[1], yOrder ? s.m_cornerY[1] : s.m_cornerY[2]};
    const float tv[4] = {yOrder ? v1 : v0, yOrder ? v0 : v1, yOrder ? v1 : v0, yOrder ? v0 : v1};

    const int textures = m_strAnim->GetLayer(layer).textureCount;
    C3dTexture* texture = m_strAnim->GetTexture(layer, StrTextureIndex(s, textures));
    float uScale = 1.0f, vScale = 1.0f;
    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
        uScale = static_cast<float>(texture->m_imageWidth) / static_cast<float>(texture->GetWidth());
        vScale = static_cast<float>(texture->m_imageHeight) / static_cast<float>(texture->GetHeight());
    }

    const float a = s.m_angle * 0.3515625f * kPi * kInv180;
    const float cosA = std::cos(a), sinA = std::sin(a);
    const std::uint32_t colour = ColourByte(s.m_color[3]) << 24 | ColourByte(s.m_color[0]) << 16 |
                                 ColourByte(s.m_color[1]) << 8 | ColourByte(s.m_color[2]);
    CRenderPrimitive* quad = g_renderer->AllocQuad();
    if (!quad) return;
    for (int i = 0; i < 4; ++i) {
        const float x = m_strScreenX + scale * (cosA * cx[i] - sinA * cy[i] + (s.m_x - 320.0f));
        const float y = m_strScreenY + scale * (cosA * cy[i] + sinA * cx[i] + (s.m_y - 240.0f));
        quad->SetVertexPos(i, x, y, kStrQuadDepth, rhw);
        quad->m_quad[i].diffuse = colour;
        quad->m_quad[i].specular = 0xFFFFFFFFu;
        quad->m_quad[i].tu = tu[i] * uScale;
        quad->m_quad[i].tv = tv[i] * vScale;
    }
    quad->m_texture = texture;
    quad->m_srcBlend = static_cast<BlendFactor>(s.m_srcBlend);
    quad->m_destBlend = static_cast<BlendFactor>(s.m_destBlend);
    quad->m_stateType = s.m_blendMode;
    g_renderer->AddPrimitive(quad, kStrRenderFlags);
}

void CEffect::Render(const C3dMatrix& view) {
    if (!m_strAnim) return;
    if (g_renderer) {
        TLVertex at{};
        g_renderer->ProjectVertex(m_strAnchor, view, at);
        m_strScreenX = at.x + m_strShift.x;
        m_strScreenY = at.y + m_strShift.y;
        m_screenDepth = at.z + m_strShift.z;
    }
    const int count = StrLayerCount();
    for (int i = 1; i < count; ++i)
        if (m_strLayerDrawn[i]) DrawStrLayer(i, m_strLayers[i], i, view);
}
