// A small built-in 5 x 7 lettering for the pictures the generators draw:
// printable ASCII only, one column of space after each letter.
#pragma once
#include <string>

// The glyph of a character as five column bytes, bit 0 the top row; a
// blank glyph for characters outside 0x20-0x7E.
const unsigned char* PixelFontGlyph(char c);
// Width in pixels of the text at the scale (6 per character, less the last gap).
int PixelFontWidth(const std::string& text, int scale = 1);
constexpr int kPixelFontHeight = 7;
