// A render object's frame as the quads the renderer is handed: edges,
// mirroring, the depth lean of standing and lying sprites, colours and blend
// modes, the pick rectangle and culling; and the ground item's pick box.
#include <memory>

#include "actor/RenderObject.h"
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/device/ActRes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "tests/actor/ActorFixture.h"

namespace {

struct DrawnQuad {
    SpriteQuad quad;
    int blend;
};

std::vector<DrawnQuad> g_quads;

// Records the rectangle an object reports instead of making pick boxes.
struct RectProbe : CRenderObject {
    std::vector<SpriteScreenRect> rects;
    void UpdateScreenRect(const SpriteScreenRect& rect, float x, float y) override {
        rects.push_back(rect);
        SetScreenPos(x, y);
    }
};

class SpriteDrawTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        renderer = std::make_unique<CRenderer>(0, nullptr);
        renderer->SetScreenSize(640, 480);
        g_renderer = renderer.get();
        g_spriteScaleX = 0.2f;
        g_spriteScaleY = 0.1f;
        g_spriteLayerDepth = 0.0001f;
        g_spriteDepthScale = 0.0f;
        SetSpriteQuadSink([](const SpriteQuad& q, const std::uint32_t*, int blend) { g_quads.push_back({q, blend}); });
        g_quads.clear();
        // A 10 x 20 image; clip 0 plain, clip 1 mirrored and half transparent, clip 2 without an image.
        const std::vector<std::uint32_t> palette(256, 0x808080);
        WriteDataFile("qvd_body.spr", WriteSpr(0x201, {{10, 20, std::vector<std::uint8_t>(200, 1)}}, {}, palette));
        ActWriterDoc doc;
        ActWriterMotion motion;
        ActWriterClip a, b, none;
        a.width = b.width = 10;
        a.height = b.height = 20;
        b.x = 30;
        b.flags = 1;
        b.rgba = 0x80FFFFFF;
        none.index = -1;
        motion.clips = {a, b, none};
        doc.actions = {{motion}};
        WriteDataFile("qvd_body.act", WriteAct(doc));
        object.SetSprRes("qvd_body.spr");
        object.SetActRes("qvd_body.act");
        ASSERT_NE(object.GetSprRes(), nullptr);
        view.t2 = 100.0f;  // the object 100 units ahead
    }
    void TearDown() override {
        SetSpriteQuadSink(nullptr);
        g_renderer = nullptr;
    }
    std::unique_ptr<CRenderer> renderer;
    C3dMatrix view;
    RectProbe object;
};

TEST_F(SpriteDrawTest, ClipsBecomeUprightQuadsWithMirrorAndPickRectangle) {
    object.m_pickable = 1;
    object.DrawFrame(view, 0);
    ASSERT_EQ(g_quads.size(), 2u);  // the clip without an image draws nothing
    float sx = 0, sy = 0, rhw = 0;
    renderer->ProjectPoint(object.m_pos, view, sx, sy, rhw);
    const float s = renderer->ScaleToScreen(rhw);
    const CSprClip& clip = object.GetActRes()->GetMotion(0, 0).clips[0];
    const SpriteQuad& q = g_quads[0].quad;
    EXPECT_FLOAT_EQ(q.left, sx + clip.x * s);
    EXPECT_FLOAT_EQ(q.right, sx + (clip.x + 10) * s + 1);
    EXPECT_FLOAT_EQ(q.top, sy + clip.y * s);
    EXPECT_FLOAT_EQ(q.bottom, sy + (clip.y + 20) * s + 1);
    const SpriteQuad& m = g_quads[1].quad;
    EXPECT_GT(m.left, m.right);
    // Mirrored: left = b, right = a + 1; plain: left = a, right = b + 1.
    EXPECT_NEAR(m.left - m.right, q.right - q.left - 2, 1e-3);
    ASSERT_EQ(object.rects.size(), 1u);
    EXPECT_FLOAT_EQ(object.rects[0].minX, q.left);
    EXPECT_FLOAT_EQ(object.rects[0].maxX, m.left);
    EXPECT_FLOAT_EQ(object.rects[0].maxY, q.bottom);
    EXPECT_EQ(object.m_screenX, 320);
    EXPECT_EQ(object.m_screenY, 240);
}

TEST_F(SpriteDrawTest, StandingQuadsLeanTowardTheViewerAndLyingOnesAway) {
    object.DrawFrame(view, 0);
    const SpriteQuad standing = g_quads[0].quad;
    g_quads.clear();
    object.m_isDead = 1;
    object.DrawFrame(view, 0);
    const SpriteQuad lying = g_quads[0].quad;
    float sx = 0, sy = 0, rhw = 0;
    renderer->ProjectPoint(object.m_pos, view, sx, sy, rhw);
    const float step = 3 * g_spriteLayerDepth;
    EXPECT_FLOAT_EQ(standing.topRhw, 1.0f / ((standing.top - sy) * 0.2f + 100.0f) + step);
    EXPECT_FLOAT_EQ(lying.topRhw, 1.0f / (100.0f - (lying.top - sy) * 0.1f) + step);
    // The top of a lying sprite is farther (smaller 1/z) than that of a standing one.
    EXPECT_LT(lying.topRhw, standing.topRhw);
    // Each later clip is a depth step nearer.
    EXPECT_GT(g_quads[1].quad.bottomRhw - lying.bottomRhw, 0.0f);
}

