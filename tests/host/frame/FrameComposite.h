// The last scene the native device finished, composited into pixels by a
// small rasteriser of its triangles: nearest texels, the diffuse colour, the
// first stage's colour and alpha operations, the alpha test, the z-buffer and
// blending as the device's states say. Fog, the second stage (the lightmap)
// and filtering are left out: no check here rests on them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/host/DrawRecorder.h"

namespace framecheck {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, alpha 255
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The colour a face's pixel gets before blending, changed: for compositing
// the same frame with some faces tinted apart.
using Tint = std::function<std::uint32_t(const RecordedFace& face, std::uint32_t argb)>;

// A box of pixels: [left, right) x [top, bottom).
struct Area {
    int left = 0, top = 0, right = 1 << 30, bottom = 1 << 30;
};

// The faces drawn over the background, in order; only the area's pixels are drawn.
Picture Composite(const std::vector<RecordedFace>& faces, const Picture& background, const Tint& tint = nullptr,
                  const Area& area = {});

// The texture coordinates the face gives each pixel of the area whose centre it covers, as the device
// interpolates them.
struct TexelPlace {
    int x, y;
    double u, v;
};
std::vector<TexelPlace> TexelPlaces(const RecordedFace& face, const Area& area);

// The 1/w of the nearest of the faces at the pixel (x, y), as the z-buffer would keep it; 0 for none there.
float NearestRhw(const std::vector<const RecordedFace*>& faces, int x, int y);

// The pixels (x, y) whose centres the faces cover, whatever their colours.
std::vector<std::pair<int, int>> Coverage(const std::vector<const RecordedFace*>& faces, int width, int height);

// The texture's texels as 0xAARRGGBB (a key texel transparent); false for none.
bool ReadTexels(TextureHandle texture, unsigned& width, unsigned& height, std::vector<std::uint32_t>& texels);

// The device's back buffer as it stands (what was cleared or copied onto it).
Picture BackBuffer();

}  // namespace framecheck
