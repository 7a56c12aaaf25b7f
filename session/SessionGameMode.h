// What the session reaches of the running game mode: its world's actor list,
// player and map-type flags, the basic-information window's redraw and
// layout, and the user's own HP gauge. The game mode connects itself while
// it runs (CSession::SetGameModeSource); without one the session sees no
// actors, every flag 0, and the display steps do nothing. Main thread only.
#pragma once
#include <cstdint>

class CGameActor;

class CSessionGameMode {
public:
    virtual ~CSessionGameMode() = default;
    // The actor of the world's actor list with the id, or null.
    virtual CGameActor* FindWorldActor(std::uint32_t id) = 0;
    // The id of the world's player actor (the user's character); 0 without one.
    virtual std::uint32_t GetWorldPlayerId() = 0;
    // The first and second map-type flags of the world.
    virtual int GetFreeAttackFlag() = 0;
    virtual int GetMapFlag2() = 0;
    // The basic-information window, when open: redrawn; laid out again at its height.
    virtual void RedrawBasicInfo() = 0;
    virtual void RelayoutBasicInfo() = 0;
    // The game mode's own HP gauge and the messenger's copy of it.
    virtual void RefreshOwnHpGauge() = 0;
};
