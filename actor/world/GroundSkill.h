// A ground-skill unit or trap standing on a cell.
#pragma once
#include "actor/GameActor.h"

class CGroundSkill : public CGameActor {};
