// The emblem cache: one file per guild and emblem version in "_tmpEmblem\"
// under the working folder, named from the selected server's name.
#pragma once
#include <string>

// The cache folder, relative to the working folder.
constexpr char kEmblemFolder[] = "_tmpEmblem";

// The server name as it goes into cache file names: every byte that a file
// name or a folder pattern cannot hold (separators, ":", wildcards, quotes,
// "<", ">", "|", control bytes) becomes "_". Storing, naming and deleting
// all use this one form.
std::string EmblemServerName(const std::string& serverName);
