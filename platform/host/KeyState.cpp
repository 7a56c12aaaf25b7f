/*
 * Answers every key and mouse-button question with a constant false.
 */
#include "platform/input/KeyState.h"

bool IsKeyHeldNow(int) { return false; }

bool IsKeyDownInMessages(int) { return false; }

bool MouseButtonsSwapped() { return false; }
