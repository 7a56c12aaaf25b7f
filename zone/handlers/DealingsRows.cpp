// The dispatch rows of the handlers of vending and buying stores, guilds, pets, homunculi and mercenaries.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsDealings{nullptr, 0};
