// Drawing the render lists: the fixed order of the kinds of geometry and the
// device states each relies on. Nothing else changes these states in a frame.
#include <algorithm>
#include <functional>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/Texture.h"
#include "engine/render/Renderer.h"

namespace {

// Smallest key first. Equal keys fall back to the address, so primitives at the same depth keep
// one order for as long as they stay at the same addresses, instead of depending on how the sort
// treats ties.
bool ByDepth(const DepthEntry& a, const DepthEntry& b) {
    if (a.key != b.key) return a.key < b.key;
    return std::less<const CRenderPrimitive*>()(a.primitive, b.primitive);
}

template <typename T>
bool ByTexture(const T* a, const T* b) {
    // The order itself has no meaning; it only brings equal textures together so that
    // SetStageTexture can skip the repeated binds. std::less is used because plain < on unrelated
    // pointers has no guaranteed order.
    return std::less<const CTexture*>()(a->m_texture, b->m_texture);
}

// Groups by the first texture and then by the second, so that a run of primitives sharing both
// binds neither again.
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
    const TextureHandle surface = texture ? texture->GetSurface() : nullptr;
    // Relies on textures being bound only through this method. A direct SetTexture on the device
    // would leave the remembered surface out of step, and a needed bind would be skipped.
    if (m_stageSurface[stage] == surface) return;
    m_device->SetTexture(stage, surface);
    m_stageSurface[stage] = surface;
}

// Sorting reorders the caller's list in place, so it suits only lists whose drawing order does not
// affect the picture, such as those drawn with depth writes and no blending.
void CRenderer::DrawPrimitives(std::vector<CRenderPrimitive*>& list, bool sortByTexture) {
    if (sortByTexture) std::sort(list.begin(), list.end(), ByTexture<CRenderPrimitive>);
    for (CRenderPrimitive* p : list) {
        SetStageTexture(0, p->m_texture);
        p->Draw(*m_device);
    }
}

// Without sort the list order is the drawing order, so later entries cover earlier ones when the
// depth test is off.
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

