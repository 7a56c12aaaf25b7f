// Constants of the data-archive format shared by the reader and the writer.
//
// Header, 46 bytes at offset 0:
//   [0..15] "Master of Magic\0"  [16..29] unused  [30..33] table offset (after
//   the header)  [34..37] count base  [38..41] raw count (entries = raw - base - 7)
//   [42..45] version (second byte: 1 or 2)
// Version 2 table at 46 + table offset: [0..3] packed size P  [4..7] unpacked
//   size U  [8..] P bytes of zlib stream; entries: name\0, packed, stored, real
//   (u32 each), flags (u8), data offset (u32, after the header).
// Version 1 table from 46 + table offset to the end: u32 name field length L,
//   L scrambled name bytes, packed word, stored word, real size (u32 each),
//   flags (u8), data offset (u32).
#pragma once
#include <cstdint>

namespace ArchiveFormat {

inline constexpr char kMagic[16] = "Master of Magic";
inline constexpr std::uint32_t kHeaderSize = 46;
inline constexpr std::uint32_t kCountBias = 7;
inline constexpr std::uint32_t kBlock = 8;
inline constexpr std::uint32_t kLeadBlocks = 20;  // always enciphered when the entry is

// Version 1 keeps its sizes offset by these constants.
inline constexpr std::uint32_t kV1PackedBias = 0x0B3F27D5;
inline constexpr std::uint32_t kV1StoredBias = 0x5E1A9C43;

enum EntryFlags : std::uint8_t {
    kCompressed = 1,
    kMixedCipher = 2,
    kFirstBlocksCipher = 4,
};

// The shuffle of every 8th untreated block of a mixed entry, as the reader
// applies it: out[i] = in[kShufflePick[i]] for the first seven bytes; the eighth
// byte goes through the pairs (each value swapped with its partner).
inline constexpr std::uint8_t kShufflePick[7] = {3, 6, 0, 5, 1, 4, 2};
inline constexpr std::uint8_t kShufflePairs[7][2] = {
    {0x00, 0x2B}, {0x6C, 0x80}, {0x01, 0x68}, {0x48, 0x77}, {0x60, 0xFF}, {0xB9, 0xC0}, {0xFE, 0xEB},
};

// The DES tables (bit 1 is the most significant bit of the first byte).
inline constexpr std::uint8_t kDesIP[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
inline constexpr std::uint8_t kDesFP[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
inline constexpr std::uint8_t kDesE[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
inline constexpr std::uint8_t kDesP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// S-box s, 6-bit input b1..b6: row b1b6, column b2b3b4b5: kDesS[s][row * 16 + column].
inline constexpr std::uint8_t kDesS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0, 6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0,  5,  10, 3,  13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9,  11, 5, 0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7, 0,  9,  3,  4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0, 11, 1,  2,  12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5, 2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6, 15,
     0,  3,  4,  7, 2,  12, 1,  10, 14, 9, 10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3, 14,
     5,  2,  8,  4, 3,  15, 0,  6,  10, 1, 13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6, 8,  5,  3,  15, 13, 0, 14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0,  15, 10, 3,  9, 8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7, 1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8, 13, 3,  12, 9,  7,  5,  10, 6,  1,  13, 0,  11, 7, 4,  9,
     1,  10, 14, 3,  5,  12, 2, 15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0,  5,  9,  2,  6,  11, 13, 8, 1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5,  6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8,  2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11},
};

}  // namespace ArchiveFormat
