// The pictures, sprites, sounds and animation the newest effect scripts load
// that no other sample writer holds, each as (path under "data\", bytes):
// the tree picture, the blue shock band, the line streak, the ring sprites,
// the gathering and hit sounds and the fire-wall animation.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The names as the scripts load them (textures under "texture\", sprites and actions under "sprite\",
// sounds under "wav\").
const std::vector<std::string>& SampleRadiantEffectTextures();
const std::vector<std::string>& SampleRadiantEffectSprites();
const std::vector<std::string>& SampleRadiantEffectWaves();

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleRadiantEffectFiles();
