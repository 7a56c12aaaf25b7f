// The camera steered by the mouse (rotation, pitch and distance within the
// map's limits), the shortcut-bar options of the secondary button and the
// wheel, and the map's fog.
#include <algorithm>
#include <string>
#include <vector>

#include "app/text/TextUtil.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "actor/player/UserPlayer.h"
#include "platform/ime/ImeSystem.h"
#include "platform/ime/InputCodes.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {
constexpr float kMinDistance = 230.0f;
constexpr float kWheelDistanceStep = 24.3f;
constexpr float kWheelPitchStep = 5.0f;
constexpr float kResetLatitude = -50.0f;
constexpr float kResetDistance = 300.0f;
constexpr float kIndoorRotation = 20.0f;
constexpr int kUseShortcutSlot = 41;  // window message: use the slot (0-based) of the bar
constexpr unsigned kKeyAlt = 0x12;
constexpr int kLongViewJob = 4047;
constexpr int kLongViewBlockSkill = 441;
constexpr int kLongViewBlockEffect = 334;
constexpr int kSitting = 6;

// The upper bound is applied last, so hi wins when the two bounds cross.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

void UseShortcutSlot(int slot) {
    if (UIWindow* bar = windowMgr.GetWindow(WID_SHORTCUT)) bar->SendMsg(nullptr, kUseShortcutSlot, slot, 0, 0, 0);
}
}  // namespace

bool ShiftKeyHeld() { return GetImeSystem().IsKeyHeld(static_cast<int>(kKeyShift)); }
bool CtrlKeyHeld() { return GetImeSystem().IsKeyHeld(static_cast<int>(kKeyControl)); }
bool AltKeyHeld() { return GetImeSystem().IsKeyHeld(static_cast<int>(kKeyAlt)); }

// Keeps the wanted latitude within the view point's limits if there is one, otherwise within
// limits built from f. Outdoors (f = 65) that is -110 to -5, or up to 20 with Ctrl at a distance
// of 816 or less.
void CGameMode::ClampCameraPitch(bool ctrl) {
    float& latitude = m_view->m_wantedLatitude;
    float lower, upper;
    if (m_hasViewPoint) {
        lower = m_viewPoint[7];
        upper = m_viewPoint[6];
    } else {
        const float f = m_isOutdoorMap ? 65.0f : 10.0f;
        // Indoors (f = 10) the lower bound is -55. With Ctrl and a near camera the upper bound is
        // -35; without Ctrl it is -60, below the lower one, so the latitude ends at -60 whatever
        // it was.
        lower = -45.0f - f;
        upper = ctrl && m_view->m_wantedDistance <= 816.0f ? f - 45.0f : f - 70.0f;
    }
    // Lower bound first, then the upper one: an upper bound below the lower wins.
    if (latitude < lower) latitude = lower;
    if (latitude > upper) latitude = upper;
}

// Works on the mouse movement since m_prevMouseX and m_prevMouseY, which it reads but does not
// update. A press prepares the drag, holding steers the camera and a double click resets it.
void CGameMode::ProcessCameraDrag() {
    if (!m_view) return;
    const MouseButtonState button = SecondaryButton();
    const int x = g_mouse.GetX(), y = g_mouse.GetY();
    const bool shift = ShiftKeyHeld(), ctrl = CtrlKeyHeld(), alt = AltKeyHeld();
    if (button == MOUSE_PRESSED) {
        windowMgr.DeleteWindow(WID_POPUPMENU);
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
        SendMsg(MM_ID_71, 0, 0, 0);
        m_rightPressX = x;
        m_rightPressY = y;
        if (g_optionFlags.m_isQuickSpell) UseShortcutSlot(8);
    } else if (button == MOUSE_HELD) {
        // The three tests below are not exclusive. Ctrl alone rotates and zooms at once, Ctrl with
        // Shift pitches and zooms, and Alt alone does nothing.
        if (!alt && !shift) {
            SetMouseCursor(4);
            float& longitude = m_view->m_wantedLongitude;
            const float dx = static_cast<float>(x - m_prevMouseX);
            // A view point sets its own rotation limits in [3] and [4]. Otherwise indoor maps
            // allow 20 degrees to either side of the base longitude, and outdoor maps or privilege
            // 6 have no limit here.
            if (m_hasViewPoint) {
                longitude = Clamp(longitude + dx, m_viewPoint[3], m_viewPoint[4]);
            } else if (!m_isOutdoorMap && !g_session.IsPrivileged(6)) {
                longitude = Clamp(longitude + dx, m_indoorBaseLongitude - kIndoorRotation,
                                  m_indoorBaseLongitude + kIndoorRotation);
            } else {
                m_view->AddLongitude(dx);
            }
            // longitude is a reference to the view's field, so the listener gets the angle as it
            // stands after the branch above.
            CSoundMgr::SetListenerAngle(longitude);
        }
        if (shift && !alt) {
            // Integer division: moving 3 pixels changes the latitude by 1, and a single pixel
            // changes nothing.
            m_view->m_wantedLatitude -= static_cast<float>((y - m_prevMouseY) / 2);
            ClampCameraPitch(ctrl);
        }
        if (ctrl) {
            float& distance = m_view->m_wantedDistance;
            distance -= static_cast<float>((y - m_prevMouseY) / 2);
            // In a view point [0] is the nearest distance and [1] the span added to it, so 200 and
            // 100 allow 200 to 300. Privilege 5 lifts the limit only outside view points.
            if (m_hasViewPoint)
                distance = Clamp(distance, m_viewPoint[0], static_cast<float>(m_viewPoint[0] + m_viewPoint[1]));
            else if (!g_session.IsPrivileged(5))
                distance = Clamp(distance, kMinDistance, MaxCameraDistance());
        }
    } else if (button == MOUSE_DOUBLE && !m_hasViewPoint) {
        if (ctrl) m_view->m_wantedDistance = kResetDistance;
        if (shift) m_view->m_wantedLatitude = kResetLatitude;
        // The double click turns the view back to longitude 0 outdoors only, and not while the
        // quick spell option gives this button to the shortcut bar.
        if (!g_optionFlags.m_isQuickSpell && m_isOutdoorMap && !shift && !ctrl) m_view->m_wantedLongitude = 0.0f;
    }
}

