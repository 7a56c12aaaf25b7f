/*
 * Checks decision rules of the 3D device mostly against tables of inputs and expected results:
 * pixel formats, texture sizes, palette and texel conversion, the depth buffer choice, the
 * projection matrix and the argument check in Init. The rules take plain values, so no test here
 * starts Direct3D. Where a rule also shows a message box, a BoxRecorder collects the texts and
 * their order is compared. Some outputs start from marker values, which tell a write from a
 * refusal.
 */
#include <gtest/gtest.h>

#include "engine/device/3dDeviceDx.h"
#include "engine/device/TexelFormat.h"
#include "tests/support/BoxRecorder.h"

namespace {

TEST(DeviceRules, ChannelMasksGiveShiftsAndLosses) {
    struct Case {
        std::uint32_t mask;
        int shift, loss;
    } cases[] = {{0xF800, 11, 3}, {0x07E0, 5, 2}, {0x001F, 0, 3}, {0x7C00, 10, 3},
                 {0xFF0000, 16, 0}, {0x00FF00, 8, 0}, {0, 0, 8}, {0x3FF00000, 20, 0}};
    // The shift is the lowest set bit and the loss is 8 minus the mask's width: 0x07E0 starts at
    // bit 5 and is 6 bits wide, so 5 and 2. Ten bits lose 0, not -2, and an empty mask gives 0 and
    // 8.
    for (const Case& c : cases) {
        int shift = -1, loss = -1;
        ChannelShiftLoss(c.mask, shift, loss);
        EXPECT_EQ(shift, c.shift) << std::hex << c.mask;
        EXPECT_EQ(loss, c.loss) << std::hex << c.mask;
    }
}

TEST(DeviceRules, PixelFormatCodesAndTheirBoxes) {
    BoxRecorder boxes;
    EXPECT_EQ(PixelFormatCode(0xF800, 16), PF_565);
    EXPECT_EQ(PixelFormatCode(0x7C00, 16), PF_555);
    EXPECT_EQ(PixelFormatCode(0xFF0000, 32), PF_8888);
    EXPECT_TRUE(boxes.Texts().empty());
    // Same code as for 0xF800, but this mask also shows a box, so the result alone does not tell
    // the two layouts apart.
    EXPECT_EQ(PixelFormatCode(0x001F, 16), PF_565);
    EXPECT_EQ(PixelFormatCode(0xFF0000, 24), PF_UNSUPPORTED);
    const std::vector<std::string> texts = {"BGR 565 MODE. NOT SUPPORTED", "NOT SUPPORTED MODE"};
    EXPECT_EQ(boxes.Texts(), texts);
}

TEST(DeviceRules, TextureSizesFitTheLimits) {
    struct Case {
        TextureLimits limits;
        unsigned w, h, fw, fh;
    } cases[] = {
        {{1, 1, 256, 256, 8}, 300, 20, 256, 32},
        {{8, 8, 256, 256, 0}, 5, 5, 8, 8},
        {{0, 0, 256, 256, 0}, 0, 3, 1, 4},
        {{16, 2, 2048, 2048, 0}, 0, 0, 16, 2},
        {{1, 1, 2048, 2048, 2}, 1024, 16, 1024, 512},
    };
    // Sizes go up to a power of two and are then held to the limits: 300x20 becomes 256x32. The
    // last limit bounds the ratio of the sides, so 1024x16 with 2 grows to 1024x512; with 0, 16x2
    // stays as it is.
    for (const Case& c : cases) {
        unsigned w = c.w, h = c.h;
        FitTextureSizeWithin(c.limits, w, h);
        EXPECT_EQ(w, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fh) << c.w << "x" << c.h;
    }
}

TEST(DeviceRules, PaletteBecomesOpaque1555WithMagentaTransparent) {
    // Four bytes an entry, red first; the fourth is ignored, as the 9 shows. 254, 3, 254 still
    // counts as magenta but a red of 253 does not. 8, 16, 24 lose three bits each and become 1, 2,
    // 3.
    const std::uint8_t palette[] = {255, 0, 255, 9, 254, 3, 254, 0, 255, 255, 255, 0, 8, 16, 24, 0, 253, 0, 255, 0};
    std::uint32_t out[5];
    C3dDevice::ConvertPalette(out, palette, 5);
    EXPECT_EQ(out[0], 0x0421u);
    EXPECT_EQ(out[1], 0x0421u);
    EXPECT_EQ(out[2], 0xFFFFu);
    EXPECT_EQ(out[3], 0x8000u | 1u << 10 | 2u << 5 | 3u);
    EXPECT_NE(out[4], 0x0421u);
}

TEST(DeviceRules, ZBufferChoicePrefers16BitsElseTheLastMatch) {
    auto z = [](DWORD bits, bool stencil) {
        DDPIXELFORMAT f{};
        f.dwSize = sizeof f;
        f.dwFlags = DDPF_ZBUFFER | (stencil ? DDPF_STENCILBUFFER : 0);
        f.dwZBufferBitDepth = bits;
        return f;
    };
    struct Case {
        std::vector<DDPIXELFORMAT> offered;
        bool stencil;
        DWORD chosen;  // 0: none
    } cases[] = {
        {{z(24, false), z(16, false), z(32, false)}, false, 16},
        {{z(24, false), z(32, false)}, false, 32},
        {{z(16, false), z(32, true), z(24, true)}, true, 24},
        {{z(16, true)}, false, 0},
    };
    // The stencil flag must match both ways: a plain 16-bit format is passed over when stencil is
    // wanted, and one with stencil when it is not.
    for (Case& c : cases) {
        ZFormatChoice choice;
        choice.wantedFlags = DDPF_ZBUFFER | (c.stencil ? DDPF_STENCILBUFFER : 0);
        for (DDPIXELFORMAT& f : c.offered)
            if (ChooseZBufferFormat(&f, &choice) == D3DENUMRET_CANCEL) break;
        EXPECT_EQ(choice.found, c.chosen != 0);
        if (c.chosen) { EXPECT_EQ(choice.format.dwZBufferBitDepth, c.chosen); }
    }
}

TEST(DeviceRules, ProjectionRefusesADegenerateFrustum) {
    float m[4][4] = {{7}};
    EXPECT_EQ(BuildProjectionMatrix(m, 1.0f, 0.75f, 10.0f, 10.005f), static_cast<long>(0x80070057));
    // A refusal leaves the caller's matrix untouched, so the 7 survives.
    EXPECT_EQ(m[0][0], 7.0f);
    EXPECT_EQ(BuildProjectionMatrix(m, 0.001f, 0.75f, 10.0f, 100.0f), static_cast<long>(0x80070057));
    ASSERT_EQ(BuildProjectionMatrix(m, 1.0f, 0.75f, 10.0f, 100.0f), 0);
    EXPECT_FLOAT_EQ(m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(m[3][2], -100.0f / 90.0f * 10.0f);
    EXPECT_FLOAT_EQ(m[0][0], 0.75f * m[1][1]);
}

TEST(DeviceRules, InitRefusesMissingArgumentsWithoutDirectDraw) {
    C3dDevice device;
    const std::uint8_t guid[16] = {};
    HWND window = GetDesktopWindow();
    // The three calls fail on the window, the GUID and the size in turn, each with E_INVALIDARG.
    EXPECT_EQ(device.Init(nullptr, nullptr, guid, 640, 480, 32, 0, 6), static_cast<long>(0x80070057));
    EXPECT_EQ(device.Init(reinterpret_cast<HWND__*>(window), nullptr, nullptr, 640, 480, 32, 0, 6),
              static_cast<long>(0x80070057));
    EXPECT_EQ(device.Init(reinterpret_cast<HWND__*>(window), nullptr, guid, 0, 0, 32, 0, 7),
              static_cast<long>(0x80070057));
    EXPECT_EQ(device.GetDirectDraw(), nullptr);
}

TEST(TexelRules, PixelsBecomeTexels) {
    struct Case {
        int format;
        std::uint32_t argb;
        bool black;
        bool written;
        std::uint32_t texel;
    } cases[] = {
        {TF_1555, 0xFFFF00FF, false, true, 0},          // opaque magenta
        {TF_1555, 0x7FFF00FF, false, true, 0x7C1F},     // translucent magenta is not caught
        {TF_1555, 0xFF000000, true, true, 0},
        {TF_1555, 0xFF000000, false, true, 0x8000},
        {TF_1555, 0xFF08101F, false, true, 0x8000 | 1 << 10 | 2 << 5 | 3},
        {TF_4444, 0xFFFF00FF, false, true, 0},
        {TF_4444, 0xFF000000, true, true, 0},
        {TF_4444, 0xFF000000, false, true, 0xF000},
        {TF_4444, 0x80F0A050, false, true, 0x8FA5},
        {TF_565, 0xFFFF00FF, true, false, 0},
        {TF_565, 0xFFFF00FF, false, true, 0xF81F},
        {TF_8888, 0x12345678, false, true, 0x12345678},
        {TF_NONE, 0x12345678, false, false, 0},
    };
    // 0xDEAD is compared with nothing when no texel is written, so callers must look at the result
    // before using the texel.
    for (const Case& c : cases) {
        std::uint32_t texel = 0xDEAD;
        EXPECT_EQ(ConvertTexel(c.format, c.argb, c.black, texel), c.written) << std::hex << c.argb;
        if (c.written) { EXPECT_EQ(texel, c.texel) << std::hex << c.argb << " format " << c.format; }
    }
    EXPECT_EQ(MipmapCount(256, 256), 8);
    // The smaller side decides: 32 halves five times before it reaches 1.
    EXPECT_EQ(MipmapCount(256, 32), 5);
    EXPECT_EQ(MipmapCount(2, 2), 1);
}

}  // namespace
