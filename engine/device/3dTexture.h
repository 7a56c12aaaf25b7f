// A managed Direct3D texture in one of the texel formats of TexelFormat.h,
// with optional mip levels, the name the texture manager keeps it under, a
// lock count and the time of its last use. No lock of its own.
#pragma once
#include <cstdint>

#include "engine/device/TexelFormat.h"
#include "engine/device/Texture.h"

class C3dTexture : public CTexture {
public:
    C3dTexture(unsigned width, unsigned height, int format);
    // Keeps the sizes and format and takes over the surface (may be null).
    C3dTexture(unsigned width, unsigned height, int format, IDirectDrawSurface7* surface);
    ~C3dTexture() override = default;

    bool CreateSurface(unsigned width, unsigned height, int format);
    void Upload(int x, int y, int width, int height, const std::uint32_t* pixels, bool blackIsTransparent,
                int stride = 0) override;
    void Fill(const TexRect* rect, std::uint32_t colour) override;
    void DrawRegion(int x, int y, int width, int height, std::uint32_t colour) override;
    void DrawImage(int x, int y, int width, int height) override;

    void Lock();
    void Unlock() { --m_lockCount; }
    // Writes a run-length encoded palette image (a non-zero byte is a pixel of
    // that index; 0 and a count c are c pixels of index 0, a count of 0 is 1;
    // runs may cross rows) into the cell at (x, y), the rest of the cell 0.
    // Texels are the low 16 bits of the palette's 256 slots.
    void UploadSprite(int x, int y, int cellWidth, int cellHeight, int imageWidth, int imageHeight,
                      const std::uint8_t* encoded, std::size_t encodedLength, const std::uint32_t* palette);
    bool BltFrom(C3dTexture* source, int sx, int sy, int sw, int sh, int x, int y, int w, int h);
    void UpdateMipmaps(const TexRect& rect);

    int m_format = TF_1555;
    bool m_blackIsTransparent = false;
    unsigned m_imageWidth = 0;
    unsigned m_imageHeight = 0;
    char m_name[256] = {};
    int m_lockCount = 0;
    std::uint32_t m_lastUse = 0;

private:
    void AddQuad(int x, int y, int w, int h, std::uint32_t diffuse, unsigned texW, unsigned texH);
};
