// The sample skin's pictures of the smaller character windows: the quick
// slots and the quest detail window with its buttons.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void AddCharExtraWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
