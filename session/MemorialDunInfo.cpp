/*
 * Holds the one instance-dungeon record; clearing it leaves the window's made flag and saved place
 * alone.
 */
#include "session/MemorialDunInfo.h"

MemorialDunInfo g_memorialDunInfo;

std::int32_t g_isEquipWndPublic = 0;

void ClearMemorialDunName() {
    g_memorialDunInfo.name.clear();
    g_memorialDunInfo.progress = 0;
    g_memorialDunInfo.waitingRank = 0;
    g_memorialDunInfo.destroyTime = 0;
    g_memorialDunInfo.entryLimitTime = 0;
}
