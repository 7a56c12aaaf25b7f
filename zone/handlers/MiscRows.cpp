// The dispatch rows of the handlers of rankings, requests, names, billing, instances, look changes, selection lists and sounds.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsMisc{nullptr, 0};
