// Effects made through the game mode's actor host: an actor's launch puts a
// CEffect into the world's object list and its carrier list; the world steps
// it on its passes and unlinks it from both when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/world/EffectAnchor.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "tests/game/GameModeFixture.h"

namespace {

// An effect of 50 frames that only turns its owner (no sound, no animation file).
constexpr int kShortEffect = 414;
constexpr int kShortLife = 50;

class EffectHost : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        m_mode.AdoptWorld(std::make_unique<CWorld>());
        m_mode.ConnectActorHost();
        m_actor = new CGameActor();
        m_actor->m_id = 7001;
        World().m_objects.push_back(m_actor);
        World().m_actors.push_back(m_actor);
        g_frameTickCount = 1;
    }
    void TearDown() override {
        g_frameTickCount = 0;
        World().ClearObjects();
        m_mode.DisconnectActorHost();
        GameModeFixture::TearDown();
    }
    CWorld& World() { return *m_mode.GetWorld(); }
    bool InWorld(const CSceneObject* object) {
        return std::find(World().m_objects.begin(), World().m_objects.end(), object) != World().m_objects.end();
    }
    CGameActor* m_actor = nullptr;
};

TEST_F(EffectHost, ALaunchedEffectLivesItsLifeAndUnlinks) {
    ASSERT_EQ(EffectLifeOf(kShortEffect), kShortLife);
    auto* effect = dynamic_cast<CEffect*>(m_actor->LaunchEffect(kShortEffect, 0.0f, -5.0f, 0.0f));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(InWorld(effect));
    EXPECT_TRUE(m_actor->HasEffectObject(effect));
    EXPECT_EQ(effect->m_owner, m_actor);
    EXPECT_EQ(effect->m_target.y, -5.0f);
    // A pass without logic ticks leaves a gated effect as it is.
    g_frameTickCount = 0;
    World().Process();
    EXPECT_EQ(effect->m_frame, 0);
    g_frameTickCount = 1;
    for (int pass = 1; pass < kShortLife; ++pass) World().Process();
    ASSERT_TRUE(InWorld(effect));
    EXPECT_EQ(effect->m_frame, kShortLife - 1);
    World().Process();
    EXPECT_FALSE(InWorld(effect));
    EXPECT_FALSE(m_actor->HasEffect(kShortEffect));
    EXPECT_TRUE(InWorld(m_actor));
}

TEST_F(EffectHost, AnEffectOutlivingItsOwnerEndsAtItsNextStep) {
    CSceneObject* effect = m_actor->LaunchEffect(kShortEffect);
    ASSERT_NE(effect, nullptr);
    World().Process();
    World().DeleteObject(m_actor);
    ASSERT_TRUE(InWorld(effect));
    World().Process();
    EXPECT_FALSE(InWorld(effect));
}

TEST_F(EffectHost, LivesAndHeldLivesComeFromTheTable) {
    CActorHost& host = ActorHost();
    for (int id : {22, 33, 145, 757}) EXPECT_EQ(host.GetEffectLife(id), g_effectLifeTable[id]) << id;
    EXPECT_EQ(host.GetEffectLife(960), 0);
    auto* effect = dynamic_cast<CEffect*>(m_actor->LaunchEffect(kShortEffect));
    ASSERT_NE(effect, nullptr);
    host.ExtendEffectLife(effect, 21);
    EXPECT_EQ(effect->m_life, kShortLife + 21);
}

TEST_F(EffectHost, AnEffectAtAPositionStandsOnItsAnchor) {
    ActorHost().LaunchEffectAtPos(C3dVector{10.0f, -2.0f, 30.0f}, kShortEffect, 120);
    auto* anchor = dynamic_cast<CEffectAnchor*>(*std::next(World().m_objects.rbegin()));
    auto* effect = dynamic_cast<CEffect*>(World().m_objects.back());
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_owner, anchor);
    EXPECT_EQ(effect->m_pos.x, 10.0f);
    EXPECT_EQ(effect->m_pos.z, 30.0f);
    EXPECT_TRUE(anchor->HasEffectObject(effect));
}

// The life 333 hands the effect the launch value as the x of its target.
TEST_F(EffectHost, TheAnchorsValueReachesTheEffectsTarget) {
    auto* anchor = new CEffectAnchor;
    m_mode.AddWorldObject(anchor);
    C3dVector at{1.0f, 0.0f, 2.0f};
    anchor->Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), kShortEffect, 333, 45.0f);
    auto* effect = dynamic_cast<CEffect*>(World().m_objects.back());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_target.x, 45.0f);
    EXPECT_EQ(effect->m_target.y, 0.0f);
    EXPECT_EQ(effect->m_target.z, 0.0f);
}

}  // namespace
