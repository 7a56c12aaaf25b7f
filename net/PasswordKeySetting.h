// Reads the password-field key from the client's registry settings.
#pragma once

// The binary value "PasswordFieldKey" (24 bytes) under g_settingsKey; the
// built-in key when it is missing or of another size.
void LoadPasswordKeySetting();
