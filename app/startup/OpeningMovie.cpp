/*
 * Defines the one movie object that start-up and the window procedure share.
 */
#include "app/startup/OpeningMovie.h"

COpeningMovie g_openingMovie;
