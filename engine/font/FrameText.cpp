/*
 * Puts text and boxes on the frame in two ways: text is drawn at once through a device context of
 * the render target, while a box is only queued with the renderer as a quad and appears when its
 * list is drawn.
 */
#include "engine/font/FrameText.h"

#include <cstring>
#include <memory>

#include "engine/device/3dDevice.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/RenderPrimitive.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/device/3dTexture.h"
#include "engine/device/DDrawSurface.h"

void DrawTextOnBackBuffer(int x, int y, const char* text, std::uint32_t colour) {
    std::unique_ptr<CDDrawSurface> surface(CDDrawSurface::OfRenderTarget());
    if (!surface || !text) return;
    // Declared after surface and so destroyed before it, which gives the context back while the
    // surface still exists.
    CSurfaceDC dc(surface.get());
    dc.SetFont(0, 12, false);
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

int DrawFilledBox(int x, int y, int width, int height, std::uint32_t colour) {
    if ((colour >> 24) == 0 || !g_renderer) return 0;
    CRenderPrimitive* quad = g_renderer->AllocQuad();
    if (!quad || !quad->m_vertices) return 0;
    quad->m_texture = &g_blankTexture;
    // Corners run top left, top right, bottom left, bottom right; both arrays must keep that
    // order.
    const float xs[4] = {float(x), float(x + width), float(x), float(x + width)};
    const float ys[4] = {float(y), float(y), float(y + height), float(y + height)};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = quad->m_vertices[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = 0.000001f;
        v.rhw = 0.999999f;
        v.diffuse = colour;
        v.tu = v.tv = 0.0f;
    }
    g_renderer->AddPrimitive(quad, RF_OVERLAY | RF_BLENDED);
    return 1;
}
