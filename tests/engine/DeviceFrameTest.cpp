// Starts the real DirectDraw / Direct3D device on a window, draws a frame
// through the renderer, reads it back and leaves a screenshot in the
// artifacts folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <direct.h>
#include <memory>

#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/render/Renderer.h"
#include "platform/jpeg/JpegLayer.h"
#include "tools/writers/PictureWriter.h"

namespace {

HWND MakeWindow(int w, int h) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvDeviceFrameTest";
    RegisterClassA(&wc);
    RECT r{0, 0, w, h};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowA("QvDeviceFrameTest", "device frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return hwnd;
}

struct Readback {
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
    int width = 0, height = 0;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

bool ReadFrame(Readback& out) {
    const C3dDevice& d = g_3dDevice;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(d.m_renderTarget->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return false;
    out.width = d.m_width;
    out.height = d.m_height;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const auto* row = static_cast<const std::uint8_t*>(desc.lpSurface) + static_cast<std::size_t>(y) * desc.lPitch;
            const std::uint32_t p = d.m_bitCount == 16 ? reinterpret_cast<const std::uint16_t*>(row)[x]
                                                      : reinterpret_cast<const std::uint32_t*>(row)[x];
            const std::uint32_t r = ((p & d.m_redMask) >> d.m_redShift) << d.m_redLoss;
            const std::uint32_t g = ((p & d.m_greenMask) >> d.m_greenShift) << d.m_greenLoss;
            const std::uint32_t b = ((p & d.m_blueMask) >> d.m_blueShift) << d.m_blueLoss;
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = 0xFF000000 | r << 16 | g << 8 | b;
        }
    d.m_renderTarget->Unlock(nullptr);
    return true;
}

void SaveShot(const Readback& frame) {
    _mkdir("..\\..\\artifacts");
    const auto bmp = WriteBmp24(frame.width, frame.height, frame.pixels);
    if (FILE* f = std::fopen("..\\..\\artifacts\\device_frame.bmp", "wb")) {
        std::fwrite(bmp.data(), 1, bmp.size(), f);
        std::fclose(f);
    }
    std::vector<std::uint8_t> bgr(frame.pixels.size() * 3), jpg;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        bgr[i * 3] = frame.pixels[i] & 0xFF;
        bgr[i * 3 + 1] = (frame.pixels[i] >> 8) & 0xFF;
        bgr[i * 3 + 2] = (frame.pixels[i] >> 16) & 0xFF;
    }
    if (JpegEncodeBgr(bgr.data(), frame.width, frame.height, 90, jpg))
        if (FILE* f = std::fopen("..\\..\\artifacts\\device_frame.jpg", "wb")) {
            std::fwrite(jpg.data(), 1, jpg.size(), f);
            std::fclose(f);
        }
}

bool Near(std::uint32_t got, std::uint32_t want, int tolerance = 24) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// The real device on a 640 x 480 window, with the renderer, for one test.
class DeviceFrame : public ::testing::Test {
protected:
    void SetUp() override {
        window = MakeWindow(640, 480);
        ASSERT_NE(window, nullptr);
        const std::uint8_t zeroGuid[16] = {};
        ASSERT_EQ(g_3dDevice.Init(reinterpret_cast<HWND__*>(window), nullptr, zeroGuid, 640, 480, 32, 0, 6), 0);
        g_renderer = g_3dDevice.CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);
    }
    void TearDown() override {
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        EXPECT_EQ(g_3dDevice.Exit(), 0);
        EXPECT_EQ(g_3dDevice.m_ddraw, nullptr);
        if (window) DestroyWindow(window);
    }
    HWND window = nullptr;
};

// Texels of a 16-bit texture, read back through a lock.
std::vector<std::uint16_t> Texels(CTexture& t, unsigned& width) {
    std::vector<std::uint16_t> out;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(t.GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return out;
    width = desc.dwWidth;
    for (unsigned y = 0; y < desc.dwHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.lpSurface) +
                                                                 static_cast<std::size_t>(y) * desc.lPitch);
        out.insert(out.end(), row, row + desc.dwWidth);
    }
    t.GetSurface()->Unlock(nullptr);
    return out;
}

