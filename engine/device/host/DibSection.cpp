// Window surfaces in plain memory; the context knows the pixels of its section.
#include "engine/device/DibSection.h"

#include "engine/device/host/MemoryContext.h"

struct HBITMAP__ {
    std::uint32_t* pixels;
};

HDC__* CreateMemoryContext() { return new HDC__; }

void DeleteMemoryContext(HDC__* dc) { delete dc; }

bool CreateDibSection(HDC__* dc, unsigned width, unsigned height, DibSection& section) {
    section = DibSection{};
    // The same limit as the surfaces of the device: no section past 16384 x 16384.
    if (width == 0 || height == 0 || !dc || width > 16384 || height > 16384) return false;
    section.pixels = new std::uint32_t[static_cast<std::size_t>(width) * height]();
    section.bitmap = new HBITMAP__{section.pixels};
    dc->pixels = section.pixels;
    dc->width = width;
    dc->height = height;
    return true;
}

void DeleteDibSection(HDC__* dc, DibSection& section) {
    if (dc && section.bitmap && dc->pixels == section.bitmap->pixels) {
        dc->pixels = nullptr;
        dc->width = dc->height = 0;
    }
    if (section.bitmap) {
        delete[] section.bitmap->pixels;
        delete section.bitmap;
    }
    section = DibSection{};
}

// Shapes are not rasterised here; the context counts them.
void FillContextTriangle(HDC__* dc, const int*, std::uint32_t) {
    if (dc) ++dc->shapesDrawn;
}
