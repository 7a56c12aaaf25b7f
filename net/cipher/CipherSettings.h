// Reads the value encryptor's key and the scrambler's masks from the client's
// registry settings.
#pragma once

// Under g_settingsKey: "ValueEncryptorKey", 32 binary bytes (eight
// little-endian words), and "ScramblerMasks", a DWORD with the first mask in
// its low and the second in its high 16 bits. A missing or malformed value
// leaves the built-in one.
void LoadCipherSettings();
