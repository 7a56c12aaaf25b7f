// What the game mode asks of the zone tier: the pass over the zone server's
// packets. Start-up connects it (ConnectGameHooks).
#pragma once

class CGameMode;

struct GameZoneLink {
    // The play-time notice, the poll, the raw account id, then every whole zone
    // packet waiting in the connection, each through the dispatch table.
    void (*dispatchPackets)(CGameMode& mode) = nullptr;
};

void SetGameZoneLink(const GameZoneLink& link);
// The link last set (start-up's, unless a test set its own).
const GameZoneLink& GetGameZoneLink();
