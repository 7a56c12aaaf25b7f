// Writes word-break lexicon files: a 280-byte header (256 zero bytes, 255, 2,
// 2, 0, word count, node count, node count + 2 x word count, packed size, 1)
// and the words as a packed character trie (list blocks of 3-byte body
// offsets, single bodies and chains of only children).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The packed array of the words (duplicates and empty words dropped). Word
// bytes must be 32 or above.
std::vector<std::uint8_t> PackLexiconWords(const std::vector<std::string>& words);
// The whole file.
std::vector<std::uint8_t> WriteLexicon(const std::vector<std::string>& words);
