/*
 * Checks the renderer's lists, state changes, pools, projection and primitive copies, mostly
 * through the recording device. The usual path is to take quads from the renderer's pool, add them
 * to lists by flags, call DrawScene, then look up positions in the device's calls and drawn
 * vectors. Several tests depend on the global lightmap settings, so they set them before drawing,
 * and those that turn lightmaps on turn them off again at the end. The last test runs on a real
 * device window and reads back the pixels shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "engine/EngineSettings.h"
#include "engine/device/3dDeviceDx.h"
#include "engine/device/Texture.h"
#include "engine/render/Renderer.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/engine/RecordingDevice.h"

namespace {

// A texture with a made-up surface identity, never touched.
class FakeTexture : public CTexture {
public:
    explicit FakeTexture(std::uintptr_t id) : CTexture(4, 4, reinterpret_cast<IDirectDrawSurface7*>(id)) {}
    // The surface is a made-up number, so it is cleared before the base destructor runs and could
    // use it as a real object.
    ~FakeTexture() override { m_surface = nullptr; }
    // As a reload does: the object stays, the surface is new.
    void NewSurface(std::uintptr_t id) { m_surface = reinterpret_cast<IDirectDrawSurface7*>(id); }
};

struct Frame {
    // Must stay declared before renderer, whose initialiser takes this pointer.
    RecordingDevice* device = new RecordingDevice;
    CRenderer renderer{PF_8888, device};
    Frame() { renderer.SetScreenSize(640, 480); }

    // Builds a pool quad with every position at zero, so that just the rhw values matter: vertex 0
    // gets rhw0 and the other three get rhw1. The pool starts again after DrawScene, so a later
    // frame needs newly allocated quads.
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
    // How many call lines equal text.
    long Count(const std::string& text) const {
        return static_cast<long>(std::count(device->calls.begin(), device->calls.end(), text));
    }
    // The call lines from index from up to (not including) the first equal to end.
    std::vector<std::string> Between(long from, const std::string& end) const {
        const long to = Find(end, from);
        return {device->calls.begin() + from, device->calls.begin() + (to < 0 ? from : to)};
    }
    // Gives a position in drawn, not in calls: it counts pointer draws and leaves out state
    // changes. -1 means the vertices were never drawn.
    long DrawIndex(const void* vertices) const {
        const auto& d = device->drawn;
        auto it = std::find(d.begin(), d.end(), vertices);
        return it == d.end() ? -1 : static_cast<long>(it - d.begin());
    }
};

// Builds the same text the recording device logs, so that expected lines can use the state names
// instead of numbers.
std::string Rs(RenderStateId s, std::uint32_t v) { return "rs " + std::to_string(s) + " " + std::to_string(v); }
std::string Tss(unsigned stage, StageStateId t, std::uint32_t v) {
    return "tss " + std::to_string(stage) + " " + std::to_string(t) + " " + std::to_string(v);
}

TEST(RenderLists, FlagsChooseTheList) {
    // The mixed values show which bit wins: 0x0801 goes to the alpha list despite 0x0800, 0x1800
    // to the ground list despite 0x1000, 0x0301 to the depth-writing list despite 0x0200, and
    // 0x0305 to the custom list because of 0x0004.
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
        // One renderer serves all cases and several cases share a list, so the check is for growth
        // by one, not for a size of one.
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
    // The key is the mean of two vertices, (0.2 + 0.4) / 2 = 0.3; a mean of all four would give
    // 0.35. The plain alpha list takes vertex 0 alone, hence 0.2 below.
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ALPHA_ZWRITE)->front().key, 0.3f);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ALPHA)->front().key, 0.2f);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ADD)->front().key, 0.3f);
}

TEST(RenderStates, EmptyFrameRunsTheFixedSequence) {
    // With lightmaps on, the ground passes can add stage and blend changes of their own, which
    // would break the exact list below.
    GetEngineSettings().isLightmap = 0;
    Frame f;
    ASSERT_TRUE(f.renderer.DrawScene());
    // The blended part runs in three rounds: with depth writes, with writes off, and with the
    // depth test off. Each round sets the alpha blend pair, then the additive pair, even when its
    // lists are empty. The alpha pair is set once more before the end. No transform lines appear
    // because SetFog was not called.
    const std::vector<std::string> expected = {
        "begin",
        Tss(0, STAGE_MIPFILTER, MIP_LINEAR),
        Tss(0, STAGE_COLOROP, OP_MODULATE), Tss(0, STAGE_ALPHAOP, OP_MODULATE),
        Tss(1, STAGE_COLOROP, OP_DISABLE), Tss(1, STAGE_ALPHAOP, OP_DISABLE),
        Rs(RS_FOGENABLE, 0), Rs(RS_ALPHAREF, 207), Rs(RS_ALPHATESTENABLE, 1),
        Rs(RS_ALPHABLENDENABLE, 0), Rs(RS_ZENABLE, 1), Rs(RS_ZWRITEENABLE, 1),
        Rs(RS_AMBIENT, 0xFFFFFFFF), Rs(RS_CULLMODE, CULL_CW),
        Rs(RS_AMBIENT, 0), Rs(RS_CULLMODE, CULL_NONE), Rs(RS_ALPHAREF, 1),
        Rs(RS_ALPHABLENDENABLE, 1), Rs(RS_SRCBLEND, BLEND_SRCALPHA),
        Rs(RS_DESTBLEND, BLEND_INVSRCALPHA),
        Rs(RS_SRCBLEND, BLEND_ONE), Rs(RS_DESTBLEND, BLEND_ONE),
        Rs(RS_ZWRITEENABLE, 0), Rs(RS_SRCBLEND, BLEND_SRCALPHA),
        Rs(RS_DESTBLEND, BLEND_INVSRCALPHA),
        Rs(RS_FOGENABLE, 0), Rs(RS_SRCBLEND, BLEND_ONE),
        Rs(RS_DESTBLEND, BLEND_ONE),
        Rs(RS_ZENABLE, 0), Rs(RS_SRCBLEND, BLEND_SRCALPHA),
        Rs(RS_DESTBLEND, BLEND_INVSRCALPHA),
        Rs(RS_SRCBLEND, BLEND_ONE), Rs(RS_DESTBLEND, BLEND_ONE),
        Rs(RS_SRCBLEND, BLEND_SRCALPHA), Rs(RS_DESTBLEND, BLEND_INVSRCALPHA),
        Tss(0, STAGE_MIPFILTER, MIP_NONE),
        "end",
    };
    EXPECT_EQ(f.device->calls, expected);
}

TEST(RenderStates, ListsDrawInTheirPlaceAndOrder) {
    GetEngineSettings().isLightmap = 0;
    Frame f;
    FakeTexture a(0x100), b(0x200);
    // The overlays are submitted with rhw 0.9 before 0.1. A sort from far to near would swap them,
    // so keeping this order proves that overlays are not sorted.
    CRenderPrimitive* overlayFirst = f.Quad(0.9f, 0.9f);
    CRenderPrimitive* overlaySecond = f.Quad(0.1f, 0.1f);
    CRenderPrimitive* nearQuad = f.Quad(0.9f, 0.9f);
    CRenderPrimitive* farQuad = f.Quad(0.1f, 0.1f);
    CRenderPrimitive* opaque1 = f.Quad(0.5f, 0.5f, &b);
    CRenderPrimitive* opaque2 = f.Quad(0.5f, 0.5f, &a);
    CRenderPrimitive* opaque3 = f.Quad(0.5f, 0.5f, &b);
    CRenderPrimitive* custom = f.Quad(0.5f, 0.5f);
    // SetStatesByType makes no device call for type 20, so the custom quad's blend factors are the
    // state it brings itself.
    custom->m_stateType = 20;
    custom->m_srcBlend = BLEND_DESTCOLOR;
    f.renderer.AddPrimitive(overlayFirst, 0x201);
    f.renderer.AddPrimitive(overlaySecond, 0x201);
    // The near quad goes in first, so drawing the far one first can come only from sorting: a
    // smaller rhw means a greater distance.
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
    EXPECT_NE(f.Find(Rs(RS_SRCBLEND, BLEND_DESTCOLOR)), -1);
    // Overlays in submission order, after the depth test is off.
    EXPECT_EQ(f.DrawIndex(farQuad->m_vertices), 3);
    EXPECT_EQ(f.DrawIndex(overlayFirst->m_vertices), 6);
    EXPECT_EQ(f.DrawIndex(overlaySecond->m_vertices), 7);
    const long zOff = f.Find(Rs(RS_ZENABLE, 0));
    long draws = 0, lastDraw = -1;
    // Finds the call index of the seventh plain draw. That is position 6 in drawn, the first
    // overlay, which must come after the depth test is switched off.
    for (long i = 0; i < static_cast<long>(f.device->calls.size()); ++i)
        if (f.device->calls[i].rfind("draw ", 0) == 0 && ++draws == 7) lastDraw = i;
    EXPECT_GT(lastDraw, zOff);
    // Every list is empty afterwards and the pools start again.
    for (int l = RL_OPAQUE; l < RL_NONE; ++l) EXPECT_EQ(f.renderer.ListSize(static_cast<RenderListId>(l)), 0u);
    // The first quad taken in this frame comes back, so the pool restarts at its first record.
    EXPECT_EQ(f.renderer.AllocQuad(), overlayFirst);
}

TEST(RenderStates, TwoStageLightmapsSkipTheGroundList) {
    GetEngineSettings().isLightmap = 1;
    // Both globals must be set: with lightmaps on but no two-stage support, the ground list is
    // drawn after all.
    g_twoStageLightmap = 1;
    Frame f;
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), 0x0800);
    CLightmapPrimitive* lm = f.renderer.AllocGroundQuad();
    lm->InitQuad();
    f.renderer.AddLightmapPrimitive(lm, 0);
    f.renderer.AddLightmapPrimitive(f.renderer.AllocGroundQuad(), 1);  // spare: never drawn
    ASSERT_TRUE(f.renderer.DrawScene());
    // A single pointer in drawn also proves that the 0x0800 quad was left out.
    const std::vector<const void*> drawn = {lm->m_vertices};
    EXPECT_EQ(f.device->drawn, drawn);
    EXPECT_NE(f.Find("draw 5 708 4"), -1);
    const long on = f.Find(Tss(1, STAGE_COLOROP, OP_MODULATEALPHA_ADDCOLOR));
    EXPECT_LT(on, f.Find("draw 5 708 4"));
    // The search starts at on because stage 1 is also disabled at the start of the frame, and that
    // earlier line would be found first.
    EXPECT_LT(f.Find("draw 5 708 4"), f.Find(Tss(1, STAGE_COLOROP, OP_DISABLE), on));
    GetEngineSettings().isLightmap = 0;
}

TEST(RenderStates, FailedBeginSceneDropsTheFrame) {
    Frame f;
    f.device->beginResult = false;
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), 0);
    EXPECT_FALSE(f.renderer.DrawScene());
    // A failed begin still empties the lists, so the primitives do not pile up into the next
    // frame. The single "begin" line shows that EndScene is not called either.
    EXPECT_EQ(f.renderer.ListSize(RL_OPAQUE), 0u);
    EXPECT_EQ(f.device->calls, std::vector<std::string>{"begin"});
}

// The stage states a state type sets, as "stage state" -> value.
using StageStates = std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>;

StageStates StatesSet(const std::vector<std::string>& calls) {
    StageStates set;
    for (const std::string& line : calls) {
        std::istringstream in(line);
        std::string word;
        std::uint32_t stage = 0, type = 0, value = 0;
        // A line needs a word and three numbers to parse, which drops lines such as "rs 28 1"; the
        // word test drops draws. A state set twice keeps its last value here, so callers compare
        // the number of lines as well.
        if (in >> word >> stage >> type >> value && word == "tss") set[{stage, type}] = value;
    }
    return set;
}

TEST(RenderStates, EveryStateTypeSetsItsStagesAndNoOtherArgument) {
    // None is a marker in the table, not a value to send. SELECTARG1 and SELECTARG2 use one
    // argument each, so the other one is None and must stay unset.
    constexpr std::uint32_t T = ARG_TEXTURE, D = ARG_DIFFUSE, C = ARG_CURRENT, None = 0xFFFFFFFF;
    constexpr std::uint32_t Tc = ARG_TEXTURE | ARG_COMPLEMENT, Ta = ARG_TEXTURE | ARG_ALPHAREPLICATE;
    // Operation and arguments, None where an argument is not set; stage 1 is
    // off for types 0 to 4 and then sets neither arguments nor its coordinate index.
    struct Stage {
        std::uint32_t colourOp, colour1, colour2, alphaOp, alpha1, alpha2;
    };
    constexpr Stage Off = {OP_DISABLE, None, None, OP_DISABLE, None, None};
    const struct Case {
        Stage s0, s1;
    } types[16] = {
        {{OP_MODULATE, T, D, OP_MODULATE, T, D}, Off},
        {{OP_MODULATE, T, D, OP_SELECTARG1, T, None}, Off},
        {{OP_MODULATE, T, D, OP_SELECTARG1, T, None}, Off},
        {{OP_ADD, T, D, OP_SELECTARG2, None, D}, Off},
        {{OP_BLENDTEXTUREALPHA, T, D, OP_SELECTARG2, None, D}, Off},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D}, {OP_MODULATE, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, Tc, D, OP_SELECTARG2, None, D}, {OP_MODULATE, Tc, C, OP_SELECTARG1, T, None}},
        {{OP_SELECTARG1, T, None, OP_SELECTARG1, T, None}, {OP_MODULATE, Ta, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG1, T, None}, {OP_ADD, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D},
         {OP_BLENDTEXTUREALPHA, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D},
         {OP_BLENDDIFFUSEALPHA, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D}, {OP_ADD, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D}, {OP_ADD, Tc, C, OP_SELECTARG1, T, None}},
        {{OP_ADD, T, D, OP_SELECTARG1, T, None}, {OP_MODULATE, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D}, {OP_MODULATE2X, T, C, OP_SELECTARG1, T, None}},
        {{OP_MODULATE, T, D, OP_SELECTARG2, None, D}, {OP_ADDSIGNED, T, C, OP_SELECTARG1, T, None}},
    };
    for (int type = 0; type < 16; ++type) {
        SCOPED_TRACE(type);
        StageStates want;
        // Adds one stage's expected settings to want and skips the None entries, so an argument
        // that the renderer sets needlessly shows up as a difference between the maps.
        auto add = [&want](std::uint32_t stage, const Stage& s) {
            const std::pair<StageStateId, std::uint32_t> states[] = {
                {STAGE_COLOROP, s.colourOp}, {STAGE_COLORARG1, s.colour1}, {STAGE_COLORARG2, s.colour2},
                {STAGE_ALPHAOP, s.alphaOp},  {STAGE_ALPHAARG1, s.alpha1},  {STAGE_ALPHAARG2, s.alpha2},
            };
            for (const auto& st : states)
                if (st.second != None) want[{stage, st.first}] = st.second;
        };
        want[{0, STAGE_TEXCOORDINDEX}] = 0;
        add(0, types[type].s0);
        // From type 5 on, stage 1 is in use and reads the second set of texture coordinates.
        if (type >= 5) want[{1, STAGE_TEXCOORDINDEX}] = 1;
        add(1, types[type].s1);
        // A new renderer and device for each type, so that no state or line from the previous type
        // can affect the comparison.
        Frame f;
        f.renderer.SetStatesByType(type);
        EXPECT_EQ(StatesSet(f.device->calls), want);
        // The map hides repeated settings and the count does not. Type 0 needs 1 + 6 + 2 = 9
        // lines; type 5 needs 1 + 5 + 1 + 5 = 12.
        EXPECT_EQ(f.device->calls.size(), want.size());  // each state once
    }
    // Values just outside 0 to 15, and 20, must leave the device untouched.
    for (int type : {-1, 16, 20}) {
        Frame f;
        f.renderer.SetStatesByType(type);
        EXPECT_TRUE(f.device->calls.empty()) << type;
    }
}

TEST(RendererPools, VertexRunsStayValidWhenTheArrayGrows) {
    Frame f;
    TLVertex* first = f.renderer.AllocVertices(10);
    first[3].x = 42.0f;
    // The large run makes the storage grow. The value written through first beforehand must still
    // be readable through the same pointer, since primitives hold such pointers until the scene is
    // drawn.
    TLVertex* big = f.renderer.AllocVertices(50000);
    ASSERT_NE(big, nullptr);
    big[49999].y = 7.0f;
    EXPECT_EQ(first[3].x, 42.0f);
    EXPECT_EQ(big[0].specular, kNoFogSpecular);
    CRenderPrimitive* p = f.renderer.AllocPrimitive();
    f.renderer.ClearRenderLists();
    EXPECT_EQ(f.renderer.AllocPrimitive(), p);
    // 60000 is more than both earlier runs together, 50010, so this request cannot fit in what was
    // used before. Its vertices must still start with the no-fog specular value.
    EXPECT_EQ(f.renderer.AllocVertices(60000)[0].specular, kNoFogSpecular);
}

TEST(RendererProjection, DepthRangeCentreAndPickRay) {
    Frame f;
    C3dMatrix view;  // identity: view space is world space
    TLVertex v{};
    f.renderer.ProjectVertex({0, 0, 10}, view, v);
    // Depth 10 maps to z = 0 and depth 1500 to z = 1. A point straight ahead lands at half of 640
    // x 480, which is 320, 240.
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.x, 320.0f);
    EXPECT_FLOAT_EQ(v.y, 240.0f);
    f.renderer.ProjectVertex({0, 0, 1500}, view, v);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    // The two conversions must undo each other; rhw 0.01 stands for a depth of 100.
    EXPECT_NEAR(CRenderer::RhwFromDepth(CRenderer::DepthFromRhw(0.01f)), 0.01f, 1e-6f);

    // A point projected and picked again lies on the ray.
    float sx, sy, rhw;
    const C3dVector world{30, -20, 200};
    f.renderer.ProjectPoint(world, view, sx, sy, rhw);
    C3dRay ray;
    f.renderer.BuildPickRay(sx, sy, {0, 0, 0}, view, ray);
    // The distance is squared, so the limit allows the ray to miss the point by about 0.03 units.
    EXPECT_LT(DistanceSqToRay(ray, world), 1e-3f);
}

TEST(RenderPrimitives, FogFactorAndQuadCopies) {
    // Depth becomes a fraction of the range 10 to 1500, and alpha falls from 255 at start to 0 at
    // end. A fraction of 0.75 between 0.5 and 1 is halfway: 127.5, cut to 127. Depths 5 and 5000
    // lie outside the range and are clamped. An equal start and end must work too.
    struct Case {
        float depth, start, end;
        std::uint32_t alpha;
    } cases[] = {
        {10, 0, 0, 255}, {1500, 0, 0, 0}, {10 + 0.75f * 1490, 0.5f, 1, 127}, {5000, 0, 1, 0}, {5, 0.2f, 0.8f, 255},
    };
    // The function takes rhw, hence the reciprocal of the depth, and returns the factor in the top
    // byte: 127 becomes 0x7F000000.
    for (const Case& c : cases) EXPECT_EQ(ComputeFogFactor(1.0f / c.depth, c.start, c.end), c.alpha << 24) << c.depth;

    CRenderPrimitive a, b;
    a.InitQuad();
    a.m_quad[2].x = 5;
    b.CopyQuad(a);
    b.m_quad[2].x = 9;
    // The copy has its own vertices: changing b leaves a alone, and b points at its own array, not
    // at the one in a.
    EXPECT_EQ(a.m_quad[2].x, 5);
    EXPECT_EQ(b.m_vertices, b.m_quad);

    RecordingDevice device;
    CRenderPrimitive empty;
    empty.Init();
    // An index count alone must not cause a draw when the primitive has no vertices.
    empty.m_indexCount = 6;
    empty.Draw(device);
    EXPECT_TRUE(device.calls.empty());
}

TEST(RenderStates, GroundListsFollowTheLightmapSwitchAndTheStageCount) {
    // Without lightmaps the tiles are drawn alone, whatever the stage count. With them, two stages
    // draw just the two-texture quad, while one stage draws the tiles and then the layer over
    // them.
    const struct Case {
        int lightmap, twoStage;
        bool tiles, layer, twoTexture;
    } cases[] = {
        {0, 1, true, false, false}, {0, 0, true, false, false}, {1, 1, false, false, true}, {1, 0, true, true, false},
    };
    for (const Case& c : cases) {
        // Shows the case as two digits: 10 means lightmaps on with one stage.
        SCOPED_TRACE(c.lightmap * 10 + c.twoStage);
        GetEngineSettings().isLightmap = c.lightmap;
        g_twoStageLightmap = c.twoStage;
        Frame f;
        FakeTexture tile(0x100), light(0x200);
        CRenderPrimitive* ground = f.Quad(0.5f, 0.5f, &tile);
        CRenderPrimitive* layer = f.Quad(0.5f, 0.5f, &light);
        CLightmapPrimitive* both = f.renderer.AllocGroundQuad();
        both->InitQuad();
        both->m_texture0 = &tile;
        both->m_texture1 = &light;
        f.renderer.AddPrimitive(ground, 0x0800);
        f.renderer.AddPrimitive(layer, 0x1000);
        f.renderer.AddLightmapPrimitive(both, 0);
        ASSERT_TRUE(f.renderer.DrawScene());
        EXPECT_EQ(f.DrawIndex(ground->m_vertices) >= 0, c.tiles);
        EXPECT_EQ(f.DrawIndex(layer->m_vertices) >= 0, c.layer);
        EXPECT_EQ(f.DrawIndex(both->m_vertices) >= 0, c.twoTexture);
        if (c.lightmap && !c.twoStage) {
            // The layer is added onto the tiles: colour = tile x layer alpha + layer colour.
            const long tiles = f.Find("draw 5 452 4");
            // The factors ONE and SRCALPHA keep the tile scaled by the layer's alpha and add the
            // layer's colour: tile 0.8, alpha 0.5 and colour 0.1 give 0.5. The alpha reference
            // drops to 1 for this pass, and the last four lines put the ground states back.
            const std::vector<std::string> expected = {
                Tss(0, STAGE_COLOROP, OP_SELECTARG1), Tss(0, STAGE_ALPHAOP, OP_SELECTARG1),
                Rs(RS_ALPHABLENDENABLE, 1), Rs(RS_ALPHAREF, 1),
                Rs(RS_SRCBLEND, BLEND_ONE), Rs(RS_DESTBLEND, BLEND_SRCALPHA),
                "tex 0 512", "draw 5 452 4",
                Tss(0, STAGE_COLOROP, OP_MODULATE), Tss(0, STAGE_ALPHAOP, OP_MODULATE),
                Rs(RS_ALPHABLENDENABLE, 0), Rs(RS_ALPHAREF, 207),
            };
            // Guards the index tiles - 1 below, and also catches a tile draw that was not found.
            ASSERT_GE(tiles, 1);
            EXPECT_EQ(f.device->calls[tiles - 1], "tex 0 256");
            EXPECT_EQ(f.Between(tiles + 1, Rs(RS_AMBIENT, 0)), expected);
        }
    }
    // The settings are global and outlive this test, so they are put back for the tests that
    // follow.
    GetEngineSettings().isLightmap = 0;
    g_twoStageLightmap = 1;
}

TEST(RenderStates, MeshesDrawWithTheirWorldAfterTheirListsAndTheSpareNever) {
    GetEngineSettings().isLightmap = 0;
    Frame f;
    FakeTexture a(0x100), b(0x200);
    CVertexBuffer buffer;
    buffer.m_buffer = reinterpret_cast<IDirect3DVertexBuffer7*>(0x1000);  // never touched
    CMeshPrimitive opaqueB, opaqueA, blended, spare, empty;
    // All five start out the same; the lines below change one thing in each mesh that needs to
    // differ.
    for (CMeshPrimitive* m : {&opaqueB, &opaqueA, &blended, &spare, &empty}) {
        m->m_buffer = &buffer;
        m->m_vertexCount = 12;
        m->m_texture = &a;
    }
    opaqueB.m_texture = &b;
    opaqueB.m_firstVertex = 24;
    opaqueA.m_world.MakeTranslation(1, 2, 3);
    std::uint16_t indices[6] = {};
    blended.m_indices = indices;
    blended.m_indexCount = 6;
    empty.m_vertexCount = 0;
    // The second argument picks the place: 0 with the opaque list, 1 with the alpha list, 2 for
    // the spare that is never drawn. The mesh with texture b goes in before the one with a, so the
    // reversed draw order proves the sort.
    f.renderer.AddMesh(&opaqueB, 0);
    f.renderer.AddMesh(&opaqueA, 0);
    f.renderer.AddMesh(&empty, 0);
    f.renderer.AddMesh(&blended, 1);
    f.renderer.AddMesh(&spare, 2);
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f, &b), 0);
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f), 0x0001);
    ASSERT_TRUE(f.renderer.DrawScene());

    // By texture, after the opaque list; the world gets the 0, 0, 0, 1 column.
    const long first = f.Find("world 1 2 3 1 / 0 0 0");
    ASSERT_GT(first, f.Find("draw 5 452 4"));
    EXPECT_EQ(f.device->calls[first - 1], "tex 0 256");
    EXPECT_EQ(f.device->calls[first + 1], "drawvb 0 12 0");
    EXPECT_EQ(f.device->calls[first + 2], "tex 0 512");
    EXPECT_EQ(f.device->calls[first + 4], "drawvb 24 12 0");
    EXPECT_LT(first, f.Find(Rs(RS_AMBIENT, 0xFFFFFFFF)));
    // The blended mesh after the alpha list, before the additive states; the indexed form starts at 0.
    const long zWriteOff = f.Find(Rs(RS_ZWRITEENABLE, 0));
    const long indexed = f.Find("drawvb 0 12 6");
    EXPECT_GT(indexed, f.Find("draw 5 452 4", zWriteOff));
    EXPECT_LT(indexed, f.Find(Rs(RS_FOGENABLE, 0), zWriteOff));
    long meshDraws = 0;
    for (const std::string& line : f.device->calls) meshDraws += line.rfind("drawvb", 0) == 0;
    EXPECT_EQ(meshDraws, 3);  // not the empty one, not the spare
}

TEST(RenderStates, FacesDrawTheirThreeVerticesWithTheirOwnBlend) {
    Frame f;
    FakeTexture t(0x300);
    RenderFace face{};
    // Both faces begin with rhw 0.25; the copy then changes vertex 0 alone, and the key of 0.75
    // shows that the plain alpha list reads just that vertex.
    for (TLVertex& v : face.v) v.rhw = 0.25f;
    face.texture = &t;
    face.srcBlend = BLEND_DESTCOLOR;
    face.destBlend = BLEND_ZERO;
    f.renderer.AddFace(&face, 0x0005);
    RenderFace plain = face;
    plain.v[0].rhw = 0.75f;
    f.renderer.AddFace(&plain, 0x0001);
    EXPECT_FLOAT_EQ(f.renderer.DepthList(RL_ALPHA)->front().key, 0.75f);
    ASSERT_EQ(f.renderer.ListSize(RL_CUSTOM), 1u);
    ASSERT_TRUE(f.renderer.DrawScene());
    const long at = f.DrawIndex(face.v);
    ASSERT_GE(at, 0);
    EXPECT_GT(at, f.DrawIndex(plain.v));
    // Both faces log the same draw text. The coordinate index is set with the custom face's state
    // type, so searching from there skips the plain face's draw.
    const long draw = f.Find("draw 4 452 3", f.Find(Tss(0, STAGE_TEXCOORDINDEX, 0)));
    ASSERT_GE(draw, 2);
    EXPECT_EQ(f.device->calls[draw - 2], Rs(RS_SRCBLEND, BLEND_DESTCOLOR));
    EXPECT_EQ(f.device->calls[draw - 1], Rs(RS_DESTBLEND, BLEND_ZERO));
    // 0x300 is 768. The faces share the texture, so the second one needs no new call.
    EXPECT_EQ(f.Count("tex 0 768"), 1);
}

TEST(RenderStates, DirectionalLightPointsAgainstTheGivenDirection) {
    Frame f;
    const float diffuse[3] = {0.5f, 0.25f, 1.0f}, ambient[3] = {0.125f, 0.0f, 2.0f};
    f.renderer.SetDirectionalLight({1, -2, 3}, diffuse, ambient);
    // Each component of the direction changes sign. Colours pass through unclamped, as the ambient
    // blue of 2 shows, with alpha 255 added; specular stays zero. The light is sent at once,
    // without a scene being drawn.
    const std::vector<std::string> expected = {
        "light -1 2 -3 diffuse 0.5 0.25 1 255 ambient 0.125 0 2 255 specular 0 0 0 0"};
    EXPECT_EQ(f.device->calls, expected);
}

TEST(RenderStates, StageTexturesAreComparedByTheSurfaceTheDeviceWasGiven) {
    GetEngineSettings().isLightmap = 0;
    Frame f;
    // The optional lets the test destroy a texture and build another at the same address, which
    // the heap would not guarantee.
    std::optional<FakeTexture> texture(std::in_place, 0x100);
    FakeTexture* first = &*texture;
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f, first), 0);
    ASSERT_TRUE(f.renderer.DrawScene());
    // Reloaded: the same object with a new surface.
    texture->NewSurface(0x200);
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f, first), 0);
    ASSERT_TRUE(f.renderer.DrawScene());
    // A new texture in the freed object's place.
    texture.reset();
    texture.emplace(0x300);
    ASSERT_EQ(&*texture, first);
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f, &*texture), 0);
    // Two objects on one surface need one call.
    FakeTexture twin(0x300);
    f.renderer.AddPrimitive(f.Quad(0.5f, 0.5f, &twin), 0);
    ASSERT_TRUE(f.renderer.DrawScene());
    // The calls of all three frames are still there. Comparing object addresses would miss the
    // second and third surfaces, since the address never changes, and would add a fourth call for
    // the twin.
    std::vector<std::string> set;
    for (const std::string& line : f.device->calls)
        if (line.rfind("tex 0 ", 0) == 0) set.push_back(line);
    const std::vector<std::string> expected = {"tex 0 256", "tex 0 512", "tex 0 768"};
    EXPECT_EQ(set, expected);
}

TEST(RenderPrimitives, CopiesAndAssignmentsTakeOnlyTheFourVertices) {
    FakeTexture t(0x100);
    CRenderPrimitive quad;
    quad.InitQuad();
    quad.m_texture = &t;
    quad.m_quad[2].x = 5;
    // Assigning to a record with its own vertex list keeps that list and its ownership.
    CRenderPrimitive owner;
    // Two triangles take six vertices, so own[5] below is the last one.
    owner.AllocTriangles(2);
    owner.m_vertexCount = 6;
    TLVertex* own = owner.m_vertices;
    own[5].x = 11;
    owner = quad;
    EXPECT_EQ(owner.m_vertices, own);
    EXPECT_TRUE(owner.m_ownsVertices);
    // The texture is not carried over, although the source has one; whoever copies a primitive
    // must set it again.
    EXPECT_EQ(owner.m_texture, nullptr);
    EXPECT_EQ(owner.m_quad[2].x, 5);
    EXPECT_EQ(own[5].x, 11);
    // And assigning the owner to a quad hands over no pointer: each frees only its own.
    CRenderPrimitive other;
    other.InitQuad();
    other = owner;
    // If the pointer were copied, both records would refer to one allocation and the two
    // FreeVertices calls below would free it twice.
    EXPECT_EQ(other.m_vertices, other.m_quad);
    EXPECT_FALSE(other.m_ownsVertices);
    other.FreeVertices();
    EXPECT_EQ(owner.m_vertices, own);
    owner.FreeVertices();

    const CRenderPrimitive copy(quad);
    // The copy must point at its own array; a pointer into the source would dangle once the source
    // is gone.
    EXPECT_EQ(copy.m_vertices, copy.m_quad);
    EXPECT_EQ(copy.m_vertexCount, 4);
    EXPECT_EQ(copy.m_texture, nullptr);
    EXPECT_EQ(copy.m_quad[2].x, 5);
    // Reusing a record as a quad gives back the vertices it allocated.
    CRenderPrimitive reused;
    reused.AllocTriangles(1);
    reused.CopyQuad(quad);
    EXPECT_FALSE(reused.m_ownsVertices);
    EXPECT_EQ(reused.m_vertices, reused.m_quad);

    CLightmapPrimitive ground, target;
    ground.InitQuad();
    ground.m_texture0 = &t;
    // The second texture coordinates are part of the vertex, so they must survive assignment and
    // copying while the textures do not.
    ground.m_quad[1].tu2 = 0.5f;
    target.InitQuad();
    target = ground;
    EXPECT_EQ(target.m_vertices, target.m_quad);
    EXPECT_EQ(target.m_texture0, nullptr);
    EXPECT_EQ(target.m_quad[1].tu2, 0.5f);
    const CLightmapPrimitive groundCopy(ground);
    EXPECT_EQ(groundCopy.m_vertices, groundCopy.m_quad);
    EXPECT_EQ(groundCopy.m_quad[1].tu2, 0.5f);
    EXPECT_EQ(groundCopy.m_texture0, nullptr);
}

// ShowFrame on the real device: the back buffer is noted and presented.
TEST(RendererFrame, ShowFrameNotesTheBackBufferAndPresentsIt) {
    DeviceWindow window;
    ASSERT_EQ(window.Start(320, 240), 0);
    {
        CRenderer renderer(PF_8888, NewD3dRenderDevice(g_3dDevice.GetD3dDevice()));
        renderer.SetScreenSize(320, 240);
        renderer.m_backgroundColour = 0xFF30C060;
        renderer.ClearBackground();
        EXPECT_EQ(renderer.m_backBufferBits, nullptr);
        renderer.ShowFrame(false);
        EXPECT_NE(renderer.m_backBufferBits, nullptr);
        const int bitCount = g_3dDevice.GetScreenFormat().bitCount;
        // Rows may be padded, so the pitch is a lower bound in bytes: 640 at 16 bits per pixel,
        // 1280 at 32.
        EXPECT_GE(renderer.m_backBufferPitch, 320L * bitCount / 8);
        EXPECT_EQ(renderer.m_backBufferDepth, bitCount);
        Readback shown;
        const DeviceRect& screen = g_3dDevice.GetScreenRect();
        // The primary surface is addressed in screen coordinates, so the window's corner is added.
        // Ten pixels in keeps the block clear of the edge.
        ASSERT_TRUE(shown.Read(g_3dDevice.GetPrimary(), screen.left + 10, screen.top + 10, 4, 4));
        // The background colour without its top byte.
        EXPECT_EQ(shown.At(2, 2), 0x30C060u) << std::hex << shown.At(2, 2);

        // The light reaches the device as light 0, enabled.
        const float diffuse[3] = {1, 0.5f, 0}, ambient[3] = {0, 0, 0.25f};
        renderer.SetDirectionalLight({0, 1, 0}, diffuse, ambient);
        D3DLIGHT7 light{};
        BOOL enabled = FALSE;
        ASSERT_EQ(g_3dDevice.GetD3dDevice()->GetLight(0, &light), D3D_OK);
        ASSERT_EQ(g_3dDevice.GetD3dDevice()->GetLightEnable(0, &enabled), D3D_OK);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(light.dltType, D3DLIGHT_DIRECTIONAL);
        // The given direction 0, 1, 0 arrives with its sign changed, as in the recorded light
        // test.
        EXPECT_EQ(light.dvDirection.y, -1.0f);
        EXPECT_EQ(light.dcvDiffuse.g, 0.5f);
        EXPECT_EQ(light.dcvAmbient.a, 255.0f);
    }
    EXPECT_EQ(window.Stop(), 0);
}

}  // namespace
