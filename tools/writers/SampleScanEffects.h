// The pictures, sprites and sounds of the scan arcs, light pillars, orbs,
// staff blasts, rocket fists, cloak, ice sticks, water panel, bubble rings
// and ground decals, each as (path under "data\", bytes).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleScanEffectFiles();
