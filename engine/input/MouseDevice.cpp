// The mouse over DirectInput 7, taken from dinput.dll at run time.
#include "engine/input/Mouse.h"

#include "engine/device/3dDevice.h"
#include "platform/box/ErrorBox.h"
#include "platform/dll/RuntimeDll.h"
#include "platform/win/Win.h"
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0700
#endif
#include <dinput.h>

namespace {
// DirectInput 7's creator lives in dinput.dll only; taken at run time.
RuntimeDll g_dinput;
using CreateExFn = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, void**, IUnknown*);
}  // namespace

// Fills m_input, then m_device. Each failure shows its box and returns at once, keeping what was
// stored before it for CloseDevice to release.
void CMouse::OpenDevice() {
    m_swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    CreateExFn create = nullptr;
    // The library stays loaded when the device is closed, so a later Init finds it in place.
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
    // DirectInput wants the data format set before the device is acquired.
    m_device->SetDataFormat(&c_dfDIMouse);
    if (FAILED(m_device->SetCooperativeLevel(g_3dDevice.GetWindow(), DISCL_EXCLUSIVE | DISCL_FOREGROUND))) {
        ErrorMsg("ErrorMsg :: SetCooperativeLevel(SysMouse)");
        return;
    }
    // The result may be ignored: a failed acquire is tried again by ReadDevice.
    m_device->Acquire();
}

// The device goes before the DirectInput object that made it, and the cleared pointers make a
// second call harmless.
void CMouse::CloseDevice() {
    if (m_device) {
        m_device->Unacquire();
        m_device->Release();
    }
    if (m_input) m_input->Release();
    m_device = nullptr;
    m_input = nullptr;
}

bool CMouse::ReadDevice(MouseReading& r) {
    DIMOUSESTATE state{};
    HRESULT hr = m_device->GetDeviceState(sizeof state, &state);
    // Exclusive foreground access is lost when the window loses the foreground, so a failed read
    // acquires once more and retries, but not while the application is inactive. If that fails
    // too, r stays untouched with ok false.
    if (FAILED(hr) && m_active) {
        m_device->Acquire();
        hr = m_device->GetDeviceState(sizeof state, &state);
    }
    if (FAILED(hr)) return false;
    r.ok = true;
    r.dx = state.lX;
    r.dy = state.lY;
    r.dz = state.lZ;
    r.down[0] = state.rgbButtons[0] != 0;
    r.down[1] = state.rgbButtons[1] != 0;
    return true;
}

// Needs a device; CMouse::Acquire has checked for one.
void CMouse::AcquireDevice(bool acquire) {
    if (acquire) m_device->Acquire();
    else m_device->Unacquire();
}
