/*
 * Forwards the session's requests to the game mode, sound and renderer through one file-local
 * table of function pointers. SetSessionGameLink fills the table; each wrapper then hands its
 * current entry, a name for it and its arguments to Call, which returns what the entry returns.
 * Until the table is set its entries are null, so it has to be connected before a wrapper is used.
 */
#include "session/GameLink.h"

#include <utility>

#include "platform/log/HookEntry.h"

namespace {

SessionGameLink s_link;

// The deduced return type lets one template serve entries that return nothing, a pointer, a number
// or a string.
template <class Entry, class... Args>
auto Call(Entry entry, const char* name, Args&&... args) {
    return CallHookEntry(entry, "session game link", name, std::forward<Args>(args)...);
}

}  // namespace

// Replaces the whole table: an entry that is null in link becomes unset even if it was connected
// before. To change one entry, copy GetSessionGameLink(), edit the copy and set it.
void SetSessionGameLink(const SessionGameLink& link) { s_link = link; }

// The reference is to the live table, so a later SetSessionGameLink shows through it; copy it to
// restore it later.
const SessionGameLink& GetSessionGameLink() { return s_link; }

std::uint8_t* PendingStatRaise() { return Call(s_link.pendingStatRaise, "pendingStatRaise"); }

std::string CachedCharName(int charId) { return Call(s_link.charName, "charName", charId); }

bool WorldHasActor(int actorId) { return Call(s_link.hasActor, "hasActor", actorId); }

std::string CachedActorName(int actorId) { return Call(s_link.actorName, "actorName", actorId); }

void RequestAccountName(int actorId) { Call(s_link.requestAccountName, "requestAccountName", actorId); }

void WhisperChatTextTo(const char* name) { Call(s_link.whisper, "whisper", name); }

void PlayListenerWave(const char* fileName) { Call(s_link.playWave, "playWave", fileName); }

void ShowOkBox(const char* text) { Call(s_link.okBox, "okBox", text); }

CGameActor* FindWorldActor(std::uint32_t id) { return Call(s_link.findWorldActor, "findWorldActor", id); }

std::uint32_t GetWorldPlayerId() { return Call(s_link.worldPlayerId, "worldPlayerId"); }

int GetWorldFreeAttackFlag() { return Call(s_link.freeAttackFlag, "freeAttackFlag"); }

int GetWorldMapFlag2() { return Call(s_link.mapFlag2, "mapFlag2"); }

void RedrawBasicInfoWnd() { Call(s_link.redrawBasicInfo, "redrawBasicInfo"); }

void RelayoutBasicInfoWnd() { Call(s_link.relayoutBasicInfo, "relayoutBasicInfo"); }

void RefreshOwnHpGauges() { Call(s_link.refreshOwnHpGauge, "refreshOwnHpGauge"); }

void RequestShortcutSlot(int slot) { Call(s_link.requestShortcut, "requestShortcut", slot); }

bool GetScreenSize(int* width, int* height) { return Call(s_link.screenSize, "screenSize", width, height); }

void StopCompanion(int actorId, bool mercenary) { Call(s_link.stopCompanion, "stopCompanion", actorId, mercenary); }
