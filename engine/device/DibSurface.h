// A drawing surface over a 32-bit top-down GDI DIB section with its own memory
// device context, shown on the frame through tiles of at most 256 x 256.
// Pixel operations clip to the surface; without a DIB section they do nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/device/DrawSurface.h"

class C3dTexture;
struct HBITMAP__;
struct SprImg;

class CDibSurface : public CDrawSurface {
public:
    CDibSurface(unsigned width, unsigned height);
    ~CDibSurface() override;
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    void EnsureSize(unsigned width, unsigned height) override;
    // Marks the surface changed; always true.
    bool GetDC(HDC__** dc) override;
    void ReleaseDC(HDC__*) override {}
    void DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool key) override;
    // Cut at this surface's right and bottom edges; a negative position draws nothing.
    void DrawSurface(int x, int y, int width, int height, CDrawSurface* source) override;
    // Clips with sprite index -1 or of RGBA images draw nothing; mirrored
    // clips are flipped left to right.
    void DrawSprite(int x, int y, const CSprRes* spr, const CMotion* motion, const std::uint32_t* palette) override;
    // A palette image with its top-left corner at (x, y), each stored pixel a
    // zoomX x zoomY block (an image kept at reduced resolution drawn back at
    // its full size); index 0 is transparent, a mirrored image is flipped
    // whole. palette as for DrawSprite; a side past kMaxZoomedSide draws nothing.
    void DrawSprImage(int x, int y, const SprImg& image, bool mirrored, const std::uint32_t* palette, int zoomX,
                      int zoomY);
    static constexpr long long kMaxZoomedSide = 1 << 16;
    // Textures of format 0 or 1 only; blocks are cut to the surface.
    void DrawTextureZoomed(int x, int y, C3dTexture* texture, int srcX, int srcY, int srcWidth, int srcRows,
                           bool mirror, int zoomX, int zoomY) override;
    void Fill(const TexRect* rect, std::uint32_t colour) override;
    // Fills the tiles when the pixels changed, then draws them with colour as vertex colour.
    void Draw(int x, int y, int width, int height, std::uint32_t colour) override;

    unsigned GetWidth() const { return m_width; }
    unsigned GetHeight() const { return m_height; }
    // Rows from the top, stride width; null without a DIB section.
    std::uint32_t* GetPixels() const { return m_pixels; }
    bool IsChanged() const { return m_changed; }
    const std::vector<C3dTexture*>& GetTiles() const { return m_tiles; }

    // Makes the tiles when there are none and uploads the pixels into them.
    void UpdateTiles();

private:
    void MakeSection(unsigned width, unsigned height);
    void DeleteTiles();

    unsigned m_width = 0;
    unsigned m_height = 0;
    HDC__* m_dc = nullptr;
    HBITMAP__* m_section = nullptr;
    HBITMAP__* m_previous = nullptr;
    std::uint32_t* m_pixels = nullptr;
    bool m_changed = true;
    std::vector<C3dTexture*> m_tiles;
};
