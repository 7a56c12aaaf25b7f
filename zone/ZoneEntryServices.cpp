#include "zone/ZoneEntryServices.h"

#include "actor/player/PlayerActor.h"

namespace {
CZoneEntryServices g_ownServices;
CZoneEntryServices* g_services = &g_ownServices;
}  // namespace

CGameActor* CZoneEntryServices::MakePlayer() { return new CPlayerActor; }

// The NPC and model actor classes are not part of the program yet: a plain
// game actor stands in for every non-player job.
CGameActor* CZoneEntryServices::MakeForJob(CGameMode& mode, int job) {
    (void)mode, (void)job;
    return new CGameActor;
}

// The emblem mark window is not part of the program yet.
void CZoneEntryServices::AttachEmblemMark(CGameMode& mode, CGameActor& actor, int guildId, int emblemVersion) {
    (void)mode, (void)actor, (void)guildId, (void)emblemVersion;
}

// The effect-state handlers are not part of the program yet.
void CZoneEntryServices::ApplyEffectState(CGameMode& mode, std::uint32_t id, int option, int level, int effectState) {
    (void)mode, (void)id, (void)option, (void)level, (void)effectState;
}

CZoneEntryServices& ZoneEntryServices() { return *g_services; }

void SetZoneEntryServices(CZoneEntryServices* services) { g_services = services ? services : &g_ownServices; }
