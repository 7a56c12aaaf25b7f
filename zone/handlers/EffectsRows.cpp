// The dispatch rows of the handlers of action failures, actor status and map rules, effect states and state icons.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsEffects{nullptr, 0};
