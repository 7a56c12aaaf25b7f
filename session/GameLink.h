// What the session asks of the game mode, the sound and the renderer: one
// table of entries that start-up connects (ConnectGameHooks). An entry left
// unset fails loudly (platform/log/HookEntry.h); the rules for when no game
// mode runs live in the entries start-up connects. Main thread only.
#pragma once
#include <cstdint>
#include <string>

class CGameActor;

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
    // Whisper the session's chat text to a name (MM_CHAT_WHISPER).
    void (*whisper)(const char* name) = nullptr;
    // A wave at the listener with the values 250, 40 and 1.0.
    void (*playWave)(const char* fileName) = nullptr;
    // The window manager's box with one OK button, captioned "message".
    void (*okBox)(const char* text) = nullptr;
    // The stop command to the homunculus's (or mercenary's) script of the
    // actor, when its host has its script loaded.
    void (*stopCompanion)(int actorId, bool mercenary) = nullptr;
    // The running game mode's world: the actor of its actor list with the id,
    // or null; its player actor's (the user's character's) id, or 0; its first
    // and second map-type flags, or 0.
    CGameActor* (*findWorldActor)(std::uint32_t id) = nullptr;
    std::uint32_t (*worldPlayerId)() = nullptr;
    int (*freeAttackFlag)() = nullptr;
    int (*mapFlag2)() = nullptr;
    // The basic-information window, when open: redrawn (its gauges too); laid out again at its height.
    void (*redrawBasicInfo)() = nullptr;
    void (*relayoutBasicInfo)() = nullptr;
    // The game mode's own HP gauge and the messenger's copy of it.
    void (*refreshOwnHpGauge)() = nullptr;
    // A shortcut slot changed: the game mode's MM_REQ_PKT_02BA.
    void (*requestShortcut)(int slot) = nullptr;
    // The renderer's screen size; false while there is no renderer.
    bool (*screenSize)(int* width, int* height) = nullptr;
};

void SetSessionGameLink(const SessionGameLink& link);
// The link last set (start-up's, unless a test set its own).
const SessionGameLink& GetSessionGameLink();

// The entries, called through the table.
std::uint8_t* PendingStatRaise();
std::string CachedCharName(int charId);
bool WorldHasActor(int actorId);
std::string CachedActorName(int actorId);
void RequestAccountName(int actorId);
void WhisperChatTextTo(const char* name);
void PlayListenerWave(const char* fileName);
void ShowOkBox(const char* text);
void StopCompanion(int actorId, bool mercenary);
CGameActor* FindWorldActor(std::uint32_t id);
std::uint32_t GetWorldPlayerId();
int GetWorldFreeAttackFlag();
int GetWorldMapFlag2();
void RedrawBasicInfoWnd();
void RelayoutBasicInfoWnd();
void RefreshOwnHpGauges();
void RequestShortcutSlot(int slot);
bool GetScreenSize(int* width, int* height);
