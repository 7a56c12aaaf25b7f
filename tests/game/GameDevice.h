// The real device with a renderer on a 640 x 480 window, as the game mode
// draws on it, and the tear-down that drops what the frames loaded.
#pragma once
#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "res/core/ResMgr.h"
#include "tests/engine/DeviceWindow.h"
#include "ui/UIWindowMgr.h"

class GameDevice {
public:
    bool Start() {
        if (m_window.Start(640, 480) != 0) return false;
        g_renderer = g_3dDevice.CreateRenderer();
        windowMgr.SetScreenSize(640, 480);
        return g_renderer != nullptr;
    }
    long Stop() {
        windowMgr.RemoveAllWindows();
        CResMgr::GetInstance()->UnloadAll();  // the cursor sprites and maps the frames drew
        g_texMgr.DeleteAll();
        if (g_renderer) g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        return m_window.Stop();
    }

private:
    DeviceWindow m_window;
};
