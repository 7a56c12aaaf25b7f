/*
 * Runs a single map with no server behind it. OnInit loads the world behind a loading window and
 * aims the view at the player; each OnUpdate then drains the window messages and runs one Frame,
 * which steps the logic before it draws. Frame uses the world and view unchecked, so OnInit must
 * come first and OnExit last.
 */
#include "game/MapViewMode.h"

#include <cstring>

#include "actor/player/UserPlayer.h"
#include "app/mode/FrameTimer.h"
#include "platform/window/MessageDrain.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/Ground.h"
#include "engine/scene/Sky.h"
#include "engine/scene/View.h"
#include "game/World.h"
#include "game/WorldOverlays.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {

// The manager's message that gives the loading window its percentage.
constexpr int kLoadingProgressMsg = 4;

// No server has named a start cell: the player starts in the middle of the map.
void CentreStartWithoutServer(const char* mapName) {
    // Cell (0, 0) counts as no start. A 400 by 300 grid gives cell (200, 150); if a file can't be
    // read, the start stays as it was.
    if (g_session.m_startX != 0 || g_session.m_startY != 0) return;
    CResHandle world = CResMgr::GetInstance()->Get(mapName);
    const C3dWorldRes* rsw = world.As<C3dWorldRes>();
    CResHandle attr = rsw ? CResMgr::GetInstance()->Get(rsw->Data().attrFile.c_str()) : CResHandle();
    if (const C3dAttr* grid = attr.As<C3dAttr>()) g_session.SetPlayerPosDir(grid->m_width / 2, grid->m_height / 2, 0);
}

}  // namespace

std::string MapViewOption(const char* commandLine) {
    const char* at = commandLine ? std::strstr(commandLine, "/map:") : nullptr;
    if (!at) return std::string();
    at += 5;
    // Without a blank behind the name, strcspn counts to the end of the string, so the option may
    // stand last.
    return std::string(at, std::strcspn(at, " \t"));
}

CMode* MakeMapViewMode(int) { return new CMapViewMode; }

CMapViewMode::CMapViewMode() = default;
// Defined here because the unique_ptr members need the complete CWorld and CView, which the header
// only declares.
CMapViewMode::~CMapViewMode() = default;

void CMapViewMode::OnInit(const char* mapName) {
    m_mapName = mapName ? mapName : "";
    ResetTickTimer();
    m_world = std::make_unique<CWorld>();
    // LoadMap asks the owner for the map name, so the owner and m_mapName must be set before it
    // runs.
    m_world->m_owner = this;
    m_view = std::make_unique<CView>();
    m_view->SetWorld(m_world.get());
    m_view->Reset();
    windowMgr.MakeWindow(WID_LOADING);
    windowMgr.SendMsg(kLoadingProgressMsg, 0, 0, 0);
    windowMgr.DrawBackgroundBitmap();
    windowMgr.DrawWindows();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->ShowFrame(true);
    // Must precede LoadMap, which measures from the start cell which models to load at once and
    // which to defer.
    CentreStartWithoutServer(m_mapName.c_str());
    m_world->LoadMap();
    windowMgr.DeleteWindow(WID_LOADING);
    windowMgr.SetBackgroundBitmap(nullptr);  // the loading picture
    // The camera looks at the player's start cell.
    if (m_world->m_player && m_world->GetAttr()) {
        float x = 0, z = 0;
        // The added half aims at the middle of the cell: on a 400-wide map with cells of 5, start
        // 200 gives x = 2.5, not the cell's edge at 0.
        m_world->CellToWorldF(static_cast<float>(g_session.m_startX) + 0.5f,
                              static_cast<float>(g_session.m_startY) + 0.5f, x, z);
        m_world->m_player->m_pos = {x, 0, z};
    }
    // The sky comes with the map: its model is a resource like the map's own.
    m_view->SetSky(std::make_unique<CSky>());
    m_view->m_curTarget = m_view->m_wantedTarget = m_world->GetPlayerPos();
    m_view->Process();
}

int CMapViewMode::Run() {
    RunLoop();
    return 0;
}

void CMapViewMode::OnUpdate() {
    DrainMessages();
    Frame();
    SleepMs(1);
}

void CMapViewMode::Frame() {
    const std::uint32_t ticks = GetElapsedTicks();
    for (std::uint32_t i = 0; i < ticks; ++i) {
        m_world->Process();
        if (CGround* ground = m_world->GetGround()) ground->UpdateWater();
        m_view->Process();
    }
    // With no tick due, the world and view still step once, but the water doesn't: it moves by
    // elapsed ticks only.
    if (ticks == 0) {
        m_world->Process();
        m_view->Process();
    }
    if (!g_renderer || !ShouldDrawFrame()) return;
    g_renderer->ClearBackground();
    m_view->Render();
    if (!g_renderer->DrawScene()) return;
    DrawServiceOverlays(m_overlays, 0, false);
    g_renderer->ShowFrame(true);
}

void CMapViewMode::OnExit() {
    // Unload waits for the model thread and deletes the objects and models, which the world's
    // destructor does not delete. The view goes before the world it was given.
    if (m_world) m_world->Unload();
    windowMgr.RemoveAllWindows();
    m_view.reset();
    m_world.reset();
}

std::intptr_t CMapViewMode::SendMsg(int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3) {
    // The pointer leads into m_mapName, so it holds only while this mode lives and the name is
    // unchanged.
    if (message == MM_GET_MAP_NAME) return reinterpret_cast<std::intptr_t>(m_mapName.c_str());
    return CMode::SendMsg(message, v1, v2, v3);
}
