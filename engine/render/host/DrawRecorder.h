// The native build's render device: draws nothing, counts what it is asked
// to draw, so a run without a screen still shows that frames were made, and
// keeps the triangles of the last finished scene with the states they were
// drawn under, for tests that look at the frame.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPrimitive.h"

struct DrawCounts {
    unsigned scenes = 0;
    unsigned primitives = 0;
    unsigned vertices = 0;
    unsigned indexedPrimitives = 0;
    unsigned textureChanges = 0;
};

// The device states a triangle is drawn under, as the device starts them.
struct RecordedStates {
    std::uint32_t zEnable = 1, zWrite = 1, alphaTest = 0, alphaRef = 0, alphaBlend = 0;
    std::uint32_t srcBlend = BLEND_ONE, destBlend = BLEND_ZERO;
    std::uint32_t colorOp = OP_MODULATE, colorArg1 = ARG_TEXTURE, colorArg2 = ARG_CURRENT;
    std::uint32_t alphaOp = OP_SELECTARG1, alphaArg1 = ARG_TEXTURE, alphaArg2 = ARG_CURRENT;
};

// One triangle of a scene. The texture is stage 0's (a lightmap vertex keeps
// its first texture pair); call counts the draw calls of the scene from 0.
struct RecordedFace {
    TextureHandle texture = nullptr;
    TLVertex v[3] = {};
    unsigned call = 0;
    RecordedStates states;
};

class CDrawRecorder : public CRenderDevice {
public:
    ~CDrawRecorder() override;
    bool BeginScene() override;
    void EndScene() override;
    void SetRenderState(RenderStateId state, std::uint32_t value) override;
    void SetTextureStageState(unsigned stage, StageStateId state, std::uint32_t value) override;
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
    // The triangles of the scene a recorder finished last, in the order drawn.
    // Their textures stay alive until the next scene ends.
    static const std::vector<RecordedFace>& LastScene();

private:
    void Keep(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count,
              const std::uint16_t* indices, unsigned indexCount);
    void Hold(TextureHandle texture);

    RecordedStates m_states;
    TextureHandle m_texture = nullptr;
    std::vector<RecordedFace> m_scene;
    std::vector<TextureHandle> m_held;  // a reference on each texture m_scene names
    unsigned m_calls = 0;
};
