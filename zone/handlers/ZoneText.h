// Texts the zone handlers take out of packets: map names, chat lines and the
// forms of a server announcement. Standard library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The map name without its ".gat" (any case); any other name stays whole.
std::string MapBaseName(std::string_view name);

// A chat text: the bytes up to the first NUL, at most kChatTextMax of them
// (what a 256-byte line buffer holds with its terminator).
constexpr std::size_t kChatTextMax = 255;
std::string ChatText(const char* text, std::size_t n);

// An announcement as the chat window shows it.
struct BroadcastLine {
    std::string text;
    std::uint32_t colour = 0xffff;  // 0x00BBGGRR
    int kind = 20;
    std::string sender;
    bool secondPane = true;  // also shown in the second chat pane
};

// At most kBroadcastTextMax bytes of an announcement are taken.
constexpr std::size_t kBroadcastTextMax = 1023;
// A prefix form ("tool", "blue", "micc", "ssss", any case) is taken only when
// the text holds its fields; otherwise a "#tag" before a ":" is cut.
BroadcastLine ParseBroadcast(const char* text, std::size_t n);