TEST_F(SpriteDrawTest, ColoursAndBlendModes) {
    object.m_color = 0xFF808080;
    object.DrawFrame(view, 0);
    EXPECT_EQ(g_quads[0].quad.color, 0xFF808080u);
    EXPECT_EQ(g_quads[0].blend, 257);
    EXPECT_EQ(g_quads[1].quad.color, 0x80808080u);  // the clip's alpha 0x80 times the colour's 0xFF
    EXPECT_EQ(g_quads[1].blend, 1);
    g_quads.clear();
    object.m_lookFlags = 1;
    object.m_hitFlash = 1;
    object.m_hitColor = 0xFFFFFF00;
    object.DrawFrame(view, 0);
    EXPECT_EQ(g_quads[0].quad.color, 0xFFFFFF00u);
    EXPECT_EQ(g_quads[0].blend, 5);
    g_quads.clear();
    object.m_hitColor = 0xFFFF0000;  // no flash colour
    object.DrawFrame(view, 0);
    EXPECT_EQ(g_quads[0].quad.color, 0xFF808080u);
}

// The turn of look bit 20 (+60 degrees, wrapping) replaces the sway of bit 6; bit 2 has no look
// on a single sprite; bit 3 draws a pulse before each clip.
TEST_F(SpriteDrawTest, LookBitsTurnSwayAndPulse) {
    const struct Case {
        std::uint32_t flags;
        int rotation;
        std::int16_t level;
        float drawnRotation;
        std::vector<int> blends;
    } cases[] = {
        {0, 10, 12, 10, {257, 1}},
        {1u << 2, 10, 12, 10, {257, 1}},
        {1u << 6, 10, 12, 90, {257, 1}},   // 180 - cos 60 x 180
        {1u << 6, 10, 36, 0, {257, 1}},    // a whole turn wraps to 0
        {1u << 6, 10, 37, 0, {257, 1}},    // still from level 37 on
        {1u << 20, 10, 12, 70, {257, 1}},
        {1u << 20, 320, 12, 20, {257, 1}},  // 380 wraps
        {1u << 20 | 1u << 6, 10, 12, 70, {257, 1}},
        {1u << 3, 10, 12, 10, {5, 257, 5, 1}},
        {1u << 0 | 1u << 3, 10, 12, 10, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " level " << c.level);
        object.m_lookFlags = c.flags;
        object.m_rotation = c.rotation;
        object.m_lookLevel = c.level;
        g_quads.clear();
        object.DrawFrame(view, 0);
        std::vector<int> blends;
        for (const DrawnQuad& d : g_quads) {
            blends.push_back(d.blend);
            EXPECT_FLOAT_EQ(d.quad.rotation, c.drawnRotation);
        }
        EXPECT_EQ(blends, c.blends);
    }
}

TEST_F(SpriteDrawTest, PulseOutlineGrowsWithItsCounterBehindTheClip) {
    struct FarHost : FakeActorHost {
        float GetViewDistance() override { return 800.0f; }
    } farHost;
    object.m_lookFlags = 1u << 3;
    object.m_lookPulse = 89;
    object.m_color = 0xFF808080;
    object.DrawFrame(view, 0);
    ASSERT_EQ(g_quads.size(), 4u);
    EXPECT_EQ(object.m_lookPulse, 91);  // one step per drawn clip
    // g = (sin 90 x 1.5 + 5) x 400 / 800 on every side; the mirrored clip stays mirrored.
    const float g = 3.25f;
    for (int i : {0, 2}) {
        const SpriteQuad& pulse = g_quads[static_cast<std::size_t>(i)].quad;
        const SpriteQuad& quad = g_quads[static_cast<std::size_t>(i) + 1].quad;
        const float side = quad.left > quad.right ? -1.0f : 1.0f;
        const float gi = i == 0 ? g : (GetSinByDegree(91) * 1.5f + 5.0f) * 0.5f;
        EXPECT_FLOAT_EQ(pulse.top, quad.top - gi);
        EXPECT_FLOAT_EQ(pulse.bottom, quad.bottom + gi);
        EXPECT_FLOAT_EQ(pulse.left, quad.left - side * gi);
        EXPECT_FLOAT_EQ(pulse.right, quad.right + side * gi);
        EXPECT_FLOAT_EQ(pulse.topRhw, quad.topRhw - 0.00005f);
        EXPECT_FLOAT_EQ(pulse.bottomRhw, quad.bottomRhw - 0.00005f);
        EXPECT_EQ(pulse.color, quad.color);
    }
    EXPECT_GT(g_quads[2].quad.left, g_quads[2].quad.right);
    // Above 180 the counter starts again at 0.
    object.m_lookPulse = 180;
    g_quads.clear();
    object.DrawFrame(view, 0);
    EXPECT_EQ(object.m_lookPulse, 1);
    EXPECT_FLOAT_EQ(g_quads[1].quad.top - g_quads[0].quad.top, 5.0f * 0.5f);
}

