// The GAT cell-attribute file: bytes to records. Platform-free.
//
// "VZAT", major 1, minor <= 2, i32 width, i32 height, then width x height
// cells of 20 bytes row by row: 4 x f32 corner heights, i32 cell type.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GatCell {
    float height[4] = {};  // corners (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
    std::int32_t type = 0;
};

struct GatFileData {
    std::uint8_t major = 0, minor = 0;
    std::int32_t width = 0, height = 0;
    std::vector<GatCell> cells;  // cell (x, y) at x + y * width
};

enum class GatResult { Ok, BadMagic, BadVersion, Truncated, BadSize };

// Reads the whole grid into out (its fields reset first; the cells' storage
// and the cells it holds are reused, every one written over); a refused file
// leaves it empty. A grid larger than the bytes that follow the header is
// refused.
GatResult ParseGat(const std::uint8_t* data, std::size_t size, GatFileData& out);

const char* GatResultText(GatResult result);
