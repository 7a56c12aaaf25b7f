// Inline markup of interface texts and the byte-width line breakers.
// Colour code: "^RRGGBB" (GDI colour 0x00BBGGRR); item link: "^nItemID^" and
// digits; charset switch: "|xx" (only under the multi-charset option).
// Texts are multibyte in the language's code page; nothing here cuts a
// double-byte character.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The next character boundary (the language object's stepping; without one,
// lead bytes 0x81-0xFE take the byte after them).
const char* TextCharNext(const char* p);

// After a "^" reads six digits into colour (unchecked) and returns the text after them.
const char* ParseColorCode(const char* text, std::uint32_t* colour);
// The first valid colour code in [from, end), stepping by characters; end when none, null for null.
const char* FindColorCode(const char* from, const char* end);
bool IsColorCodeAt(const char* text, const char* end);
// "^nItemID^" and at least one hex-digit character before end: length and the
// decimal value of the leading decimal digits (at most 11 characters read).
bool ParseItemLink(const char* text, const char* end, int* length, int* id);

// Lines of at most n bytes, broken after spaces where it can; the result is the
// text's charset switch (its end without one).
const char* SplitTextLines(const char* text, std::vector<std::string>* lines, int n);
// The name shown for an item id of a link.
using ItemNameSource = std::string (*)(int itemId);
// As SplitTextLines, also breaking at carriage returns (breakAtReturn), giving
// colour codes no room and cutting at item links (with a line of the item's name).
void SplitTextLinesEx(const char* text, std::vector<std::string>* lines, int n, bool breakAtReturn,
                      ItemNameSource itemName = nullptr);
