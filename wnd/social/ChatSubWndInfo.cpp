/*
 * Holds the two chat-tab layout maps and renumbers their keys without gaps after a record is
 * removed.
 */
#include "wnd/social/ChatSubWndInfo.h"

ChatSubWndInfoMap g_chatWndInfoMain;
ChatSubWndInfoMap g_chatWndInfoDetached;

void RemoveChatRecord(ChatSubWndInfoMap* map, int index) {
    if (!map || map->erase(index) == 0) return;
    ChatSubWndInfoMap renumbered;
    int key = 0;
    for (auto& entry : *map) renumbered[key++] = std::move(entry.second);
    *map = std::move(renumbered);
}
