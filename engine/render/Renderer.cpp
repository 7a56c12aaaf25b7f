/*
 * Collects a frame's primitives and meshes into lists, draws them in one scene and resets
 * everything for the next frame. Callers take records and vertices from the pools, fill them,
 * often through the projection methods, and add them with flags that pick the list. The lists hold
 * bare pointers, so whatever is added must stay alive until DrawScene has flushed and cleared
 * them. Clearing also rewinds the pools, which ends the use of all records and vertices handed out
 * before. SetScreenSize must come before any projection or pick ray, as both depend on its scales.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/device/3dDevice.h"

CRenderer* g_renderer = nullptr;
float g_spriteBaseScale = 0.16f;
float g_spriteScaleX = 0.16f;
float g_spriteScaleY = 0.16f;
float g_spriteDepthDivisor = 0.0f;

namespace {

constexpr std::size_t kListReserve = 1000;
constexpr std::size_t kPrimitivePool = 1024, kQuadPool = 512, kGroundQuadPool = 4096, kSharedVertices = 10240;

std::unique_ptr<CRenderPrimitive> PreparedPrimitive() {
    auto p = std::make_unique<CRenderPrimitive>();
    p->Init();
    return p;
}

std::unique_ptr<CRenderPrimitive> PreparedQuad() {
    auto p = std::make_unique<CRenderPrimitive>();
    p->InitQuad();
    return p;
}

std::unique_ptr<CLightmapPrimitive> PreparedGroundQuad() {
    auto p = std::make_unique<CLightmapPrimitive>();
    p->InitQuad();
    return p;
}

// Mean rhw of the first two vertices; a lone vertex is its own key.
float PairKey(const CRenderPrimitive* p) {
    // A primitive without vertices gets key 0, which ranks as farthest because larger rhw is
    // nearer.
    if (p->m_vertexCount <= 0 || !p->m_vertices) return 0.0f;
    const float r0 = p->m_vertices[0].rhw;
    if (p->m_vertexCount < 2) return r0;
    const float r1 = p->m_vertices[1].rhw;
    // The midpoint of the two: 0.02 and 0.01 give 0.015.
    return r1 + (r0 - r1) * 0.5f;
}

float FirstKey(const CRenderPrimitive* p) { return (p->m_vertexCount > 0 && p->m_vertices) ? p->m_vertices[0].rhw : 0.0f; }

}  // namespace

// Takes ownership of the device. The pools are filled up front, so a frame allocates records only
// when it needs more than these counts.
CRenderer::CRenderer(int pixelFormat, CRenderDevice* device) : m_pixelFormat(pixelFormat), m_device(device) {
    for (auto* l : {&m_opaque, &m_ground, &m_lightmapLayer, &m_custom}) l->reserve(kListReserve);
    for (auto* l : {&m_alphaZ, &m_alpha, &m_overlayAlpha, &m_addZ, &m_add, &m_overlayAdd}) l->reserve(kListReserve);
    for (auto* l : {&m_lightmapGround, &m_lightmapSpare}) l->reserve(kListReserve);
    for (auto* l : {&m_meshOpaque, &m_meshBlended, &m_meshSpare}) l->reserve(kListReserve);
    m_primitivePool.reserve(kPrimitivePool);
    for (std::size_t i = 0; i < kPrimitivePool; ++i) m_primitivePool.push_back(PreparedPrimitive());
    m_quadPool.reserve(kQuadPool);
    for (std::size_t i = 0; i < kQuadPool; ++i) m_quadPool.push_back(PreparedQuad());
    m_groundQuadPool.reserve(kGroundQuadPool);
    for (std::size_t i = 0; i < kGroundQuadPool; ++i) m_groundQuadPool.push_back(PreparedGroundQuad());
    // One block has to exist from the start, because AllocVertices and ClearRenderLists use back()
    // without a check.
    VertexBlock block;
    block.data.reset(new TLVertex[kSharedVertices]);
    block.capacity = kSharedVertices;
    m_vertexBlocks.push_back(std::move(block));
}

CRenderer::~CRenderer() = default;

void CRenderer::SetScreenSize(int width, int height) {
    m_width = width;
    m_height = height;
    m_halfWidth = width / 2;
    m_halfHeight = height / 2;
    m_aspect = width ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    // Half of the 15 degree field of view, in radians.
    const float halfFov = 15.0f * 3.141592f / 360.0f;
    const float t = std::tan(halfFov);
    m_vScale = (height / 2.0f) / t;
    // The width cancels out, so both scales equal half the height over the tangent and pixels stay
    // square: 640 x 480 gives about 1823 for each.
    m_hScale = m_aspect * (width / 2.0f) / t;
    const float heightScale = height / 480.0f;
    g_spriteBaseScale = 0.16f;
    // Sprite scale shrinks as the screen grows: height 960 gives 0.08. A zero height keeps 0.16
    // instead of dividing by zero.
    g_spriteScaleX = g_spriteScaleY = heightScale ? 0.16f / heightScale : 0.16f;
    g_spriteDepthDivisor = height * 0.0017447917f;
}

void CRenderer::SetGuardRect(int left, int top, int right, int bottom) { m_guard = DeviceRect{left, top, right, bottom}; }

// The order of the tests settles combined flags. Without RF_BLENDED the other blend flags are
// ignored, ground wins over lightmap, and depth writing wins over overlay: 0x0303 lands in
// RL_ADD_ZWRITE.
RenderListId CRenderer::ListForFlags(std::uint32_t f) {
    if (!(f & RF_BLENDED)) {
        if (f & RF_GROUND) return RL_GROUND;
        if (f & RF_LIGHTMAP) return RL_LIGHTMAP_LAYER;
        return RL_OPAQUE;
    }
    if (f & RF_CUSTOM) return RL_CUSTOM;
    if (f & RF_ADDITIVE) {
        if (f & RF_ZWRITE) return RL_ADD_ZWRITE;
        if (f & RF_OVERLAY) return RL_OVERLAY_ADD;
        return RL_ADD;
    }
    if (f & RF_ZWRITE) return RL_ALPHA_ZWRITE;
    if (f & RF_OVERLAY) return RL_OVERLAY_ALPHA;
    return RL_ALPHA;
}

void CRenderer::AddPrimitive(CRenderPrimitive* p, std::uint32_t flags) {
    if (!p) return;
    // Fog is computed from rhw at this moment, so the vertices must be final before they are
    // added.
    if (m_vertexFog) p->ApplyFog(m_fogStart, m_fogEnd);
    switch (ListForFlags(flags)) {
    case RL_OPAQUE: m_opaque.push_back(p); break;
    case RL_GROUND: m_ground.push_back(p); break;
    case RL_LIGHTMAP_LAYER: m_lightmapLayer.push_back(p); break;
    case RL_CUSTOM: m_custom.push_back(p); break;
    case RL_ALPHA_ZWRITE: m_alphaZ.push_back({PairKey(p), p}); break;
    // This list is keyed by the first vertex alone, unlike the other depth lists, which use the
    // mean of two.
    case RL_ALPHA: m_alpha.push_back({FirstKey(p), p}); break;
    case RL_OVERLAY_ALPHA: m_overlayAlpha.push_back({PairKey(p), p}); break;
    case RL_ADD_ZWRITE: m_addZ.push_back({PairKey(p), p}); break;
    case RL_ADD: m_add.push_back({PairKey(p), p}); break;
    case RL_OVERLAY_ADD: m_overlayAdd.push_back({PairKey(p), p}); break;
    case RL_NONE: break;
    }
}

// The pooled record points straight at the face's vertices, so the face must stay alive and
// unchanged until the flush, and vertex fog is written into it.
void CRenderer::AddFace(RenderFace* face, std::uint32_t flags) {
    if (!face) return;
    CRenderPrimitive* p = AllocPrimitive();
    p->m_vertices = face->v;
    p->m_vertexCount = 3;
    p->m_texture = face->texture;
    p->m_srcBlend = face->srcBlend;
    p->m_destBlend = face->destBlend;
    p->m_stateType = 0;
    p->m_indexCount = 0;
    AddPrimitive(p, flags);
}

void CRenderer::AddLightmapPrimitive(CLightmapPrimitive* p, int kind) {
    if (!p) return;
    if (m_vertexFog) p->ApplyFog(m_fogStart, m_fogEnd);
    // A kind other than 0 or 1 is dropped.
    if (kind == 0) m_lightmapGround.push_back(p);
    else if (kind == 1) m_lightmapSpare.push_back(p);
}

void CRenderer::AddMesh(CMeshPrimitive* mesh, std::uint32_t flags) {
    if (!mesh) return;
    // Bit 0x01 wins when both bits are set. No fog factors are written for meshes.
    if (flags & 0x01) m_meshBlended.push_back(mesh);
    else if (flags & 0x02) m_meshSpare.push_back(mesh);
    else m_meshOpaque.push_back(mesh);
}

CRenderPrimitive* CRenderer::AllocPrimitive() {
    // The pool holds pointers to records, so growing it does not move those already handed out.
    if (m_primitiveCursor == m_primitivePool.size()) m_primitivePool.push_back(PreparedPrimitive());
    CRenderPrimitive* p = m_primitivePool[m_primitiveCursor++].get();
    // Only the index count is reset. Other fields keep what the previous user left, so callers
    // must set those they rely on.
    p->m_indexCount = 0;
    return p;
}

CRenderPrimitive* CRenderer::AllocQuad() {
    if (m_quadCursor == m_quadPool.size()) m_quadPool.push_back(PreparedQuad());
    // The quad may still hold an earlier frame's vertices and textures.
    return m_quadPool[m_quadCursor++].get();
}

CLightmapPrimitive* CRenderer::AllocGroundQuad() {
    if (m_groundQuadCursor == m_groundQuadPool.size()) m_groundQuadPool.push_back(PreparedGroundQuad());
    return m_groundQuadPool[m_groundQuadCursor++].get();
}

TLVertex* CRenderer::AllocVertices(int n) {
    if (n <= 0) return nullptr;
    const auto count = static_cast<std::size_t>(n);
    VertexBlock* block = &m_vertexBlocks.back();
    // The used count never exceeds the capacity, so the unsigned subtraction cannot wrap. A run
    // must be contiguous, so a tail too short for it is left unused.
    if (block->capacity - block->used < count) {
        // A new block instead of moving the old one, so earlier runs stay put.
        std::size_t capacity = block->capacity * 2;
        while (capacity < count) capacity *= 2;
        // With the first block of 10240, a run of 30000 doubles the capacity to 20480 and then to
        // 40960.
        VertexBlock fresh;
        fresh.data.reset(new TLVertex[capacity]);
        fresh.capacity = capacity;
        m_vertexBlocks.push_back(std::move(fresh));
        block = &m_vertexBlocks.back();
    }
    TLVertex* run = block->data.get() + block->used;
    block->used += count;
    for (std::size_t i = 0; i < count; ++i) {
        // Blocks are allocated uninitialised and reused between frames, so each run is reset here.
        run[i] = TLVertex{};
        run[i].specular = kNoFogSpecular;
    }
    return run;
}

void CRenderer::ClearRenderLists() {
    for (auto* l : {&m_opaque, &m_ground, &m_lightmapLayer, &m_custom}) l->clear();
    for (auto* l : {&m_alphaZ, &m_alpha, &m_overlayAlpha, &m_addZ, &m_add, &m_overlayAdd}) l->clear();
    for (auto* l : {&m_lightmapGround, &m_lightmapSpare}) l->clear();
    for (auto* l : {&m_meshOpaque, &m_meshBlended, &m_meshSpare}) l->clear();
    if (m_vertexBlocks.size() > 1) {
        // Keep only the largest block, so the next frame of the same size allocates nothing.
        VertexBlock last = std::move(m_vertexBlocks.back());
        // The last block was moved out first, so clearing frees only the smaller ones.
        m_vertexBlocks.clear();
        m_vertexBlocks.push_back(std::move(last));
    }
    m_vertexBlocks.back().used = 0;
    m_primitiveCursor = m_quadCursor = m_groundQuadCursor = 0;
}

std::size_t CRenderer::ListSize(RenderListId list) const {
    switch (list) {
    case RL_OPAQUE: return m_opaque.size();
    case RL_GROUND: return m_ground.size();
    case RL_LIGHTMAP_LAYER: return m_lightmapLayer.size();
    case RL_CUSTOM: return m_custom.size();
    case RL_NONE: return 0;
    // The remaining ids are the six depth lists, for which DepthList returns a real pointer.
    default: return DepthList(list)->size();
    }
}

const std::vector<DepthEntry>* CRenderer::DepthList(RenderListId list) const {
    switch (list) {
    case RL_ALPHA_ZWRITE: return &m_alphaZ;
    case RL_ALPHA: return &m_alpha;
    case RL_OVERLAY_ALPHA: return &m_overlayAlpha;
    case RL_ADD_ZWRITE: return &m_addZ;
    case RL_ADD: return &m_add;
    case RL_OVERLAY_ADD: return &m_overlayAdd;
    default: return nullptr;
    }
}

bool CRenderer::DrawScene() {
    if (!m_device || !m_device->BeginScene()) {
        // Dropping the frame when no scene can begin keeps the lists from growing and rewinds the
        // pools.
        ClearRenderLists();
        return false;
    }
    FlushRenderLists();
    ClearRenderLists();
    m_device->EndScene();
    return true;
}

void CRenderer::ShowFrame(bool wait) {
    ++m_frameCount;
    // Noted before the frame is shown, so the fields describe the buffer as it was up to that
    // point.
    g_3dDevice.DescribeBackBuffer(m_backBufferBits, m_backBufferPitch, m_backBufferDepth);
    g_3dDevice.ShowFrame(wait);
}

void CRenderer::ClearBackground() { g_3dDevice.Clear(m_backgroundColour); }

void CRenderer::ClearBackBuffer(bool colourToo) {
    if (colourToo) g_3dDevice.Clear(0xFF000000);
    else g_3dDevice.ClearZBuffer();
}

void CRenderer::SaveBackBuffer() { g_3dDevice.SaveTarget(); }
void CRenderer::RestoreBackBuffer() { g_3dDevice.RestoreTarget(); }

// There is no check for a depth of zero, so callers must keep points off the eye plane. With scale
// 1823 and half width 320, x 10 at depth 100 lands at 502.3.
void CRenderer::ProjectPoint(const C3dVector& p, const C3dMatrix& m, float& x, float& y, float& rhw) const {
    const C3dVector v = m.TransformPoint(p);
    rhw = 1.0f / v.z;
    x = v.x * rhw * m_hScale + static_cast<float>(m_halfWidth);
    y = v.y * m_vScale * rhw + static_cast<float>(m_halfHeight);
}

void CRenderer::ProjectVertex(const C3dVector& p, const C3dMatrix& m, TLVertex& out) const {
    ProjectPoint(p, m, out.x, out.y, out.rhw);
    out.z = DepthFromRhw(out.rhw);
}

// Maps depth 10 to 0 and depth 1500 to 1, but not evenly: depth 100 already gives about 0.906.
float CRenderer::DepthFromRhw(float rhw) { return (1500.0f / 1490.0f) * (1.0f / rhw - 10.0f) * rhw; }

// The inverse of DepthFromRhw: 0 gives 0.1, which is depth 10, and 1 gives 1/1500.
float CRenderer::RhwFromDepth(float z) { return (1500.0f - 1490.0f * z) / 15000.0f; }

// Undoes ProjectPoint: the offset from the screen centre over the scale gives the slope along the
// first two rows of the matrix, with the third row as the forward axis. The centre pixel therefore
// yields the third row. Both half sizes must be non-zero.
void CRenderer::BuildPickRay(float x, float y, const C3dVector& eye, const C3dMatrix& m, C3dRay& ray) const {
    const float cx = static_cast<float>(m_halfWidth), cy = static_cast<float>(m_halfHeight);
    const float dx = (x / cx - 1.0f) * cx / m_hScale;
    const float dy = -(cy * (1.0f - y / cy)) / m_vScale;
    const C3dVector dir = C3dVector(m.m00, m.m01, m.m02) * dx + C3dVector(m.m10, m.m11, m.m12) * dy +
                          C3dVector(m.m20, m.m21, m.m22);
    ray.direction = dir.Normalized();
    ray.origin = eye;
}

void CRenderer::SetDirectionalLight(const C3dVector& direction, const float diffuse[3], const float ambient[3]) {
    if (!m_device) return;
    DirectionalLight light{};
    light.diffuse = RenderColour{diffuse[0], diffuse[1], diffuse[2], 255.0f};
    light.ambient = RenderColour{ambient[0], ambient[1], ambient[2], 255.0f};
    // The light record wants the direction in which light travels, so callers pass the opposite,
    // the vector towards the light.
    light.direction[0] = -direction.x;
    light.direction[1] = -direction.y;
    light.direction[2] = -direction.z;
    m_device->SetLight(light);
}
