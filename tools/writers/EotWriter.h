// Wraps a TrueType font in the embedded-font (".eot") format the client's
// font loader hands to t2embed: a version 0x00020001 header with the face's
// OS/2 values and names, then the font data as it is (no compression, no
// subsetting, no obfuscation).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Empty when ttf is no TrueType font with head, name and OS/2 tables.
std::vector<std::uint8_t> WrapEmbeddedFont(const std::vector<std::uint8_t>& ttf);
