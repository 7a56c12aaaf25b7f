// The resource of an SPR sprite sheet: palette images kept run-length encoded
// (drawn through a palette chosen at draw time), RGBA images as textures made
// at load, and the sheet's palette in display form.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"

class C3dTexture;

// One image of a sheet; width and height as kept (after any halving).
struct SprImg {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t widthHalved = 0;
    std::uint16_t heightHalved = 0;
    C3dTexture* texture = nullptr;      // RGBA images
    std::vector<std::uint8_t> encoded;  // palette images

    // The size as drawn: halving undone.
    int DrawnWidth() const { return width * (1 + widthHalved); }
    int DrawnHeight() const { return height * (1 + heightHalved); }
};

class CSprRes : public CRes {
public:
    enum { kPaletteImage = 0, kRgbaImage = 1 };

    ~CSprRes() override { Reset(); }
    CRes* Clone() override { return new CSprRes; }
    // Halves the images when the engine settings say so.
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The image of a clip's type and number, or null.
    const SprImg* GetImage(int type, int index) const;

    std::uint32_t m_pal[256] = {};
    std::vector<SprImg*> m_sprites[2];
    int m_count = 0;  // palette images in the header
};