// Draws solid geometry first, then the ground, then the blended lists, and the overlays last.
// Blending reads what is already on the screen, so moving a blended list ahead of the solid ones
// would change the picture. The lists are sorted in place but not emptied here.
void CRenderer::FlushRenderLists() {
    if (!m_device) return;
    SetupFog();
    StageState(0, STAGE_MIPFILTER, MIP_LINEAR);
    StageState(0, STAGE_COLOROP, OP_MODULATE);
    StageState(0, STAGE_ALPHAOP, OP_MODULATE);
    StageState(1, STAGE_COLOROP, OP_DISABLE);
    StageState(1, STAGE_ALPHAOP, OP_DISABLE);
    // A device that cannot fog pre-transformed vertices draws without fog.
    RenderState(RS_FOGENABLE, m_fogEnabled && m_vertexFog ? 1 : 0);
    // Unblended lists use the alpha reference 0xCF, 207 of 255, and blended ones use 1, so the
    // value must change together with the blending state.
    RenderState(RS_ALPHAREF, 0xCF);
    RenderState(RS_ALPHATESTENABLE, 1);
    RenderState(RS_ALPHABLENDENABLE, 0);
    RenderState(RS_ZENABLE, 1);
    RenderState(RS_ZWRITEENABLE, 1);
    DrawPrimitives(m_opaque, true);
    // Drops a second texture that may still be bound from earlier lightmap or custom drawing.
    SetStageTexture(1, nullptr);
    DrawMeshes(m_meshOpaque);
    // Full ambient light and culling apply to the ground and its lightmaps only; both are undone
    // before the blended lists.
    RenderState(RS_AMBIENT, 0xFFFFFFFF);
    RenderState(RS_CULLMODE, CULL_CW);

    if (!GetEngineSettings().isLightmap) {
        DrawPrimitives(m_ground, true);
    } else if (g_twoStageLightmap) {
        // Adds the first argument's colour to its alpha times the second argument, which joins
        // ground and lightmap in a single pass. The other branch gets the same kind of sum from
        // the blend factors in a second pass.
        StageState(1, STAGE_COLOROP, OP_MODULATEALPHA_ADDCOLOR);
        std::sort(m_lightmapGround.begin(), m_lightmapGround.end(), ByTexturePair);
        for (CLightmapPrimitive* p : m_lightmapGround) {
            SetStageTexture(0, p->m_texture0);
            SetStageTexture(1, p->m_texture1);
            p->Draw(*m_device);
        }
        // Must be switched off again, or stage 1 would go on combining the last lightmap into the
        // lists that follow.
        StageState(1, STAGE_COLOROP, OP_DISABLE);
    } else {
        DrawPrimitives(m_ground, true);
        // The second pass takes the lightmap texture as it is, without the vertex colour.
        StageState(0, STAGE_COLOROP, OP_SELECTARG1);
        StageState(0, STAGE_ALPHAOP, OP_SELECTARG1);
        RenderState(RS_ALPHABLENDENABLE, 1);
        RenderState(RS_ALPHAREF, 1);
        // The result is lightmap colour + screen * lightmap alpha. A lightmap colour of 0.1 with
        // alpha 0.5 over ground of 0.8 gives 0.1 + 0.4 = 0.5.
        RenderState(RS_SRCBLEND, BLEND_ONE);
        RenderState(RS_DESTBLEND, BLEND_SRCALPHA);
        DrawPrimitives(m_lightmapLayer, true);
        // Puts back the stage 0 operations that the lists below count on; they do not set them
        // again themselves.
        StageState(0, STAGE_COLOROP, OP_MODULATE);
        StageState(0, STAGE_ALPHAOP, OP_MODULATE);
        RenderState(RS_ALPHABLENDENABLE, 0);
        RenderState(RS_ALPHAREF, 0xCF);
    }

    RenderState(RS_AMBIENT, 0);
    RenderState(RS_CULLMODE, CULL_NONE);
    RenderState(RS_ALPHAREF, 1);
    RenderState(RS_ALPHABLENDENABLE, 1);
    RenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    RenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DrawDepthList(m_alphaZ, true);
    RenderState(RS_SRCBLEND, BLEND_ONE);
    RenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_addZ, true);
    // From here on depth is still tested but no longer written, so blended primitives are hidden
    // by solid ones but do not hide each other.
    RenderState(RS_ZWRITEENABLE, 0);
    RenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    RenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DrawDepthList(m_alpha, true);
    DrawMeshes(m_meshBlended);
    // Fog stays off until the next flush, so the additive, custom and overlay lists are drawn
    // without it.
    RenderState(RS_FOGENABLE, 0);
    RenderState(RS_SRCBLEND, BLEND_ONE);
    RenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_add, true);
    // Drawn in list order, each with its own stage set-up and blend factors, so neighbours in the
    // list need not share any state.
    for (CRenderPrimitive* p : m_custom) {
        SetStageTexture(0, p->m_texture);
        SetStatesByType(p->m_stateType);
        RenderState(RS_SRCBLEND, p->m_srcBlend);
        RenderState(RS_DESTBLEND, p->m_destBlend);
        p->Draw(*m_device);
    }
    // With the depth test off the overlays cover the scene whatever their depth, and only the
    // drawing order decides what is on top.
    RenderState(RS_ZENABLE, 0);
    RenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    RenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    // Unsorted, so the order in which the list was filled is what layers these primitives.
    DrawDepthList(m_overlayAlpha, false);
    RenderState(RS_SRCBLEND, BLEND_ONE);
    RenderState(RS_DESTBLEND, BLEND_ONE);
    DrawDepthList(m_overlayAdd, true);
    // Leaves ordinary alpha blending and no mip filter behind for whatever is drawn after the
    // flush.
    RenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    RenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    StageState(0, STAGE_MIPFILTER, MIP_NONE);
}

