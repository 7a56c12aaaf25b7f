// Distance fog: the states the device is given once per change. Vertices
// carry their own fog factor (specular alpha) from the same start and end.
#include <cstring>

#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kFogNear = 10.0f, kFogFar = 1500.0f;
constexpr float kFogFieldOfView = 15.0f * 3.141592f / 180.0f;

// The device takes float states as 32-bit words, so this copies the bit pattern and converts
// nothing: 1.0f becomes 0x3F800000.
std::uint32_t Bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

RenderMatrix Identity() {
    RenderMatrix m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

}  // namespace

// Call this before the frame's primitives are added: m_vertexFog, read again here from the device,
// decides whether AddPrimitive writes fog factors into their vertices.
void CRenderer::SetFog(bool enable) {
    if (!m_device) return;
    m_vertexFog = m_device->HasVertexFog();
    m_fogEnabled = enable;
    RenderState(RS_FOGENABLE, enable ? 1 : 0);
    m_fogDirty = true;
    m_rangeFog = true;
    m_fogMode = FOG_LINEAR;
}

// The dirty flag lets the states through once per SetFog, so a new colour, start or end reaches
// the device only after another SetFog, while AddPrimitive uses a new start or end at once.
void CRenderer::SetupFog() {
    if (!m_fogDirty || !m_device) return;
    if (m_fogEnabled) {
        const RenderMatrix identity = Identity();
        m_device->SetWorldTransform(identity);
        m_device->SetViewTransform(identity);
        RenderMatrix projection{};
        const float aspect = m_width > 0 ? static_cast<float>(m_height) / static_cast<float>(m_width) : 0.75f;
        BuildProjectionMatrix(projection.m, kFogFieldOfView, aspect, kFogNear, kFogFar);
        m_device->SetProjectionTransform(projection);
        RenderState(RS_FOGCOLOR, m_fogColour);
        if (m_vertexFog) {
            // Fractions become depths: 0 gives 10, 0.5 gives 755 and 1 gives 1500.
            RenderState(RS_FOGSTART, Bits(kFogNear + (kFogFar - kFogNear) * m_fogStart));
            RenderState(RS_FOGEND, Bits(kFogNear + (kFogFar - kFogNear) * m_fogEnd));
            RenderState(RS_FOGDENSITY, Bits(m_fogDensity));
            RenderState(RS_FOGTABLEMODE, FOG_NONE);
            RenderState(RS_FOGVERTEXMODE, m_fogMode);
            RenderState(RS_RANGEFOGENABLE, m_rangeFog ? 1 : 0);
        } else {
            // Without vertex fog, this takes back the enable that SetFog sent.
            RenderState(RS_FOGENABLE, 0);
        }
    }
    m_fogDirty = false;
}
