// The sample's items: their names, descriptions and resource names as the
// session's item tables read them, their inventory icons and the sprites
// they show on the ground.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// (name below "data\", bytes) of every item file.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleItemFiles();
