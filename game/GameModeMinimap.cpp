// The minimap overlay: the map picture around the user, the user's arrow, the
// boss, party, guild and NPC marks and the blinking compass marks, drawn as
// screen quads each frame.
#include "game/GameModeMinimap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actor/player/UserPlayer.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "engine/scene/3dAttr.h"
#include "ui/UIWindowMgr.h"

namespace {
constexpr float kPictureDepth = 0.0998f;
constexpr float kMarkDepth = 0.0999f;
constexpr std::uint32_t kCompassLife = 15000;
const char kUiFolder[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

// The shared texture detail setting is held at 1 just for this lookup and then put back. A return
// added between the two writes would leave it changed for the rest of the engine.
C3dTexture* Picture(const std::string& name) {
    EngineSettings& settings = GetEngineSettings();
    const int detail = settings.textureDetail;
    settings.textureDetail = 1;
    C3dTexture* texture = g_texMgr.GetTexture(name.c_str(), false);
    settings.textureDetail = detail;
    return texture;
}

bool Inside(const MinimapFrame& f, float x, float y, float margin) {
    return x >= f.left + margin && x <= f.right - margin && y >= f.top + margin && y <= f.bottom - margin;
}
}  // namespace

MinimapFrame ComputeMinimapFrame(int screenWidth, int gridWidth, int gridHeight, int px, int py, float zoom) {
    MinimapFrame f;
    f.screenWidth = screenWidth;
    // A grid size of 0 would divide by zero below, so it counts as 1.
    f.gridWidth = std::max(gridWidth, 1);
    f.gridHeight = std::max(gridHeight, 1);
    const float w = static_cast<float>(f.gridWidth), h = static_cast<float>(f.gridHeight);
    // Cell y grows upward while v grows down the picture, so v is flipped: cell y 50 of 200 gives
    // v 0.75.
    const float u = static_cast<float>(px) / w, v = (h - static_cast<float>(py)) / h;
    // Half of the picture share shown: zoom 2 gives 0.25, so half the picture is visible along
    // each axis. A zoom below 1 counts as 1.
    const float half = 1.0f / (2.0f * std::max(zoom, 1.0f));
    f.uMin = u - half;
    f.uMax = u + half;
    f.vMin = v - half;
    f.vMax = v + half;
    // A range that runs over an edge is slid back, not cut, so the scale stays the same. With half
    // 0.25, u 0.1 gives -0.15 to 0.35, which becomes 0 to 0.5.
    if (f.uMin < 0) f.uMin = 0, f.uMax = std::min(2 * half, 1.0f);
    if (f.vMin < 0) f.vMin = 0, f.vMax = std::min(2 * half, 1.0f);
    if (f.uMax > 1) f.uMax = 1, f.uMin = std::max(1 - 2 * half, 0.0f);
    if (f.vMax > 1) f.vMax = 1, f.vMin = std::max(1 - 2 * half, 0.0f);
    f.zoomOne = zoom <= 1.0f;
    const float s = std::max(w, h);
    // The longer side fills 128 pixels and the other keeps its proportion: a 200 x 100 grid gives
    // 128 x 64.
    f.fullWidth = w * 128.0f / s;
    f.fullHeight = h * 128.0f / s;
    const float areaW = f.zoomOne ? f.fullWidth : 128.0f, areaH = f.zoomOne ? f.fullHeight : 128.0f;
    const float cx = static_cast<float>(screenWidth - 80);
    f.left = cx - areaW / 2;
    f.right = cx + areaW / 2;
    f.top = 80 - areaH / 2;
    f.bottom = 80 + areaH / 2;
    return f;
}

// Starts from the window's left or top edge, takes off the hidden part of the picture and adds the
// cell's place scaled by the zoom. With screen width 800, a 200 x 200 grid, zoom 2 and the user at
// (100, 100), x is 656 - 64 + 128 = 720 and y is 16 - 64 + 128 = 80, the window's centre. Nothing
// is clipped here; callers test or clamp the result.
void MinimapPoint(const MinimapFrame& f, int cx, int cy, bool exact, float* x, float* y) {
    const float w = exact || f.zoomOne ? f.fullWidth : 128.0f;
    const float h = exact || f.zoomOne ? f.fullHeight : 128.0f;
    const float du = std::max(f.uMax - f.uMin, 1e-6f), dv = std::max(f.vMax - f.vMin, 1e-6f);
    const float left = static_cast<float>(f.screenWidth - 144);
    *x = left - f.uMin * 128 / du + ((128 - w) / 2 + static_cast<float>(cx) * w / static_cast<float>(f.gridWidth)) / du;
    *y = 16 - f.vMin * 128 / dv +
         ((128 - h) / 2 + h - static_cast<float>(cy) * h / static_cast<float>(f.gridHeight)) / dv;
}

void CGameMode::DrawMinimap() {
    if (!windowMgr.GetWindow(WID_MAPZOOM) || !m_world || !m_world->m_attr || !m_world->m_player) return;
    const int sw = GameScreenWidth();
    CUserPlayer* user = m_world->m_player;
    int px = 0, py = 0;
    WorldToCell(user->m_pos.x, user->m_pos.z, &px, &py);
    const MinimapFrame f = ComputeMinimapFrame(sw, m_world->m_attr->m_width, m_world->m_attr->m_height, px, py,
                                               windowMgr.m_minimapZoomWnd);
    DrawTexture(sw - 144, 16, sw - 16, 144, 0, kPictureDepth, windowMgr.M_MINIMAPARGB, Picture(m_minimapPath), f.uMin,
                f.vMin, f.uMax, f.vMax);
    float x = 0, y = 0;
    MinimapPoint(f, px, py, true, &x, &y);
    const int l = static_cast<int>(x - 5), t = static_cast<int>(y - 5), r = static_cast<int>(x + 5),
              b = static_cast<int>(y + 5);
    const int angle = static_cast<int>(180.0f - user->m_angle);
    C3dTexture* arrow = Picture(std::string(kUiFolder) + "map\\map_arrow.bmp");
    DrawTexture(l - 2, t - 2, r + 2, b + 4, angle, kMarkDepth, 0x77333333, arrow, 0, 0, 1, 1);
    DrawTexture(l, t, r, b, angle, kMarkDepth, 0xFFFFFFFF, arrow, 0, 0, 1, 1);
    DrawBossMark(f);
    DrawMemberMarks(f);
    DrawCompassMarks(f);
}

void CGameMode::DrawBossMark(const MinimapFrame& f) {
    if (!m_bossMarkShown || m_bossMarkX < 0 || m_bossMarkY < 0) return;
    float x = 0, y = 0;
    MinimapPoint(f, m_bossMarkX, m_bossMarkY, false, &x, &y);
    // A boss outside the shown part is held at the border, 6 pixels in, so the 12 pixel icon stays
    // whole.
    x = std::min(std::max(x, f.left + 6), f.right - 6);
    y = std::min(std::max(y, f.top + 6), f.bottom - 6);
    DrawTexture(static_cast<int>(x - 6), static_cast<int>(y - 6), static_cast<int>(x + 6), static_cast<int>(y + 6), 0,
                kMarkDepth, 0xFFFFFFFF, Picture(std::string(kUiFolder) + "map\\bossmonster.bmp"), 0, 0, 1, 1);
}

void CGameMode::DrawMinimapTriangle(float x, float y, float radius, std::uint32_t colour) {
    // Corners (x, y - 2r), (x - r sqrt 3, y + r), (x + r sqrt 3, y + r), filled a pixel row at a time.
    const float top = y - 2 * radius, bottom = y + radius, halfBase = radius * std::sqrt(3.0f);
    // The width is taken at each row's middle: radius 3 gives 9 rows with half widths from about
    // 0.3 to 4.9 pixels.
    for (float row = top; row < bottom; row += 1.0f) {
        const float half = halfBase * (row + 0.5f - top) / (bottom - top);
        DrawTexture(static_cast<int>(x - half), static_cast<int>(row), static_cast<int>(x + half),
                    static_cast<int>(row + 1), 0, kMarkDepth, colour, &g_blankTexture, 0, 0, 1, 1);
    }
}

void CGameMode::DrawMemberMarks(const MinimapFrame& f) {
    if (m_partyPositions.empty() && m_guildPositions.empty() && m_npcMarks.empty()) return;
    float x = 0, y = 0;
    for (const auto& entry : m_partyPositions) {
        MinimapPoint(f, entry.second.x, entry.second.y, false, &x, &y);
        if (!Inside(f, x, y, 2)) continue;
        const int l = static_cast<int>(x - 2), t = static_cast<int>(y - 2), r = static_cast<int>(x + 2),
                  b = static_cast<int>(y + 2);
        DrawTexture(l - 1, t - 1, r + 1, b + 1, 0, kMarkDepth, 0x99FFFFFF, &g_blankTexture, 0, 0, 1, 1);
        DrawTexture(l, t, r, b, 0, kMarkDepth, entry.second.colour, &g_blankTexture, 0, 0, 1, 1);
    }
    for (const auto& entry : m_guildPositions) {
        // A guild member who is also in the party is left to the party loop above; both maps use
        // the same id as key.
        if (m_partyPositions.count(entry.first)) continue;
        MinimapPoint(f, entry.second.x, entry.second.y, false, &x, &y);
        if (!Inside(f, x, y, 2)) continue;
        DrawMinimapTriangle(x, y, 3, 0xAAFFFFFF);
        DrawMinimapTriangle(x, y, 2, entry.second.colour);
    }
    for (const auto& entry : m_npcMarks) {
        const NpcMark& mark = entry.second;
        if (mark.values[0] < 0 || mark.values[1] < 0) continue;
        MinimapPoint(f, mark.values[0], mark.values[1], false, &x, &y);
        int edge = 0;
        // Unlike party and guild marks, an NPC outside the view is moved to the border and shown
        // as an arrow. The sides are tested first, so in a corner left (1) or right (2) wins over
        // top (3) or bottom (4).
        if (x - 4 < f.left) x = f.left + 4, edge = 1;
        else if (x + 4 > f.right) x = f.right - 4, edge = 2;
        if (y - 4 < f.top) {
            y = f.top + 4;
            if (!edge) edge = 3;
        } else if (y + 4 > f.bottom) {
            y = f.bottom - 4;
            if (!edge) edge = 4;
        }
        const std::string name = std::string(kUiFolder) + "basic_interface\\" +
                                 (edge ? "quest_arrow" + std::to_string(edge) : "quest_" + std::to_string(mark.values[2])) +
                                 ".bmp";
        DrawTexture(static_cast<int>(x - 4), static_cast<int>(y - 4), static_cast<int>(x + 4), static_cast<int>(y + 4), 0,
                    kMarkDepth, 0xFFFFFFFF, Picture(name), 0, 0, 1, 1);
    }
}

void CGameMode::DrawCompassMarks(const MinimapFrame& f) {
    const std::uint32_t now = NowMs();
    for (auto it = m_compassMarks.begin(); it != m_compassMarks.end();) {
        const bool kept = it->second.type != 0;
        // Marks of type 0 go after 15 seconds; others stay. The unsigned difference holds when the
        // clock wraps, and taking the iterator from erase keeps the loop valid.
        it = !kept && now - it->second.setTime > kCompassLife ? m_compassMarks.erase(it) : std::next(it);
    }
    for (const auto& entry : m_compassMarks) {
        float x = 0, y = 0;
        MinimapPoint(f, entry.second.x, entry.second.y, true, &x, &y);
        // Shown in the first half of each second since the mark was set: at 1200 ms it is drawn,
        // at 1700 ms it is not.
        if (!Inside(f, x, y, 1) || (now - entry.second.setTime) % 1000 >= 500) continue;
        const std::uint32_t colour = entry.second.colour;
        DrawTexture(static_cast<int>(x - 4), static_cast<int>(y - 1), static_cast<int>(x + 4), static_cast<int>(y + 1), 0,
                    kMarkDepth, colour, &g_blankTexture, 0, 0, 1, 1);
        DrawTexture(static_cast<int>(x - 1), static_cast<int>(y - 4), static_cast<int>(x + 1), static_cast<int>(y + 4), 0,
                    kMarkDepth, colour, &g_blankTexture, 0, 0, 1, 1);
    }
}
