// The sample skin: every picture the built windows and controls load, drawn
// with the generators' own shapes and lettering. Names are as the client
// asks the resource manager for them, below "texture\".
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// (name, BMP or JPEG bytes); names below "유저인터페이스\" in code page 949.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleSkin();
// A labelled button's three looks: base + ".bmp" (up), "_a.bmp" (under the mouse), "_b.bmp" (pressed).
void AddSampleButton(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out, const std::string& base,
                     int w, int h, const std::string& label);
// The names MakeSampleSkin writes, in its order.
std::vector<std::string> SampleSkinNames();
