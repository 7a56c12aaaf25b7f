#include "engine/device/DDrawSurface.h"

#include "engine/device/3dDevice.h"
#include <ddraw.h>

CDDrawSurface::CDDrawSurface(unsigned width, unsigned height) : m_texture(width, height) {}

CDDrawSurface::CDDrawSurface(unsigned width, unsigned height, IDirectDrawSurface7* surface)
    : m_texture(width, height, surface) {}

void CDDrawSurface::EnsureSize(unsigned width, unsigned height) {
    if (m_texture.GetSurface() && m_texture.GetWidth() >= width && m_texture.GetHeight() >= height) return;
    m_texture.Create(width, height);
}

CDDrawSurface* CDDrawSurface::OfRenderTarget() {
    IDirectDrawSurface7* target = g_3dDevice.GetRenderTarget();
    if (!target) return nullptr;
    target->AddRef();
    return new CDDrawSurface(static_cast<unsigned>(g_3dDevice.GetWidth()), static_cast<unsigned>(g_3dDevice.GetHeight()),
                             target);
}

bool CDDrawSurface::GetDC(HDC__** dc) {
    *dc = nullptr;
    IDirectDrawSurface7* s = m_texture.GetSurface();
    HDC got = nullptr;
    if (!s || FAILED(s->GetDC(&got))) return false;
    *dc = got;
    return true;
}

void CDDrawSurface::ReleaseDC(HDC__* dc) {
    if (IDirectDrawSurface7* s = m_texture.GetSurface()) s->ReleaseDC(dc);
}

void CDDrawSurface::DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool) {
    m_texture.Upload(x, y, width, height, pixels, false);
}

void CDDrawSurface::DrawSurface(int x, int y, int width, int height, CDrawSurface* source) {
    auto* other = dynamic_cast<CDDrawSurface*>(source);
    IDirectDrawSurface7* s = m_texture.GetSurface();
    if (!s || !other || !other->m_texture.GetSurface() || width <= 0 || height <= 0) return;
    RECT r{0, 0, width, height};
    s->BltFast(x, y, other->m_texture.GetSurface(), &r, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

void CDDrawSurface::Fill(const TexRect* rect, std::uint32_t colour) { m_texture.Fill(rect, colour); }

void CDDrawSurface::Draw(int x, int y, int width, int height, std::uint32_t colour) {
    m_texture.DrawRegion(x, y, width, height, colour);
}
