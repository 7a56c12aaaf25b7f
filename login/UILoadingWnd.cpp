/*
 * Sets up a percent bar at zero and hands a loading picture to the window manager as its
 * background, then moves the bar as progress messages arrive. The place in the picture list is a
 * global, so one window goes on where the one before it stopped.
 */
#include "login/UILoadingWnd.h"

#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIPercentGauge.h"
#include <cstdlib>

int g_nextLoadingScreen = 0;
std::uint8_t g_randomLoadingScreen = 0;

namespace {

const char kDefaultScreen[] = "유저인터페이스\\loading00.jpg";

}  // namespace

// In list order the default picture comes once between two rounds: with three names the calls give
// 0, 1, 2, the default, then 0 again. An empty list gives the default in either mode, which also
// keeps the modulo from dividing by zero.
std::string NextLoadingScreen() {
    const int n = static_cast<int>(g_loadingImages.size());
    if (g_randomLoadingScreen) return n ? g_loadingImages[static_cast<std::size_t>(std::rand() % n)] : kDefaultScreen;
    if (g_nextLoadingScreen >= 0 && g_nextLoadingScreen < n)
        return g_loadingImages[static_cast<std::size_t>(g_nextLoadingScreen++)];
    g_nextLoadingScreen = 0;
    return kDefaultScreen;
}

void UILoadingWnd::OnCreate(int, int) {
    m_gauge = new UIPercentGauge;
    m_gauge->Create(240, 15);
    m_gauge->Move(0, 0);
    m_gauge->SetPercent(0.0f);
    GetColorChip(22, 2, &m_gauge->m_barColor[0], &m_gauge->m_barColor[1], &m_gauge->m_barColor[2]);
    AddChild(m_gauge);
    const std::string name = NextLoadingScreen();
    // The manager keeps a copy of the picture.
    CResHandle picture = CResMgr::GetInstance()->Get(ResolveSkinPath(name.c_str()).c_str());
    windowMgr.SetBackgroundBitmap(picture.As<CBitmapRes>());
}

std::intptr_t UILoadingWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                    std::intptr_t c, std::intptr_t d) {
    if (message == 17) {
        if (m_gauge) m_gauge->SetPercent(static_cast<float>(b));
    } else {
        UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    return 0;
}
