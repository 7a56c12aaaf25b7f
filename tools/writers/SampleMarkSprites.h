// The ground shadow under every actor ("shadow") and the mark shown over the
// actor that killed a boss ("이팩트\mvp").
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The shadow is one RGBA picture, a soft dark ellipse wider than a player's
// body and flattened as the ground is seen; its alpha fades to nothing at the rim.
constexpr int kSampleShadowWidth = 28, kSampleShadowHeight = 14;
// The strongest alpha of the shadow, at its middle.
constexpr int kSampleShadowAlpha = 144;

// The mark: a gold medal lettered "MVP" on two ribbons, sitting above its point.
constexpr int kSampleMvpWidth = 26, kSampleMvpHeight = 34;
// Action 0 plays once: the medal grows in, then a glint crosses it.
constexpr int kSampleMvpMotions = 12;
constexpr float kSampleMvpDelay = 5.0f;  // frames of 24 ms a motion

// (name below "data\sprite\", bytes): "shadow.spr" and "shadow.act", the
// picture as the first clip of motion 0 of action 0, centred on the point.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeShadowSprite();
// (name below "data\sprite\", bytes): "이팩트\mvp.spr" and "이팩트\mvp.act".
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeMvpSprite();
