#include "session/MemorialDunInfo.h"

MemorialDunInfo g_memorialDunInfo;

void ClearMemorialDunName() { g_memorialDunInfo.name.clear(); }
