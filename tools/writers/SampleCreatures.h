// The sprite actors of the sample world, drawn here: two monsters (a green
// toadling and a red shellbug) and the travelling merchant. Each is an SPR of
// palette pictures with an ACT whose actions come in eight screen directions;
// the monsters stand, walk, attack, flinch and die, with sounds on their
// motions; the merchant stands.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/writers/SpriteWriter.h"

struct SampleCreature {
    int job;
    const char* resourceName;  // the job's resource name: the sprite files' stem
    const char* shownName;     // what the server calls it
};
// The sample's sprite monsters and the merchant, in that order.
const std::vector<SampleCreature>& SampleCreatures();

// (name below "data\", bytes) of every file of the creatures: sprites, actions and sounds.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleCreatureFiles();

// The image size of the creature's standing picture (the largest of its pictures), for tests that measure it.
void SampleCreatureSize(int job, int* width, int* height);
// The picture the creature's action file shows for the action (a monster's kind x 8 + its screen direction,
// the merchant's direction) and motion, the key clear; empty for none. The light falls on every picture
// from the upper left, so none reads the same mirrored.
SprWriterRgbaImage SampleCreaturePicture(int job, int action, int motion);
