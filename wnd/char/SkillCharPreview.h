// The small figure of the user in the skill tree: body and head of action 23,
// stepping through its first three motions, drawn into a window's surface.
#pragma once
#include <cstdint>

class UIWindow;

namespace skillpreview {

struct Figure {
    int job = 0, sex = 0, head = 0;
    int bodyPalette = 0, headPalette = 0;
};

// The action the figure shows.
constexpr int kAction = 23;

// The motion shown at now for an action of motionCount motions: each of the
// motions 0 to 2 lasts 300 ms times the count; past motion 2 the figure starts
// again at motion 0 and the start time becomes now.
int MotionAt(std::uint32_t now, int motionCount, std::uint32_t* start);
// Body, then head (anchored to the body by their first attach points), with
// the dye palettes when set; the feet stand 25 pixels above the window's bottom.
void Draw(UIWindow* window, const Figure& figure, std::uint32_t now, std::uint32_t* start);

}  // namespace skillpreview
