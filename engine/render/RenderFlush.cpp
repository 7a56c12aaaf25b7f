// Drawing the render lists: the fixed order of the kinds of geometry and the
// Direct3D states each relies on. Nothing else changes these states in a frame.
#include <algorithm>
#include <functional>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/Texture.h"
#include "engine/render/Renderer.h"

namespace {

bool ByDepth(const DepthEntry& a, const DepthEntry& b) {
    if (a.key != b.key) return a.key < b.key;
    return std::less<const CRenderPrimitive*>()(a.primitive, b.primitive);
}

template <typename T>
bool ByTexture(const T* a, const T* b) {
    return std::less<const CTexture*>()(a->m_texture, b->m_texture);
}

bool ByTexturePair(const CLightmapPrimitive* a, const CLightmapPrimitive* b) {
    if (a->m_texture0 != b->m_texture0) return std::less<const CTexture*>()(a->m_texture0, b->m_texture0);
    return std::less<const CTexture*>()(a->m_texture1, b->m_texture1);
}

}  // namespace

// Compared by surface, not by texture object: a reloaded texture keeps its
// object but has a new surface, and a new texture may reuse a freed object's
// address. The device holds a reference on the surface it was given, so that
// surface's address cannot be reused while it is remembered here.
void CRenderer::SetStageTexture(int stage, CTexture* texture) {
    IDirectDrawSurface7* surface = texture ? texture->GetSurface() : nullptr;
    if (m_stageSurface[stage] == surface) return;
    m_device->SetTexture(stage, surface);
    m_stageSurface[stage] = surface;
}

void CRenderer::DrawPrimitives(std::vector<CRenderPrimitive*>& list, bool sortByTexture) {
    if (sortByTexture) std::sort(list.begin(), list.end(), ByTexture<CRenderPrimitive>);
    for (CRenderPrimitive* p : list) {
        SetStageTexture(0, p->m_texture);
        p->Draw(*m_device);
    }
}

void CRenderer::DrawDepthList(std::vector<DepthEntry>& list, bool sort) {
    if (sort) std::sort(list.begin(), list.end(), ByDepth);
    for (const DepthEntry& e : list) {
        SetStageTexture(0, e.primitive->m_texture);
        e.primitive->Draw(*m_device);
    }
}

void CRenderer::DrawMeshes(std::vector<CMeshPrimitive*>& list) {
    std::sort(list.begin(), list.end(), ByTexture<CMeshPrimitive>);
    for (CMeshPrimitive* m : list) {
        SetStageTexture(0, m->m_texture);
        m->Draw(*m_device);
    }
}

