// The effect files of the sample data: the STR animations its map and tests
// play and their textures, each as (path under "data\", bytes).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The colour of the sample shock wave's ring (0xRRGGBB), for tests that look for it on the screen.
constexpr std::uint32_t kSampleWaveColour = 0xFF40C0;

// The colour of the sample ring aura's wall (0xRRGGBB).
constexpr std::uint32_t kSampleAuraColour = 0xFFE020;

// The colour of the sample blue ring wall (0xRRGGBB).
constexpr std::uint32_t kSampleBlueRingColour = 0x3070FF;

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleEffectFiles();
// A plain STR animation for an effect the sample draws no animation of its
// own for: a ring of the wave texture that grows, turns and fades over 30
// frames, its size and turn taken from the name.
std::vector<std::uint8_t> PlainStrAnimation(const std::string& name);
