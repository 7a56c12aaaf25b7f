// The native build's render device: draws nothing and counts what it is asked
// to draw, so a run without a screen still shows that frames were made.
#pragma once
#include <cstdint>

#include "engine/render/RenderDevice.h"

struct DrawCounts {
    unsigned scenes = 0;
    unsigned primitives = 0;
    unsigned vertices = 0;
    unsigned indexedPrimitives = 0;
    unsigned textureChanges = 0;
};

class CDrawRecorder : public CRenderDevice {
public:
    bool BeginScene() override;
    void EndScene() override {}
    void SetRenderState(RenderStateId, std::uint32_t) override {}
    void SetTextureStageState(unsigned, StageStateId, std::uint32_t) override {}
    void SetTexture(unsigned stage, TextureHandle texture) override;
    void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count) override;
    void DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count,
                              const std::uint16_t* indices, unsigned indexCount) override;
    void SetWorldTransform(const RenderMatrix&) override {}
    void SetViewTransform(const RenderMatrix&) override {}
    void SetProjectionTransform(const RenderMatrix&) override {}
    bool HasVertexFog() const override { return true; }
    void DrawPrimitiveVB(const CVertexBuffer& buffer, unsigned first, unsigned count, const std::uint16_t* indices,
                         unsigned indexCount) override;
    void SetLight(const DirectionalLight&) override {}

    // What all recorders drew since the program started.
    static const DrawCounts& Totals();
};
