// The game mode: the player in a map.
#pragma once
#include "app/mode/Mode.h"
#include <cstdint>
#include <map>
#include <string>

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;

    // The chat command's id (3: not a command) and its on/off option
    // variable, or null. Uses no state of a game mode: works in any mode.
    static int* FindOptionVariable(const char* commandName, int* commandId);
    // Stores the value in the command's option variable and remembers the change.
    static void SetOptionVariable(const char* commandName, int value);

    // The name cached for a character id, or "" until the server has sent it.
    std::string GetCharName(int charId) const;

    // Stat raises still to request: strength, agility, luck, intelligence,
    // vitality, dexterity.
    std::uint8_t m_pendingStatRaise[6] = {};
    std::map<int, std::string> m_charNames;
};
