// The key of the login request's password field: a 24-byte setting that the
// account server holds too. Standard library only.
#pragma once
#include <cstdint>

constexpr int kPasswordKeySize = 24;

// The key in use: the built-in default until a setting replaced it.
const std::uint8_t* GetPasswordFieldKey();
// Takes kPasswordKeySize bytes; null restores the built-in default.
void SetPasswordFieldKey(const std::uint8_t* key);
