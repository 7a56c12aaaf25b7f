// The sample skin's pictures of the skill tree and the hot-key settings: the
// skill window's bars, raise and arrow buttons, empty cells, Apply and Reset,
// and the icons of the sample's skills.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void AddSkillWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
