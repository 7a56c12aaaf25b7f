// The game mode: the player in a map.
#pragma once
#include "app/mode/Mode.h"

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;

    // The chat command's id (3: not a command) and its on/off option
    // variable, or null. Uses no state of a game mode: works in any mode.
    static int* FindOptionVariable(const char* commandName, int* commandId);
    // Stores the value in the command's option variable and remembers the change.
    static void SetOptionVariable(const char* commandName, int value);
};
