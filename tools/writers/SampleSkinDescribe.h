// The sample pictures of the item description, card, book and list windows.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends (name, BMP bytes) per picture, names below "유저인터페이스\" in code page 949.
void AddDescribeWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
// Appends (name below "sprite\", bytes) for the sprite and action files of the
// book's buttons, the cart looks and the slot machine's wheel.
void AddDescribeWindowSprites(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
