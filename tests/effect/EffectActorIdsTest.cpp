// Actor ids kept in an effect's floats: the exact id the sender gave wins
// over the float's rounded value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "session/Session.h"
#include "tests/effect/EffectTestHost.h"

namespace {

// 110000001 is no float: as one it reads 110000000, the id of another actor.
constexpr std::uint32_t kFar = 110000001, kNear = 110000000;

class IdHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return &player; }
    CGameActor* FindActor(std::uint32_t id) override { return id == kFar ? &far : id == kNear ? &near : nullptr; }
    CGameActor player, far, near;
};

TEST(EffectActorIds, TheExactTargetIdIsFoundWhereAFloatWouldNameAnother) {
    IdHost host;
    const int savedUser = g_session.m_userActorId;
    g_session.m_userActorId = 5;
    CEffect effect;
    C3dVector at{0.0f, static_cast<float>(kFar), 0.0f};
    effect.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, kFar);
    EXPECT_EQ(effect.m_targetActorId, kFar);
    EXPECT_EQ(ActorOfFloatId(&effect, at.y), &host.far);
    // Without the exact id the float's own value is taken.
    EXPECT_EQ(ActorOfFloatId(nullptr, at.y), &host.near);
    // A new target without an id forgets the old one.
    effect.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
    EXPECT_EQ(effect.m_targetActorId, 0u);
    EXPECT_EQ(ActorOfFloatId(&effect, at.y), &host.near);
    // The user's id is the player; values that are no id name nobody.
    EXPECT_EQ(ActorOfFloatId(&effect, 5.0f), &host.player);
    for (float bad : {-1.0f, std::nanf(""), 1e20f, INFINITY}) EXPECT_EQ(ActorOfFloatId(&effect, bad), nullptr) << bad;
    g_session.m_userActorId = savedUser;
}

}  // namespace
