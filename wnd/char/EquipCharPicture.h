// The character picture of the equipment windows: body, head and three
// headgear layers from the player's sprite files with the dye palettes, drawn
// into a window's surface; headgear with more frames than the head animates.
#pragma once
#include <cstdint>
#include <string>

class UIWindow;

// The look the picture is drawn from (the own user's or a viewed player's).
struct CharLook {
    int job = 0, sex = 0, head = 0;
    int accessory[3] = {};
    int bodyPalette = 0, headPalette = 0;
};

namespace equippicture {

// The suffix of the extra layer drawn after an accessory (layer 3: accessory 2,
// layer 4: accessory 3), or null when the id has none.
const char* ExtraLayerSuffix(int layer, int accessoryId);
// The motion of an accessory of accessoryMotions over a head of headMotions at
// elapsedMs since the window was made: animated only when it has a whole
// multiple of the head's motions, else motion 0.
int AccessoryMotion(int headMotions, int accessoryMotions, float delay, std::uint32_t elapsedMs);
// Draws the picture into the window's surface; stripHeight is the window's bottom strip.
void Draw(UIWindow* window, const CharLook& look, std::uint32_t createdAtMs, int stripHeight);

}  // namespace equippicture
