// What the renderer asks of the 3D device: scenes, states, textures and
// primitive drawing, in the renderer's own types. The device's own
// implementation (D3dRenderDevice.cpp) forwards to Direct3D 7; tests record
// the calls.
#pragma once
#include <cstdint>

#include "engine/render/RenderTypes.h"

class CVertexBuffer;
struct IDirect3DDevice7;

class CRenderDevice {
public:
    virtual ~CRenderDevice() = default;
    // False: the device cannot draw now, and the frame is dropped.
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void SetRenderState(RenderStateId state, std::uint32_t value) = 0;
    virtual void SetTextureStageState(unsigned stage, StageStateId state, std::uint32_t value) = 0;
    virtual void SetTexture(unsigned stage, TextureHandle texture) = 0;
    virtual void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count) = 0;
    virtual void DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count,
                                      const std::uint16_t* indices, unsigned indexCount) = 0;
    virtual void SetWorldTransform(const RenderMatrix& m) = 0;
    virtual void SetViewTransform(const RenderMatrix& m) = 0;
    virtual void SetProjectionTransform(const RenderMatrix& m) = 0;
    // The device fogs pre-transformed vertices by their specular alpha.
    virtual bool HasVertexFog() const = 0;
    // A triangle list from the buffer: indexed from its start when indices
    // are given, else count vertices from first.
    virtual void DrawPrimitiveVB(const CVertexBuffer& buffer, unsigned first, unsigned count,
                                 const std::uint16_t* indices, unsigned indexCount) = 0;
    // Light 0, enabled.
    virtual void SetLight(const DirectionalLight& light) = 0;
};

// The forwarding implementation over a Direct3D device (not owned); null for a null device.
CRenderDevice* NewD3dRenderDevice(IDirect3DDevice7* device);
