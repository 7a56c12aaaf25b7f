// The actor host the game mode connects: effects at a world position, the
// aimed skill's range, windows made and told, ground decals.
#include <iterator>
#include <memory>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/world/EffectAnchor.h"
#include "engine/math/Matrix.h"
#include "game/World.h"
#include "tests/game/GameModeFixture.h"

namespace {

class GameModeActorHost : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        m_mode.AdoptWorld(std::make_unique<CWorld>());
        m_mode.ConnectActorHost();
    }
    void TearDown() override {
        m_mode.DisconnectActorHost();
        GameModeFixture::TearDown();
    }
    CGameMode m_mode;
};

TEST_F(GameModeActorHost, EffectsAtAPositionStandOnAnAnchorForTheirLife) {
    const struct {
        int frames, life;
    } cases[] = {{120, 120}, {0, 300}, {600, 600}};
    for (const auto& c : cases) {
        const std::size_t before = m_mode.GetWorld()->m_objects.size();
        ActorHost().LaunchEffectAtPos(C3dVector{10.0f, -2.0f, 30.0f}, 314, c.frames);
        // The anchor, then the effect it carries.
        ASSERT_EQ(m_mode.GetWorld()->m_objects.size(), before + 2) << c.frames;
        auto* anchor = dynamic_cast<CEffectAnchor*>(*std::next(m_mode.GetWorld()->m_objects.rbegin()));
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->m_life, c.life);
        EXPECT_EQ(anchor->m_pos.x, 10.0f);
        EXPECT_EQ(anchor->m_pos.z, 30.0f);
        EXPECT_EQ(anchor->m_visible, 0);
    }
}

TEST_F(GameModeActorHost, AimedRangeAndWindowsComeFromTheMode) {
    for (int range : {1, 9}) {
        m_mode.m_skillTargetRange = range;
        EXPECT_EQ(ActorHost().GetAimedSkillRange(), range);
    }
    int value = 5;
    ActorHost().MakeWindowAndSend(WID_TEXTINPUT84, 68, reinterpret_cast<std::intptr_t>(&value));
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].windowId, 84);
    EXPECT_EQ(ProbeCalls()[0].message, 68);
    EXPECT_EQ(ProbeCalls()[0].a, reinterpret_cast<std::intptr_t>(&value));
    // Without a world's ground a decal draws nothing.
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    ActorHost().DrawCellDecal(C3dMatrix::kIdentity, 3, 4, 0xffffffff, "grid.tga", uv);
}

}  // namespace
