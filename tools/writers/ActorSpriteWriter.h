// Writes solid-colour actor sprites: an SPR of one image and an ACT of plain
// actions, for the sample data and the tests' players and monsters.
#pragma once
#include <cstdint>
#include <vector>

struct SolidSprite {
    std::vector<std::uint8_t> spr, act;
};

// One w x h image of colour 0xRRGGBB; `actions` actions of one motion with `clips` clips
// of that image each; every motion's first anchor at (anchorX, anchorY).
SolidSprite WriteSolidSprite(int w, int h, std::uint32_t colour, int actions, int clips, int anchorX, int anchorY);
