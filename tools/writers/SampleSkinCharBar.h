// The sample skin's pictures of the shortcut bar, the on-screen shortcut
// buttons and the companion and monster information windows.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void AddCharBarPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
