// The scene objects a map's world owns: the base every object of the world's
// object list derives from, and the kinds the world finds by id.
#pragma once
#include <cstdint>

#include "engine/math/Matrix.h"

// Actor message: a map source object takes its record of the world file (first value).
enum : int { AM_SET_TARGET_POS = 14 };

class CSceneObject {
public:
    virtual ~CSceneObject() = default;
    // Once per frame; false: the world removes and deletes the object.
    virtual bool OnProcess() { return true; }
    virtual std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                  std::intptr_t v3) {
        (void)sender, (void)message, (void)v1, (void)v2, (void)v3;
        return 0;
    }
    virtual void Render(const C3dMatrix& view) { (void)view; }

    C3dVector m_pos;
};

class CGameActor : public CSceneObject {
public:
    std::uint32_t m_gid = 0;  // the server's id
};

class CUserPlayer : public CGameActor {};

class CGroundItem : public CSceneObject {
public:
    std::uint32_t m_id = 0;
};

class CGroundSkill : public CSceneObject {
public:
    std::uint32_t m_id = 0;
};
