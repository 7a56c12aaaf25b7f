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

// The snow's flake sprite ("이팩트\\ef_snow") is white, as snow is; the other sprites take a colour of their name.
constexpr std::uint32_t kSampleSnowFlakeColour = 0xFFFFFF;

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleEffectFamilyFiles();
