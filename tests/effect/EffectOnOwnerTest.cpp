// Effects launched on an actor in the game mode, stepped and drawn as the
// mode's pass does (the world, then the view, then the world's objects drawn
// with the view's matrix): where their primitives are drawn on the screen
// against the owner while it walks, and for how many passes; the status-icon
// column over 10,000 ticks with the user's states changing under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "tests/effect/EffectGameModeFixture.h"
#include "session/WindowLink.h"

namespace {

constexpr RenderListId kDrawnLists[] = {RL_ALPHA_ZWRITE, RL_ALPHA, RL_OVERLAY_ALPHA,
                                        RL_ADD_ZWRITE,   RL_ADD,   RL_OVERLAY_ADD};

struct ScreenBox {
    int vertices = 0;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(const TLVertex& v) {
        ++vertices;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Pixels from the point to the nearest point of the box: 0 inside it.
    float DistanceTo(float x, float y) const {
        const float dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0f);
        const float dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0f);
        return std::hypot(dx, dy);
    }
};

class EffectOnOwner : public EffectGameModeFixture {
protected:
    void SetUp() override {
        EffectGameModeFixture::SetUp();
        SeedActorRandom(5);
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
                for (int i = 0; i < count; ++i) box.Add(v[i]);
            }
        return box;
    }
};

bool IsScreenKind(int kind) { return kind <= 4 || kind == 19; }

// The faces the screen-space kinds (the flares, diamonds, rays and shock rings, drawn in pixels
// around their effect's screen anchor) put into the last drawn frame, told from the world-space
// faces by the primitive whose buffer holds them; only those of one primitive when it is given.
ScreenBox ScreenKindFaces(const CRenderer& renderer, const CWorld& world, const CEffectPrimitive* only = nullptr) {
    std::set<const TLVertex*> screenFaces;
    for (const CSceneObject* object : world.m_objects) {
        const auto* p = dynamic_cast<const CEffectPrimitive*>(object);
        if (!p || !IsScreenKind(p->m_kind) || (only && p != only)) continue;
        for (int i = 0; i < 64; ++i) screenFaces.insert(p->m_tri[i].v);
    }
    ScreenBox box;
    for (RenderListId list : kDrawnLists)
        for (const DepthEntry& entry : *renderer.DepthList(list)) {
            const CRenderPrimitive& face = *entry.primitive;
            if (!face.m_vertices || !screenFaces.count(face.m_vertices)) continue;
            for (int i = 0; i < face.m_vertexCount; ++i) box.Add(face.m_vertices[i]);
        }
    return box;
}

// The faces of the primitive's triangle buffer in the last drawn frame.
int DrawnFaces(const CRenderer& renderer, const CEffectPrimitive& p) {
    std::set<const TLVertex*> own;
    for (int i = 0; i < 64; ++i) own.insert(p.m_tri[i].v);
    int n = 0;
    for (RenderListId list : kDrawnLists)
        for (const DepthEntry& entry : *renderer.DepthList(list)) n += own.count(entry.primitive->m_vertices) > 0;
    return n;
}

