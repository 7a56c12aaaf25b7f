// Kind 0: a screen-space flash quad at its effect's place on the screen plus
// its offset, turned by its spin, moving along its direction, growing and
// fading. The effect's place is projected when drawn, where the view is known.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"

namespace {

// Flashes lie in front of the scene, as the STR layers do.
constexpr float kFlashDepth = 0.0000310212f;

std::uint32_t Channel(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

}  // namespace

bool CEffectPrimitive::IsFlashKind(int kind) { return kind == 0; }

void CEffectPrimitive::UpdateFade() {
    if (m_age == m_fadeOutAge && m_life > m_age) m_alphaSpeed = -m_alpha / static_cast<float>(m_life - m_age);
    m_alpha = std::clamp(m_alpha + m_alphaSpeed, m_alphaMin, m_alphaMax);
    m_argb = Channel(static_cast<int>(m_alpha)) << 24 | Channel(m_red) << 16 | Channel(m_green) << 8 | Channel(m_blue);
}

void CEffectPrimitive::ProcessFlash() {
    m_speed += m_speedAccel;
    const int direction = static_cast<int>(m_dirAngle);
    m_anchorOffset.x += GetSinByDegree(direction) * m_speed;
    m_anchorOffset.y -= GetCosByDegree(direction) * m_speed;
    // With flag 2 the size stops changing at age m_period.
    if (!(m_flags & 2) || m_age < m_period) {
        m_width = std::max(0.0f, m_width + m_widthSpeed);
        m_widthSpeed += m_widthAccel;
        m_height = std::max(0.0f, m_height + m_heightSpeed);
        m_heightSpeed += m_heightAccel;
    }
    m_spin += m_spinSpeed;
    m_spinSpeed += m_spinAccel;
    UpdateFade();
}

void CEffectPrimitive::RenderFlash(const C3dMatrix& view) {
    if (!g_renderer || (m_argb >> 24) == 0) return;
    float originX = 0.0f, originY = 0.0f;
    if (!(m_flags & 4)) {
        if (!m_owner) return;
        float rhw = 0.0f;
        g_renderer->ProjectPoint(m_owner->m_pos, view, originX, originY, rhw);
        if (!(rhw > 0.0f)) return;
    }
    const float cx = originX + m_anchorOffset.x, cy = originY + m_anchorOffset.y;
    const float a = m_spin * kPi * kInv180, c = std::cos(a), s = std::sin(a);
    const float hw = m_width * 0.5f, hh = m_height * 0.5f;
    // Strip order: top left, top right, bottom left, bottom right of the turned quad.
    const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    const float tu[4] = {0.0f, 1.0f, 0.0f, 1.0f}, tv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    CRenderPrimitive* quad = g_renderer->AllocQuad();
    if (!quad) return;
    for (int i = 0; i < 4; ++i) {
        const float x = cx + c * corner[i][0] - s * corner[i][1];
        const float y = cy + s * corner[i][0] + c * corner[i][1];
        quad->SetVertexPos(i, x, y, kFlashDepth, 1.0f);
        quad->m_quad[i].diffuse = m_argb;
        quad->m_quad[i].specular = 0xFFFFFFFFu;
        quad->m_quad[i].tu = tu[i];
        quad->m_quad[i].tv = tv[i];
    }
    quad->m_texture = m_textures && m_textureCount > 0 ? m_textures[0] : nullptr;
    quad->m_srcBlend = BLEND_SRCALPHA;
    quad->m_destBlend = BLEND_ONE;
    g_renderer->AddPrimitive(quad, static_cast<std::uint32_t>(m_renderFlags));
}
