/*
 * Draws the service overlays of a frame by gathering screen size, service type, local time and
 * options into an OverlayFrame for the renderer, which is handed the painter along with it. The
 * painter turns a picture into the mode's texture or sprite drawing and keeps its sprite files
 * between frames.
 */
#include "game/WorldOverlays.h"

#include <ctime>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "engine/device/3dTexture.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/ServiceOverlays.h"
#include "engine/render/TexMgr.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

const CResHandle& CModeOverlayPainter::Resource(const std::string& name) {
    // A name seen for the first time gets an empty handle here. One that stays empty is asked for
    // again on the next call, and std::map keeps the returned reference valid while other names
    // are added.
    CResHandle& handle = m_resources[name];
    if (!handle) handle = CResMgr::GetInstance()->Get(name.c_str());
    return handle;
}

void CModeOverlayPainter::Draw(const OverlayPicture& p) {
    if (!p.sprite) {
        C3dTexture* texture = g_texMgr.GetTexture(p.image.c_str(), false);
        m_mode.DrawTexture(p.left, p.top, p.right, p.bottom, 0, p.depth, p.colour, texture, 0, 0, 1, 1);
        return;
    }
    const CActRes* act = Resource(p.image).As<CActRes>();
    const CSprRes* spr = Resource(p.spr).As<CSprRes>();
    if (act && spr) m_mode.DrawSprite(p.x, p.y, act, spr, p.action, 0, p.zoom, 0.0f, p.colour);
}

void DrawServiceOverlays(CModeOverlayPainter& painter, int mapFlag2, bool timeDisplay) {
    if (!g_renderer) return;
    OverlayFrame frame;
    frame.width = g_renderer->GetWidth();
    frame.height = g_renderer->GetHeight();
    frame.serviceType = g_serviceType;
    const std::time_t now = std::time(nullptr);
    // Without a local time, minute and second keep the frame's defaults.
    if (const std::tm* local = std::localtime(&now)) {
        frame.minute = local->tm_min;
        frame.second = local->tm_sec;
    }
    frame.timeDisplay = timeDisplay;
    frame.mapFlag2 = mapFlag2;
    frame.effectsOn = g_session.isEffectOn != 0;
    g_renderer->DrawServiceOverlays(frame, painter);
}
