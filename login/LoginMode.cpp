#include "login/LoginMode.h"

#include "app/mode/ModeMgr.h"
#include "app/startup/MainWindow.h"
#include "engine/device/3dTexture.h"
#include "engine/input/Mouse.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/win/Win.h"

int g_loginStartState = 0;

void CLoginMode::OnInit(const char*) {
    m_nextSubMode = g_loginStartState;
    g_loginStartState = 3;
    g_mouse.ResetButtons();
}

int CLoginMode::Run() {
    RunLoop();
    ModeExitHook(0);
    return 0;
}

void CLoginMode::OnUpdate() {
    DrainMessages();
    g_mouse.Update();
    // The login windows are not there yet: the frame is the logo and the cursor.
    if (g_renderer) {
        g_renderer->ClearBackBuffer(true);
        C3dTexture* logo = g_texMgr.GetTexture("quo_logo.bmp", false);
        const int w = static_cast<int>(logo->m_imageWidth), h = static_cast<int>(logo->m_imageHeight);
        const int left = (g_renderer->GetWidth() - w) / 2, top = (g_renderer->GetHeight() - h) / 2;
        DrawTexture(left, top, left + w, top + h, 0, 0.5f, 0xFFFFFFFF, logo, 0, 0, 1, 1);
        DrawMouseCursor();
        if (g_renderer->DrawScene()) g_renderer->ShowFrame(true);
    }
    Sleep(10);
}
