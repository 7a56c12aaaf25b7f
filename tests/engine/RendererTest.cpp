#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/Texture.h"
#include "engine/render/Renderer.h"
#include "tests/engine/RecordingDevice.h"

namespace {

// A texture with a made-up surface identity, never touched.
class FakeTexture : public CTexture {
public:
    explicit FakeTexture(std::uintptr_t id) : CTexture(4, 4, reinterpret_cast<IDirectDrawSurface7*>(id)) {}
    ~FakeTexture() override { m_surface = nullptr; }
};

struct Frame {
    RecordingDevice* device = new RecordingDevice;
    CRenderer renderer{PF_8888, device};
    Frame() { renderer.SetScreenSize(640, 480); }

    CRenderPrimitive* Quad(float rhw0, float rhw1, CTexture* texture = nullptr) {
        CRenderPrimitive* q = renderer.AllocQuad();
        q->InitQuad();
        for (int i = 0; i < 4; ++i) q->SetVertexPos(i, 0, 0, 0, i == 0 ? rhw0 : rhw1);
        q->m_texture = texture;
        return q;
    }
    // Index of the first call line equal to text at or after from; -1 if none.
    long Find(const std::string& text, long from = 0) const {
        const auto& c = device->calls;
        auto it = std::find(c.begin() + from, c.end(), text);
        return it == c.end() ? -1 : static_cast<long>(it - c.begin());
    }
    long DrawIndex(const void* vertices) const {
        const auto& d = device->drawn;
        auto it = std::find(d.begin(), d.end(), vertices);
        return it == d.end() ? -1 : static_cast<long>(it - d.begin());
    }
};

std::string Rs(D3DRENDERSTATETYPE s, DWORD v) { return "rs " + std::to_string(s) + " " + std::to_string(v); }
std::string Tss(DWORD stage, D3DTEXTURESTAGESTATETYPE t, DWORD v) {
    return "tss " + std::to_string(stage) + " " + std::to_string(t) + " " + std::to_string(v);
}

TEST(RenderLists, FlagsChooseTheList) {
    struct Case {
        std::uint32_t flags;
        RenderListId list;
    } cases[] = {
        {0x0000, RL_OPAQUE}, {0x0800, RL_GROUND}, {0x1800, RL_GROUND}, {0x1000, RL_LIGHTMAP_LAYER},
        {0x0001, RL_ALPHA}, {0x2001, RL_ALPHA}, {0x0101, RL_ALPHA_ZWRITE}, {0x0301, RL_ALPHA_ZWRITE},
        {0x0201, RL_OVERLAY_ALPHA}, {0x0003, RL_ADD}, {0x0103, RL_ADD_ZWRITE}, {0x0303, RL_ADD_ZWRITE},
        {0x0203, RL_OVERLAY_ADD}, {0x0005, RL_CUSTOM}, {0x0007, RL_CUSTOM}, {0x0305, RL_CUSTOM},
        {0x0801, RL_ALPHA},
    };
    Frame f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(CRenderer::ListForFlags(c.flags), c.list);
        const std::size_t before = f.renderer.ListSize(c.list);
        f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), c.flags);
        EXPECT_EQ(f.renderer.ListSize(c.list), before + 1);
    }
}

TEST(RenderLists, DepthKeyUsesTwoVerticesExceptPlainAlpha) {
    Frame f;
    f.renderer.AddPrimitive(f.Quad(0.2f, 0.4f), 0x0101);
    f.renderer.AddPrimitive(f.Quad(0.2f, 0.4f), 0x0001);
    f.renderer.AddPrimitive(f.Quad(0.2f, 0.4f), 0x0003);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ALPHA_ZWRITE)->front().key, 0.3f);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ALPHA)->front().key, 0.2f);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ADD)->front().key, 0.3f);
}

TEST(RenderStates, EmptyFrameRunsTheFixedSequence) {
    GetEngineSettings().isLightmap = 0;
    Frame f;
    ASSERT_TRUE(f.renderer.DrawScene());
    const std::vector<std::string> expected = {
        "begin",
        Tss(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR),
        Tss(0, D3DTSS_COLOROP, D3DTOP_MODULATE), Tss(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
        Tss(1, D3DTSS_COLOROP, D3DTOP_DISABLE), Tss(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
        Rs(D3DRENDERSTATE_FOGENABLE, 0), Rs(D3DRENDERSTATE_ALPHAREF, 207), Rs(D3DRENDERSTATE_ALPHATESTENABLE, 1),
        Rs(D3DRENDERSTATE_ALPHABLENDENABLE, 0), Rs(D3DRENDERSTATE_ZENABLE, 1), Rs(D3DRENDERSTATE_ZWRITEENABLE, 1),
        Rs(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF), Rs(D3DRENDERSTATE_CULLMODE, D3DCULL_CW),
        Rs(D3DRENDERSTATE_AMBIENT, 0), Rs(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE), Rs(D3DRENDERSTATE_ALPHAREF, 1),
        Rs(D3DRENDERSTATE_ALPHABLENDENABLE, 1), Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA),
        Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA),
        Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE), Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE),
        Rs(D3DRENDERSTATE_ZWRITEENABLE, 0), Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA),
        Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA),
        Rs(D3DRENDERSTATE_FOGENABLE, 0), Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE),
        Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE),
        Rs(D3DRENDERSTATE_ZENABLE, 0), Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA),
        Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA),
        Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE), Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE),
        Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA), Rs(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA),
        Tss(0, D3DTSS_MIPFILTER, D3DTFP_NONE),
        "end",
    };
    EXPECT_EQ(f.device->calls, expected);
}

