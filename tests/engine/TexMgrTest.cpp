/*
 * Exercises the global texture cache against a real DirectDraw device: lookup by name, size
 * divided by the detail setting, purging by idle time, reloading in place, and what happens when
 * no surface can be made. The device is started once and shared, while each test gets freshly
 * written pictures and detail 1. Since the cache is global too, it is emptied after each test,
 * which is what lets the tests check absolute counts. The last test follows a reloaded texture
 * through a renderer to the surface bound on the device.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/file/Folder.h"
#include "res/core/ResMgr.h"
#include "tests/engine/DeviceTestAccess.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/FakeClock.h"
#include "tools/writers/PictureWriter.h"

namespace {

// Pictures in data\texture\ of the working folder, and the real device
// (started once for the suite) to make texture surfaces.
class TexMgrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        device = std::make_unique<DeviceWindow>();
        started = device->Start(320, 240);
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(device->Stop(), 0);
        device.reset();
    }
    static std::unique_ptr<DeviceWindow> device;
    static long started;

    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without a device;
        // -1, the value before any start, fails as well.
        ASSERT_EQ(started, 0);
        MakeFolder("data");
        MakeFolder("data\\texture");
        // Opaque black, so that the reload test can tell keyed black from plain black; both sides
        // divide evenly by the details 2 and 4.
        Write("qvt_a.bmp", WriteBmp24(256, 128, std::vector<std::uint32_t>(256 * 128, 0xFF000000)));
        Write("qvt_b.tga", WriteTga(8, 8, std::vector<std::uint32_t>(64, 0x80FFFFFF), 2, 32));
        GetEngineSettings().textureDetail = 1;
    }
    void TearDown() override {
        // Must come while the device is still running, which holds because the device stops only
        // after the suite's last test.
        g_texMgr.DeleteAll();
        std::remove("data\\texture\\qvt_a.bmp");
        std::remove("data\\texture\\qvt_b.tga");
        GetEngineSettings().textureDetail = 1;
    }
    static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = std::string("data\\texture\\") + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

std::unique_ptr<DeviceWindow> TexMgrTest::device;
long TexMgrTest::started = -1;

TEST_F(TexMgrTest, SameNameSameTextureAndCaseMatters) {
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_a.bmp", false), a);
    EXPECT_STREQ(a->m_name, "qvt_a.bmp");
    EXPECT_EQ(a->m_format, TF_1555);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_b.tga", false)->m_format, TF_4444);
    // Windows finds the same file under either spelling, but the cache compares names with case,
    // so a second object is made and counted.
    C3dTexture* upper = g_texMgr.GetTexture("QVT_A.bmp", false);
    EXPECT_NE(upper, a);
    EXPECT_EQ(g_texMgr.GetCount(), 3u);
}

TEST_F(TexMgrTest, DetailDividesTheSizeAndMissingFilesGiveOnePixel) {
    GetEngineSettings().textureDetail = 2;
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    EXPECT_EQ(a->m_width, 128u);
    EXPECT_EQ(a->m_height, 64u);
    C3dTexture* missing = g_texMgr.GetTexture("qvt_missing.bmp", false);
    EXPECT_NE(missing, &g_blankTexture);
    EXPECT_EQ(missing->m_width, 1u);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_missing.bmp", false), missing);
    const std::string tooLong(300, 'x');
    // A name of 304 characters gets the shared blank texture and no entry, so the count below
    // stays at 2.
    EXPECT_EQ(g_texMgr.GetTexture((tooLong + ".bmp").c_str(), false), &g_blankTexture);
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
}

TEST_F(TexMgrTest, PurgeDropsIdleUnlockedTextures) {
    FakeClock clock(100000);
    C3dTexture* idle = g_texMgr.GetTexture("qvt_a.bmp", false);
    C3dTexture* locked = g_texMgr.GetTexture("qvt_b.tga", false);
    locked->Lock();
    clock.Advance(2000);
    C3dTexture* recent = g_texMgr.GetTexture("qvt_missing.bmp", false);
    clock.Advance(14000);  // idle and locked 16 s, recent 14 s
    g_texMgr.Purge();
    // Counted before the lookups below, because asking for a purged name would load it again and
    // hide the loss.
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_missing.bmp", false), recent);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_b.tga", false), locked);
    (void)idle;

    // Neither call removes anything: the first texture is locked and the blank one is shared. Once
    // unlocked, the same texture goes at once, without any idle time.
    g_texMgr.ReleaseTexture(locked);
    g_texMgr.ReleaseTexture(&g_blankTexture);
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
    locked->Unlock();
    g_texMgr.ReleaseTexture(locked);
    EXPECT_EQ(g_texMgr.GetCount(), 1u);
}

TEST_F(TexMgrTest, ReloadKeepsTheObjectsAtTheNewDetail) {
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", true);
    EXPECT_TRUE(a->m_blackIsTransparent);
    ASSERT_NE(a->GetSurface(), nullptr);
    unsigned w = 0;
    EXPECT_EQ(Texels(*a, w)[0], 0);  // black is transparent
    GetEngineSettings().textureDetail = 4;
    g_texMgr.ReloadAll();
    // A cache hit ignores the transparency argument: the reload cleared the flag, and asking with
    // true does not set it again.
    EXPECT_EQ(g_texMgr.GetTexture("qvt_a.bmp", true), a);
    EXPECT_EQ(a->m_width, 64u);
    EXPECT_EQ(a->m_height, 32u);
    EXPECT_FALSE(a->m_blackIsTransparent);
    const std::vector<std::uint16_t> texels = Texels(*a, w);
    ASSERT_EQ(texels.size(), 64u * 32u);
    // In 1-5-5-5 the top bit is alpha, so 0x8000 is black that shows and 0 is black that does not.
    EXPECT_EQ(texels[64 * 32 - 1], 0x8000);  // opaque black
}

// A surface that cannot be made gives the blank texture, which is not cached,
// so the next request tries again.
TEST_F(TexMgrTest, TexturesWithoutSurfaceAreNotCached) {
    // Without the DirectDraw object no surface can be created. The checks up to the swap back are
    // EXPECTs, since an ASSERT would return early and leave the shared device without it for later
    // tests.
    IDirectDraw7* ddraw = C3dDeviceTestAccess::SwapDirectDraw(g_3dDevice, nullptr);
    EXPECT_EQ(CreateTexture(8, 8, TF_1555, nullptr), nullptr);
    const std::uint32_t pixel = 0xFFFFFFFF;
    EXPECT_EQ(CreateTextureFromPixels(1, 1, &pixel, TF_1555, false), nullptr);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_a.bmp", false), &g_blankTexture);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_missing.bmp", false), &g_blankTexture);
    EXPECT_EQ(g_texMgr.GetCount(), 0u);
    C3dDeviceTestAccess::SwapDirectDraw(g_3dDevice, ddraw);
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    EXPECT_NE(a, &g_blankTexture);
    EXPECT_NE(a->GetSurface(), nullptr);
    EXPECT_EQ(g_texMgr.GetCount(), 1u);
}

// The surface on the device's stage 0 after a draw, as the device reports it.
IDirectDrawSurface7* SurfaceOnStage0() {
    IDirectDrawSurface7* surface = nullptr;
    if (FAILED(g_3dDevice.GetD3dDevice()->GetTexture(0, &surface)) || !surface) return nullptr;
    // GetTexture added a reference for the caller. The pointer returned is only good for comparing
    // addresses.
    surface->Release();  // the device still holds it
    return surface;
}

TEST_F(TexMgrTest, AReloadedTextureIsDrawnWithItsNewSurface) {
    CRenderer renderer(PF_8888, NewD3dRenderDevice(g_3dDevice.GetD3dDevice()));
    renderer.SetScreenSize(320, 240);
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    // Allocates a new quad for each frame, so the second draw reaches the reloaded surface only
    // through the unchanged texture object.
    auto draw = [&] {
        CRenderPrimitive* q = renderer.AllocQuad();
        q->InitQuad();
        q->m_texture = a;
        renderer.AddPrimitive(q, 0);
        return renderer.DrawScene();
    };
    ASSERT_TRUE(draw());
    IDirectDrawSurface7* before = a->GetSurface();
    EXPECT_EQ(SurfaceOnStage0(), before);
    GetEngineSettings().textureDetail = 2;
    g_texMgr.ReloadAll();
    // The device still holds the old surface, so the new one has another address.
    ASSERT_NE(a->GetSurface(), before);
    ASSERT_TRUE(draw());
    EXPECT_EQ(SurfaceOnStage0(), a->GetSurface());
    // A bound surface is referenced by the device; clearing the stage drops that reference before
    // the cache is emptied.
    g_3dDevice.GetD3dDevice()->SetTexture(0, nullptr);
}

}  // namespace
