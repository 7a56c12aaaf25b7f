// The map models between the camera and the user's player are flagged to be
// drawn faded for the frame; models elsewhere, or not taking the test, are not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actor/player/UserPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/View.h"
#include "game/GameMode.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"

namespace {

RswWriteWorld::Object BigCrate(const std::string& name, float x, float z) {
    RswWriteWorld::Object o;
    o.model.name = name;
    o.model.file = "sample_tall.rsm";
    o.model.position[0] = x;
    o.model.position[2] = z;
    for (float& s : o.model.scale) s = 6.0f;  // about 96 units on a side
    return o;
}

C3dModelInstance* ModelNamed(CWorld& world, const std::string& name) {
    for (C3dModelInstance* m : world.m_models)
        if (m->m_name == name) return m;
    return nullptr;
}

}  // namespace

TEST(CoverModels, OnlyTheModelBetweenTheEyeAndThePlayerIsFlagged) {
    GameDevice device;
    ASSERT_TRUE(device.Start());
    g_session.InitJobSpriteTables();
    SampleMapLayout layout;
    layout.width = layout.height = 80;
    WriteSampleMapFiles(layout);

    // Where the camera looks from: the default view over the start cell, turned off the axes (a ray
    // parallel to an axis meets only the middle of the scene graph's boxes).
    const C3dVector start{2.5f, 0.0f, 2.5f};
    auto view = std::make_unique<CView>();
    view->Reset();
    view->m_curLongitude = view->m_wantedLongitude = 30.0f;
    view->m_curTarget = view->m_wantedTarget = start;
    view->Process();
    C3dVector toEye = view->GetEye() - start;
    toEye.y = 0.0f;
    ASSERT_GT(toEye.Length(), 1.0f);
    toEye = toEye.Normalized();

    RswWriteWorld w;
    w.major = 1;
    w.minor = 9;
    w.ground = "sample.gnd";
    w.attr = "sample.gat";
    w.objects = {BigCrate("between", start.x + toEye.x * 30.0f, start.z + toEye.z * 30.0f),
                 BigCrate("behind", start.x - toEye.x * 150.0f, start.z - toEye.z * 150.0f)};
    WriteDataFile("cover.rsw", WriteRsw(w));
    NamingMode naming("cover.rsw");
    auto world = std::make_unique<CWorld>();
    world->m_owner = &naming;
    world->LoadMap();
    ASSERT_NE(world->m_player, nullptr);
    C3dModelInstance* between = ModelNamed(*world, "between");
    C3dModelInstance* behind = ModelNamed(*world, "behind");
    ASSERT_NE(between, nullptr);
    ASSERT_NE(behind, nullptr);

    CGameMode mode;
    CUserPlayer* user = world->m_player;
    user->m_pos = start;  // where map entry puts it
    view->SetWorld(world.get());
    view->m_curTarget = view->m_wantedTarget = user->m_pos;
    view->Process();
    float sx = 0, sy = 0, rhw = 0;
    g_renderer->ProjectPoint(user->m_pos, view->GetViewMatrix(), sx, sy, rhw);
    user->SetScreenPos(sx, sy);
    mode.AdoptWorld(std::move(world));
    mode.m_view = std::move(view);

    // Map models are loaded with the test off: nothing is flagged.
    mode.UpdateCoverModels();
    EXPECT_FALSE(between->m_root->m_cover);
    between->m_coverTest = behind->m_coverTest = true;
    mode.UpdateCoverModels();
    EXPECT_TRUE(between->m_root->m_cover);
    EXPECT_FALSE(behind->m_root->m_cover);

    mode.GetWorld()->Unload();
    EXPECT_EQ(device.Stop(), 0);
}