void CGameMode::ProcessWheel(int overWindow) {
    const int delta = g_mouse.GetDz();
    if (!m_view || delta == 0 || m_skillTargetMode != 0) return;
    const bool ctrl = CtrlKeyHeld();
    // Tested before overWindow, so Shift with the wheel changes the pitch even above a window.
    if (ShiftKeyHeld()) {
        m_view->m_wantedLatitude += delta >= 1 ? kWheelPitchStep : -kWheelPitchStep;
        ClampCameraPitch(ctrl);
        return;
    }
    // Above a window the wheel goes on to the code below only while Ctrl is held.
    if (overWindow != 0 && !ctrl) return;
    if (g_optionFlags.m_isQuickSpell2) {
        m_wheelServedShortcut = 1;
        // A delta of 0 has already returned, so below 1 means a backward turn, which uses slot 6;
        // a forward turn uses slot 7.
        UseShortcutSlot(delta < 1 ? 6 : 7);
        return;
    }
    float& distance = m_view->m_wantedDistance;
    distance += delta >= 1 ? kWheelDistanceStep : -kWheelDistanceStep;
    const float m = MaxCameraDistance();
    CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    // The long view reaches three times the normal distance. It needs job 4047, the sitting state,
    // no level in skill 441 and no effect 334, and it does not apply in a view point.
    const bool longView = !m_hasViewPoint && user && g_session.GetMountedJob() == kLongViewJob &&
                          user->m_state == kSitting && g_session.GetSkill(kLongViewBlockSkill).m_level <= 0 &&
                          !user->HasEffect(kLongViewBlockEffect);
    if (longView) {
        distance = Clamp(distance, kMinDistance, 3.0f * m);
        // Beyond the normal distance the latitude may not rise above -50: with m = 400, distance
        // 500 and latitude -30, it is set to -50.
        if (distance > m && m_view->m_wantedLatitude > kResetLatitude) m_view->m_wantedLatitude = kResetLatitude;
    } else if (m_hasViewPoint) {
        distance = Clamp(distance, m_viewPoint[0], static_cast<float>(m_viewPoint[0] + m_viewPoint[1]));
    } else {
        distance = Clamp(distance, kMinDistance, m);
    }
}

void CGameMode::ApplyMapFog(bool enable) {
    if (!g_renderer) return;
    int found = 0;
    const std::vector<std::string>& fog = g_session.GetFogParameters(m_mapName.c_str(), &found);
    // Fog needs the option, an entry for this map and at least four parameters, in the order
    // start, end, hexadecimal colour, density. If one of these is lacking, fog is switched off.
    if (enable && found && fog.size() >= 4) {
        g_renderer->m_fogStart = static_cast<float>(std::atof(fog[0].c_str()));
        g_renderer->m_fogEnd = static_cast<float>(std::atof(fog[1].c_str()));
        g_renderer->m_fogColour = ParseHex(fog[2].c_str());
        g_renderer->m_fogDensity = static_cast<float>(std::atof(fog[3].c_str()));
        g_renderer->SetFog(true);
    } else {
        g_renderer->SetFog(false);
    }
}

// Before a renderer exists the window manager's size stands in for it.
int GameScreenWidth() { return g_renderer ? g_renderer->GetWidth() : windowMgr.GetScreenWidth(); }
int GameScreenHeight() { return g_renderer ? g_renderer->GetHeight() : windowMgr.GetScreenHeight(); }
