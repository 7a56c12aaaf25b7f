// Texts from other players and the server as the social windows keep them.
#pragma once
#include <cstddef>
#include <string>

// At most maxBytes of the text, read no further than that (it needs no
// terminator within them), cut after the last whole character; null gives "".
std::string BoundedText(const char* text, std::size_t maxBytes);
