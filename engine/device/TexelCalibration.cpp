// Finds the sub-texel offset at which screen-aligned quads sample texels
// exactly on pixels: draws a 4x4 checker at 65536 candidate offsets, one per
// 4x4 screen cell, and keeps the one with the highest contrast.
#include <memory>

#include "engine/device/3dDeviceDx.h"
#include "engine/device/3dTexture.h"
#include "engine/render/RenderPrimitive.h"

namespace {

// Blocks of 2x2 texels, eight lit and eight dark. Each texel has neighbours of the other kind, so
// a filtered sample that is off centre mixes them and the contrast falls.
constexpr bool kChecker[16] = {false, false, true, true, false, false, true, true,
                               true,  true,  false, false, true, true,  false, false};

// Brings each channel back to an 8-bit scale, so that one pair of thresholds serves every screen
// depth. A full 5-bit channel with a loss of 3 gives 31 << 3 = 248; white in 5-6-5 sums to 248 +
// 252 + 248 = 748, in 8-8-8 to 765.
std::uint32_t ChannelSum(const ScreenFormat& d, std::uint32_t p) {
    return (((p & d.redMask) >> d.redShift) << d.redLoss) +
           (((p & d.greenMask) >> d.greenShift) << d.greenLoss) +
           (((p & d.blueMask) >> d.blueShift) << d.blueLoss);
}

std::uint32_t PixelAt(const DDSURFACEDESC2& desc, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(desc.lpSurface) + static_cast<std::size_t>(y) * desc.lPitch;
    switch (desc.ddpfPixelFormat.dwRGBBitCount) {
    case 16: return reinterpret_cast<const std::uint16_t*>(row)[x];
    case 24: return row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
    default: return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
}

}  // namespace

// Draws, copies back and measures in passes of as many candidates as the screen has cells. The
// offsets are written only after all passes succeeded. At 640x480 there are 160 * 120 = 19200
// cells, so 65536 candidates take four passes, the last with 7936.
bool C3dDevice::CalibrateTexelOffset() {
    const int columns = m_width / 4, rows = m_height / 4, cells = columns * rows;
    if (!m_device || cells <= 0) return false;
    std::uint32_t pixels[16];
    for (int i = 0; i < 16; ++i) pixels[i] = kChecker[i] ? 0xFFFFFFFF : 0;
    std::unique_ptr<C3dTexture> checker(new C3dTexture(4, 4, TF_1555));
    checker->Upload(0, 0, 4, 4, pixels, false);
    std::unique_ptr<CTexture> readBack(new CTexture(m_width, m_height));
    if (!readBack->GetSurface()) return false;

    IDirect3DDevice7* d = m_device;
    // With alpha test and blending off, the dark texels, whose alpha is 0, are drawn as black
    // instead of being skipped or mixed.
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
    // Linear filtering is what makes a small offset visible as blur.
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    d->SetTexture(0, checker->GetSurface());

    const float tw = static_cast<float>(checker->m_width), th = static_cast<float>(checker->m_height);
    // The fallback when no candidate passes the thresholds: 0x80 in both bytes, half a texel each
    // way.
    int best = 0x8080;
    int bestContrast = -1024;
    bool ok = true;
    for (int first = 0; first < 65536 && ok; first += cells) {
        Clear(0);
        if (FAILED(d->BeginScene())) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && first + i < 65536; ++i) {
            const int t = first + i;
            const float x = static_cast<float>(i % columns * 4), y = static_cast<float>(i / columns * 4);
            // The low byte of the candidate is the u offset, the high byte the v offset, in 1/256
            // texel: 0x4080 gives u = 0.5 and v = 0.25.
            const float u = (t % 256) / 256.0f, v = (t / 256) / 256.0f;
            TLVertex q[4];
            // Strip order: top left, bottom left, top right, bottom right.
            const float xs[4] = {x, x, x + 4, x + 4}, ys[4] = {y, y + 4, y, y + 4};
            const float us[4] = {u / tw, u / tw, (u + 4) / tw, (u + 4) / tw};
            const float vs[4] = {v / th, (v + 4) / th, v / th, (v + 4) / th};
            for (int k = 0; k < 4; ++k) q[k] = TLVertex{xs[k], ys[k], 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, us[k], vs[k]};
            d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLVertexFormat, q, 4, 0);
        }
        d->EndScene();
        // The frame is copied into a system-memory surface, where the processor can read it.
        readBack->GetSurface()->Blt(nullptr, m_renderTarget, nullptr, DDBLT_WAIT, nullptr);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        if (FAILED(readBack->GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && first + i < 65536; ++i) {
            const int cx = i % columns * 4, cy = i / columns * 4;
            int on = 0, off = 0;
            for (int j = 0; j < 16; ++j) {
                const int s = static_cast<int>(ChannelSum(m_format, PixelAt(desc, cx + j % 4, cy + j / 4)));
                (kChecker[j] ? on : off) += s;
            }
            // Lit pixels must average at least 720 of 765 and dark ones at most 48. The strict
            // comparison keeps the first of equally good candidates.
            if (on >= 5760 && off <= 384 && on - off > bestContrast) {
                bestContrast = on - off;
                best = first + i;
            }
        }
        readBack->GetSurface()->Unlock(nullptr);
    }
    // Unbinds the checker before it is destroyed on return; this and the depth state are restored
    // after a failed pass too.
    d->SetTexture(0, nullptr);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    if (!ok) return false;
    g_texelOffsetU = (best % 256) / 256.0f;
    g_texelOffsetV = (best / 256) / 256.0f;
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    return true;
}
