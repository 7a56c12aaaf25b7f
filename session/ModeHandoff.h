// What the login mode and the game mode hand each other.
#pragma once

extern int g_initialLoginState;  // first state of the next login mode
// The next packet pump first reads the four raw account-id bytes a server sends after accepting.
extern int g_expectAccountId;
// Set when the login mode starts; the first map entry after it runs its once-steps and clears it.
extern int g_firstGameEntry;
