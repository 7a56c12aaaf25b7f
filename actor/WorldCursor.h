// The marker of the clicked ground cell: an animated sprite drawn over the
// depth of everything else, hidden at once or after a number of ticks.
#pragma once
#include "actor/RenderObject.h"

class CWorldCursor : public CRenderObject {
public:
    CWorldCursor();
    bool OnProcess() override;
    // AM_CURSOR_PLACE (pointer to world x and z, red flag), AM_CURSOR_HIDE_AFTER (ticks).
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;

    std::int32_t m_hideCountdown = 0;  // logic ticks until hidden; 0 none pending
};
