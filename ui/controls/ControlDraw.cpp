/*
 * Measures and paints interface pictures that the resource manager finds by name.
 */
#include "ui/controls/ControlDraw.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindow.h"

#include <string>

bool MeasureBitmap(const char* name, bool alwaysSkin, int* w, int* h) {
    if (!name || !*name) return false;
    const std::string path = alwaysSkin || g_serviceType != 0 ? ResolveSkinPath(name) : std::string(name);
    CResHandle handle = CResMgr::GetInstance()->Get(path.c_str());
    const auto* bitmap = handle.As<CBitmapRes>();
    if (!bitmap) return false;
    *w = bitmap->m_width;
    *h = bitmap->m_height;
    return true;
}

void DrawGaugePieces(UIWindow* window, float percent) {
    // Exactly zero draws nothing, while 0.5 percent truncates to p = 0 and still shows both end
    // pieces in red.
    if (percent == 0.0f) return;
    const int p = static_cast<int>(percent);
    const std::string colour = percent >= 25.0f ? "blue" : "red";
    const std::string base = "유저인터페이스\\basic_interface\\gze" + colour;
    // The 8 leaves 4 pixels at each end: a 60-pixel gauge at 50 percent gets 52 * 50 / 100 = 26
    // middle columns, x 4 to 29, and the right piece starts at 30.
    const int n = (window->m_w - 8) * p / 100;
    window->DrawBitmapByName(0, 0, (base + "_left.bmp").c_str(), true);
    const std::string mid = base + "_mid.bmp";
    CResHandle handle = CResMgr::GetInstance()->Get(ResolveSkinPath(mid.c_str()).c_str());
    if (const auto* bitmap = handle.As<CBitmapRes>())
        for (int i = 0; i < n; ++i) window->DrawBitmap(4 + i, 0, bitmap, true);
    window->DrawBitmapByName(n + 4, 0, (base + "_right.bmp").c_str(), true);
}
