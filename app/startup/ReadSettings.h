// Start-up reads the display and sound settings (app/config/DisplaySettings.h)
// from the registry.
#pragma once

// Reads the settings under g_settingsKey. False when the key is missing (or,
// for service type 15, ISFULLSCREENMODE is): the editor must run first.
bool ReadDisplaySettings();
