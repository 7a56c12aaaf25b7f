// The RSX vertex-animated model file: bytes to records. Platform-free; the
// resource that takes textures for the nodes is CRsxRes.
//
// magic[4] (not checked), u8 major, u8 minor, [1.2 and on: f32, 3 x f32],
// [1.3 only: i32 alpha], i32 header value, i32 frame count F, i32 header
// value, 16 reserved, i32 T, T x name[40], main node name[40], i32 N, N nodes.
// Node: u32 0x12345678, name[40], parent[40], i32 K, K x i32 texture,
// i32 V, F x V x 3 f32, i32 TV, i32 shared flag, TV (shared) or F x TV
// texture vertices of 12 bytes, i32 face count, faces of 24 bytes,
// u32 0x12345678.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "res/format/RsmFormat.h"

constexpr std::uint32_t kRsxMarker = 0x12345678;

struct RsxNodeRecord {
    std::string name, parentName;
    std::vector<std::int32_t> textures;  // indices into the file's texture names
    std::int32_t vertexCount = 0, texVertexCount = 0;
    std::int32_t sharedTexVertices = 0;  // non-zero: only frame 0 carries texture vertices
    std::vector<RsmVec3> vertices;           // frame by frame, vertexCount each
    std::vector<RsmTexVertex> texVertices;   // one set when shared, else one per frame
    std::vector<RsmFace> faces;
};

struct RsxFileData {
    std::uint32_t magic = 0;
    std::uint8_t major = 0, minor = 0;
    float scale = 1.0f;  // from 1.2 on
    RsmVec3 vector;      // from 1.2 on
    std::int32_t alpha = 255;  // 1.3 only
    std::int32_t header1 = 2;
    std::int32_t frameCount = 0;
    std::int32_t header3 = 0;
    std::vector<std::string> textureNames;
    std::string mainNodeName;
    std::vector<RsxNodeRecord> nodes;  // in file order
};

enum class RsxResult { Ok, BadMarker, Truncated, BadCount, BadIndex };

struct RsxError {
    RsxResult result = RsxResult::Ok;
    std::size_t offset = 0;  // where the refused node or field starts
    std::string what;
};

// Reads a whole file into out (emptied first). Refused: a node marker other
// than 0x12345678, a negative frame count, counts larger than the bytes left,
// texture, vertex or texture-vertex indices outside their tables, smoothing
// groups outside 0..31. The nodes read whole before the refused one stay in
// out.nodes; the rest of out is as far as it was read.
RsxResult ParseRsx(const std::uint8_t* data, std::size_t size, RsxFileData& out, RsxError* error = nullptr);

// "<what> at <offset>: <reason>".
std::string DescribeRsxError(const RsxError& error);
