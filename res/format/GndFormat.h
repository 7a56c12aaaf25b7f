// The GND ground file: a checked view of its tables where they lie in the
// file image (nothing is copied). Platform-free.
//
// "VZGN", major 1, minor >= 7, i32 width, i32 height, f32 zoom, i32 n,
// i32 L, n x name[L], i32 m, 3 x i32 skipped,
//   minor 7: m x 256-byte lightmaps
//   above 7: m x 16-byte index records (u32 x 4 block indices), i32 b,
//            b x 40-byte channel blocks,
// i32 s, s x 40-byte surfaces, width x height x 28-byte cubes.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "res/core/ByteReader.h"

struct GndSurface {
    float u[4] = {}, v[4] = {};
    std::int16_t texture = 0;
    std::uint16_t lightmap = 0;
    std::uint32_t colour = 0;  // bytes blue, green, red, alpha
};

struct GndCube {
    float height[4] = {};
    std::int32_t top = -1, front = -1, right = -1;  // surfaces: top, wall toward z + 1, wall toward x + 1
};

constexpr std::size_t kGndLightmapSize = 256;  // 64 intensities, then 64 RGB triples
constexpr std::size_t kGndChannelBlock = 40;   // 64 five-bit values, top bit first
constexpr std::size_t kGndSurfaceSize = 40;
constexpr std::size_t kGndSurfaceColourAt = 36;  // after the eight coordinates, the texture and the lightmap
constexpr std::size_t kGndCubeSize = 28;

enum class GndResult { Ok, BadMagic, BadVersion, Truncated, BadSize };

class GndFileView {
public:
    // Checks every table against the image's length; the image must outlive
    // the view. A refused image leaves the view empty.
    GndResult Parse(const std::uint8_t* data, std::size_t size);
    void Clear() { *this = GndFileView(); }

    std::uint8_t major = 0, minor = 0;
    std::int32_t width = 0, height = 0;
    float zoom = 10.0f;
    std::vector<std::string_view> textureNames;
    std::int32_t lightmapCount = 0;
    std::int32_t blockCount = 0;
    std::int32_t surfaceCount = 0;

    // Records by index; the index must be below the count. Inline, always: a ground reads one or two a cell.
    // Parse has checked the tables' lengths, so each field is loaded whole from its place in the record
    // (a bounded reader goes byte by byte where the compiler does not merge its loads).
    [[gnu::always_inline]] GndSurface Surface(std::size_t index) const {
        return SurfaceAt(m_surfaces + index * kGndSurfaceSize);
    }
    // The colour field alone of a surface record.
    std::uint32_t SurfaceColour(std::size_t index) const {
        return LoadLe32(m_surfaces + index * kGndSurfaceSize + kGndSurfaceColourAt);
    }
    [[gnu::always_inline]] GndCube Cube(std::size_t index) const {  // cell (x, z) at x + z * width
        return CubeAt(m_cubes + index * kGndCubeSize);
    }
    // The surface and cube tables where they lie, for a reader that keeps their places in registers over
    // many records (null in an empty view), and the records at a place in them.
    const std::uint8_t* SurfaceRecords() const { return m_surfaces; }
    const std::uint8_t* CubeRecords() const { return m_cubes; }
    [[gnu::always_inline]] static GndSurface SurfaceAt(const std::uint8_t* p) {
        GndSurface s;
        for (int i = 0; i < 4; ++i) s.u[i] = LoadLeF32(p + 4 * i);
        for (int i = 0; i < 4; ++i) s.v[i] = LoadLeF32(p + 16 + 4 * i);
        const std::uint32_t indices = LoadLe32(p + 32);  // the texture, then the lightmap
        s.texture = static_cast<std::int16_t>(indices & 0xFFFFu);
        s.lightmap = static_cast<std::uint16_t>(indices >> 16);
        s.colour = LoadLe32(p + kGndSurfaceColourAt);
        return s;
    }
    [[gnu::always_inline]] static GndCube CubeAt(const std::uint8_t* p) {
        GndCube c;
        for (int i = 0; i < 4; ++i) c.height[i] = LoadLeF32(p + 4 * i);
        c.top = static_cast<std::int32_t>(LoadLe32(p + 16));
        c.front = static_cast<std::int32_t>(LoadLe32(p + 20));
        c.right = static_cast<std::int32_t>(LoadLe32(p + 24));
        return c;
    }
    // The 256-byte lightmap; an index or a block index outside its table
    // gives zeros and false.
    bool GetLightmap(std::size_t index, std::uint8_t* out) const;

    static std::uint8_t GetChannelValue(const std::uint8_t* block, int k);  // the byte v x 8
    static void SetChannelValue(std::uint8_t* block, int k, std::uint8_t byte);  // keeps the top five bits
    static void UnpackChannel(const std::uint8_t* block, std::uint8_t* out64);
    static void PackChannel(const std::uint8_t* in64, std::uint8_t* block);

private:
    const std::uint8_t* m_lightmaps = nullptr;  // minor 7
    const std::uint8_t* m_indexRecords = nullptr;  // above 7
    const std::uint8_t* m_blocks = nullptr;
    const std::uint8_t* m_surfaces = nullptr;
    const std::uint8_t* m_cubes = nullptr;
};

const char* GndResultText(GndResult result);
