// Cutting Thai text (code page 874) into segments: words of the lexicon, runs
// of Latin letters and digits, punctuation and blanks, by the character
// classes below. Standard library only; the word breaker (ThaiWordBreaker.h)
// owns the lexicon and the class table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum ThaiClass : std::uint32_t {
    kThaiChar = 0x1,
    kThaiLatinOrDigit = 0x2,
    kThaiPhraseEnd = 0x4,
    kThaiOpening = 0x10,
    kThaiClosing = 0x20,
    kThaiQuestion = 0x40,
    kThaiCombining = 0x100,
    kThaiAbbreviation = 0x200,
    kThaiPunctuation = 0x400,
    kThaiLeadingVowel = 0x1000,
    kThaiFollowingVowel = 0x2000,
    kThaiOtherMark = 0x4000,
    kThaiToneMark = 0x8000,
    kThaiDigit = 0x10000,
    kThaiConsonant = 0x20000,
    kThaiLatinCapital = 0x100000,
    kThaiLatinSmall = 0x200000,
    kThaiBlank = 0x1000000,
    kThaiBreakMarker = 0x2000000,
};

// Mode flag: punctuation, brackets and question marks form groups of their
// own instead of joining runs of letters.
constexpr int kThaiSegmentStrict = 2;

// The built-in class of every byte.
const std::uint32_t* ThaiClassTable();

// Whether no break may fall between the two bytes.
bool ThaiCanJoin(const std::uint32_t* classes, std::uint8_t prev, std::uint8_t cur, int mode);

// Cuts text (length bytes, or up to its zero byte when length is 0) into at
// most max segments whose byte lengths go to out[0..], followed by a zero;
// out has room for max + 1 bytes. Returns the segment count (0 when max is 0
// or text or out is missing). A segment never passes 255 bytes: a longer
// run is cut into several.
int SegmentThai(const std::vector<std::uint8_t>& packed, const std::uint32_t* classes, const char* text,
                std::size_t length, std::uint8_t* out, int max, int mode);
