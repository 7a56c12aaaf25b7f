// The resource of a PAL palette: 256 colours in the display form that the
// sprite drawing uses, as the palette of a CSprRes.
#pragma once
#include <cstdint>

#include "res/core/Res.h"

class CPaletteRes : public CRes {
public:
    CRes* Clone() override { return new CPaletteRes; }
    // Refuses a file of fewer than 1,024 bytes.
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;

    std::uint32_t m_pal[256] = {};
};
