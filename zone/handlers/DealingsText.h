// Texts of the dealings packets' fixed fields. Standard library only.
#pragma once
#include <cstddef>
#include <string>

// The text of a fixed field of n bytes: up to its first NUL or the field's end.
std::string FieldText(const char* field, std::size_t n);
