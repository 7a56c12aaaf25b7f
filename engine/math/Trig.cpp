#include "engine/math/Trig.h"

void InitTrigTables() {}
