// What the zone server needs to take the player in (the dispatcher and the
// handlers are in zone/).
#include "game/ZoneEntry.h"

ZoneEntry g_zoneEntry;
