// Effects launched on an actor in the game mode, stepped and drawn as the
// mode's pass does (the world, then the view, then the world's objects drawn
// with the view's matrix): where their primitives are drawn on the screen
// against the owner while it walks, and for how many passes; the status-icon
// column over 10,000 ticks with the user's states changing under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "effect/Effect.h"
#include "effect/EffectLifeTable.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "ui/WindowLink.h"

namespace {

constexpr RenderListId kDrawnLists[] = {RL_ALPHA_ZWRITE, RL_ALPHA, RL_OVERLAY_ALPHA,
                                        RL_ADD_ZWRITE,   RL_ADD,   RL_OVERLAY_ADD};

struct ScreenBox {
    int vertices = 0;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Pixels from the point to the nearest point of the box: 0 inside it.
    float DistanceTo(float x, float y) const {
        const float dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0f);
        const float dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0f);
        return std::hypot(dx, dy);
    }
};

class EffectOnOwner : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        InitTrigTables();
        SeedActorRandom(5);
        g_reducedEffects = false;
        g_isSoundOn = 0;  // where and how long they draw; the fixture's data has no sounds
        m_renderer.SetScreenSize(640, 480);
        m_renderer.SetGuardRect(0, 0, 640, 480);
        g_renderer = &m_renderer;
        m_mode.AdoptWorld(std::make_unique<CWorld>());
        m_mode.m_view = std::make_unique<CView>();
        m_mode.m_view->SetWorld(m_mode.GetWorld());
        m_mode.m_view->Reset();
        m_mode.m_view->Process();
        m_mode.ConnectActorHost();
        g_frameTickCount = 1;
    }
    void TearDown() override {
        g_frameTickCount = 0;
        g_isSoundOn = 1;
        m_mode.DisconnectActorHost();
        World().ClearObjects();
        m_mode.AdoptWorld(nullptr);
        m_mode.m_view.reset();
        g_renderer = nullptr;
        GameModeFixture::TearDown();
    }
    CWorld& World() { return *m_mode.GetWorld(); }
    // An empty world in place of the last one, whose objects are deleted with it.
    void FreshWorld() {
        World().ClearObjects();
        m_mode.AdoptWorld(std::make_unique<CWorld>());
        m_mode.m_view->SetWorld(m_mode.GetWorld());
    }
    CGameActor* AddActor(const C3dVector& at) {
        auto* actor = new CGameActor();
        actor->m_id = 7001;
        actor->m_pos = at;
        World().m_objects.push_back(actor);
        World().m_actors.push_back(actor);
        return actor;
    }
    // The point on the screen where the view shows the world position.
    void Project(const C3dVector& at, float& x, float& y) {
        TLVertex v{};
        m_renderer.ProjectVertex(at, m_mode.GetView()->GetViewMatrix(), v);
        x = v.x;
        y = v.y;
    }
    // One pass of the mode with one logic tick, then the drawn frame: what it drew.
    ScreenBox Pass() {
        World().Process();
        m_mode.GetView()->Process();
        m_renderer.ClearRenderLists();
        World().DrawObjects(m_mode.GetView()->GetViewMatrix());
        ScreenBox box;
        for (RenderListId list : kDrawnLists)
            for (const DepthEntry& entry : *m_renderer.DepthList(list)) {
                const CRenderPrimitive& face = *entry.primitive;
                const TLVertex* v = face.m_vertices ? face.m_vertices : face.m_quad;
                const int count = face.m_vertices ? face.m_vertexCount : 4;
                for (int i = 0; i < count; ++i) {
                    ++box.vertices;
                    box.minX = std::min(box.minX, v[i].x);
                    box.maxX = std::max(box.maxX, v[i].x);
                    box.minY = std::min(box.minY, v[i].y);
                    box.maxY = std::max(box.maxY, v[i].y);
                }
            }
        return box;
    }

    CRenderer m_renderer{PF_8888, nullptr};
};

// Each id is launched on an actor that then walks 0.25 units a pass to the right and towards
// the camera. On every pass that draws, what is drawn covers the owner's place on the screen
// (lifted by the row's height) or stands within the margin of it; the effect draws on at least
// `drawn` passes and on none after `last`.
TEST_F(EffectOnOwner, PrimitivesStandOnTheWalkingOwnerForTheirLives) {
    const struct Row {
        int id;
        const char* what;
        float lift;    // pixels above the owner's feet that the drawing must reach
        float margin;  // pixels between that point and what is drawn, at most
        int drawn, last;
    } rows[] = {
        {1, "lens flash of an ordinary hit", 0.0f, 60.0f, 25, 30},
        {4, "crossed hit flash", 0.0f, 10.0f, 16, 20},
        {5, "small crossed hit flash", 0.0f, 10.0f, 16, 20},
        {11, "endure badge", 0.0f, 15.0f, 98, 100},
        {16, "bash glow", 0.0f, 10.0f, 39, 45},
        {32, "napalm beat flashes", 0.0f, 40.0f, 25, 60},
        {37, "agility badge", 0.0f, 10.0f, 98, 100},
        {38, "agility down badge", 40.0f, 40.0f, 98, 100},
        {43, "dexterity badge", 0.0f, 10.0f, 98, 100},
        {50, "bash flash", 0.0f, 40.0f, 5, 60},
        {51, "screen shards", 0.0f, 40.0f, 10, 40},
        {121, "stone-curse glow", 0.0f, 15.0f, 98, 100},
        {439, "paired lines", 0.0f, 10.0f, 45, 60},
    };
    for (const Row& row : rows) {
        FreshWorld();
        CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
        ASSERT_NE(owner->LaunchEffect(row.id), nullptr) << row.id;
        int drawn = 0, last = -1, far = 0;
        float worst = 0.0f;
        for (int pass = 0; pass < 320; ++pass) {
            const ScreenBox box = Pass();
            if (box.vertices > 0) {
                ++drawn;
                last = pass;
                float x = 0.0f, y = 0.0f;
                Project(owner->m_pos, x, y);
                const float off = box.DistanceTo(x, y - row.lift);
                worst = std::max(worst, off);
                far += off > row.margin;
            }
            owner->m_pos.x += 0.25f;
            owner->m_pos.z -= 0.25f;
        }
        EXPECT_EQ(far, 0) << row.id << " " << row.what << ": drawn up to " << worst << " pixels off the owner";
        EXPECT_GE(drawn, row.drawn) << row.id << " " << row.what;
        EXPECT_LE(last, row.last) << row.id << " " << row.what;
    }
}

