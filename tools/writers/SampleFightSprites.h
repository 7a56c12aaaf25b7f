// The sprites a fight shows over its actors: the damage digits
// ("이팩트\숫자") and the message pictures ("이팩트\msg" and its blue
// sheet: miss, guard, critical, lucky).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A digit's picture: a 5 x 7 glyph in a one-pixel outline. The number display
// sets digits 8 pixels apart (at zoom 1), so a digit is narrower than that.
constexpr int kSampleDigitWidth = 7, kSampleDigitHeight = 9;
constexpr int kSampleDigitPitch = 8;

// The messages' actions of "msg.act", in action order.
constexpr const char* kSampleFightMessages[] = {"Miss", "Guard", "Critical", "Lucky"};

// (name below "data\sprite\", bytes): action 0 of "숫자.act" holds one motion
// per digit 0-9.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeNumberSprite();
// (name below "data\sprite\", bytes): "msg.spr" and "msg.act", one action per
// message, and "bluemsg.spr", the same pictures in blue for "msg.act".
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeFightMessageSprite();
