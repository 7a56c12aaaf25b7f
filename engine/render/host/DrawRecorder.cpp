#include "engine/render/host/DrawRecorder.h"

namespace {
DrawCounts g_totals;
}

const DrawCounts& CDrawRecorder::Totals() { return g_totals; }

bool CDrawRecorder::BeginScene() {
    ++g_totals.scenes;
    return true;
}

void CDrawRecorder::SetTexture(unsigned, TextureHandle) { ++g_totals.textureChanges; }

void CDrawRecorder::DrawPrimitive(PrimitiveKind, VertexFormat, const void* vertices, unsigned count) {
    if (!vertices) return;
    ++g_totals.primitives;
    g_totals.vertices += count;
}

void CDrawRecorder::DrawIndexedPrimitive(PrimitiveKind, VertexFormat, const void* vertices, unsigned count,
                                         const std::uint16_t* indices, unsigned) {
    if (!vertices || !indices) return;
    ++g_totals.indexedPrimitives;
    g_totals.vertices += count;
}

void CDrawRecorder::DrawPrimitiveVB(const CVertexBuffer&, unsigned, unsigned count, const std::uint16_t*, unsigned) {
    ++g_totals.primitives;
    g_totals.vertices += count;
}
