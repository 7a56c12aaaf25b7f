// A render device that records every call as one line of text.
#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

class RecordingDevice : public CRenderDevice {
public:
    HRESULT BeginScene() override {
        Log("begin");
        return beginResult;
    }
    HRESULT EndScene() override { return Log("end"), S_OK; }
    void SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override { Log("rs " + Num(s) + " " + Num(v)); }
    void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE t, DWORD v) override {
        Log("tss " + Num(stage) + " " + Num(t) + " " + Num(v));
    }
    void SetTexture(DWORD stage, IDirectDrawSurface7* surface) override {
        Log("tex " + Num(stage) + " " + Num(reinterpret_cast<std::uintptr_t>(surface)));
    }
    void DrawPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* v, DWORD count) override {
        drawn.push_back(v);
        Log("draw " + Num(type) + " " + Num(format) + " " + Num(count));
    }
    void DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD format, const void* v, DWORD count, const std::uint16_t*,
                              DWORD icount) override {
        drawn.push_back(v);
        Log("drawi " + Num(type) + " " + Num(format) + " " + Num(count) + " " + Num(icount));
    }
    void SetWorldTransform(const D3DMATRIX&) override { Log("world"); }
    void DrawPrimitiveVB(IDirect3DVertexBuffer7*, DWORD, DWORD count, const std::uint16_t*, DWORD) override {
        Log("drawvb " + Num(count));
    }
    void SetLight(const D3DLIGHT7&) override { Log("light"); }

    static std::string Num(unsigned long long v) { return std::to_string(v); }
    void Log(const std::string& line) { calls.push_back(line); }

    HRESULT beginResult = S_OK;
    std::vector<std::string> calls;
    std::vector<const void*> drawn;
};
