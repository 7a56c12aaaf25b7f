// The AI hosts' view of the game: the world's actors and packets through the actor host,
// the session's companion values, the game mode's messages, the
// system's tick count, and script errors shown in the window manager's box by the
// scheduler within a second (never inside the world's tick that found them).
#pragma once
#include "actor/npc/AiHost.h"

// The world every companion's host uses: the game's.
CAiWorld& AiWorld();
