// Connects the hooks the game tier's lower parts declare to the program's own
// objects: the script functions, the session's game link and window link,
// the window manager's link, the game mode's zone link, the party-booking
// link, the number-box maker, the skin folder, the client information's sinks,
// the job resource names and the mode factory.
// Platform-free: ConnectLayerHooks calls it at start-up, and the native test
// programs call it where the Windows ones call ConnectLayerHooks.
#pragma once

void ConnectGameHooks();

// The window manager's modal, counting-down and text-input boxes. Start-up
// connects them once the window manager runs; tests that answer boxes
// themselves leave them out.
void ConnectBoxMakers();
