// Program entry.
#include "app/startup/Startup.h"

// The previous instance and show command are dropped; ClientMain's result becomes the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) { return ClientMain(instance, commandLine); }
