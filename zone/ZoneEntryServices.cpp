/*
 * Creates player actors and passes the entry handlers' other requests on to the game mode, through
 * one replaceable object. Installing a service only redirects g_services, so the caller's object
 * must stay alive until another one, or null for the built-in one, is set.
 */
#include "zone/ZoneEntryServices.h"

#include "actor/player/PlayerActor.h"
#include "game/GameMode.h"

namespace {
CZoneEntryServices g_ownServices;
CZoneEntryServices* g_services = &g_ownServices;
}  // namespace

CGameActor* CZoneEntryServices::MakePlayer() { return new CPlayerActor; }

CGameActor* CZoneEntryServices::MakeForJob(CGameMode& mode, int job) {
    (void)mode;
    return CGameMode::CreateActorForJob(job);
}

void CZoneEntryServices::AttachEmblemMark(CGameMode& mode, CGameActor& actor, int guildId, int emblemVersion) {
    mode.AttachEmblemMark(&actor, guildId, emblemVersion);
}

void CZoneEntryServices::ApplyEffectState(CGameMode& mode, std::uint32_t id, int option, int level, int effectState) {
    mode.ApplyEffectState(id, static_cast<std::uint32_t>(option), level, static_cast<std::uint32_t>(effectState));
}

CZoneEntryServices& ZoneEntryServices() { return *g_services; }

void SetZoneEntryServices(CZoneEntryServices* services) { g_services = services ? services : &g_ownServices; }
