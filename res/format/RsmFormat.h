// The RSM model file: bytes to records. Platform-free; the resource that
// takes textures for the nodes is CRsmRes.
//
// "VZSM", major 1, minor 0..5, i32 animation length, i32 shade type,
// [minor >= 4: u8 alpha], 16 reserved, i32 T, T x name[40], main node
// name[40], i32 N, N nodes, [minor < 5: main node position keys],
// i32 B, [minor >= 2: B boxes of 36 (minor 2) or 40 bytes].
// Node: name[40], parent[40], i32 K, K x i32 texture, offset matrix 12 x f32,
// position 3 x f32, angle f32, axis 3 x f32, scale 3 x f32, i32 V, V x 3 f32,
// i32 TV, TV texture vertices (12 bytes; minor 1: 8, u v only), i32 F,
// F faces (24 bytes; minor 1: 20), [minor 5: position keys], rotation keys.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/format/KeyFrames.h"

struct RsmVec3 {
    float x = 0, y = 0, z = 0;
};

struct RsmTexVertex {
    std::uint32_t colour = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct RsmFace {
    std::uint16_t vertex[3] = {};
    std::uint16_t texVertex[3] = {};
    std::uint16_t texture = 0;  // into the node's texture list
    std::uint16_t padding = 0;
    std::int32_t twoSided = 0;
    std::int32_t smoothGroup = 0;  // 0..31
};

constexpr int kRsmSmoothGroups = 32;

struct RsmMesh {
    std::vector<RsmVec3> vertices;  // transformed by the node's offset matrix
    std::vector<RsmTexVertex> texVertices;
    std::vector<RsmFace> faces;  // by texture index, ascending
    std::vector<RsmVec3> faceNormals;
    std::vector<RsmVec3> cornerNormals;  // three per face
    std::array<std::vector<int>, kRsmSmoothGroups> smoothGroups;  // face indices, ascending

    // Face normals (zero for a face of no area), the smoothing-group lists and
    // per-corner normals summed over the faces of the same group at a vertex.
    // Needs every face's indices inside the arrays and groups within 0..31.
    void PrepareNormals();
};

struct RsmNodeRecord {
    std::string name, parentName;
    std::vector<std::int32_t> textures;  // indices into the file's texture names
    RsmVec3 position, rotAxis, scale{1, 1, 1};
    float rotAngle = 0;
    RsmMesh mesh;
    std::vector<PosKey> posKeys;
    std::vector<RotKey> rotKeys;
};

struct RsmVolumeBoxRecord {
    RsmVec3 size, position, rotation;  // half sizes, position, degrees
    std::int32_t flag = 0;
};

struct RsmFileData {
    std::uint8_t major = 0, minor = 0;
    std::int32_t animLength = 0;
    std::int32_t shadeType = 0;
    std::uint8_t alpha = 255;
    std::vector<std::string> textureNames;
    std::string mainNodeName;
    std::vector<RsmNodeRecord> nodes;  // in file order
    std::vector<RsmVolumeBoxRecord> boxes;
};

enum class RsmResult { Ok, BadMagic, BadVersion, Truncated, BadCount, BadIndex };

struct RsmError {
    RsmResult result = RsmResult::Ok;
    std::size_t offset = 0;  // where the refused record or field starts
    std::string what;        // the record or field
};

// Reads a whole file into out (emptied first). A file that runs short, lies
// in a count or points outside its own arrays is refused; out is then empty.
RsmResult ParseRsm(const std::uint8_t* data, std::size_t size, RsmFileData& out, RsmError* error = nullptr);

// Text for a trace line: "<what> at <offset>: <reason>".
std::string DescribeRsmError(const RsmError& error);
