#include "engine/input/Mouse.h"

CMouse g_mouse;

void CMouse::Init() { m_x = 320; m_y = 240; }

void CMouse::Exit() {}

int AcquireMouse(bool) { return 1; }
