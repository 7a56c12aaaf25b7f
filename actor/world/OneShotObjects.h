// Small render objects of the world's object list that end by themselves:
// one pass of an effect sprite's action at a place, a frozen copy of an
// actor's frame that fades out, and one digit of a rising damage number.
// Each is sent AM_SET_TARGET_POS once by its creator (the game mode).
#pragma once
#include "actor/RenderObject.h"

class COneShotSprite : public CRenderObject {
public:
    COneShotSprite();
    // Ends after one pass of the action set by the creator.
    bool OnProcess() override;
    // AM_SET_TARGET_POS: v1 the position, v3 non-zero for red.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
};

class CFadingObject : public CRenderObject {
public:
    CFadingObject();
    // The last motion of the facing's action, alpha 255 - t; ends at t 255 (about 6.1 s).
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject*, int, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
};

class CDamageNumber : public CRenderObject {
public:
    CDamageNumber();
    // Rises 0.18 units and loses 2 alpha a frame, shrinking from 5 to 1; ends after 120 frames.
    bool OnProcess() override;
    // AM_SET_TARGET_POS: v1 the position, v2 the digit (0 outside 0..9), v3 the offset in pixels.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;

    float m_startY = 0.0f;
    float m_startZoom = 5.0f;
};
