// What the screen overlays draw, for tests: with a sink set, each sprite draw
// of the overlays goes to it instead of the renderer.
#pragma once
#include <cstdint>

// The sprite's name without ".act"/".spr", where (x, y), action and motion.
using OverlayDrawSink = void (*)(const char* sprite, int x, int y, int action, int motion);
void SetOverlayDrawSink(OverlayDrawSink sink);