namespace {

struct StageOps {
    std::uint32_t colorOp, colorArg1, colorArg2;
    std::uint32_t alphaOp, alphaArg1, alphaArg2;  // kUnset: argument not set
};

constexpr std::uint32_t T = ARG_TEXTURE, D = ARG_DIFFUSE, Cur = ARG_CURRENT;
// Tc inverts the texture, so 0.25 reads as 0.75; Ta spreads the texture's alpha over all the
// colour channels.
constexpr std::uint32_t Tc = ARG_TEXTURE | ARG_COMPLEMENT, Ta = ARG_TEXTURE | ARG_ALPHAREPLICATE;
// Marks an argument that the chosen operation does not read: OP_SELECTARG1 ignores the second and
// OP_SELECTARG2 the first. The device keeps its old value for it, which then has no effect.
constexpr std::uint32_t kUnset = 0xFFFFFFFF;

// Stage 0 and stage 1 of the sixteen custom-blend combinations.
constexpr StageOps kStage0[16] = {
    {OP_MODULATE, T, D, OP_MODULATE, T, D},
    {OP_MODULATE, T, D, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, T, D, OP_SELECTARG1, T, kUnset},
    {OP_ADD, T, D, OP_SELECTARG2, kUnset, D},
    {OP_BLENDTEXTUREALPHA, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, Tc, D, OP_SELECTARG2, kUnset, D},
    {OP_SELECTARG1, T, kUnset, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, T, D, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_ADD, T, D, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
    {OP_MODULATE, T, D, OP_SELECTARG2, kUnset, D},
};
// A disabled stage ends the texture chain, so types 0 to 4 show the result of stage 0 alone.
constexpr StageOps kOff = {OP_DISABLE, kUnset, kUnset, OP_DISABLE, kUnset, kUnset};
// Types 5 to 15 combine a second texture with Cur, the result of stage 0. In all of them the final
// alpha comes from the second texture, replacing the one stage 0 worked out.
constexpr StageOps kStage1[16] = {
    kOff, kOff, kOff, kOff, kOff,
    {OP_MODULATE, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, Tc, Cur, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, Ta, Cur, OP_SELECTARG1, T, kUnset},
    {OP_ADD, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_BLENDTEXTUREALPHA, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_BLENDDIFFUSEALPHA, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_ADD, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_ADD, Tc, Cur, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_MODULATE2X, T, Cur, OP_SELECTARG1, T, kUnset},
    {OP_ADDSIGNED, T, Cur, OP_SELECTARG1, T, kUnset},
};

}  // namespace

void CRenderer::SetStatesByType(int type) {
    // An unknown type changes nothing, so the states of the previous primitive stay in force. The
    // limit of 15 matches the sixteen rows of both tables.
    if (!m_device || type < 0 || type > 15) return;
    // Type 7 as an example: stage 0 passes the first texture through unchanged, then stage 1
    // multiplies it by the second texture's alpha and takes that alpha as the result's alpha.
    auto apply = [this](unsigned stage, const StageOps& s) {
        StageState(stage, STAGE_COLOROP, s.colorOp);
        if (s.colorArg1 != kUnset) StageState(stage, STAGE_COLORARG1, s.colorArg1);
        if (s.colorArg2 != kUnset) StageState(stage, STAGE_COLORARG2, s.colorArg2);
        StageState(stage, STAGE_ALPHAOP, s.alphaOp);
        if (s.alphaArg1 != kUnset) StageState(stage, STAGE_ALPHAARG1, s.alphaArg1);
        if (s.alphaArg2 != kUnset) StageState(stage, STAGE_ALPHAARG2, s.alphaArg2);
    };
    StageState(0, STAGE_TEXCOORDINDEX, 0);
    apply(0, kStage0[type]);
    // Types from 5 up read their second texture through the second set of coordinates. Below 5 the
    // stage is off, so its index does not matter.
    if (type >= 5) StageState(1, STAGE_TEXCOORDINDEX, 1);
    apply(1, kStage1[type]);
}
