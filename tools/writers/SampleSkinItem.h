// The sample pictures of the item windows.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends (name, BMP bytes) per picture, names below "유저인터페이스\" in code page 949.
void AddItemWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
