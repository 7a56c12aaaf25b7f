// The weather controller across a torn-down world: the player and its effects
// deleted, and a new player made at the very same address, with another id or
// the same one. The controller must drop what it tracked without following a
// pointer into the old world.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/NullActorHost.h"
#include "effect/Effect.h"
#include "effect/weather/WeatherController.h"
#include "engine/math/Trig.h"

namespace {

constexpr int kEndless = 99999999;

// The world of a game mode: its player and the effects launched on it.
class TornWorldHost : public CNullActorHost {
public:
    CGameActor* GetPlayer() override { return player; }
    bool ShowEffects() override { return true; }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        effect->m_life = kEndless;
        return effect;
    }
    void AddWorldObject(CSceneObject* object) override { objects.push_back(object); }
    // Every effect deleted, then the player, as the world's teardown does.
    void TearDown() {
        for (CSceneObject* object : objects) delete object;
        objects.clear();
        if (player) player->~CGameActor();
        player = nullptr;
    }
    CGameActor* MakePlayer(std::uint32_t id) {
        player = new (storage) CGameActor;
        player->m_id = id;
        return player;
    }

    alignas(CGameActor) unsigned char storage[sizeof(CGameActor)];
    CGameActor* player = nullptr;
    std::vector<CSceneObject*> objects;
};

TEST(WeatherHandle, ATornDownWorldLeavesNothingToFollow) {
    InitTrigTables();
    for (std::uint32_t nextId : {8u, 7u}) {
        TornWorldHost host;
        SetActorHost(&host);
        CWeatherController w;
        CGameActor* first = host.MakePlayer(7);
        w.StartSnow();
        ASSERT_NE(w.m_weatherEffect, nullptr);
        EXPECT_EQ(w.m_player, first);

        host.TearDown();
        // Between worlds: no player at all.
        w.FadeOutEffect();
        w.Update();
        EXPECT_EQ(w.m_weatherEffect, nullptr);

        // The next world's player at the same address, with another id or the same.
        w.StartSnow();  // no player: nothing launched
        EXPECT_EQ(w.m_weatherEffect, nullptr);
        host.MakePlayer(nextId);
        ASSERT_EQ(host.player, first) << "made at the old player's address";
        w.FadeOutEffect();
        w.Update();
        EXPECT_EQ(w.m_weatherEffect, nullptr);
        w.StartSnow();
        ASSERT_NE(w.m_weatherEffect, nullptr) << "a new snow effect on the new player";
        EXPECT_EQ(w.m_playerId, nextId);
        EXPECT_TRUE(host.player->HasEffectObject(w.m_weatherEffect));
        host.TearDown();
        w.Update();
        EXPECT_EQ(w.m_weatherEffect, nullptr);
        SetActorHost(nullptr);
    }
}

// The old tracked effect is dropped while the stale player pointer is still stored: a world torn
// down while the tracked effect was live, then a player of another id at that address.
TEST(WeatherHandle, AStalePlayerIsComparedNeverFollowed) {
    InitTrigTables();
    TornWorldHost host;
    SetActorHost(&host);
    CWeatherController w;
    host.MakePlayer(3);
    w.StartSakura();
    ASSERT_NE(w.m_weatherEffect, nullptr);
    host.TearDown();
    host.MakePlayer(4);
    // The old effect is gone and its pointer stale: the launch rule must not read its frames.
    w.StartSakura();
    ASSERT_NE(w.m_weatherEffect, nullptr);
    EXPECT_TRUE(host.player->HasEffectObject(w.m_weatherEffect));
    host.TearDown();
    SetActorHost(nullptr);
}

}  // namespace
