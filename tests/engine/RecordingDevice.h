// A render device that records every call as one line of text.
#pragma once
#include <cstdio>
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
    // The last row and the last column of the 4 x 4 matrix.
    void SetWorldTransform(const D3DMATRIX& m) override {
        Log("world " + Flt(m._41) + " " + Flt(m._42) + " " + Flt(m._43) + " " + Flt(m._44) + " / " + Flt(m._14) + " " +
            Flt(m._24) + " " + Flt(m._34));
    }
    void DrawPrimitiveVB(IDirect3DVertexBuffer7*, DWORD first, DWORD count, const std::uint16_t*,
                         DWORD indexCount) override {
        Log("drawvb " + Num(first) + " " + Num(count) + " " + Num(indexCount));
    }
    void SetLight(const D3DLIGHT7& l) override {
        auto colour = [](const D3DCOLORVALUE& c) { return Flt(c.r) + " " + Flt(c.g) + " " + Flt(c.b) + " " + Flt(c.a); };
        Log("light " + Num(l.dltType) + " " + Flt(l.dvDirection.x) + " " + Flt(l.dvDirection.y) + " " +
            Flt(l.dvDirection.z) + " diffuse " + colour(l.dcvDiffuse) + " ambient " + colour(l.dcvAmbient) +
            " specular " + colour(l.dcvSpecular));
    }

    static std::string Num(unsigned long long v) { return std::to_string(v); }
    static std::string Flt(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    void Log(const std::string& line) { calls.push_back(line); }

    HRESULT beginResult = S_OK;
    std::vector<std::string> calls;
    std::vector<const void*> drawn;
};
