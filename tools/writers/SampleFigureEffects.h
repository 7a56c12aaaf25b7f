// The pictures, sprites and sound of the monster-figure, character-sprite,
// melody and falling-piece effects, each as (path under "data\", bytes):
// small standing figures with a walking bob, a tinted character glow, note
// and spark pictures and a short crash.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The names as the scripts load them (textures under "texture\", sprites and actions under "sprite\" without
// their ".spr" / ".act", sounds under "wav\").
const std::vector<std::string>& SampleFigureEffectTextures();
const std::vector<std::string>& SampleFigureEffectSprites();
const std::vector<std::string>& SampleFigureEffectWaves();

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleFigureEffectFiles();
