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

// The faces drawn over the background, in order.
Picture Composite(const std::vector<RecordedFace>& faces, const Picture& background, const Tint& tint = nullptr);

// The pixels (x, y) whose centres the faces cover, whatever their colours.
std::vector<std::pair<int, int>> Coverage(const std::vector<const RecordedFace*>& faces, int width, int height);

// The texture's texels as 0xAARRGGBB (a key texel transparent); false for none.
bool ReadTexels(TextureHandle texture, unsigned& width, unsigned& height, std::vector<std::uint32_t>& texels);

// The device's back buffer as it stands (what was cleared or copied onto it).
Picture BackBuffer();

}  // namespace framecheck
