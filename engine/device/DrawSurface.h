// A 2D pixel area with a GDI device context on which windows and engine texts
// are drawn: a DIB section in memory (CDibSurface) or a DirectDraw surface
// (CDDrawSurface). Main thread only.
#pragma once
#include <cstdint>

#include "engine/device/Texture.h"

class C3dTexture;
class CMotion;
class CSprRes;
struct HDC__;

class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;
    // Grows the surface to at least w x h; the contents are lost when it grows.
    virtual void EnsureSize(unsigned width, unsigned height) = 0;
    // The surface's device context; false when there is none to give.
    virtual bool GetDC(HDC__** dc) = 0;
    virtual void ReleaseDC(HDC__* dc) = 0;
    // 0xAARRGGBB pixels, stride = width; with key set, 0xFFFF00FF pixels are skipped.
    virtual void DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool key) = 0;
    // The top-left w x h pixels of a surface of the same kind, key colour skipped.
    virtual void DrawSurface(int x, int y, int width, int height, CDrawSurface* source) = 0;
    // The motion's clips in order, each centred at (x, y) whatever its own
    // offset; palette images only. palette: 256 slots of 16-bit 1-5-5-5 values.
    virtual void DrawSprite(int x, int y, const CSprRes* spr, const CMotion* motion, const std::uint32_t* palette) = 0;
    // The source rectangle of a 16-bit texture, each texel a zoomX x zoomY
    // block at (x, y); transparent texels leave the surface as it is.
    virtual void DrawTextureZoomed(int x, int y, C3dTexture* texture, int srcX, int srcY, int srcWidth, int srcRows,
                                   bool mirror, int zoomX, int zoomY) = 0;
    // colour: a colour reference (red in the low byte) with alpha on top; rect null: the whole surface.
    virtual void Fill(const TexRect* rect, std::uint32_t colour) = 0;
    // Shows the surface on the frame at (x, y); colour fades it where the kind uses it.
    virtual void Draw(int x, int y, int width, int height, std::uint32_t colour) = 0;
};

// Opaque magenta: the pixel is not drawn and shows as transparent.
constexpr std::uint32_t kKeyColour = 0xFFFF00FF;
