// Writes IMF layer-order files: per layer, per action, the frames' priority
// and x/y offset.
#pragma once
#include <cstdint>
#include <vector>

struct ImfWriteFrame {
    std::int32_t priority = 0, x = 0, y = 0;
};

using ImfWriteLayer = std::vector<std::vector<ImfWriteFrame>>;  // actions of frames

// lastLayer defaults to layers.size() - 1; another value writes a header that
// disagrees with the layers that follow.
std::vector<std::uint8_t> WriteImf(float version, const std::vector<ImfWriteLayer>& layers);
std::vector<std::uint8_t> WriteImf(float version, const std::vector<ImfWriteLayer>& layers, std::int32_t lastLayer);
