#include "session/GameLink.h"

namespace {

SessionGameLink s_link;

}  // namespace

void SetSessionGameLink(const SessionGameLink& link) { s_link = link; }

const SessionGameLink& GetSessionGameLink() { return s_link; }

std::uint8_t* PendingStatRaise() { return s_link.pendingStatRaise ? s_link.pendingStatRaise() : nullptr; }

std::string CachedCharName(int charId) { return s_link.charName ? s_link.charName(charId) : std::string(); }

bool WorldHasActor(int actorId) { return s_link.hasActor && s_link.hasActor(actorId); }

std::string CachedActorName(int actorId) { return s_link.actorName ? s_link.actorName(actorId) : std::string(); }

void RequestAccountName(int actorId) {
    if (s_link.requestAccountName) s_link.requestAccountName(actorId);
}

void WhisperChatTextTo(const char* name) {
    if (s_link.whisper) s_link.whisper(name);
}

void PlayListenerWave(const char* fileName) {
    if (s_link.playWave) s_link.playWave(fileName);
}

void ShowOkBox(const char* text) {
    if (s_link.okBox) s_link.okBox(text);
}

void StopCompanion(int actorId, bool mercenary) {
    if (s_link.stopCompanion) s_link.stopCompanion(actorId, mercenary);
}
