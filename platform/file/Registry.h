// Keys and values of the system's settings store (the registry on Windows; in
// the native build a store in memory that lives as long as the process).
// Keys are opaque handles; every call with a null key fails.
#pragma once
#include <cstdint>

enum class RegistryRoot { kLocalMachine, kCurrentUser };
enum class RegistryAccess { kRead, kAll };
enum class RegistryStatus { kOk, kMissing, kFailed };

// Value types, numbered as the registry numbers them.
constexpr std::uint32_t kRegistryString = 1;
constexpr std::uint32_t kRegistryBinary = 3;
constexpr std::uint32_t kRegistryDword = 4;

// Null when the key is not there (and create is false) or cannot be opened.
void* OpenRegistryKey(RegistryRoot root, const char* subKey, RegistryAccess access, bool create);
void CloseRegistryKey(void* key);
bool DeleteRegistryKey(RegistryRoot root, const char* subKey);

bool SetRegistryValue(void* key, const char* name, std::uint32_t type, const void* data, std::uint32_t size);
// data may be null to learn the size and type. size holds the room in data
// and comes back as the value's size; a value larger than the room fails.
RegistryStatus QueryRegistryValue(void* key, const char* name, std::uint32_t* type, void* data, std::uint32_t* size);
