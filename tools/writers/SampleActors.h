// The sprites of the sample's player characters: the body of a male novice,
// its layer order and the heads of the hair styles the sample server's characters wear.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// (name below "data\", bytes) of every actor sprite file.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleActorFiles();
