// The STR effect animation file: bytes to a view of its layers. Platform-free;
// the resource that fetches the layers' textures is CStrRes. Nothing is
// copied: names and keys stay in the caller's buffer, which must outlive the
// view.
//
// [0] magic (not checked)  [4] i32 version 0x94  [8] i32 header value
// [12] i32 header value  [16] i32 layer count L (<= 60)  [20] 16 reserved
// [36] L layers: i32 texture count n (<= 110), n x name[128], i32 key count k,
// k x 124-byte keys.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int32_t kStrVersion = 0x94;
constexpr int kStrMaxLayers = 60;
constexpr int kStrMaxTextures = 110;
constexpr std::size_t kStrNameField = 128;
constexpr std::size_t kStrKeySize = 124;

// One key frame of a layer, in file form.
struct StrKey {
    std::int32_t frame;
    std::int32_t kind;  // 0 absolute; other: added to the layer's values each frame
    float x, y;         // quad centre in a 640 x 480 frame, origin at (320, 240)
    float uv[4];        // u, v, width, height
    float uv2[4];       // not drawn
    float cornerX[4];
    float cornerY[4];
    float texture;        // integer part selects the layer's texture
    std::int32_t texStep;  // 0..5
    float texStepAmount;
    float rotation;  // 1024 is a full turn
    float colour[4];  // r, g, b, a; 0..255
    std::int32_t srcBlend, destBlend;
    std::int32_t stateType;  // 0..15
};
static_assert(sizeof(StrKey) == kStrKeySize, "STR keys are 124 bytes");

struct StrLayerView {
    std::int32_t textureCount = 0;
    std::int32_t keyCount = 0;
    const std::uint8_t* names = nullptr;  // textureCount fields of 128 bytes
    const std::uint8_t* keys = nullptr;   // keyCount records of 124 bytes

    // The name text of texture i (up to its NUL, inside its field); i < textureCount.
    std::string_view TextureName(std::size_t i) const;
    // Key i; i < keyCount. Copied out, as the buffer need not be aligned.
    StrKey Key(std::size_t i) const;
};

struct StrFileView {
    std::uint32_t magic = 0;
    std::int32_t version = 0;
    std::int32_t header[2] = {};
    std::int32_t layerCount = 0;
    std::array<StrLayerView, kStrMaxLayers> layers{};
};

enum class StrResult { Ok, BadVersion, Truncated, TooManyLayers, TooManyTextures, BadCount };

struct StrError {
    StrResult result = StrResult::Ok;
    std::size_t offset = 0;  // where the refused field starts
    std::string what;
};

// Views a whole file (out is cleared first). Refused: a version other than
// 0x94, more than 60 layers or 110 textures in a layer, a negative count, or
// names and keys that run past the end; out is then empty.
StrResult ParseStr(const std::uint8_t* data, std::size_t size, StrFileView& out, StrError* error = nullptr);

// "<what> at <offset>: <reason>".
std::string DescribeStrError(const StrError& error);
