// The sample skin's pictures of the character windows: the basic-information,
// equipment and status windows' backgrounds, menu buttons and marks.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void AddCharWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
