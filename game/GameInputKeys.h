// What the game mode's input reads at the moment of use: the three modifier
// keys and the mouse buttons in their primary and secondary roles (swapped
// with the system's swapped-buttons setting). Main thread only.
#pragma once
#include "engine/input/Mouse.h"

bool ShiftKeyHeld();
bool CtrlKeyHeld();
bool AltKeyHeld();

inline MouseButtonState PrimaryButton() { return g_mouse.GetButton(g_mouse.IsSwapped() ? 1 : 0); }
inline MouseButtonState SecondaryButton() { return g_mouse.GetButton(g_mouse.IsSwapped() ? 0 : 1); }

// The renderer's screen size; the window manager's while there is no renderer.
int GameScreenWidth();
int GameScreenHeight();

// The actor followed after a Shift click, 0 for none.
extern std::uint32_t g_followTargetId;
// 1 while Shift is held (set each input step): the actors' pick order reads it.
extern int g_pickShiftHeld;
