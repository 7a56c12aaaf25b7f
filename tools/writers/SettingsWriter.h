// Writes display and sound settings into the registry, as the settings
// editor does.
#pragma once
#include <cstdint>
#include <map>
#include <string>

// Values by name: numbers are stored as 32-bit values, texts as strings.
struct SettingsValues {
    std::map<std::string, std::uint32_t> numbers;
    std::map<std::string, std::string> texts;
};

// The settings a fresh installation gets: windowed 640 x 480, 32 bits, 2D sound.
SettingsValues DefaultSettings();

// Creates HKEY_LOCAL_MACHINE\<key> and stores the values; false on failure.
bool WriteSettings(const std::string& key, const SettingsValues& values);
// Removes HKEY_LOCAL_MACHINE\<key> with its values and sub-keys.
void DeleteSettings(const std::string& key);

extern const char kSettingsKey[];
