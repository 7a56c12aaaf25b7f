// Connects the hooks the lower layers declare to the program's own objects:
// the error box's owner window and display switch, the script functions.
// Start-up calls it first; the test programs do too.
#pragma once

void ConnectLayerHooks();
