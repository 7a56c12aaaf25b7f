// The pictures, sprites and sounds of the casting, spark, petal, particle,
// quad, spike and afterimage effect scripts, each as (path under "data\",
// bytes): glows and rings for the textures, solid sprites, short tones.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleScriptEffectFiles();
