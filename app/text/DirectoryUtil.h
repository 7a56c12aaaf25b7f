// Folder helpers over the system's directory search.
#pragma once
#include <string>
#include <vector>

// Appends the bare names of the entries of folder + pattern (files and
// folders, not "." and ".."), in the order the system gives them.
void ListDirectory(std::vector<std::string>& names, const char* folder, const char* pattern);
// Deletes the folder with everything in it; single failures are ignored. A
// linked folder (reparse point) is removed as a link, never entered.
void DeleteDirectoryTree(const char* folder);
