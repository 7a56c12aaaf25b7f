// Generated: the words of sprite, palette and item resource names.
#pragma once

namespace pathwords {

// Takes three texts, the first as a folder. A \x escape runs on over any hex digits after it, so a
// word followed by a digit or a letter from a to f needs its literal split there.
constexpr char kBodyAct[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\%s\\%s%s.act";
constexpr char kBodySpr[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\%s\\%s%s.spr";
constexpr char kBodyBase[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\%s\\%s%s";
// Takes four texts, the first as a folder.
constexpr char kHeadFormat[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\%s\\%s%s%s";
constexpr char kDyeWord[] = "\xBC\xBA\xC1\xF7\xC0\xDA";
constexpr char kAccessoryFormat[] = "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\%s\\%s%s%s";
constexpr char kKeltavoFormat[] = "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\%s\\%s_Keltavo%s%s";
// Takes two texts and then an int; the order of the arguments must match.
constexpr char kHeadPalette[] = "\xB8\xD3\xB8\xAE\\\xB8\xD3\xB8\xAE%s%s_%d.pal";
constexpr char kBodyPalette[] = "\xB8\xF6\\%s%s_%d.pal";
constexpr char kShieldFormat[] = "\xB9\xE6\xC6\xD0\\%s%s%s%s";
constexpr char kNumberAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.act";
constexpr char kNumberSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.spr";
constexpr char kItemFolder[] = "\xBE\xC6\xC0\xCC\xC5\xDB\\";
constexpr char kItemIconFormat[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\%s.bmp";

}  // namespace pathwords