void CRenderer::FlushRenderLists() {
    if (!m_device) return;
    StageState(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    StageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    StageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    StageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    StageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    RenderState(D3DRENDERSTATE_FOGENABLE, m_fogEnabled ? TRUE : FALSE);
    RenderState(D3DRENDERSTATE_ALPHAREF, 0xCF);
    RenderState(D3DRENDERSTATE_ALPHATESTENABLE, TRUE);
    RenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    RenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    RenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    DrawPrimitives(m_opaque, true);
    SetStageTexture(1, nullptr);
    DrawMeshes(m_meshOpaque);
    RenderState(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF);
    RenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);

    if (!GetEngineSettings().isLightmap) {
        DrawPrimitives(m_ground, true);
    } else if (g_twoStageLightmap) {
        StageState(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
        std::sort(m_lightmapGround.begin(), m_lightmapGround.end(), ByTexturePair);
        for (CLightmapPrimitive* p : m_lightmapGround) {
            SetStageTexture(0, p->m_texture0);
            SetStageTexture(1, p->m_texture1);
            p->Draw(*m_device);
        }
        StageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    } else {
        DrawPrimitives(m_ground, true);
        StageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        StageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        RenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
        RenderState(D3DRENDERSTATE_ALPHAREF, 1);
        RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
        RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_SRCALPHA);
        DrawPrimitives(m_lightmapLayer, true);
        StageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        StageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        RenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
        RenderState(D3DRENDERSTATE_ALPHAREF, 0xCF);
    }

    RenderState(D3DRENDERSTATE_AMBIENT, 0);
    RenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    RenderState(D3DRENDERSTATE_ALPHAREF, 1);
    RenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawDepthList(m_alphaZ, true);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawDepthList(m_addZ, true);
    RenderState(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawDepthList(m_alpha, true);
    DrawMeshes(m_meshBlended);
    RenderState(D3DRENDERSTATE_FOGENABLE, FALSE);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawDepthList(m_add, true);
    for (CRenderPrimitive* p : m_custom) {
        SetStageTexture(0, p->m_texture);
        SetStatesByType(p->m_stateType);
        RenderState(D3DRENDERSTATE_SRCBLEND, p->m_srcBlend);
        RenderState(D3DRENDERSTATE_DESTBLEND, p->m_destBlend);
        p->Draw(*m_device);
    }
    RenderState(D3DRENDERSTATE_ZENABLE, FALSE);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawDepthList(m_overlayAlpha, false);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawDepthList(m_overlayAdd, true);
    RenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    StageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
}

namespace {

struct StageOps {
    DWORD colorOp, colorArg1, colorArg2;
    DWORD alphaOp, alphaArg1, alphaArg2;  // 0: argument not set
};

constexpr DWORD T = D3DTA_TEXTURE, D = D3DTA_DIFFUSE, Cur = D3DTA_CURRENT;
constexpr DWORD Tc = D3DTA_TEXTURE | D3DTA_COMPLEMENT, Ta = D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE;
constexpr DWORD kUnset = 0xFFFFFFFF;

// Stage 0 and stage 1 of the sixteen custom-blend combinations.
constexpr StageOps kStage0[16] = {
    {D3DTOP_MODULATE, T, D, D3DTOP_MODULATE, T, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_ADD, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_BLENDTEXTUREALPHA, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, Tc, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_SELECTARG1, T, kUnset, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_ADD, T, D, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
    {D3DTOP_MODULATE, T, D, D3DTOP_SELECTARG2, kUnset, D},
};
constexpr StageOps kOff = {D3DTOP_DISABLE, kUnset, kUnset, D3DTOP_DISABLE, kUnset, kUnset};
constexpr StageOps kStage1[16] = {
    kOff, kOff, kOff, kOff, kOff,
    {D3DTOP_MODULATE, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, Tc, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, Ta, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_ADD, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_BLENDTEXTUREALPHA, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_BLENDDIFFUSEALPHA, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_ADD, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_ADD, Tc, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_MODULATE2X, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
    {D3DTOP_ADDSIGNED, T, Cur, D3DTOP_SELECTARG1, T, kUnset},
};

}  // namespace

void CRenderer::SetStatesByType(int type) {
    if (!m_device || type < 0 || type > 15) return;
    auto apply = [this](DWORD stage, const StageOps& s) {
        StageState(stage, D3DTSS_COLOROP, s.colorOp);
        if (s.colorArg1 != kUnset) StageState(stage, D3DTSS_COLORARG1, s.colorArg1);
        if (s.colorArg2 != kUnset) StageState(stage, D3DTSS_COLORARG2, s.colorArg2);
        StageState(stage, D3DTSS_ALPHAOP, s.alphaOp);
        if (s.alphaArg1 != kUnset) StageState(stage, D3DTSS_ALPHAARG1, s.alphaArg1);
        if (s.alphaArg2 != kUnset) StageState(stage, D3DTSS_ALPHAARG2, s.alphaArg2);
    };
    StageState(0, D3DTSS_TEXCOORDINDEX, 0);
    apply(0, kStage0[type]);
    if (type >= 5) StageState(1, D3DTSS_TEXCOORDINDEX, 1);
    apply(1, kStage1[type]);
}
