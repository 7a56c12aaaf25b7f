// The files the late effect scripts load, for the sample data: every texture,
// sprite (SPR with its ACT) and sound they name, each as (path under "data\\",
// bytes). The pictures are small glows in a colour of their own, the sprites
// one solid clip in eight actions, the sounds short tones.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The names as the scripts give them ("effect\\ring_blue.tga", "이팩트\\wink.spr", "effect\\EF_Bash.wav").
const std::vector<std::string>& LateEffectFileNames();

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeLateEffectFiles();
