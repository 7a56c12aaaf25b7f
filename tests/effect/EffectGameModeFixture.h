// The game mode as the effect tests run it: a world and a view of their own,
// the mode's actor host connected as start-up connects it, a renderer with no
// device as g_renderer and one logic tick a pass; sounds are not played (the
// fixture's data has none).
#pragma once
#include <memory>

#include "actor/ActorHost.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "tests/game/GameModeFixture.h"

class EffectGameModeFixture : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        InitTrigTables();
        g_reducedEffects = false;
        g_isSoundOn = 0;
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

    CRenderer m_renderer{PF_8888, nullptr};
};
