// The dispatch rows of the handlers of instance dungeons, look changes, ground units, selection lists and sounds.
#include "zone/ZoneRows.h"

const ZoneRowGroup g_zoneRowsLooks{nullptr, 0};
