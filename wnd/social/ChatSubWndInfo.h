// The chat-tab layouts: one map for the tabs of the main chat window ("On")
// and one for the detached chat sub windows, keys 0 .. n - 1, at most ten
// records together. Filled by the layout script, read and edited by the chat
// windows, written back to the layout file.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct ChatSubWndInfo {
    static constexpr int kOptionCount = 21;
    std::string name;  // a copy of the script's text
    std::uint8_t options[kOptionCount] = {};  // option numbers 1-21 (line kinds 0-20), each 0 or 1
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

using ChatSubWndInfoMap = std::map<int, ChatSubWndInfo>;

extern ChatSubWndInfoMap g_chatWndInfoMain;
extern ChatSubWndInfoMap g_chatWndInfoDetached;

// Drops the record of an index; the later ones move down by one, in order.
void RemoveChatRecord(ChatSubWndInfoMap* map, int index);
