// Surfaces filled from 32-bit 0xAARRGGBB pictures. CTexture is a plain
// system-memory surface in the screen's format, blitted with DirectDraw;
// CBltSurface scales every picture to its own size.
#pragma once
#include <cstdint>

struct IDirectDrawSurface7;

struct TexRect {
    int left, top, right, bottom;
};

class CTexture {
public:
    CTexture() = default;
    CTexture(unsigned width, unsigned height) { Create(width, height); }
    // Takes over a surface the caller holds a reference for.
    CTexture(unsigned width, unsigned height, IDirectDrawSurface7* surface)
        : m_width(width), m_height(height), m_surface(surface) {}
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;
    virtual ~CTexture();

    // stride: source row distance in pixels, 0 = width. Nothing without a surface.
    // 16-bit surfaces take the screen's channel layout, 24- and 32-bit ones the
    // pixels' low bytes as they are; other depths are left untouched.
    virtual void Upload(int x, int y, int width, int height, const std::uint32_t* pixels, bool blackIsTransparent,
                        int stride = 0);
    // colour: red in the low byte. rect null: the whole surface.
    virtual void Fill(const TexRect* rect, std::uint32_t colour);
    // The top-left width x height texels, unscaled, at (x, y).
    virtual void DrawRegion(int x, int y, int width, int height, std::uint32_t colour);
    // The whole picture scaled into the rectangle.
    virtual void DrawImage(int x, int y, int width, int height);

    // Sizes round up to multiples of 4.
    bool Create(unsigned width, unsigned height);
    IDirectDrawSurface7* GetSurface() const { return m_surface; }
    unsigned GetWidth() const { return m_width; }
    unsigned GetHeight() const { return m_height; }

    unsigned m_width = 0;
    unsigned m_height = 0;

protected:
    void ReleaseSurface();
    IDirectDrawSurface7* m_surface = nullptr;
};

class CBltSurface : public CTexture {
public:
    CBltSurface(unsigned width, unsigned height) : CTexture(width, height) {}
    ~CBltSurface() override = default;
    void Upload(int x, int y, int width, int height, const std::uint32_t* pixels, bool blackIsTransparent,
                int stride = 0) override;
};
