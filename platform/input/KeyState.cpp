/*
 * Asks user32 for key and button states; in both key calls the 0x8000 bit is the one that says
 * down.
 */
#include "platform/input/KeyState.h"

#include "platform/win/Win.h"

static_assert(kKeyLeftButton == VK_LBUTTON && kKeyRightButton == VK_RBUTTON, "the system's button keys");

bool IsKeyHeldNow(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

bool IsKeyDownInMessages(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool MouseButtonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }
