// A drawing surface over a DirectDraw surface, such as the render target for
// the few texts written straight onto the frame.
#pragma once
#include <cstdint>

#include "engine/device/DrawSurface.h"

struct IDirectDrawSurface7;

class CDDrawSurface : public CDrawSurface {
public:
    // A surface of its own of w x h.
    CDDrawSurface(unsigned width, unsigned height);
    // Takes over one reference of the surface (the caller adds it before).
    CDDrawSurface(unsigned width, unsigned height, IDirectDrawSurface7* surface);
    ~CDDrawSurface() override = default;
    // A wrapper of the device's render target holding its own reference; null without one.
    static CDDrawSurface* OfRenderTarget();

    void EnsureSize(unsigned width, unsigned height) override;
    // False when there is no surface or it is lost.
    bool GetDC(HDC__** dc) override;
    void ReleaseDC(HDC__* dc) override;
    void DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool key) override;
    void DrawSurface(int x, int y, int width, int height, CDrawSurface* source) override;
    // Draws nothing on this kind.
    void DrawSprite(int, int, const CSprRes*, const CMotion*, const std::uint32_t*) override {}
    // Textures of format 0 only, written in the screen's 16- or 32-bit pixels; blocks are cut to the surface.
    void DrawTextureZoomed(int x, int y, C3dTexture* texture, int srcX, int srcY, int srcWidth, int srcRows,
                           bool mirror, int zoomX, int zoomY) override;
    void Fill(const TexRect* rect, std::uint32_t colour) override;
    void Draw(int x, int y, int width, int height, std::uint32_t colour) override;

    CTexture& GetTexture() { return m_texture; }

private:
    CTexture m_texture;
};
