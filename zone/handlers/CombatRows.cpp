// The dispatch rows of the handlers of action and damage notices, skill damage, recovery and skill use on a target.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsCombat{nullptr, 0};
