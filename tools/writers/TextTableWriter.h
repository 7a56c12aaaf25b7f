// Writes "#"-separated text tables: every field ends with "#", every line
// with a carriage return and line feed.
#pragma once
#include <string>
#include <vector>

// One line per entry; a line whose single field starts with "//" is a comment.
std::string WriteTextTable(const std::vector<std::vector<std::string>>& lines);
