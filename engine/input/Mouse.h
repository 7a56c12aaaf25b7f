// The system mouse through DirectInput 7 (exclusive, foreground) and the
// game's own cursor with the states of the two main buttons and a
// double-click rule of its own. One global object, g_mouse; main thread only.
#pragma once
#include <cstdint>

enum MouseButtonState {
    MOUSE_UP = 0,
    MOUSE_PRESSED = 1,   // went down in this poll
    MOUSE_HELD = 2,
    MOUSE_RELEASED = 3,  // went up in this poll
    MOUSE_DOUBLE = 4,    // went down within the interval of the last press, without movement between
};

struct IDirectInput7A;
struct IDirectInputDevice7A;

// What one device read gave.
struct MouseReading {
    bool ok = false;  // false: no movement, buttons as they were
    int dx = 0, dy = 0, dz = 0;
    bool down[2] = {false, false};
};

class CMouse {
public:
    // Creates the device on the 3D device's window; a failure shows the error box and
    // leaves the mouse without a device, which then reads nothing.
    void Init();
    void Exit();
    // One poll of the device.
    void Update();
    // One poll from a reading: moves the cursor, clamps it to screenWidth x
    // screenHeight (no clamp while a size is 0) and sets the button states at now (ms).
    void Apply(const MouseReading& reading, std::uint32_t now, int screenWidth, int screenHeight);
    void ResetButtons();
    // The window's own mouse messages (client coordinates; button 0 the
    // physical left one). Once one came, a poll whose device reads nothing
    // takes the buttons from them, and a poll after a move message puts the
    // cursor where the message says; a press released before the next poll
    // still counts as a press in it. A display that moves only the system
    // pointer, or a program posting messages, is followed this way.
    void OnWindowMove(int x, int y);
    void OnWindowButton(int button, bool down);
    void Center();
    // With true acquires, with false unacquires; 1 when there is no device.
    int Acquire(bool acquire);

    void SetPos(int x, int y) { m_x = x; m_y = y; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetDx() const { return m_dx; }
    int GetDy() const { return m_dy; }
    int GetDz() const { return m_dz; }
    MouseButtonState GetButton(int i) const { return m_state[i & 1]; }
    // Where Update takes its readings instead of the device (tests); null: the device.
    using ReadingSource = MouseReading (*)();
    void SetReadingSource(ReadingSource source) { m_source = source; }
    bool IsSwapped() const { return m_swapped; }
    bool HasDevice() const { return m_device != nullptr; }

    std::uint32_t m_doubleClickInterval = 500;

private:
    MouseReading Read();
    // The device's side (MouseDevice.cpp; silent in the native build).
    void OpenDevice();
    void CloseDevice();
    // False when the device gave nothing.
    bool ReadDevice(MouseReading& reading);
    void AcquireDevice(bool acquire);

    IDirectInput7A* m_input = nullptr;
    IDirectInputDevice7A* m_device = nullptr;
    ReadingSource m_source = nullptr;
    bool m_active = true;  // the application is active (acquire calls follow it)
    int m_dx = 0, m_dy = 0, m_dz = 0;
    int m_x = 320;
    int m_y = 240;
    bool m_wasDown[2] = {false, false};
    MouseButtonState m_state[2] = {MOUSE_UP, MOUSE_UP};
    std::uint32_t m_lastPress[2] = {0, 0};
    bool m_swapped = false;
    // What the window's messages said since the last poll.
    bool m_messagesSeen = false;
    bool m_messageMoved = false;
    int m_messageX = 0, m_messageY = 0;
    bool m_messageDown[2] = {false, false};
    bool m_messagePressed[2] = {false, false};
};

extern CMouse g_mouse;

// Acquires (true) or releases (false) the mouse device; 1 when there is none.
int AcquireMouse(bool acquire);