TEST(RenderStates, ListsDrawInTheirPlaceAndOrder) {
    GetEngineSettings().isLightmap = 0;
    Frame f;
    FakeTexture a(0x100), b(0x200);
    CRenderPrimitive* overlayFirst = f.Quad(0.9f, 0.9f);
    CRenderPrimitive* overlaySecond = f.Quad(0.1f, 0.1f);
    CRenderPrimitive* nearQuad = f.Quad(0.9f, 0.9f);
    CRenderPrimitive* farQuad = f.Quad(0.1f, 0.1f);
    CRenderPrimitive* opaque1 = f.Quad(0.5f, 0.5f, &b);
    CRenderPrimitive* opaque2 = f.Quad(0.5f, 0.5f, &a);
    CRenderPrimitive* opaque3 = f.Quad(0.5f, 0.5f, &b);
    CRenderPrimitive* custom = f.Quad(0.5f, 0.5f);
    custom->m_stateType = 20;
    custom->m_srcBlend = D3DBLEND_DESTCOLOR;
    f.renderer.AddPrimitive(overlayFirst, 0x201);
    f.renderer.AddPrimitive(overlaySecond, 0x201);
    f.renderer.AddPrimitive(nearQuad, 0x001);
    f.renderer.AddPrimitive(farQuad, 0x001);
    f.renderer.AddPrimitive(opaque1, 0);
    f.renderer.AddPrimitive(opaque2, 0);
    f.renderer.AddPrimitive(opaque3, 0);
    f.renderer.AddPrimitive(custom, 0x005);
    ASSERT_TRUE(f.renderer.DrawScene());

    // Opaque by texture, so one texture change per run of equal textures.
    EXPECT_LT(f.DrawIndex(opaque1->m_vertices), 3);
    EXPECT_LT(f.DrawIndex(opaque2->m_vertices), 3);
    EXPECT_EQ(std::count(f.device->calls.begin(), f.device->calls.end(), "tex 0 512"), 1);
    EXPECT_EQ(std::count(f.device->calls.begin(), f.device->calls.end(), "tex 0 256"), 1);
    EXPECT_EQ(std::abs(f.DrawIndex(opaque1->m_vertices) - f.DrawIndex(opaque3->m_vertices)), 1);
    // Blended farQuad to nearQuad, then custom with its own blend and no state change for type 20.
    EXPECT_LT(f.DrawIndex(farQuad->m_vertices), f.DrawIndex(nearQuad->m_vertices));
    EXPECT_LT(f.DrawIndex(nearQuad->m_vertices), f.DrawIndex(custom->m_vertices));
    EXPECT_NE(f.Find(Rs(D3DRENDERSTATE_SRCBLEND, D3DBLEND_DESTCOLOR)), -1);
    // Overlays in submission order, after the depth test is off.
    EXPECT_EQ(f.DrawIndex(farQuad->m_vertices), 3);
    EXPECT_EQ(f.DrawIndex(overlayFirst->m_vertices), 6);
    EXPECT_EQ(f.DrawIndex(overlaySecond->m_vertices), 7);
    const long zOff = f.Find(Rs(D3DRENDERSTATE_ZENABLE, 0));
    long draws = 0, lastDraw = -1;
    for (long i = 0; i < static_cast<long>(f.device->calls.size()); ++i)
        if (f.device->calls[i].rfind("draw ", 0) == 0 && ++draws == 7) lastDraw = i;
    EXPECT_GT(lastDraw, zOff);
    // Every list is empty afterwards and the pools start again.
    for (int l = RL_OPAQUE; l < RL_NONE; ++l) EXPECT_EQ(f.renderer.ListSize(static_cast<RenderListId>(l)), 0u);
    EXPECT_EQ(f.renderer.AllocQuad(), overlayFirst);
}

