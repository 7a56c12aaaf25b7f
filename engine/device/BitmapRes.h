// The resource of a picture file (BMP, TGA or JPEG by the name's extension),
// decoded into 0xAARRGGBB pixels, top row first.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/device/PictureDecode.h"
#include "res/core/Res.h"

class CBitmapRes : public CRes {
public:
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    CRes* Clone() override { return new CBitmapRes; }
    bool Load(const char* path) override;
    void Reset() override;

    // 0xFF0000 outside the picture.
    std::uint32_t GetColor(int x, int y) const;
    // A tinted grey copy (type 1 red, 2 green, 3 blue); false without pixels or with a shade already.
    bool MakeShade(int type);
    void FreeShade() { m_shade.clear(); m_shade.shrink_to_fit(); }
    void MakeBlank(int width, int height);
    // Cuts the picture to its top-left width x height pixels (no-op when it is no larger).
    void KeepTopLeft(int width, int height);

    const std::uint32_t* GetPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const std::uint32_t* GetShade() const { return m_shade.empty() ? nullptr : m_shade.data(); }

    int m_hasAlpha = 0;  // 1 after a TGA picture
    int m_width = 0;
    int m_height = 0;

private:
    PictureResult Adopt(PictureResult result, DecodedPicture& pic, int hasAlpha);
    PictureResult LoadBmp(const std::uint8_t* data, std::size_t size);
    PictureResult LoadTga(const std::uint8_t* data, std::size_t size);
    PictureResult LoadJpeg(const std::uint8_t* data, std::size_t size);

    std::vector<std::uint32_t> m_pixels;
    std::vector<std::uint32_t> m_shade;
};
