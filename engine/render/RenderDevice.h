// What the renderer asks of Direct3D 7: states, textures and primitive
// drawing. The device's own implementation forwards to IDirect3DDevice7;
// tests record the calls.
#pragma once
#include <cstdint>

#include "platform/win/Win.h"
#include <d3d.h>

class CRenderDevice {
public:
    virtual ~CRenderDevice() = default;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual void SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual void SetTexture(DWORD stage, IDirectDrawSurface7* surface) = 0;
    virtual void DrawPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* vertices, DWORD count) = 0;
    virtual void DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* vertices, DWORD count,
                                      const std::uint16_t* indices, DWORD indexCount) = 0;
    virtual void SetWorldTransform(const D3DMATRIX& m) = 0;
    virtual void DrawPrimitiveVB(IDirect3DVertexBuffer7* buffer, DWORD first, DWORD count,
                                 const std::uint16_t* indices, DWORD indexCount) = 0;
    virtual void SetLight(const D3DLIGHT7& light) = 0;
};

// The forwarding implementation over a Direct3D device (not owned).
CRenderDevice* NewD3dRenderDevice(IDirect3DDevice7* device);
