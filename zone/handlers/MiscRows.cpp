// The dispatch rows of the handlers of rankings, battlefield notices, personal requests, name replies and billing.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsMisc{nullptr, 0};
