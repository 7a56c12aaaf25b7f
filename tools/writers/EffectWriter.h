// Writes STR effect animations (version 0x94 unless told otherwise).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One key of a layer. The defaults give an opaque white, unrotated quad, so a caller sets only
// what differs.
struct StrWriteKey {
    std::int32_t frame = 0, kind = 0;
    float x = 320, y = 240;
    float uv[4] = {0, 0, 1, 1}, uv2[4] = {0, 0, 1, 1};
    // Corners run row by row: (-10,-10), (10,-10), (-10,10), (10,10), a 20 x 20 square around the
    // origin.
    float cornerX[4] = {-10, 10, -10, 10}, cornerY[4] = {-10, -10, 10, 10};
    float texture = 0;
    std::int32_t texStep = 0;
    float texStepAmount = 0, rotation = 0;
    float colour[4] = {255, 255, 255, 255};
    std::int32_t srcBlend = 5, destBlend = 2, stateType = 0;
};

struct StrWriteLayer {
    std::vector<std::string> textures;
    std::vector<StrWriteKey> keys;
};

struct StrWriteClip {
    std::int32_t version = 0x94;
    // Two numbers written directly after the version.
    std::int32_t header[2] = {60, 30};
    std::vector<StrWriteLayer> layers;
};

std::vector<std::uint8_t> WriteStr(const StrWriteClip& clip);
