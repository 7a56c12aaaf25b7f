// Values that belong to the character last played and outlive the game mode:
// the login flow resets them when the character select opens again.
#pragma once
#include <cstdint>

extern int g_userSpecialState;              // the user's actor: 0, 1 or 10000
extern std::uint8_t g_userStatusCounter;    // counted up by the user's status handling
extern std::uint8_t g_restoreExchangeFlag;  // the trade offer goes back when set
extern std::uint8_t g_basicInfoTitleStyle;  // the basic window's title-bar style
