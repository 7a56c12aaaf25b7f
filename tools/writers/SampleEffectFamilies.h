// The pictures, sprites and sounds the effect scripts of the glow, buff,
// bolt, shard, strike, sight, thrown-item, ambience, ring-wall and field
// families load, each as (path under "data\", bytes): soft glows in a colour
// of their own, small solid sprites and short tones.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The names as the scripts load them (textures under "texture\", sprites and actions under "sprite\",
// sounds under "wav\").
const std::vector<std::string>& SampleEffectFamilyTextures();
const std::vector<std::string>& SampleEffectFamilySprites();
const std::vector<std::string>& SampleEffectFamilyWaves();

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleEffectFamilyFiles();
