/*
 * Stands in for a drawing device by counting calls and copying triangles. State calls change the
 * recorder's current states and texture, and each draw call stamps them on the triangles it adds
 * to the scene being built. EndScene hands that scene, with the references that keep its textures,
 * to one store shared by all recorders, where it replaces the scene before. Faces therefore show
 * up in LastScene only after EndScene, while the totals grow at once.
 */
#include "engine/render/host/DrawRecorder.h"

#include "engine/device/SurfaceDoor.h"

namespace {
DrawCounts g_totals;

// Gives back one reference per entry, so a texture listed twice must have been held twice.
// Clearing the list keeps a second call from releasing anything again.
void ReleaseAll(std::vector<TextureHandle>& held) {
    for (TextureHandle& t : held) ReleaseSurfaceRef(t);
    held.clear();
}

// The last finished scene and the references that keep its textures, given
// back at the latest when the program ends.
struct KeptScene {
    std::vector<RecordedFace> faces;
    std::vector<TextureHandle> held;
    ~KeptScene() { ReleaseAll(held); }
};
KeptScene g_last;

const TLVertex& VertexAt(const void* vertices, VertexFormat format, unsigned i) {
    // Only the step between vertices depends on the format. Reading a lightmap vertex as a
    // TLVertex relies on its leading fields having the same layout.
    const std::size_t stride = format == kLightmapVertexFormat ? sizeof(LightmapVertex) : sizeof(TLVertex);
    return *reinterpret_cast<const TLVertex*>(static_cast<const std::uint8_t*>(vertices) + i * stride);
}
}  // namespace

const DrawCounts& CDrawRecorder::Totals() { return g_totals; }

const std::vector<RecordedFace>& CDrawRecorder::LastScene() { return g_last.faces; }

CDrawRecorder::~CDrawRecorder() { ReleaseAll(m_held); }

// Each entry in m_held stands for exactly one added reference, duplicates included. Null, meaning
// no texture, is never listed.
void CDrawRecorder::Hold(TextureHandle texture) {
    if (!texture) return;
    AddSurfaceRef(texture);
    m_held.push_back(texture);
}

bool CDrawRecorder::BeginScene() {
    ++g_totals.scenes;
    m_scene.clear();
    // The texture still set is held anew before the old references go.
    std::vector<TextureHandle> old;
    old.swap(m_held);
    Hold(m_texture);
    ReleaseAll(old);
    m_calls = 0;
    return true;
}

// The previous scene's references go first, then faces and references move over together, so the
// stored faces never outlive their textures. The swap leaves m_held empty, which is why the
// texture still set has to be held again for later draws.
void CDrawRecorder::EndScene() {
    ReleaseAll(g_last.held);
    g_last.faces.swap(m_scene);
    g_last.held.swap(m_held);
    m_scene.clear();
    Hold(m_texture);
}

void CDrawRecorder::SetRenderState(RenderStateId state, std::uint32_t value) {
    RecordedStates& s = m_states;
    switch (state) {
    case RS_ZENABLE: s.zEnable = value; break;
    case RS_ZWRITEENABLE: s.zWrite = value; break;
    case RS_ALPHATESTENABLE: s.alphaTest = value; break;
    case RS_ALPHAREF: s.alphaRef = value; break;
    case RS_ALPHABLENDENABLE: s.alphaBlend = value; break;
    case RS_SRCBLEND: s.srcBlend = value; break;
    case RS_DESTBLEND: s.destBlend = value; break;
    default: break;
    }
}

void CDrawRecorder::SetTextureStageState(unsigned stage, StageStateId state, std::uint32_t value) {
    if (stage != 0) return;
    RecordedStates& s = m_states;
    switch (state) {
    case STAGE_COLOROP: s.colorOp = value; break;
    case STAGE_COLORARG1: s.colorArg1 = value; break;
    case STAGE_COLORARG2: s.colorArg2 = value; break;
    case STAGE_ALPHAOP: s.alphaOp = value; break;
    case STAGE_ALPHAARG1: s.alphaArg1 = value; break;
    case STAGE_ALPHAARG2: s.alphaArg2 = value; break;
    default: break;
    }
}

void CDrawRecorder::SetTexture(unsigned stage, TextureHandle texture) {
    ++g_totals.textureChanges;
    if (stage != 0) return;
    m_texture = texture;
    // Held when set, not when drawn, so the faces can name the texture even if its owner lets go
    // before the scene ends.
    Hold(texture);
}

// Lists, strips and fans of triangles; points and lines make no faces.
void CDrawRecorder::Keep(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count,
                         const std::uint16_t* indices, unsigned indexCount) {
    const unsigned n = indices ? indexCount : count;
    const auto at = [&](unsigned i) -> const TLVertex* {
        const unsigned v = indices ? indices[i] : i;
        return v < count ? &VertexAt(vertices, format, v) : nullptr;
    };
    // Counted before the kind is checked, so points and lines use up a call number too.
    const unsigned call = m_calls++;
    if (kind != PRIM_TRIANGLELIST && kind != PRIM_TRIANGLESTRIP && kind != PRIM_TRIANGLEFAN) return;
    const unsigned step = kind == PRIM_TRIANGLELIST ? 3 : 1;
    // Stops when fewer than three vertices remain: 7 vertices give 2 triangles as a list and 5 as
    // a strip or fan. With fewer than three there are none.
    for (unsigned i = 0; i + 2 < n; i += step) {
        const unsigned a = kind == PRIM_TRIANGLEFAN ? 0 : i;
        const TLVertex *p = at(a), *q = at(i + 1), *r = at(i + 2);
        // An index at or past the vertex count drops just this triangle, and the rest of the call
        // is still kept.
        if (!p || !q || !r) continue;
        RecordedFace face;
        face.texture = m_texture;
        face.v[0] = *p, face.v[1] = *q, face.v[2] = *r;
        face.call = call;
        face.states = m_states;
        m_scene.push_back(face);
    }
}

void CDrawRecorder::DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count) {
    if (!vertices) return;
    ++g_totals.primitives;
    g_totals.vertices += count;
    Keep(kind, format, vertices, count, nullptr, 0);
}

void CDrawRecorder::DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* vertices, unsigned count,
                                         const std::uint16_t* indices, unsigned indexCount) {
    if (!vertices || !indices) return;
    ++g_totals.indexedPrimitives;
    g_totals.vertices += count;
    Keep(kind, format, vertices, count, indices, indexCount);
}

// Adds to the totals only; triangles from a vertex buffer do not reach the recorded scene.
void CDrawRecorder::DrawPrimitiveVB(const CVertexBuffer&, unsigned, unsigned count, const std::uint16_t*, unsigned) {
    ++g_totals.primitives;
    g_totals.vertices += count;
}
