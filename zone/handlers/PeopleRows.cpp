// The dispatch rows of the handlers of whispers, NPC dialogs and shops, trade, storage, party, skill lists, quests, chat rooms.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsPeople{nullptr, 0};
