// Writes guild emblem files: the picture file as one zlib stream.
#pragma once
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> WriteEmblem(const std::vector<std::uint8_t>& picture);
