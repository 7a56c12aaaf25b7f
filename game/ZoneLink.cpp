/*
 * Holds the one game zone link and sends CGameMode's packet pass through its function pointer,
 * naming it for CallHookEntry.
 */
#include "game/ZoneLink.h"

#include "game/GameMode.h"
#include "platform/log/HookEntry.h"

namespace {

GameZoneLink s_link;

}  // namespace

void SetGameZoneLink(const GameZoneLink& link) { s_link = link; }

const GameZoneLink& GetGameZoneLink() { return s_link; }

void CGameMode::DispatchZonePackets() {
    CallHookEntry(s_link.dispatchPackets, "game zone link", "dispatchPackets", *this);
}
