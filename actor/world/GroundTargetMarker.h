// The marker of a skill being cast on a cell (actor/world/TargetMarker.h).
#pragma once
#include "actor/world/TargetMarker.h"
