// Starts the real DirectDraw / Direct3D device on a window, draws a frame
// through the renderer, reads it back and leaves a screenshot in the
// artifacts folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/device/3dDeviceDx.h"
#include "engine/device/3dTexture.h"
#include "engine/render/Renderer.h"
#include "platform/jpeg/JpegLayer.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tools/writers/PictureWriter.h"

namespace {

void SaveShot(const Readback& frame) {
    WriteArtifact("device_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
    std::vector<std::uint8_t> bgr(frame.pixels.size() * 3), jpg;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        bgr[i * 3] = frame.pixels[i] & 0xFF;
        bgr[i * 3 + 1] = (frame.pixels[i] >> 8) & 0xFF;
        bgr[i * 3 + 2] = (frame.pixels[i] >> 16) & 0xFF;
    }
    if (JpegEncodeBgr(bgr.data(), frame.width, frame.height, 90, jpg)) WriteArtifact("device_frame.jpg", jpg);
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
        ASSERT_EQ(device.Start(640, 480), 0);
        g_renderer = g_3dDevice.CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);
    }
    void TearDown() override {
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        EXPECT_EQ(device.Stop(), 0);
        EXPECT_EQ(g_3dDevice.GetDirectDraw(), nullptr);
    }
    DeviceWindow device;
};

TEST_F(DeviceFrame, TexturesConvertThinAndTakeSprites) {
    EXPECT_EQ(g_3dDevice.GetScreenFormat().bitCount == 32 ? g_3dDevice.GetScreenFormat().redShift : 16, 16);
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

// A system-memory surface of width x height with the given RGB depth (8: palette indices).
IDirectDrawSurface7* SurfaceOfDepth(int width, int height, DWORD bits) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
    desc.ddpfPixelFormat.dwRGBBitCount = bits;
    if (bits == 8) {
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    } else {
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
        desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
    }
    IDirectDrawSurface7* surface = nullptr;
    if (FAILED(g_3dDevice.GetDirectDraw()->CreateSurface(&desc, &surface, nullptr))) return nullptr;
    return surface;
}

// Every byte of the surface's rows, pitch and all; fill sets them first.
std::vector<std::uint8_t> SurfaceBytes(IDirectDrawSurface7* surface, long& pitch, int fill = -1) {
    std::vector<std::uint8_t> bytes;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return bytes;
    pitch = desc.lPitch;
    auto* p = static_cast<std::uint8_t*>(desc.lpSurface);
    const std::size_t size = static_cast<std::size_t>(desc.lPitch) * desc.dwHeight;
    if (fill >= 0) std::fill(p, p + size, static_cast<std::uint8_t>(fill));
    bytes.assign(p, p + size);
    surface->Unlock(nullptr);
    return bytes;
}

TEST_F(DeviceFrame, PlainUploadsWriteOnlyThePixelsOfTheSurfacesDepth) {
    // 3 x 2 pixels into the top-left corner of 8 x 4 surfaces filled with 0xAB.
    const std::uint32_t pixels[6] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
    for (DWORD bits : {24u, 8u}) {
        SCOPED_TRACE(bits);
        IDirectDrawSurface7* surface = SurfaceOfDepth(8, 4, bits);
        ASSERT_NE(surface, nullptr);
        CTexture plain(8, 4, surface);
        long pitch = 0;
        const std::vector<std::uint8_t> before = SurfaceBytes(surface, pitch, 0xAB);
        ASSERT_FALSE(before.empty());
        plain.Upload(0, 0, 3, 2, pixels, false);
        const std::vector<std::uint8_t> after = SurfaceBytes(surface, pitch);
        std::vector<std::uint8_t> want = before;
        if (bits == 24)
            for (int i = 0; i < 6; ++i) {
                std::uint8_t* texel = want.data() + (i / 3) * pitch + (i % 3) * 3;
                texel[0] = pixels[i] & 0xFF;
                texel[1] = (pixels[i] >> 8) & 0xFF;
                texel[2] = (pixels[i] >> 16) & 0xFF;
            }
        EXPECT_EQ(after, want);  // palette surfaces take no 32-bit pixels
    }
    // Textures write 16- or 32-bit texels only; a surface of another depth taken over gets none.
    for (DWORD bits : {24u, 8u}) {
        SCOPED_TRACE(bits);
        IDirectDrawSurface7* surface = SurfaceOfDepth(8, 4, bits);
        ASSERT_NE(surface, nullptr);
        C3dTexture texture(8, 4, TF_1555, surface);
        long pitch = 0;
        const std::vector<std::uint8_t> before = SurfaceBytes(surface, pitch, 0xAB);
        texture.Upload(0, 0, 3, 2, pixels, false);
        EXPECT_EQ(SurfaceBytes(surface, pitch), before);
    }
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
    ASSERT_TRUE(frame.ReadFrame());
    EXPECT_TRUE(Near(frame.At(0, 305), 0x500040, 4)) << std::hex << frame.At(0, 305);
    EXPECT_TRUE(Near(frame.At(21, 305), 0xF80040, 4)) << std::hex << frame.At(21, 305);
    EXPECT_TRUE(Near(frame.At(22, 305), 0x000000, 4)) << std::hex << frame.At(22, 305);

    g_3dDevice.Clear(0xFF336699);
    g_3dDevice.SaveTarget();
    g_3dDevice.Clear(0xFF000000);
    g_3dDevice.RestoreTarget();
    ASSERT_TRUE(frame.ReadFrame());
    EXPECT_TRUE(Near(frame.At(100, 100), 0x336699, 4)) << std::hex << frame.At(100, 100);
}

