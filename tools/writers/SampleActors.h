// The sprites of the sample's player characters: the body of a novice of either sex,
// its layer order and the heads of the hair styles the sample server's characters wear.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The pictures' sizes, for tests that measure them: the body stands on its
// point, the head sits on the body's top.
constexpr int kSampleBodyWidth = 20, kSampleBodyHeight = 34;
constexpr int kSampleHeadWidth = 18, kSampleHeadHeight = 18;

// (name below "data\", bytes) of every actor sprite file.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleActorFiles();
