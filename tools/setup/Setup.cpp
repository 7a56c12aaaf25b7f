// Stand-in settings editor: stores the default display and sound settings and
// ends. The client runs it as "Setup\Setup.exe" while its settings are missing.
#include "tools/writers/SettingsWriter.h"

#include "platform/win/Win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return WriteSettings(kSettingsKey, DefaultSettings()) ? 0 : 1; }