TEST_F(DeviceFrame, TexturesConvertThinAndTakeSprites) {
    EXPECT_EQ(g_3dDevice.m_bitCount == 32 ? g_3dDevice.m_redShift : 16, 16);
    // A 512 x 512 picture into a 256 x 256 texture takes every second pixel of every second row.
    std::vector<std::uint32_t> big(512 * 512);
    for (int i = 0; i < 512 * 512; ++i) big[i] = 0xFF000000u | (i % 512) << 16 | (i / 512) << 8 | 0xFF;
    big[0] = 0xFFFF00FF;  // opaque magenta: 0
    C3dTexture t(256, 256, TF_1555);
    ASSERT_NE(t.GetSurface(), nullptr);
    t.Upload(0, 0, 512, 512, big.data(), false);
    EXPECT_EQ(t.m_imageWidth, 256u);
    unsigned w = 0;
    std::vector<std::uint16_t> texels = Texels(t, w);
    ASSERT_EQ(w, 256u);
    EXPECT_EQ(texels[0], 0);
    std::uint32_t want = 0;
    ASSERT_TRUE(ConvertTexel(TF_1555, big[(2 * 10) * 512 + 2 * 7], false, want));
    EXPECT_EQ(texels[10 * 256 + 7], want);

    C3dTexture s(16, 16, TF_1555);
    std::uint32_t palette[256] = {};
    palette[5] = 0x8000 | 0x1F;
    palette[7] = 0xFFFF;
    // 3 x 2 image: row 0 = 0 0 5, row 1 = 7 0 0 (the last run crosses no row end here)
    const std::uint8_t encoded[] = {0, 2, 5, 7, 0, 2};
    s.Fill(nullptr, 0xFFFFFF);
    s.UploadSprite(4, 2, 5, 3, 3, 2, encoded, sizeof encoded, palette);
    texels = Texels(s, w);
    auto at = [&](int x, int y) { return texels[static_cast<std::size_t>(y) * w + x]; };
    EXPECT_EQ(at(4, 2), 0);
    EXPECT_EQ(at(6, 2), 0x801F);
    EXPECT_EQ(at(4, 3), 0xFFFF);
    EXPECT_EQ(at(7, 3), 0);   // past the image width, inside the cell
    EXPECT_EQ(at(5, 4), 0);   // past the image height, inside the cell
    EXPECT_NE(at(9, 2), 0);   // outside the cell: the fill stays

    CTexture plain(30, 17);
    EXPECT_EQ(plain.m_width, 32u);
    EXPECT_EQ(plain.m_height, 20u);
}

TEST_F(DeviceFrame, PlainSurfacesClipAndTheSaveSurfaceRestores) {
    // Column i of the picture has red i * 8: drawn at x = -10, screen column 0 shows column 10.
    std::vector<std::uint32_t> columns(32 * 20);
    for (int i = 0; i < 32 * 20; ++i) columns[i] = 0xFF000000u | static_cast<std::uint32_t>((i % 32) * 8) << 16 | 0x40;
    CTexture plain(32, 20);
    ASSERT_NE(plain.GetSurface(), nullptr);
    plain.Upload(0, 0, 32, 20, columns.data(), false);
    g_3dDevice.Clear(0xFF000000);
    plain.DrawRegion(-10, 300, 32, 20, 0);
    Readback frame;
    ASSERT_TRUE(ReadFrame(frame));
    EXPECT_TRUE(Near(frame.At(0, 305), 0x500040, 4)) << std::hex << frame.At(0, 305);
    EXPECT_TRUE(Near(frame.At(21, 305), 0xF80040, 4)) << std::hex << frame.At(21, 305);
    EXPECT_TRUE(Near(frame.At(22, 305), 0x000000, 4)) << std::hex << frame.At(22, 305);

    g_3dDevice.Clear(0xFF336699);
    g_3dDevice.SaveTarget();
    g_3dDevice.Clear(0xFF000000);
    g_3dDevice.RestoreTarget();
    ASSERT_TRUE(ReadFrame(frame));
    EXPECT_TRUE(Near(frame.At(100, 100), 0x336699, 4)) << std::hex << frame.At(100, 100);
}

