// Writes RSX vertex-animated models (versions 1.1 to 1.3 differ in header).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RsxWriteNode {
    struct TexVertex {
        std::uint32_t colour = 0xFFFFFFFF;
        float u = 0, v = 0;
    };
    struct Face {
        std::uint16_t vertex[3] = {0, 1, 2};
        std::uint16_t texVertex[3] = {0, 1, 2};
        std::uint16_t texture = 0;
        std::int32_t twoSided = 0;
        std::int32_t smoothGroup = 0;
    };
    std::uint32_t openMarker = 0x12345678, closeMarker = 0x12345678;
    std::string name, parent;
    std::vector<std::int32_t> textures;  // into the model's texture names
    std::vector<std::vector<std::array<float, 3>>> frames;  // one vertex list per frame, all the same length
    bool shared = false;  // true: texVertexSets holds one set
    std::vector<std::vector<TexVertex>> texVertexSets;  // one per frame, or one when shared
    std::vector<Face> faces;
};

struct RsxWriteModel {
    std::uint8_t major = 1, minor = 3;
    float scale = 1.0f, vector[3] = {};  // from 1.2 on
    std::int32_t alpha = 255;            // 1.3 only
    std::int32_t header1 = 2, frameCount = 1, header3 = 0;
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsxWriteNode> nodes;
};

std::vector<std::uint8_t> WriteRsx(const RsxWriteModel& model);
// A one-node square of two faces over the frames, moving 1 in x per frame.
RsxWriteModel MakeSquareRsx(std::uint8_t minor, int frames, const std::string& texture, bool shared);
