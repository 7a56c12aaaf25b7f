// Small helpers the character windows share: their interface folder, mode
// messages to the current mode, balloons at window points and window toggles.
#pragma once
#include <cstdint>
#include <string>

class UIWindow;

namespace charwnd {

// The folder of the character windows' pictures, below the skin.
extern const char kBasicFolder[];
std::string BasicPicture(const char* name);

// A mode message to the current mode; 0 when no mode runs.
std::intptr_t SendToMode(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0);
// A balloon through the current mode at the screen point of (x, y) of the window.
void ShowBalloonAt(UIWindow* window, const char* text, int x, int y, std::uint32_t colour);
// Closes the window of the id; when that closed nothing, makes it.
void ToggleWindow(int id);

}  // namespace charwnd
