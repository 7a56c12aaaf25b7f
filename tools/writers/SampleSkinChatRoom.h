// The sample pictures of the chat-room, emotion, macro, command-list,
// chat-ban and tip windows, and the emotion icons' sprite.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends (name, BMP bytes) per picture, names below "유저인터페이스\" in code page 949.
void AddChatRoomSkin(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
// The emotion icons: ("이팩트\emotion.spr" / ".act", bytes) below the sprite folder.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeEmotionSprite();
