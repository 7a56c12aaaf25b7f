// The user's own character: the world's player object, made with the map.
#pragma once
#include "actor/player/PlayerActor.h"

class CUserPlayer : public CPlayerActor {
public:
    // Stays until the world is unloaded.
    bool OnProcess() override {
        ProcessState();
        return true;
    }
};
