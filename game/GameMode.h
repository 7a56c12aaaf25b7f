// The game mode: the player in a map.
#pragma once
#include "app/mode/Mode.h"

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;
};