TEST_F(DeviceFrame, TexturedQuadAndLitTrianglesReachTheFrame) {
    EXPECT_EQ(g_3dDevice.m_width, 640);
    EXPECT_EQ(g_3dDevice.m_height, 480);
    ASSERT_NE(g_3dDevice.m_backBuffer, nullptr);
    EXPECT_EQ(g_renderer->GetPixelFormat(), g_3dDevice.m_bitCount == 32 ? PF_8888 : PF_565);
    EXPECT_GE(g_texelOffsetU, 0.0f);
    EXPECT_LT(g_texelOffsetU, 1.0f);

    // An 8x8-block checker of red and green, drawn scaled 2x at (40, 40).
    std::vector<std::uint32_t> checker(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker[y * 64 + x] = ((x / 8 + y / 8) % 2) ? 0xFF00FF00 : 0xFFFF0000;
    std::unique_ptr<C3dTexture> texture(new C3dTexture(64, 64, TF_1555));
    ASSERT_NE(texture->GetSurface(), nullptr);
    texture->Upload(0, 0, 64, 64, checker.data(), false);

    g_renderer->m_backgroundColour = 0xFF202060;
    g_renderer->ClearBackground();
    texture->DrawImage(40, 40, 128, 128);
    // Two lit triangles: one white-to-blue gradient, one solid yellow.
    TLVertex* v = g_renderer->AllocVertices(6);
    const TLVertex corners[6] = {
        {300, 100, 0.5f, 1, 0xFFFFFFFF, kNoFogSpecular, 0, 0}, {600, 100, 0.5f, 1, 0xFF0000FF, kNoFogSpecular, 0, 0},
        {300, 400, 0.5f, 1, 0xFF0000FF, kNoFogSpecular, 0, 0}, {600, 150, 0.5f, 1, 0xFFFFFF00, kNoFogSpecular, 0, 0},
        {600, 400, 0.5f, 1, 0xFFFFFF00, kNoFogSpecular, 0, 0}, {350, 400, 0.5f, 1, 0xFFFFFF00, kNoFogSpecular, 0, 0},
    };
    for (int i = 0; i < 6; ++i) v[i] = corners[i];
    CRenderPrimitive* list = g_renderer->AllocPrimitive();
    list->SetVertexList(v, 6);
    list->m_texture = nullptr;
    g_renderer->AddPrimitive(list, 0);
    ASSERT_TRUE(g_renderer->DrawScene());

    Readback frame;
    ASSERT_TRUE(ReadFrame(frame));
    SaveShot(frame);
    EXPECT_TRUE(Near(frame.At(620, 20), 0x202060)) << std::hex << frame.At(620, 20);
    EXPECT_TRUE(Near(frame.At(46, 46), 0xFF0000)) << std::hex << frame.At(46, 46);
    EXPECT_TRUE(Near(frame.At(46 + 16, 46), 0x00FF00)) << std::hex << frame.At(62, 46);
    EXPECT_TRUE(Near(frame.At(160, 160), 0xFF0000)) << std::hex << frame.At(160, 160);
    EXPECT_TRUE(Near(frame.At(302, 102), 0xFFFFFF, 40)) << std::hex << frame.At(302, 102);
    EXPECT_TRUE(Near(frame.At(590, 390), 0xFFFF00)) << std::hex << frame.At(590, 390);
    const std::uint32_t mid = frame.At(400, 150);  // between white and blue: blue stays full
    EXPECT_GT(mid & 0xFF, 0xE0u) << std::hex << mid;
    EXPECT_LT((mid >> 16) & 0xFF, 0xF0u) << std::hex << mid;

    g_renderer->ShowFrame(false);
}

}  // namespace
