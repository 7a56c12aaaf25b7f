// The animated model file (".gr2" in "model\3dmob\"): bytes to the model
// runtime's ModelFile. Platform-free. Little-endian; names are NUL-padded fields.
//
// "QVAM", u8 major 1, u8 minor 0, u16 0
// u32 T textures: name[64], i32 type, i32 images, i32 width, i32 height,
//     u32 flags (bit 0: alpha), images x width x height x 4 bytes (RGBA, top row first)
// u32 K skeletons: name[32], u32 B bones: name[32], i32 parent (earlier bone or -1),
//     f32 position[3], f32 rotation[4] (x y z w), f32 inverse rest world[16]
// u32 M meshes: name[32], i32 vertex type (0 rigid, 1 skinned), u32 N bone names[32],
//     u32 V vertices of 32 bytes (position, normal, uv), skinned ones followed by
//     u8 bone[4] (into the names) and u8 weight[4];
//     u32 I indices (a multiple of 3) x u32 (< V);
//     u32 G groups: i32 material, u32 first triangle, u32 triangle count;
//     u32 materials x i32 texture (-1 or < T)
// u32 models: name[32], u32 skeleton (< K), u32 meshes x u32 mesh (< M)
// u32 animations: name[32], f32 duration, u32 tracks: bone name[32],
//     u32 keys x (f32 time, f32 position[3], f32 rotation[4]), times not decreasing
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/model/ModelFile.h"

constexpr std::size_t kModelNameField = 32;
constexpr std::size_t kModelTextureNameField = 64;
constexpr int kModelMaxTextureSide = 4096;
constexpr std::size_t kModelMaxBones = 256;      // bone slots are bytes
constexpr std::size_t kModelMaxVertices = 65535;  // indices are drawn as 16 bits

enum class ModelResult { Ok, BadMagic, BadVersion, Truncated, BadCount, BadIndex, BadValue };

struct ModelError {
    ModelResult result = ModelResult::Ok;
    std::size_t offset = 0;  // where the refused record or field starts
    std::string what;
};

// Reads a whole file into out (emptied first); on refusal out is empty again.
ModelResult ParseModelFile(const std::uint8_t* data, std::size_t size, ModelFile& out, ModelError* error = nullptr);

// "<what> at <offset>: <reason>".
std::string DescribeModelError(const ModelError& error);
