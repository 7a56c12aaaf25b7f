// The mouse as a player moves it in the whole-program tests: the device's
// reading is where the test puts the pointer and which buttons it holds, and
// the game's own poll takes it in each frame. Clicks and drags step frames,
// so a press and a release are always seen in polls of their own.
#pragma once
#include <functional>

#include "engine/input/Mouse.h"

// The mouse the device would report: where the test puts it and which buttons it holds.
struct WantedMouse {
    int x = 320, y = 240;
    bool left = false, right = false;
};
inline WantedMouse g_wanted;

inline MouseReading WantedReading() {
    MouseReading r;
    r.ok = true;
    r.dx = g_wanted.x - g_mouse.GetX();
    r.dy = g_wanted.y - g_mouse.GetY();
    r.down[0] = g_wanted.left;
    r.down[1] = g_wanted.right;
    return r;
}

// The mouse read from g_wanted while this lives, resting at (320, 240) with no button held.
class WantedMouseSource {
public:
    WantedMouseSource() {
        g_wanted = WantedMouse();
        g_mouse.SetPos(g_wanted.x, g_wanted.y);
        g_mouse.ResetButtons();
        g_mouse.SetReadingSource(WantedReading);
    }
    ~WantedMouseSource() { g_mouse.SetReadingSource(nullptr); }
    WantedMouseSource(const WantedMouseSource&) = delete;
    WantedMouseSource& operator=(const WantedMouseSource&) = delete;
};

// Runs that many frames of the game.
using RunFrames = std::function<void(int)>;

// Rests on the point, then presses and releases the button there.
inline void MouseClick(const RunFrames& run, int x, int y, bool right = false) {
    g_wanted = {x, y, false, false};
    run(4);
    (right ? g_wanted.right : g_wanted.left) = true;
    run(1);
    g_wanted.left = g_wanted.right = false;
    run(2);
}

// Presses the left button on the first point, moves to the second holding it and lets go there.
inline void MouseDrag(const RunFrames& run, int x, int y, int toX, int toY) {
    g_wanted = {x, y, false, false};
    run(4);
    g_wanted.left = true;
    run(1);
    g_wanted.x = toX;
    g_wanted.y = toY;
    run(2);
    g_wanted.left = false;
    run(2);
}
