#include "game/ZoneLink.h"

#include "game/GameMode.h"
#include "platform/log/Trace.h"

namespace {

GameZoneLink s_link;
bool s_unsetReported = false;

}  // namespace

void SetGameZoneLink(const GameZoneLink& link) {
    s_link = link;
    s_unsetReported = false;
}

const GameZoneLink& GetGameZoneLink() { return s_link; }

void CGameMode::DispatchZonePackets() {
    if (s_link.dispatchPackets) return s_link.dispatchPackets(*this);
    if (!s_unsetReported) Trace("the game mode has no zone dispatcher: start-up did not connect it");
    s_unsetReported = true;
}