// Each id is launched on an actor that then walks 0.25 units a pass to the right and towards
// the camera. On every pass that draws, what its screen-space kinds draw covers the owner's place on
// the screen (lifted by the row's height) or stands within the margin of it, whatever its
// world-space pieces draw elsewhere; the screen kinds draw on at least `drawn` passes and on none
// after `last`.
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
        {37, "agility badge", 40.0f, 25.0f, 98, 100},
        {38, "agility down badge", 40.0f, 40.0f, 98, 100},
        {43, "dexterity badge", 40.0f, 25.0f, 98, 100},
        {50, "bash flash", 0.0f, 40.0f, 5, 60},
        {51, "screen shards", 0.0f, 40.0f, 10, 40},
        {121, "stone-curse glow", 0.0f, 15.0f, 98, 100},
        {439, "paired lines (world-space only)", 0.0f, 10.0f, 45, 60},
        {82, "bash flash and rays", 40.0f, 10.0f, 18, 20},
        {98, "adrenaline rays", 40.0f, 10.0f, 75, 80},
        {99, "flasher rays", 40.0f, 10.0f, 65, 70},
        {128, "stone glow", 20.0f, 10.0f, 35, 40},
        {215, "smoke rays", 40.0f, 10.0f, 35, 40},
    };
    for (const Row& row : rows) {
        FreshWorld();
        CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
        ASSERT_NE(owner->LaunchEffect(row.id), nullptr) << row.id;
        int drawn = 0, last = -1, far = 0;
        float worst = 0.0f;
        for (int pass = 0; pass < 320; ++pass) {
            const ScreenBox all = Pass();
            const ScreenBox box = row.id == 439 ? all : ScreenKindFaces(m_renderer, World());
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

// The sand field stands on the owner's screen point too: each flake starts, in the frame after its
// spawn, in a band 190-240 pixels above the walking owner and from 500 left to 139 right of it (its
// quad 30 pixels wide, moved at most 5.6 pixels a tick).
TEST_F(EffectOnOwner, SandFlakesStartInTheirBandOverTheWalkingOwner) {
    CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
    ASSERT_NE(owner->LaunchEffect(46), nullptr);
    int flakes = 0;
    for (int pass = 0; pass < 60; ++pass) {
        Pass();
        float x = 0.0f, y = 0.0f;
        Project(owner->m_pos, x, y);
        for (const CSceneObject* object : World().m_objects) {
            const auto* p = dynamic_cast<const CEffectPrimitive*>(object);
            if (!p || p->m_kind != 0 || p->m_age != 1) continue;
            const ScreenBox box = ScreenKindFaces(m_renderer, World(), p);
            if (box.vertices == 0) continue;
            ++flakes;
            const float cx = (box.minX + box.maxX) * 0.5f - x, cy = (box.minY + box.maxY) * 0.5f - y;
            EXPECT_GE(cx, -500.0f - 10.0f) << pass;
            EXPECT_LE(cx, 139.0f + 10.0f) << pass;
            EXPECT_GE(cy, -240.0f - 10.0f) << pass;
            EXPECT_LE(cy, -190.0f + 10.0f) << pass;
        }
        owner->m_pos.x += 0.25f;
        owner->m_pos.z -= 0.25f;
    }
    EXPECT_GE(flakes, 25);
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

// Scripts that follow their owner copy its place on every pass, also after the frame that spawns;
// the others take it once, on their first frame, and their effect stays where it started.
TEST_F(EffectOnOwner, FollowingScriptsTakeTheOwnersPlaceOnEveryPass) {
    const struct {
        int id;
        bool follows;
    } rows[] = {
        {389, true},  {402, true},  {361, true},  {720, true},  {409, true},  {551, true},  {555, true},  {310, true},
        {307, false}, {322, false}, {302, false}, {231, false}, {410, false}, {832, false}, {846, false}, {821, false},
    };
    for (const auto& row : rows) {
        FreshWorld();
        const C3dVector start{12.0f, 0.0f, -4.0f};
        CGameActor* owner = AddActor(start);
        auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(row.id));
        ASSERT_NE(effect, nullptr) << row.id;
        for (int pass = 0; pass < 30; ++pass) {
            Pass();
            ASSERT_TRUE(owner->HasEffectObject(effect)) << row.id;
            const C3dVector expected = row.follows ? owner->m_pos : start;
            EXPECT_EQ(effect->m_pos.x, expected.x) << row.id << " pass " << pass;
            EXPECT_EQ(effect->m_pos.z, expected.z) << row.id << " pass " << pass;
            owner->m_pos.x += 0.25f;
            owner->m_pos.z -= 0.25f;
        }
    }
}

// The concentration glows lock their owner's colour for their length and give it back when they end,
// by their script's end at frame 151 with the table's life, or by any shorter life: afterwards the
// owner takes tints again.
TEST_F(EffectOnOwner, ConcentrationGivesItsOwnersColourBackWhenItEnds) {
    for (int id : {220, 756})
        for (int life : {-1, 100, 1}) {
            FreshWorld();
            CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
            auto* effect = dynamic_cast<CEffect*>(owner->LaunchEffect(id));
            ASSERT_NE(effect, nullptr);
            if (life >= 0) effect->m_life = life;
            int passes = 0;
            for (; passes < 400 && owner->HasEffectObject(effect); ++passes) {
                Pass();
                if (passes == 0 && life != 1) EXPECT_EQ(owner->m_colorLocked, 1) << id;
            }
            // 220 ends itself at frame 151; the block of 756 ends only by its life.
            const int lasts = life >= 0 ? life : id == 220 ? 152 : EffectLifeOf(756);
            EXPECT_EQ(passes, lasts) << id << " life " << life;
            EXPECT_EQ(owner->m_colorLocked, 0) << id << " life " << life;
            for (std::uint8_t byte : owner->m_savedColor) EXPECT_EQ(byte, 0) << id << " life " << life;
            owner->m_color = 0xFF808080u;
            owner->AddColor(-1, 10, 10, 10);
            EXPECT_NE(owner->m_color, 0xFF808080u) << id << " life " << life;
        }
}

// Arrows fall onto the world's ground: each one that lands is answered by its ring on the next pass,
// drawn in that pass's frame, and the fire arrows' embers keep flying at the last arrow's pitch.
TEST_F(EffectOnOwner, EachArrowThatLandsIsAnsweredByItsRing) {
    for (int id : {26, 31}) {
        FreshWorld();
        CGameActor* owner = AddActor({12.0f, 0.0f, -4.0f});
        CSceneObject* effect = owner->LaunchEffect(id);
        ASSERT_NE(effect, nullptr) << id;
        effect->SendMsg(nullptr, AM_EFFECT_PRESET, 3, 0, 0);
        std::vector<int> landings, rings, ringsDrawn;
        float arrowPitch = 0.0f;
        bool anArrow = false;
        for (int pass = 0; pass < 150 && owner->HasEffectObject(effect); ++pass) {
            Pass();
            for (const CSceneObject* object : World().m_objects) {
                const auto* p = dynamic_cast<const CEffectPrimitive*>(object);
                if (!p || p->m_owner != effect) continue;
                // A band that reaches the ground has 25 ticks left, one of them gone by the end of the pass.
                if (p->m_kind == 16 && !(p->m_flags & 0x4) && p->m_age == p->m_life - 24) landings.push_back(pass);
                if (p->m_kind == 16 && p->m_age == 1) arrowPitch = p->m_pitch, anArrow = true;
                if (p->m_kind == 12 && p->m_age == 1) rings.push_back(pass);
            }
            for (const CSceneObject* object : World().m_objects) {
                const auto* p = dynamic_cast<const CEffectPrimitive*>(object);
                if (id == 31 && anArrow && p && p->m_owner == effect && p->m_kind == 5 && p->m_age == 1)
                    EXPECT_LE(std::fabs(p->m_pitch - arrowPitch), 10.5f)
                        << "an ember of pass " << pass << " at pitch " << p->m_pitch << ", the arrow's " << arrowPitch;
            }
            bool drawn = false;
            for (const CSceneObject* object : World().m_objects) {
                const auto* p = dynamic_cast<const CEffectPrimitive*>(object);
                drawn |= p && p->m_owner == effect && p->m_kind == 12 && DrawnFaces(m_renderer, *p) > 0;
            }
            if (drawn) ringsDrawn.push_back(pass);
        }
        ASSERT_EQ(landings.size(), 3u) << id << ": one landing per arrow";
        std::vector<int> answered;
        for (int landing : landings) answered.push_back(landing + 1);
        EXPECT_EQ(rings, answered) << id << ": the passes that spawn a ring, one after each landing";
        for (int at : answered)
            EXPECT_EQ(std::count(ringsDrawn.begin(), ringsDrawn.end(), at), 1)
                << id << ": the ring of pass " << at << " drawn in its frame";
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
    SessionWindowState& link = WindowState();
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
