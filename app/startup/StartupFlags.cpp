/*
 * Defines one program-wide flag that is false at start.
 */
#include "app/startup/StartupFlags.h"

bool g_pcFlag = false;
