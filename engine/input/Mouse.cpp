/*
 * Turns device readings and window messages into one cursor position and two button states per
 * poll. Update takes a reading from the source or the device and hands it to Apply, which merges
 * in what the window's messages left since the last poll, clamps the cursor and steps each button
 * from its previous state.
 */
#include "engine/input/Mouse.h"

#include "engine/device/3dDevice.h"
#include "platform/time/Clock.h"

CMouse g_mouse;

void CMouse::Init() {
    m_x = 320;
    m_y = 240;
    m_wasDown[0] = m_wasDown[1] = false;
    m_state[0] = m_state[1] = MOUSE_UP;
    m_doubleClickInterval = 500;
    m_active = true;
    OpenDevice();
}

void CMouse::Exit() { CloseDevice(); }

MouseReading CMouse::Read() {
    if (m_source) return m_source();
    MouseReading r;
    // Without a device the poll reads nothing, as after a failed read.
    if (m_device) ReadDevice(r);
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
    // The message's position wins, and the movement is counted anew from the last poll's position:
    // from 100, a device step of 5 and a message at 110 give 110 - (105 - 5) = 10.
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
    // Only the position is clamped; the movement keeps its full size, so pushing against an edge
    // still rules out a double click.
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
            // Makes the next difference at least the interval, also across a wrap of the unsigned
            // clock. With 500 ms, presses at 1000 and 1400 make a double; the last press becomes
            // 900, so one at 1600 is plain.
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

// Forgets the held state too, so a button still reported down at the next poll counts as newly
// pressed.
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
    // Kept even without a device; ReadDevice takes a lost device back only while this is true.
    m_active = acquire;
    if (!m_device) return 1;
    AcquireDevice(acquire);
    return 0;
}

int AcquireMouse(bool acquire) { return g_mouse.Acquire(acquire); }