TEST_F(SpriteDrawTest, CursorDepthAndOffScreenClips) {
    object.m_isCursor = 1;
    object.m_depthBias = 2;
    object.DrawFrame(view, 0);
    const float k3 = g_spriteLayerDepth;
    EXPECT_FLOAT_EQ(g_quads[1].quad.topRhw, 2 * k3 + 1 * k3 + 0.1f - 20 * k3);
    EXPECT_FLOAT_EQ(g_quads[1].quad.bottomRhw, g_quads[1].quad.topRhw);
    g_quads.clear();
    object.rects.clear();
    object.m_pos.x = 1000.0f;  // far right of the screen
    object.DrawFrame(view, 0);
    EXPECT_TRUE(g_quads.empty());
    EXPECT_TRUE(object.rects.empty());
    EXPECT_GT(object.m_screenX, 640);
}

TEST_F(SpriteDrawTest, HiddenObjectsDrawNothing) {
    object.m_visible = 0;
    object.Render(view);
    EXPECT_TRUE(g_quads.empty());
}

std::vector<ActorPickBox> g_itemBoxes;

TEST_F(ActorTest, GroundItemTossLandsOnTheGroundAndShinesTwoFramesIn92) {
    GroundItemRecord record{};
    std::snprintf(record.m_itemId, sizeof record.m_itemId, "%d", 501);
    record.m_objectId = 7001;
    record.m_x = 4;
    record.m_y = 6;
    record.m_subX = record.m_subY = 8;
    record.m_toss = 1;
    record.m_count = 3;
    host.ground = 2.0f;
    LoadMsgStringTable();
    CGroundItem item;
    item.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&record), 0, 0);
    EXPECT_EQ(item.m_objectId, 7001);
    EXPECT_FLOAT_EQ(item.m_pos.x, 22.5f);
    EXPECT_FLOAT_EQ(item.m_pos.y, -13.0f);
    EXPECT_NE(item.m_itemText.find(" : 3"), std::string::npos) << item.m_itemText;
    float highest = item.m_pos.y;
    int ms = 0;
    while (item.m_falling && ms < 2000) {
        clock.Advance(16);
        ms += 16;
        EXPECT_TRUE(item.OnProcess());
        if (item.m_pos.y < highest) highest = item.m_pos.y;
    }
    EXPECT_FLOAT_EQ(item.m_pos.y, 2.0f);
    EXPECT_LT(highest, -13.0f);  // it rose first
    EXPECT_NEAR(ms, 420, 16);
    clock.Advance(1000);
    item.OnProcess();
    EXPECT_FLOAT_EQ(item.m_pos.y, 2.0f);

    item.m_motionStartTime = NowMs();
    int shining = 0;
    for (int frame = 0; frame < 184; ++frame) {
        item.OnProcess();
        shining += item.m_hitFlash;
        clock.Advance(24);
    }
    EXPECT_EQ(shining, 4);

    g_itemBoxes.clear();
    SetPickBoxSink([](const ActorPickBox& box) { g_itemBoxes.push_back(box); });
    item.UpdateScreenRect({100, 50, 101, 90, 0.5f}, 0, 0);
    SetPickBoxSink(nullptr);
    ASSERT_EQ(g_itemBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(g_itemBoxes[0].right - g_itemBoxes[0].left, 34.0f);
    EXPECT_FLOAT_EQ(g_itemBoxes[0].left + g_itemBoxes[0].right, 201.0f);
    EXPECT_FLOAT_EQ(g_itemBoxes[0].score1, 300.5f);
    EXPECT_EQ(g_itemBoxes[0].job, kGroundItemPickJob);
    EXPECT_EQ(g_itemBoxes[0].id, 7001u);
}

TEST(GroundItemText, MessageTextIsFilledNeverUsedAsAFormat) {
    // A conversion whose value in turn is of another kind stays as written.
    // clang-format off
    const struct {
        const char* format;
        const char* text;
    } cases[] = {{"%s : %d", "Apple : 12"}, {"%d x %s", "%d x Apple"}, {"%s %s %n%x 100%%", "Apple %s %n%x 100%"},
                 {"", ""}, {nullptr, ""}};
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(FillFormat(c.format, {"Apple", 12}), c.text);
}

TEST_F(ActorTest, GroundItemWithoutTossLiesStill) {
    GroundItemRecord record{};
    record.m_x = 1;
    record.m_y = 1;
    host.ground = 5.0f;
    CGroundItem item;
    item.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&record), 0, 0);
    EXPECT_EQ(item.m_falling, 0);
    EXPECT_FLOAT_EQ(item.m_pos.y, 5.0f);
    // Sub-cell 0 lies half a cell toward negative x and z.
    EXPECT_FLOAT_EQ(item.m_pos.x, 5.0f);
}

}  // namespace
