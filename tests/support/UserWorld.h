// The world a game-mode test runs in: the user's own player in the world's
// lists, on the test's map cells when it gives them, handed to the mode.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/scene/3dAttr.h"
#include "game/GameMode.h"
#include "game/World.h"

// A 20 x 20 map of free cells of 5 units.
inline void UseFreeCells(C3dAttr& attr) {
    attr.m_width = attr.m_height = 20;
    attr.m_cellSize = 5;
    attr.m_cells.assign(400, GatCell{});
}

// The world owns the user; the test keeps the cells (null: none).
template <class User>
User* AdoptUserWorld(CGameMode& mode, User* user, std::uint32_t id, C3dAttr* attr = nullptr) {
    auto world = std::make_unique<CWorld>();
    world->m_attr = attr;
    user->m_id = id;
    world->m_objects.push_back(user);
    world->m_player = user;
    mode.AdoptWorld(std::move(world));
    return user;
}
