// The sample pictures of the main chat window, the sub chat windows, the chat
// option and toggle windows, the system menu, the escape box and the world map.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends (name, BMP or TGA bytes) per picture, names below "유저인터페이스\" in code page 949.
void AddChatWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
// The world map's preview of a map: "유저인터페이스\map\<name>.bmp".
std::string WorldMapPreviewName(const std::string& mapNameWithoutExtension);
