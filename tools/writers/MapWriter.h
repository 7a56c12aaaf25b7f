// Writes the map files: GAT cell attributes, GND ground (whole or packed
// lightmaps) and RSW world files of every version the reader takes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GatWriteCell {
    float height[4] = {};
    std::int32_t type = 0;
};
// width x height cells, row by row.
std::vector<std::uint8_t> WriteGat(std::int32_t width, std::int32_t height, const std::vector<GatWriteCell>& cells,
                                   std::uint8_t major = 1, std::uint8_t minor = 2);

struct GndWriteGround {
    struct Surface {
        float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
        std::int16_t texture = 0;
        std::uint16_t lightmap = 0;
        std::uint32_t colour = 0xFFFFFFFF;  // bytes blue, green, red, alpha
    };
    struct Cube {
        float height[4] = {};
        std::int32_t top = -1, front = -1, right = -1;
    };
    // 64 intensities, then 64 RGB triples, row by row.
    using Lightmap = std::array<std::uint8_t, 256>;

    std::uint8_t major = 1, minor = 7;
    std::int32_t width = 0, height = 0;
    float zoom = 10.0f;
    std::int32_t nameLength = 80;
    std::vector<std::string> textures;
    std::vector<Lightmap> lightmaps;  // minor 7 whole; above 7 packed into channel blocks
    std::vector<Surface> surfaces;
    std::vector<Cube> cubes;  // width x height
};
std::vector<std::uint8_t> WriteGnd(const GndWriteGround& ground);
// 64 bytes kept to their top five bits, packed top bit first into 40.
std::array<std::uint8_t, 40> PackGndChannel(const std::uint8_t* values64);

struct RswWriteWorld {
    struct Model {
        std::string name, file, node;
        std::int32_t animType = 0, blockType = 0;
        float animSpeed = 1.0f;
        float position[3] = {}, rotation[3] = {}, scale[3] = {1, 1, 1};
    };
    struct Sound {
        std::string name, wave;
        float position[3] = {}, volume = 1, range = 100, cycle = 4;
        std::int32_t width = 0, height = 0;
    };
    struct Effect {
        std::string name;
        float position[3] = {}, period = 1, params[4] = {};
        std::int32_t id = 0;
    };
    // type 1 model, 2 light (108 zero bytes), 3 sound, 4 effect; any other
    // type is written alone, with no record.
    struct Object {
        std::int32_t type = 1;
        Model model;
        Sound sound;
        Effect effect;
    };

    std::uint8_t major = 2, minor = 1;
    std::string ground, attr, source;
    float waterLevel = 0;
    std::int32_t waterType = 0;
    float waveHeight = 1, waveSpeed = 2, wavePitch = 50;
    std::int32_t waterAnimSpeed = 3;
    std::int32_t longitude = 45, latitude = 45;
    float diffuse[3] = {1, 1, 1}, ambient[3] = {0.3f, 0.3f, 0.3f};
    std::int32_t bounds[4] = {-500, 500, -500, 500};
    std::vector<Object> objects;
    // Version 2.1: 1365 records of 12 floats (max, min, half size, centre);
    // zeros for the ones not given.
    std::vector<std::array<float, 12>> sceneNodes;
};
std::vector<std::uint8_t> WriteRsw(const RswWriteWorld& world);
