// The render device over Direct3D 7: the renderer's values are Direct3D's own,
// so each call forwards with a cast; the checks below keep the two in step.
#include "engine/render/RenderDevice.h"

#include <cstring>

#include "engine/device/3dDevice.h"
#include "platform/win/Win.h"
#include <d3d.h>

namespace {

// A value that differs stops the build here. Without this check the casts in the class below would
// send a wrong state to the device with no error.
static_assert(RS_ZENABLE == D3DRENDERSTATE_ZENABLE && RS_ZWRITEENABLE == D3DRENDERSTATE_ZWRITEENABLE &&
                  RS_ALPHATESTENABLE == D3DRENDERSTATE_ALPHATESTENABLE && RS_SRCBLEND == D3DRENDERSTATE_SRCBLEND &&
                  RS_DESTBLEND == D3DRENDERSTATE_DESTBLEND && RS_CULLMODE == D3DRENDERSTATE_CULLMODE &&
                  RS_ALPHAREF == D3DRENDERSTATE_ALPHAREF && RS_ALPHABLENDENABLE == D3DRENDERSTATE_ALPHABLENDENABLE &&
                  RS_FOGENABLE == D3DRENDERSTATE_FOGENABLE && RS_AMBIENT == D3DRENDERSTATE_AMBIENT,
              "render states");
static_assert(RS_FOGCOLOR == D3DRENDERSTATE_FOGCOLOR && RS_FOGTABLEMODE == D3DRENDERSTATE_FOGTABLEMODE &&
                  RS_FOGSTART == D3DRENDERSTATE_FOGSTART && RS_FOGEND == D3DRENDERSTATE_FOGEND &&
                  RS_FOGDENSITY == D3DRENDERSTATE_FOGDENSITY && RS_RANGEFOGENABLE == D3DRENDERSTATE_RANGEFOGENABLE &&
                  RS_FOGVERTEXMODE == D3DRENDERSTATE_FOGVERTEXMODE && FOG_NONE == D3DFOG_NONE &&
                  FOG_LINEAR == D3DFOG_LINEAR,
              "fog states");
// These cover the state names passed through SetTextureStageState; the values given with them are
// checked in the next groups.
static_assert(STAGE_COLOROP == D3DTSS_COLOROP && STAGE_COLORARG1 == D3DTSS_COLORARG1 &&
                  STAGE_COLORARG2 == D3DTSS_COLORARG2 && STAGE_ALPHAOP == D3DTSS_ALPHAOP &&
                  STAGE_ALPHAARG1 == D3DTSS_ALPHAARG1 && STAGE_ALPHAARG2 == D3DTSS_ALPHAARG2 &&
                  STAGE_TEXCOORDINDEX == D3DTSS_TEXCOORDINDEX && STAGE_MIPFILTER == D3DTSS_MIPFILTER,
              "stage states");
static_assert(OP_DISABLE == D3DTOP_DISABLE && OP_SELECTARG1 == D3DTOP_SELECTARG1 &&
                  OP_SELECTARG2 == D3DTOP_SELECTARG2 && OP_MODULATE == D3DTOP_MODULATE &&
                  OP_MODULATE2X == D3DTOP_MODULATE2X && OP_ADD == D3DTOP_ADD && OP_ADDSIGNED == D3DTOP_ADDSIGNED &&
                  OP_BLENDDIFFUSEALPHA == D3DTOP_BLENDDIFFUSEALPHA &&
                  OP_BLENDTEXTUREALPHA == D3DTOP_BLENDTEXTUREALPHA &&
                  OP_MODULATEALPHA_ADDCOLOR == D3DTOP_MODULATEALPHA_ADDCOLOR,
              "stage operations");
// The last two are flags combined with a source by OR, so their bits must match as well as the
// plain sources.
static_assert(ARG_DIFFUSE == D3DTA_DIFFUSE && ARG_CURRENT == D3DTA_CURRENT && ARG_TEXTURE == D3DTA_TEXTURE &&
                  ARG_COMPLEMENT == D3DTA_COMPLEMENT && ARG_ALPHAREPLICATE == D3DTA_ALPHAREPLICATE,
              "stage arguments");
static_assert(MIP_NONE == D3DTFP_NONE && MIP_POINT == D3DTFP_POINT && MIP_LINEAR == D3DTFP_LINEAR, "mip filters");
static_assert(CULL_NONE == D3DCULL_NONE && CULL_CW == D3DCULL_CW && CULL_CCW == D3DCULL_CCW, "cull modes");
static_assert(BLEND_ZERO == D3DBLEND_ZERO && BLEND_ONE == D3DBLEND_ONE && BLEND_SRCCOLOR == D3DBLEND_SRCCOLOR &&
                  BLEND_INVSRCCOLOR == D3DBLEND_INVSRCCOLOR && BLEND_SRCALPHA == D3DBLEND_SRCALPHA &&
                  BLEND_INVSRCALPHA == D3DBLEND_INVSRCALPHA && BLEND_DESTALPHA == D3DBLEND_DESTALPHA &&
                  BLEND_INVDESTALPHA == D3DBLEND_INVDESTALPHA && BLEND_DESTCOLOR == D3DBLEND_DESTCOLOR &&
                  BLEND_INVDESTCOLOR == D3DBLEND_INVDESTCOLOR && BLEND_SRCALPHASAT == D3DBLEND_SRCALPHASAT &&
                  BLEND_BOTHSRCALPHA == D3DBLEND_BOTHSRCALPHA && BLEND_BOTHINVSRCALPHA == D3DBLEND_BOTHINVSRCALPHA,
              "blend factors");
static_assert(PRIM_POINTLIST == D3DPT_POINTLIST && PRIM_LINELIST == D3DPT_LINELIST &&
                  PRIM_LINESTRIP == D3DPT_LINESTRIP && PRIM_TRIANGLELIST == D3DPT_TRIANGLELIST &&
                  PRIM_TRIANGLESTRIP == D3DPT_TRIANGLESTRIP && PRIM_TRIANGLEFAN == D3DPT_TRIANGLEFAN,
              "primitive kinds");
// XYZRHW means the vertices are already in screen space, so Direct3D neither transforms nor lights
// them. The sum is 4 + 64 + 128 + 256 = 452.
static_assert(kTLVertexFormat == (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1), "format 452");
// The same vertex with two sets of texture coordinates: 4 + 64 + 128 + 512 = 708.
static_assert(kLightmapVertexFormat == (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2),
              "format 708");

// The inner braces are needed because each member of D3DCOLORVALUE is an anonymous union.
D3DCOLORVALUE Colour(const RenderColour& c) { return D3DCOLORVALUE{{c.r}, {c.g}, {c.b}, {c.a}}; }

// Forwards each call to the device at once and keeps no state of its own, so it filters no
// repeated settings. Failures are reported only by BeginScene and HasVertexFog; the results of the
// other calls are dropped.
class CD3dRenderDevice final : public CRenderDevice {
public:
    explicit CD3dRenderDevice(IDirect3DDevice7* device) : m_d(device) {}
    bool BeginScene() override { return SUCCEEDED(m_d->BeginScene()); }
    void EndScene() override { m_d->EndScene(); }
    void SetRenderState(RenderStateId s, std::uint32_t v) override {
        m_d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s), v);
    }
    void SetTextureStageState(unsigned stage, StageStateId t, std::uint32_t v) override {
        m_d->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(t), v);
    }
    // A null texture unbinds the stage. Direct3D holds its own reference on a bound surface until
    // another takes its place, which CRenderer::SetStageTexture depends on.
    void SetTexture(unsigned stage, TextureHandle texture) override { m_d->SetTexture(stage, texture); }
    // Here count is the number of vertices, not of primitives: two separate triangles in a list
    // need 6. The const_cast is there because Direct3D 7 declares the vertex pointer as non-const.
    void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count) override {
        m_d->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(kind), format, const_cast<void*>(v), count, 0);
    }
    // count is the number of vertices and icount the number of indices. A quad drawn as two
    // triangles passes 4 and 6.
    void DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count,
                              const std::uint16_t* idx, unsigned icount) override {
        m_d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(kind), format, const_cast<void*>(v), count,
                                  const_cast<WORD*>(idx), icount, 0);
    }
    void SetWorldTransform(const RenderMatrix& m) override { Transform(D3DTRANSFORMSTATE_WORLD, m); }
    void SetViewTransform(const RenderMatrix& m) override { Transform(D3DTRANSFORMSTATE_VIEW, m); }
    void SetProjectionTransform(const RenderMatrix& m) override { Transform(D3DTRANSFORMSTATE_PROJECTION, m); }
    // Asks the device on every call, so a caller that needs the answer often should keep it. A
    // failed query counts as no fog.
    bool HasVertexFog() const override {
        D3DDEVICEDESC7 desc{};
        return SUCCEEDED(m_d->GetCaps(&desc)) && (desc.dpcTriCaps.dwRasterCaps & D3DPRASTERCAPS_FOGVERTEX) != 0;
    }
    void DrawPrimitiveVB(const CVertexBuffer& buffer, unsigned first, unsigned count, const std::uint16_t* idx,
                         unsigned icount) override {
        IDirect3DVertexBuffer7* vb = buffer.m_buffer;
        // Null indices or a zero index count select the plain draw. In the indexed draw the vertex
        // range starts at 0 and first plays no part, so the indices must count from the start of
        // the buffer.
        if (idx && icount)
            m_d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, count, const_cast<WORD*>(idx), icount, 0);
        else
            m_d->DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, first, count, 0);
    }
    void SetLight(const DirectionalLight& l) override {
        // Zeroed first, so the fields for position, range and attenuation, which a directional
        // light does not use, hold no stray values.
        D3DLIGHT7 light{};
        light.dltType = D3DLIGHT_DIRECTIONAL;
        light.dcvDiffuse = Colour(l.diffuse);
        light.dcvSpecular = Colour(l.specular);
        light.dcvAmbient = Colour(l.ambient);
        light.dvDirection = D3DVECTOR{{l.direction[0]}, {l.direction[1]}, {l.direction[2]}};
        m_d->SetLight(0, &light);
        // Setting a light does not switch it on in Direct3D 7, hence the second call. Nothing in
        // this class switches it off again.
        m_d->LightEnable(0, TRUE);
    }

private:
    // Copies the matrix because SetTransform takes a non-const pointer. The sixteen floats go over
    // in memory order, so RenderMatrix must use Direct3D's row layout.
    void Transform(D3DTRANSFORMSTATETYPE which, const RenderMatrix& m) {
        D3DMATRIX copy;
        // Guards the memcpy below: if the matrix type grew or changed its element type, the build
        // would stop instead of copying the wrong bytes.
        static_assert(sizeof copy == sizeof m.m, "4 x 4 floats");
        std::memcpy(&copy, m.m, sizeof copy);
        m_d->SetTransform(which, &copy);
    }

    // Held without adding a reference, so the device must outlive this object.
    IDirect3DDevice7* m_d;
};

}  // namespace

// The caller owns the returned object and deletes it through the base class, whose destructor is
// virtual. The Direct3D device itself is not released by that.
CRenderDevice* NewD3dRenderDevice(IDirect3DDevice7* device) {
    return device ? new CD3dRenderDevice(device) : nullptr;
}
