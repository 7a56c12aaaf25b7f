/*
 * Holds vertex lists, quads and meshes and hands them to the device as draw calls. The two
 * screen-space records share templates for quad set-up, copying, drawing and fog, and differ there
 * only in vertex layout and format code. A record draws whatever m_vertices points at: its own
 * four-vertex array, an array it allocated or one the caller keeps. Fog is written into those
 * vertices, so it has to be applied after their rhw is set and before the draw.
 */
#include "engine/render/RenderPrimitive.h"

#include <cmath>

#include "engine/device/3dDevice.h"
#include "engine/render/RenderDevice.h"

// Turns 1/rhw back into depth, then into a fraction of the range 10 to 1500. With start 0 and end
// 1, rhw 0.01 is depth 100, t is 0.0604 and the factor is 239, returned as 0xEF000000.
std::uint32_t ComputeFogFactor(float rhw, float fogStart, float fogEnd) {
    float t = (1.0f / rhw - 10.0f) / 1490.0f;
    // Equal start and end would divide by zero, so t then stays the plain fraction of the depth
    // range.
    if (fogEnd != fogStart) t = (t - fogStart) / (fogEnd - fogStart);
    if (!(t >= 0.0f)) t = 0.0f;  // also NaN
    if (t > 1.0f) t = 1.0f;
    const auto factor = static_cast<std::uint32_t>((1.0f - t) * 255.0f);
    return factor << 24;
}

namespace {

// The two quad records share their vertex handling.
template <typename Record>
void InitQuadOf(Record& r) {
    r.m_vertexCount = 4;
    // The pointer refers into the record itself, so copying it to another record would leave that
    // one drawing this record's storage.
    r.m_vertices = r.m_quad;
    for (auto& v : r.m_quad) v.specular = kNoFogSpecular;
    r.m_indices = nullptr;
    r.m_indexCount = 0;
    r.m_primitiveType = PRIM_TRIANGLESTRIP;
}

template <typename Record>
void CopyVerticesOf(Record& to, const Record& from) {
    // Below, the four embedded vertices are copied even when the source draws from another array.
    if (&to == &from) return;
    for (int i = 0; i < 4; ++i) to.m_quad[i] = from.m_quad[i];
}

template <typename Record>
void DrawOf(const Record& r, CRenderDevice& device, VertexFormat format) {
    if (r.m_vertexCount <= 0 || !r.m_vertices) return;
    const PrimitiveKind type = r.m_primitiveType;
    if (r.m_indexCount != 0 && r.m_indices)
        device.DrawIndexedPrimitive(type, format, r.m_vertices, r.m_vertexCount, r.m_indices, r.m_indexCount);
    else
        device.DrawPrimitive(type, format, r.m_vertices, r.m_vertexCount);
}

template <typename Record>
void ApplyFogOf(Record& r, float fogStart, float fogEnd) {
    // Replaces the whole specular word, colour bits included, in the array pointed at, even if the
    // caller owns it.
    for (int i = 0; i < r.m_vertexCount && r.m_vertices; ++i)
        r.m_vertices[i].specular = ComputeFogFactor(r.m_vertices[i].rhw, fogStart, fogEnd);
}

}  // namespace

CRenderPrimitive& CRenderPrimitive::operator=(const CRenderPrimitive& other) {
    CopyVerticesOf(*this, other);
    return *this;
}

void CRenderPrimitive::Init() {
    FreeVertices();
    m_vertices = nullptr;
    m_vertexCount = 0;
    m_indices = nullptr;
    m_indexCount = 0;
    m_primitiveType = PRIM_TRIANGLELIST;
}

// The record does not take ownership of the array, which must outlive its use here. Don't pass the
// array this record allocated itself, since it is freed first.
void CRenderPrimitive::SetVertexList(TLVertex* vertices, int count) {
    FreeVertices();
    m_vertices = vertices;
    m_vertexCount = count;
    m_indices = nullptr;
    m_indexCount = 0;
    m_primitiveType = PRIM_TRIANGLELIST;
}

void CRenderPrimitive::AllocTriangles(int n) {
    FreeVertices();
    // A count of zero or less leaves the record with no vertices.
    if (n <= 0) return;
    m_vertices = new TLVertex[static_cast<std::size_t>(n) * 3]();
    for (int i = 0; i < n * 3; ++i) m_vertices[i].specular = kNoFogSpecular;
    m_ownsVertices = true;
}

// Clearing both flag and pointer makes a second call harmless. The vertex count is left as it was.
void CRenderPrimitive::FreeVertices() {
    if (m_ownsVertices) delete[] m_vertices;
    m_ownsVertices = false;
    m_vertices = nullptr;
}

void CRenderPrimitive::InitQuad() {
    FreeVertices();
    InitQuadOf(*this);
}

void CRenderPrimitive::CopyQuad(const CRenderPrimitive& other) {
    InitQuad();
    CopyVerticesOf(*this, other);
}

// The index is not checked, and m_vertices must already point at storage that holds it.
void CRenderPrimitive::SetVertexPos(int i, float x, float y, float z, float rhw) {
    TLVertex& v = m_vertices[i];
    v.x = x;
    v.y = y;
    v.z = z;
    v.rhw = rhw;
}

void CRenderPrimitive::Draw(CRenderDevice& device) const { DrawOf(*this, device, kTLVertexFormat); }

void CRenderPrimitive::ApplyFog(float fogStart, float fogEnd) { ApplyFogOf(*this, fogStart, fogEnd); }

void CLightmapPrimitive::InitQuad() { InitQuadOf(*this); }

CLightmapPrimitive& CLightmapPrimitive::operator=(const CLightmapPrimitive& other) {
    CopyVerticesOf(*this, other);
    return *this;
}

void CLightmapPrimitive::CopyQuad(const CLightmapPrimitive& other) {
    InitQuad();
    CopyVerticesOf(*this, other);
}

void CLightmapPrimitive::Draw(CRenderDevice& device) const { DrawOf(*this, device, kLightmapVertexFormat); }

void CLightmapPrimitive::ApplyFog(float fogStart, float fogEnd) { ApplyFogOf(*this, fogStart, fogEnd); }

void CMeshPrimitive::Draw(CRenderDevice& device) const {
    if (m_vertexCount <= 0 || !m_buffer || !m_buffer->m_buffer) return;
    const C3dMatrix& w = m_world;
    // Widens the 3 x 3 axes and the translation row to 4 x 4; the last column 0, 0, 0, 1 keeps the
    // transform affine.
    const RenderMatrix m = {{
        {w.m00, w.m01, w.m02, 0},
        {w.m10, w.m11, w.m12, 0},
        {w.m20, w.m21, w.m22, 0},
        {w.t0, w.t1, w.t2, 1},
    }};
    device.SetWorldTransform(m);
    device.DrawPrimitiveVB(*m_buffer, m_firstVertex, m_vertexCount, m_indices, m_indexCount);
}
