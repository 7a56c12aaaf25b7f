// A mode that answers the world's question for its map name, for the world
// loaded without the game mode.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "app/mode/Mode.h"
#include "game/World.h"

class NamingMode : public CMode {
public:
    explicit NamingMode(std::string name) : m_name(std::move(name)) {}
    std::intptr_t SendMsg(int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3) override {
        if (message == MM_GET_MAP_NAME) return reinterpret_cast<std::intptr_t>(m_name.c_str());
        return CMode::SendMsg(message, v1, v2, v3);
    }
    std::string m_name;
};