TEST(RenderStates, TwoStageLightmapsSkipTheGroundList) {
    GetEngineSettings().isLightmap = 1;
    g_twoStageLightmap = 1;
    Frame f;
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), 0x0800);
    CLightmapPrimitive* lm = f.renderer.AllocGroundQuad();
    lm->InitQuad();
    f.renderer.AddLightmapPrimitive(lm, 0);
    f.renderer.AddLightmapPrimitive(f.renderer.AllocGroundQuad(), 1);  // spare: never drawn
    ASSERT_TRUE(f.renderer.DrawScene());
    const std::vector<const void*> drawn = {lm->m_vertices};
    EXPECT_EQ(f.device->drawn, drawn);
    EXPECT_NE(f.Find("draw 5 708 4"), -1);
    const long on = f.Find(Tss(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR));
    EXPECT_LT(on, f.Find("draw 5 708 4"));
    EXPECT_LT(f.Find("draw 5 708 4"), f.Find(Tss(1, D3DTSS_COLOROP, D3DTOP_DISABLE), on));
    GetEngineSettings().isLightmap = 0;
}

TEST(RenderStates, FailedBeginSceneDropsTheFrame) {
    Frame f;
    f.device->beginResult = E_FAIL;
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), 0);
    EXPECT_FALSE(f.renderer.DrawScene());
    EXPECT_EQ(f.renderer.ListSize(RL_OPAQUE), 0u);
    EXPECT_EQ(f.device->calls, std::vector<std::string>{"begin"});
}

TEST(RenderStates, StateTypesSetTheirStages) {
    Frame f;
    f.renderer.SetStatesByType(20);
    EXPECT_TRUE(f.device->calls.empty());
    f.renderer.SetStatesByType(7);
    EXPECT_NE(f.Find(Tss(1, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE)), -1);
    EXPECT_NE(f.Find(Tss(1, D3DTSS_TEXCOORDINDEX, 1)), -1);
    f.device->calls.clear();
    f.renderer.SetStatesByType(3);
    const std::vector<std::string> expected = {
        Tss(0, D3DTSS_TEXCOORDINDEX, 0), Tss(0, D3DTSS_COLOROP, D3DTOP_ADD), Tss(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
        Tss(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE), Tss(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2),
        Tss(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE), Tss(1, D3DTSS_COLOROP, D3DTOP_DISABLE),
        Tss(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
    };
    EXPECT_EQ(f.device->calls, expected);
}

TEST(RendererPools, VertexRunsStayValidWhenTheArrayGrows) {
    Frame f;
    TLVertex* first = f.renderer.AllocVertices(10);
    first[3].x = 42.0f;
    TLVertex* big = f.renderer.AllocVertices(50000);
    ASSERT_NE(big, nullptr);
    big[49999].y = 7.0f;
    EXPECT_EQ(first[3].x, 42.0f);
    EXPECT_EQ(big[0].specular, kNoFogSpecular);
    CRenderPrimitive* p = f.renderer.AllocPrimitive();
    f.renderer.ClearRenderLists();
    EXPECT_EQ(f.renderer.AllocPrimitive(), p);
    EXPECT_EQ(f.renderer.AllocVertices(60000)[0].specular, kNoFogSpecular);
}

TEST(RendererProjection, DepthRangeCentreAndPickRay) {
    Frame f;
    C3dMatrix view;  // identity: view space is world space
    TLVertex v{};
    f.renderer.ProjectVertex({0, 0, 10}, view, v);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.x, 320.0f);
    EXPECT_FLOAT_EQ(v.y, 240.0f);
    f.renderer.ProjectVertex({0, 0, 1500}, view, v);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    EXPECT_NEAR(CRenderer::RhwFromDepth(CRenderer::DepthFromRhw(0.01f)), 0.01f, 1e-6f);

    // A point projected and picked again lies on the ray.
    float sx, sy, rhw;
    const C3dVector world{30, -20, 200};
    f.renderer.ProjectPoint(world, view, sx, sy, rhw);
    C3dRay ray;
    f.renderer.BuildPickRay(sx, sy, {0, 0, 0}, view, ray);
    EXPECT_LT(DistanceSqToRay(ray, world), 1e-3f);
}

TEST(RenderPrimitives, FogFactorAndQuadCopies) {
    struct Case {
        float depth, start, end;
        std::uint32_t alpha;
    } cases[] = {
        {10, 0, 0, 255}, {1500, 0, 0, 0}, {10 + 0.75f * 1490, 0.5f, 1, 127}, {5000, 0, 1, 0}, {5, 0.2f, 0.8f, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(ComputeFogFactor(1.0f / c.depth, c.start, c.end), c.alpha << 24) << c.depth;

    CRenderPrimitive a, b;
    a.InitQuad();
    a.m_quad[2].x = 5;
    b.CopyQuad(a);
    b.m_quad[2].x = 9;
    EXPECT_EQ(a.m_quad[2].x, 5);
    EXPECT_EQ(b.m_vertices, b.m_quad);

    RecordingDevice device;
    CRenderPrimitive empty;
    empty.Init();
    empty.m_indexCount = 6;
    empty.Draw(device);
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
