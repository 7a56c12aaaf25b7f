// The drawable records of the render lists: screen-space vertex lists and
// quads, the ground's two-texture quads and vertex-buffer meshes.
#pragma once
#include <cstdint>

#include "engine/math/Matrix.h"
#include "engine/render/RenderTypes.h"

class CTexture;
class CRenderDevice;
class CVertexBuffer;

// Transformed and lit vertex (position with rhw, diffuse, specular, one pair).
struct TLVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
    std::uint32_t specular;  // alpha byte: fog factor, 255 = none
    float tu, tv;
};
static_assert(sizeof(TLVertex) == 32, "TLVertex is 32 bytes");

struct LightmapVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
    std::uint32_t specular;
    float tu, tv;
    float tu2, tv2;
};
static_assert(sizeof(LightmapVertex) == 40, "LightmapVertex is 40 bytes");

constexpr std::uint32_t kNoFogSpecular = 0xFF000000;

// Specular word for a vertex at rhw with fog start and end as fractions of near..far.
std::uint32_t ComputeFogFactor(float rhw, float fogStart, float fogEnd);

class CRenderPrimitive {
public:
    CRenderPrimitive() = default;
    // Copying makes a quad of the other's four vertices; assigning copies only
    // the four vertices. Neither takes the vertex pointer or its ownership.
    CRenderPrimitive(const CRenderPrimitive& other) { CopyQuad(other); }
    CRenderPrimitive& operator=(const CRenderPrimitive& other);

    // Init, SetVertexList and InitQuad free vertices the record allocated.
    void Init();
    void SetVertexList(TLVertex* vertices, int count);
    // 3 x n vertices owned by the record; the caller sets the count.
    void AllocTriangles(int n);
    void FreeVertices();
    void InitQuad();
    // Copies only the four vertices, into this record's own storage.
    void CopyQuad(const CRenderPrimitive& other);
    void SetVertexPos(int i, float x, float y, float z, float rhw);
    void Draw(CRenderDevice& device) const;
    void ApplyFog(float fogStart, float fogEnd);

    TLVertex* m_vertices = nullptr;
    int m_vertexCount = 0;
    CTexture* m_texture = nullptr;
    std::uint16_t* m_indices = nullptr;
    int m_indexCount = 0;
    BlendFactor m_srcBlend{};
    BlendFactor m_destBlend{};
    int m_stateType = 0;
    PrimitiveKind m_primitiveType = PRIM_TRIANGLELIST;  // a strip for quads
    TLVertex m_quad[4] = {};
    bool m_ownsVertices = false;
};

class CLightmapPrimitive {
public:
    CLightmapPrimitive() = default;
    // As for CRenderPrimitive: only the four vertices are copied.
    CLightmapPrimitive(const CLightmapPrimitive& other) { CopyQuad(other); }
    CLightmapPrimitive& operator=(const CLightmapPrimitive& other);

    void InitQuad();
    void CopyQuad(const CLightmapPrimitive& other);
    void Draw(CRenderDevice& device) const;
    void ApplyFog(float fogStart, float fogEnd);

    LightmapVertex* m_vertices = nullptr;
    int m_vertexCount = 0;
    std::uint16_t* m_indices = nullptr;
    int m_indexCount = 0;
    CTexture* m_texture0 = nullptr;  // tile
    CTexture* m_texture1 = nullptr;  // lightmap
    PrimitiveKind m_primitiveType = PRIM_TRIANGLESTRIP;
    LightmapVertex m_quad[4] = {};
};

class CMeshPrimitive {
public:
    void Draw(CRenderDevice& device) const;

    C3dMatrix m_world;
    CVertexBuffer* m_buffer = nullptr;
    int m_firstVertex = 0;
    int m_vertexCount = 0;
    std::uint16_t* m_indices = nullptr;
    int m_indexCount = 0;
    CTexture* m_texture = nullptr;
};
