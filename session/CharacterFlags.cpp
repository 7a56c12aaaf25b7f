/*
 * Holds four character values, zero at start, shared as globals.
 */
#include "session/CharacterFlags.h"

int g_userSpecialState = 0;
std::uint8_t g_userStatusCounter = 0;
std::uint8_t g_restoreExchangeFlag = 0;
std::uint8_t g_basicInfoTitleStyle = 0;
