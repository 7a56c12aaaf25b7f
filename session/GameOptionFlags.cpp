/*
 * Holds the process-wide option flags, starting from the header's defaults.
 */
#include "session/GameOptionFlags.h"

GameOptionFlags g_optionFlags;
