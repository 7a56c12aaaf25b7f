#include "engine/input/Mouse.h"

#include "engine/device/3dDevice.h"
#include "platform/box/ErrorBox.h"
#include "platform/dll/RuntimeDll.h"
#include "platform/time/Clock.h"
#include "platform/win/Win.h"
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0700
#endif
#include <dinput.h>

CMouse g_mouse;

namespace {
// DirectInput 7's creator lives in dinput.dll only; taken at run time.
RuntimeDll g_dinput;
using CreateExFn = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, void**, IUnknown*);
}  // namespace

void CMouse::Init() {
    m_x = 320;
    m_y = 240;
    m_wasDown[0] = m_wasDown[1] = false;
    m_state[0] = m_state[1] = MOUSE_UP;
    m_doubleClickInterval = 500;
    m_swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    m_active = true;
    CreateExFn create = nullptr;
    if (!g_dinput.Loaded()) g_dinput.Load("dinput.dll");
    void* input = nullptr;
    if (!g_dinput.Get("DirectInputCreateEx", create) ||
        FAILED(create(GetModuleHandleA(nullptr), 0x0700, IID_IDirectInput7A, &input, nullptr)) || !input) {
        ErrorMsg("DirectInput not available");
        return;
    }
    m_input = static_cast<IDirectInput7A*>(input);
    IDirectInputDevice7A* device = nullptr;
    if (FAILED(m_input->CreateDeviceEx(GUID_SysMouse, IID_IDirectInputDevice7A, reinterpret_cast<void**>(&device),
                                       nullptr)) ||
        !device) {
        ErrorMsg("ErrorMsg :: CreateDevice(SysMouse)");
        return;
    }
    m_device = device;
    m_device->SetDataFormat(&c_dfDIMouse);
    if (FAILED(m_device->SetCooperativeLevel(g_3dDevice.GetWindow(), DISCL_EXCLUSIVE | DISCL_FOREGROUND))) {
        ErrorMsg("ErrorMsg :: SetCooperativeLevel(SysMouse)");
        return;
    }
    m_device->Acquire();
}

void CMouse::Exit() {
    if (m_device) {
        m_device->Unacquire();
        m_device->Release();
    }
    if (m_input) m_input->Release();
    m_device = nullptr;
    m_input = nullptr;
}

MouseReading CMouse::Read() {
    if (m_source) return m_source();
    MouseReading r;
    // Without a device the poll reads nothing, as after a failed read.
    if (!m_device) return r;
    DIMOUSESTATE state{};
    HRESULT hr = m_device->GetDeviceState(sizeof state, &state);
    if (FAILED(hr) && m_active) {
        m_device->Acquire();
        hr = m_device->GetDeviceState(sizeof state, &state);
    }
    if (FAILED(hr)) return r;
    r.ok = true;
    r.dx = state.lX;
    r.dy = state.lY;
    r.dz = state.lZ;
    r.down[0] = state.rgbButtons[0] != 0;
    r.down[1] = state.rgbButtons[1] != 0;
    return r;
}

void CMouse::Update() { Apply(Read(), NowMs(), g_3dDevice.GetWidth(), g_3dDevice.GetHeight()); }

void CMouse::Apply(const MouseReading& reading, std::uint32_t now, int screenWidth, int screenHeight) {
    m_dx = m_dy = m_dz = 0;
    bool down[2] = {m_wasDown[0], m_wasDown[1]};
    if (reading.ok) {
        m_dx = reading.dx;
        m_dy = reading.dy;
        m_dz = reading.dz;
        m_x += m_dx;
        m_y += m_dy;
        down[0] = reading.down[0];
        down[1] = reading.down[1];
    }
    if (m_messageMoved) {
        m_dx = m_messageX - (m_x - m_dx);
        m_dy = m_messageY - (m_y - m_dy);
        m_x = m_messageX;
        m_y = m_messageY;
        m_messageMoved = false;
    }
    if (m_messagesSeen)
        for (int i = 0; i < 2; ++i) {
            down[i] = (reading.ok && reading.down[i]) || m_messageDown[i] || m_messagePressed[i];
            m_messagePressed[i] = false;
        }
    if (screenWidth > 0 && screenHeight > 0) {
        m_x = m_x < 0 ? 0 : m_x >= screenWidth ? screenWidth - 1 : m_x;
        m_y = m_y < 0 ? 0 : m_y >= screenHeight ? screenHeight - 1 : m_y;
    }
    const std::uint32_t interval = m_doubleClickInterval;
    for (int i = 0; i < 2; ++i) {
        // A movement rules out a double click.
        if (m_dx != 0 || m_dy != 0) m_lastPress[i] = now - interval;
        if (!down[i]) {
            m_state[i] = m_wasDown[i] ? MOUSE_RELEASED : MOUSE_UP;
        } else if (m_wasDown[i]) {
            m_state[i] = MOUSE_HELD;
        } else if (now - m_lastPress[i] < interval) {
            // A third quick click is a plain press again.
            m_state[i] = MOUSE_DOUBLE;
            m_lastPress[i] = now - interval;
        } else {
            m_state[i] = MOUSE_PRESSED;
            m_lastPress[i] = now;
        }
    }
    m_wasDown[0] = down[0];
    m_wasDown[1] = down[1];
}

void CMouse::OnWindowMove(int x, int y) {
    m_messageX = x;
    m_messageY = y;
    m_messageMoved = true;
}

void CMouse::OnWindowButton(int button, bool down) {
    m_messagesSeen = true;
    m_messageDown[button & 1] = down;
    if (down) m_messagePressed[button & 1] = true;
}

void CMouse::ResetButtons() {
    for (int i = 0; i < 2; ++i) {
        m_wasDown[i] = false;
        m_state[i] = MOUSE_UP;
        m_lastPress[i] = 0;
    }
}

void CMouse::Center() {
    m_x = g_3dDevice.GetWidth() / 2;
    m_y = g_3dDevice.GetHeight() / 2;
    m_dx = m_dy = 0;
    ResetButtons();
}

int CMouse::Acquire(bool acquire) {
    m_active = acquire;
    if (!m_device) return 1;
    if (acquire) m_device->Acquire();
    else m_device->Unacquire();
    return 0;
}

int AcquireMouse(bool acquire) { return g_mouse.Acquire(acquire); }
