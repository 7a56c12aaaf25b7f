// The sprites of the sample's player characters: the body of a novice of either sex,
// its layer order and the heads of the hair styles the sample server's characters wear.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/writers/SpriteWriter.h"

// The pictures' sizes, for tests that measure them: the body stands on its
// point, the head sits on the body's top.
constexpr int kSampleBodyWidth = 20, kSampleBodyHeight = 34;
constexpr int kSampleHeadWidth = 18, kSampleHeadHeight = 18;

// (name below "data\", bytes) of every actor sprite file.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleActorFiles();
// The body's picture, and the head's of a hair style's number (1 to 23) dyed a hair colour (1 to 8; 0 the
// head's own palette), the key clear; empty for none. The light falls on them from the upper left, so neither
// reads the same mirrored.
SprWriterRgbaImage SampleBodyPicture();
SprWriterRgbaImage SampleHeadPicture(int number, int dye);
