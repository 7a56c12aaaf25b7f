// Guild emblem files: one zlib stream (as zlib's compress writes it) of a
// small BMP file. Both the file and its decompressed bytes are at most
// kEmblemMaxBytes; the bytes come from the server. Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::size_t kEmblemMaxBytes = 8192;
constexpr int kEmblemSide = 24;

enum class EmblemInflate {
    Ok,      // length bytes of out hold the picture file
    Failed,  // not a whole zlib stream, or more than the buffer once inflated
    Full,    // exactly fills the buffer: taken as too large
};

// Inflates the first kEmblemMaxBytes of data (a longer file is cut there)
// into out, never past its end; length is the number of bytes written.
EmblemInflate InflateEmblem(const std::uint8_t* data, std::size_t size, std::uint8_t (&out)[kEmblemMaxBytes],
                            std::size_t& length);
