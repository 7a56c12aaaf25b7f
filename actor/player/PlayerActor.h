// Another player's character: a game actor drawn from the player sprite layers.
#pragma once
#include "actor/GameActor.h"

class CPlayerActor : public CGameActor {
public:
    CPlayerActor() { m_isPlayerObject = 1; }
};