// The many-purpose aura script keeps its aura on the walking owner, pass after pass.
TEST_F(EffectOnOwner, StatusAurasWalkWithTheirOwner) {
    for (int id : {788, 789, 790}) {
        FreshWorld();
        CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
        auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        ASSERT_NE(effect, nullptr);
        for (int pass = 0; pass < 300; ++pass) {
            Pass();
            ASSERT_FALSE(effect->m_primitives.empty()) << id << " pass " << pass;
            auto* aura = dynamic_cast<CEffectPrimitive*>(effect->m_primitives.front());
            ASSERT_NE(aura, nullptr);
            EXPECT_EQ(aura->m_ring[0].pointA.x, owner->m_pos.x) << id << " pass " << pass;
            EXPECT_EQ(aura->m_ring[0].pointA.z, owner->m_pos.z) << id << " pass " << pass;
            owner->m_pos.x += 0.25f;
            owner->m_pos.z -= 0.25f;
        }
        EXPECT_TRUE(owner->HasEffectObject(effect)) << id;
    }
}

// The homing bolt's and the coins' trail copies start where their sprite starts, not at the world's
// origin.
TEST_F(EffectOnOwner, TrailsStartOnTheirSprites) {
    for (int id : {15, 10}) {
        FreshWorld();
        CGameActor* owner = AddActor({14.0f, 0.0f, -6.0f});
        auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
        ASSERT_NE(effect, nullptr);
        const C3dVector target{18.0f, 0.0f, -10.0f};
        effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&target), 0, 0);
        if (id == 15) effect->SendMsg(nullptr, AM_EFFECT_PRESET, 3, 0, 0);
        int trails = 0;
        for (int pass = 0; pass < 30 && trails == 0; ++pass) {
            Pass();
            for (CSceneObject* object : effect->m_primitives) {
                auto* p = dynamic_cast<CEffectPrimitive*>(object);
                if (!p || p->m_subCount < 2) continue;
                ++trails;
                for (int k = 0; k < p->m_subCount; ++k)
                    EXPECT_GT(std::hypot(p->m_sub[k].pos.x, p->m_sub[k].pos.z), 10.0f) << id << " copy " << k;
            }
        }
        EXPECT_GT(trails, 0) << id;
    }
}

// Endless effects outlive the 100 frames an unstated life would give them.
TEST_F(EffectOnOwner, EndlessCirclesAndAurasOutliveAHundredPasses) {
    for (int id : {201, 398, 680, 881, 788}) {
        FreshWorld();
        CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
        CSceneObject* effect = owner->LaunchEffect(id);
        ASSERT_NE(effect, nullptr);
        for (int pass = 0; pass < 1000; ++pass) Pass();
        EXPECT_TRUE(owner->HasEffectObject(effect)) << id;
    }
}

// The user's icon column lives as long as the player: 10,000 ticks on, a change of the user's
// states still reaches its icons.
TEST_F(EffectOnOwner, TheIconColumnKeepsShowingTheUsersStatesFor10000Ticks) {
    UIWindowLink& link = GetWindowLink();
    const std::vector<UserStateIcon> kept = link.m_userStateIcons;
    std::vector<int> withIcons;
    for (int state = 0; state < 300 && withIcons.size() < 2; ++state)
        if (GetStateIconTexture(state, 0)) withIcons.push_back(state);
    ASSERT_EQ(withIcons.size(), 2u);
    link.m_userStateIcons = {{withIcons[0]}};
    g_session.m_userActorId = 42;
    World().CreateUserPlayer();
    CUserPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    player->m_id = 42;
    auto* column = dynamic_cast<CEffect*>(player->m_spawnEffect);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->m_effectId, 164);
    auto icons = [&] {
        std::vector<int> shown;
        for (CSceneObject* object : column->m_primitives) {
            auto* p = dynamic_cast<CEffectPrimitive*>(object);
            if (p && p->m_kind == 0) shown.push_back(p->m_ring[0].startAngle);
        }
        return shown;
    };
    int drawnPasses = 0;
    for (int tick = 0; tick < 10000; ++tick) {
        if (tick == 5000) {
            link.m_userStateIcons = {{withIcons[0]}, {withIcons[1]}};
            m_mode.NotifyOwnStateChange(42);
        }
        drawnPasses += Pass().vertices > 0;
        ASSERT_TRUE(player->HasEffectObject(column)) << "the column ended at tick " << tick;
        if (tick == 4999) EXPECT_EQ(icons(), std::vector<int>{withIcons[0]});
    }
    EXPECT_EQ(icons(), withIcons);
    EXPECT_EQ(drawnPasses, 10000);
    link.m_userStateIcons = kept;
    g_session.m_userActorId = 0;
}

}  // namespace
