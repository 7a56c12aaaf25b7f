// The base of every object of a map's world: processed once per logic tick,
// drawn once per frame, told things through SendMsg (actor/ActorMsgId.h).
#pragma once
#include <cstdint>

#include "actor/ActorMsgId.h"
#include "engine/math/Matrix.h"

class CSceneObject {
public:
    virtual ~CSceneObject() = default;
    // Once per logic tick; false: the world removes and deletes the object.
    virtual bool OnProcess() { return true; }
    // The parameters are integers, float bits or pointers valid during the call only.
    virtual std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                  std::intptr_t v3) {
        (void)sender, (void)message, (void)v1, (void)v2, (void)v3;
        return 0;
    }
    virtual void Render(const C3dMatrix& view) { (void)view; }
    // Asks the cache for what the next OnProcess reads past the object's first lines, which the world's loop
    // fetches itself: stage 0 a few objects ahead, stage 1 just before, for what stage 0's lines point to.
    virtual void PrefetchStep(int stage) const { (void)stage; }
    // The camera-relative direction 0..7 of a facing angle, truncated.
    virtual int GetScreenDir(float angle);

    // The same, rounded to the nearest of eight when rounded is set.
    static int GetScreenDirEx(float angle, bool rounded);
    // The camera-relative angle in whole degrees, 0..359.
    static int GetScreenAngle(float angle);
    // The camera-relative angle in [0, 360).
    static float RelativeAngle(float angle);
};
