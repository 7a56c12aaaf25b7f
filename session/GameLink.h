// What the session asks of the game mode while one runs. Start-up connects
// the sources; without them (or without a game mode) the answers are empty.
#pragma once
#include <cstdint>
#include <string>

struct SessionGameLink {
    // The six pending stat-raise counters, or null.
    std::uint8_t* (*pendingStatRaise)() = nullptr;
    // A character's cached name, or "".
    std::string (*charName)(int charId) = nullptr;
    // The world of the game mode holds the actor.
    bool (*hasActor)(int actorId) = nullptr;
    // The name the game mode cached for an actor id, or "".
    std::string (*actorName)(int actorId) = nullptr;
    // Mode message 167: ask the server for the actor's account name.
    void (*requestAccountName)(int actorId) = nullptr;
    // Whisper the window manager's chat text to a name (MM_CHAT_WHISPER).
    void (*whisper)(const char* name) = nullptr;
    // A wave at the listener with the values 250, 40 and 1.0.
    void (*playWave)(const char* fileName) = nullptr;
    // The window manager's box with one OK button, captioned "message".
    void (*okBox)(const char* text) = nullptr;
    // The stop command to the homunculus's (or mercenary's) script of the
    // actor, when its host has its script loaded.
    void (*stopCompanion)(int actorId, bool mercenary) = nullptr;
};

void SetSessionGameLink(const SessionGameLink& link);
// The link last set (start-up's, unless a test set its own).
const SessionGameLink& GetSessionGameLink();
std::uint8_t* PendingStatRaise();
std::string CachedCharName(int charId);
// Without a game mode (or a connected source): false, "", nothing.
bool WorldHasActor(int actorId);
std::string CachedActorName(int actorId);
void RequestAccountName(int actorId);
void WhisperChatTextTo(const char* name);
void PlayListenerWave(const char* fileName);
void ShowOkBox(const char* text);
void StopCompanion(int actorId, bool mercenary);
