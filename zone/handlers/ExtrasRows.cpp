// The dispatch rows of the handlers of NPC extras, crafting, friends, mail and auction, server notices, timed item lists.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsExtras{nullptr, 0};
