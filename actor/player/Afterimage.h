// Still copies of a player that skill effects leave behind: the eight layers
// as they were when the copy was made, never animated, losing alpha step by
// step until transparent. The second kind stays 105 ticks, launches effect
// 793 on its 110th and fades every fourth tick; the third is red-tinted and
// shows only the weapon. Made by the effect scripts, which own them.
#pragma once
#include "actor/player/PlayerActor.h"

class CPlayerAfterimage : public CPlayerActor {
public:
    explicit CPlayerAfterimage(const CPlayerActor& source);

    // False once the next step would take the colour below zero.
    bool OnProcess() override;
    // 0 tint (alpha 180, step 8), 1 alpha mask and step, 2 a stored value, 3 freeze; others as a player.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;

    std::int32_t m_storedValue = 0;
    std::uint32_t m_fadeStep = 0x10000000;  // subtracted from the whole ARGB colour
    std::uint32_t m_frameCount = 0;

protected:
    enum class Kind { kPlain, kLingering, kWeapon };
    CPlayerAfterimage(const CPlayerActor& source, Kind kind);

private:
    const Kind m_kind;
};

class CPlayerAfterimage2 : public CPlayerAfterimage {
public:
    explicit CPlayerAfterimage2(const CPlayerActor& source) : CPlayerAfterimage(source, Kind::kLingering) {}
};

class CPlayerAfterimage3 : public CPlayerAfterimage {
public:
    explicit CPlayerAfterimage3(const CPlayerActor& source) : CPlayerAfterimage(source, Kind::kWeapon) {}
};
