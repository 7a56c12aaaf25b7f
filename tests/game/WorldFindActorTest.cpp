// The world's look-up of actors by id against a plain walk of its list, while
// actors are listed and unlisted, change ids and die and come back between
// look-ups.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "actor/GameActor.h"
#include "game/World.h"

namespace {

// The first listed actor of the id that is not a corpse, else the first corpse of it.
CGameActor* Walk(const CWorld& world, std::uint32_t id) {
    CGameActor* corpse = nullptr;
    for (CGameActor* actor : world.m_actors)
        if (actor->m_id == id) {
            if (!actor->IsCorpse()) return actor;
            if (!corpse) corpse = actor;
        }
    return corpse;
}

constexpr int kMonsterJob = 1002;  // leaves a fading copy: a corpse while it dies

TEST(WorldFindActorTest, AnswersAsTheWalkWhateverChangesBetweenLookUps) {
    CWorld world;
    std::vector<CGameActor*> pool;  // every actor made, listed or not
    for (int i = 0; i < 12; ++i) {
        auto* actor = new CGameActor;
        actor->SetJob(kMonsterJob);
        actor->m_id = 1 + static_cast<std::uint32_t>(i % 5);  // ids shared by several actors
        pool.push_back(actor);
        if (i < 8) world.m_actors.push_back(actor);
    }
    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        CGameActor* actor = pool[random() % pool.size()];
        switch (random() % 6) {
        case 0: actor->m_id = 1 + random() % 6; break;
        case 1: actor->m_dieAfterHits = !actor->m_dieAfterHits; break;  // dies, or is back
        case 2: world.RemoveFromActorList(actor); break;
        case 3: world.m_actors.push_back(actor); break;  // a second listing too
        case 4: actor->m_id = 100000 - actor->m_id; break;
        default: break;  // look-ups on an unchanged world
        }
        for (std::uint32_t id = 0; id <= 7; ++id)
            ASSERT_EQ(world.FindActor(id), Walk(world, id)) << "step " << step << ", id " << id;
        ASSERT_EQ(world.FindActor(100000 - actor->m_id), Walk(world, 100000 - actor->m_id)) << "step " << step;
    }
    world.m_actors.clear();
    EXPECT_EQ(world.FindActor(1), nullptr);
    for (CGameActor* actor : pool) delete actor;
}

struct Case {
    const char* what;
    std::vector<std::uint32_t> ids;  // the listed actors' ids, in list order
    std::vector<bool> corpses;
    std::uint32_t find;
    int found;  // the index of the answer, -1 none
};

TEST(WorldFindActorTest, TheFirstLiveActorOfTheIdElseItsFirstCorpse) {
    const Case cases[] = {
        {"the one", {4, 5, 6}, {false, false, false}, 5, 1},
        {"none", {4, 5, 6}, {false, false, false}, 7, -1},
        {"live after a corpse", {5, 5, 5}, {true, false, false}, 5, 1},
        {"first corpse", {6, 5, 5}, {false, true, true}, 5, 1},
        {"first of two live", {5, 6, 5}, {false, false, false}, 5, 0},
    };
    for (const Case& c : cases) {
        CWorld world;
        std::vector<CGameActor> actors(c.ids.size());
        for (std::size_t i = 0; i < actors.size(); ++i) {
            actors[i].SetJob(kMonsterJob);
            actors[i].m_id = c.ids[i];
            actors[i].m_dieAfterHits = c.corpses[i];
            world.m_actors.push_back(&actors[i]);
        }
        EXPECT_EQ(world.FindActor(c.find), c.found < 0 ? nullptr : &actors[static_cast<std::size_t>(c.found)])
            << c.what;
        world.m_actors.clear();
    }
}

}  // namespace
