// Connects the hooks the lower layers declare to the program's own objects:
// the error box's owner window and display switch, the main window's place,
// the keys the input method takes, and the game tier's hooks (ConnectGameHooks).
// Start-up calls it first; the test programs do too.
#pragma once

void ConnectLayerHooks();
