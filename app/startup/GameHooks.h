// Connects the hooks the game tier's lower parts declare to the program's own
// objects: the script functions, the session's game link and window link,
// the window manager's link, the party-booking link, the skin folder, the
// client information's sinks and the job resource names.
// Platform-free: ConnectLayerHooks calls it at start-up, and the native test
// programs call it where the Windows ones call ConnectLayerHooks.
#pragma once

void ConnectGameHooks();

// The window manager's modal, counting-down and text-input boxes. Start-up
// connects them once the window manager runs; tests that answer boxes
// themselves leave them out.
void ConnectBoxMakers();
