/*
 * Defines the values the two modes share, all 0 at start-up.
 */
#include "session/ModeHandoff.h"

int g_initialLoginState = 0;
int g_expectAccountId = 0;
int g_firstGameEntry = 0;
