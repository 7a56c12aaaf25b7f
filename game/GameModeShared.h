// Helpers the game mode's message sources share: chat feedback through the
// window manager and the bounded packet writers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Manager message 1: a chat line in the colour (0x00BBGGRR) and chat kind.
void ShowChatLine(const char* text, std::uint32_t colour, int kind = 0);
// Manager message 3 (show the chat window), then the chat line.
void ShowChatNotice(const char* text, std::uint32_t colour, int kind = 0);
// The message text of a number as a chat notice.
void ShowMsgTextNotice(int msgText, std::uint32_t colour, int kind = 0);
// Little-endian value of width bytes (1 to 8).
void PutLe(std::uint8_t* at, int width, std::uint64_t value);
// A variable packet [0..1] id [2..3] length [4..] the text with its zero; the
// text is cut so that the packet stays within capacity bytes.
void SendTextPacket(std::uint16_t id, const std::string& text, std::size_t capacity);
// True when the line holds a manner word: the notice (text 50) is shown.
bool RefuseMannerWords(const char* line);
// The charset prefix of typed lines ("" while texts carry none).
const char* ChatCharsetPrefix();
