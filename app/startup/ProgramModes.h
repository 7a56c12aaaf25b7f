// The modes the program runs. The mode manager makes each through the factory
// start-up gives it (ConnectGameHooks).
#pragma once

class CMode;

// The login mode, or the game mode for MODE_GAME.
CMode* MakeProgramMode(int type);
// Gives the mode manager the program's own modes.
void ConnectModeFactory();
