// Key and mouse-button states by virtual-key code, and the system's button
// swap. The native build has no keyboard or mouse: every key is up and the
// buttons are not swapped.
#pragma once

constexpr int kKeyLeftButton = 0x01;
constexpr int kKeyRightButton = 0x02;

// Held down now, whatever the messages read so far say.
bool IsKeyHeldNow(int virtualKey);
// Down as of the message being handled.
bool IsKeyDownInMessages(int virtualKey);
// The user swapped the primary and secondary mouse buttons.
bool MouseButtonsSwapped();
