// Copies of a few dozen bytes whose length changes from one call to the next,
// as packets cut from a stream of mixed kinds. A general memcpy picks its moves
// by size class, a branch such a stream makes unpredictable; here every length
// from 4 to 64 takes the same eight fixed-width moves, overlapping where the
// length is not a multiple of their width. Standard library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies n bytes between buffers that do not overlap; reads and writes no byte
// outside the first n of either. Nothing for n <= 0.
inline void CopySmall(void* destination, const void* source, int n) {
    auto* d = static_cast<std::uint8_t*>(destination);
    const auto* s = static_cast<const std::uint8_t*>(source);
    if (n < 4) {
        if (n > 0) std::memcpy(d, s, static_cast<std::size_t>(n));
        return;
    }
    // Bytes 0..15 (all of them below 16) in 4-byte moves, each kept inside n.
    const int last4 = n - 4;
    for (int at = 0; at < 16; at += 4) {
        const int o = at < last4 ? at : last4;
        std::memcpy(d + o, s + o, 4);
    }
    // Bytes 0..63 in 16-byte moves, each kept inside n; below 16 bytes they go
    // from zeros to a scratch instead of taking a branch.
    static const std::uint8_t kZeros[16] = {};
    std::uint8_t scratch[16];
    const bool wide = n >= 16;
    std::uint8_t* wd = wide ? d : scratch;
    const std::uint8_t* ws = wide ? s : kZeros;
    const int last16 = wide ? n - 16 : 0;
    for (int at = 0; at < 64; at += 16) {
        const int o = at < last16 ? at : last16;
        std::memcpy(wd + o, ws + o, 16);
    }
    for (int at = 64; at < n; at += 16) {
        const int o = at < last16 ? at : last16;
        std::memcpy(d + o, s + o, 16);
    }
}

// Copies exactly N bytes (a multiple of 16) in fixed moves, no branch on anything.
template <std::size_t N>
inline void CopyBlock(void* destination, const void* source) {
    static_assert(N % 16 == 0, "whole moves");
    auto* d = static_cast<std::uint8_t*>(destination);
    const auto* s = static_cast<const std::uint8_t*>(source);
    for (std::size_t at = 0; at < N; at += 16) std::memcpy(d + at, s + at, 16);
}
