/*
 * Defines the start-up flag, false until other code sets it.
 */
#include "app/config/StartupFlags.h"

bool g_pcFlag = false;