// Pixels of a one-texel black and white checker drawn unscaled through the
// renderer with the given texel offsets that show their own texel. The border
// is left out: clamped addressing can make an edge texel whole at any offset.
int TexelExactPixels(C3dTexture& checker, float u, float v) {
    g_texelOffsetU = u;
    g_texelOffsetV = v;
    g_renderer->m_backgroundColour = 0xFF808080;
    g_renderer->ClearBackground();
    checker.DrawRegion(100, 60, 16, 16, 0xFFFFFFFF);
    if (!g_renderer->DrawScene()) return -1;
    Readback frame;
    if (!frame.ReadFrame()) return -1;
    int exact = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) exact += Near(frame.At(100 + x, 60 + y), (x + y) % 2 ? 0xFFFFFF : 0, 16);
    return exact;
}

TEST_F(DeviceFrame, CalibrationFindsTheOffsetThatPutsTexelsOnPixels) {
    const float u = g_texelOffsetU, v = g_texelOffsetV;
    // Candidates step by 1/256 of a texel.
    EXPECT_EQ(u * 256, std::floor(u * 256));
    EXPECT_EQ(v * 256, std::floor(v * 256));
    // Run again from other values: the same offsets come back.
    g_texelOffsetU = g_texelOffsetV = 0.25f;
    ASSERT_TRUE(g_3dDevice.CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, u);
    EXPECT_EQ(g_texelOffsetV, v);

    std::vector<std::uint32_t> pixels(16 * 16);
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = (i % 16 + i / 16) % 2 ? 0xFFFFFFFF : 0xFF000000;
    C3dTexture checker(16, 16, TF_1555);
    ASSERT_NE(checker.GetSurface(), nullptr);
    checker.Upload(0, 0, 16, 16, pixels.data(), false);
    EXPECT_EQ(TexelExactPixels(checker, u, v), 14 * 14);
    // Half a texel away from it every pixel blends two texels.
    EXPECT_EQ(TexelExactPixels(checker, std::fmod(u + 0.5f, 1.0f), v), 0);
    EXPECT_EQ(TexelExactPixels(checker, u, std::fmod(v + 0.5f, 1.0f)), 0);
    g_texelOffsetU = u;
    g_texelOffsetV = v;
}

TEST_F(DeviceFrame, TexturedQuadAndLitTrianglesReachTheFrame) {
    EXPECT_EQ(g_3dDevice.GetWidth(), 640);
    EXPECT_EQ(g_3dDevice.GetHeight(), 480);
    ASSERT_NE(g_3dDevice.GetBackBuffer(), nullptr);
    EXPECT_EQ(g_renderer->GetPixelFormat(), g_3dDevice.GetScreenFormat().bitCount == 32 ? PF_8888 : PF_565);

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
    ASSERT_TRUE(frame.ReadFrame());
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
