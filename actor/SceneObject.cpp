/*
 * Turns a facing angle into what the camera sees: RelativeAngle takes it against the view heading
 * and wraps it, and the other functions cut that result into eight directions or whole degrees.
 */
#include "actor/SceneObject.h"

#include "actor/ActorHost.h"

float CSceneObject::RelativeAngle(float angle) {
    float a = -ActorHost().GetViewHeading() - angle;
    while (a < 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

int CSceneObject::GetScreenDirEx(float angle, bool rounded) {
    const float a = RelativeAngle(angle);
    if (!rounded) return static_cast<int>(a / 45.0f) & 7;
    // Rounding adds half a sector: 30 degrees gives 1 here but 0 truncated.
    if (a >= 22.5f && a < 337.5f) return static_cast<int>((a + 22.5f) / 45.0f) & 7;
    return 0;
}

int CSceneObject::GetScreenDir(float angle) { return GetScreenDirEx(angle, false); }

int CSceneObject::GetScreenAngle(float angle) { return static_cast<int>(RelativeAngle(angle)) % 360; }
