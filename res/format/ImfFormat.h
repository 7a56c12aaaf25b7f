// The IMF layer-order file: for each sprite layer, action and frame, the
// layer's place in the drawing order and an x/y offset. Platform-free.
//
// f32 version (>= 1.01), 4 bytes unused, i32 last layer index (< 0: none),
// then per layer: i32 action count, per action: i32 frame count, per frame
// i32 priority, x, y.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kImfMaxLayers = 15;
constexpr int kImfMaxActions = 104;

struct ImfAction {
    std::vector<std::int32_t> priority, x, y;  // one entry per frame
};

using ImfLayerActions = std::vector<ImfAction>;

enum class ImfResult { Ok, OldVersion, Truncated, TooManyLayers, TooManyActions, BadCount };

// Reads every layer into layers (emptied first; left empty on a refusal).
// Counts beyond the tables' limits, negative counts and frames past the end
// are refused before anything is allocated for them.
ImfResult ParseImf(const std::uint8_t* data, std::size_t size, std::vector<ImfLayerActions>& layers);

const char* ImfResultText(ImfResult result);
