#include "session/GameLink.h"

namespace {

SessionGameLink s_link;

}  // namespace

void SetSessionGameLink(const SessionGameLink& link) { s_link = link; }

std::uint8_t* PendingStatRaise() { return s_link.pendingStatRaise ? s_link.pendingStatRaise() : nullptr; }

std::string CachedCharName(int charId) { return s_link.charName ? s_link.charName(charId) : std::string(); }
