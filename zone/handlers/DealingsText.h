// Message texts with their conversions filled. The texts come from a data
// file, so they are never printf formats: each "%s" or "%d" takes the next
// argument in turn (nothing once they run out), "%%" is '%', any other '%'
// stays as it is. Standard library only.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>

std::string FillMsgText(const char* format, std::initializer_list<std::string> args);

// The text of a fixed field of n bytes: up to its first NUL or the field's end.
std::string FieldText(const char* field, std::size_t n);
