// The sample skin's pictures of the storage, player-shop and quest windows:
// the storage category tabs, the quest tabs, the sub-window check marks and
// the sort, find and view buttons.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void AddStoreWindowPictures(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& out);
