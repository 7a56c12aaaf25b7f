// What the actor-entry handlers ask of the rest of the program: new actors,
// the emblem mark over an actor, and the lasting effects of the effect-state
// bits. Behind one replaceable object so tests can record the calls. Main
// thread only.
#pragma once
#include <cstdint>

class CGameActor;
class CGameMode;

class CZoneEntryServices {
public:
    virtual ~CZoneEntryServices() = default;
    // A new player actor (the caller adds it to the world); never null.
    virtual CGameActor* MakePlayer();
    // The game mode's actor factory for a non-player job, or null when none can be made.
    virtual CGameActor* MakeForJob(CGameMode& mode, int job);
    // The emblem mark window over the actor.
    virtual void AttachEmblemMark(CGameMode& mode, CGameActor& actor, int guildId, int emblemVersion);
    // The level aura and the effects of the effect-state bits of the actor with the id; nothing when it is not in sight.
    virtual void ApplyEffectState(CGameMode& mode, std::uint32_t id, int option, int level, int effectState);
};

// Never null: the installed services or the program's own.
CZoneEntryServices& ZoneEntryServices();
// null restores the program's own. The caller keeps ownership.
void SetZoneEntryServices(CZoneEntryServices* services);
