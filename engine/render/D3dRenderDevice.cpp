#include "engine/render/RenderDevice.h"

namespace {

class CD3dRenderDevice final : public CRenderDevice {
public:
    explicit CD3dRenderDevice(IDirect3DDevice7* device) : m_d(device) {}
    HRESULT BeginScene() override { return m_d->BeginScene(); }
    HRESULT EndScene() override { return m_d->EndScene(); }
    void SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override { m_d->SetRenderState(s, v); }
    void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE t, DWORD v) override {
        m_d->SetTextureStageState(stage, t, v);
    }
    void SetTexture(DWORD stage, IDirectDrawSurface7* surface) override { m_d->SetTexture(stage, surface); }
    void DrawPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* v, DWORD count) override {
        m_d->DrawPrimitive(type, format, const_cast<void*>(v), count, 0);
    }
    void DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* v, DWORD count,
                              const std::uint16_t* idx, DWORD icount) override {
        m_d->DrawIndexedPrimitive(type, format, const_cast<void*>(v), count, const_cast<WORD*>(idx), icount, 0);
    }
    void SetWorldTransform(const D3DMATRIX& m) override {
        D3DMATRIX copy = m;
        m_d->SetTransform(D3DTRANSFORMSTATE_WORLD, &copy);
    }
    void DrawPrimitiveVB(IDirect3DVertexBuffer7* vb, DWORD first, DWORD count, const std::uint16_t* idx,
                         DWORD icount) override {
        if (idx && icount)
            m_d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, count, const_cast<WORD*>(idx), icount, 0);
        else
            m_d->DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, first, count, 0);
    }
    void SetLight(const D3DLIGHT7& light) override {
        D3DLIGHT7 copy = light;
        m_d->SetLight(0, &copy);
        m_d->LightEnable(0, TRUE);
    }

private:
    IDirect3DDevice7* m_d;
};

}  // namespace

CRenderDevice* NewD3dRenderDevice(IDirect3DDevice7* device) {
    return device ? new CD3dRenderDevice(device) : nullptr;
}
