// The map loading bar; making it also puts a loading picture behind the
// windows.
#pragma once
#include "app/config/ClientInfo.h"
#include "ui/UIFrameWnd.h"
#include <string>
#include <vector>

class UIPercentGauge;

// The next of the loading pictures (g_loadingImages, as "etcinfo.txt" and the
// service left them) and the option to pick one at random.
extern int g_nextLoadingScreen;
extern std::uint8_t g_randomLoadingScreen;

// The next loading picture's name.
std::string NextLoadingScreen();

class UILoadingWnd : public UIFrameWnd {
public:
    UILoadingWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    // 17: b is the percent shown.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIPercentGauge* m_gauge = nullptr;
};
