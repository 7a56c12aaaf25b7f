// Writes RSM model files of every minor version (1.0 to 1.5).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RsmWriteNode {
    struct TexVertex {
        std::uint32_t colour = 0xFFFFFFFF;  // not written by version 1.1
        float u = 0, v = 0;
    };
    struct Face {
        std::uint16_t vertex[3] = {0, 1, 2};
        std::uint16_t texVertex[3] = {0, 1, 2};
        std::uint16_t texture = 0;
        std::int32_t twoSided = 0;
        std::int32_t smoothGroup = 0;  // not written by version 1.1
    };
    struct PosKey {
        std::int32_t frame = 0;
        float x = 0, y = 0, z = 0;
    };
    struct RotKey {
        std::int32_t frame = 0;
        float q[4] = {0, 0, 0, 1};
    };

    std::string name, parent;
    std::vector<std::int32_t> textures;  // indices into the model's texture names
    float offset[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // 3x3 row by row, then translation
    float position[3] = {}, angle = 0, axis[3] = {0, 1, 0}, scale[3] = {1, 1, 1};
    std::vector<std::array<float, 3>> vertices;
    std::vector<TexVertex> texVertices;
    std::vector<Face> faces;
    std::vector<PosKey> posKeys;  // version 1.5 only
    std::vector<RotKey> rotKeys;
};

struct RsmWriteModel {
    struct Box {
        float size[3] = {1, 1, 1}, position[3] = {}, rotation[3] = {};
        std::int32_t flag = 0;  // written from version 1.3 on
    };
    std::uint8_t major = 1, minor = 5;
    std::int32_t animLength = 0, shadeType = 2;
    std::uint8_t alpha = 255;  // written from version 1.4 on
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsmWriteNode> nodes;
    std::vector<RsmWriteNode::PosKey> mainPosKeys;  // before version 1.5, after the nodes
    std::vector<Box> boxes;  // the count is always written, the records from version 1.2 on
};

std::vector<std::uint8_t> WriteRsm(const RsmWriteModel& model);
// A one-node model: a textured square of two faces.
RsmWriteModel MakeSquareModel(std::uint8_t minor, const std::string& texture, float side);
